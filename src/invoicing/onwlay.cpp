#include "invoicing/onwlay.h"

#include "invoicing/onwlay_regels.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TAanvullendBKNForm2* AanvullendBKNForm2 = nullptr;
TAanvullendBKNForm* AanvullendBKNForm = nullptr;

TAanvullendBKNBasis::TAanvullendBKNBasis(const QList<Maat>& maten, QWidget* parent)
    : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Bedrijfskonstanten"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* hoofd = new QVBoxLayout(this);
    auto* groep = new QGroupBox(QStringLiteral("Marge factuurlayout"), this);
    auto* velden = new QFormLayout(groep);
    QStringList sleutels{QStringLiteral("LetterType")};
    for (const Maat& m : maten) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(m.naam));
        e->setMaxLength(5);
        // Digits and a decimal comma; a full stop becomes a comma.
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Decimal);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
        velden->addRow(QString::fromLatin1(m.caption), e);
        velden_ << qMakePair(QString::fromLatin1(m.sleutel), e);
        sleutels << QString::fromLatin1(m.sleutel);
    }
    hoofd->addWidget(groep);
    LetterTypeEdit = new QLineEdit(this);
    LetterTypeEdit->setObjectName(QStringLiteral("LetterTypeEdit"));
    LettertypeBitBtn = new QPushButton(QStringLiteral("Lettertype"), this);
    LettertypeBitBtn->setObjectName(QStringLiteral("LettertypeBitBtn"));
    auto* letter = new QHBoxLayout;
    letter->addWidget(LetterTypeEdit);
    letter->addWidget(LettertypeBitBtn);
    auto* letterVeld = new QFormLayout;
    letterVeld->addRow(QStringLiteral("lettertype"), letter);
    hoofd->addLayout(letterVeld);
    velden_.prepend(qMakePair(QStringLiteral("LetterType"), LetterTypeEdit));
    OpslaanBitBtn = new QPushButton(QStringLiteral("&Opslaan"), this);
    OpslaanBitBtn->setObjectName(QStringLiteral("OpslaanBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* b : {LettertypeBitBtn, OpslaanBitBtn, AfsluitenBitBtn})
        b->setAutoDefault(false);
    knoppen->addWidget(OpslaanBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    connect(LettertypeBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(LettertypeBitBtn, [this] { LettertypeBitBtnClick(); }); });
    connect(OpslaanBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(OpslaanBitBtn, [this] { OpslaanBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });

    const auto waarden = rix::invoicing::LeesLayout(sleutels);
    for (const auto& [sleutel, e] : velden_)
        e->setText(waarden.value(sleutel));
}

QLineEdit* TAanvullendBKNBasis::Veld(const char* naam) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(naam));
}

void TAanvullendBKNBasis::LettertypeBitBtnClick()
{
    QFontDialog dialoog(QFont(LetterTypeEdit->text()), this);
    dialoog.setObjectName(QStringLiteral("FontDialog1"));
    if (rix::ui::execModal(&dialoog) == QDialog::Accepted)
        LetterTypeEdit->setText(dialoog.selectedFont().family());
}

void TAanvullendBKNBasis::OpslaanBitBtnClick()
{
    QMap<QString, QString> waarden;
    for (const auto& [sleutel, e] : velden_)
        waarden.insert(sleutel, e->text());
    rix::invoicing::SchrijfLayout(waarden);
    close();
}

TAanvullendBKNForm2::TAanvullendBKNForm2(QWidget* parent)
    : TAanvullendBKNBasis({{"Boven adres", "Bovenmarge", "BovenAdresEdit"},
                           {"Links adres", "VensterLinks", "LinksAdresEdit"},
                           {"Boven kenmerk", "KenmerkBovenmarge", "BovenKenmerkEdit"},
                           {"Links kenmerk", "KenmerkLinks", "LinksKenmerkEdit"}},
                          parent)
{
    setObjectName(QStringLiteral("AanvullendBKNForm2"));
    setInstanceVariable(AanvullendBKNForm2);
    BovenAdresEdit = Veld("BovenAdresEdit");
    LinksAdresEdit = Veld("LinksAdresEdit");
    BovenKenmerkEdit = Veld("BovenKenmerkEdit");
    LinksKenmerkEdit = Veld("LinksKenmerkEdit");
}

TAanvullendBKNForm::TAanvullendBKNForm(QWidget* parent)
    : TAanvullendBKNBasis({{"Boven ", "Bovenmarge", "BovenEdit"},
                           {"Onder ", "Ondermarge", "OnderEdit"},
                           {"Links venster ", "VensterLinks", "LinksVensterEdit"},
                           {"Links factuurhoofd ", "FaktuurhoofdLinks", "LinksFactuurhoofdEdit"}},
                          parent)
{
    setObjectName(QStringLiteral("AanvullendBKNForm"));
    setInstanceVariable(AanvullendBKNForm);
    BovenEdit = Veld("BovenEdit");
    OnderEdit = Veld("OnderEdit");
    LinksVensterEdit = Veld("LinksVensterEdit");
    LinksFactuurhoofdEdit = Veld("LinksFactuurhoofdEdit");
}

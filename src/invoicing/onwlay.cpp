/*
 * Shows and saves the margins, the font and the direct-debit data of the invoice layout. The base
 * class builds the whole window from a list of measures; the two derived forms supply that list
 * and pick up pointers to the edits made from it. velden_ pairs each ini key with its edit, and
 * the same list drives both loading and saving. The direct-debit fields take another path, through
 * VerkoopkonstantenOpslag to AanvBkn.
 */
#include "invoicing/onwlay.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/ondvkkn_regels.h"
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
    // Collects the ini keys to read: the font here, one key per measure in the loop.
    QStringList sleutels{QStringLiteral("LetterType")};
    for (const Maat& m : maten) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(m.naam));
        e->setMaxLength(5);
        // Digits and a decimal comma; a full stop becomes a comma.
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Decimal);
        // The validator also covers pasted text, which does not arrive key by key. An empty field
        // is accepted.
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
        velden->addRow(QString::fromLatin1(m.caption), e);
        // From here on the edit is found by its ini key; a measure missing from velden_ would be
        // neither loaded nor saved.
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
    // The font edit joins the measures, so the loops that load and save treat it like them.
    velden_.prepend(qMakePair(QStringLiteral("LetterType"), LetterTypeEdit));
    // Direct debit: the same fields and captions as the sales constants of the other variants.
    auto* incasso = new QGroupBox(QStringLiteral("Incasso"), this);
    incasso->setObjectName(QStringLiteral("IncassoGroupBox"));
    auto* incassoVelden = new QFormLayout(incasso);
    // Makes one direct-debit edit. These stay out of velden_, because their values belong to the
    // database and not to the ini file.
    auto aanvBkn = [&](const char* naam, const char* caption, int lengte) {
        auto* e = new QLineEdit(incasso);
        e->setObjectName(QString::fromLatin1(naam));
        e->setMaxLength(lengte);
        incassoVelden->addRow(QString::fromLatin1(caption), e);
        return e;
    };
    RekeningNrIncEdit = aanvBkn("RekeningNrIncEdit", "Rekeningnummer incasso", 25);
    IncassoOpdrachtgeverEdit = aanvBkn("IncassoOpdrachtgeverEdit", "Incasso opdrachtgever", 35);
    IncassoOmschrijvingEdit = aanvBkn("IncassoOmschrijvingEdit", "Omschrijving incassobestand", 32);
    hoofd->addWidget(incasso);
    OpslaanBitBtn = new QPushButton(QStringLiteral("&Opslaan"), this);
    OpslaanBitBtn->setObjectName(QStringLiteral("OpslaanBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    auto* knoppen = new QHBoxLayout;
    // In a Qt dialog a push button is auto-default, so Enter in an edit would press one of them;
    // that is switched off here.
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
    // A key without a value in the map gives an empty edit.
    for (const auto& [sleutel, e] : velden_)
        e->setText(waarden.value(sleutel));
    // Lees fetches the register row too, but only the AanvBkn half is used. Without an AanvBkn row
    // the map is empty and the three edits start empty.
    const QVariantMap rij =
        rix::invoicing::VerkoopkonstantenOpslag::Lees(
            *Hoofddatamodule->RixDatabase, *Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer)
            .aanvBkn;
    RekeningNrIncEdit->setText(rij.value(QStringLiteral("RekeningNrInc")).toString().trimmed());
    IncassoOpdrachtgeverEdit->setText(
        rij.value(QStringLiteral("IncassoOpdrachtgever")).toString().trimmed());
    IncassoOmschrijvingEdit->setText(
        rij.value(QStringLiteral("IncassoOmschrijving")).toString().trimmed());
}

QLineEdit* TAanvullendBKNBasis::Veld(const char* naam) const
{
    // Searches all descendants, so edits inside a group box are found as well. The result is null
    // when no edit has the name, so the names passed must match those in the list of measures.
    return findChild<QLineEdit*>(QString::fromLatin1(naam));
}

void TAanvullendBKNBasis::LettertypeBitBtnClick()
{
    // Starts from the family now in the edit. Only the family of the chosen font is taken over;
    // its size and style are not stored.
    QFontDialog dialoog(QFont(LetterTypeEdit->text()), this);
    dialoog.setObjectName(QStringLiteral("FontDialog1"));
    if (rix::ui::execModal(&dialoog) == QDialog::Accepted)
        LetterTypeEdit->setText(dialoog.selectedFont().family());
}

void TAanvullendBKNBasis::OpslaanBitBtnClick()
{
    // Every pair is written, changed or not, so an emptied edit overwrites the earlier setting
    // with an empty text.
    QMap<QString, QString> waarden;
    for (const auto& [sleutel, e] : velden_)
        waarden.insert(sleutel, e->text());
    rix::invoicing::SchrijfLayout(waarden);
    // Only the three direct-debit fields of AanvBkn; its other fields and the register stay.
    rix::invoicing::VerkoopkonstantenRijen rijen;
    // rijen.bedrijf stays empty, which makes Bewaar skip the bdrksn update. Only these three
    // columns are named in the SQL, so the others in the AanvBkn row keep their values.
    rijen.aanvBkn = {
        {QStringLiteral("RekeningNrInc"), RekeningNrIncEdit->text().trimmed()},
        {QStringLiteral("IncassoOpdrachtgever"), IncassoOpdrachtgeverEdit->text().trimmed()},
        {QStringLiteral("IncassoOmschrijving"), IncassoOmschrijvingEdit->text().trimmed()}};
    rix::invoicing::VerkoopkonstantenOpslag::Bewaar(
        *Hoofddatamodule->RixDatabase, *Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer, rijen);
    // Reached only when both writes went through; after an exception the window stays open with
    // the text as typed.
    close();
}

// Each entry is caption, ini key and edit name, in the order of Maat. Bovenmarge and VensterLinks
// are keys of the other form too, so a value saved here also appears there.
TAanvullendBKNForm2::TAanvullendBKNForm2(QWidget* parent)
    : TAanvullendBKNBasis({{"Boven adres", "Bovenmarge", "BovenAdresEdit"},
                           {"Links adres", "VensterLinks", "LinksAdresEdit"},
                           {"Boven kenmerk", "KenmerkBovenmarge", "BovenKenmerkEdit"},
                           {"Links kenmerk", "KenmerkLinks", "LinksKenmerkEdit"}},
                          parent)
{
    setObjectName(QStringLiteral("AanvullendBKNForm2"));
    setInstanceVariable(AanvullendBKNForm2);
    // The base constructor has already made and filled the edits; these members only point to
    // them.
    BovenAdresEdit = Veld("BovenAdresEdit");
    LinksAdresEdit = Veld("LinksAdresEdit");
    BovenKenmerkEdit = Veld("BovenKenmerkEdit");
    LinksKenmerkEdit = Veld("LinksKenmerkEdit");
}

// Shares the building, loading and saving of the base and differs in its measures: here a bottom
// margin and the position of the invoice heading instead of those for the reference.
TAanvullendBKNForm::TAanvullendBKNForm(QWidget* parent)
    : TAanvullendBKNBasis({{"Boven ", "Bovenmarge", "BovenEdit"},
                           {"Onder ", "Ondermarge", "OnderEdit"},
                           {"Links venster ", "VensterLinks", "LinksVensterEdit"},
                           {"Links factuurhoofd ", "FaktuurhoofdLinks", "LinksFactuurhoofdEdit"}},
                          parent)
{
    setObjectName(QStringLiteral("AanvullendBKNForm"));
    setInstanceVariable(AanvullendBKNForm);
    // Same names as in the list above; a name that differs would leave the pointer null.
    BovenEdit = Veld("BovenEdit");
    OnderEdit = Veld("OnderEdit");
    LinksVensterEdit = Veld("LinksVensterEdit");
    LinksFactuurhoofdEdit = Veld("LinksFactuurhoofdEdit");
}

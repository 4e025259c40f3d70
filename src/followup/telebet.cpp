/*
 * Lets the user settle how one row of the payment proposal is paid, editing the row in place. The
 * constructor puts the row in edit mode and copies its fields into the controls; from then on
 * changes live in the controls and in two strings for the extra payment lines. Saving writes them
 * all back, posts the row and accepts, while cancelling drops the edit and rejects. The data set
 * is borrowed from the caller and has to stay on the same row while the dialog is open, because
 * the account labels and the save read it again.
 */
#include "followup/telebet.h"

#include "followup/extrabet.h"
#include "followup/selbetcred_regels.h"
#include "platform/db/dataset.h"
#include "platform/sys/formats.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using rix::sys::Money;
using namespace rix::followup;

// Fills the controls first and connects the signals last, so that loading the row does not set off
// the handlers, such as the one that empties the amount. What those handlers would have shown is
// therefore set by hand: the discount label and the account labels.
TTeleBetalenForm::TTeleBetalenForm(rix::db::DataSet* rij, QWidget* parent) : Form(parent), rij_(rij)
{
    setObjectName(QStringLiteral("TeleBetalenForm"));
    setWindowTitle(QStringLiteral("Openstaande post betalen"));
    auto veld = [this](const char* n) { return rij_->FieldByName(QString::fromLatin1(n)); };
    auto label = [this](const char* naam) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(naam));
        return l;
    };
    auto radio = [this](const char* naam, const char* tekst) {
        auto* r = new QRadioButton(QString::fromUtf8(tekst), this);
        r->setObjectName(QString::fromLatin1(naam));
        return r;
    };
    // Opens the edit that OpslaanBitBtnClick ends with Post and AnnulerenBitBtnClick with Cancel.
    // The field writes on saving rely on it.
    rij_->Edit();

    AfboekkodeComboBox = new QComboBox(this);
    AfboekkodeComboBox->setObjectName(QStringLiteral("AfboekkodeComboBox"));
    AfboekkodeComboBox->addItems({QStringLiteral("0"), QStringLiteral("1")});
    KortingLabel = label("KortingLabel");
    KortingLabel->setText(QStringLiteral("Korting"));
    KortingLabel->setVisible(false);
    BetalenRadioButton = radio("BetalenRadioButton", "Betalen");
    NietBetalenRadioButton = radio("NietBetalenRadioButton", "Niet betalen");
    (veld("Betalen")->AsBoolean() ? BetalenRadioButton : NietBetalenRadioButton)->setChecked(true);
    VerzamelenCheckBox = new QCheckBox(QStringLiteral("Verzamelen"), this);
    VerzamelenCheckBox->setObjectName(QStringLiteral("VerzamelenCheckBox"));
    VerzamelenCheckBox->setChecked(veld("Verzamelen")->AsBoolean());
    // Shown for information only: the user cannot change it, so saving writes back the value that
    // was loaded.
    VerzamelenCheckBox->setEnabled(false);

    auto* aan = new QGroupBox(QStringLiteral("Betalen aan"), this);
    GiroRadioButton = radio("GiroRadioButton", "Giro");
    BankRadioButton = radio("BankRadioButton", "Bank");
    BuitenlandseBankRadioButton = radio("BuitenlandseBankRadioButton", "Buitenlandse bank");
    auto* aanLayout = new QHBoxLayout(aan);
    // Adding the buttons to this layout moves them from the form to the group box. Qt makes radio
    // buttons with the same parent exclude each other, so without the move, checking Giro would
    // uncheck Betalen. It has to happen before one of them is checked below.
    for (QRadioButton* r : {GiroRadioButton, BankRadioButton, BuitenlandseBankRadioButton})
        aanLayout->addWidget(r);
    // A field holding only spaces counts as no account.
    const bool bank = !veld("Bankrekcred")->AsString().trimmed().isEmpty();
    GiroRadioButton->setEnabled(!veld("Postbanknummer")->AsString().trimmed().isEmpty());
    BankRadioButton->setEnabled(bank);
    // Never open to choice by the user; it is checked below only when the row already holds a text
    // other than Giro or Bank.
    BuitenlandseBankRadioButton->setEnabled(false);
    const QString betalingAan = veld("BetalingAan")->AsString();
    // No choice stored yet: the bank account goes before the giro number. A creditor with both
    // starts on Bank, one with only a giro number on Giro.
    if (betalingAan.isEmpty())
        (bank ? BankRadioButton : GiroRadioButton)->setChecked(true);
    else if (betalingAan == QStringLiteral("Giro"))
        GiroRadioButton->setChecked(true);
    else if (betalingAan == QStringLiteral("Bank"))
        BankRadioButton->setChecked(true);
    else
        BuitenlandseBankRadioButton->setChecked(true);

    auto* cred = new QGroupBox(QStringLiteral("Gegevens crediteur"), this);
    RekeningLabel = label("RekeningLabel");
    BanknaamLabel = label("BanknaamLabel");
    LandBankLabel = label("LandBankLabel");
    LandBankLabel->setText(veld("LandBank")->AsString());
    auto* credLayout = new QFormLayout(cred);
    credLayout->addRow(QStringLiteral("Rekening"), RekeningLabel);
    credLayout->addRow(QStringLiteral("Banknaam"), BanknaamLabel);
    credLayout->addRow(QStringLiteral("Land bank"), LandBankLabel);

    auto* post = new QGroupBox(QStringLiteral("Openstaande post"), this);
    OorspronkelijkLabel = label("OorspronkelijkLabel");
    OorspronkelijkLabel->setText(veld("FactuurBedragVal")->AsCurrency().toString(2));
    OpenstaandLabel = label("OpenstaandLabel");
    OpenstaandLabel->setText(veld("FactuurDeelBetalingValT")->AsCurrency().toString(2));
    ValutaLabel = label("ValutaLabel");
    ValutaLabel->setText(veld("ValutaFactuur")->AsString());
    auto* postLayout = new QFormLayout(post);
    postLayout->addRow(QStringLiteral("Oorspronkelijk"), OorspronkelijkLabel);
    postLayout->addRow(QStringLiteral("Openstaand"), OpenstaandLabel);
    postLayout->addRow(QStringLiteral("Valuta"), ValutaLabel);

    TeBetalenEdit = new QLineEdit(this);
    TeBetalenEdit->setObjectName(QStringLiteral("TeBetalenEdit"));
    // A null amount leaves the edit empty instead of showing zero; saving turns an empty edit back
    // into null, so the difference survives.
    if (!veld("Valuta betaling")->IsNull())
        TeBetalenEdit->setText(veld("Valuta betaling")->AsCurrency().toString(2));
    BetalingsreferentieEdit = new QLineEdit(veld("Betalingreferentie")->AsString(), this);
    BetalingsreferentieEdit->setObjectName(QStringLiteral("BetalingsreferentieEdit"));
    VerwerkingsdatumEdit = new rix::ui::DateEdit(this);
    VerwerkingsdatumEdit->setObjectName(QStringLiteral("VerwerkingsdatumEdit"));
    if (!veld("DatumVerwerking")->IsNull())
        VerwerkingsdatumEdit->setDate(veld("DatumVerwerking")->AsDateTime().date());
    // Kept in members because the dialog for these lines is separate. They reach the row only on
    // saving, so cancelling here also drops what was typed there.
    extra1_ = veld("ExtraBetgeg1")->AsString();
    extra2_ = veld("ExtraBetGeg2")->AsString();
    // The list holds 0 and 1 in that order, so the index is the code itself, and saving stores the
    // index. A code other than 1 selects 0.
    AfboekkodeComboBox->setCurrentIndex(veld("AfboekKode")->AsInteger() == 1 ? 1 : 0);
    KortingLabel->setVisible(AfboekkodeComboBox->currentIndex() == 1);

    ExtraBitBtn = new QPushButton(QStringLiteral("&Extra betalingsgegevens"), this);
    ExtraBitBtn->setObjectName(QStringLiteral("ExtraBitBtn"));
    OpslaanBitBtn = new QPushButton(QStringLiteral("&Opslaan"), this);
    OpslaanBitBtn->setObjectName(QStringLiteral("OpslaanBitBtn"));
    AnnulerenBitBtn = new QPushButton(QStringLiteral("&Annuleren"), this);
    AnnulerenBitBtn->setObjectName(QStringLiteral("AnnulerenBitBtn"));

    auto* invoer = new QFormLayout;
    auto* afboek = new QHBoxLayout;
    afboek->addWidget(AfboekkodeComboBox);
    afboek->addWidget(KortingLabel);
    invoer->addRow(QStringLiteral("Afboekkode"), afboek);
    auto* keuze = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BetalenRadioButton, NietBetalenRadioButton,
                                                      VerzamelenCheckBox})
        keuze->addWidget(w);
    invoer->addRow(keuze);
    invoer->addRow(QStringLiteral("Te betalen bedrag"), TeBetalenEdit);
    invoer->addRow(QStringLiteral("Betalingsreferentie"), BetalingsreferentieEdit);
    invoer->addRow(QStringLiteral("Verwerkingsdatum"), VerwerkingsdatumEdit);
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* b : {ExtraBitBtn, OpslaanBitBtn, AnnulerenBitBtn})
        knoppen->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(aan);
    layout->addWidget(cred);
    layout->addWidget(post);
    layout->addLayout(invoer);
    layout->addLayout(knoppen);

    // The account buttons were checked before their signals were connected, so the first display
    // has to be asked for.
    toonRekening();
    connect(AfboekkodeComboBox, &QComboBox::currentIndexChanged, this,
            [this](int i) { KortingLabel->setVisible(i == 1); });
    // The signal also comes when the button is switched off, hence the test. Going back to Betalen
    // does not bring the amount back; it has to be typed again.
    connect(NietBetalenRadioButton, &QRadioButton::toggled, this, [this](bool aan) {
        if (aan)
            TeBetalenEdit->clear();
    });
    // One switch makes two buttons report, the one going off and the one coming on. The labels may
    // be filled twice, which does no harm because toonRekening only reads.
    for (QRadioButton* r : {GiroRadioButton, BankRadioButton, BuitenlandseBankRadioButton})
        connect(r, &QRadioButton::toggled, this, [this] { toonRekening(); });
    // textEdited comes from typing and not from setText, so the replacement does not call itself.
    // Typing 12.50 gives 12,50.
    connect(TeBetalenEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.contains(u'.'))
            TeBetalenEdit->setText(QString(t).replace(u'.', u','));
    });
    connect(ExtraBitBtn, &QPushButton::clicked, this, [this] { ExtraBitBtnClick(); });
    connect(OpslaanBitBtn, &QPushButton::clicked, this, [this] { OpslaanBitBtnClick(); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this, [this] { AnnulerenBitBtnClick(); });
}

// Follows the checked button, not the stored BetalingAan, which changes only on saving. Giro shows
// the giro number with an empty bank name; both other choices show Bankrekcred and its bank.
void TTeleBetalenForm::toonRekening()
{
    auto veld = [this](const char* n) { return rij_->FieldByName(QString::fromLatin1(n)); };
    const bool giro = GiroRadioButton->isChecked();
    RekeningLabel->setText(giro ? veld("Postbanknummer")->AsString()
                                : veld("Bankrekcred")->AsString());
    BanknaamLabel->setText(giro ? QString() : veld("NaamBankCred")->AsString());
}

void TTeleBetalenForm::ExtraBitBtnClick()
{
    auto* f = new TExtraBetalingsgegevensForm(this);
    f->Regel1Edit->setText(extra1_);
    f->Regel2Edit->setText(extra2_);
    f->exec();
    // Read after exec whatever its result, so the texts are taken over however that dialog was
    // closed. The form still exists here, since deleteLater removes it only later.
    extra1_ = f->Regel1Edit->text();
    extra2_ = f->Regel2Edit->text();
    f->deleteLater();
}

// Works from the controls to the row: amount and warning first, then the fields, then Post. The
// dialog is accepted only after Post has returned.
void TTeleBetalenForm::OpslaanBitBtnClick()
{
    const bool betalen = BetalenRadioButton->isChecked();
    // An empty edit and a text that cannot be read as an amount both give zero, so when paying,
    // both bring up the warning below. The warning does not end the save.
    const Money valuta = rix::sys::parseAmount(TeBetalenEdit->text()).value_or(Money());
    if (betalen && valuta == Money())
        rix::ui::MessageDlg(QStringLiteral("Het te betalen bedrag is nul!"),
                            rix::ui::MsgType::Warning);
    auto veld = [this](const char* n) { return rij_->FieldByName(QString::fromLatin1(n)); };
    veld("Betalen")->SetAsBoolean(betalen);
    veld("Verzamelen")->SetAsBoolean(VerzamelenCheckBox->isChecked());
    // Looks at the text, not the amount: an empty edit stores null, a typed 0 stores zero.
    if (TeBetalenEdit->text().trimmed().isEmpty())
        veld("Valuta betaling")->Clear();
    else
        veld("Valuta betaling")->SetAsCurrency(valuta);
    // Derived from the amount in the invoice's currency with the rate fields of the same row, so
    // it is worked out anew on each save. An empty edit counts as zero here.
    veld("Bedrag betaling")
        ->SetAsCurrency(
            BedragBetaling(valuta, veld("FactuurKoers")->AsFloat(), veld("FactuurPer")->AsFloat()));
    // The constructor compares with the same words Giro and Bank on the next opening; the third
    // word lands in its last branch. A changed spelling here would reopen the row on the wrong
    // button.
    veld("BetalingAan")
        ->SetAsString(GiroRadioButton->isChecked()   ? QStringLiteral("Giro")
                      : BankRadioButton->isChecked() ? QStringLiteral("Bank")
                                                     : QStringLiteral("BuitenlandseBank"));
    veld("AfboekKode")->SetAsInteger(AfboekkodeComboBox->currentIndex());
    veld("Betalingreferentie")->SetAsString(BetalingsreferentieEdit->text());
    if (const auto d = VerwerkingsdatumEdit->date())
        veld("DatumVerwerking")->SetAsDate(*d);
    else
        veld("DatumVerwerking")->Clear();
    veld("ExtraBetgeg1")->SetAsString(extra1_);
    veld("ExtraBetGeg2")->SetAsString(extra2_);
    rij_->Post();
    accept();
}

void TTeleBetalenForm::AnnulerenBitBtnClick()
{
    // No field has been written before saving, so ending the edit leaves the row as it was when
    // the dialog opened.
    rij_->Cancel();
    reject();
}

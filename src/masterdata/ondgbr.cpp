/*
 * Builds and runs the window for ledger accounts on top of the common maintenance form. The
 * constructor creates the bound controls, opens the lookup tables and connects the change
 * handlers; from then on typed text flows through those handlers into the record's fields. The
 * handlers write only in new or change mode, so browsing leaves the record alone. Descriptions are
 * looked up from the field values and not from the text on screen, so a field has to be written
 * before refreshlookupbox runs. Two globals pass the account number and its validity to the
 * caller.
 */
#include "masterdata/ondgbr.h"

#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "dialogs/stamlookup.h"
#include "masterdata/ondgbr_regels.h"
#include "masterdata/zknbtw.h"
#include "masterdata/zkngbr.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using rix::masterdata::JaNeeGeldig;
using rix::masterdata::JaNeeTekst;
using rix::masterdata::SubtotaalBlokkeert;
using rix::masterdata::ZoekKodeUitOmschrijving;

QString NieuwRekeningnummer;
bool NieuwRekeningnummerGeldig = false;
TOnderhoudGrootboekrekeningForm* OnderhoudGrootboekrekeningForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondgbrInstelling()
{
    rix::dialogs::OnderhoudInstelling o;
    o.Caption = QStringLiteral("Onderhoud grootboekrekeningen");
    // The table is fetched when the function is called, so Hoofddatamodule is not read while the
    // settings are being filled.
    o.Tabel = [] { return Hoofddatamodule->GrootboekrekeningTabel; };
    o.Sleutel = QStringLiteral("RekeningNummer");
    o.SleutelLabel = QStringLiteral("Rekeningnummer");
    o.SleutelEditNaam = QStringLiteral("RekeningnummerDBEdit");
    o.ZoekMaxLengte = 8;
    o.Toevoegen = true;
    o.HelpContext = 50;
    o.MetOmschrijving = true;
    return o;
}

} // namespace

TOnderhoudGrootboekrekeningForm::TOnderhoudGrootboekrekeningForm(QWidget* parent)
    : TOnderhoudStamForm(ondgbrInstelling(), parent)
{
    NieuwRekeningnummerGeldig = true;
    THoofddatamodule* dm = Hoofddatamodule;
    ZoekKodeDBEdit = VeldEdit(QStringLiteral("ZoekKodeDBEdit"), QStringLiteral("Zoekcode"),
                              QStringLiteral("ZoekKode"));
    ZoekKodeDBEdit->setCharCaseUpper(true);
    // Makes a bound combo box and places it with its label. With lijst true the user can only pick
    // an item; with false the text can also be typed, which is why the J/N boxes need the
    // reduction and the check connected further down.
    auto combo = [this](const char* naam, const char* label, const char* veld, QStringList items,
                        bool lijst) {
        auto* c = new rix::ui::DBComboBox(GegevensPanel);
        c->setObjectName(QString::fromUtf8(naam));
        c->addItems(items);
        c->setEditable(!lijst);
        c->setDataSource(TabelDS);
        c->setDataField(QString::fromUtf8(veld));
        return Veld(QString::fromUtf8(label), c);
    };
    BWVDBComboBox = combo("BWVDBComboBox", "Balans/Winst-Verlies", "Balanswinstverlies",
                          {QStringLiteral("Balans"), QStringLiteral("Winst & Verlies")}, true);
    const QStringList jn{QStringLiteral("J"), QStringLiteral("N")};
    SubtotaalrekeningDBComboBox =
        combo("SubtotaalrekeningDBComboBox", "Subtotaalrekening", "SubTotaalrekening", jn, false);
    // Makes a lookup box with a description label beside it. The label comes back through the
    // reference parameter, so each call fills the member that refreshlookupbox later writes to.
    // Its name is derived from the box: "KostenplaatsDBLookupComboBox" gives
    // "KostenplaatsOmschrijvingLabel".
    auto lookup = [this](const char* naam, const char* label, const char* veld,
                         rix::db::Table* lijst, QLabel*& omschrijving) {
        auto* c = Veld(QString::fromUtf8(label),
                       rix::dialogs::MaakStamLookup(
                           this, GegevensPanel, QString::fromUtf8(naam), QString::fromUtf8(veld),
                           lijst, QStringLiteral("Kode"), QStringLiteral("Omschrijving")));
        c->setDropDownRows(4);
        omschrijving = new QLabel(GegevensPanel);
        omschrijving->setObjectName(QString::fromUtf8(naam).replace(
            QStringLiteral("DBLookupComboBox"), QStringLiteral("OmschrijvingLabel")));
        // The last grid row is that of the field just placed, so this has to come before another
        // field is added.
        GegevensLayout->addWidget(omschrijving, GegevensLayout->rowCount() - 1, 2);
        return c;
    };
    // The three tables are opened before the lookup boxes that take their lists from them are
    // made.
    OpenVoorVenster(dm->VerdichtingTabel);
    OpenVoorVenster(dm->KostendragerTabel);
    OpenVoorVenster(dm->KostenplaatsTabel);
    VerdichtingskodeDBLookupComboBox =
        lookup("VerdichtingskodeDBLookupComboBox", "Verdichtingskode", "VerdichtingsKode",
               dm->VerdichtingTabel, VerdichtingOmschrijvingLabel);
    VerdichtenDBComboBox = combo("VerdichtenDBComboBox", "Verdichten", "Verdichten", jn, false);
    AantallenDBComboBox = combo("AantallenDBComboBox", "Aantallen", "Aantallen", jn, false);
    KostenplaatsrekeningDBComboBox = combo("KostenplaatsrekeningDBComboBox", "Kostenplaatsrekening",
                                           "Kostenplaatsrekening", jn, false);
    KostenplaatsDBLookupComboBox =
        lookup("KostenplaatsDBLookupComboBox", "Kostenplaats", "Kostenplaats",
               dm->KostenplaatsTabel, KostenplaatsOmschrijvingLabel);
    KostendragerrekeningDBComboBox = combo("KostendragerrekeningDBComboBox", "Kostendragerrekening",
                                           "Kostendragerrekening", jn, false);
    KostendragerDBLookupComboBox =
        lookup("KostendragerDBLookupComboBox", "Kostendrager", "Kostendrager",
               dm->KostendragerTabel, KostendragerOmschrijvingLabel);
    BTWkodeDBEdit = VeldEdit(QStringLiteral("BTWkodeDBEdit"), QStringLiteral("BTW-kode"),
                             QStringLiteral("BTWKode"));
    rix::ui::setKeyFilter(BTWkodeDBEdit, rix::ui::KeyFilter::DigitsAndDot);
    BTWkodeSpeedButton = new QToolButton(GegevensPanel);
    BTWkodeSpeedButton->setObjectName(QStringLiteral("BTWkodeSpeedButton"));
    BTWkodeSpeedButton->setText(QStringLiteral("..."));
    BTWOmschrijvingLabel = new QLabel(GegevensPanel);
    BTWOmschrijvingLabel->setObjectName(QStringLiteral("BTWOmschrijvingLabel"));
    auto* btwRij = new QHBoxLayout;
    btwRij->addWidget(BTWkodeSpeedButton);
    btwRij->addWidget(BTWOmschrijvingLabel, 1);
    // As with the lookups, the last row is still that of the BTW-kode edit; the button and the
    // description share its third column.
    GegevensLayout->addLayout(btwRij, GegevensLayout->rowCount() - 1, 2);
    connect(BTWkodeSpeedButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(BTWkodeSpeedButton, [this] { BTWkodeSpeedButtonClick(); });
    });

    // A new account takes the start of its description as search code. Only a record being
    // edited takes it: a cancel shows the record it returns to while the mode is still new.
    connect(OmschrijvingDBEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (NieuwModus && TabelDS->editing())
            ZoekKodeDBEdit->setText(ZoekKodeUitOmschrijving(t));
    });
    // Typing and the copy from the description both arrive here. The field gets upper case ("abc"
    // is stored as "ABC"), and the comparison skips the write when the field already holds that
    // value, so text coming back from the field does not set it again.
    connect(ZoekKodeDBEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if ((NieuwModus || WijzigModus) && TabelDS->editing() &&
            Tabel->FieldByName("ZoekKode")->AsString() != t.toUpper())
            rix::ui::guarded(ZoekKodeDBEdit,
                             [&] { Tabel->FieldByName("ZoekKode")->SetAsString(t.toUpper()); });
    });
    // An empty text is not written to the field here. The refresh comes after the write because it
    // reads the field, and it also runs while browsing, so the description follows the record
    // shown.
    connect(BTWkodeDBEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if ((NieuwModus || WijzigModus) && TabelDS->editing() && !t.isEmpty() &&
            Tabel->FieldByName("BTWKode")->AsString() != t)
            rix::ui::guarded(BTWkodeDBEdit, [&] { Tabel->FieldByName("BTWKode")->SetText(t); });
        refreshlookupbox();
    });
    // The five boxes that take J or N. BWVDBComboBox stays out: it is a pick list with other
    // values.
    janee_ = {SubtotaalrekeningDBComboBox, VerdichtenDBComboBox, AantallenDBComboBox,
              KostenplaatsrekeningDBComboBox, KostendragerrekeningDBComboBox};
    for (QComboBox* box : janee_) {
        // The box is captured by value, since the loop variable is gone by the time the signal
        // arrives.
        connect(box, &QComboBox::currentTextChanged, this,
                [this, box] { rix::ui::guarded(box, [&] { uppercasecombobox(box); }); });
        rix::ui::onExit(box, [this, box] { CheckJANeecombobox(box); });
    }
    // Comes last, when the controls and handlers above are in place.
    FormCreate();
}

// Reduces a J/N box to one capital and then sets which boxes are enabled. Typing "ja" gives "J",
// which differs from the text, so the box is set to "J" and the signal calls this method again.
// That second pass finds the text unchanged and continues to the enabling. The recursion ends
// there because reducing "J" gives "J".
void TOnderhoudGrootboekrekeningForm::uppercasecombobox(QComboBox* box)
{
    if (!NieuwModus && !WijzigModus)
        return; // a record being shown changes nothing
    const QString kort = JaNeeTekst(box->currentText());
    if (kort != box->currentText()) {
        box->setEditText(kort);
        return; // the change this makes comes back here
    }
    // If the subtotal box itself changed, its reduced text decides; for another box the current
    // subtotal text is read. Only "J" blocks, so an empty subtotal box leaves the others enabled.
    const bool aan = box == SubtotaalrekeningDBComboBox
                         ? !SubtotaalBlokkeert(kort)
                         : !SubtotaalBlokkeert(SubtotaalrekeningDBComboBox->currentText());
    // The subtotal box is not in this list: it has to stay usable to turn "J" back into "N". The
    // element type is spelled out because the controls are of different classes and share only the
    // QWidget base.
    for (QWidget* w : std::initializer_list<QWidget*>{
             VerdichtingskodeDBLookupComboBox, VerdichtenDBComboBox, AantallenDBComboBox,
             KostenplaatsrekeningDBComboBox, KostenplaatsDBLookupComboBox,
             KostendragerrekeningDBComboBox, KostendragerDBLookupComboBox, BTWkodeDBEdit})
        w->setEnabled(aan);
}

// Runs when a J/N box loses the focus. It returns true for a disabled panel or an empty box
// without changing anything. Otherwise "n" becomes "N" and passes, while "x" becomes "X", brings
// up the message and gets the focus back, with the "X" left in place for correction.
bool TOnderhoudGrootboekrekeningForm::CheckJANeecombobox(QComboBox* box)
{
    if (!GegevensPanel->isEnabled() || box->currentText().isEmpty())
        return true;
    box->setEditText(box->currentText().toUpper());
    if (JaNeeGeldig(box->currentText()))
        return true;
    rix::ui::MessageDlg(QStringLiteral("Ongeldige keuze, probeer opnieuw (\"J\" of \"N\" s.v.p.)!"),
                        rix::ui::MsgType::Information);
    box->setFocus();
    return false;
}

void TOnderhoudGrootboekrekeningForm::InvoegenBitBtnClick()
{
    // Undoes an earlier cancel in the same window, which left the flag false.
    NieuwRekeningnummerGeldig = true;
    TOnderhoudStamForm::InvoegenBitBtnClick();
    // Done after the base has started the new record, so the user begins with an empty number and
    // the cursor in it.
    ZoekEdit->clear();
    ZoekEdit->setFocus();
}

void TOnderhoudGrootboekrekeningForm::OpslaanBitBtnClick()
{
    // Taken before the base saves, so the number is recorded even when that save is refused. An
    // empty edit leaves the previous number standing.
    if ((NieuwModus || WijzigModus) && !ZoekEdit->text().isEmpty())
        NieuwRekeningnummer = ZoekEdit->text().trimmed();
    TOnderhoudStamForm::OpslaanBitBtnClick();
}

void TOnderhoudGrootboekrekeningForm::AnnulerenBitBtnClick()
{
    // The number itself is not cleared, so a caller has to look at this flag before using
    // NieuwRekeningnummer.
    NieuwRekeningnummerGeldig = false;
    TOnderhoudStamForm::AnnulerenBitBtnClick();
}

void TOnderhoudGrootboekrekeningForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenGrootboekrekeningForm);
}

void TOnderhoudGrootboekrekeningForm::BTWkodeSpeedButtonClick()
{
    auto* z = new TZoekenBTWcodeForm(this);
    z->exec();
    // A choice made while only browsing is dropped, so looking through the codes does not alter
    // the record.
    if (z->Geselecteerd && (NieuwModus || WijzigModus))
        Tabel->FieldByName(QStringLiteral("BTWKode"))->SetText(z->Btwkode);
    refreshlookupbox();
}

void TOnderhoudGrootboekrekeningForm::ZoekenInVeld(QObject* sender)
{
    // Only the BTW-kode edit has a search window here; for other senders nothing happens.
    if (sender == BTWkodeDBEdit)
        BTWkodeSpeedButtonClick();
}

void TOnderhoudGrootboekrekeningForm::refreshlookupbox()
{
    // Without an open table there is no record to read, and the labels keep their text.
    if (!Tabel->Active())
        return;
    // Takes the code from a field of the current record, finds it under "Kode" in the given table
    // and returns the text of the result column. All four calls below use the default column.
    auto oms = [this](const char* tabel, const char* veld, const char* resultaat = "Omschrijving") {
        return rix::data::Opzoeken(QString::fromUtf8(tabel), QStringLiteral("Kode"),
                                   Tabel->FieldByName(QString::fromUtf8(veld))->Value(),
                                   QString::fromUtf8(resultaat))
            .toString();
    };
    VerdichtingOmschrijvingLabel->setText(oms("verd", "VerdichtingsKode"));
    KostenplaatsOmschrijvingLabel->setText(oms("Kostplts", "Kostenplaats"));
    KostendragerOmschrijvingLabel->setText(oms("Kostdrgr", "Kostendrager"));
    BTWOmschrijvingLabel->setText(oms("Btwcd", "BTWKode"));
}

/*
 * Runs the window that finds, adds, changes and deletes debtors or creditors; one settings value,
 * k_, chooses between the two, and subclasses supply the title and the chooser. The constructor
 * opens the tables, lets bouw create the widgets and then hands these to the base form. An edit
 * begins in nieuw or WijzigenBitBtnClick, passes through the checks of RelatieOpslag on saving,
 * and ends in naarBrowse. Wholesale debtors have a second record in AanvDebp with its own edit
 * state, so saving, cancelling and closing must handle both.
 */
#include "masterdata/onddeb.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "dialogs/zknalg.h"
#include "dialogs/zkngbr2.h"
#include "masterdata/ondcred.h"
#include "masterdata/zkndeb.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QCompleter>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;

using namespace rix::masterdata;
using rix::db::DataSetState;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

// These globals outlive the window, which frees itself on closing. Saving puts the number here;
// the flag is true from opening or from the start of a new relation and becomes false when an edit
// is cancelled.
QString NieuwDebiteurnummer;
bool NieuwDebiteurnummerGeldig = false;
TOnderhoudDebiteurenForm* OnderhoudDebiteurenForm = nullptr;

namespace
{

using namespace rix::dialogs::veld;
using rix::dialogs::VeldDef;
// Marks of this window beside the field list's own.
constexpr unsigned Plaats = 4; // a lone first letter becomes a capital
constexpr unsigned Bank = 32;  // bank-account check on leaving
// The marks are separate bits and are combined with |, as in Aanv | Bank = 128 + 32 = 160. A new
// mark needs a bit that the field list does not use either.
constexpr unsigned Aanv = 128; // a field of AanvDebp

// The window knows two cases only: whatever is not Debiteur is treated as a creditor.
bool isDeb(const RelatieKenmerken& k)
{
    return k.soort == Relatiesoort::Debiteur;
}

} // namespace

// The order in the body matters: tables and data sources first, then bouw, which binds widgets to
// them, then the base form, which receives those widgets.
TOnderhoudRelatieForm::TOnderhoudRelatieForm(Relatiesoort soort, QWidget* parent)
    : rix::ui::MaintenanceForm(parent), k_(RelatieKenmerken::van(soort)),
      velden_([this](const QString& veld) { ZoekInVeld(veld); })
{
    // The code lists: Delete empties the code.
    velden_.LijstTabellen = {"Landen", "DebCg", "CredCg", "titaan", "valuta", "Btwcd"};
    NieuwNummerGeldig() = true;
    relaties_ = isDeb(k_) ? Hoofddatamodule->DebiteurenTabel : Hoofddatamodule->CrediteurenTabel;
    relatiesDS_ =
        isDeb(k_) ? Hoofddatamodule->DebiteurenTabelDS : Hoofddatamodule->CrediteurenTabelDS;
    // FindKey is called with one number throughout this window, so the table must be ordered on
    // the number field.
    relaties_->SetIndexFieldNames(k_.nummerVeld);
    // Entry may hold the table open beneath this window (its insert action): close on leaving
    // only what this window opened.
    relatiesZelfGeopend_ = !relaties_->Active();
    relaties_->Open();
    // Only a debtor window in the wholesale variant gets this table. Elsewhere AanvDebpTabel and
    // aanvDS_ stay null, and the other methods test for that.
    if (isDeb(k_) && groothandelstoepassing(VariantNummer)) {
        AanvDebpTabel =
            new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("AanvDebp"), this);
        // Links the rows to the current debtor by DebiteurNummer, so the table follows every move
        // of relaties_ and shows only that debtor's row.
        AanvDebpTabel->SetMasterSource(relaties_);
        AanvDebpTabel->SetMasterFields(QStringLiteral("DebiteurNummer"));
        AanvDebpTabel->Open();
        aanvDS_ = new rix::ui::DataSource(AanvDebpTabel, this);
        // These signals can arrive before bouw has made the fields; incassoBijgewerkt returns as
        // long as SoortFactuurLabel is null.
        connect(AanvDebpTabel, &rix::db::DataSet::scrolled, this, [this] { incassoBijgewerkt(); });
        connect(AanvDebpTabel, &rix::db::DataSet::dataSetChanged, this,
                [this] { incassoBijgewerkt(); });
    }
    // A second cursor on the debtors, so that stepping with the arrow keys in a field does not
    // move the record being edited. Creditors need it as well, for DebnummerbijCred.
    eigenCursor_ =
        std::make_unique<rix::db::Table>(Hoofddatamodule->RixDatabase, QStringLiteral("Debprs"));
    eigenCursor_->Open();
    // Must follow the creation of aanvDS_, which decides whether the wholesale group is built, and
    // precede setControls, which takes the finished widgets.
    bouw();
    setMaintainedSource(relatiesDS_);
    escCancelsAtOnce = isDeb(k_);
    setCloseBox(false);
    refuseCloseWhileEditing = true;
    rix::ui::MaintenanceControls c;
    c.searchEdit = SearchPanel;
    c.dataWidgets = {GegevensPanel};
    // Starts at 1 because the fields of page 0 sit in GegevensPanel, which is in the list already.
    for (int i = 1; i < GegevensPageControl->count(); ++i)
        c.dataWidgets << GegevensPageControl->widget(i);
    c.search = ZoekenBitBtn;
    c.insert = InvoegenBitBtn;
    c.change = WijzigenBitBtn;
    c.remove = VerwijderenBitBtn;
    c.save = OpslaanBitBtn;
    c.cancel = AnnulerenBitBtn;
    c.close = AfsluitenBitBtn;
    c.navigator = DebiteurenDBNavigator;
    setControls(c);
    // The search text follows the record only when the user is not typing in it. Otherwise "01",
    // on the way to "012", would find number 1 and be rewritten as "1". During an edit the box
    // holds the number to be saved and must be left alone.
    connect(relaties_, &rix::db::DataSet::scrolled, this, [this] {
        if (!editing() && !ZoekEdit->hasFocus())
            ZoekEdit->setText(relaties_->FieldByName(k_.nummerVeld)->AsString());
        NummerLabel->setText(relaties_->FieldByName(k_.nummerVeld)->AsString());
        NaamLabel->setText(relaties_->FieldByName(QStringLiteral("Naam1"))->AsString());
    });
    relaties_->First();
    ZoekEdit->setText(relaties_->FieldByName(k_.nummerVeld)->AsString());
    VerversOmschrijvingen();
}

// Defined here because deleting eigenCursor_ through its unique_ptr requires the full definition
// of Table, which this source file includes.
TOnderhoudRelatieForm::~TOnderhoudRelatieForm() = default;

// Returns a reference, so assigning to the result changes the global of the right kind; the shared
// code never has to name either one.
QString& TOnderhoudRelatieForm::NieuwNummer()
{
    return isDeb(k_) ? NieuwDebiteurnummer : NieuwCrediteurnummer;
}

bool& TOnderhoudRelatieForm::NieuwNummerGeldig()
{
    return isDeb(k_) ? NieuwDebiteurnummerGeldig : NieuwCrediteurnummerGeldig;
}

// Builds the pages in a fixed order, because HuidigePagina and focusEersteVeld work with the tab
// index. Fields are laid out from VeldDef lists, and the field name doubles as the key under which
// Veld finds the edit later.
void TOnderhoudRelatieForm::bouw()
{
    const bool deb = isDeb(k_);
    const QString p = deb ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur");
    auto* hoofd = new QVBoxLayout(this);

    SearchPanel = new QWidget(this);
    SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
    auto* zoekRij = new QHBoxLayout(SearchPanel);
    zoekRij->addWidget(new QLabel(
        deb ? QStringLiteral("Debiteurnummer") : QStringLiteral("Crediteurnummer"), SearchPanel));
    ZoekEdit = new QLineEdit(SearchPanel);
    ZoekEdit->setObjectName(QStringLiteral("ZoekEdit"));
    ZoekEdit->setMaxLength(6);
    rix::ui::setKeyFilter(ZoekEdit, rix::ui::KeyFilter::DigitsAndDot);
    zoekRij->addWidget(ZoekEdit);
    NummerLabel = new QLabel(this);
    NummerLabel->setObjectName(QStringLiteral("NummerLabel"));
    NaamLabel = new QLabel(this);
    NaamLabel->setObjectName(QStringLiteral("NaamLabel"));
    zoekRij->addWidget(NummerLabel);
    zoekRij->addWidget(NaamLabel, 1);
    hoofd->addWidget(SearchPanel);

    GegevensPageControl = new QTabWidget(this);
    GegevensPageControl->setObjectName(QStringLiteral("GegevensPageControl"));
    hoofd->addWidget(GegevensPageControl, 1);
    // addTab appends, so the order of the calls sets the index: 0 Algemeen, 1 Kontaktpersonen, 2
    // Financiëel, 3 BTW and, for debtors only, 4 Facturering.
    auto pagina = [this](const char* naam, const QString& titel) {
        auto* w = new QWidget(GegevensPageControl);
        w->setObjectName(QString::fromUtf8(naam));
        GegevensPageControl->addTab(w, titel);
        return w;
    };
    auto* algemeen = pagina("AlgemeenTabSheet", QStringLiteral("Algemeen"));
    auto* algemeenLayout = new QVBoxLayout(algemeen);
    GegevensPanel = new QWidget(algemeen);
    GegevensPanel->setObjectName(QStringLiteral("GegevensPanel"));
    algemeenLayout->addWidget(GegevensPanel);
    auto* fAlg = new QFormLayout(GegevensPanel);
    // These field names begin with the kind, for example DebiteurWebsite. A VeldDef keeps only a
    // pointer to the characters, so the byte arrays need a name and must live until the loop below
    // has used them.
    auto pTel = (p + QStringLiteral("Telefoonnummer")).toUtf8();
    auto pFax = (p + QStringLiteral("Faxnummer")).toUtf8();
    auto pMail = (p + QStringLiteral("EmailAdres")).toUtf8();
    auto pWeb = (p + QStringLiteral("Website")).toUtf8();
    const VeldDef algemeenVelden[] = {
        {"Naam1", "Naam"},
        {"Naam2", ""},
        {"Adres1", "Adres"},
        {"Adres2", ""},
        {"Adres3", ""},
        {"PostKode", "Postcode", Postkode},
        {"Woonplaats", "Woonplaats", Plaats},
        {"LandKodeA", "Land", Cijfers, 0, "Landen"},
        {"Postbus", "Postbus", Cijfers, 6},
        {"PostkodePostbus", "Postcode postbus", Postkode},
        {"PlaatsPostbus", "Plaats postbus", Plaats},
        {"LandKodeB", "Land postbus", Cijfers, 0, "Landen"},
        {"Zoekveld1", "Zoekveld 1", Hoofd},
        {"Zoekveld2", "Zoekveld 2", Hoofd},
        {pTel.constData(), "Telefoon"},
        {pFax.constData(), "Fax"},
        {pMail.constData(), "E-mail"},
        {pWeb.constData(), "Website"},
        {"CategorieKode", "Categorie", 0, 0, deb ? "DebCg" : "CredCg"},
        {"KvKNummer", "KvK-nummer", 0, 10},
        {"KvKPlaats", "KvK-plaats"},
    };
    for (const VeldDef& d : algemeenVelden)
        velden_.VoegToe(GegevensPanel, fAlg, d, relatiesDS_);

    auto* kontakt = pagina("KontaktTabSheet", QStringLiteral("Kontaktpersonen"));
    auto* fKon = new QFormLayout(kontakt);
    const VeldDef kontaktVelden[] = {
        {"KontaktNaam1", "Naam 1"},
        {"KontaktVoorvoegsel1", "Voorvoegsel"},
        {"KontaktVoorletters1", "Voorletters", Hoofd},
        {"Kontaktgeslacht1", "Geslacht (M/V/O)", MVO},
        {"KontaktTitulatuurKode1", "Titulatuur", 0, 0, "titaan", "Kode", "TitulatuurTekst"},
        {"KontaktFunctie1", "Functie"},
        {"KontaktTelefoonNummer1", "Telefoon"},
        {"KontaktMobielNummer1", "Mobiel"},
        {"KontaktFaxNummer1", "Fax"},
        {"KontaktEmailAdres1", "E-mail"},
        {"KontaktWebsite1", "Website"},
        {"KontaktpersoonNaam2", "Naam 2"},
        {"KontaktVoorvoegsel2", "Voorvoegsel"},
        {"KontaktVoorletters2", "Voorletters", Hoofd},
        {"KontaktGeslacht2", "Geslacht (M/V/O)", MVO},
        {"KontaktTitulatuurKode2", "Titulatuur", 0, 0, "titaan", "Kode", "TitulatuurTekst"},
        {"KontaktFunctie2", "Functie"},
        {"KontaktTelefoonNummer2", "Telefoon"},
        {"KontaktMobielNummer2", "Mobiel"},
        {"KontaktFaxNummer2", "Fax"},
        {"KontaktEmailAdres2", "E-mail"},
        {"KontaktWebsite2", "Website"},
    };
    for (const VeldDef& d : kontaktVelden)
        velden_.VoegToe(kontakt, fKon, d, relatiesDS_);

    auto* fin = pagina("FinancieelTabSheet", QStringLiteral("Financiëel"));
    auto* fFin = new QFormLayout(fin);
    // A list instead of an array, because debtors and creditors have different fields and the
    // order of appending is the order on the page.
    QList<VeldDef> finVelden = {
        {"Banknummer", "Banknummer", Bank, 10},
        {"Banknaam", "Banknaam"},
        {"Bankplaats", "Bankplaats"},
    };
    if (!deb)
        finVelden << VeldDef{"LandkodeBank", "Landkode bank", Cijfers, 0, "Landen"}
                  << VeldDef{"SwiftAdres", "Swiftkode", 0, 40};
    finVelden << VeldDef{"Postbanknummer", "Postbanknummer", 0, 10};
    for (const VeldDef& d : finVelden)
        velden_.VoegToe(fin, fFin, d, relatiesDS_);
    BetaalwijzeComboBox = new rix::ui::DBComboBox(fin);
    BetaalwijzeComboBox->setObjectName(QStringLiteral("BetaalwijzeDBComboBox"));
    BetaalwijzeComboBox->setEditable(true);
    // A choice keeps the letter case it was typed in: no case-blind completion to an item.
    BetaalwijzeComboBox->completer()->setCaseSensitivity(Qt::CaseSensitive);
    BetaalwijzeComboBox->addItems({QStringLiteral("Kas"), QStringLiteral("Bank"),
                                   QStringLiteral("Postbank"), QStringLiteral("Incasso")});
    BetaalwijzeComboBox->setDataSource(relatiesDS_);
    BetaalwijzeComboBox->setDataField(QStringLiteral("Betaalwijze"));
    fFin->addRow(QStringLiteral("Betaalwijze"), BetaalwijzeComboBox);
    // The list is filled again after the combo box was added, which puts Betaalwijze between the
    // bank fields and the currency. The currency code is limited to digits for creditors only.
    finVelden = {{"ValutaKode", "Valuta", deb ? 0u : unsigned(Cijfers), 0, "valuta"},
                 {"Kredietlimiet", "Kredietlimiet"}};
    if (deb)
        finVelden << VeldDef{"Kortingspercentage", "Kortingspercentage"}
                  << VeldDef{"Aanmanen", "Aanmanen (J/N)", JN}
                  << VeldDef{"DatumLH", "Datum laatste herinnering"};
    else
        finVelden << VeldDef{"Auto-betalen", "Automatisch betalen", JN}
                  << VeldDef{"AantalDagen", "Aantal dagen", Cijfers, 3}
                  << VeldDef{"DebnummerbijCred", "Debnummer bij crediteur", Cijfers, 10};
    // Besides the search of the field list, these two accounts react to F2 and to a double click;
    // isRekeningVeld recognises them by name.
    finVelden << VeldDef{"Tegenrekening", "Afwijkende grootboekrekening",
                         Cijfers | Zoek,  8,
                         "Grtbkrk",       "RekeningNummer"}
              << VeldDef{"Tegenrek2", "Tegenrekening", Cijfers | Zoek,
                         8,           "Grtbkrk",       "RekeningNummer"};
    for (const VeldDef& d : finVelden)
        velden_.VoegToe(fin, fFin, d, relatiesDS_);
    if (deb) {
        auto* datum = Veld(QStringLiteral("DatumLH"));
        datum->setEditMask(QStringLiteral("!90/90/0000;1;_"));
        // The calendar beside it: a chosen date is written in; a typed one sets the calendar.
        DatumLHDatePicker = new rix::ui::DatePicker(fin);
        DatumLHDatePicker->setObjectName(QStringLiteral("DatumLHDatePicker"));
        // Keeps the calendar out of the tab order, so keyboard entry stays in the text field.
        DatumLHDatePicker->setFocusPolicy(Qt::NoFocus);
        int rij = 0;
        QFormLayout::ItemRole rol;
        // Asks the layout where the date field ended up and inserts the calendar one row lower;
        // fields added before it later on do not disturb this.
        fFin->getWidgetPosition(datum, &rij, &rol);
        fFin->insertRow(rij + 1, QString(), DatumLHDatePicker);
        connect(DatumLHDatePicker, &QDateEdit::userDateChanged, this, [this](const QDate& d) {
            // A record that is not being edited cannot take a value, so outside an edit the choice
            // changes the calendar only.
            if (editing())
                relaties_->FieldByName(QStringLiteral("DatumLH"))->SetAsDate(d);
        });
        connect(datum, &QLineEdit::textChanged, this, [this] {
            const QDate d = relaties_->FieldByName(QStringLiteral("DatumLH"))->AsDateTime().date();
            // Without the blocker setDate would fire userDateChanged and write to the record. An
            // empty date shows today in the calendar, so during an edit merely clearing the date
            // would store today's.
            const QSignalBlocker stil(DatumLHDatePicker);
            DatumLHDatePicker->setDate(d.isValid() ? d : rix::sys::Clock::today());
        });
    }

    auto* btw = pagina("BTWTabSheet", QStringLiteral("BTW"));
    auto* fBtw = new QFormLayout(btw);
    velden_.VoegToe(btw, fBtw, {"BTW-nummer", "BTW-nummer", 0, deb ? 25 : 20}, relatiesDS_);
    if (deb)
        velden_.VoegToe(btw, fBtw, {"BTW-plichtig", "BTW-plichtig (J/N)", JN}, relatiesDS_);
    velden_.VoegToe(btw, fBtw, {"BTW-kode", "BTW-kode", 0, 0, "Btwcd"}, relatiesDS_);

    if (deb) {
        auto* fac = pagina("FactureringTabSheet", QStringLiteral("Facturering"));
        auto* fFac = new QFormLayout(fac);
        // The invoice debtor is itself a debtor: the number is looked up in Debprs and its Naam1
        // is shown beside it.
        velden_.VoegToe(fac, fFac,
                        {"Factuurdebiteur", "Factuurdebiteur", Cijfers | Zoek, 0, "Debprs",
                         "DebiteurNummer", "Naam1"},
                        relatiesDS_);
        FactuurverzamelenComboBox = new rix::ui::DBComboBox(fac);
        FactuurverzamelenComboBox->setObjectName(QStringLiteral("FactuurverzamelenDBComboBox"));
        FactuurverzamelenComboBox->setEditable(true);
        FactuurverzamelenComboBox->completer()->setCaseSensitivity(Qt::CaseSensitive);
        FactuurverzamelenComboBox->addItems({QStringLiteral("Altijd"), QStringLiteral("Nooit")});
        FactuurverzamelenComboBox->setDataSource(relatiesDS_);
        FactuurverzamelenComboBox->setDataField(QStringLiteral("Factuurverzamelen"));
        fFac->addRow(QStringLiteral("Facturen verzamelen"), FactuurverzamelenComboBox);
        const VeldDef facVelden[] = {
            {"AantalCopy", "Aantal kopieën", Cijfers, 4},
            {"Vertegenwoordigerkode", "Vertegenwoordiger", Cijfers | Zoek, 3, "Vertegnw", "Kode",
             "Naam"},
            {"Leveringswijze", "Leveringswijze", Cijfers, 3},
        };
        for (const VeldDef& d : facVelden)
            velden_.VoegToe(fac, fFac, d, relatiesDS_);
        // aanvDS_ exists only for wholesale debtors. Without it GroothandelGroupBox and
        // SoortFactuurLabel are not created, and Veld has no edit for the names in this list.
        if (aanvDS_) {
            GroothandelGroupBox = new QGroupBox(QStringLiteral("Groothandelstoepassing"), fac);
            GroothandelGroupBox->setObjectName(QStringLiteral("GroothandelGroupBox"));
            auto* fGr = new QFormLayout(GroothandelGroupBox);
            const VeldDef aanvVelden[] = {
                {"RouteKode", "Route kode", Aanv | Cijfers | Zoek},
                {"VolgNummerInRoute", "Volgnummer in route", Aanv | Cijfers},
                {"Incasso", "Incasso (J/N) ?", Aanv | JN},
                {"RekeningNummerIncasso", "Rekening nummer incasso", Aanv | Bank, 15},
                {"HeeftKorting", "Korting (J/N) ?", Aanv | JN},
                {"KortingsPerc", "Kortingspercentage", Aanv},
                {"SoortFactuur", "Soort factuur", Aanv},
                {"ContantFactuur", "Contant factuur (J/N) ?", Aanv | JN},
                {"AantalKopieFacturen", "Aantal kopie facturen", Aanv | Cijfers},
                {"Passant", "Passant (J/N) ?", Aanv | JN},
                {"Pakbon", "Pakbon (J/N) ?", Aanv | JN},
                {"BedragenOpPakbon", "Bedragen op pakbon (J/N) ?", Aanv | JN},
                {"NziKodesOpFact", "Nzi-kodes op factuur (J/N) ?", Aanv | JN},
                {"DebiteurNummerUVO", "Debiteurnummer UVO", Aanv | Cijfers},
                {"Aktief", "Aktief (J/N) ?", Aanv | JN},
            };
            // These edits are bound to the AanvDebp row and not to the relation. Their object
            // names get a prefix, so Incasso becomes DBEditIncasso.
            for (const VeldDef& d : aanvVelden)
                velden_.VoegToe(GroothandelGroupBox, fGr, d, aanvDS_)
                    ->setObjectName(QStringLiteral("DBEdit") + QString::fromUtf8(d.veld));
            SoortFactuurLabel = new QLabel(GroothandelGroupBox);
            SoortFactuurLabel->setObjectName(QStringLiteral("SoortFactuurLabel"));
            fGr->addRow(QString(), SoortFactuurLabel);
            fFac->addRow(GroothandelGroupBox);
            // textChanged covers typing as well as loading another row, so the label and the
            // enabling follow both.
            connect(Veld(QStringLiteral("Incasso")), &QLineEdit::textChanged, this,
                    [this] { incassoBijgewerkt(); });
            connect(Veld(QStringLiteral("SoortFactuur")), &QLineEdit::textChanged, this,
                    [this] { incassoBijgewerkt(); });
        }
    }

    auto* knoppen = new QHBoxLayout;
    auto knop = [this, knoppen](const char* naam, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromUtf8(naam));
        // In a Qt dialog an auto-default button reacts to Enter pressed in an edit; these buttons
        // must not do that.
        b->setAutoDefault(false);
        knoppen->addWidget(b);
        return b;
    };
    DebiteurenDBNavigator = new rix::ui::DBNavigator(this);
    DebiteurenDBNavigator->setObjectName(QStringLiteral("DebiteurenDBNavigator"));
    knoppen->addWidget(DebiteurenDBNavigator);
    ZoekenBitBtn = knop("ZoekenBitBtn", QStringLiteral("&Zoeken"));
    InvoegenBitBtn = knop("InvoegenBitBtn", QStringLiteral("&Nieuw"));
    WijzigenBitBtn = knop("WijzigenBitBtn", QStringLiteral("&Wijzigen"));
    OpslaanBitBtn = knop("OpslaanBitBtn", QStringLiteral("&Opslaan"));
    VerwijderenBitBtn = knop("VerwijderenBitBtn", QStringLiteral("&Verwijderen"));
    AnnulerenBitBtn = knop("AnnulerenBitBtn", QStringLiteral("&Annuleren"));
    AfsluitenBitBtn = knop("AfsluitenBitBtn", QStringLiteral("&Afsluiten"));
    hoofd->addLayout(knoppen);

    // ZoekEditChange throws on text that is no whole number, so the call runs inside guarded
    // instead of letting the exception escape into Qt's signal handling.
    connect(ZoekEdit, &QLineEdit::textChanged, this, [this](const QString& tekst) {
        rix::ui::guarded(ZoekEdit, [&] { ZoekEditChange(tekst); });
    });
    // textEdited fires for typing only, so loading a record leaves Zoekveld1 alone. Only a new
    // relation derives its search word from the name; changing an existing name keeps the search
    // word it had. Woonplaats and Zoekveld2 work the same way.
    connect(Veld(QStringLiteral("Naam1")), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (mode() == rix::ui::EditMode::New)
            relaties_->FieldByName(QStringLiteral("Zoekveld1"))->SetAsString(zoekveldVan(t));
    });
    connect(
        Veld(QStringLiteral("Woonplaats")), &QLineEdit::textEdited, this, [this](const QString& t) {
            if (mode() == rix::ui::EditMode::New)
                relaties_->FieldByName(QStringLiteral("Zoekveld2"))->SetAsString(zoekveldVan(t));
        });
    // On the first page the focus goes to the number box, also for a new relation, whose number
    // can still be typed. During a change it goes to the first data field, and on the other pages
    // it moves only while editing.
    connect(GegevensPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0 && mode() != rix::ui::EditMode::Change)
            ZoekEdit->setFocus();
        else if (editing())
            focusEersteVeld();
    });
    resize(640, 560);
}

rix::ui::DBEdit* TOnderhoudRelatieForm::Veld(const QString& veld) const
{
    return velden_.Veld(veld);
}

QLabel* TOnderhoudRelatieForm::Omschrijving(const QString& veld) const
{
    return velden_.Omschrijving(veld);
}

// The cast holds as long as the values of Pagina follow the order in which bouw adds the tabs.
Pagina TOnderhoudRelatieForm::HuidigePagina() const
{
    return Pagina(GegevensPageControl->currentIndex());
}

void TOnderhoudRelatieForm::toonPagina(Pagina pagina)
{
    GegevensPageControl->setCurrentIndex(int(pagina));
}

void TOnderhoudRelatieForm::focusEersteVeld()
{
    // One name per tab, in tab order; a page added or moved in bouw needs the same change here.
    // Creditors have four pages, so they never reach the fifth name.
    static const char* eerste[] = {"Naam1", "KontaktNaam1", "Banknummer", "BTW-nummer",
                                   "Factuurdebiteur"};
    if (auto* e = Veld(QString::fromUtf8(eerste[GegevensPageControl->currentIndex()])))
        e->setFocus();
}

void TOnderhoudRelatieForm::VerversOmschrijvingen()
{
    velden_.VerversOmschrijvingen(*relaties_);
}

// Moves to the relation whose number is typed. During an edit the same box holds the number to be
// saved, so nothing is searched then.
void TOnderhoudRelatieForm::ZoekEditChange(const QString& tekst)
{
    // Moves as typed, without trimming; the mirror of the number field lands here too.
    if (editing() || tekst.isEmpty())
        return;
    bool ok = false;
    const int nummer = tekst.toInt(&ok);
    // The key filter lets a dot through, so a text such as "12." gets here and is reported as a
    // conversion error.
    if (!ok)
        throw rix::db::ConversionError(
            QStringLiteral("'%1' is not a valid integer value").arg(tekst));
    // Skips the search when the record already has this number, as happens when the scroll handler
    // copies it into the box. The result of FindKey is not used here: WijzigenBitBtnClick searches
    // again and asks what to do with an unknown number.
    if (relaties_->FieldByName(k_.nummerVeld)->AsInteger() != nummer || relaties_->IsEmpty())
        relaties_->FindKey({nummer});
    VerversOmschrijvingen();
}

// Starts a new relation, with a number the user typed or, if that is empty, the number the new
// record holds after beginNew.
void TOnderhoudRelatieForm::nieuw(const QString& getyptNummer)
{
    NieuwNummerGeldig() = true;
    toonPagina(Pagina::Algemeen);
    // Cleared before the edit starts, when ZoekEditChange ignores an empty text. The number is put
    // in after beginNew, when editing() keeps it from being taken as a search.
    ZoekEdit->clear();
    beginNew(true);
    if (isDeb(k_))
        relaties_->FieldByName(QStringLiteral("Aanmanen"))->SetAsString(QStringLiteral("J"));
    ZoekEdit->setText(getyptNummer.isEmpty() ? relaties_->FieldByName(k_.nummerVeld)->AsString()
                                             : getyptNummer);
    // The descriptions still belong to the relation shown before and would otherwise stand beside
    // empty codes.
    velden_.WisOmschrijvingen();
    Veld(QStringLiteral("Naam1"))->setFocus();
}

void TOnderhoudRelatieForm::InvoegenBitBtnClick()
{
    nieuw({});
}

// Changes the relation whose number is in the box. With an empty table or an unknown number it
// offers to create a relation instead, taking over the typed number.
void TOnderhoudRelatieForm::WijzigenBitBtnClick()
{
    // Copied first: a question box takes the focus from ZoekEdit, and the FocusOut handling then
    // puts the number of the current record back.
    const QString getypt = ZoekEdit->text();
    if (relaties_->IsEmpty()) {
        if (MessageDlg(k_.leegBijWijzigen, MsgType::Information, Buttons::YesNo) == Button::Yes)
            nieuw(getypt);
        return;
    }
    bool ok = false;
    const int nummer = getypt.trimmed().toInt(&ok);
    // Searches again instead of relying on the current record, so the edit cannot begin on a
    // relation other than the one typed.
    if (ok && relaties_->FindKey({nummer})) {
        beginChange();
        focusEersteVeld();
        return;
    }
    if (MessageDlg(k_.onbekendBijWijzigen, MsgType::Information, Buttons::YesNo) == Button::Yes)
        nieuw(getypt);
    else
        AnnulerenBitBtnClick();
}

// The AanvDebp row has its own state: during an edit of the relation it is still in browse until
// the wholesale group is entered. Always false when the table is absent.
bool TOnderhoudRelatieForm::bezigMetAanv() const
{
    return AanvDebpTabel && (AanvDebpTabel->State() == DataSetState::Insert ||
                             AanvDebpTabel->State() == DataSetState::Edit);
}

// Shows why a save was refused and puts the user in the field concerned. The edit is not ended, so
// the entry can be corrected.
void TOnderhoudRelatieForm::toonWeigering(const Weigering& w)
{
    // Without a text the user answered a question already.
    if (!w.tekst.isEmpty()) {
        switch (w.soort) {
        case Meldingsoort::Gewoon:
            rix::ui::ShowMessage(w.tekst);
            break;
        case Meldingsoort::Waarschuwing:
            MessageDlg(w.tekst, MsgType::Warning);
            break;
        case Meldingsoort::Informatie:
            MessageDlg(w.tekst, MsgType::Information);
            break;
        case Meldingsoort::Fout:
            MessageDlg(w.tekst, MsgType::Error);
            break;
        }
    }
    // The number box lies above the tabs, so no page has to be turned for it.
    if (w.veld == QLatin1String("ZoekEdit")) {
        ZoekEdit->setFocus();
        return;
    }
    // The page comes before the focus, since a field on a hidden tab cannot take keyboard input.
    toonPagina(w.pagina);
    if (auto* e = Veld(w.veld))
        e->setFocus();
}

// Saves in steps that may each stop it: collect pending input, check, determine the collective
// account, store. Each refusal returns with the edit still open; only a completed save reaches
// naarBrowse.
void TOnderhoudRelatieForm::OpslaanBitBtnClick()
{
    const bool schakelaar = k_.leestSchakelaar && afwijkendeGrootboekrekeningSchakelaar();
    if (!editing())
        return;
    // The checks read the records and not the widgets. The field with the focus may hold text that
    // is not in its record yet, so both data sources are updated before controleer runs.
    relatiesDS_->UpdateRecord();
    if (aanvDS_ && bezigMetAanv())
        aanvDS_->UpdateRecord();
    // The AanvDebp table is passed only while its row is being edited; otherwise RelatieOpslag
    // gets null and works with the relation alone.
    RelatieOpslag opslag(k_, *relaties_, bezigMetAanv() ? AanvDebpTabel : nullptr);
    if (auto w = opslag.controleer(ZoekEdit->text())) {
        toonWeigering(*w);
        return;
    }
    // Filled after the check but before storing, so the number is also set when opslaan refuses
    // after all.
    NieuwNummer() = ZoekEdit->text().trimmed();
    // The company's account is looked up only when the relation needs an account of its own;
    // otherwise the text stays empty.
    const bool eigen = eigenRekeningNodig(k_, VariantKode, schakelaar);
    const QString verzamelrekening =
        eigen ? rix::data::BedrijfsGegeven(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer,
                                           k_.soort == Relatiesoort::Debiteur
                                               ? QStringLiteral("RekeningDebiteur")
                                               : QStringLiteral("RekeningCrediteur"))
                    .toString()
              : QString();
    // Lets opslaan put a yes/no question to the user without knowing about windows. If the answer
    // leads to a refusal, it can come back without a text, and toonWeigering then only sets the
    // focus.
    const auto overnemen = [](const QString& vraag) {
        return MessageDlg(vraag, MsgType::Confirmation, Buttons::YesNo) == Button::Yes;
    };
    if (auto w = opslag.opslaan(ZoekEdit->text(), eigen, verzamelrekening, overnemen)) {
        toonWeigering(*w);
        return;
    }
    naarBrowse();
}

// Ends an edit after saving and after cancelling. The mode changes first, so that setting the
// number below is treated as browsing; it equals the number of the current record and causes no
// move.
void TOnderhoudRelatieForm::naarBrowse()
{
    setMode(rix::ui::EditMode::Browse);
    toonPagina(Pagina::Algemeen);
    ZoekEdit->setText(relaties_->FieldByName(k_.nummerVeld)->AsString());
    ZoekEdit->setFocus();
    VerversOmschrijvingen();
}

// During an edit this drops both records and marks the new number as not valid. Outside an edit it
// only returns to the number box.
void TOnderhoudRelatieForm::AnnulerenBitBtnClick()
{
    if (editing()) {
        NieuwNummerGeldig() = false;
        // The dependent row goes first, while the relation it is linked to is still in place.
        if (bezigMetAanv())
            AanvDebpTabel->Cancel();
        relaties_->Cancel();
        naarBrowse();
        return;
    }
    ZoekEdit->setFocus();
    VerversOmschrijvingen();
}

void TOnderhoudRelatieForm::VerwijderenBitBtnClick()
{
    if (relaties_->IsEmpty()) {
        MessageDlg(rix::ui::maintenance::NoRecords, MsgType::Information);
        return;
    }
    const QString vraag = QStringLiteral("Wilt U ") +
                          relaties_->FieldByName(k_.nummerVeld)->AsString() + QStringLiteral(". ") +
                          relaties_->FieldByName(QStringLiteral("Naam1"))->AsString() +
                          QStringLiteral(" verwijderen ?");
    if (MessageDlg(vraag, MsgType::Information, Buttons::YesNo) == Button::Yes) {
        // A result means the deletion was refused, and its text tells why. The third argument says
        // whether this window works with AanvDebp.
        if (auto w = verwijderRelatie(k_, *relaties_, AanvDebpTabel != nullptr))
            MessageDlg(w->tekst, MsgType::Information);
        // Runs after a refused deletion too, so answering yes always ends on the first relation,
        // if one is left.
        relaties_->Refresh();
        if (!relaties_->IsEmpty())
            relaties_->First();
    }
    ZoekEdit->setText(relaties_->FieldByName(k_.nummerVeld)->AsString());
    ZoekEdit->selectAll();
    VerversOmschrijvingen();
}

// ZoekRelatie is the step in which the two windows differ; without a choice it returns nothing and
// the current record stays.
void TOnderhoudRelatieForm::ZoekenBitBtnClick()
{
    if (const auto nummer = ZoekRelatie()) {
        ZoekEdit->setText(QString::number(*nummer));
        relaties_->FindKey({*nummer});
    }
    VerversOmschrijvingen();
}

// Puts the wholesale row in edit as soon as a field of the group gets the focus. A debtor without
// a row gets a new one. Moving between fields of the group changes nothing, because the row is
// being edited by then.
void TOnderhoudRelatieForm::groepBinnen()
{
    if (!editing() || !AanvDebpTabel || bezigMetAanv())
        return;
    if (AanvDebpTabel->IsEmpty())
        AanvDebpTabel->Append();
    else
        AanvDebpTabel->Edit();
}

// Brings the wholesale group in line with its fields: invoice kind 1 reads "normaal", 2 reads
// "verzamelen", anything else stays blank, and the collection account is open only when Incasso is
// J.
void TOnderhoudRelatieForm::incassoBijgewerkt()
{
    if (!AanvDebpTabel || !SoortFactuurLabel)
        return;
    const QString soort = Veld(QStringLiteral("SoortFactuur"))->text();
    SoortFactuurLabel->setText(soort == QLatin1String("1")   ? QStringLiteral("normaal")
                               : soort == QLatin1String("2") ? QStringLiteral("verzamelen")
                                                             : QString());
    const bool incasso = Veld(QStringLiteral("Incasso"))->text() == QLatin1String("J");
    auto* rekening = Veld(QStringLiteral("RekeningNummerIncasso"));
    rekening->setEnabled(incasso);
    // Clearing requires a row in edit, so a row that is only being viewed keeps its number. The
    // isEmpty test prevents a second clear when a change signal leads back into this method.
    if (!incasso && bezigMetAanv() &&
        !AanvDebpTabel->FieldByName(QStringLiteral("RekeningNummerIncasso"))->isEmpty())
        AanvDebpTabel->FieldByName(QStringLiteral("RekeningNummerIncasso"))->Clear();
}

// Puts the previous or next debtor number in the field. The step starts from where the cursor was
// left, not from the number in the field: after opening it is on the first debtor, so Down gives
// the second.
void TOnderhoudRelatieForm::stapEigenCursor(int richting)
{
    if (richting < 0)
        eigenCursor_->Prior();
    else
        eigenCursor_->Next();
    const QString veld =
        isDeb(k_) ? QStringLiteral("Factuurdebiteur") : QStringLiteral("DebnummerbijCred");
    relaties_->FieldByName(veld)->SetAsInteger(
        eigenCursor_->FieldByName(QStringLiteral("DebiteurNummer"))->AsInteger());
    VerversOmschrijvingen();
}

// Does the checks on leaving a field, by kind: combo boxes, one-letter fields, bank accounts, and
// for other edits a refresh of the descriptions. Outside an edit nothing is checked.
void TOnderhoudRelatieForm::veldVerlaten(QWidget* veld)
{
    if (!editing())
        return;
    // Called while Qt is still moving the focus; a direct setFocus could be undone by that move.
    // The queued call runs afterwards and lapses if the field is deleted before then.
    auto terug = [veld] {
        QMetaObject::invokeMethod(
            veld, [veld] { veld->setFocus(); }, Qt::QueuedConnection);
    };
    if (veld == BetaalwijzeComboBox || veld == FactuurverzamelenComboBox) {
        auto* combo = static_cast<rix::ui::DBComboBox*>(veld);
        const Keuze k = veld == BetaalwijzeComboBox
                            ? betaalwijzeBijVerlaten(combo->currentText())
                            : factuurverzamelenBijVerlaten(combo->currentText());
        // The rule may return a different text from the one typed, so it goes to the box and to
        // the record, which then agree.
        combo->setCurrentText(k.tekst);
        relatiesDS_
            ->field(veld == BetaalwijzeComboBox ? QStringLiteral("Betaalwijze")
                                                : QStringLiteral("Factuurverzamelen"))
            ->SetAsString(k.tekst);
        if (k.melding) {
            MessageDlg(*k.melding, MsgType::Information);
            terug();
        }
        return;
    }
    auto* edit = qobject_cast<rix::ui::DBEdit*>(veld);
    if (!edit)
        return;
    // Keuze gives the letters a field accepts and is empty for fields without such a limit, which
    // go on to the next test.
    if (const QString keuze = velden_.Keuze(edit); !keuze.isEmpty()) {
        if (const auto m = eenLetterMelding(edit->text(), keuze)) {
            MessageDlg(*m, MsgType::Information);
            terug();
        }
        return;
    }
    // In a window without the wholesale group the second Veld yields no edit, and since edit is
    // not null here it cannot match by accident.
    if (edit == Veld(QStringLiteral("Banknummer")) ||
        edit == Veld(QStringLiteral("RekeningNummerIncasso"))) {
        if (const auto m = rekeningVeldcontrole(edit->text())) {
            rix::ui::ShowMessage(m->tekst);
            // A message does not always hold the user in the field; the rule decides whether the
            // focus goes back.
            if (m->focusTerug)
                terug();
        }
        return;
    }
    VerversOmschrijvingen();
}

bool TOnderhoudRelatieForm::eventFilter(QObject* watched, QEvent* event)
{
    // The form sees every event of the program before its receiver: keep to this window's.
    auto* w = qobject_cast<QWidget*>(watched);
    // Dropping w skips the handling below for other windows, such as a chooser opened from here,
    // while the base class still receives the event.
    if (w && w->window() != this)
        w = nullptr;
    if (w && event->type() == QEvent::FocusOut) {
        // Leaving the box while browsing puts the number of the current record back, so a typed
        // number without a relation does not remain. During an edit the number is kept.
        if (w == ZoekEdit && !editing())
            ZoekEdit->setText(relaties_->FieldByName(k_.nummerVeld)->AsString());
        else
            rix::ui::guarded(this, [&] { veldVerlaten(w); });
    }
    if (w && event->type() == QEvent::MouseButtonDblClick && isRekeningVeld(w))
        rix::ui::guarded(this,
                         [&] { ZoekInVeld(static_cast<rix::ui::DBEdit*>(watched)->dataField()); });
    // The group exists for wholesale debtors only. Any widget inside it counts, so the row goes
    // into edit whichever field is entered first.
    if (w && event->type() == QEvent::FocusIn && GroothandelGroupBox &&
        GroothandelGroupBox->isAncestorOf(w))
        rix::ui::guarded(this, [&] { groepBinnen(); });
    if (w && event->type() == QEvent::KeyPress &&
        (w == Veld(QStringLiteral("Woonplaats")) || w == Veld(QStringLiteral("PlaatsPostbus"))))
        rix::ui::CapitalizeFirstChar(w); // before the key lands, as a key-down handler
    return rix::ui::MaintenanceForm::eventFilter(watched, event);
}

// Handles the keys with a special meaning in this window and sets key to 0 for each, which marks
// it as used; the rest goes to the base form.
void TOnderhoudRelatieForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    const QString eigen =
        isDeb(k_) ? QStringLiteral("Factuurdebiteur") : QStringLiteral("DebnummerbijCred");
    // Only one field per kind steps through the debtors: Factuurdebiteur for debtors,
    // DebnummerbijCred for creditors.
    if (editing() && sender == Veld(eigen) && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        stapEigenCursor(key == Qt::Key_Up ? -1 : 1);
        key = 0;
        return;
    }
    if (editing() && key == Qt::Key_F2 && isRekeningVeld(sender)) {
        key = 0;
        ZoekInVeld(static_cast<rix::ui::DBEdit*>(sender)->dataField());
        return;
    }
    // Delete empties a code of a list; the VAT code also on Backspace.
    auto* lijst = qobject_cast<rix::ui::DBEdit*>(sender);
    if (editing() && lijst && velden_.IsLijstVeld(lijst) &&
        (key == Qt::Key_Delete ||
         (key == Qt::Key_Backspace && lijst == Veld(QStringLiteral("BTW-kode"))))) {
        key = 0;
        lijst->field()->Clear();
        VerversOmschrijvingen();
        return;
    }
    // On the first page, outside an edit, Escape selects the number for retyping and does not
    // reach the base form. On other pages the base handles it.
    if (!editing() && key == Qt::Key_Escape && HuidigePagina() == Pagina::Algemeen) {
        key = 0;
        ZoekEdit->selectAll();
        return;
    }
    rix::ui::MaintenanceForm::FormKeyDown(sender, key, shift);
}

void TOnderhoudRelatieForm::FormKeyPress(QObject* sender, QChar& key)
{
    // A dot empties the VAT code. The key is replaced by a null character, so the dot itself does
    // not end up in the field just cleared.
    if (editing() && key == QLatin1Char('.') && sender == Veld(QStringLiteral("BTW-kode"))) {
        key = QChar();
        Veld(QStringLiteral("BTW-kode"))->field()->Clear();
        VerversOmschrijvingen();
        return;
    }
    rix::ui::MaintenanceForm::FormKeyPress(sender, key);
}

// The null test comes first: Veld may find no edit, and a null object would then compare equal to
// it.
bool TOnderhoudRelatieForm::isRekeningVeld(QObject* o) const
{
    return o &&
           (o == Veld(QStringLiteral("Tegenrekening")) || o == Veld(QStringLiteral("Tegenrek2")));
}

// Opens the chooser that belongs to a field; the field list, F2 and a double click all lead here.
// The choice is written to the record's field, which needs an edit in progress, hence the test at
// the start.
void TOnderhoudRelatieForm::ZoekInVeld(const QString& veld)
{
    if (!editing())
        return;
    auto* edit = Veld(veld);
    if (veld == QLatin1String("Tegenrekening") || veld == QLatin1String("Tegenrek2")) {
        auto* zoek = rix::ui::createForm(ZoekenGrootboekrekeningForm2, this);
        // Closing frees the chooser, so its result is taken directly after exec and the pointer is
        // not kept.
        zoek->setDefaultCloseAction(rix::ui::CloseAction::Free);
        zoek->exec();
        if (zoek->Geselecteerd)
            edit->field()->SetAsString(zoek->Rekeningnummer);
    } else if (veld == QLatin1String("Factuurdebiteur")) {
        auto* zoek = rix::ui::createForm(ZoekenFactuurDebiteurenForm, this);
        zoek->setDefaultCloseAction(rix::ui::CloseAction::Free);
        zoek->exec();
        // Closing the chooser without a choice leaves the invoice debtor as it was.
        if (zoek->Geselecteerd)
            edit->field()->SetAsInteger(GekozenFactuurdebiteur);
    } else if (veld == QLatin1String("Vertegenwoordigerkode")) {
        QString kode;
        // ZoekenAlg returns the choice through kode. It stays empty without one, and the field
        // then keeps its value.
        ZoekenAlg(QStringLiteral("Zoeken vertegenwoordiger"), QStringLiteral("Rix"),
                  QStringLiteral("Select * From Vertegnw.db  Order by Naam"), {},
                  QStringList{QStringLiteral("Kode"), QStringLiteral("Naam")},
                  QStringLiteral("Kode"), {}, {}, {80, 150}, false, kode);
        if (!kode.isEmpty())
            edit->field()->SetAsString(kode);
        edit->setFocus();
    } else if (veld == QLatin1String("RouteKode")) {
        edit->setFocus(); // enters the invoicing group: its row is being edited
        // Needed when the field had the focus already and no FocusIn follows. If the row is in
        // edit by now the call does nothing; without an edit the chosen route could not be
        // written.
        groepBinnen();
        QString kode;
        ZoekenAlg(QStringLiteral("Zoeken route"), QStringLiteral("Rix"),
                  QStringLiteral("Select Kode, Omschrijving From rts.db Order by omschrijving"), {},
                  QStringLiteral("Omschrijving"), QStringLiteral("Kode"), {}, {}, {100, 250}, false,
                  kode);
        if (!kode.isEmpty())
            edit->field()->SetAsString(kode);
    }
    VerversOmschrijvingen();
}

void TOnderhoudRelatieForm::FormShow()
{
    ZoekEdit->setFocus();
}

// Abandons unfinished edits, the dependent row first, before the table may be closed. A table that
// was open before this window stays open for its user.
void TOnderhoudRelatieForm::FormClose(rix::ui::CloseAction& action)
{
    if (bezigMetAanv())
        AanvDebpTabel->Cancel();
    if (editing())
        relaties_->Cancel();
    if (relatiesZelfGeopend_)
        relaties_->Close();
    // The window is destroyed after closing and takes its own cursor and the AanvDebp table with
    // it.
    action = rix::ui::CloseAction::Free;
}

TOnderhoudDebiteurenForm::TOnderhoudDebiteurenForm(QWidget* parent)
    : TOnderhoudRelatieForm(Relatiesoort::Debiteur, parent)
{
    setObjectName(QStringLiteral("OnderhoudDebiteurenForm"));
    setWindowTitle(QStringLiteral("Onderhoud debiteuren"));
}

std::optional<int> TOnderhoudDebiteurenForm::ZoekRelatie()
{
    auto* zoek = rix::ui::createForm(ZoekenDebiteurenForm, this);
    zoek->setDefaultCloseAction(rix::ui::CloseAction::Free);
    zoek->exec();
    // Without a choice Debiteurnummer has no meaning, so the caller gets nullopt instead of a
    // number.
    if (!zoek->Geselecteerd)
        return std::nullopt;
    return zoek->Debiteurnummer;
}

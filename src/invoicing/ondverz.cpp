/*
 * Shows one debtor at a time with the delivery addresses that belong to it, and lets the user add,
 * change, delete and list them. The address table is a detail of the debtor table shared through
 * Hoofddatamodule, so a move to another debtor, by navigator or by search, swaps the set of
 * addresses and ModeChanged must follow to set the buttons. The constructor hands the data source
 * and the buttons to the base class and connects the search and print buttons itself. A changed
 * address is stored by the base class's save, a new one by VerzendAdresNummer::Bewaar, which
 * settles its number.
 */
#include "invoicing/ondverz.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/ondverz_regels.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

TOnderhoudVerzendAdressenForm* OnderhoudVerzendAdressenForm = nullptr;

TOnderhoudVerzendAdressenForm::TOnderhoudVerzendAdressenForm(QWidget* parent)
    : rix::ui::MaintenanceForm(parent)
{
    setObjectName(QStringLiteral("OnderhoudVerzendAdressenForm"));
    setWindowTitle(QStringLiteral("Onderhoud verzendadressen"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    // The debtor table belongs to the data module and other screens may be using it. It is opened
    // here only when it was closed, and debiteurGeopend_ remembers that, so FormClose closes only
    // what this form opened.
    rix::db::Table* debiteuren = Hoofddatamodule->DebiteurenTabel;
    if (!debiteuren->Active()) {
        debiteuren->Open();
        debiteurGeopend_ = true;
    }
    VerzendAdresTabel =
        new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("verzadr"), this);
    VerzendAdresTabel->SetName(QStringLiteral("VerzendAdresTabel"));
    // The link to the debtor runs over DebiteurNummer, the first field of this index; the second
    // field puts the addresses of one debtor in number order. Changing the index means checking
    // the master fields below as well.
    VerzendAdresTabel->SetIndexFieldNames(QStringLiteral("DebiteurNummer;VerzendAdresNummer"));
    VerzendAdresTabel->SetMasterSource(debiteuren);
    VerzendAdresTabel->SetMasterFields(QStringLiteral("DebiteurNummer"));
    VerzendAdresDS = new rix::ui::DataSource(VerzendAdresTabel, this);
    // Editing has to start with the New or Change button, since the save path depends on the mode
    // those set.
    VerzendAdresDS->AutoEdit = false;

    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    hoofd->addLayout(links, 1);
    auto* kop = new QHBoxLayout;
    DebiteurNummerDBText = new rix::ui::DBText(this);
    DebiteurNummerDBText->setObjectName(QStringLiteral("DebiteurNummerDBText"));
    DebiteurNummerDBText->setDataSource(Hoofddatamodule->DebiteurenTabelDS);
    DebiteurNummerDBText->setDataField(QStringLiteral("DebiteurNummer"));
    DebiteurNaamDBText = new rix::ui::DBText(this);
    DebiteurNaamDBText->setObjectName(QStringLiteral("DebiteurNaamDBText"));
    DebiteurNaamDBText->setDataSource(Hoofddatamodule->DebiteurenTabelDS);
    DebiteurNaamDBText->setDataField(QStringLiteral("Naam1"));
    DebiteurZoekenButton = new QToolButton(this);
    DebiteurZoekenButton->setObjectName(QStringLiteral("DebiteurZoekenButton"));
    DebiteurZoekenButton->setText(QStringLiteral("..."));
    DebiteurNavigator = new rix::ui::DBNavigator(this);
    DebiteurNavigator->setObjectName(QStringLiteral("DebiteurNavigator"));
    DebiteurNavigator->setDataSource(Hoofddatamodule->DebiteurenTabelDS);
    kop->addWidget(new QLabel(QStringLiteral("Debiteur nummer"), this));
    kop->addWidget(DebiteurNummerDBText);
    kop->addWidget(DebiteurZoekenButton);
    kop->addWidget(DebiteurNavigator);
    kop->addWidget(DebiteurNaamDBText, 1);
    links->addLayout(kop);

    AdresPanel = new QWidget(this);
    AdresPanel->setObjectName(QStringLiteral("AdresPanel"));
    auto* g = new QGridLayout(AdresPanel);
    // Makes an edit bound to one field of the address table. The edits have AdresPanel as parent,
    // so the base class can be given that one panel instead of every edit.
    auto veld = [&](const char* naam, const char* veld) {
        auto* e = new rix::ui::DBEdit(AdresPanel);
        e->setObjectName(QString::fromUtf8(naam));
        e->setDataSource(VerzendAdresDS);
        e->setDataField(QString::fromUtf8(veld));
        return e;
    };
    VerzendAdresNummerDBEdit = veld("VerzendAdresNummerDBEdit", "VerzendAdresNummer");
    // The number is handed out by VerzendAdresNummer and is part of the key order, so the user
    // cannot type it.
    VerzendAdresNummerDBEdit->setReadOnly(true);
    NaamDBEdit = veld("NaamDBEdit", "Naam");
    AdresDBEdit = veld("AdresDBEdit", "Adres");
    PcDBEdit = veld("PcDBEdit", "Pc");
    PlaatsDBEdit = veld("PlaatsDBEdit", "Plaats");
    TelefoonDBEdit = veld("TelefoonDBEdit", "Telefoon");
    FaxDBEdit = veld("FaxDBEdit", "Fax");
    EMailDBEdit = veld("EMailDBEdit", "EMail");
    KontaktpersoonDBEdit = veld("KontaktpersoonDBEdit", "Kontaktpersoon");
    const struct {
        const char* label;
        QWidget* veld;
    } rijen[] = {{"Verzendadres nummer", VerzendAdresNummerDBEdit},
                 {"Naam", NaamDBEdit},
                 {"Adres", AdresDBEdit},
                 {"PC / Plaats", PcDBEdit},
                 {"Telefoon nummer", TelefoonDBEdit},
                 {"Fax nummer", FaxDBEdit},
                 {"E-mail", EMailDBEdit},
                 {"Kontaktpersoon", KontaktpersoonDBEdit}};
    int r = 0;
    for (const auto& rij : rijen) {
        g->addWidget(new QLabel(QString::fromUtf8(rij.label), AdresPanel), r, 0);
        g->addWidget(rij.veld, r, 1);
        ++r;
    }
    // Pc and Plaats share a row: the loop above puts "PC / Plaats" fourth, which is row 3, and
    // Plaats goes in the extra column 2. A row inserted above it in the table means this 3 must
    // change too.
    g->addWidget(PlaatsDBEdit, 3, 2);
    links->addWidget(AdresPanel, 1);
    AdresNavigator = new rix::ui::DBNavigator(this);
    AdresNavigator->setObjectName(QStringLiteral("AdresNavigator"));
    links->addWidget(AdresNavigator);

    auto* knoppen = new QVBoxLayout;
    hoofd->addLayout(knoppen);
    auto knop = [&](const char* naam, const char* tekst) {
        auto* b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromUtf8(naam));
        // In a Qt dialog an auto-default button can be pressed by Enter from an edit; this keeps
        // Enter from setting off an action.
        b->setAutoDefault(false);
        knoppen->addWidget(b);
        return b;
    };
    InvoegenBitBtn = knop("InvoegenBitBtn", "&Nieuw");
    WijzigenBitBtn = knop("WijzigenBitBtn", "&Wijzigen");
    VerwijderenBitBtn = knop("VerwijderenBitBtn", "&Verwijderen");
    OpslaanBitBtn = knop("OpslaanBitBtn", "&Opslaan");
    AnnulerenBitBtn = knop("AnnulerenBitBtn", "&Annuleren");
    AfsluitenBitBtn = knop("AfsluitenBitBtn", "&Afsluiten");
    AfdrukkenBitBtn = knop("AfdrukkenBitBtn", "A&fdrukken lijst");
    knoppen->addStretch();

    // Opened after the master link is set, so the first set of rows is already that of the current
    // debtor, and before ModeChanged below, which looks whether there are any.
    VerzendAdresTabel->Open();
    setMaintainedSource(VerzendAdresDS);
    rix::ui::MaintenanceControls c;
    c.dataWidgets = {AdresPanel};
    // The debtor search and navigator count as browse widgets, because another debtor would move
    // the master away from under an address that is still being entered.
    c.browseWidgets = {DebiteurZoekenButton, DebiteurNavigator, AfdrukkenBitBtn};
    c.insert = InvoegenBitBtn;
    c.change = WijzigenBitBtn;
    c.remove = VerwijderenBitBtn;
    c.save = OpslaanBitBtn;
    c.cancel = AnnulerenBitBtn;
    c.close = AfsluitenBitBtn;
    c.navigator = AdresNavigator;
    setControls(c);
    // This navigator moves the debtor, not the address. The new debtor may have no addresses, so
    // the change and delete buttons are judged again.
    DebiteurNavigator->OnClick = [this](rix::ui::DBNavigator::NavigateBtn) { ModeChanged(); };
    connect(DebiteurZoekenButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(DebiteurZoekenButton, [this] { DebiteurZoekenButtonClick(); });
    });
    connect(AfdrukkenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukkenBitBtn, [this] { AfdrukkenBitBtnClick(); }); });
    ModeChanged();
    resize(620, 420);
}

TOnderhoudVerzendAdressenForm::~TOnderhoudVerzendAdressenForm() = default;

// Refines the button states for browsing: change and delete need an address to work on. While an
// address is being edited it leaves the buttons alone, as they then follow the edit mode.
void TOnderhoudVerzendAdressenForm::ModeChanged()
{
    if (editing())
        return;
    // Only a debtor with an address has one to change or delete.
    const bool adressen = VerzendAdresTabel->Active() && !VerzendAdresTabel->IsEmpty();
    WijzigenBitBtn->setEnabled(adressen);
    VerwijderenBitBtn->setEnabled(adressen);
}

// Starts a new address for the current debtor and fills in both key fields. The number is
// provisional: with addresses 1 and 2 on file the user sees 3, but if another workstation stores a
// 3 before this one is saved, Bewaar turns it into 4.
void TOnderhoudVerzendAdressenForm::InsertClick()
{
    const int debnr =
        Hoofddatamodule->DebiteurenTabel->FieldByName(QStringLiteral("DebiteurNummer"))
            ->AsInteger();
    beginNew(true);
    // shown now; taken again when the address is saved
    VerzendAdresTabel->FieldByName(QStringLiteral("DebiteurNummer"))->SetAsInteger(debnr);
    VerzendAdresTabel->FieldByName(QStringLiteral("VerzendAdresNummer"))
        ->SetAsInteger(
            rix::invoicing::VerzendAdresNummer::Volgende(*VerzendAdresTabel->GetDatabase(), debnr));
    NaamDBEdit->setFocus();
}

void TOnderhoudVerzendAdressenForm::ChangeClick()
{
    // The focus moves only when the change really began; otherwise the form stays as it was.
    if (beginChange())
        NaamDBEdit->setFocus();
}

// Takes two paths. A changed address keeps its number and goes through the ordinary save. A new
// one goes to Bewaar, which needs its own transaction to pick the number and to try again when
// that number is taken.
void TOnderhoudVerzendAdressenForm::SaveClick()
{
    if (mode() != rix::ui::EditMode::New) {
        save();
        ModeChanged();
        return;
    }
    try {
        // What is typed in the edits must be in the record before Bewaar posts it.
        VerzendAdresDS->UpdateRecord();
        rix::invoicing::VerzendAdresNummer::Bewaar(*VerzendAdresTabel);
    } catch (const rix::db::AbortError&) {
        // An abort ends the save without a message from here. The mode stays New, so the user can
        // go on with the same address.
        return;
    } catch (const std::exception& fout) {
        // On any other failure the row is still pending and the mode is left at New, so the input
        // can be corrected and saved again.
        SaveFailed(fout);
        return;
    }
    // Bewaar has already posted and committed the row, so only the mode of the form is left to
    // change.
    setMode(rix::ui::EditMode::Browse);
}

void TOnderhoudVerzendAdressenForm::DeleteClick()
{
    // At once, without a question; the other numbers stay as they are.
    deleteRecord({});
    // When the last address of the debtor has gone, change and delete must be switched off.
    ModeChanged();
}

// Lets the user pick a debtor from a search list that starts from the number now shown. The chosen
// number comes back in nummer; the move in the debtor table then brings up the addresses of that
// debtor through the master link.
void TOnderhoudVerzendAdressenForm::DebiteurZoekenButtonClick()
{
    QString nummer;
    ZoekenAlg(QStringLiteral("Zoeken debiteurnummer UVO"), QStringLiteral("Rix"),
              QStringLiteral("Select Naam1 as Debiteur, Zoekveld1, Zoekveld2, DebiteurNummer From "
                             "Debprs.DB"),
              {}, ZoekVelden{QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld2")},
              QStringLiteral("DebiteurNummer"), DebiteurNummerDBText->text(), {}, {250, 80, 80, 0},
              false, nummer);
    // An empty result means no choice was made, and the current debtor stays.
    if (nummer.isEmpty())
        return;
    Hoofddatamodule->DebiteurenTabel->Locate(QStringLiteral("DebiteurNummer"), nummer.toInt());
    ModeChanged();
}

// Builds the list for all debtors, not just the one on the screen. It is read from the database,
// so an address that is not yet saved is not on it. The shared pointer lets the preview hold on to
// the document after this handler has returned.
void TOnderhoudVerzendAdressenForm::AfdrukkenBitBtnClick()
{
    // Previewed only; the preview offers printing.
    auto doc = std::make_shared<const rix::report::PageDocument>(
        rix::invoicing::verzendAdressenLijst(*VerzendAdresTabel->GetDatabase()));
    rix::report::previewDocument(
        doc, rix::report::printOptionsForGroup(QStringLiteral("DiversenOverzichtenFakturering")),
        QStringLiteral("Verzend adres per debiteur"));
}

void TOnderhoudVerzendAdressenForm::FormClose(rix::ui::CloseAction& action)
{
    // A pending address is cancelled first, so that the table is not closed with a half-entered
    // row in it.
    if (editing())
        cancelEdit();
    VerzendAdresTabel->Close();
    // The detail table above is closed before its master, and the master only if the constructor
    // opened it; closing it otherwise would take the debtors away from a screen that still uses
    // them.
    if (debiteurGeopend_)
        Hoofddatamodule->DebiteurenTabel->Close();
    action = rix::ui::CloseAction::Free;
}

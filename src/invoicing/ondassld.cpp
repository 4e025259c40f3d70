/*
 * Maintains the articles of each debtor in a grid that follows the current record of the shared
 * debtor table. Changes are held back in AssortimentTabel as cached updates: Opslaan writes them,
 * Annuleren drops them, and closing the window drops what is left. ZetKnoppen derives the state of
 * the buttons from whether anything is pending and has to run after each step that can change
 * that. The debtor and article tables belong to Hoofddatamodule, so the window opens them only
 * when needed and closes only what it opened itself.
 */
#include "invoicing/ondassld.h"

#include "data/hoofddm.h"
#include "invoicing/ondassld_regels.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TOnderhoudAssortimentPerDebiteurForm* OnderhoudAssortimentPerDebiteurForm = nullptr;

namespace
{
// Makes a text bound to the shared debtor source, so it follows the navigator and the search
// without further code here.
rix::ui::DBText* veldTekst(const char* naam, const char* veld, QWidget* ouder)
{
    auto* t = new rix::ui::DBText(ouder);
    t->setObjectName(QString::fromUtf8(naam));
    t->setDataSource(Hoofddatamodule->DebiteurenTabelDS);
    t->setDataField(QString::fromUtf8(veld));
    return t;
}
} // namespace

TOnderhoudAssortimentPerDebiteurForm::TOnderhoudAssortimentPerDebiteurForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("OnderhoudAssortimentPerDebiteurForm"));
    setWindowTitle(QStringLiteral("Onderhoud assortiment per debiteur"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    rix::db::Database* db = Hoofddatamodule->RixDatabase;
    rix::db::Table* debiteuren = Hoofddatamodule->DebiteurenTabel;
    rix::db::Table* artikelen = Hoofddatamodule->ArtikelTabel;
    // The flag remembers that this window opened the table, so that FormClose leaves a table open
    // that was already in use. Both tables are needed before AssortimentTabel opens: one as the
    // source of its lookup, the other as its master.
    if (!artikelen->Active()) {
        artikelen->Open();
        artikelGeopend_ = true;
    }
    if (!debiteuren->Active()) {
        debiteuren->Open();
        debiteurGeopend_ = true;
    }

    AssortimentTabel = new rix::db::Table(db, QStringLiteral("assld"), this);
    AssortimentTabel->SetName(QStringLiteral("AssortimentTabel"));
    // The master field comes first in the index, which keeps the lines of one debtor together, in
    // order of ArtikelKode.
    AssortimentTabel->SetIndexFieldNames(QStringLiteral("DebiteurNummer;ArtikelKode"));
    AssortimentTabel->SetMasterSource(debiteuren);
    AssortimentTabel->SetMasterFields(QStringLiteral("DebiteurNummer"));
    // The article's description is looked up, never kept.
    AssortimentTabel->AddLookupField(
        {QStringLiteral("Omschrijving"), rix::db::FieldType::Text, 40, false},
        QStringLiteral("ArtikelKode"), artikelen, QStringLiteral("Kode"),
        QStringLiteral("Omschrijving"));
    // From here on a posted row waits in the table until ApplyUpdates; Annuleren and the pending
    // test of ZetKnoppen depend on it.
    AssortimentTabel->SetCachedUpdates(true);
    AssortimentDS = new rix::ui::DataSource(AssortimentTabel, this);

    auto* hoofd = new QVBoxLayout(this);
    auto* kop = new QGridLayout;
    DebiteurNummerDBText = veldTekst("DebiteurNummerDBText", "DebiteurNummer", this);
    DebiteurZoekenButton = new QToolButton(this);
    DebiteurZoekenButton->setObjectName(QStringLiteral("DebiteurZoekenButton"));
    DebiteurZoekenButton->setText(QStringLiteral("..."));
    DebiteurNavigator = new rix::ui::DBNavigator(this);
    DebiteurNavigator->setObjectName(QStringLiteral("DebiteurNavigator"));
    // Moves the shared debtor table itself, and the grid follows as its detail.
    DebiteurNavigator->setDataSource(Hoofddatamodule->DebiteurenTabelDS);
    NaamDBText = veldTekst("NaamDBText", "Naam1", this);
    AdresDBText = veldTekst("AdresDBText", "Adres1", this);
    PostKodeDBText = veldTekst("PostKodeDBText", "PostKode", this);
    WoonplaatsDBText = veldTekst("WoonplaatsDBText", "Woonplaats", this);
    TelefoonDBText = veldTekst("TelefoonDBText", "DebiteurTelefoonnummer", this);
    kop->addWidget(new QLabel(QStringLiteral("Debiteur nummer"), this), 0, 0);
    kop->addWidget(DebiteurNummerDBText, 0, 1);
    kop->addWidget(DebiteurZoekenButton, 0, 2);
    kop->addWidget(DebiteurNavigator, 0, 3);
    kop->addWidget(NaamDBText, 1, 1, 1, 3);
    kop->addWidget(AdresDBText, 2, 1, 1, 3);
    kop->addWidget(PostKodeDBText, 3, 1);
    kop->addWidget(WoonplaatsDBText, 3, 2, 1, 2);
    kop->addWidget(TelefoonDBText, 4, 1, 1, 3);
    hoofd->addLayout(kop);

    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(AssortimentDS);
    rix::ui::Column omschrijving{QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"),
                                 240};
    // The description comes from the lookup on ArtikelKode, so it changes by choosing another
    // article and not by typing.
    omschrijving.ReadOnly = true;
    rix::ui::Column artikel{QStringLiteral("ArtikelKode"), QStringLiteral("Artikel kode"), 90};
    artikel.Keys = rix::ui::KeyFilter::Digits;
    {
        // Filled once, while the window is built; an article added later is in the list when the
        // window is opened anew.
        rix::db::Query kodes(db, QStringLiteral("SELECT Kode FROM art ORDER BY Kode"));
        kodes.Open();
        for (; !kodes.Eof(); kodes.Next())
            artikel.PickList << kodes.FieldByName(QStringLiteral("Kode"))->AsString();
    }
    DBGrid1->setColumns(
        {artikel,
         omschrijving,
         {QStringLiteral("LaatsteVerkoopDatum"), QStringLiteral("Laatste verkoop datum"), 170}});
    DBGrid1->setEditing(true);
    // Columns count from 0 in the order given to setColumns: 0 is ArtikelKode, 1 Omschrijving, 2
    // LaatsteVerkoopDatum. Another order there needs another number here.
    DBGrid1->OnDrawCell = [](const rix::ui::GridRow&, int kolom, bool, rix::ui::CellColors& c) {
        if (kolom == 1)
            c.background = QColor(Qt::lightGray); // shaded: read-only
    };
    hoofd->addWidget(DBGrid1, 1);

    auto* onder = new QHBoxLayout;
    auto* opschonen = new QGroupBox(QStringLiteral("Opschonen"), this);
    opschonen->setObjectName(QStringLiteral("OpschonenGroupBox"));
    auto* og = new QHBoxLayout(opschonen);
    TmDatumPicker = new rix::ui::DatePicker(opschonen);
    TmDatumPicker->setObjectName(QStringLiteral("TmDatumPicker"));
    TmDatumPicker->setDate(rix::invoicing::AssortimentOpschonen::StandaardDatum());
    OpschonenBitBtn = new QPushButton(QStringLiteral("&Opschonen"), opschonen);
    OpschonenBitBtn->setObjectName(QStringLiteral("OpschonenBitBtn"));
    og->addWidget(new QLabel(QStringLiteral("t/m datum"), opschonen));
    og->addWidget(TmDatumPicker);
    og->addWidget(OpschonenBitBtn);
    onder->addWidget(opschonen);
    onder->addStretch();
    // Adds each button to the bottom row as it is made, so the order of the calls is the order on
    // the screen. Auto-default is off because Enter in a Qt dialog would otherwise press such a
    // button.
    auto knop = [&](const char* naam, const char* tekst) {
        auto* b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromUtf8(naam));
        b->setAutoDefault(false);
        onder->addWidget(b);
        return b;
    };
    OpslaanBitBtn = knop("OpslaanBitBtn", "&Opslaan");
    AnnulerenBitBtn = knop("AnnulerenBitBtn", "&Annuleren");
    AfsluitenBitBtn = knop("AfsluitenBitBtn", "&Afsluiten");
    AfdrukkenBitBtn = knop("AfdrukkenBitBtn", "A&fdrukken lijst");
    // This button is not made by knop, so it needs the same setting by itself.
    OpschonenBitBtn->setAutoDefault(false);
    hoofd->addLayout(onder);

    // Connects a button to a method without arguments. The connected lambda copies b and stap,
    // because it runs long after klik has returned.
    auto klik = [this](QAbstractButton* b, void (TOnderhoudAssortimentPerDebiteurForm::*stap)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, b, stap] { rix::ui::guarded(b, [&] { (this->*stap)(); }); });
    };
    klik(DebiteurZoekenButton, &TOnderhoudAssortimentPerDebiteurForm::DebiteurZoekenButtonClick);
    klik(OpschonenBitBtn, &TOnderhoudAssortimentPerDebiteurForm::OpschonenBitBtnClick);
    klik(OpslaanBitBtn, &TOnderhoudAssortimentPerDebiteurForm::OpslaanBitBtnClick);
    klik(AnnulerenBitBtn, &TOnderhoudAssortimentPerDebiteurForm::AnnulerenBitBtnClick);
    klik(AfsluitenBitBtn, &TOnderhoudAssortimentPerDebiteurForm::AfsluitenBitBtnClick);
    klik(AfdrukkenBitBtn, &TOnderhoudAssortimentPerDebiteurForm::AfdrukkenBitBtnClick);
    // Every insert, change or delete makes a pending change.
    AssortimentTabel->AfterPost = [this](rix::db::DataSet&) { ZetKnoppen(); };
    // The buttons are not recomputed while a row is being typed; they change once it is posted,
    // deleted or cancelled.
    AssortimentTabel->AfterDelete = [this](rix::db::DataSet&) { ZetKnoppen(); };
    AssortimentTabel->AfterCancel = [this](rix::db::DataSet&) { ZetKnoppen(); };

    // Opened after the master link, the lookup, the cached updates and the handlers are in place;
    // ZetKnoppen then sets the buttons for the first time.
    AssortimentTabel->Open();
    ZetKnoppen();
    resize(640, 520);
}

TOnderhoudAssortimentPerDebiteurForm::~TOnderhoudAssortimentPerDebiteurForm() = default;

// Opslaan and Annuleren are on exactly when Afsluiten is off. After one posted row wachtend is
// true and the user must save or cancel first; after either of these it is false and Afsluiten is
// available again. A closed table counts as nothing pending.
void TOnderhoudAssortimentPerDebiteurForm::ZetKnoppen()
{
    const bool wachtend = AssortimentTabel->Active() && AssortimentTabel->UpdatesPending();
    OpslaanBitBtn->setEnabled(wachtend);
    AnnulerenBitBtn->setEnabled(wachtend);
    AfsluitenBitBtn->setEnabled(!wachtend);
}

void TOnderhoudAssortimentPerDebiteurForm::DebiteurZoekenButtonClick()
{
    // The search window has this window as its parent, so it still exists after exec, when its
    // choice is read, and goes at the latest together with this window.
    auto* z = new TZoekenDebiteurenForm(this);
    z->exec();
    if (!z->Geselecteerd)
        return;
    // A row still being edited is finished before the master moves, as it belongs to the debtor
    // shown until now.
    AssortimentTabel->CheckBrowseMode();
    // Moving the shared table brings up the lines of the chosen debtor. When the number is not
    // found the grid is switched off, and a later search that does find its debtor switches it on
    // again.
    DBGrid1->setEnabled(Hoofddatamodule->DebiteurenTabel->Locate(QStringLiteral("DebiteurNummer"),
                                                                 z->Debiteurnummer));
}

void TOnderhoudAssortimentPerDebiteurForm::OpschonenBitBtnClick()
{
    rix::ui::HourGlass zandloper;
    // Ends an edit in progress, so that the cleaning starts from a table in browse.
    AssortimentTabel->CheckBrowseMode();
    const int debnr =
        Hoofddatamodule->DebiteurenTabel->FieldByName(QStringLiteral("DebiteurNummer"))
            ->AsInteger();
    // Works for the current debtor only, and on the same table as the grid; ZetKnoppen afterwards
    // picks up whatever has become pending.
    rix::invoicing::AssortimentOpschonen::Opschonen(*AssortimentTabel, debnr,
                                                    TmDatumPicker->date());
    ZetKnoppen();
}

void TOnderhoudAssortimentPerDebiteurForm::OpslaanBitBtnClick()
{
    // The row being edited has to be finished first, or it would not be among the changes that are
    // applied.
    AssortimentTabel->CheckBrowseMode();
    // All pending changes of every debtor in one unit of work; on a failure they stay pending
    // and the application's handler shows the error.
    AssortimentTabel->ApplyUpdates();
    // Reached only when the changes were applied: an exception skips the reload and leaves the
    // buttons as they were, so the user can try again or cancel.
    AssortimentTabel->Refresh();
    ZetKnoppen();
}

void TOnderhoudAssortimentPerDebiteurForm::AnnulerenBitBtnClick()
{
    // There are two levels to undo: Cancel drops the row still being edited, CancelUpdates the
    // rows already posted but not yet stored, also those of debtors shown earlier. Refresh then
    // shows the stored lines again.
    if (AssortimentTabel->State() != rix::db::DataSetState::Browse)
        AssortimentTabel->Cancel();
    AssortimentTabel->CancelUpdates();
    AssortimentTabel->Refresh();
    ZetKnoppen();
}

void TOnderhoudAssortimentPerDebiteurForm::AfsluitenBitBtnClick()
{
    // ZetKnoppen keeps this button off while changes are pending, so this way out does not discard
    // posted rows.
    close();
}

// The list is made from the database and not from AssortimentTabel, so changes that are still
// pending are missing from it until they are saved.
void TOnderhoudAssortimentPerDebiteurForm::AfdrukkenBitBtnClick()
{
    // Previewed only; the preview offers printing.
    auto doc = std::make_shared<const rix::report::PageDocument>(
        rix::invoicing::assortimentLijst(*AssortimentTabel->GetDatabase()));
    // The document is passed as a shared pointer, so the preview can hold on to it after this
    // method has returned.
    rix::report::previewDocument(
        doc, rix::report::printOptionsForGroup(QStringLiteral("DiversenOverzichtenFakturering")),
        QStringLiteral("Assortiment per debiteur"));
}

void TOnderhoudAssortimentPerDebiteurForm::FormClose(rix::ui::CloseAction& action)
{
    // Closing by the close box drops what is still pending.
    if (AssortimentTabel->Active()) {
        // An edit in progress is cancelled first, as in AnnulerenBitBtnClick, so that the row is
        // not kept by closing the table.
        if (AssortimentTabel->State() != rix::db::DataSetState::Browse)
            AssortimentTabel->Cancel();
        AssortimentTabel->CancelUpdates();
        AssortimentTabel->Close();
    }
    // The master and the lookup table close after the detail that uses them, and only if the
    // constructor opened them; otherwise they stay open for their other users.
    if (debiteurGeopend_)
        Hoofddatamodule->DebiteurenTabel->Close();
    if (artikelGeopend_)
        Hoofddatamodule->ArtikelTabel->Close();
    action = rix::ui::CloseAction::Free;
}

/*
 * Lets the user pick one open invoice from two lists, debtors and creditors, each on its own tab
 * with its own query. The constructor makes both pages but fills only the first; the other gets
 * its controls on the first tab change, and grids wait for FormShow. Typing or switching tabs runs
 * FilterWijzigen, which narrows the active page and clears the other. SelecterenClick copies the
 * current row into the public fields for the caller to read.
 */
#include "entry/zknfakt.h"

#include "data/hoofddm.h"
#include "entry/zknfakt_regels.h"
#include "entry/zknfdeb.h"
#include "entry/zknfdeb_regels.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TZoekenFaktuurForm* ZoekenFaktuurForm = nullptr;

using rix::data::Zijde;
using rix::entry::FaktuurZoekToets;
using rix::entry::OpenPostenLijst;

TZoekenFaktuurForm::TZoekenFaktuurForm(QWidget* parent) : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Een faktuur zoeken"));
    auto* hoofd = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    hoofd->addWidget(PageControl1);
    maakPagina(0, QStringLiteral("Debiteuren"));
    maakPagina(1, QStringLiteral("Crediteuren"));
    ZoekFakDebopQuery = Paginas[0].query;
    ZoekFakDebopQuery->SetName(QStringLiteral("ZoekFakDebopQuery"));
    ZoekFakCredopQuery = Paginas[1].query;
    ZoekFakCredopQuery->SetName(QStringLiteral("ZoekFakCredopQuery"));
    PageControl1->setCurrentIndex(0);
    // Filled by hand because the tab signal is connected only below, and FilterWijzigen needs the
    // active page's edits to exist.
    vulPagina(0);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        rix::ui::guarded(PageControl1, [this, i] {
            // Filling comes first: on a first visit the page's edits are still null, and
            // FilterWijzigen reads them straight away.
            vulPagina(i);
            FilterWijzigen();
        });
    });
    resize(860, 460);
}

TZoekenFaktuurForm::~TZoekenFaktuurForm() = default;

// Hoofddatamodule must exist by now, as its database is handed to the query. The query stays
// closed until vulPagina opens it, so the creditor list costs no read until its tab is visited.
void TZoekenFaktuurForm::maakPagina(int i, const QString& titel)
{
    Pagina& p = Paginas[i];
    const bool deb = i == 0;
    p.pagina = new QWidget(PageControl1);
    p.pagina->setObjectName(deb ? QStringLiteral("DebiteurenTabSheet")
                                : QStringLiteral("CrediteurenTabSheet"));
    PageControl1->addTab(p.pagina, titel);
    p.query = new rix::db::Query(Hoofddatamodule->RixDatabase,
                                 rix::entry::OpenPostenSql(deb ? Zijde::Debiteur : Zijde::Crediteur,
                                                           OpenPostenLijst::AlleOpFaktuur),
                                 this);
    rix::entry::VoegBerekendeKolommenToe(*p.query, false);
    p.bron = new rix::ui::DataSource(p.query, this);
}

void TZoekenFaktuurForm::vulPagina(int i)
{
    // a page's controls are made when it is first shown: most searches never leave the first
    Pagina& p = Paginas[i];
    // The description edit doubles as the mark that the page is filled; a second run would add a
    // second set of controls.
    if (p.omschrijving)
        return;
    const bool deb = i == 0;
    const QString s = deb ? QStringLiteral("Deb") : QStringLiteral("Cred");
    auto* l = new QVBoxLayout(p.pagina);

    auto edit = [&](const QString& naam, const QString& label, int lengte) {
        auto* rij = new QHBoxLayout;
        auto* lab = new QLabel(label, p.pagina);
        auto* e = new QLineEdit(p.pagina);
        e->setObjectName(naam);
        e->setMaxLength(lengte);
        rix::ui::setUpperCase(e, true);
        lab->setBuddy(e);
        rij->addWidget(lab);
        rij->addWidget(e, 1);
        l->addLayout(rij);
        connect(e, &QLineEdit::textChanged, this,
                [this, e] { rix::ui::guarded(e, [this] { FilterWijzigen(); }); });
        return e;
    };
    p.omschrijving =
        edit(s + QStringLiteral("OmschrijvingEdit"), QStringLiteral("Omschrijving"), 30);
    p.faktuurnummer =
        edit(s + QStringLiteral("FaktuurnummerEdit"), QStringLiteral("Faktuurnummer"), 8);
    rix::ui::setKeyFilter(p.faktuurnummer, rix::ui::KeyFilter::DigitsAndDot);

    auto* knoppen = new QHBoxLayout;
    p.navigator = new rix::ui::DBNavigator(p.pagina);
    p.navigator->setObjectName(s + QStringLiteral("DBNavigator"));
    p.navigator->setDataSource(p.bron);
    knoppen->addWidget(p.navigator);
    knoppen->addStretch();
    p.selecteren = new QPushButton(QStringLiteral("  &Selecteren"), p.pagina);
    p.selecteren->setObjectName(s + QStringLiteral("SelecterenBitBtn"));
    p.selecteren->setDefault(true);
    p.afsluiten = new QPushButton(QStringLiteral("&Afsluiten"), p.pagina);
    p.afsluiten->setObjectName(s + QStringLiteral("AfsluitenBitBtn"));
    knoppen->addWidget(p.selecteren);
    knoppen->addWidget(p.afsluiten);
    // The buttons become item 2 of the layout, after the edit rows at 0 and 1. maakGrid inserts
    // the grid at 2 and pushes them to 3, so a row added above has to change that index too.
    l->addLayout(knoppen);
    connect(p.selecteren, &QPushButton::clicked, this, [this, i] {
        rix::ui::guarded(Paginas[i].selecteren, [this, i] { SelecterenClick(i); });
    });
    connect(p.afsluiten, &QPushButton::clicked, this,
            [this, i] { rix::ui::guarded(Paginas[i].afsluiten, [this] { AfsluitenClick(); }); });

    if (!p.query->Active())
        p.query->Open();
    rix::entry::ZetWeergave(*p.query, deb); // the creditor page keeps plain numbers
    if (isVisible())
        maakGrid(i); // shown after FormShow
}

void TZoekenFaktuurForm::maakGrid(int i)
{
    // The grid is made when the form is first shown: a search run without showing the form
    // never pays for it. It follows its list from then on: rows read before it would be read
    // again after the refresh and the filter there.
    Pagina& p = Paginas[i];
    // FormShow calls this for both pages at each showing: an existing grid is kept, and a page
    // without controls is skipped because it has no layout yet.
    if (p.grid || !p.omschrijving)
        return;
    const bool deb = i == 0;
    p.grid = new rix::ui::DBGrid(p.pagina);
    p.grid->setObjectName((deb ? QStringLiteral("Deb") : QStringLiteral("Cred")) +
                          QStringLiteral("DBGrid"));
    p.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // between the edits and the buttons, in place and in the tab order
    static_cast<QBoxLayout*>(p.pagina->layout())->insertWidget(2, p.grid, 1);
    QWidget::setTabOrder(p.faktuurnummer, p.grid);
    connect(p.grid, &QTableView::doubleClicked, this,
            [this, i] { rix::ui::guarded(Paginas[i].grid, [this, i] { SelecterenClick(i); }); });
    auto kolom = [](const char* veld, const QString& titel = {}) {
        rix::ui::Column c{QString::fromLatin1(veld), titel};
        c.ReadOnly = true;
        return c;
    };
    p.grid->setColumns({kolom("nummer", deb ? QStringLiteral("Debnr") : QStringLiteral("Crednr")),
                        kolom("Naam1", QStringLiteral("Naam")), kolom("Faktnr"),
                        kolom("FaktDat", QStringLiteral("Faktdat")), kolom("Omschrijving"),
                        kolom("bedragV", QStringLiteral("Bedrag vr. val.")),
                        kolom("BetBedragV", QStringLiteral("Bet.bedrag vr. val.")),
                        kolom("OpenStaanBedragV", QStringLiteral("Opst. bedrag vr.val.")),
                        kolom("bedragNL", QStringLiteral("Bedrag ")),
                        kolom("BetBedragNL", QStringLiteral("BetBedrag")),
                        kolom("OpenStaanBedragNL", QStringLiteral("Opst. bedrag")),
                        kolom("Valutakode"), kolom("Koers")});
    p.grid->setDataSource(p.bron);
}

// FormClose closes the queries, so filled pages are reopened before the refresh, and the filter is
// set again from the texts still in the edits. A page not yet filled stays closed.
void TZoekenFaktuurForm::FormShow()
{
    for (const Pagina& p : Paginas)
        if (p.omschrijving && !p.query->Active())
            p.query->Open();
    ZoekFakDebopQuery->Refresh();
    FilterWijzigen();
    for (int i = 0; i < 2; ++i)
        maakGrid(i);
    Paginas[PageControl1->currentIndex()].faktuurnummer->setFocus();
}

// Only the active page's edits are read, as those of an unvisited page are null. With 1200 and
// HUUR typed on page 0, its query keeps invoice numbers from 1200 up whose description starts with
// HUUR, while page 1 gets an empty filter with filtering off. Text left on a page counts again
// when its tab returns.
void TZoekenFaktuurForm::FilterWijzigen()
{
    const int actief = PageControl1->currentIndex();
    for (int i = 0; i < 2; ++i) {
        const Pagina& p = Paginas[i];
        const rix::db::Filter f =
            i == actief
                ? rix::entry::FaktuurPaginaFilter(p.faktuurnummer->text(), p.omschrijving->text())
                : rix::db::Filter();
        p.query->SetFilter(f);
        p.query->SetFiltered(!f.IsEmpty());
    }
}

// Enter and Escape work whatever the sender, but the arrows move the list only from an invoice
// number edit: for another sender lijst stays null and the key is passed on unchanged.
void TZoekenFaktuurForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    const int actief = PageControl1->currentIndex();
    rix::db::DataSet* lijst = nullptr;
    for (const Pagina& p : Paginas)
        if (sender == p.faktuurnummer)
            lijst = p.query;
    FaktuurZoekToets(
        key, lijst, [this, actief] { SelecterenClick(actief); }, [this] { AfsluitenClick(); });
}

// Both flags drop first, so an earlier choice on the other page cannot leave its flag standing.
// When LeesGekozen gives nothing they stay false while the other fields keep their values, so the
// caller must go by the flags.
void TZoekenFaktuurForm::SelecterenClick(int pagina)
{
    DebiteurGeselecteerd = false;
    CrediteurGeselecteerd = false;
    // The row has to be read before close(), since FormClose drops the filter and closes the
    // query.
    if (const auto g = rix::entry::LeesGekozen(*Paginas[pagina].query, QStringLiteral("nummer"))) {
        (pagina == 0 ? GekozenDebiteurnummer : GekozenCrediteurnummer) = int(g->nummer);
        GekozenFaktuurnummer = int(g->faktuurnummer);
        OpenstaandBedragV = g->openstaandV;
        GekozenKoers = g->koers;
        GekozenValutakode = g->valutakode;
        (pagina == 0 ? DebiteurGeselecteerd : CrediteurGeselecteerd) = true;
    } else {
        rix::ui::MessageDlg(rix::entry::GeenFaktuurGeselecteerd, rix::ui::MsgType::Information);
    }
    close();
}

void TZoekenFaktuurForm::AfsluitenClick()
{
    DebiteurGeselecteerd = false;
    CrediteurGeselecteerd = false;
    GekozenFaktuurnummer = 0;
    close();
}

// Both lists are closed while the edits keep their text; hiding the form leaves the result fields
// readable afterwards.
void TZoekenFaktuurForm::FormClose(rix::ui::CloseAction& action)
{
    for (const Pagina& p : Paginas) {
        p.query->SetFilter({});
        p.query->SetFiltered(false);
        p.query->Close();
    }
    action = rix::ui::CloseAction::Hide; // the caller frees it
}

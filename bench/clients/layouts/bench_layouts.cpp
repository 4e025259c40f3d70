// The client runs at scale: 2,000 orders of 400 debtors with 10 lines each. Tarvelo's: the
// apply against the bare UPDATE/INSERT of its rows (every column, the counter) and an INSERT ...
// SELECT/DELETE of the history move in one transaction, both end states compared; the document
// against a plain report of as many pages and texts (a new page per debtor, a head per order, fixed
// page heads and foots, the line's texts; the counters "paginas" and "teksten" show both). The
// counters "toepassen" and "document" are the ratios within one run (wall clock;
// "_cpu" the same in processor time). Wexholt's: see BM_WexholtRun.
#include "clients/layouts/collectieverun.h"
#include "clients/layouts/layouts.h"
#include "clients/layouts/wexholtklantrun.h"
#include "data/doorboekrij.h"
#include "data/tables.h"
#include "invoicing/doorboek_regels.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "support/benchmodule.h"
#include "support/tabelstand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

using namespace rix::db;
using namespace rix::clients::layouts;

namespace
{

// The sizes work together: 2,000 orders over 400 debtors give each debtor 5 orders, and 10 lines
// per order give 20,000 lines. vulOrders picks debtors and articles with a modulo on these
// constants, so changing one still keeps the numbers inside the rows that database() inserts.
constexpr int Orders = 2000;
constexpr int Debiteuren = 400;
constexpr int Regels = 10;
constexpr int Artikelen = 300;
// Both plans set periode 12 and boekjaar 2026 by hand to go with this date, and the bare DoorbGbr
// insert in BM_WexholtRun has 12 and 2026 in its SQL text. Move the date to another month and
// those places have to follow.
const QDate Datum(2026, 12, 15);

// Shared by both benchmarks: database() makes it on its first call, and the callback in main
// resets it.
std::unique_ptr<BenchModule> module;

// Reading does not stop the timer, so one start can serve several readings. 2,500,000 ns gives
// 2.5.
double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// This thread's CPU time: the machine is shared, so the wall clock alone says little.
double cpuMs()
{
    // The clock's absolute value means nothing here; callers subtract two readings taken on the
    // same thread. Work that a side hands to another thread is missing from the difference. A
    // reading of 1 s and 500,000,000 ns becomes 1500 ms.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Makes the module and its master data on the first call and hands back the same database
// afterwards. Orders are not made here: vulOrders lays them out anew before each side, while the
// articles and debtors stay as inserted.
Database& database()
{
    if (module)
        return *module->dm->RixDatabase;
    // The callback registers the tables of four modules. velden looks facthfd and factrgl up in
    // the catalogue and uses the result without a null check, so those two have to be registered
    // by the time a benchmark runs.
    module = std::make_unique<BenchModule>([] {
        rix::data::registerTables();
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::layouts::registerTables();
    });
    Database* db = module->dm->RixDatabase;
    // One transaction holds all 1,400 inserts: two per article (600) and two per debtor (800).
    Transaction t(*db);
    for (int i = 1; i <= Artikelen; ++i) {
        // The modulo spreads 300 articles over 40 groups, G0 to G39; article 41 lands in G1 with
        // article 1. That makes the rows per group fewer than the rows per article.
        db->Execute(QStringLiteral("INSERT INTO art (Kode, Omschrijving, ArtikelGroepKode) VALUES "
                                   "(?, ?, ?)"),
                    {i, QStringLiteral("Artikel %1").arg(i), QStringLiteral("G%1").arg(i % 40)});
        // Three turnover accounts come out of this, 800, 801 and 802: article 4 gets 801, since 4
        // % 3 is 1.
        db->Execute(QStringLiteral("INSERT INTO AanvArt (Kode, OmzetRek, InkoopPrijs, BTWKode) "
                                   "VALUES (?, ?, 1.0, 'H')"),
                    {i, QStringLiteral("80%1").arg(i % 3)});
    }
    for (int d = 1; d <= Debiteuren; ++d) {
        db->Execute(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (?, ?)"),
                    {d, QStringLiteral("Debiteur %1").arg(d)});
        db->Execute(QStringLiteral("INSERT INTO AanvDebp (DebiteurNummer) VALUES (?)"), {d});
    }
    t.Commit();
    return *db;
}

// Puts the database back to one fixed starting point: no history, no postings, the invoice counter
// at 1000 and 2,000 open orders. Both sides of a benchmark call it just before their work, outside
// the timed part, because a run changes the orders it handles and a second run on the leftovers
// would find other input.
void vulOrders(Database& d)
{
    Transaction t(d);
    // The list covers what either benchmark leaves behind: orders moved to HFacthfd and HFactrgl,
    // or orders still in facthfd with Status 3, plus the four posting tables. A table missed here
    // would carry rows of one side into the other side's end state.
    for (const char* tabel : {"factrgl", "facthfd", "HFactrgl", "HFacthfd", "DoorbDeb", "DoorbGbr",
                              "OSDEBAR", "OSDEBAG"})
        d.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
    // BM_TarveloRun sets plan.teller to this same 1000 by hand, so the two have to change
    // together. An UPDATE makes no row: LstNum must already have one.
    d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 1000"));
    QSqlQuery h(d.connection());
    // Status 2 is what the selections look for: F("Status") == 2 in one benchmark and the WHERE
    // clauses of the bare queries in the other. The order number also serves as PakbonNummer,
    // which makes it unique per order.
    h.prepare(QStringLiteral("INSERT INTO facthfd (Nummer, DebiteurNummer, DebiteurNaam, Status, "
                             "Afleverdatum, PakbonNummer, Aflevercondities) VALUES (?, ?, "
                             "'Klant', 2, ?, ?, 1)"));
    QSqlQuery r(d.connection());
    // Every line is 3 pieces at 2.5, so 7.50 a line and 75.00 an order. The statement is prepared
    // once and run 20,000 times; after an exec, addBindValue starts again at the first
    // placeholder, so the binds below must keep the column order.
    r.prepare(QStringLiteral("INSERT INTO factrgl (Nummer, VolgNummer, ArtikelNummer, "
                             "ArtikelOmschrijving, ValutaPrijs, Aantal, BTWKode) VALUES (?, ?, ?, "
                             "'Regel', 2.5, 3, 'H')"));
    for (int n = 1; n <= Orders; ++n) {
        h.addBindValue(n);
        // The + 1 moves the range 0 to 399 up to the debtors that exist, 1 to 400. Order 1 goes to
        // debtor 2 and order 400 to debtor 1, so orders in number order are not in debtor order.
        h.addBindValue(n % Debiteuren + 1);
        h.addBindValue(Datum);
        h.addBindValue(n);
        h.exec();
        for (int v = 1; v <= Regels; ++v) {
            r.addBindValue(n);
            r.addBindValue(v);
            r.addBindValue((n * 7 + v) % Artikelen + 1);
            r.exec();
        }
    }
    t.Commit();
}

// Returns the quoted column names of a catalogue table as one list. The history move uses the same
// list for the INSERT and for its SELECT, so values are matched by column name and not by the
// physical order in the two tables.
QString velden(const QString& tabel)
{
    QStringList l;
    for (const FieldDef& f : Catalogue::find(tabel)->fields)
        l << Database::quoteName(f.name);
    return l.join(QStringLiteral(", "));
}

// The texts a document prints, to show both sides print as much.
size_t teksten(const rix::report::PageDocument& doc)
{
    // The comparison adds 1 for a text item and 0 for any other kind, so other items on a page do
    // not weigh in the counter.
    size_t n = 0;
    for (size_t i = 0; i < doc.pages.size(); ++i)
        for (const rix::report::Item& item : doc.pages.page(i).items)
            n += item.kind == rix::report::Item::Text;
    return n;
}

// The fixed texts of the bare side's page head and foot, as many as the invoice's.
constexpr int KopTeksten = 17;
// These counts steer the labels that kaalDocument adds. Changing one shifts "teksten_kaal" and the
// bare side's time, and leaves the measured document as it is; the check is that "teksten" and
// "teksten_kaal" stay close.
constexpr int VoetTeksten = 15;
constexpr int WexholtKopTeksten = 6;
constexpr int WexholtVoetTeksten = 3;
constexpr int WexholtTotaalTeksten = 7;

// How a plain report lays out the same invoices: band heights as tall as the layout's and as
// many fixed texts.
struct KaalOpmaak {
    double marge;
    double kop;
    int kopTeksten;
    double voet;
    int voetTeksten;
    // The flag decides three things in kaalDocument: whether a debtor group exists, which of the
    // two groups starts a page, and whether the order head has a height and fields.
    bool perDebiteur; // a new page per debtor with a head per order; else a new page per order
    double orderVoet;
    int orderVoetTeksten;
};

// The values are positional and follow the field order of KaalOpmaak, so a field added in the
// middle needs a value at the same place here and in WexholtOpmaak. The order foot of 1.9 without
// labels is plain white space between orders.
constexpr KaalOpmaak TarveloOpmaak{10, 102.1, KopTeksten, 48.7, VoetTeksten, true, 1.9, 0};
// Wexholt's: a page per invoice that runs on to a second, its head, the carried and giro foot
// and the totals.
constexpr KaalOpmaak WexholtOpmaak{0,     116.4, WexholtKopTeksten,   95.5, WexholtVoetTeksten,
                                   false, 46.8,  WexholtTotaalTeksten};

// The columns of a plain report's rows.
QStringList kaalKolommen()
{
    // The order of these names is a contract with both bron.append calls, which pass eight values
    // by position. The names themselves are used again in kaalDocument: "Debiteur" and "Order" for
    // the groups, the other six for the fields of the detail band.
    return {QStringLiteral("Debiteur"), QStringLiteral("Order"),        QStringLiteral("Art"),
            QStringLiteral("Aantal"),   QStringLiteral("Omschrijving"), QStringLiteral("Prijs"),
            QStringLiteral("Bedrag"),   QStringLiteral("Btw")};
}

// Builds the plain report in code and generates it at once. The report keeps a pointer to bron,
// which is enough because generate() runs before the function returns. The rows must come in group
// order: by debtor and order when perDebiteur is set, otherwise by order.
rix::report::PageDocument kaalDocument(rix::report::MemoryDataSource& bron, const KaalOpmaak& o)
{
    rix::report::Report kaal(QStringLiteral("Kaal"));
    kaal.page = rix::report::PageSetup::a4();
    kaal.page.setMargins(o.marge);
    kaal.data = &bron;
    auto& kop = kaal.addPageHeader(QStringLiteral("Kop"), o.kop);
    // Labels run three to a row, 60 apart, with rows 5 apart: label 16 stands at x 60 and y 25.
    // The integer division is what moves to the next row.
    for (int i = 0; i < o.kopTeksten; ++i)
        kop.addLabel(QStringLiteral("K%1").arg(i), (i % 3) * 60, (i / 3) * 5,
                     QStringLiteral("Kop %1").arg(i));
    // The debtor group is added before the order group, in the same nesting as the rows' sorting.
    // A debtor's 5 orders of 10 lines take 50 detail bands of 4.5, so 225 high without the order
    // heads.
    if (o.perDebiteur) {
        auto& groep = kaal.addGroupHeader(QStringLiteral("Groep"), 1.3, QStringLiteral("Debiteur"));
        groep.forceNewPage = true;
    }
    // Without perDebiteur this head has height 0 and no fields. It is still needed, since it
    // starts the page for a new order and the order foot below hangs on it.
    auto& order = kaal.addGroupHeader(QStringLiteral("Order"), o.perDebiteur ? 5.0 : 0,
                                      QStringLiteral("Order"));
    order.forceNewPage = !o.perDebiteur;
    if (o.perDebiteur)
        for (int i = 0; i < 4; ++i)
            order.addField(QStringLiteral("O%1").arg(i), i * 30, 0.5, 25, QStringLiteral("Order"));
    // The foot belongs to the order group. Read as millimetres on an A4 page of 297, the
    // WexholtOpmaak head and foot leave 85.1, while ten lines (45) and this foot (46.8) need 91.8;
    // that is why an invoice there runs on to a second page.
    auto& orderVoet = kaal.addGroupFooter(order, QStringLiteral("OrderVoet"), o.orderVoet);
    for (int i = 0; i < o.orderVoetTeksten; ++i)
        orderVoet.addLabel(QStringLiteral("T%1").arg(i), (i % 2) * 60, (i / 2) * 4.5,
                           QStringLiteral("Totaal %1").arg(i));
    // Six of the eight columns are printed per line. Debtor and order number are in the rows for
    // the grouping, and the order number also fills the order head.
    auto& band = kaal.addDetail(QStringLiteral("Detail"), 4.5);
    band.addField(QStringLiteral("A"), 0, 0, 12, QStringLiteral("Art"));
    band.addField(QStringLiteral("B"), 14, 0, 16, QStringLiteral("Aantal"), "0.00");
    band.addField(QStringLiteral("C"), 46, 0, 63, QStringLiteral("Omschrijving"));
    band.addField(QStringLiteral("D"), 135, 0, 14, QStringLiteral("Prijs"), "0.00");
    band.addField(QStringLiteral("E"), 168, 0, 14, QStringLiteral("Bedrag"), "0.00");
    band.addField(QStringLiteral("F"), 186, 0, 4, QStringLiteral("Btw"));
    auto& voet = kaal.addPageFooter(QStringLiteral("Voet"), o.voet);
    for (int i = 0; i < o.voetTeksten; ++i)
        voet.addLabel(QStringLiteral("V%1").arg(i), (i % 3) * 30, (i / 3) * 5,
                      QStringLiteral("Voet %1").arg(i));
    return kaal.generate();
}

// Each iteration goes through a fixed order: fill, read and compute the plan, time the document,
// time its plain counterpart, time the apply, take the end state, refill, time the bare writes and
// compare. The document comes before the apply because both work from the same plan and the apply
// uses its rows up.
void BM_TarveloRun(benchmark::State& state)
{
    auto& d = database();
    // The times are summed over the iterations and divided at the end. The page, text and move
    // counts are overwritten, so they show the last iteration.
    double toepassen = 0, kaalToepassen = 0, document = 0, kaalDocumentMs = 0;
    double toepassenCpu = 0, kaalToepassenCpu = 0, documentCpu = 0, kaalDocumentCpu = 0;
    int paginas = 0, verplaatst = 0, paginasKaal = 0;
    size_t teksten_ = 0, tekstenKaal = 0;
    // The library's own time covers the whole loop body, with the fills, the plain side and the
    // comparison in it. The figures to read are therefore the counters, which come from the timers
    // inside.
    for (auto _ : state) {
        vulOrders(d);
        KlantPlan plan;
        plan.p.modus = FactuurRunModus::Definitief;
        plan.p.factuurDatum = Datum;
        plan.p.periode = 12;
        plan.p.boekjaar = 2026;
        plan.p.dagboek = 7;
        plan.bedrijf.tariefHoog = 21;
        plan.bedrijf.tariefLaag = 9;
        plan.bedrijf.gbBtwHoog = QStringLiteral("1600");
        plan.bedrijf.gbBtwLaag = QStringLiteral("1610");
        plan.bedrijf.rekeningDebiteur = QStringLiteral("1300");
        plan.titel = QStringLiteral("FAKTUUR");
        leesKlantPlanOrders(d, plan, F("Status") == 2);
        // Same start as LaatsteFactNr in vulOrders; the bare side also takes it as the lowest
        // value for the counter it writes back.
        plan.teller = 1000;
        CollectieveRun run;
        // Reading the orders and computing the plan fall outside both timed jobs here;
        // BM_WexholtRun does time these steps.
        run.bereken(plan);

        QElapsedTimer t;
        t.start();
        double cpu = cpuMs();
        const rix::report::PageDocument doc = run.document(plan);
        document += ms(t);
        documentCpu += cpuMs() - cpu;
        paginas = doc.pageCount();

        // The same invoices in a plain report: a new page per debtor, a page head and foot
        // of fixed texts as tall as the invoice's, a head per order and the texts an article line
        // prints; its rows gathered from the plan as the program's document gathers its own.
        t.start();
        cpu = cpuMs();
        rix::report::MemoryDataSource bron(kaalKolommen());
        {
            using rix::invoicing::VeldNaam;
            // The field names are built once, before the loops, and not again for each of the
            // 20,000 lines.
            const VeldNaam debiteur(QStringLiteral("DebiteurNummer")),
                nummer(QStringLiteral("Nummer")), artikel(QStringLiteral("ArtikelNummer")),
                aantalVeld(QStringLiteral("Aantal")), prijsVeld(QStringLiteral("ValutaPrijs")),
                omschrijving(QStringLiteral("ArtikelOmschrijving")), btw(QStringLiteral("BTWKode"));
            // Pointers are sorted instead of whole orders. They point into plan.orders, so that
            // list may not change while they are in use.
            QList<const KlantOrder*> opDebiteur;
            for (const KlantOrder& o : plan.orders)
                opDebiteur << &o;
            // Stable, so the orders of one debtor keep the sequence they have in the plan. Debtor
            // 2, for example, has orders 1, 401, 801, 1201 and 1601.
            std::stable_sort(opDebiteur.begin(), opDebiteur.end(), [&](auto* a, auto* b) {
                return a->kop.geheel(debiteur) < b->kop.geheel(debiteur);
            });
            for (const KlantOrder* o : opDebiteur)
                for (const KlantRegel& r : o->regels) {
                    const double aantal = r.rij.getal(aantalVeld);
                    const double prijs = r.rij.getal(prijsVeld);
                    bron.append({o->kop.plek(debiteur), o->kop.plek(nummer), r.rij.plek(artikel),
                                 aantal, r.rij.plek(omschrijving), prijs, aantal * prijs,
                                 r.rij.plek(btw)});
                }
        }
        {
            // The time is read before the pages and texts are counted, so counting costs neither
            // side anything. The inner block drops the plain document before the apply is timed.
            const rix::report::PageDocument kaalDoc = kaalDocument(bron, TarveloOpmaak);
            kaalDocumentMs += ms(t);
            kaalDocumentCpu += cpuMs() - cpu;
            paginasKaal = kaalDoc.pageCount();
            tekstenKaal = teksten(kaalDoc);
        }
        teksten_ = teksten(doc);

        // the rows as the run made them: the apply hands them over and forgets them
        const rix::invoicing::DoorboekRijen rijen = plan.rijen;
        t.start();
        cpu = cpuMs();
        pasKlantPlanToe(d, plan, run);
        toepassen += ms(t);
        toepassenCpu += cpuMs() - cpu;
        // vulOrders emptied HFacthfd, so this count is what this one apply moved.
        verplaatst =
            int(d.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM HFacthfd")).toInt());
        // The end state has to be taken before the refill below wipes these tables. It is read
        // after the timers, so it is not part of the apply's time.
        const QStringList programma =
            tabelstand(d, {"facthfd", "factrgl", "HFacthfd", "HFactrgl", "DoorbDeb", "DoorbGbr",
                           "OSDEBAR", "OSDEBAG", "LstNum"});

        // Bare: the same rows and the move as plain statements in one transaction.
        vulOrders(d);
        t.start();
        cpu = cpuMs();
        {
            // The commit, and the cleaning up of the queries at the end of this block, fall inside
            // the measured time, as the clock is read after the closing brace.
            Transaction tr(d);
            QSqlQuery zet(d.connection());
            zet.prepare(QStringLiteral("UPDATE facthfd SET FactuurNummer = ?, FactuurDatum = ?, "
                                       "Status = 3 WHERE Nummer = ?"));
            for (const KlantNummering& n : plan.nummering) {
                zet.addBindValue(n.factuurNummer);
                zet.addBindValue(Datum);
                zet.addBindValue(n.orderNummer);
                zet.exec();
            }
            // Starts at the old counter, so an empty list would write 1000 back unchanged; numbers
            // 1001 to 1003 would give 1003.
            qint64 laatste = plan.teller;
            for (const KlantNummering& n : plan.nummering)
                laatste = std::max(laatste, n.factuurNummer);
            d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = ?"), {laatste});
            // Makes one placeholder per column: two columns a and b give "(a,b) VALUES (?,?)". The
            // names go into the SQL unquoted, so the lists passed in must be usable as they are.
            const auto invoegen = [&](const char* tabel, const QStringList& kolommen) {
                QSqlQuery q(d.connection());
                q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(QString::fromLatin1(tabel), kolommen.join(u','),
                                   QStringList(kolommen.size(), QStringLiteral("?")).join(u',')));
                return q;
            };
            QSqlQuery deb = invoegen("DoorbDeb", rix::data::DoorbDebRij::kolommen());
            for (const rix::data::DoorbDebRij& r : rijen.debiteuren()) {
                // Binding is by position: waarden() has to give its values in the order of
                // kolommen().
                for (const QVariant& w : r.waarden())
                    deb.addBindValue(w);
                deb.exec();
            }
            // each account's rows numbered from 1 on its date, period and year
            QSqlQuery gbr = invoegen("DoorbGbr", rix::data::DoorbGbrRij::kolommen());
            // A missing key starts at 0 and is raised before use, so the first row of a group gets
            // 1. Account 1300 on 15 December gives the key "13002026-12-1512/2026"; a second row
            // with that key gets 2.
            QHash<QString, int> volgnrs;
            for (const auto& [k, v] : rijen.grootboekRijen()) {
                const int volgnr =
                    ++volgnrs[k.rekening + k.datum.toString(Qt::ISODate) +
                              QString::number(k.periode) + u'/' + QString::number(k.boekjaar)];
                // The order follows DoorbGbrRij::kolommen(), with the number just made in fifth
                // place. A row without a quantity binds an empty QVariant, which is stored as NULL
                // and not as 0; the end state comparison would see that difference.
                for (const QVariant& w : QVariantList{
                         k.rekening, k.datum, k.periode, k.boekjaar, volgnr, v.omschrijving,
                         v.dagboekkode, k.dagboekSoort, v.bedrag.toDouble(), v.valuta.kode,
                         v.valuta.koers, v.valuta.per, v.bedragV.toDouble(), k.type,
                         v.aantal ? QVariant(*v.aantal) : QVariant()})
                    gbr.addBindValue(w);
                gbr.exec();
            }
            QSqlQuery art(d.connection());
            art.prepare(
                QStringLiteral("INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode, "
                               "Bedrag, MargeBedrag, Aantal) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // The key's four parts are bound in the order debtor, article, year and period, and
            // the amounts go in as doubles. The group rows below work the same way, without a
            // margin.
            for (const auto& [k, v] : rijen.artikelRijen()) {
                art.addBindValue(std::get<0>(k));
                art.addBindValue(std::get<1>(k));
                art.addBindValue(std::get<2>(k));
                art.addBindValue(std::get<3>(k));
                art.addBindValue(v.bedrag.toDouble());
                art.addBindValue(v.marge.toDouble());
                art.addBindValue(v.aantal);
                art.exec();
            }
            QSqlQuery grp(d.connection());
            grp.prepare(QStringLiteral("INSERT INTO OSDEBAG (Debnr, ArtGprKode, BoekJaar, Periode, "
                                       "Bedrag, Aantal) VALUES (?, ?, ?, ?, ?, ?)"));
            for (const auto& [k, v] : rijen.groepRijen()) {
                grp.addBindValue(std::get<0>(k));
                grp.addBindValue(std::get<1>(k));
                grp.addBindValue(std::get<2>(k));
                grp.addBindValue(std::get<3>(k));
                grp.addBindValue(v.bedrag.toDouble());
                grp.addBindValue(v.aantal);
                grp.exec();
            }
            const QString kop = velden(QStringLiteral("facthfd"));
            const QString regel = velden(QStringLiteral("factrgl"));
            // The order of these four statements matters. The lines are found through the headers
            // with Status 3, so both line statements must run while those headers are still in
            // facthfd; deleting the headers first would make the subquery empty and leave the
            // lines behind.
            d.Execute(QStringLiteral("INSERT INTO HFacthfd (%1) SELECT %1 FROM facthfd WHERE "
                                     "Status = 3")
                          .arg(kop));
            d.Execute(QStringLiteral("INSERT INTO HFactrgl (%1) SELECT %1 FROM factrgl WHERE "
                                     "Nummer IN (SELECT Nummer FROM facthfd WHERE Status = 3)")
                          .arg(regel));
            d.Execute(QStringLiteral("DELETE FROM factrgl WHERE Nummer IN (SELECT Nummer FROM "
                                     "facthfd WHERE Status = 3)"));
            d.Execute(QStringLiteral("DELETE FROM facthfd WHERE Status = 3"));
            tr.Commit();
        }
        kaalToepassen += ms(t);
        kaalToepassenCpu += cpuMs() - cpu;
        // Both snapshots name the same nine tables, so a table added to one list belongs in the
        // other too. A difference ends the benchmark before any counter is set, so no ratio
        // appears for unequal work.
        const QString verschil = eersteVerschil(
            programma, tabelstand(d, {"facthfd", "factrgl", "HFacthfd", "HFactrgl", "DoorbDeb",
                                      "DoorbGbr", "OSDEBAR", "OSDEBAG", "LstNum"}));
        if (!verschil.isEmpty()) {
            qWarning("%s", qPrintable(verschil));
            state.SkipWithError("toepassen: de kale eindstand verschilt");
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["paginas"] = paginas;
    state.counters["paginas_kaal"] = paginasKaal;
    state.counters["teksten"] = double(teksten_);
    state.counters["teksten_kaal"] = double(tekstenKaal);
    state.counters["verplaatst"] = verplaatst;
    state.counters["toepassen_ms"] = toepassen / n;
    state.counters["kaal_toepassen_ms"] = kaalToepassen / n;
    state.counters["document_ms"] = document / n;
    state.counters["kaal_document_ms"] = kaalDocumentMs / n;
    // A ratio of totals, so the number of iterations drops out: 30 ms against 20 ms gives 1.5, and
    // below 1 the program is the faster side.
    state.counters["toepassen"] = toepassen / kaalToepassen;
    state.counters["document"] = document / kaalDocumentMs;
    // The same ratios in this thread's processor time.
    state.counters["toepassen_cpu"] = toepassenCpu / kaalToepassenCpu;
    state.counters["document_cpu"] = documentCpu / kaalDocumentCpu;
}
// The count is fixed at 3 so the library does not choose one itself; an iteration refills the
// orders twice and is costly outside the measured parts.
BENCHMARK(BM_TarveloRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Wexholt's definitive run of the same orders: read, compute, document and apply (numbers,
// Status 3, the run's date and the rows, no history move) against the same job bare: the orders,
// their debtors and articles read whole in plain queries, a plain report of as many pages and
// texts (the counters "paginas" and "teksten" show both), and bare INSERTs of its rows and the
// UPDATE of the headers in one transaction. The counter "wexholt" is the ratio within one run.
void BM_WexholtRun(benchmark::State& state)
{
    auto& d = database();
    // run spans the whole job, and the four steps lie within it. Their sum stays a little below
    // run, because setting up the plan and reading the clocks belong to no step except lezen,
    // which starts with t.
    double run = 0, kaal = 0, lezen = 0, berekenen = 0, document = 0, toepassen = 0;
    double runCpu = 0, kaalCpu = 0, berekenenCpu = 0, documentCpu = 0, toepassenCpu = 0;
    int paginas = 0, gefactureerd = 0, paginasKaal = 0;
    size_t teksten_ = 0, tekstenKaal = 0;
    for (auto _ : state) {
        vulOrders(d);
        QElapsedTimer t;
        t.start();
        const double runStart = cpuMs();
        KlantPlan plan;
        plan.p.modus = FactuurRunModus::Definitief;
        plan.p.factuurDatum = Datum;
        plan.p.periode = 12;
        plan.p.boekjaar = 2026;
        plan.p.dagboek = 7;
        plan.bedrijf.gbBtwHoog = QStringLiteral("1600");
        plan.bedrijf.gbBtwLaag = QStringLiteral("1610");
        plan.bedrijf.rekeningDebiteur = QStringLiteral("1300");
        WexholtKlantRun wexholt;
        // The run supplies its own selection of orders, where BM_TarveloRun writes the condition
        // out.
        leesKlantPlanOrders(d, plan, wexholt.statusSelectie());
        lezen += ms(t);
        QElapsedTimer stap;
        stap.start();
        double stapCpu = cpuMs();
        // Read after vulOrders has reset the counter; the query counts towards berekenen.
        plan.teller = rix::invoicing::FaktuurTellers::Lees(d).laatsteFactuurNummer;
        wexholt.bereken(plan);
        berekenen += ms(stap);
        berekenenCpu += cpuMs() - stapCpu;
        stap.start();
        stapCpu = cpuMs();
        const rix::report::PageDocument doc = wexholt.document(plan);
        document += ms(stap);
        documentCpu += cpuMs() - stapCpu;
        stap.start();
        stapCpu = cpuMs();
        pasKlantPlanToe(d, plan, wexholt);
        toepassen += ms(stap);
        toepassenCpu += cpuMs() - stapCpu;
        run += ms(t);
        runCpu += cpuMs() - runStart;
        paginas = doc.pageCount();
        teksten_ = teksten(doc);
        // The orders stay in facthfd here, so the invoiced ones are counted by Status 3 and not in
        // the history table.
        gefactureerd =
            d.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM facthfd WHERE Status = 3"))
                .toInt();

        // Bare: the orders read whole in one query, their lines' amounts, a plain report of as
        // many pages and texts, and the same rows and header updates as plain statements in one
        // transaction.
        const WexholtPlan& wp = wexholt.plan();
        // wp refers to the plan inside wexholt and stays usable because wexholt lives until the
        // end of this iteration. The refill touches the database and not that plan, so the bare
        // side can write the rows the run computed.
        vulOrders(d);
        t.start();
        const double kaalStart = cpuMs();
        // Declared outside the block so the pages and texts can be counted after the clock is
        // read.
        rix::report::PageDocument kaalDoc;
        {
            rix::report::MemoryDataSource bron(kaalKolommen());
            // every field of the headers, their debtors and the lines' articles once, and of
            // the lines
            const auto leesAlles = [&](Statement& q) {
                // DoNotOptimize makes the compiler keep each read, so the bare side really fetches
                // every column, also those it does nothing with.
                for (int i = 0; i < q.columnCount(); ++i)
                    benchmark::DoNotOptimize(q.value(i));
            };
            // The lines query does not select a debtor number, so it is looked up here by order
            // number.
            QHash<qint64, QVariant> debiteurVan;
            // The two named columns come before the star to give them the fixed positions 0 and 1,
            // whatever the table's own column order is.
            Statement koppen(d, QStringLiteral("SELECT Nummer, DebiteurNummer, * FROM facthfd "
                                               "WHERE Status = 2"));
            for (koppen.exec(); koppen.next();) {
                leesAlles(koppen);
                debiteurVan.insert(koppen.value(0).toLongLong(), koppen.value(1));
            }
            // The IN reads a debtor once although it has 5 orders, and the LEFT JOIN keeps a
            // debtor without a row in AanvDebp. The articles query below is built the same way.
            Statement debiteuren(
                d, QStringLiteral("SELECT p.*, v.* FROM Debprs p LEFT JOIN AanvDebp v ON "
                                  "v.DebiteurNummer = p.DebiteurNummer WHERE p.DebiteurNummer IN "
                                  "(SELECT DebiteurNummer FROM facthfd WHERE Status = 2)"));
            for (debiteuren.exec(); debiteuren.next();)
                leesAlles(debiteuren);
            Statement artikelen(
                d, QStringLiteral("SELECT a.*, v.* FROM art a LEFT JOIN AanvArt v ON v.Kode = "
                                  "a.Kode WHERE a.Kode IN (SELECT r.ArtikelNummer FROM factrgl r "
                                  "JOIN facthfd h ON h.Nummer = r.Nummer WHERE h.Status = 2)"));
            for (artikelen.exec(); artikelen.next();)
                leesAlles(artikelen);
            // Seven named columns take positions 0 to 6, used by number below, and r.* follows for
            // the full read. The ORDER BY brings the lines of an order together, which the order
            // group of the plain report relies on.
            Statement regels(
                d, QStringLiteral("SELECT r.Nummer, r.ArtikelNummer, r.Aantal, "
                                  "r.ArtikelOmschrijving, r.ValutaPrijs, r.KortingsPercentage, "
                                  "r.BTWKode, r.* FROM factrgl r JOIN facthfd h ON h.Nummer = "
                                  "r.Nummer WHERE h.Status = 2 ORDER BY r.Nummer, r.VolgNummer"));
            for (regels.exec(); regels.next();) {
                leesAlles(regels);
                const double aantal = regels.value(2).toDouble();
                const double prijs = regels.value(4).toDouble();
                // The discount is a percentage: 3 x 2.5 with 10 percent gives 6.75. An empty
                // discount converts to 0 and leaves 7.50.
                bron.append({debiteurVan.value(regels.value(0).toLongLong()), regels.value(0),
                             regels.value(1), aantal, regels.value(3), prijs,
                             aantal * prijs * (1 - regels.value(5).toDouble() / 100),
                             regels.value(6)});
            }
            kaalDoc = kaalDocument(bron, WexholtOpmaak);
        }
        {
            Transaction tr(d);
            QSqlQuery zet(d.connection());
            zet.prepare(QStringLiteral("UPDATE facthfd SET FactuurNummer = ?, FactuurDatum = ?, "
                                       "Status = 3 WHERE Nummer = ?"));
            for (const WexholtFactuur& f : wp.facturen) {
                zet.addBindValue(f.factuurNummer);
                zet.addBindValue(Datum);
                zet.addBindValue(f.orderNummer);
                zet.exec();
            }
            QSqlQuery deb(d.connection());
            deb.prepare(QStringLiteral("INSERT INTO DoorbDeb (Faktnr, Debnr, FaktDatum, "
                                       "BedrInclBtw) VALUES (?, ?, ?, ?)"));
            for (const auto& r : wp.rijen.debiteuren()) {
                deb.addBindValue(r.faktnr);
                deb.addBindValue(r.debnr);
                deb.addBindValue(Datum);
                deb.addBindValue(r.bedrInclBtw.toDouble());
                deb.exec();
            }
            QSqlQuery gbr(d.connection());
            gbr.prepare(QStringLiteral("INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, "
                                       "Boekjaar, Volgnr, Bedrag, Type) VALUES (?, ?, 12, 2026, "
                                       "?, ?, ?)"));
            // The rows from grootboekApart share one sequence from 0, across accounts; the rows
            // from grootboekRijen below reuse the statement and all get 0.
            int volgnr = 0;
            for (const auto& p : wp.rijen.grootboekApart()) {
                gbr.addBindValue(p.rekening);
                gbr.addBindValue(Datum);
                gbr.addBindValue(volgnr++);
                gbr.addBindValue(p.bedrag.toDouble());
                gbr.addBindValue(p.type);
                gbr.exec();
            }
            for (const auto& [k, v] : wp.rijen.grootboekRijen()) {
                gbr.addBindValue(k.rekening);
                gbr.addBindValue(Datum);
                gbr.addBindValue(0);
                gbr.addBindValue(v.bedrag.toDouble());
                gbr.addBindValue(k.type);
                gbr.exec();
            }
            QSqlQuery art(d.connection());
            art.prepare(
                QStringLiteral("INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode, "
                               "Bedrag, MargeBedrag, Aantal) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (const auto& [k, v] : wp.rijen.artikelRijen()) {
                art.addBindValue(std::get<0>(k));
                art.addBindValue(std::get<1>(k));
                art.addBindValue(std::get<2>(k));
                art.addBindValue(std::get<3>(k));
                art.addBindValue(v.bedrag.toDouble());
                art.addBindValue(v.marge.toDouble());
                art.addBindValue(v.aantal);
                art.exec();
            }
            QSqlQuery grp(d.connection());
            grp.prepare(QStringLiteral("INSERT INTO OSDEBAG (Debnr, ArtGprKode, BoekJaar, Periode, "
                                       "Bedrag, Aantal) VALUES (?, ?, ?, ?, ?, ?)"));
            for (const auto& [k, v] : wp.rijen.groepRijen()) {
                grp.addBindValue(std::get<0>(k));
                grp.addBindValue(std::get<1>(k));
                grp.addBindValue(std::get<2>(k));
                grp.addBindValue(std::get<3>(k));
                grp.addBindValue(v.bedrag.toDouble());
                grp.addBindValue(v.aantal);
                grp.exec();
            }
            tr.Commit();
        }
        // Covers the reading, the plain report and the writes with their commit, to match run,
        // which goes from reading to apply. Counting pages and texts comes after.
        kaal += ms(t);
        kaalCpu += cpuMs() - kaalStart;
        paginasKaal = kaalDoc.pageCount();
        tekstenKaal = teksten(kaalDoc);
    }
    const double n = double(state.iterations());
    state.counters["paginas"] = paginas;
    state.counters["paginas_kaal"] = paginasKaal;
    state.counters["teksten"] = double(teksten_);
    state.counters["teksten_kaal"] = double(tekstenKaal);
    state.counters["gefactureerd"] = gefactureerd;
    state.counters["run_ms"] = run / n;
    state.counters["lezen_ms"] = lezen / n;
    state.counters["berekenen_ms"] = berekenen / n;
    state.counters["document_ms"] = document / n;
    state.counters["toepassen_ms"] = toepassen / n;
    state.counters["kaal_ms"] = kaal / n;
    // The whole job against the whole bare job. The separate steps are given in milliseconds
    // alone, as the bare side is not timed per step.
    state.counters["wexholt"] = run / kaal;
    state.counters["berekenen_cpu_ms"] = berekenenCpu / n;
    state.counters["document_cpu_ms"] = documentCpu / n;
    state.counters["toepassen_cpu_ms"] = toepassenCpu / n;
    state.counters["run_cpu_ms"] = runCpu / n;
    state.counters["kaal_cpu_ms"] = kaalCpu / n;
    state.counters["wexholt_cpu"] = runCpu / kaalCpu;
}
BENCHMARK(BM_WexholtRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The cleanup is handed over as a callback. Resetting module there ends it before main returns;
// left alone, it would live on until the static objects are destroyed.
int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] {
        rix::data::freeHoofddatamodule();
        module.reset();
    });
}

// The four jobs of variant "2" at scale, each against the plainest code that does the same
// work, in one run; the counters named after the job are the ratios (with "_cpu" in processor
// time, which the bench table judges):
// - corvix: reading and processing 20,000 invoices of 5 lines (2,000 debtors) against a bare
//   split parse and prepared inserts of the same rows in one transaction, both end states
//   compared;
// - omzetartikel: the per-article build over 300,000 OSDEBAR rows against one INSERT ...
//   SELECT ... GROUP BY (at most 3x);
// - spaarpunten, frendel: the collections over 20,000 orders of 5 lines against a bare
//   query of the same sums or rows.
#include "clients/layouts/afdomzfd_regels.h"
#include "clients/layouts/afdosdar2_regels.h"
#include "clients/layouts/afdsppt_regels.h"
#include "clients/layouts/inlcorvx_regels.h"
#include "clients/layouts/layouts.h"
#include "data/tables.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/codepage.h"
#include "platform/sys/money.h"
#include "processing/processing.h"
#include "support/meting.h"
#include "support/tabelstand.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <tuple>

using namespace rix::db;
using namespace rix::clients::layouts;

namespace
{

// A company of its own in a temporary folder, every catalogue table made.
struct Bedrijf {
    // Declared before db on purpose: members are destroyed in reverse order, so the database is
    // gone before the temporary folder is removed with its files.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    Bedrijf()
    {
        // Registration comes before CreateCompanyTables, which gets no list of its own: what must
        // be made has to be known by then.
        rix::data::registerTables();
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::processing::registerTables();
        rix::clients::layouts::registerTables();
        db = std::make_unique<Database>(QStringLiteral("BENCH2"));
        db->SetPath(dir.path());
        // The folder is new and empty, so an existing database cannot be demanded here.
        db->SetMustExist(false);
        db->Open();
        db->CreateCompanyTables();
    }
    ~Bedrijf() { db->Close(); }
};

// Empties the given tables in one transaction. BM_Corvix calls it before each side, outside the
// measured time, so both begin without debtors or postings. The names go straight into the SQL, so
// they have to be plain table names.
void leeg(Database& d, std::initializer_list<const char*> tabellen)
{
    Transaction t(d);
    for (const char* tabel : tabellen)
        d.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
    t.Commit();
}

// ---- Corvix
constexpr int Facturen = 20000;
// With 20,000 invoices this makes 100,000 lines, and 2,000 debtors get 10 invoices each.
constexpr int Regels = 5;
constexpr int CorvixDebiteuren = 2000;

// Builds one record from pairs of position and value, leaving the other positions empty. {"0",
// "1", "3", "6"} gives "1,,,6," and so on up to 22 fields. Positions must lie between 0 and 21; a
// last item without a partner is ignored. The comma added at the end gives a 23rd, empty field
// when the record is split.
QByteArray mutatieRegel(const QList<QByteArray>& gezet)
{
    QList<QByteArray> v(22);
    for (qsizetype i = 0; i + 1 < gezet.size(); i += 2)
        v[gezet[i].toInt()] = gezet[i + 1];
    return v.join(',') + ",\r\n";
}

// Writes the two input files that both sides read. Their layout is tied to the positions
// kaalCorvix uses, so a field moved here must be moved there as well.
void corvixBestanden(const QString& map)
{
    QByteArray deb, mut;
    // One arg fills all four places of %1. The empty fields put the values at positions 0
    // (number), 1 (name), 2 (street), 4 (postcode), 5 (town) and 9 (telephone), the ones the bare
    // parse picks out.
    for (int d = 1; d <= CorvixDebiteuren; ++d)
        deb += QStringLiteral("%1,Debiteur %1,Straat %1,,1234 AB,Plaats,,,,030-%1,\r\n")
                   .arg(d)
                   .toLatin1();
    for (int f = 1; f <= Facturen; ++f) {
        const QByteArray nr = QByteArray::number(f);
        // Day, month and year without separators. The day runs from 1 to 28, and the padding keeps
        // it at two characters: invoice 1 gives "02062026". Without the zero, the fixed cuts in
        // datumVan would fall in the wrong place.
        const QByteArray datum = QByteArray::number(1 + f % 28).rightJustified(2, '0') + "062026";
        // A 0 in position 0 marks an invoice header, and position 9 holds its debtor. The amount
        // 60.50 equals the five lines below: 5 x 10.00 plus 5 x 2.10 VAT.
        mut += mutatieRegel({"0", "0", "3", "6", "4", "2026", "5", nr, "7", datum, "9",
                             QByteArray::number(f % CorvixDebiteuren + 1), "12", "60.50"});
        // Lines carry their own number from 1 in position 0, and no debtor. The accounts go round
        // three values: 8001, 8002, 8000, 8001, 8002.
        for (int r = 1; r <= Regels; ++r)
            mut += mutatieRegel({"0", QByteArray::number(r), "3", "6", "4", "2026", "5", nr, "7",
                                 datum, "8", QByteArray::number(8000 + r % 3), "12", "10.00", "20",
                                 "2", "21", "2.10"});
    }
    // Neither file is closed explicitly; the QFile objects close and flush when the function
    // returns, which is before either side opens them.
    QFile a(QDir(map).filePath(QStringLiteral("Debitr.csv")));
    a.open(QIODevice::WriteOnly);
    a.write(deb);
    QFile b(QDir(map).filePath(QStringLiteral("Amuta.csv")));
    b.open(QIODevice::WriteOnly);
    b.write(mut);
}

// The plainest form: split, convert, insert the same rows with prepared statements: the
// debtors into the work table and as new debtors (their search names and defaults), the
// invoices with their lines' sums, VAT and the debtor's address, the lines, and per invoice in
// debtor order the debtor row and the postings (debtor, VAT low and high, numbered in turn, a
// VAT of nothing left out), then the lines' postings in invoice and line order.
void kaalCorvix(Database& d, const QString& map)
{
    QFile a(QDir(map).filePath(QStringLiteral("Debitr.csv")));
    a.open(QIODevice::ReadOnly);
    QFile b(QDir(map).filePath(QStringLiteral("Amuta.csv")));
    b.open(QIODevice::ReadOnly);
    const QStringList debiteuren = rix::sys::windows1252Lines(a.readAll());
    const QStringList mutaties = rix::sys::windows1252Lines(b.readAll());
    // Amounts stay plain doubles here, and an empty or unreadable text counts as 0.
    const auto geld = [](const QString& t) { return t.toDouble(); };
    // Turns "02062026" into "2026-06-02" by fixed positions, so the text needs all eight
    // characters.
    const auto datumVan = [](const QString& t) {
        return t.mid(4, 4) + u'-' + t.mid(2, 2) + u'-' + t.left(2);
    };
    // The three work tables are made before the transaction starts, and they are part of the end
    // state that is compared.
    d.CreateWorkTable(TempDebWerktabel());
    d.CreateWorkTable(TempDbmWerktabel());
    d.CreateWorkTable(TempGrmWerktabel());
    Transaction t(d);
    QSqlQuery deb(d.connection()), stam(d.connection()), dbm(d.connection()), grm(d.connection()),
        doorbDeb(d.connection()), gbr(d.connection());
    deb.prepare(QStringLiteral("INSERT INTO TempDeb (DebNr, Naam, Adres, PC, Plaats, TelNr) "
                               "VALUES (?, ?, ?, ?, ?, ?)"));
    // BTW-plichtig needs its quotes because of the hyphen; without them SQL would read a
    // subtraction. The last three columns are constants, the same for each new debtor.
    stam.prepare(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1, Adres1, PostKode, "
                                "Woonplaats, DebiteurTelefoonnummer, Zoekveld1, Zoekveld2, "
                                "Aanmanen, \"BTW-plichtig\", Factuurverzamelen) VALUES (?, ?, ?, "
                                "?, ?, ?, ?, ?, 'J', 'J', 'Nooit')"));
    // Name, street, postcode and town per debtor, kept in this order because later code uses them
    // by index, for the invoice rows in TempDbm and again for DoorbDeb.
    QHash<int, QStringList> adres;
    for (const QString& r : debiteuren) {
        const QStringList v = r.split(u',');
        // Both statements take the same six values first. The debtor master then gets two search
        // names of at most six capitals: "Debiteur 12" becomes "DEBITE" and "Plaats" stays
        // "PLAATS" in capitals.
        for (QSqlQuery* q : {&deb, &stam}) {
            q->addBindValue(v[0].toInt());
            for (int i : {1, 2, 4, 5, 9})
                q->addBindValue(v[i]);
            if (q == &stam) {
                q->addBindValue(v[1].toUpper().left(6));
                q->addBindValue(v[5].toUpper().left(6));
            }
            q->exec();
        }
        adres.insert(v[0].toInt(), {v[1], v[2], v[4], v[5]});
    }
    // The last three sums start at 0 and are filled from the lines, so a header is made with the
    // first six values alone.
    struct Factuur {
        int deb, fact, periode, jaar;
        QString datum;
        double bedrag, excl = 0, btwL = 0, btwH = 0;
    };
    struct Regel {
        int fact, regel, grb, periode, jaar, deb;
        QString datum;
        double bedrag;
    };
    QList<Factuur> facturen;
    QList<Regel> regels;
    // Holds positions in facturen and not pointers, since the list still grows while the file is
    // read and may move its elements.
    QHash<std::pair<int, int>, qsizetype> factuur;
    // The debtor of the last header read. The lines do not name one, so they take it from here,
    // and the file order of header first and then its lines is essential.
    int huidig = 0;
    for (const QString& r : mutaties) {
        const QStringList v = r.split(u',');
        if (v[0].toInt() == 0) {
            huidig = v[9].toInt();
            factuur.insert({huidig, v[5].toInt()}, facturen.size());
            facturen << Factuur{huidig,       v[5].toInt(),   v[3].toInt(),
                                v[4].toInt(), datumVan(v[7]), geld(v[12])};
            continue;
        }
        regels << Regel{v[5].toInt(), v[0].toInt(), v[8].toInt(),   v[3].toInt(),
                        v[4].toInt(), huidig,       datumVan(v[7]), geld(v[12])};
        // For an unknown key value() returns 0, which is the first invoice; a line must therefore
        // come after a header with the same invoice number.
        Factuur& f = facturen[factuur.value({huidig, v[5].toInt()})];
        f.excl += geld(v[12]);
        // Codes 1 and 17 count as low VAT and anything else as high. The test lines have code 2,
        // so an invoice ends with 50.00 net, 0 low and 10.50 high.
        const int code = v[20].toInt();
        (code == 1 || code == 17 ? f.btwL : f.btwH) += geld(v[21]);
    }
    dbm.prepare(QStringLiteral("INSERT INTO TempDbm (DebNr, FactNr, Datum, Periode, Boekjaar, "
                               "Bedrag, BedrExcl, BedrBtwL, BedrBtwH, Naam, Adres, PC, Plaats) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Nine values and the four address parts fill the thirteen placeholders, in that order.
    for (const Factuur& f : facturen) {
        for (const QVariant& w : QVariantList{f.deb, f.fact, f.datum, f.periode, f.jaar, f.bedrag,
                                              f.excl, f.btwL, f.btwH})
            dbm.addBindValue(w);
        for (const QString& w : adres.value(f.deb))
            dbm.addBindValue(w);
        dbm.exec();
    }
    grm.prepare(QStringLiteral("INSERT INTO TempGrm (FactNr, RegelNr, GrbNr, Periode, Boekjaar, "
                               "Datum, Bedrag, DebNr) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Regel& r : regels) {
        for (const QVariant& w :
             QVariantList{r.fact, r.regel, r.grb, r.periode, r.jaar, r.datum, r.bedrag, r.deb})
            grm.addBindValue(w);
        grm.exec();
    }

    // Fifteen placeholders around three fixed zeros. The invoice amount is bound twice, for
    // BedrInclBtw and BedrVreemdeVal, and the debtor's name returns as Omschrijving.
    doorbDeb.prepare(QStringLiteral(
        "INSERT INTO DoorbDeb (Faktnr, Debnr, FaktDatum, Periode, Jaar, Naam, Adres, Postkode, "
        "Woonplaats, BedrExclBtw, BtwL, BtwH, BedrInclBtw, BedrVreemdeVal, ValutaKode, Koers, "
        "KoersPer, Omschrijving) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)"));
    // The 60 in this text is the same number BM_Corvix passes to VerwerkCorvix; if they differ,
    // the end states differ.
    gbr.prepare(QStringLiteral("INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, "
                               "Boekjaar, Volgnr, Omschrijving, Dagboekkode, DagboekSoort, Bedrag, "
                               "Valutakode, Valutakoers, ValutaPer, BedragV, Type, Aantal) VALUES "
                               "(?, ?, ?, ?, ?, ?, 60, 'CVX', ?, 0, 0, 0, ?, ?, 0)"));
    // Writes one posting. The amount goes into both Bedrag and BedragV, and the description is
    // made from the invoice number.
    const auto boek = [&](const QString& rekening, const QString& datum, int periode, int jaar,
                          int volgnr, int fact, double bedrag, const QString& type) {
        for (const QVariant& w :
             QVariantList{rekening, datum, periode, jaar, volgnr,
                          QStringLiteral("CORVIX Factuurnr.: %1").arg(fact), bedrag, bedrag, type})
            gbr.addBindValue(w);
        gbr.exec();
    };
    // Sorting moves the invoices, so the positions kept in factuur no longer hold afterwards;
    // nothing reads them past this point. Debtor 1 comes first, with invoices 2000, 4000 and on to
    // 20000.
    std::sort(facturen.begin(), facturen.end(), [](const Factuur& x, const Factuur& y) {
        return std::pair(x.deb, x.fact) < std::pair(y.deb, y.fact);
    });
    // One sequence runs through all invoices and does not start again per debtor.
    int volgnr = 0;
    for (const Factuur& f : facturen) {
        const QStringList a = adres.value(f.deb);
        if (f.bedrag != 0) {
            for (const QVariant& w :
                 QVariantList{f.fact, f.deb, f.datum, f.periode, f.jaar, a[0], a[1], a[2], a[3],
                              f.excl, f.btwL, f.btwH, f.bedrag, f.bedrag, a[0]})
                doorbDeb.addBindValue(w);
            doorbDeb.exec();
        }
        // The number is raised before the amount is tested, so an invoice of zero uses up a number
        // without a posting. The VAT rows raise it only when they are written. The first invoice
        // here takes 1 for the debtor and 2 for high VAT, and the next starts at 3.
        if (++volgnr, f.bedrag != 0)
            boek(QStringLiteral("12000"), f.datum, f.periode, f.jaar, volgnr, f.fact, f.bedrag,
                 QStringLiteral("D"));
        if (f.btwL != 0)
            boek(QStringLiteral("16210"), f.datum, f.periode, f.jaar, ++volgnr, f.fact, f.btwL,
                 QStringLiteral("C"));
        if (f.btwH != 0)
            boek(QStringLiteral("16220"), f.datum, f.periode, f.jaar, ++volgnr, f.fact, f.btwH,
                 QStringLiteral("C"));
    }
    // The account is the last sort key, which settles the order when an invoice has the same line
    // number twice.
    std::sort(regels.begin(), regels.end(), [](const Regel& x, const Regel& y) {
        return std::tuple(x.fact, x.regel, x.grb) < std::tuple(y.fact, y.regel, y.grb);
    });
    // The lines' postings are numbered from 1 again. A line of zero is skipped but still takes its
    // number, as with the debtor postings.
    volgnr = 0;
    for (const Regel& r : regels)
        if (++volgnr, r.bedrag != 0)
            boek(QString::number(r.grb), r.datum, r.periode, r.jaar, volgnr, r.fact, r.bedrag,
                 QStringLiteral("C"));
    t.Commit();
}

// Writes the input files once and then lets both sides process them in every iteration, each
// starting from emptied tables. After the program's side the six tables are read into a snapshot,
// which has to happen before they are emptied for the bare side.
void BM_Corvix(benchmark::State& state)
{
    Bedrijf b;
    Database& d = *b.db;
    const QString map = b.dir.filePath(QStringLiteral("Ostrin"));
    // Opening a file for writing does not make its folder, so the folder must exist before
    // corvixBestanden runs.
    QDir().mkpath(map);
    corvixBestanden(map);
    Meting echt, kaal;
    int rijen = 0;
    for (auto _ : state) {
        leeg(d, {"Debprs", "DoorbDeb", "DoorbGbr"});
        echt.begin();
        InlezenCorvix(d, map);
        // The three accounts must be the same as those written out in kaalCorvix: 12000 for the
        // debtor, 16210 for low and 16220 for high VAT.
        VerwerkCorvix(
            d, {60, QStringLiteral("12000"), QStringLiteral("16210"), QStringLiteral("16220")});
        echt.einde();
        // These files should give 140,000 rows: 20,000 debtor postings, 20,000 for high VAT and
        // 100,000 for the lines. Low VAT adds none.
        rijen = d.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM DoorbGbr")).toInt();
        const QStringList programma =
            tabelstand(d, {"Debprs", "DoorbDeb", "DoorbGbr", "TempDeb", "TempDbm", "TempGrm"});

        leeg(d, {"Debprs", "DoorbDeb", "DoorbGbr"});
        kaal.begin();
        kaalCorvix(d, map);
        kaal.einde();
        const QString verschil = eersteVerschil(
            programma,
            tabelstand(d, {"Debprs", "DoorbDeb", "DoorbGbr", "TempDeb", "TempDbm", "TempGrm"}));
        // An empty text means the two states are equal. Otherwise the first difference is logged
        // and the benchmark stops without counters.
        if (!verschil.isEmpty()) {
            qWarning("%s", qPrintable(verschil));
            state.SkipWithError("corvix: de kale eindstand verschilt");
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["gbr_rijen"] = rijen;
    state.counters["corvix_ms"] = echt.wand / n;
    state.counters["kaal_ms"] = kaal.wand / n;
    state.counters["corvix"] = echt.wand / kaal.wand;
    state.counters["corvix_cpu"] = echt.cpu / kaal.cpu;
}
BENCHMARK(BM_Corvix)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- turnover by manufacturer
constexpr int Artikelen = 1000;
// 1,000 articles x 25 debtors x 12 periods give the 300,000 rows of OSDEBAR.
constexpr int OmzetDebiteuren = 25;

// The turnover rows are loaded once, before the loop; what is measured is building the per-article
// work table from them, first by the program and then by one SQL statement.
void BM_OmzetPerArtikel(benchmark::State& state)
{
    Bedrijf b;
    Database& d = *b.db;
    {
        // The block ends the transaction and the three queries before the measuring starts.
        Transaction t(d);
        QSqlQuery art(d.connection()), aanv(d.connection()), os(d.connection());
        art.prepare(QStringLiteral("INSERT INTO art (Kode, Omschrijving) VALUES (?, ?)"));
        aanv.prepare(QStringLiteral("INSERT INTO AanvArt (Kode, Fabrikant) VALUES (?, ?)"));
        os.prepare(QStringLiteral("INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode, "
                                  "Bedrag, Aantal) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int a = 1; a <= Artikelen; ++a) {
            art.addBindValue(a);
            art.addBindValue(QStringLiteral("Artikel %1").arg(a));
            art.exec();
            aanv.addBindValue(a);
            // Fifty makes, "Merk 0" to "Merk 49". They all fall between the "A" and "Z" selected
            // below, so the bare query can leave out a condition on the make and still cover the
            // same articles.
            aanv.addBindValue(QStringLiteral("Merk %1").arg(a % 50));
            aanv.exec();
            // An article gets 300 rows, which add up to 3,702.00 in turnover and 600 pieces.
            for (int deb = 1; deb <= OmzetDebiteuren; ++deb)
                for (int p = 1; p <= 12; ++p) {
                    os.addBindValue(deb);
                    os.addBindValue(a);
                    os.addBindValue(2026);
                    os.addBindValue(p);
                    os.addBindValue(12.34);
                    os.addBindValue(2.0);
                    os.exec();
                }
        }
        t.Commit();
    }
    Meting echt, kaal;
    for (auto _ : state) {
        echt.begin();
        OmzetMerkSelectie s;
        // From and to are the same year, and all rows are of 2026, so the year condition removes
        // nothing and the full table is summed.
        s.jaar = {QStringLiteral("2026"), QStringLiteral("2026")};
        s.merk = {QStringLiteral("A"), QStringLiteral("Z")};
        OmzetArtikelTotaal totaal = BouwOmzetPerArtikel(d, s);
        benchmark::DoNotOptimize(totaal.aantal);
        echt.einde();

        kaal.begin();
        // Making the work table is part of the bare time too.
        d.CreateWorkTable(OmzetArtikelWerktabel());
        // The query groups by article, so description and make have to pass through an aggregate;
        // MAX simply picks the one value each article has here. The LEFT JOINs keep turnover whose
        // article is missing from art or AanvArt.
        d.Execute(QStringLiteral(
            "INSERT INTO Temptab (ArtKode, ArtOms, Fabrikant, Bedrag, Aantal) SELECT d.ArtKode, "
            "MAX(a.Omschrijving) AS Oms, MAX(v.Fabrikant) AS Fab, SUM(d.Bedrag) AS Bedrag, "
            "SUM(d.Aantal) AS Aantal FROM OSDEBAR d LEFT JOIN art a ON a.Kode = d.ArtKode LEFT "
            "JOIN AanvArt v ON v.Kode = d.ArtKode WHERE d.BoekJaar >= 2026 AND d.BoekJaar <= "
            "2026 GROUP BY d.ArtKode"));
        kaal.einde();
    }
    const double n = double(state.iterations());
    state.counters["bouw_ms"] = echt.wand / n;
    state.counters["kaal_ms"] = kaal.wand / n;
    state.counters["omzetartikel"] = echt.wand / kaal.wand;
    state.counters["omzetartikel_cpu"] = echt.cpu / kaal.cpu;
}
BENCHMARK(BM_OmzetPerArtikel)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- savings points and the Frendel file over the same orders
constexpr int Orders = 20000;
// 20,000 orders make 100,000 lines, with 10 orders for each of 2,000 debtors.
constexpr int OrderRegels = 5;

// Fills articles, EAN codes, headers and lines in one transaction. It deletes nothing first, so it
// expects the empty database of a new Bedrijf and is called once. The history tables stay empty,
// and the second half of each bare UNION ALL then finds no rows.
void vulOrders(Database& d)
{
    Transaction t(d);
    QSqlQuery art(d.connection()), ean(d.connection()), h(d.connection()), r(d.connection());
    art.prepare(QStringLiteral("INSERT INTO art (Kode, Omschrijving) VALUES (?, ?)"));
    ean.prepare(QStringLiteral("INSERT INTO ArtEan (Kode, EANProdKode) VALUES (?, ?)"));
    for (int a = 1; a <= 200; ++a) {
        art.addBindValue(a);
        art.addBindValue(QStringLiteral("Artikel %1").arg(a));
        art.exec();
        ean.addBindValue(a);
        // The number is padded to five digits after eight fixed ones, so each code has 13
        // characters: article 7 gets 8710000000007.
        ean.addBindValue(QStringLiteral("87100000%1").arg(a, 5, 10, QChar(u'0')));
        ean.exec();
    }
    h.prepare(QStringLiteral("INSERT INTO facthfd (Nummer, DebiteurNummer, DebiteurNaam, Status, "
                             "Afleverdatum) VALUES (?, ?, 'Klant', 4, ?)"));
    // A line is worth 3 x 1.5 = 4.5 points, so an order has 22.5 and a debtor with 10 orders 225.
    r.prepare(QStringLiteral("INSERT INTO factrgl (Nummer, VolgNummer, ArtikelNummer, "
                             "ArtikelOmschrijving, Aantal, SpaarPunten) VALUES (?, ?, ?, "
                             "'Regel', 3, 1.5)"));
    for (int n = 1; n <= Orders; ++n) {
        h.addBindValue(n);
        h.addBindValue(n % 2000 + 1);
        // Days 1 to 28 of March 2026, all within the period the benchmark asks for, so no order is
        // filtered out.
        h.addBindValue(QDate(2026, 3, 1 + n % 28));
        h.exec();
        for (int v = 1; v <= OrderRegels; ++v) {
            r.addBindValue(n);
            r.addBindValue(v);
            // Stays within articles 1 to 200, which all have an EAN code; each line therefore also
            // reaches the Frendel work table.
            r.addBindValue((n + v) % 200 + 1);
            r.exec();
        }
    }
    t.Commit();
}

// What a work table holds, as a check that both sides left the same rows: count and sum.
QString werktabel(Database& d, const QString& tabel, const char* veld)
{
    // Count and sum are taken as text and compared as one string. It is a coarse check: rows that
    // differ in other columns but keep the same count and sum pass as equal.
    Statement q(
        d,
        QStringLiteral("SELECT COUNT(*), SUM(%1) FROM %2").arg(QString::fromLatin1(veld), tabel));
    q.exec();
    return q.next() ? q.value(0).toString() + u' ' + q.value(1).toString() : QString();
}

// Runs two jobs per iteration over the same orders, each first by the program and then in plain
// SQL. Both sides of a job fill the same work table, so its count and sum are taken in between,
// before the bare side makes the table anew.
void BM_SpaarpuntenEnFrendel(benchmark::State& state)
{
    Bedrijf b;
    Database& d = *b.db;
    vulOrders(d);
    const QDate van(2026, 3, 1), tot(2026, 3, 31);
    Meting spaar, kaalSpaar, fren, kaalFren;
    qsizetype bytes = 0;
    for (auto _ : state) {
        spaar.begin();
        VulSpaarpunten(d, {van, tot, 0, 99999999});
        spaar.einde();

        const QString naSpaar = werktabel(d, QStringLiteral("TmpSpaar"), "Spaartpunten");

        // the same job in plain SQL: both sources summed per debtor into the work table
        kaalSpaar.begin();
        d.CreateWorkTable(SpaarpuntenWerktabel());
        // UNION ALL is essential: the five lines of an order give five identical rows, and a plain
        // UNION would merge them into one and lose points. The HAVING drops debtors whose points
        // cancel out to zero. The two dates are bound twice, once for the current orders and once
        // for the history.
        d.Execute(QStringLiteral(
                      "INSERT INTO TmpSpaar (DebiteurNummer, DebiteurNaam, DebiteurAdres, "
                      "DebiteurPostKode, DebiteurPlaats, DebiteurTelefoon, Spaartpunten) SELECT "
                      "DebiteurNummer, MAX(DebiteurNaam), MAX(DebiteurAdres), "
                      "MAX(DebiteurPostKode), MAX(DebiteurPlaats), MAX(DebiteurTelefoon), "
                      "SUM(Punten) FROM (SELECT h.DebiteurNummer, h.DebiteurNaam, "
                      "h.DebiteurAdres, h.DebiteurPostKode, h.DebiteurPlaats, "
                      "h.DebiteurTelefoon, r.Aantal * r.SpaarPunten AS Punten FROM facthfd h "
                      "JOIN factrgl r ON r.Nummer = h.Nummer WHERE h.Afleverdatum >= ? AND "
                      "h.Afleverdatum <= ? UNION ALL SELECT h.DebiteurNummer, h.DebiteurNaam, "
                      "h.DebiteurAdres, h.DebiteurPostKode, h.DebiteurPlaats, "
                      "h.DebiteurTelefoon, r.Aantal * r.SpaarPunten FROM HFacthfd h JOIN "
                      "HFactrgl r ON r.Nummer = h.Nummer WHERE h.Afleverdatum >= ? AND "
                      "h.Afleverdatum <= ?) GROUP BY DebiteurNummer HAVING SUM(Punten) <> 0"),
                  {van, tot, van, tot});
        kaalSpaar.einde();
        if (werktabel(d, QStringLiteral("TmpSpaar"), "Spaartpunten") != naSpaar) {
            state.SkipWithError("spaarpunten: de kale werktabel verschilt");
            return;
        }

        fren.begin();
        VulFrendel(d, van, tot, {});
        // The file is made from the work table filled just before, and both steps count in the
        // time. The "12" returns as the first field of each record in the bare version.
        const QByteArray bestand = FrendelBestand(d, QStringLiteral("12"));
        fren.einde();
        bytes = bestand.size();

        const QString naFren = werktabel(d, QStringLiteral("TmpOmzFD"), "Aantal");

        // the same job in plain SQL: the lines with a (non-blank) EAN code into the work table,
        // then the same file from it: the wholesaler number, the values cleaned of ";", CR and
        // LF and trimmed, the article number as a number, the quantity whole, the date d/m/y
        kaalFren.begin();
        // Lives outside the block because it is compared after the clock has stopped.
        QByteArray kaalBestand;
        {
            d.CreateWorkTable(FrendelWerktabel());
            // The inner JOIN leaves out lines whose article has no EAN row, and the TRIM test
            // those with a blank code. An article with two codes would give its line twice.
            d.Execute(QStringLiteral(
                          "INSERT INTO TmpOmzFD (AfleverDatum, Ordernummer, Regelnummer, "
                          "DebiteurNummer, DebiteurNaam, DebiteurAdres, DebiteurPostKode, "
                          "DebiteurPlaats, ArtNr, Omschrijving, EANProdCode, Aantal) SELECT "
                          "h.Afleverdatum, h.Nummer, r.VolgNummer, h.DebiteurNummer, "
                          "h.DebiteurNaam, h.DebiteurAdres, h.DebiteurPostKode, h.DebiteurPlaats, "
                          "r.ArtikelNummer, r.ArtikelOmschrijving, e.EANProdKode, r.Aantal FROM "
                          "facthfd h JOIN factrgl r ON r.Nummer = h.Nummer JOIN ArtEan e ON "
                          "e.Kode = r.ArtikelNummer WHERE h.Afleverdatum >= ? AND h.Afleverdatum "
                          "<= ? AND TRIM(e.EANProdKode) <> '' UNION ALL SELECT h.Afleverdatum, "
                          "h.Nummer, r.VolgNummer, h.DebiteurNummer, h.DebiteurNaam, "
                          "h.DebiteurAdres, h.DebiteurPostKode, h.DebiteurPlaats, "
                          "r.ArtikelNummer, r.ArtikelOmschrijving, e.EANProdKode, r.Aantal FROM "
                          "HFacthfd h JOIN HFactrgl r ON r.Nummer = h.Nummer JOIN ArtEan e ON "
                          "e.Kode = r.ArtikelNummer WHERE h.Afleverdatum >= ? AND h.Afleverdatum "
                          "<= ? AND TRIM(e.EANProdKode) <> ''"),
                      {van, tot, van, tot});
            // The sorting fixes the record order. Since the files are compared byte for byte,
            // another order would fail even with the same records.
            Statement q(d, QStringLiteral("SELECT DebiteurNummer, DebiteurNaam, DebiteurAdres, "
                                          "DebiteurPostKode, DebiteurPlaats, ArtNr, Omschrijving, "
                                          "EANProdCode, Aantal, Ordernummer, AfleverDatum FROM "
                                          "TmpOmzFD ORDER BY AfleverDatum, Ordernummer, "
                                          "Regelnummer"));
            // Takes its text by value, so it can change the copy. A ";" inside a value would
            // otherwise start a new field, and a line break a new record: "a;b" becomes "a b".
            const auto schoon = [](QString t) {
                for (QChar& c : t)
                    if (c == u';' || c == u'\r' || c == u'\n')
                        c = u' ';
                return t.trimmed();
            };
            QString tekst;
            for (q.exec(); q.next();) {
                tekst += QStringLiteral("12;") + q.value(0).toString() + u';';
                for (int i = 1; i <= 4; ++i)
                    tekst += schoon(q.value(i).toString()) + u';';
                // Going through a number drops leading zeros, so "00012" becomes "12", and text
                // that is no number becomes "0".
                tekst += QString::number(q.value(5).toString().trimmed().toLongLong()) + u';';
                for (int i = 6; i <= 7; ++i)
                    tekst += schoon(q.value(i).toString()) + u';';
                // No decimals for the quantity: 3.0 is written as "3". The date is read as ISO
                // text and turned round, so 2026-03-02 becomes 02/03/2026. The record closes with
                // a semicolon before the line end.
                tekst += QString::number(q.value(8).toDouble(), 'f', 0) + u';' +
                         q.value(9).toString() + u';' +
                         QDate::fromString(q.value(10).toString(), Qt::ISODate)
                             .toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(";\r\n");
            }
            kaalBestand = rix::sys::toWindows1252(tekst);
        }
        kaalFren.einde();
        // Two checks in one: the work table by count and sum, the file by its full contents. Both
        // must hold before any counter is set.
        if (werktabel(d, QStringLiteral("TmpOmzFD"), "Aantal") != naFren ||
            kaalBestand != bestand) {
            state.SkipWithError("frendel: de kale werktabel of het kale bestand verschilt");
            return;
        }
    }
    // The millisecond counters are averages per iteration. The ratios use the totals, so they need
    // no division by n.
    const double n = double(state.iterations());
    state.counters["bytes"] = double(bytes);
    state.counters["spaarpunten_ms"] = spaar.wand / n;
    state.counters["kaal_spaarpunten_ms"] = kaalSpaar.wand / n;
    state.counters["spaarpunten"] = spaar.wand / kaalSpaar.wand;
    state.counters["spaarpunten_cpu"] = spaar.cpu / kaalSpaar.cpu;
    state.counters["frendel_ms"] = fren.wand / n;
    state.counters["kaal_frendel_ms"] = kaalFren.wand / n;
    state.counters["frendel"] = fren.wand / kaalFren.wand;
    state.counters["frendel_cpu"] = fren.cpu / kaalFren.cpu;
}
BENCHMARK(BM_SpaarpuntenEnFrendel)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// Relations at scale: the mail-merge selection and export, and the narrowing of the relation
// search, each against the bare SQL that does the same work. The counter "verhouding" is the
// ratio of the two in one run, "verhouding_cpu" the same in processor time.
#include "data/tables.h"
#include "masterdata/afdetdeb_regels.h"
#include "masterdata/zkndeb_regels.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "support/meting.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace rix::db;
using namespace rix::masterdata;

namespace
{

constexpr int Debiteuren = 100000;

// The directory is declared before the database, so at destruction the database closes first.
std::unique_ptr<QTemporaryDir> dir;
std::unique_ptr<Database> db;

Database& database()
{
    // The first benchmark to call this pays for filling the tables, before its own loop; the next
    // one gets the same database back.
    if (db)
        return *db;
    dir = std::make_unique<QTemporaryDir>();
    rix::data::registerTables();
    // Registers AanvDebp only when the catalogue does not have it yet, with the two columns that
    // the inserts and the bare queries use. This must precede CreateTable, which is given nothing
    // but the name.
    if (!Catalogue::find(QStringLiteral("AanvDebp")))
        Catalogue::add(TableDef{"AanvDebp",
                                {intField("DebiteurNummer", true), textField("Aktief", 1)},
                                {"DebiteurNummer"},
                                {}});
    db = std::make_unique<Database>(QStringLiteral("Rix"));
    db->SetPath(dir->path());
    db->Open();
    for (const char* t : {"Debprs", "AanvDebp", "Landen"})
        db->CreateTable(QString::fromUtf8(t));
    static const char* const namen[] = {"Bakker", "Jansen", "De Vries", "Smit",
                                        "Visser", "Mulder", "Bos",      "Peters"};
    // All inserts share one transaction, so the 150,001 rows are not committed one by one.
    Transaction t(*db);
    db->Execute(QStringLiteral("INSERT INTO Landen (Kode, Omschrijving) VALUES (31, 'Nederland')"));
    // i = 1 gives "Jansen 1" with search key "JANSEN", i = 2 gives "De Vries 2" with "DE VRI". One
    // name in eight is Jansen, so 12,500 debtors carry the key that BM_ZoekenVernauwen looks for.
    for (int i = 1; i <= Debiteuren; ++i) {
        const QString naam = QStringLiteral("%1 %2").arg(QLatin1String(namen[i % 8])).arg(i);
        db->Execute(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1, Adres1, PostKode, "
                                   "Woonplaats, LandKodeA, Zoekveld1, Zoekveld2) VALUES "
                                   "(?, ?, 'Straat 1', '1234 AB', 'Ede', 31, ?, 'EDE')"),
                    {i, naam, naam.toUpper().left(6)});
        // Odd numbers get no AanvDebp row, multiples of 10 get 'N' and the other even ones 'J'.
        // That is 50,000, 10,000 and 40,000 debtors, so 90,000 count as not inactive and all three
        // cases are covered.
        if (i % 2 == 0)
            db->Execute(
                QStringLiteral("INSERT INTO AanvDebp (DebiteurNummer, Aktief) VALUES (?, ?)"),
                {i, i % 10 == 0 ? QStringLiteral("N") : QStringLiteral("J")});
    }
    t.Commit();
    return *db;
}

// Gives an empty array when the file cannot be opened. The bare output has at least its heading,
// so a missing SELECTIE.TXT shows up as a difference.
QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "Selectie erbij" over the debtors numbered 1 to 99999999 and the export of the selection,
// against the same two steps in plain SQL: the numbers of the range that are not inactive,
// then the lines of those relations with their country, in the list's order (the numbers as
// text), quoted, in Windows-1252. Both files must be the same.
void BM_SelectieErbijEnExport(benchmark::State& state)
{
    auto& d = database();
    const QString pad = dir->filePath(QStringLiteral("SELECTIE.TXT"));
    const QString kaalPad = dir->filePath(QStringLiteral("KAAL.TXT"));
    // Both sides are measured in turn within the same round, so a change in the machine's load
    // touches the two about equally.
    Meting echt, kaal;
    for (auto _ : state) {
        echt.begin();
        // A new list per round; the selection is added to what the list holds, so reusing it would
        // carry over the previous round.
        Selectielijst lijst;
        pasSelectieToe(d, Relatiesoort::Debiteur,
                       Selectiebereik(Relatiesoort::Debiteur, SelectieOp::Nummer, "1", "99999999"),
                       lijst, true);
        schrijfSelectie(d, Relatiesoort::Debiteur, lijst, pad);
        echt.einde();

        kaal.begin();
        QSqlQuery q(d.connection());
        q.setForwardOnly(true);
        // The LEFT JOIN keeps debtors without an AanvDebp row. COALESCE is needed for them,
        // because comparing NULL with 'N' gives NULL and the WHERE would drop them.
        q.prepare(QStringLiteral("SELECT d.DebiteurNummer FROM Debprs d LEFT JOIN AanvDebp a ON "
                                 "a.DebiteurNummer = d.DebiteurNummer WHERE d.DebiteurNummer "
                                 "BETWEEN ? AND ? AND UPPER(COALESCE(a.Aktief, '')) <> 'N'"));
        q.addBindValue(1);
        q.addBindValue(99999999);
        q.exec();
        QSet<int> gekozen;
        while (q.next())
            gekozen.insert(q.value(0).toInt());
        // Reads all debtors in one pass and filters them against gekozen below, instead of running
        // a query per chosen number.
        q.exec(QStringLiteral("SELECT d.DebiteurNummer, d.Naam1, d.Adres1, d.PostKode, "
                              "d.Woonplaats, l.Omschrijving, a.Aktief FROM Debprs d LEFT JOIN "
                              "AanvDebp a ON a.DebiteurNummer = d.DebiteurNummer LEFT JOIN Landen "
                              "l ON l.Kode = d.LandKodeA"));
        // the number as text beside its line, sorted on the first
        std::vector<std::pair<QString, QString>> regels;
        regels.reserve(size_t(gekozen.size()));
        while (q.next()) {
            // A missing status reads as an empty string here, so debtors without an AanvDebp row
            // pass.
            if (!gekozen.contains(q.value(0).toInt()) ||
                q.value(6).toString().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
                continue;
            QString regel;
            // Columns 1 to 5 are the ones written. Column 0 serves for sorting and column 6 for
            // the status test.
            for (int i = 1; i <= 5; ++i) {
                if (i > 1)
                    regel += u';';
                // A quote inside a value is doubled, so a"b is written as "a""b" and does not end
                // the field early.
                regel += u'"' + q.value(i).toString().replace(u'"', QLatin1String("\"\"")) + u'"';
            }
            regels.emplace_back(q.value(0).toString(), std::move(regel));
        }
        // Pairs compare on their first part, the number as text, so "11" comes before "2". The
        // numbers are unique, so the line itself never decides.
        std::sort(regels.begin(), regels.end());
        QString tekst = QStringLiteral("\"Naam\";\"Adres\";\"PostKode\";\"Plaats\";\"Land\"\r\n");
        for (const auto& r : regels)
            tekst += r.second + QLatin1String("\r\n");
        QFile f(kaalPad);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringEncoder("windows-1252").encode(tekst));
        f.close();
        kaal.einde();
    }
    // Compares the files of the last round, outside the measured time. The ratio means something
    // only if both sides did the same work.
    if (inhoud(pad) != inhoud(kaalPad))
        state.SkipWithError("SELECTIE.TXT verschilt van de kale uitvoer");
    state.counters["echt_ms"] = echt.wand / double(state.iterations());
    state.counters["kaal_ms"] = kaal.wand / double(state.iterations());
    // The totals can be divided directly: both cover the same number of rounds, so the ratio
    // equals that of the means.
    state.counters["verhouding"] = echt.wand / kaal.wand;
    state.counters["verhouding_cpu"] = echt.cpu / kaal.cpu;
}
BENCHMARK(BM_SelectieErbijEnExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The debtor search narrowed on a typed search key: its first grid page (256 rows) against
// a bare indexed prefix query.
void BM_ZoekenVernauwen(benchmark::State& state)
{
    auto& d = database();
    Meting echt, kaal;
    // Both counts are kept outside the loop, so that the last round can be compared after it.
    int rijen = 0, rijenKaal = 0;
    for (auto _ : state) {
        echt.begin();
        Table tabel(&d, QStringLiteral("Debprs"));
        tabel.SetIndexFieldNames(QStringLiteral("Zoekveld1;Zoekveld2"));
        tabel.SetFilter(zoekfilterRelatie(QStringLiteral("JANSEN"), {}, CaseInsensitive));
        tabel.SetFiltered(true);
        tabel.Open();
        // Together with the row that Open has already read, 255 more make the 256 of the bare
        // query's LIMIT. The comparison after the loop fails if the two counts differ.
        tabel.ReadMoreRows(255);
        rijen = tabel.RowsRead();
        echt.einde();

        kaal.begin();
        QSqlQuery q(d.connection());
        q.setForwardOnly(true);
        // The prefix is written as a half-open range with its last letter raised by one: from
        // JANSEN up to but not including JANSEO. An index on Zoekveld1 can serve such a range
        // directly.
        q.prepare(QStringLiteral("SELECT * FROM Debprs WHERE Zoekveld1 >= ? AND Zoekveld1 < ? "
                                 "ORDER BY Zoekveld1, Zoekveld2 LIMIT 256"));
        q.addBindValue(QStringLiteral("JANSEN"));
        q.addBindValue(QStringLiteral("JANSEO"));
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        rijenKaal = n;
        kaal.einde();
    }
    // Only the number of rows is compared. With 12,500 matching debtors both sides should fill the
    // page of 256.
    if (rijen != rijenKaal)
        state.SkipWithError("niet dezelfde debiteuren gevonden");
    state.counters["rijen"] = rijen;
    state.counters["echt_ms"] = echt.wand / double(state.iterations());
    state.counters["kaal_ms"] = kaal.wand / double(state.iterations());
    state.counters["verhouding"] = echt.wand / kaal.wand;
    state.counters["verhouding_cpu"] = echt.cpu / kaal.cpu;
}
BENCHMARK(BM_ZoekenVernauwen)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // The database must let go of its file before the temporary directory is removed, and must do
    // so before app is destroyed.
    db.reset();
    dir.reset();
    return 0;
}

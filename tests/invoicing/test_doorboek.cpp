// The writer of the transfer, statistics and shipment rows: what it adds to stored rows, which
// rows it never touches, and two workstations applying at once. The second workstation is this
// test program run again with a filter and RIX_DOORBOEK_CHILD set.
#include "data/tables.h"
#include "invoicing/doorboek_regels.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

using rix::invoicing::AantalRegel;
using rix::invoicing::DoorboekRijen;
using rix::invoicing::GbrPost;
using rix::sys::Money;

namespace
{

std::unique_ptr<rix::db::Database> open(const QString& map)
{
    rix::data::registerTables();
    rix::invoicing::registerTables();
    auto db = std::make_unique<rix::db::Database>();
    db->SetPath(map);
    db->Open();
    return db;
}

const QDate datum{2026, 6, 15};

Money geld(double d)
{
    return Money::fromDouble(d);
}

GbrPost post(const QString& rekening, const QString& type, double bedrag,
             const QString& soort = QStringLiteral("Fak"), QDate op = datum)
{
    GbrPost p;
    p.rekening = rekening;
    p.datum = op;
    p.periode = 6;
    p.boekjaar = 2026;
    p.type = type;
    p.bedrag = geld(bedrag);
    p.bedragV = geld(bedrag);
    p.dagboekkode = 7;
    p.dagboekSoort = soort;
    p.valuta = {1, 1, 1};
    return p;
}

class Doorboek : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("RIX_DOORBOEK_CHILD"))
            GTEST_SKIP();
        db = open(map.path());
        db->CreateCompanyTables();
    }
    // Volgnr, Type, DagboekSoort and Bedrag of an account's rows in Volgnr order.
    QStringList gbr(const QString& rekening)
    {
        QStringList l;
        rix::db::Statement q(*db,
                             QStringLiteral("SELECT Volgnr, Type, DagboekSoort, Bedrag, Faktdatum "
                                            "FROM DoorbGbr WHERE Rekeningnummer = ? ORDER BY "
                                            "Faktdatum, Volgnr"));
        for (q.exec({rekening}); q.next();)
            l << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toString(), q.value(2).toString(), q.money(3).toString(),
                          q.value(4).toString());
        return l;
    }
    void pasToe(DoorboekRijen& r)
    {
        rix::db::Transaction t(*db);
        r.pasToe(*db);
        t.Commit();
    }
    rix::test::TempFolder map;
    std::unique_ptr<rix::db::Database> db;
};

} // namespace

// Rows are found by account, date, period, year, side and kind of source: two runs add to one
// row, the other side and another source's row ("CVX") get rows of their own and stay as they
// were.
TEST_F(Doorboek, LedgerRowsAddUpPerAccountDateSideAndSource)
{
    db->Execute(QStringLiteral("INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, "
                               "Boekjaar, Volgnr, DagboekSoort, Type, Bedrag) VALUES "
                               "('8000', ?, 6, 2026, 1, 'CVX', 'C', 5)"),
                {datum});
    for (int run = 0; run < 2; ++run) {
        DoorboekRijen r;
        r.grootboek(post("8000", "C", 100.10));
        r.grootboek(post("8000", "C", 0.01));
        r.grootboek(post("8000", "D", 3));
        r.grootboek(post("8000", "C", 7, "Fak", datum.addDays(1)));
        r.grootboek(post("1300", "D", 121.11));
        pasToe(r);
        EXPECT_TRUE(r.leeg());
    }
    EXPECT_EQ(gbr("8000"), (QStringList{"1 C CVX 5,00 2026-06-15", "2 C Fak 200,22 2026-06-15",
                                        "3 D Fak 6,00 2026-06-15", "1 C Fak 14,00 2026-06-16"}));
    EXPECT_EQ(gbr("1300"), QStringList{"1 D Fak 242,22 2026-06-15"});
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Omschrijving FROM DoorbGbr WHERE "
                                             "Rekeningnummer = '1300'"))
                  .toString(),
              QStringLiteral("Fakturering"));
}

// A caller's start number for its matched rows (0), and rows of their own from a start,
// numbered past what the table holds.
TEST_F(Doorboek, VolgnrStartsWhereTheCallerSaysAndAppendsPastStoredRows)
{
    DoorboekRijen nul({0, AantalRegel::HeleGetallen});
    nul.grootboek(post("4000", "D", 1));
    nul.grootboek(post("4000", "C", 2));
    pasToe(nul);
    EXPECT_EQ(gbr("4000"), (QStringList{"0 C Fak 2,00 2026-06-15", "1 D Fak 1,00 2026-06-15"}));

    DoorboekRijen apart;
    apart.grootboekApart(post("4000", "D", 3, "CVX"), 0);
    apart.grootboekApart(post("4000", "D", 4, "CVX"), 0);
    apart.grootboekApart(post("4100", "C", 5, "CVX"), 10);
    pasToe(apart);
    EXPECT_EQ(gbr("4000"), (QStringList{"0 C Fak 2,00 2026-06-15", "1 D Fak 1,00 2026-06-15",
                                        "2 D CVX 3,00 2026-06-15", "3 D CVX 4,00 2026-06-15"}));
    EXPECT_EQ(gbr("4100"), QStringList{"10 C CVX 5,00 2026-06-15"});
}

// OSDEBAR counts whole numbers (halves to even, a stored fraction rounded first) or exact
// quantities; OSDEBAG always exact; the margin is the amount less purchase price x quantity.
TEST_F(Doorboek, StatisticsRoundQuantitiesByTheCallersRule)
{
    struct Case {
        const char* naam;
        AantalRegel regel;
        QVariant opgeslagen; // OSDEBAR.Aantal before the run; null: no row
        double verwacht;
    };
    for (const Case& c : {Case{"heel, nieuw", AantalRegel::HeleGetallen, QVariant(), 6},
                          Case{"heel, 1,5 opgeslagen", AantalRegel::HeleGetallen, 1.5, 8},
                          Case{"heel, 2,5 opgeslagen", AantalRegel::HeleGetallen, 2.5, 8},
                          Case{"exact, nieuw", AantalRegel::Exact, QVariant(), 6},
                          Case{"exact, 1,5 opgeslagen", AantalRegel::Exact, 1.5, 7.5}}) {
        db->EmptyTable(QStringLiteral("OSDEBAR"));
        db->EmptyTable(QStringLiteral("OSDEBAG"));
        if (!c.opgeslagen.isNull())
            db->Execute(QStringLiteral("INSERT INTO OSDEBAR (Debnr, ArtKode, BoekJaar, Periode, "
                                       "Bedrag, MargeBedrag, Aantal) VALUES (1200, 10, 2026, 6, "
                                       "1, 1, ?)"),
                        {c.opgeslagen});
        DoorboekRijen r({1, c.regel});
        // 2,5 counts 2 and 3,5 counts 4 as whole numbers.
        r.artikel(1200, 10, 2026, 6, geld(25), 2.5, geld(4));
        r.artikel(1200, 10, 2026, 6, geld(35), 3.5, geld(4));
        r.groep(1200, QStringLiteral("FRUIT"), 2026, 6, geld(25), 2.5);
        r.groep(1200, QStringLiteral("FRUIT"), 2026, 6, geld(35), 3.5);
        r.groep(1200, QString(), 2026, 6, geld(35), 3.5);
        pasToe(r);
        const double oud = c.opgeslagen.isNull() ? 0 : 1;
        EXPECT_DOUBLE_EQ(db->SelectValue(QStringLiteral("SELECT Aantal FROM OSDEBAR")).toDouble(),
                         c.verwacht)
            << c.naam;
        // 60 less 4 x 6 purchase price.
        EXPECT_EQ(*db->SelectMoney(QStringLiteral("SELECT MargeBedrag FROM OSDEBAR")),
                  geld(36 + oud))
            << c.naam;
        EXPECT_EQ(*db->SelectMoney(QStringLiteral("SELECT Bedrag FROM OSDEBAR")), geld(60 + oud))
            << c.naam;
        EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM OSDEBAG")).toInt(), 1);
        EXPECT_DOUBLE_EQ(db->SelectValue(QStringLiteral("SELECT Aantal FROM OSDEBAG")).toDouble(),
                         6)
            << c.naam;
    }
}

// Debtor rows are one per invoice; shipments add per key; no shipment number writes nothing.
TEST_F(Doorboek, DebtorAndShipmentRows)
{
    DoorboekRijen r;
    rix::invoicing::DoorbDebRij d;
    d.faktnr = 1001;
    d.debnr = 1200;
    d.faktDatum = datum;
    d.naam = QStringLiteral("Jansen");
    d.bedrExclBtw = geld(100);
    d.btwH = geld(21);
    d.bedrInclBtw = geld(121);
    d.bedrVreemdeVal = geld(121);
    d.tegenRekening = QStringLiteral("1300");
    r.debiteur(d);
    r.zending(2026, 55, QStringLiteral("V"), 1001, 1200, geld(60));
    r.zending(2026, 55, QStringLiteral("V"), 1001, 1200, geld(40));
    r.zending(2026, std::nullopt, QStringLiteral("V"), 1001, 1200, geld(40));
    pasToe(r);
    EXPECT_EQ(*db->SelectMoney(QStringLiteral("SELECT BedrInclBtw FROM DoorbDeb WHERE Faktnr = "
                                              "1001 AND Debnr = 1200")),
              geld(121));
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM zending")).toInt(), 1);
    EXPECT_EQ(*db->SelectMoney(QStringLiteral("SELECT Bedrag FROM zending")), geld(100));

    // The same invoice again is refused and takes nothing of its run with it.
    r.zending(2026, 55, QStringLiteral("V"), 1001, 1200, geld(5));
    r.debiteur(d);
    r.grootboek(post("8000", "C", 1));
    EXPECT_THROW(pasToe(r), rix::db::KeyViolationError);
    EXPECT_EQ(*db->SelectMoney(QStringLiteral("SELECT Bedrag FROM zending")), geld(100));
    EXPECT_TRUE(gbr("8000").isEmpty());
}

TEST(DoorboekKind, PasToe)
{
    if (!qEnvironmentVariableIsSet("RIX_DOORBOEK_CHILD"))
        GTEST_SKIP();
    auto db = open(qEnvironmentVariable("RIX_DOORBOEK_CHILD"));
    for (int i = 0; i < 40; ++i) {
        DoorboekRijen r;
        r.grootboek(post("8000", "C", 1));
        r.grootboek(post("1300", "D", 1));
        r.artikel(1200, 10, 2026, 6, geld(1), 1, Money());
        r.groep(1200, QStringLiteral("FRUIT"), 2026, 6, geld(1), 1);
        r.grootboekApart(post("4000", "D", 1, "CVX"), 0);
        rix::db::Transaction t(*db);
        r.pasToe(*db);
        t.Commit();
    }
}

namespace
{
// Two copies of this program, each a workstation running the child test `filter` on the
// company in `pad` at the same moment.
void tweeWerkplekken(const QString& pad, const QString& filter)
{
    QList<QProcess*> kinderen;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RIX_DOORBOEK_CHILD", pad);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
        kinderen << p;
    }
    for (QProcess* p : kinderen) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0)
            << p->readAllStandardOutput().toStdString() << p->readAllStandardError().toStdString();
        delete p;
    }
}
} // namespace

// Two workstations applying runs at once: every amount of both arrives, every appended row has
// a number of its own.
TEST_F(Doorboek, TwoWorkstationsApplyingAtOnceLoseNothing)
{
    tweeWerkplekken(map.path(), "DoorboekKind.PasToe");
    EXPECT_EQ(gbr("8000"), QStringList{"1 C Fak 80,00 2026-06-15"});
    EXPECT_EQ(gbr("1300"), QStringList{"1 D Fak 80,00 2026-06-15"});
    EXPECT_EQ(*db->SelectMoney(QStringLiteral("SELECT Bedrag FROM OSDEBAR")), geld(80));
    EXPECT_DOUBLE_EQ(db->SelectValue(QStringLiteral("SELECT Aantal FROM OSDEBAR")).toDouble(), 80);
    EXPECT_EQ(*db->SelectMoney(QStringLiteral("SELECT Bedrag FROM OSDEBAG")), geld(80));
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT COUNT(DISTINCT Volgnr) AS n FROM DoorbGbr "
                                             "WHERE Rekeningnummer = '4000'"))
                  .toInt(),
              80);
}

// A run of many rows: exact quantities and rows of their own, more than one statement holds.
TEST(DoorboekKind, PasToeVeel)
{
    if (!qEnvironmentVariableIsSet("RIX_DOORBOEK_CHILD"))
        GTEST_SKIP();
    auto db = open(qEnvironmentVariable("RIX_DOORBOEK_CHILD"));
    for (int i = 0; i < 10; ++i) {
        DoorboekRijen r({0, AantalRegel::Exact});
        for (int art = 1; art <= 150; ++art)
            r.artikel(1200, art, 2026, 6, geld(1), 0.5, Money());
        for (int n = 0; n < 130; ++n)
            r.grootboekApart(post("4100", "D", 1), 0);
        rix::db::Transaction t(*db);
        r.pasToe(*db);
        t.Commit();
    }
}

// Two workstations applying runs of many rows at once: the statistics add up exactly and every
// row of its own keeps a number of its own, whichever statement of the other run came between.
TEST_F(Doorboek, TwoWorkstationsApplyingManyRowsAtOnceLoseNothing)
{
    tweeWerkplekken(map.path(), "DoorboekKind.PasToeVeel");
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM OSDEBAR WHERE Bedrag = "
                                             "20 AND Aantal = 10 AND MargeBedrag = 20"))
                  .toInt(),
              150);
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM OSDEBAR")).toInt(), 150);
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT COUNT(DISTINCT Volgnr) AS n FROM DoorbGbr "
                                             "WHERE Rekeningnummer = '4100'"))
                  .toInt(),
              2600);
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT MAX(Volgnr) AS n FROM DoorbGbr WHERE "
                                             "Rekeningnummer = '4100'"))
                  .toInt(),
              2599);
}

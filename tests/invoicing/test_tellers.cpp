// The invoicing counters shared by every workstation of a company. The second workstation is
// this test program run again with a filter and RIX_INV_CHILD set; on a server run it works in
// the same company there.
#include "data/tables.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using rix::invoicing::FaktuurTellers;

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

class Tellers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("RIX_INV_CHILD"))
            GTEST_SKIP();
        a = open(map.path());
        a->CreateCompanyTables();
        b = open(map.path());
    }
    rix::test::TempFolder map;
    std::unique_ptr<rix::db::Database> a, b;
};

} // namespace

TEST(TellersKind, NeemOrderNummers)
{
    if (!qEnvironmentVariableIsSet("RIX_INV_CHILD"))
        GTEST_SKIP();
    auto db = open(qEnvironmentVariable("RIX_INV_CHILD"));
    QFile out(qEnvironmentVariable("RIX_INV_OUT"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    for (int i = 0; i < 300; ++i)
        out.write(QByteArray::number(FaktuurTellers::VolgendOrderNummer(*db)) + '\n');
}

TEST_F(Tellers, TwoWorkstationsNeverTakeOneOrderNumber)
{
    QList<QProcess*> kinderen;
    QStringList uitvoer;
    for (const char* naam : {"a.txt", "b.txt"}) {
        uitvoer << map.file(QString::fromLatin1(naam));
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RIX_INV_CHILD", map.path());
        env.insert("RIX_INV_OUT", uitvoer.last());
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=TellersKind.NeemOrderNummers"});
        kinderen << p;
    }
    for (QProcess* p : kinderen) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        delete p;
    }
    QSet<qint64> gezien;
    for (const QString& bestand : uitvoer) {
        QFile f(bestand);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& regel : f.readAll().split('\n'))
            if (!regel.isEmpty())
                gezien.insert(regel.toLongLong());
    }
    EXPECT_EQ(gezien.size(), 600);
    EXPECT_EQ(FaktuurTellers::Lees(*a).laatsteOrderNummer, 600);
}

// Alone a number is used at once (a cancelled order keeps it); in a caller's transaction it
// goes back with that transaction.
TEST_F(Tellers, AnOrderNumberIsCommittedAloneAndUndoneWithItsCaller)
{
    EXPECT_EQ(FaktuurTellers::VolgendOrderNummer(*a), 1);
    EXPECT_EQ(FaktuurTellers::Lees(*b).laatsteOrderNummer, 1);

    a->StartTransaction();
    EXPECT_EQ(FaktuurTellers::VolgendOrderNummer(*a), 2);
    a->Rollback();
    EXPECT_EQ(FaktuurTellers::VolgendOrderNummer(*b), 2);
    EXPECT_EQ(FaktuurTellers::Lees(*a).laatsteOrderNummer, 2);
}

// The invoice run sets the last number only where it found it: a second workstation that
// moved it meanwhile keeps its number.
TEST_F(Tellers, TheLastInvoiceNumberMovesOnlyFromWhereItWasRead)
{
    struct Case {
        const char* naam;
        QVariant opgeslagen;
        qint64 van, naar;
        bool verzet;
        qint64 daarna;
    };
    for (const Case& c : {Case{"100 naar 105", 100, 100, 105, true, 105},
                          Case{"een ander was eerder", 101, 100, 105, false, 101},
                          Case{"leeg leest 0", QVariant(), 0, 3, true, 3},
                          Case{"niets te verzetten", 100, 100, 100, false, 100}}) {
        a->Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = ?"), {c.opgeslagen});
        b->StartTransaction();
        EXPECT_EQ(FaktuurTellers::ZetLaatsteFactuurNummer(*b, c.van, c.naar), c.verzet) << c.naam;
        b->Commit();
        EXPECT_EQ(FaktuurTellers::Lees(*a).laatsteFactuurNummer, c.daarna) << c.naam;
    }
    // Two workstations that read the same number: the second one's move fails.
    a->Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 200"));
    EXPECT_TRUE(FaktuurTellers::ZetLaatsteFactuurNummer(*a, 200, 210));
    EXPECT_FALSE(FaktuurTellers::ZetLaatsteFactuurNummer(*b, 200, 204));
    EXPECT_EQ(FaktuurTellers::Lees(*b).laatsteFactuurNummer, 210);
}

// ---- the other workstation of the test below (skipped in a normal run): makes the counter row
// with 7 in a transaction of its own and says whether it could.
TEST(TellersKind, MaakFactuurTeller)
{
    if (!qEnvironmentVariableIsSet("RIX_INV_TELLER"))
        GTEST_SKIP();
    auto db = open(qEnvironmentVariable("RIX_INV_TELLER"));
    QFile out(qEnvironmentVariable("RIX_INV_OUT"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    rix::db::Transaction t(*db);
    const bool gemaakt = FaktuurTellers::ZetLaatsteFactuurNummer(*db, 0, 7);
    t.Commit();
    out.write(gemaakt ? "gemaakt" : "geweigerd");
}

// A company without its counter row reads 0; the first run that applies makes the row with its
// last number inside its own transaction (undone with it); a second workstation that read 0 as
// well and applies while the first one's row is not yet committed waits, then is refused.
TEST_F(Tellers, AMissingCounterRowIsMadeByTheFirstRunOnly)
{
    a->Execute(QStringLiteral("DELETE FROM LstNum"));
    EXPECT_EQ(FaktuurTellers::Lees(*a).laatsteFactuurNummer, 0);
    a->StartTransaction();
    EXPECT_TRUE(FaktuurTellers::ZetLaatsteFactuurNummer(*a, 0, 3));
    a->Rollback();
    EXPECT_EQ(a->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM LstNum")).toInt(), 0);

    a->StartTransaction();
    EXPECT_TRUE(FaktuurTellers::ZetLaatsteFactuurNummer(*a, 0, 3));
    const QString uitvoer = map.file(QStringLiteral("teller.txt"));
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("RIX_INV_TELLER", map.path());
    env.insert("RIX_INV_OUT", uitvoer);
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=TellersKind.MaakFactuurTeller")});
    ASSERT_TRUE(kind.waitForStarted());
    // The other workstation gets to its statement while this one still holds its new row.
    QThread::msleep(1500);
    a->Commit();
    ASSERT_TRUE(kind.waitForFinished(120000));
    EXPECT_EQ(kind.exitCode(), 0) << kind.readAllStandardOutput().toStdString();
    QFile f(uitvoer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("geweigerd"));
    EXPECT_EQ(b->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM LstNum")).toInt(), 1);
    const rix::invoicing::FaktuurTellerStand stand = FaktuurTellers::Lees(*b);
    EXPECT_EQ(stand.laatsteFactuurNummer, 3);
    EXPECT_EQ(stand.laatsteOrderNummer, 0);
    // From here it is an ordinary counter.
    EXPECT_EQ(FaktuurTellers::VolgendOrderNummer(*b), 1);
}

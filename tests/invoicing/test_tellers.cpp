// The invoicing counters shared by every workstation of a company. The second workstation is
// this test program run again with a filter and RIX_INV_CHILD set.
#include "data/tables.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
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

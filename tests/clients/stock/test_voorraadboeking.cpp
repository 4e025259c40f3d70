// The stock ledger: numbering in booking order, balances, refusals, and several workstations
// booking one article at once.
#include "clients/stock/ondvoko_regels.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "support/tweedewerkplek.h"

#include <QCoreApplication>
#include <QProcess>

using rix::clients::stock::VoorraadBoeking;
using rix::clients::stock::VoorraadGeweigerd;

namespace
{

class Voorraad : public OrmvaleTest
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("RIX_VRD_CHILD"))
            GTEST_SKIP();
        OrmvaleTest::SetUp();
        if (IsSkipped())
            return;
        seed->artikel(10, QStringLiteral("Appels"), 2.50);
    }
    // The ledger of an article: VolgNr, date, correction, balance, in VolgNr order.
    QList<QVariantList> grootboek(int kode)
    {
        QList<QVariantList> l;
        rix::db::Statement q(db(),
                             QStringLiteral("SELECT VolgNr, VokoDat, Correct, Aantal FROM VoOrm "
                                            "WHERE Kode = ? ORDER BY VolgNr"));
        for (q.exec({kode}); q.next();)
            l << QVariantList{q.value(0).toInt(),
                              QDate::fromString(q.value(1).toString().left(10), Qt::ISODate),
                              q.value(2).toInt(), q.value(3).toInt()};
        return l;
    }
    int totaal(int kode)
    {
        return waarde(QStringLiteral("SELECT Aantal FROM VoTot WHERE Kode = ?"), {kode}).toInt();
    }
};

} // namespace

TEST_F(Voorraad, TheFirstCorrectionStartsTheLedgerAndTheTotal)
{
    EXPECT_FALSE(VoorraadBoeking::LaatsteBeweging(db(), 10));
    const auto b = VoorraadBoeking::Boek(db(), 10, vandaag, 25, QStringLiteral("Inkoop"));
    EXPECT_EQ(b.volgNr, 1);
    EXPECT_EQ(b.aantal, 25);
    EXPECT_EQ(grootboek(10), (QList<QVariantList>{{1, vandaag, 25, 25}}));
    EXPECT_EQ(totaal(10), 25);
    EXPECT_EQ(seed->aantal("VoTot"), 1);
}

// A back-dated correction is numbered and balanced in booking order; the next booking goes on
// from the highest number, not from the latest date, and the total is the last balance.
TEST_F(Voorraad, ABackDatedCorrectionKeepsTheBookingOrder)
{
    const QDate juni1(2026, 6, 1), juni10(2026, 6, 10);
    VoorraadBoeking::Boek(db(), 10, vandaag, 10, QStringLiteral("Inkoop"));
    VoorraadBoeking::Boek(db(), 10, juni1, -3, QStringLiteral("Breuk"));
    const auto laatste = VoorraadBoeking::LaatsteBeweging(db(), 10);
    ASSERT_TRUE(laatste);
    EXPECT_EQ(laatste->volgNr, 2);
    EXPECT_EQ(laatste->datum, juni1);
    EXPECT_EQ(laatste->omschrijving, QStringLiteral("Breuk"));
    VoorraadBoeking::Boek(db(), 10, juni10, 5, QStringLiteral("Inkoop"));
    EXPECT_EQ(grootboek(10),
              (QList<QVariantList>{{1, vandaag, 10, 10}, {2, juni1, -3, 7}, {3, juni10, 5, 12}}));
    EXPECT_EQ(totaal(10), 12);
}

TEST_F(Voorraad, OnlyAWholeNumberUpTo30000EitherWayIsACorrection)
{
    const struct {
        const char* tekst;
        std::optional<int> correctie;
    } gevallen[] = {
        {"30000", 30000}, {"-30000", -30000}, {"30001", {}}, {"-30001", {}}, {"0", {}},  {"", {}},
        {"1.5", {}},      {"1.000", {}},      {"abc", {}},   {"-", {}},      {" 7 ", 7},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(VoorraadBoeking::Correctie(QString::fromLatin1(g.tekst)), g.correctie) << g.tekst;
}

TEST_F(Voorraad, AnArticleMarkedNotToKeepStockTakesNoCorrection)
{
    const struct {
        QVariant vlag; // invalid: no OrmArt row at all
        bool bijhouden;
    } gevallen[] = {{"N", false}, {"n", false}, {"J", true}, {"", true}, {QVariant(), true}};
    int kode = 100;
    for (const auto& g : gevallen) {
        ++kode;
        seed->artikel(kode, QStringLiteral("Artikel"), 1.0);
        if (g.vlag.isValid())
            seed->rij(QStringLiteral("OrmArt"), {{"Kode", kode}, {"VrRdWelNiet", g.vlag}});
        EXPECT_EQ(VoorraadBoeking::Bijhouden(db(), kode), g.bijhouden)
            << g.vlag.toString().toStdString();
        if (g.bijhouden) {
            EXPECT_EQ(VoorraadBoeking::Boek(db(), kode, vandaag, 1, {}).volgNr, 1);
        } else {
            EXPECT_THROW(VoorraadBoeking::Boek(db(), kode, vandaag, 1, {}), VoorraadGeweigerd);
            EXPECT_FALSE(VoorraadBoeking::LaatsteBeweging(db(), kode));
            EXPECT_TRUE(
                waarde(QStringLiteral("SELECT Aantal FROM VoTot WHERE Kode = ?"), {kode}).isNull());
        }
    }
}

// Two connections of one company booking the same article in turn: each reads what the other
// wrote, so the numbers follow on and the balance adds up.
TEST_F(Voorraad, TwoConnectionsInTurnContinueEachOthersLedger)
{
    rix::db::Database ander;
    ander.SetPath(db().Path());
    ander.Open();
    for (int i = 0; i < 6; ++i)
        VoorraadBoeking::Boek(i % 2 ? ander : db(), 10, vandaag, i + 1, {});
    const auto l = grootboek(10);
    ASSERT_EQ(l.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l[i][0].toInt(), i + 1);
    EXPECT_EQ(l.last()[3].toInt(), 21);
    EXPECT_EQ(totaal(10), 21);
}

// What a workstation books in round i: in and out, never nil.
static int correctieVanRonde(int i)
{
    static const int reeks[] = {5, -2, 3, -1, 7, -4};
    return reeks[i % 6];
}

// A second workstation: books one article many times.
TEST(VoorraadKind, BoekVeelKeer)
{
    if (!qEnvironmentVariableIsSet("RIX_VRD_CHILD"))
        GTEST_SKIP();
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::stock::registerTables();
    rix::db::Database db;
    db.SetPath(qEnvironmentVariable("RIX_VRD_CHILD"));
    db.Open();
    for (int i = 0; i < rix::test::werkplekRondes(150); ++i)
        VoorraadBoeking::Boek(db, 10, QDate(2026, 6, 15), correctieVanRonde(i),
                              QStringLiteral("Werkplek"));
}

// Two workstations booking one article at the same time, in and out: every booking lands with
// its own number, each balance is the one before plus its correction, and the stock is the sum
// of the bookings (no update of the total lost between the two).
TEST_F(Voorraad, TwoWorkstationsBookingOneArticleBothLand)
{
    const int rondes = rix::test::werkplekRondes(150);
    QList<QProcess*> kinderen;
    for (int k = 0; k < 2; ++k) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RIX_VRD_CHILD", db().Path());
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=VoorraadKind.*"});
        kinderen << p;
    }
    for (QProcess* p : kinderen) {
        EXPECT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        delete p;
    }
    int verwacht = 0;
    for (int i = 0; i < rondes; ++i)
        verwacht += 2 * correctieVanRonde(i);
    const auto l = grootboek(10);
    ASSERT_EQ(l.size(), 2 * rondes);
    int saldo = 0;
    for (int i = 0; i < l.size(); ++i) {
        saldo += l[i][2].toInt();
        EXPECT_EQ(l[i][0].toInt(), i + 1);
        EXPECT_EQ(l[i][3].toInt(), saldo) << "VolgNr " << i + 1;
    }
    EXPECT_EQ(saldo, verwacht);
    EXPECT_EQ(totaal(10), verwacht);
}

// Two workstations collect savings points for one company at the same moment: each keeps its
// own TmpSpaar, so neither adds to nor empties the other's rows. The second workstation is this
// test program run again with RIX_SPAAR_KIND set to the company folder.
#include "clients/layouts/afdsppt_regels.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/paths.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;

namespace
{

const char* const KindVariabele = "RIX_SPAAR_KIND";
const SpaarpuntenSelectie Maart{QDate(2026, 3, 1), QDate(2026, 3, 31), 0, 99999999};

QList<int> debiteuren(rix::db::Database& db)
{
    QList<int> l;
    rix::db::Statement q(db, QStringLiteral("SELECT DebiteurNummer FROM TmpSpaar ORDER BY "
                                            "DebiteurNummer"));
    for (q.exec(); q.next();)
        l << q.value(0).toInt();
    return l;
}

} // namespace

// ---- the second workstation (skipped in a normal run)
TEST(SpaarpuntenKind, VerzameltDebiteur200)
{
    if (!qEnvironmentVariableIsSet(KindVariabele))
        GTEST_SKIP();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::layouts::registerTables();
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(qEnvironmentVariable(KindVariabele));
    db.Open();
    SpaarpuntenSelectie s = Maart;
    s.vanafDebiteur = s.totEnMetDebiteur = 200;
    VulSpaarpunten(db, s);
    EXPECT_EQ(debiteuren(db), QList<int>{200});
}

// ---- the first workstation
using SpaarpuntenWerkplekken = KlantTest;

TEST_F(SpaarpuntenWerkplekken, EachWorkstationKeepsItsOwnScratchRows)
{
    if (qEnvironmentVariableIsSet(KindVariabele))
        GTEST_SKIP();
    const rix::test::Velden kop{{"Afleverdatum", QDate(2026, 3, 2)}, {"Status", 4}};
    seed->order(1, 100, kop).regel(10, 1, 1, {{"SpaarPunten", 1}});
    seed->order(2, 200, kop).regel(10, 1, 1, {{"SpaarPunten", 2}});
    SpaarpuntenSelectie s = Maart;
    s.vanafDebiteur = s.totEnMetDebiteur = 100;
    VulSpaarpunten(db(), s);

    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(KindVariabele, rix::sys::Paths::companyFolder(1));
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=SpaarpuntenKind.*")});
    ASSERT_TRUE(kind.waitForStarted());
    ASSERT_TRUE(kind.waitForFinished(120000));
    const QByteArray uit = kind.readAllStandardOutput();
    ASSERT_EQ(kind.exitCode(), 0) << uit.toStdString();
    EXPECT_TRUE(uit.contains("[  PASSED  ] 1 test")) << uit.toStdString();
    EXPECT_EQ(debiteuren(db()), QList<int>{100});
}

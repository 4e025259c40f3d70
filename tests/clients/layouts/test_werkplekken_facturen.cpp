// Two workstations invoice the same variant-7 orders: the second runs its whole run while the
// first still asks "Wilt u doorboeken?". The first one's "&Ja" then finds the counter moved and
// writes nothing; the other's invoices stand. The second workstation is this test program run
// again with RIX_V7_KIND set to the company folder.
#include "clients/layouts/onwfactv_regels.h"
#include "clients/layouts/tarvklantrun.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/paths.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

const char* const KindVariabele = "RIX_V7_KIND";

KlantRunParameters definitief()
{
    KlantRunParameters p;
    p.modus = FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 15);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 7;
    KlantBedrijf b;
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    b.rekeningDebiteur = QStringLiteral("1300");
    b.rekeningKoersVerschil = QStringLiteral("8900");
    p.bedrijf = b;
    return p;
}

// Runs something while the run asks "Wilt u doorboeken?", then answers.
class TussendoorResponder : public TestResponder
{
public:
    std::function<void()> tussendoor;
    Button message(const rix::ui::MessageRecord& m) override
    {
        if (tussendoor && m.text == QLatin1String("Wilt u doorboeken?")) {
            auto f = std::move(tussendoor);
            tussendoor = nullptr;
            f();
        }
        return TestResponder::message(m);
    }
};

} // namespace

// ---- the second workstation (skipped in a normal run)
TEST(Variant7Kind, FactureertEnBoektDoor)
{
    if (!qEnvironmentVariableIsSet(KindVariabele))
        GTEST_SKIP();
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::layouts::registerTables();
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(qEnvironmentVariable(KindVariabele));
    db.Open();
    rix::test::PrintCapture prints;
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    TarvKlantRun run;
    EXPECT_EQ(KlantRun(db, tarvParameters(definitief()), run), (QList<qint64>{41, 42}));
}

// ---- the first workstation
using Variant7Werkplekken = KlantFactuurTest;

TEST_F(Variant7Werkplekken, TheSecondRunsNumbersStandTheFirstWritesNothing)
{
    if (qEnvironmentVariableIsSet(KindVariabele))
        GTEST_SKIP();
    seed->debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
        .artikel(10, QStringLiteral("Peren"), 10.00, {{"GBRKode", "8100"}});
    for (int n : {1, 2})
        seed->order(n, 1200, {{"Status", 2}, {"BTWHoog", 21.0}, {"DebiteurNaam", "Jansen"}})
            .regel(10, 1, 10.00, {{"BTWKode", "H"}});
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 40"));

    rix::test::PrintCapture prints;
    QByteArray uit;
    int kindKode = -1;
    {
        TussendoorResponder responder;
        responder.tussendoor = [&] {
            QProcess kind;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(KindVariabele, rix::sys::Paths::companyFolder(1));
            kind.setProcessEnvironment(env);
            kind.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=Variant7Kind.*")});
            if (kind.waitForStarted() && kind.waitForFinished(120000))
                kindKode = kind.exitCode();
            uit = kind.readAllStandardOutput();
        };
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, rix::invoicing::factuurnummersGebruiktTekst());
        TarvKlantRun run;
        EXPECT_TRUE(KlantRun(db(), tarvParameters(definitief()), run).isEmpty());
    }
    ASSERT_EQ(kindKode, 0) << uit.toStdString();
    EXPECT_TRUE(uit.contains("[  PASSED  ] 1 test")) << uit.toStdString();
    // Both workstations printed 41 and 42; only the second one's run is in the books.
    EXPECT_EQ(teksten(prints.jobs().value(0).document, "FactuurNummer"), (QStringList{"41", "42"}));
    EXPECT_EQ(rix::invoicing::FaktuurTellers::Lees(db()).laatsteFactuurNummer, 42);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 2);
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM facthfd WHERE Status = 3")).toInt(),
        2);
    EXPECT_DOUBLE_EQ(db().SelectValue(QStringLiteral("SELECT SUM(Bedrag) FROM DoorbGbr WHERE "
                                                     "Rekeningnummer = '8100'"))
                         .toDouble(),
                     20.0);
}

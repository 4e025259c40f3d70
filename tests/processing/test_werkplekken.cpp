// Two workstations process memorial periods of one company at the same moment, their lines on
// one account and date without invoice numbers: every booking is processed once, and every
// ledger mutation keeps a key of its own (document number 0, sequence numbers apart). The
// second workstation is this test program run again with RIX_VERWERK_KIND set.
#include "processing/verwalg_regels.h"
#include "processing/verwerkbedrijf.h"
#include "support/bedrijf.h"

#include <QCoreApplication>
#include <QProcess>

using namespace rix::processing;
using rix::test::Batch;
using rix::test::Bedrijf;
using rix::test::DagboekSoort;

namespace
{

constexpr int Rondes = 150;
const QDate Datum(2024, 3, 12);
const char* const KindVariabele = "RIX_VERWERK_KIND";

// Processes the periods 1 .. Rondes of a memorial journal one by one, as a user would: a period
// that fails (the other workstation holds what it needs) is tried again.
int verwerkAlles(rix::db::Database& db, int dagboek)
{
    AfschriftVerwerking v(db, AfschriftVerwerking::memoriaal(), {"1300", "1600", "8950", "8900"});
    const Vragen vragen{[](const Melding&) {},
                        [](const Journaalperiode&, const Datumvraag&) { return Datum; },
                        [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 0)); }};
    int fouten = 0;
    for (int per = 1; per <= Rondes; ++per) {
        try {
            verwerkPeriode(db, v, {dagboek, 2024, per, QStringLiteral("Memoriaal")}, vragen);
        } catch (const VerwerkFout&) {
            ++fouten;
            --per;
            if (fouten > Rondes)
                throw;
        }
    }
    return fouten;
}

} // namespace

// ---- the second workstation (skipped in a normal run)

class WerkplekKind : public rix::test::VerwerkBedrijf
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(KindVariabele))
            GTEST_SKIP();
        registerAllTables();
        eigen_.SetPath(qEnvironmentVariable(KindVariabele));
        eigen_.Open();
    }
};

TEST_F(WerkplekKind, VerwerktJournaal41)
{
    verwerkAlles(db(), 41);
}

// ---- the first workstation

class TweeWerkplekken : public rix::test::VerwerkBedrijf
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(KindVariabele))
            GTEST_SKIP();
        VerwerkBedrijf::SetUp();
        if (IsSkipped())
            return;
        afschriftBedrijf();
        Bedrijf b(db());
        b.dagboek(41, "Memoriaal 2", DagboekSoort::Memoriaal, {{"Afkorting", "MM2"}});
        for (int per = 1; per <= Rondes; ++per)
            for (int dagboek : {40, 41})
                b.memoriaal(Batch{dagboek, 2024, per}, 1)
                    .grootboek(Datum, "4000", per, 0)
                    .grootboek(Datum, "8000", 0, per);
    }
};

TEST_F(TweeWerkplekken, VerwerkenTegelijkOpEenRekeningZonderFactuurnummer)
{
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(KindVariabele, dir.path());
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=WerkplekKind.VerwerktJournaal41")});
    ASSERT_TRUE(kind.waitForStarted());
    verwerkAlles(db(), 40);
    ASSERT_TRUE(kind.waitForFinished(300000));
    ASSERT_EQ(kind.exitCode(), 0) << kind.readAllStandardOutput().toStdString();

    const int mutaties = tel("gmmut");
    const int sleutels =
        waarde("SELECT COUNT(*) AS n FROM (SELECT DISTINCT Rekeningnummer, Boekstukdatum, "
               "Boekstuknr, Volgnr FROM gmmut) k")
            .toInt();
    const int verloren = tel("Memboek") + tel("Memrg");
    const int dubbel = tel("HmHFbkmg") - 2 * Rondes;
    EXPECT_EQ(verloren, 0) << "bookings left unprocessed";
    EXPECT_EQ(dubbel, 0) << "bookings processed twice";
    EXPECT_EQ(mutaties, 4 * Rondes);
    EXPECT_EQ(mutaties - sleutels, 0) << "ledger mutations sharing one key";
    EXPECT_EQ(tel("gmmut", "Boekstuknr IS NULL"), 0);
    EXPECT_EQ(waarde("SELECT MAX(Volgnr) AS m FROM gmmut WHERE Rekeningnummer = '4000'").toInt(),
              2 * Rondes - 1);
    EXPECT_EQ(saldoCenten(), 0);
}

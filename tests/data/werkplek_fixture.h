#pragma once
// Two workstations on one company: the company on SQLite, or on the run's server when
// RIX_DB_SERVER names one (an installation of its own per test). The second workstation is
// this test program run again with one test selected; it opens the same company.
#include "data/faktuurregels.h"
#include "data/hoofddm.h"
#include "data/opstart.h"
#include "data/tables.h"
#include "invoer_fixture.h"
#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "support/testresponder.h"
#include "support/tweedewerkplek.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

namespace werkplek
{

inline QString serverMap()
{
    return qEnvironmentVariable("RIX_DB_SERVER");
}

inline rix::data::DatabaseSettings serverInstellingen(const QString& voorvoegsel)
{
    return {serverMap(), 5432, voorvoegsel, QStringLiteral("rix")};
}

inline bool verbindServer(const QString& voorvoegsel)
{
    return rix::data::ConnectDatabaseServer(
        serverInstellingen(voorvoegsel),
        [](rix::data::MessageKind, const QString& m) { ADD_FAILURE() << m.toStdString(); });
}

// The sales entry screen's part the rules call back into.
class Scherm : public rix::data::FaktuurInvoerScherm
{
public:
    explicit Scherm(rix::db::DataSet& regels) : regels_(regels) {}
    rix::data::RegelBedragen& Bedragen() override { return bedragen; }
    bool RegelsWissen() const override { return false; }
    void Initbedrag() override
    {
        rix::data::HerlaadRegelBedragen(regels_, rix::data::InvoerLid::Verkoop, bedragen);
    }
    void Berekentotaal() override {}
    void VoorRegelVerwijderen(rix::db::DataSet&) override {}
    void RegelHernummerd(rix::db::DataSet&, int, int) override {}
    rix::data::RegelBedragen bedragen;

private:
    rix::db::DataSet& regels_;
};

// Sales journal 10 numbering bookings and invoices, batch (10, 2024, periode) open in the
// module.
inline void openVerkoop(THoofddatamodule& dm, Scherm*& scherm, int periode = 3)
{
    scherm = new Scherm(*dm.InboekenverkoopRegeltabel);
    dm.RegistreerVerkoopInvoer(scherm);
    dm.Inbverkperdagboektabel->Open();
    dm.Inbverkperdagboektabel->Locate(QStringLiteral("Dagboekkode;Boekjaar;Periode"),
                                      {10, 2024, periode});
    dm.Inboekenverkoophoofdtabel->Open();
    dm.InboekenverkoopRegeltabel->Open();
}

} // namespace werkplek

class WerkplekTest : public InvoerTest
{
protected:
    void SetUp() override
    {
        if (!werkplek::serverMap().isEmpty()) {
            if (!QFileInfo::exists(werkplek::serverMap() + QStringLiteral("/.s.PGSQL.5432")))
                GTEST_SKIP() << "De server van de run is er niet";
            voorvoegsel =
                QStringLiteral("rixw%1").arg(QRandomGenerator::global()->generate() & 0xffffff);
            ASSERT_TRUE(werkplek::verbindServer(voorvoegsel));
        }
        InvoerTest::SetUp();
        antwoord.answerAlways(rix::ui::Button::OK); // "Volgnummer ... wordt al keer eerder"
        dm = Hoofddatamodule;
        b->dagboek(10, QStringLiteral("Verkopen"), rix::test::DagboekSoort::Verkoop,
                   {{"Autovolgnr", true},
                    {"Laatstevolgnr", 0},
                    {"AutoFaktnummer", true},
                    {"LaatsteFaktuurnummer", 0}})
            .grootboek("8000", "Omzet")
            .debiteur(1200, "Jansen BV");
    }
    void TearDown() override
    {
        if (scherm) {
            dm->RegistreerVerkoopInvoer(nullptr);
            delete scherm;
        }
        InvoerTest::TearDown();
        if (!rix::db::Backend::onServer())
            return;
        for (const char* map : {"Data", "Default", "1"}) {
            try {
                rix::db::dropServerDatabase(rix::db::serverDatabaseName(QString::fromUtf8(map)));
            } catch (const rix::db::DatabaseError&) {
            }
        }
        rix::db::Backend::useServer({});
    }

    // The other workstation: `test` of WerkplekAnder with `extra` for it.
    QProcess* startAnder(const QString& test, const QString& extra = {}, int periode = 3)
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RIX_WERKPLEK_BASIS"), base);
        env.insert(QStringLiteral("RIX_WERKPLEK_VOORVOEGSEL"), voorvoegsel);
        env.insert(QStringLiteral("RIX_WERKPLEK_EXTRA"), extra);
        env.insert(QStringLiteral("RIX_WERKPLEK_PERIODE"), QString::number(periode));
        QFile::remove(gereedBestand());
        env.insert(QStringLiteral("RIX_WERKPLEK_GEREED"), gereedBestand());
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=WerkplekAnderTest.") + test});
        return p;
    }
    // Until the other has opened the company and is about to begin its rounds (it called
    // gereed()), so that both sides' rounds run at once however slowly the other started.
    bool wachtOpAnder(QProcess* p)
    {
        return rix::test::wachtTot(
                   [&] {
                       return QFileInfo::exists(gereedBestand()) ||
                              p->state() == QProcess::NotRunning;
                   },
                   "the other workstation to begin") &&
               QFileInfo::exists(gereedBestand());
    }
    QString gereedBestand() const { return dir.file(QStringLiteral("ander-gereed")); }
    // The other's "RESULT " lines, once it ended well.
    static QString uitkomst(QProcess* p, int ms = rix::test::HangMs)
    {
        EXPECT_TRUE(p->state() == QProcess::NotRunning || p->waitForFinished(ms))
            << "hung: the other workstation did not end within " << ms / 1000 << " s";
        const QString alles = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0)
            << alles.toStdString() << p->readAllStandardError().toStdString();
        QString uit;
        for (const QString& regel : alles.split(u'\n'))
            if (regel.startsWith(QStringLiteral("RESULT ")))
                uit += regel.mid(7) + u'\n';
        delete p;
        return uit.trimmed();
    }

    // A value as stored now, read on a connection of its own (this program's own may still
    // read an older state through a cursor it keeps open).
    QVariant opgeslagen(const QString& sql)
    {
        rix::db::Database vers;
        vers.SetPath(rix::sys::Paths::companyFolder(1));
        vers.Open();
        return vers.SelectValue(sql);
    }

    void openVerkoop()
    {
        if (scherm)
            return;
        for (int periode : {3, 4})
            db().Execute(QStringLiteral("INSERT INTO vrkphfd (Dagboekkode, Boekjaar, Periode) "
                                        "SELECT 10, 2024, ? WHERE NOT EXISTS (SELECT 1 FROM "
                                        "vrkphfd WHERE Dagboekkode = 10 AND Boekjaar = 2024 AND "
                                        "Periode = ?)"),
                         {periode, periode});
        werkplek::openVerkoop(*dm, scherm);
    }

    rix::ui::TestResponder antwoord;
    THoofddatamodule* dm = nullptr;
    werkplek::Scherm* scherm = nullptr;
    QString voorvoegsel;
};

// The other workstation's side: the same installation and company, as user Pietersen.
class WerkplekAnderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("RIX_WERKPLEK_BASIS"))
            GTEST_SKIP();
        const QString voorvoegsel = qEnvironmentVariable("RIX_WERKPLEK_VOORVOEGSEL");
        if (!voorvoegsel.isEmpty()) {
            ASSERT_TRUE(werkplek::verbindServer(voorvoegsel));
        }
        rix::sys::Paths::setBaseOverride(qEnvironmentVariable("RIX_WERKPLEK_BASIS"));
        rix::data::registerTables();
        rix::db::Session::SetUserName(QStringLiteral("Pietersen"));
        dm = rix::data::createHoofddatamodule();
        dm->OpenDatabases(QString(), rix::sys::Paths::dataFolder());
        dm->SelecteerBedrijf(1, QStringLiteral("Proef BV"));
        antwoord.answerAlways(rix::ui::Button::OK);
        werkplek::openVerkoop(*dm, scherm, qEnvironmentVariableIntValue("RIX_WERKPLEK_PERIODE"));
    }
    void TearDown() override
    {
        if (!dm)
            return;
        dm->RegistreerVerkoopInvoer(nullptr);
        delete scherm;
        dm->SluitAlles();
        rix::data::freeHoofddatamodule();
        if (rix::db::Backend::onServer())
            rix::db::Backend::useServer({});
    }
    static QString extra() { return qEnvironmentVariable("RIX_WERKPLEK_EXTRA"); }
    // Set up: the first workstation may begin its rounds beside this one's.
    static void gereed()
    {
        QFile(qEnvironmentVariable("RIX_WERKPLEK_GEREED")).open(QIODevice::WriteOnly);
    }
    static void resultaat(const QString& tekst)
    {
        printf("RESULT %s\n", qPrintable(tekst));
        fflush(stdout);
    }

    rix::ui::TestResponder antwoord;
    THoofddatamodule* dm = nullptr;
    werkplek::Scherm* scherm = nullptr;
};

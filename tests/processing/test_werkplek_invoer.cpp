// Processing a period while another workstation keeps entering in it: the clean-up never
// removes the period row under a booking being saved, every booking is processed once, and
// every line that reaches the history has its ledger row; lines added to a booking while it
// is processed are either refused or posted with it. On SQLite and on the run's server.
#include "data/algemeentabelset.h"
#include "data/boekingopslag.h"
#include "data/globals.h"
#include "data/invoerregels.h"
#include "data/journaalteller.h"
#include "data/myerrors.h"
#include "data/werkplek_fixture.h"
#include "entry/inbfakt1_regels.h"
#include "platform/db/table.h"
#include "processing/processing.h"
#include "processing/verwalg_regels.h"
#include "processing/verwbasis_regels.h"
#include "processing/verwinkvrk_regels.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using rix::entry::ZoekOfMaakBatch;

using rix::data::InvoerLid;
using rix::data::JournaalTeller;
using namespace rix::processing;

namespace
{

rix::db::Field& veld(rix::db::DataSet* t, const char* naam)
{
    return *t->FieldByName(QLatin1String(naam));
}

// One sales invoice as the screen enters it, with the journal's next invoice number; a
// number taken meanwhile starts it over.
bool boek(THoofddatamodule& dm)
{
    rix::db::Database& db = *dm.RixDatabase;
    rix::db::Table* h = dm.Inboekenverkoophoofdtabel;
    rix::db::Table* r = dm.InboekenverkoopRegeltabel;
    for (int poging = 0; poging < 100; ++poging) {
        h->Refresh(); // what processing left of the period
        h->Append();
        veld(h, "Faktuurnummer")
            .SetAsInteger(*JournaalTeller::Voorstel(db, 10, JournaalTeller::Soort::Faktuur));
        veld(h, "Debiteurnummer").SetAsInteger(1200);
        veld(h, "BedragV").SetAsFloat(100);
        h->Post();
        r->Append();
        veld(r, "RekeningNummer").SetAsString(QStringLiteral("8000"));
        veld(r, "BedragV").SetAsFloat(100);
        r->Post();
        try {
            dm.Opslag().Opslaan(InvoerLid::Verkoop);
            return true;
        } catch (const rix::data::FaktuurnummerBezet&) {
        } catch (const rix::db::KeyViolationError&) {
        }
        dm.Opslag().Annuleren(InvoerLid::Verkoop);
        h->Refresh();
    }
    return false;
}

} // namespace

class WerkplekVerwerkTest : public WerkplekTest
{
protected:
    void SetUp() override
    {
        rix::processing::registerTables(); // the company gets the processing tables too
        WerkplekTest::SetUp();
    }
};

TEST_F(WerkplekAnderTest, BoektInDePeriode)
{
    // the journal selection: the period row, made anew when processing removed it already
    ZoekOfMaakBatch(*dm->Inbverkperdagboektabel, 10, 2024, 3);
    int geboekt = 0;
    gereed();
    for (int i = 0; i < extra().toInt(); ++i)
        geboekt += boek(*dm) ? 1 : 0;
    resultaat(QString::number(geboekt));
}

TEST_F(WerkplekVerwerkTest, VerwerkenNaastInvoerVerliestGeenBoeking)
{
    b->balansrekening("1600", "Debiteuren");
    db().Execute(QStringLiteral("UPDATE dagbkn SET GBRnummer = '1600', Afkorting = 'VRK' WHERE "
                                "Kode = 10"));
    db().Execute(QStringLiteral("INSERT INTO vrkphfd (Dagboekkode, Boekjaar, Periode, Afgedrukt) "
                                "VALUES (10, 2024, 3, 'J')"));
    const int aantal = rix::test::werkplekRondes(100);
    QProcess* ander = startAnder(QStringLiteral("BoektInDePeriode"), QString::number(aantal));
    ASSERT_TRUE(wachtOpAnder(ander)) << uitkomst(ander).toStdString();

    InkoopVerkoopVerwerking verwerking(db(), InkoopVerkoopVerwerking::Verkoop, QString());
    const Journaalperiode periode{10, 2024, 3, QStringLiteral("Verkoop")};
    QStringList meldingen;
    const Vragen vragen{
        [&](const Melding& m) { meldingen << m.tekst; },
        [](const Journaalperiode&, const Datumvraag&) { return QDate(2024, 3, 31); },
        [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 0)); }};
    auto tel = [this](const char* sql) {
        rix::db::Transaction lezen(db()); // as stored now
        const int n = db().SelectValue(QLatin1String(sql)).toInt();
        lezen.Commit();
        return n;
    };
    const char* zonderBatch =
        "SELECT COUNT(*) AS n FROM vrkpboek b WHERE NOT EXISTS (SELECT 1 FROM vrkphfd p WHERE "
        "p.Dagboekkode = b.Dagboekkode AND p.Boekjaar = b.Boekjaar AND p.Periode = b.Periode)";
    // processing again and again until the other has ended and nothing is left; a run that
    // moved bookings the other stored while it went on shows that both ran at once
    int rondes = 0, zonderBatchrij = 0, ontmoet = 0;
    bool klaar = false;
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (t.elapsed() > rix::test::HangMs) {
            ADD_FAILURE() << "hung: the other workstation did not end booking in "
                          << rix::test::HangMs / 1000 << " s";
            break;
        }
        klaar = klaar || ander->waitForFinished(0) || ander->state() == QProcess::NotRunning;
        zonderBatchrij += tel(zonderBatch);
        // the list offers the periods that have a row and bookings
        if (tel("SELECT COUNT(*) AS n FROM vrkphfd") > 0) {
            const int voor = tel("SELECT COUNT(*) AS n FROM HmHfVkIk");
            verwerkPeriode(db(), verwerking, periode, vragen);
            ++rondes;
            if (!klaar && tel("SELECT COUNT(*) AS n FROM HmHfVkIk") > voor)
                ++ontmoet;
        }
        if (klaar && tel("SELECT COUNT(*) AS n FROM vrkpboek") == 0)
            break;
        if (klaar && tel(zonderBatch) > 0)
            break; // never offered again
    }
    const int geboekt = uitkomst(ander).toInt();
    EXPECT_EQ(geboekt, aantal);
    EXPECT_GT(rondes, 1);
    if (aantal >= 20) {
        EXPECT_GT(ontmoet, 0) << "no processing run met the other workstation's bookings";
    }
    EXPECT_EQ(zonderBatchrij, 0) << "boekingen zonder batchrij";
    EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM vrkpboek"), 0)
        << "niet verwerkt: " << meldingen.value(0).toStdString();
    EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM vrkpbkrg"), 0) << "regels zonder boeking";
    EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM HmHfVkIk"), geboekt) << "niet precies eenmaal";
    EXPECT_EQ(tel("SELECT COUNT(DISTINCT Faktuurnummer) AS n FROM HmHfVkIk"), geboekt);
    EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM Debop"), geboekt);
}

// ---------------------------------------------------------------- every journal kind

namespace
{

// The rounds of the two-process runs below (RIX_WERKPLEK_RONDES sets them); RIX_WERKPLEK_SOAK=n
// runs n times as many.
int rondes(int gewoon)
{
    return rix::test::werkplekRondes(gewoon) *
           qMax(1, qEnvironmentVariableIntValue("RIX_WERKPLEK_SOAK"));
}

// A journal kind as entry stores it and processing moves it.
struct Journaalsoort {
    const char* naam;
    InvoerLid lid;
    int dagboek;
    JournaalTabellen tabellen;
    const char* historieKoppen;
    const char* historieRegels;
    const char* regelBedrag; // a history line's amount
    const char* mutaties;    // the ledger rows of the lines
    const char* openPosten;  // empty: none
};

const Journaalsoort Soorten[] = {
    {"Memoriaal",
     InvoerLid::Memoriaal,
     40,
     {"Memhfd", "Memboek", "Memrg"},
     "HmHFbkmg",
     "HmRGbkmg",
     "COALESCE(Debet, 0) + COALESCE(Credit, 0)",
     "Dagboekkode = 40",
     ""},
    {"Bank",
     InvoerLid::Algemeen,
     30,
     {"bnkhfd", "bnkboek", "bnkbkrg"},
     "HmHFbkmg",
     "HmRGbkmg",
     "COALESCE(Uitgave, 0) + COALESCE(Ontvangst, 0)",
     "Dagboekkode = 30",
     ""},
    {"Inkoop",
     InvoerLid::Inkoop,
     20,
     {"inkphfd", "inkpboek", "inkpbkrg"},
     "HmHfVkIk",
     "HmRgVkIk",
     "BedragNL",
     "Dagboekkode = 20 AND Boekstuknr <> 0",
     "Credop"},
    {"Verkoop",
     InvoerLid::Verkoop,
     10,
     {"vrkphfd", "vrkpboek", "vrkpbkrg"},
     "HmHfVkIk",
     "HmRgVkIk",
     "BedragNL",
     "Dagboekkode = 10 AND Boekstuknr <> 0",
     "Debop"},
};

const Journaalsoort& soortVan(const QString& naam)
{
    for (const Journaalsoort& s : Soorten)
        if (naam == QLatin1String(s.naam))
            return s;
    return Soorten[0];
}

// The statement and memorial screens' part the line rules call back into.
class RegelScherm : public rix::data::RegelInvoerScherm
{
public:
    RegelScherm(rix::db::DataSet& regels, InvoerLid lid) : regels_(regels), lid_(lid) {}
    bool InvoegModus() const override { return true; }
    bool WijzigModus() const override { return false; }
    rix::data::RegelBedragen& Bedragen() override { return bedragen_; }
    void Initbedrag() override { rix::data::HerlaadRegelBedragen(regels_, lid_, bedragen_); }
    void Berekentotaal() override {}

private:
    rix::db::DataSet& regels_;
    InvoerLid lid_;
    rix::data::RegelBedragen bedragen_;
};

// The sales and purchase screens' part.
class FaktuurScherm : public rix::data::FaktuurInvoerScherm
{
public:
    FaktuurScherm(rix::db::DataSet& regels, InvoerLid lid) : regels_(regels), lid_(lid) {}
    rix::data::RegelBedragen& Bedragen() override { return bedragen_; }
    bool RegelsWissen() const override { return false; }
    void Initbedrag() override { rix::data::HerlaadRegelBedragen(regels_, lid_, bedragen_); }
    void Berekentotaal() override {}
    void VoorRegelVerwijderen(rix::db::DataSet&) override {}
    void RegelHernummerd(rix::db::DataSet&, int, int) override {}

private:
    rix::db::DataSet& regels_;
    InvoerLid lid_;
    rix::data::RegelBedragen bedragen_;
};

// The entry member of a kind opened on the batch (dagboek, 2024, 3) of the other workstation,
// as its entry screen opens it; the batch row made when processing removed it.
struct Invoer {
    THoofddatamodule& dm;
    const Journaalsoort& soort;
    std::unique_ptr<RegelScherm> regelScherm;
    std::unique_ptr<rix::data::FaktuurInvoerScherm> faktuurScherm;
    rix::db::Table* batch = nullptr;
    rix::db::Table* hoofd = nullptr;
    rix::db::Table* regels = nullptr;

    Invoer(THoofddatamodule& d, const Journaalsoort& s) : dm(d), soort(s)
    {
        switch (s.lid) {
        case InvoerLid::Memoriaal:
            batch = dm.InbMemperdagboektabel;
            hoofd = dm.InboekenMemhoofdtabel;
            regels = dm.InboekenMemRegeltabel;
            break;
        case InvoerLid::Algemeen: {
            const rix::data::AlgemeenTabelSet set =
                rix::data::algemeenTabelSet(rix::data::AlgemeenBoek::Bank, false);
            AlgemeenHoofdPerDagboekTabel = set.perDagboekTabel;
            AlgemeenHoofdTabel = set.hoofdTabel;
            AlgemeenRegelTabel = set.regelTabel;
            batch = dm.InbAlgemeenperdagboektabel;
            hoofd = dm.InboekenAlgemeenhoofdtabel;
            regels = dm.InboekenAlgemeenRegeltabel;
            batch->SetTableName(set.perDagboekTabel);
            hoofd->SetTableName(set.hoofdTabel);
            regels->SetTableName(set.regelTabel);
            break;
        }
        case InvoerLid::Inkoop:
            batch = dm.Inbinkperdagboektabel;
            hoofd = dm.Inboekeninkoophoofdtabel;
            regels = dm.InboekeninkoopRegeltabel;
            break;
        case InvoerLid::Verkoop:
            batch = dm.Inbverkperdagboektabel;
            hoofd = dm.Inboekenverkoophoofdtabel;
            regels = dm.InboekenverkoopRegeltabel;
            break;
        }
        if (s.lid == InvoerLid::Memoriaal || s.lid == InvoerLid::Algemeen) {
            regelScherm = std::make_unique<RegelScherm>(*regels, s.lid);
            s.lid == InvoerLid::Memoriaal ? dm.RegistreerMemInvoer(regelScherm.get())
                                          : dm.RegistreerAlgemeenInvoer(regelScherm.get());
        } else {
            faktuurScherm = std::make_unique<FaktuurScherm>(*regels, s.lid);
            s.lid == InvoerLid::Inkoop ? dm.RegistreerInkoopInvoer(faktuurScherm.get())
                                       : dm.RegistreerVerkoopInvoer(faktuurScherm.get());
        }
        batch->Open();
        ZoekOfMaakBatch(*batch, s.dagboek, 2024, 3);
        hoofd->Open();
        regels->Open();
    }
    ~Invoer()
    {
        if (soort.lid == InvoerLid::Memoriaal)
            dm.RegistreerMemInvoer(nullptr);
        else if (soort.lid == InvoerLid::Algemeen)
            dm.RegistreerAlgemeenInvoer(nullptr);
        else if (soort.lid == InvoerLid::Inkoop)
            dm.RegistreerInkoopInvoer(nullptr);
        else
            dm.RegistreerVerkoopInvoer(nullptr);
    }
    bool faktuur() const
    {
        return soort.lid == InvoerLid::Inkoop || soort.lid == InvoerLid::Verkoop;
    }

    // A line of `bedrag` as the screen enters it.
    void regel(double bedrag)
    {
        regels->Append();
        if (faktuur()) {
            veld(regels, "RekeningNummer")
                .SetAsString(QLatin1String(soort.lid == InvoerLid::Inkoop ? "4000" : "8000"));
            veld(regels, "BedragV").SetAsFloat(bedrag);
        } else {
            veld(regels, "Rekeningnummer").SetAsString(QStringLiteral("4000"));
            veld(regels, soort.lid == InvoerLid::Memoriaal ? "DebetV" : "UitGaveV")
                .SetAsFloat(bedrag);
        }
        regels->Post();
    }

    // A new booking of two lines, saved; false when it could not be stored.
    bool boek()
    {
        rix::db::Database& db = *dm.RixDatabase;
        for (int poging = 0; poging < 100; ++poging) {
            ZoekOfMaakBatch(*batch, soort.dagboek, 2024, 3);
            hoofd->Refresh(); // what processing left of the period
            hoofd->Append();
            if (faktuur()) {
                veld(hoofd, "Faktuurnummer")
                    .SetAsInteger(*JournaalTeller::Voorstel(db, soort.dagboek,
                                                            JournaalTeller::Soort::Faktuur));
                veld(hoofd, soort.lid == InvoerLid::Inkoop ? "Crediteurnummer" : "Debiteurnummer")
                    .SetAsInteger(soort.lid == InvoerLid::Inkoop ? 700 : 1200);
                veld(hoofd, "BedragV").SetAsFloat(30);
            }
            hoofd->Post();
            regel(10);
            regel(20);
            try {
                dm.Opslag().Opslaan(soort.lid);
                return true;
            } catch (const rix::data::FaktuurnummerBezet&) {
            } catch (const rix::db::KeyViolationError&) {
            }
            dm.Opslag().Annuleren(soort.lid);
        }
        return false;
    }

    // "&Wijzigen" of the first booking shown, one line of 1,00 added, saved. 1: stored, 0: the
    // booking is gone, held or full (nothing written), -1: none shown.
    int regelErbij()
    {
        // the journal selection as it stands now: processing may have removed the period row
        batch->Refresh();
        ZoekOfMaakBatch(*batch, soort.dagboek, 2024, 3);
        hoofd->Refresh();
        if (hoofd->IsEmpty())
            return -1;
        hoofd->First();
        try {
            dm.Opslag().BeginWijzigen(soort.lid);
            regels->Refresh();
            regel(1);
            dm.Opslag().Opslaan(soort.lid);
            return 1;
        } catch (const rix::data::BoekingVerouderd&) {
        } catch (const EMyMelding& e) {
            // a booking the processing runs kept passing by (it was held here each time) can
            // reach its most lines: the line is refused, as entry refuses it
            if (e.code() != rix::data::TeveelRegelsTekst)
                throw;
        } catch (const rix::db::RecordLockedError&) {
        } catch (const rix::db::DatabaseError&) {
            // the server may refuse a save that meets the processing run (a deadlock or a
            // serialisation failure): refused and reported, nothing stored
        }
        dm.Opslag().Annuleren(soort.lid);
        return 0;
    }
};

} // namespace

TEST_F(WerkplekAnderTest, BoektVanSoort)
{
    // extra: "<kind> <number of bookings>"
    const QStringList deel = extra().split(u' ');
    Invoer invoer(*dm, soortVan(deel.value(0)));
    int geboekt = 0;
    gereed();
    for (int i = 0; i < deel.value(1).toInt(); ++i)
        geboekt += invoer.boek() ? 1 : 0;
    resultaat(QString::number(geboekt));
}

TEST_F(WerkplekAnderTest, VoegtRegelsToe)
{
    // extra: "<kind> <signal file>": adds lines to what the period shows until the file is there
    const QStringList deel = extra().split(u' ');
    Invoer invoer(*dm, soortVan(deel.value(0)));
    int erbij = 0, geweigerd = 0;
    QElapsedTimer t;
    t.start();
    gereed();
    while (!QFile::exists(deel.value(1))) {
        if (t.elapsed() > rix::test::HangMs) {
            ADD_FAILURE() << "hung: the first workstation did not end its rounds in "
                          << rix::test::HangMs / 1000 << " s";
            break;
        }
        const int n = invoer.regelErbij();
        erbij += qMax(n, 0);
        geweigerd += n == 0 ? 1 : 0;
        if (n < 0)
            QThread::msleep(1);
    }
    resultaat(QStringLiteral("%1 %2").arg(erbij).arg(geweigerd));
}

class WerkplekSoortTest : public WerkplekVerwerkTest,
                          public ::testing::WithParamInterface<const Journaalsoort*>
{
protected:
    void SetUp() override
    {
        WerkplekVerwerkTest::SetUp();
        if (IsSkipped())
            return;
        b->balansrekening("1100", "Bank")
            .balansrekening("1300", "Debiteuren")
            .balansrekening("1600", "Crediteuren")
            .grootboek("4000", "Kosten")
            .crediteur(700, "Leverancier BV")
            .dagboek(20, QStringLiteral("Inkopen"), rix::test::DagboekSoort::Inkoop,
                     {{"Autovolgnr", true},
                      {"Laatstevolgnr", 0},
                      {"AutoFaktnummer", true},
                      {"LaatsteFaktuurnummer", 0},
                      {"GBRnummer", "1600"},
                      {"Afkorting", "INK"}})
            .dagboek(30, QStringLiteral("Bank"), rix::test::DagboekSoort::Bank,
                     {{"Autovolgnr", true},
                      {"Laatstevolgnr", 0},
                      {"GBRnummer", "1100"},
                      {"Afkorting", "BNK"}})
            .dagboek(40, QStringLiteral("Memoriaal"), rix::test::DagboekSoort::Memoriaal,
                     {{"Autovolgnr", true}, {"Laatstevolgnr", 0}, {"Afkorting", "MEM"}});
        db().Execute(QStringLiteral("UPDATE dagbkn SET GBRnummer = '1300', Afkorting = 'VRK' "
                                    "WHERE Kode = 10"));
    }
    const Journaalsoort& soort() const { return *GetParam(); }

    std::unique_ptr<PeriodeVerwerking> verwerking()
    {
        switch (soort().lid) {
        case InvoerLid::Memoriaal:
            return std::make_unique<AfschriftVerwerking>(
                db(), AfschriftVerwerking::memoriaal(),
                Bedrijfsrekeningen{"1300", "1600", "8950", "8900"});
        case InvoerLid::Algemeen:
            return std::make_unique<AfschriftVerwerking>(
                db(),
                AfschriftVerwerking::algemeen(
                    rix::data::algemeenTabelSet(rix::data::AlgemeenBoek::Bank, true)),
                Bedrijfsrekeningen{"1300", "1600", "8950", "8900"});
        case InvoerLid::Inkoop:
            return std::make_unique<InkoopVerkoopVerwerking>(db(), InkoopVerkoopVerwerking::Inkoop,
                                                             QString());
        case InvoerLid::Verkoop:
            break;
        }
        return std::make_unique<InkoopVerkoopVerwerking>(db(), InkoopVerkoopVerwerking::Verkoop,
                                                         QString());
    }
    // A count as stored now.
    int tel(const QString& sql)
    {
        rix::db::Transaction lezen(db());
        const int n = db().SelectValue(sql).toInt();
        lezen.Commit();
        return n;
    }
    double som(const QString& sql)
    {
        rix::db::Transaction lezen(db());
        const double d = db().SelectValue(sql).toDouble();
        lezen.Commit();
        return d;
    }
    // Processes the period once when it holds bookings; a run that stops (another workstation
    // holds what it needs) is counted, not fatal.
    int fouten = 0;
    QStringList meldingen;
    void verwerkEenmaal(PeriodeVerwerking& v)
    {
        const Vragen vragen{
            [&](const Melding& m) { meldingen << m.tekst; },
            [](const Journaalperiode&, const Datumvraag&) { return QDate(2024, 3, 31); },
            [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 0)); }};
        if (tel("SELECT COUNT(*) AS n FROM " + soort().tabellen.boeking) == 0)
            return;
        try {
            verwerkPeriode(db(), v, {soort().dagboek, 2024, 3, QLatin1String(soort().naam)},
                           vragen);
        } catch (const VerwerkFout& e) {
            ++fouten;
            meldingen << e.melding();
        }
    }
    // What processing left: nothing in the journal, every history line with its ledger row
    // (and amount), no line without its booking.
    void verwachtAllesGeboekt(int regels)
    {
        const Journaalsoort& s = soort();
        const QString dagboek = QStringLiteral(" WHERE Dagboekkode = %1").arg(s.dagboek);
        EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM " + s.tabellen.boeking), 0)
            << meldingen.join(u'|').toStdString();
        EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM " + s.tabellen.regel), 0) << "regels zonder kop";
        EXPECT_EQ(
            tel(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(s.historieRegels) + dagboek),
            regels);
        EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM gmmut WHERE %1").arg(s.mutaties)),
                  regels)
            << "verwerkte regels zonder grootboekmutatie";
        EXPECT_EQ(
            som(QStringLiteral("SELECT SUM(BedragNL) AS s FROM gmmut WHERE %1").arg(s.mutaties)),
            som(QStringLiteral("SELECT SUM(%1) AS s FROM %2")
                    .arg(QLatin1String(s.regelBedrag), s.historieRegels) +
                dagboek));
    }
};

// One workstation enters bookings in a period while this one processes it again and again:
// every booking stored reaches the history once, with a ledger row for each of its lines.
TEST_P(WerkplekSoortTest, VerwerkenNaastInvoerBoektElkeRegel)
{
    const Journaalsoort& s = soort();
    const int aantal = rondes(100);
    QProcess* ander = startAnder(QStringLiteral("BoektVanSoort"),
                                 QStringLiteral("%1 %2").arg(QLatin1String(s.naam)).arg(aantal));
    std::unique_ptr<PeriodeVerwerking> v = verwerking();
    ASSERT_TRUE(wachtOpAnder(ander)) << uitkomst(ander).toStdString();
    const QString historie = QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Dagboekkode = %2")
                                 .arg(QLatin1String(s.historieKoppen))
                                 .arg(s.dagboek);
    // processing until the other has ended and nothing is left; a run that moved bookings the
    // other stored while it went on shows that both ran at once
    int ontmoet = 0;
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (t.elapsed() > rix::test::HangMs) {
            ADD_FAILURE() << "hung: the other workstation did not end booking in "
                          << rix::test::HangMs / 1000 << " s";
            break;
        }
        const bool klaar = ander->state() == QProcess::NotRunning || ander->waitForFinished(0);
        const int voor = tel(historie);
        verwerkEenmaal(*v);
        if (!klaar && tel(historie) > voor)
            ++ontmoet;
        if (klaar && tel("SELECT COUNT(*) AS n FROM " + s.tabellen.boeking) == 0)
            break;
    }
    const int geboekt = uitkomst(ander).toInt();
    EXPECT_EQ(geboekt, aantal);
    if (aantal >= 20) {
        EXPECT_GT(ontmoet, 0) << "no processing run met the other workstation's bookings";
    }
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Dagboekkode = %2")
                      .arg(QLatin1String(s.historieKoppen))
                      .arg(s.dagboek)),
              geboekt)
        << "niet precies eenmaal";
    verwachtAllesGeboekt(2 * geboekt);
    if (*s.openPosten) {
        EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(s.openPosten)), geboekt);
    }
}

// One workstation adds lines to the bookings of a period while this one processes it: a line
// the save reports stored reaches the history with its ledger row; the others are refused.
TEST_P(WerkplekSoortTest, RegelsErbijTerwijlVerwerktWordt)
{
    const Journaalsoort& s = soort();
    if (s.lid != InvoerLid::Memoriaal && s.lid != InvoerLid::Verkoop)
        GTEST_SKIP() << "memoriaal en verkoop dekken beide verwerkingen";
    const QString stop = dir.file(QStringLiteral("klaar"));
    // bookings of one line each, stored as entry stores them, a few per round
    Invoer invoer(*dm, s);
    int regels = 0;
    const auto boekEen = [&] {
        ASSERT_TRUE(invoer.boek());
        regels += 2;
    };
    QProcess* ander = startAnder(QStringLiteral("VoegtRegelsToe"),
                                 QStringLiteral("%1 %2").arg(QLatin1String(s.naam), stop));
    std::unique_ptr<PeriodeVerwerking> v = verwerking();
    // the rounds begin once the other is set up to add lines beside them
    ASSERT_TRUE(wachtOpAnder(ander)) << uitkomst(ander).toStdString();
    const int aantal = rondes(40);
    for (int ronde = 0; ronde < aantal; ++ronde) {
        for (int i = 0; i < 3; ++i)
            boekEen();
        QThread::msleep(QRandomGenerator::global()->bounded(15));
        verwerkEenmaal(*v);
    }
    QFile(stop).open(QIODevice::WriteOnly);
    const QStringList uit = uitkomst(ander).split(u' ');
    for (int i = 0; i < 10 && tel("SELECT COUNT(*) AS n FROM " + s.tabellen.boeking) > 0; ++i)
        verwerkEenmaal(*v);
    const int erbij = uit.value(0).toInt();
    if (aantal >= 10) {
        EXPECT_GT(erbij + uit.value(1).toInt(), 0)
            << "the other workstation met no booking in " << aantal << " rounds";
    }
    verwachtAllesGeboekt(regels + erbij);
}

INSTANTIATE_TEST_SUITE_P(Soorten, WerkplekSoortTest,
                         ::testing::Values(&Soorten[0], &Soorten[1], &Soorten[2], &Soorten[3]),
                         [](const auto& info) { return std::string(info.param->naam); });

// Booking numbers beside processing: one workstation enters memorial and sales bookings with
// the journal's proposed numbers while another processes the same period; no number reaches
// the history twice and the counter never stays behind a number that was moved. And a relation
// deleted on one workstation is never named by a booking another saves. On SQLite and on the
// run's server.
#include "data/boekingopslag.h"
#include "data/journaalteller.h"
#include "data/verwijdercontrole.h"
#include "data/werkplek_fixture.h"
#include "entry/inbfakt1_regels.h"
#include "masterdata/onddeb_regels.h"
#include "platform/db/table.h"
#include "processing/processing.h"
#include "processing/verwalg_regels.h"
#include "processing/verwbasis_regels.h"
#include "processing/verwinkvrk_regels.h"
#include "support/tweedewerkplek.h"

#include <QElapsedTimer>

using rix::data::InvoerLid;
using rix::data::JournaalTeller;
using rix::entry::ZoekOfMaakBatch;
using namespace rix::processing;

namespace
{

rix::db::Field& veld(rix::db::DataSet* t, const char* naam)
{
    return *t->FieldByName(QLatin1String(naam));
}

struct Nummersoort {
    const char* naam;
    InvoerLid lid;
    int dagboek;
    const char* boeking;  // entry's header table
    const char* historie; // the history's header table
    const char* nummer;   // the booking number there
};

const Nummersoort Nummersoorten[] = {
    {"Memoriaal", InvoerLid::Memoriaal, 40, "Memboek", "HmHFbkmg", "Afschriftnr"},
    {"Verkoop", InvoerLid::Verkoop, 10, "vrkpboek", "HmHfVkIk", "Mutatienr"},
};

const Nummersoort& nummersoortVan(const QString& naam)
{
    for (const Nummersoort& s : Nummersoorten)
        if (naam == QLatin1String(s.naam))
            return s;
    return Nummersoorten[0];
}

class RegelScherm : public rix::data::RegelInvoerScherm
{
public:
    explicit RegelScherm(rix::db::DataSet& regels) : regels_(regels) {}
    bool InvoegModus() const override { return true; }
    bool WijzigModus() const override { return false; }
    rix::data::RegelBedragen& Bedragen() override { return bedragen_; }
    void Initbedrag() override
    {
        rix::data::HerlaadRegelBedragen(regels_, InvoerLid::Memoriaal, bedragen_);
    }
    void Berekentotaal() override {}

private:
    rix::db::DataSet& regels_;
    rix::data::RegelBedragen bedragen_;
};

// Memorial (journal 40) or sales (journal 10) entry on period 3, as its screen opens it.
struct NummerInvoer {
    THoofddatamodule& dm;
    const Nummersoort& soort;
    std::unique_ptr<RegelScherm> regelScherm;
    std::unique_ptr<werkplek::Scherm> faktuurScherm;
    rix::db::Table* batch = nullptr;
    rix::db::Table* hoofd = nullptr;
    rix::db::Table* regels = nullptr;

    NummerInvoer(THoofddatamodule& d, const Nummersoort& s) : dm(d), soort(s)
    {
        if (s.lid == InvoerLid::Memoriaal) {
            batch = dm.InbMemperdagboektabel;
            hoofd = dm.InboekenMemhoofdtabel;
            regels = dm.InboekenMemRegeltabel;
            regelScherm = std::make_unique<RegelScherm>(*regels);
            dm.RegistreerMemInvoer(regelScherm.get());
        } else {
            batch = dm.Inbverkperdagboektabel;
            hoofd = dm.Inboekenverkoophoofdtabel;
            regels = dm.InboekenverkoopRegeltabel;
            faktuurScherm = std::make_unique<werkplek::Scherm>(*regels);
            dm.RegistreerVerkoopInvoer(faktuurScherm.get());
        }
        batch->Open();
        ZoekOfMaakBatch(*batch, s.dagboek, 2024, 3);
        hoofd->Open();
        regels->Open();
    }
    ~NummerInvoer()
    {
        if (soort.lid == InvoerLid::Memoriaal)
            dm.RegistreerMemInvoer(nullptr);
        else
            dm.RegistreerVerkoopInvoer(nullptr);
    }

    // A new booking with the number the screen proposes; a number stored first by another
    // is entered again. False when it could not be stored.
    bool boek()
    {
        for (int poging = 0; poging < 100; ++poging) {
            ZoekOfMaakBatch(*batch, soort.dagboek, 2024, 3);
            hoofd->Refresh(); // what processing left of the period
            hoofd->Append();
            if (soort.lid == InvoerLid::Verkoop) {
                veld(hoofd, "Faktuurnummer")
                    .SetAsInteger(*JournaalTeller::Voorstel(*dm.RixDatabase, soort.dagboek,
                                                            JournaalTeller::Soort::Faktuur));
                veld(hoofd, "Debiteurnummer").SetAsInteger(1200);
                veld(hoofd, "BedragV").SetAsFloat(10);
            }
            hoofd->Post();
            regels->Append();
            if (soort.lid == InvoerLid::Verkoop) {
                veld(regels, "RekeningNummer").SetAsString(QStringLiteral("8000"));
                veld(regels, "BedragV").SetAsFloat(10);
            } else {
                veld(regels, "Rekeningnummer").SetAsString(QStringLiteral("4000"));
                veld(regels, "DebetV").SetAsFloat(10);
            }
            regels->Post();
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
};

} // namespace

class Werkplek5Test : public WerkplekTest, public ::testing::WithParamInterface<const Nummersoort*>
{
protected:
    void SetUp() override
    {
        rix::processing::registerTables();
        WerkplekTest::SetUp();
        if (IsSkipped())
            return;
        b->balansrekening("1300", "Debiteuren")
            .grootboek("4000", "Kosten")
            .dagboek(40, QStringLiteral("Memoriaal"), rix::test::DagboekSoort::Memoriaal,
                     {{"Autovolgnr", true}, {"Laatstevolgnr", 0}, {"Afkorting", "MEM"}});
        db().Execute(QStringLiteral("UPDATE dagbkn SET GBRnummer = '1300', Afkorting = 'VRK' "
                                    "WHERE Kode = 10"));
    }
    const Nummersoort& soort() const { return *GetParam(); }

    std::unique_ptr<PeriodeVerwerking> verwerking()
    {
        if (soort().lid == InvoerLid::Memoriaal)
            return std::make_unique<AfschriftVerwerking>(
                db(), AfschriftVerwerking::memoriaal(),
                Bedrijfsrekeningen{"1300", "1600", "8950", "8900"});
        return std::make_unique<InkoopVerkoopVerwerking>(db(), InkoopVerkoopVerwerking::Verkoop,
                                                         QString());
    }
    int tel(const QString& sql)
    {
        rix::db::Transaction lezen(db()); // as stored now
        const int n = db().SelectValue(sql).toInt();
        lezen.Commit();
        return n;
    }
    QStringList meldingen;
    int fouten = 0;
    void verwerkEenmaal(PeriodeVerwerking& v)
    {
        const Vragen vragen{
            [&](const Melding& m) { meldingen << m.tekst; },
            [](const Journaalperiode&, const Datumvraag&) { return QDate(2024, 3, 31); },
            [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 0)); }};
        if (tel(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(soort().boeking)) == 0)
            return;
        try {
            verwerkPeriode(db(), v, {soort().dagboek, 2024, 3, QLatin1String(soort().naam)},
                           vragen);
        } catch (const VerwerkFout& e) {
            ++fouten; // held by the other: the next round takes it
            meldingen << e.melding();
        }
    }
    int teller()
    {
        return tel(QStringLiteral("SELECT Laatstevolgnr FROM dagbkn WHERE Kode = %1")
                       .arg(soort().dagboek));
    }
};

TEST_F(WerkplekAnderTest, BoektMetVoorgesteldNummer)
{
    // extra: "<kind> <bookings>"
    const QStringList deel = extra().split(u' ');
    NummerInvoer invoer(*dm, nummersoortVan(deel.value(0)));
    // every round to the end: the first workstation's wait for this one ends a hung run
    int geboekt = 0;
    for (int i = 0; i < deel.value(1).toInt(); ++i)
        geboekt += invoer.boek() ? 1 : 0;
    int gewaarschuwd = 0;
    for (const QString& tekst : antwoord.texts())
        gewaarschuwd += tekst.contains(QStringLiteral("wordt al keer eerder gebruikt")) ? 1 : 0;
    resultaat(QStringLiteral("%1 %2").arg(geboekt).arg(gewaarschuwd));
}

// The other enters a fixed number of bookings with the proposed number; this one processes the
// period until the other is done and the period is empty. Every booking reaches the history
// under a number of its own, the counter stands on the highest, and the proposal never fell
// on a number in use.
TEST_P(Werkplek5Test, EenBoekingnummerNooitTweemaalNaastVerwerken)
{
    const Nummersoort& s = soort();
    const int aantal = rix::test::werkplekRondes(150);
    QProcess* ander = startAnder(QStringLiteral("BoektMetVoorgesteldNummer"),
                                 QStringLiteral("%1 %2").arg(QLatin1String(s.naam)).arg(aantal));
    std::unique_ptr<PeriodeVerwerking> v = verwerking();
    QElapsedTimer t;
    t.start();
    const QString inInvoer =
        QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(s.boeking);
    bool klaar = false;
    // the rounds are the other's bookings; the bound only ends a hung run
    for (;;) {
        klaar = ander->state() == QProcess::NotRunning || ander->waitForFinished(0);
        verwerkEenmaal(*v);
        if (klaar && tel(inInvoer) == 0)
            break;
        ASSERT_LT(t.elapsed(), rix::test::HangMs) << "hung: processing beside the other";
    }
    const QStringList uit = uitkomst(ander).split(u' ');
    const QString historie = QStringLiteral(" FROM %1 WHERE Dagboekkode = %2")
                                 .arg(QLatin1String(s.historie))
                                 .arg(s.dagboek);
    const QString nummer = QLatin1String(s.nummer);
    EXPECT_EQ(uit.value(0).toInt(), aantal);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n") + historie), aantal);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(DISTINCT %1) AS n").arg(nummer) + historie), aantal)
        << "een boekingnummer tweemaal in de historie";
    EXPECT_EQ(tel(QStringLiteral("SELECT MAX(%1) AS n").arg(nummer) + historie), teller());
    EXPECT_EQ(uit.value(1).toInt(), 0) << "\"Volgnummer ... wordt al keer eerder gebruikt\"";
}

// A number typed past the counter moves nothing while it is entered; once processing moves
// it to the history, the counter stands on it, so it is never proposed again.
TEST_P(Werkplek5Test, VerwerkenLaatDeTellerNietAchterEenVerplaatstNummer)
{
    const Nummersoort& s = soort();
    NummerInvoer invoer(*dm, s);
    ASSERT_TRUE(invoer.boek());
    ASSERT_TRUE(invoer.boek());
    EXPECT_EQ(teller(), 2);
    invoer.hoofd->Append();
    veld(invoer.hoofd, s.nummer).SetAsInteger(8);
    if (s.lid == InvoerLid::Verkoop) {
        veld(invoer.hoofd, "Faktuurnummer").SetAsInteger(8);
        veld(invoer.hoofd, "Debiteurnummer").SetAsInteger(1200);
    }
    invoer.hoofd->Post();
    dm->Opslag().Opslaan(s.lid);
    EXPECT_EQ(teller(), 2) << "een nummer na een gat verzet niets";
    std::unique_ptr<PeriodeVerwerking> v = verwerking();
    db().Execute(QStringLiteral("UPDATE %1hfd SET Afgedrukt = 'J'")
                     .arg(QLatin1String(s.lid == InvoerLid::Memoriaal ? "Mem" : "vrkp")));
    verwerkEenmaal(*v);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(s.boeking)), 0)
        << meldingen.join(u'|').toStdString();
    EXPECT_EQ(teller(), 8);
    EXPECT_EQ(*JournaalTeller::Voorstel(db(), s.dagboek), 9);
}

// A number proposed before another workstation saved it and processing moved that booking to
// the history: the key is free in entry again, but the number is taken. The save is refused
// as a number stored meanwhile is, and nothing of it is written.
TEST_P(Werkplek5Test, EenNummerInDeHistorieWordtNietNogmaalsGegeven)
{
    const Nummersoort& s = soort();
    NummerInvoer invoer(*dm, s);
    ASSERT_TRUE(invoer.boek());
    db().Execute(QStringLiteral("UPDATE %1hfd SET Afgedrukt = 'J'")
                     .arg(QLatin1String(s.lid == InvoerLid::Memoriaal ? "Mem" : "vrkp")));
    std::unique_ptr<PeriodeVerwerking> v = verwerking();
    verwerkEenmaal(*v);
    const QString inHistorie = QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Dagboekkode = %2")
                                   .arg(QLatin1String(s.historie))
                                   .arg(s.dagboek);
    ASSERT_EQ(tel(inHistorie), 1) << meldingen.join(u'|').toStdString();

    ZoekOfMaakBatch(*invoer.batch, s.dagboek, 2024, 3);
    invoer.hoofd->Refresh();
    invoer.hoofd->Append();
    veld(invoer.hoofd, s.nummer).SetAsInteger(1); // the proposal the other had before
    if (s.lid == InvoerLid::Verkoop) {
        veld(invoer.hoofd, "Faktuurnummer").SetAsInteger(77);
        veld(invoer.hoofd, "Debiteurnummer").SetAsInteger(1200);
    }
    invoer.hoofd->Post();
    EXPECT_THROW(dm->Opslag().Opslaan(s.lid), rix::db::KeyViolationError);
    dm->Opslag().Annuleren(s.lid);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(s.boeking)), 0);
    EXPECT_EQ(tel(inHistorie), 1);
    // the next proposal is past it and is stored
    ASSERT_TRUE(invoer.boek());
    EXPECT_EQ(teller(), 2);
}

INSTANTIATE_TEST_SUITE_P(Soorten, Werkplek5Test,
                         ::testing::Values(&Nummersoorten[0], &Nummersoorten[1]),
                         [](const auto& info) { return std::string(info.param->naam); });

// ---------------------------------------------------------------- delete beside save

namespace
{

constexpr int EersteDebiteur = 2001;

// A sales invoice for debtor `debnr`, saved: 1 stored, 0 refused because the debtor is gone.
int factuurVoor(NummerInvoer& invoer, int debnr, QString& tekst)
{
    THoofddatamodule& dm = invoer.dm;
    for (int poging = 0; poging < 100; ++poging) {
        invoer.hoofd->Refresh();
        invoer.hoofd->Append();
        veld(invoer.hoofd, "Faktuurnummer")
            .SetAsInteger(
                *JournaalTeller::Voorstel(*dm.RixDatabase, 10, JournaalTeller::Soort::Faktuur));
        veld(invoer.hoofd, "Debiteurnummer").SetAsInteger(debnr);
        veld(invoer.hoofd, "BedragV").SetAsFloat(10);
        invoer.hoofd->Post();
        invoer.regels->Append();
        veld(invoer.regels, "RekeningNummer").SetAsString(QStringLiteral("8000"));
        veld(invoer.regels, "BedragV").SetAsFloat(10);
        invoer.regels->Post();
        try {
            dm.Opslag().Opslaan(InvoerLid::Verkoop);
            return 1;
        } catch (const rix::data::StamVerwijderd& e) {
            tekst = e.code();
            dm.Opslag().Annuleren(InvoerLid::Verkoop);
            return 0;
        } catch (const rix::data::FaktuurnummerBezet&) {
        } catch (const rix::db::KeyViolationError&) {
        }
        dm.Opslag().Annuleren(InvoerLid::Verkoop);
    }
    throw std::runtime_error("niet opgeslagen");
}

QString verwijderdTekst(int debnr)
{
    return QStringLiteral("Debiteur %1 bestaat niet meer: een ander werkstation heeft hem "
                          "verwijderd.\rEr is niets opgeslagen.")
        .arg(debnr);
}

} // namespace

TEST_F(WerkplekAnderTest, FactureertElkeDebiteur)
{
    // extra: the number of debtors from EersteDebiteur on, one invoice each, in order
    NummerInvoer invoer(*dm, Nummersoorten[1]);
    int opgeslagen = 0, geweigerd = 0, andereTekst = 0;
    for (int i = 0; i < extra().toInt(); ++i) {
        QString tekst;
        const int n = factuurVoor(invoer, EersteDebiteur + i, tekst);
        opgeslagen += n;
        geweigerd += 1 - n;
        andereTekst += n == 0 && tekst != verwijderdTekst(EersteDebiteur + i) ? 1 : 0;
    }
    resultaat(QStringLiteral("%1 %2 %3").arg(opgeslagen).arg(geweigerd).arg(andereTekst));
}

class VerwijderNaastOpslag : public Werkplek5Test
{
protected:
    // The relation window's delete of debtor `debnr`: true when it went, false when in use.
    bool verwijder(int debnr)
    {
        rix::db::Table relaties(&db(), QStringLiteral("Debprs"));
        relaties.Open();
        if (!relaties.Locate(QStringLiteral("DebiteurNummer"), debnr))
            return false;
        const auto weigering = rix::masterdata::verwijderRelatie(
            rix::masterdata::RelatieKenmerken::debiteur(), relaties, true);
        if (weigering) {
            EXPECT_EQ(weigering->tekst, rix::masterdata::inGebruikTekst(debnr));
        }
        return !weigering;
    }
};

// A debtor deleted while a booking for it is being entered: the save is refused in Dutch and
// writes nothing; the delete of a debtor a booking names is refused.
TEST_F(VerwijderNaastOpslag, EenVerwijderdeDebiteurWordtNietGeboekt)
{
    b->debiteur(EersteDebiteur, QStringLiteral("Weg BV"))
        .debiteur(EersteDebiteur + 1, QStringLiteral("Blijft BV"));
    NummerInvoer invoer(*dm, Nummersoorten[1]);
    EXPECT_TRUE(verwijder(EersteDebiteur));
    QString tekst;
    EXPECT_EQ(factuurVoor(invoer, EersteDebiteur, tekst), 0);
    EXPECT_EQ(tekst.toStdString(), verwijderdTekst(EersteDebiteur).toStdString());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM vrkpboek")), 0);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM vrkpbkrg")), 0);
    EXPECT_EQ(factuurVoor(invoer, EersteDebiteur + 1, tekst), 1);
    EXPECT_FALSE(verwijder(EersteDebiteur + 1));
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM Debprs WHERE DebiteurNummer = %1")
                      .arg(EersteDebiteur + 1)),
              1);
    // a ledger account the same way: in use, the delete is refused and nothing goes
    EXPECT_TRUE(rix::data::VerwijderControle::VerwijderVrij(
                    db(), QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"),
                    QStringLiteral("8000"), [] { ADD_FAILURE() << "verwijderd"; })
                    .has_value());
}

// One workstation deletes debtors while the other saves an invoice for each, both in the same
// order: every debtor is either deleted (its invoice refused in Dutch) or in use (its invoice
// stored), never both, and no booking names a debtor that is gone.
TEST_F(VerwijderNaastOpslag, TweeWerkplekkenBoekenNooitOpEenVerwijderdeDebiteur)
{
    const int aantal = rix::test::werkplekRondes(60);
    for (int i = 0; i < aantal; ++i)
        b->debiteur(EersteDebiteur + i, QStringLiteral("Debiteur %1").arg(i));
    QProcess* ander = startAnder(QStringLiteral("FactureertElkeDebiteur"), QString::number(aantal));
    int verwijderd = 0, inGebruik = 0;
    for (int i = 0; i < aantal; ++i) {
        if (verwijder(EersteDebiteur + i))
            ++verwijderd;
        else
            ++inGebruik;
        rix::test::even(3);
    }
    const QStringList uit = uitkomst(ander).split(u' ');
    ASSERT_EQ(uit.size(), 3);
    const int opgeslagen = uit[0].toInt(), geweigerd = uit[1].toInt();
    EXPECT_EQ(opgeslagen + geweigerd, aantal);
    EXPECT_EQ(uit[2].toInt(), 0) << "geweigerd met een andere tekst";
    EXPECT_EQ(verwijderd + inGebruik, aantal);
    EXPECT_EQ(geweigerd, verwijderd);
    EXPECT_EQ(opgeslagen, inGebruik);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM vrkpboek")), opgeslagen);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM vrkpboek WHERE Debiteurnummer NOT IN "
                                 "(SELECT DebiteurNummer FROM Debprs)")),
              0)
        << "boekingen op een verwijderde debiteur";
}

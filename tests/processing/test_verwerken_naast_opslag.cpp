// What another workstation's save commits while a period is processed: the run posts exactly
// the bookings and lines it moves to the history. The save is made as the booking save makes
// it (the header's row first, then the lines; a new booking holds the period row), on a second
// connection: on the server right before the run writes, inside its transaction; on SQLite,
// where the run's transaction holds the file, right after its first plan.
#include "platform/db/backend.h"
#include "processing/verwalg_regels.h"
#include "processing/verwerkbedrijf.h"
#include "processing/verwinkvrk_regels.h"
#include "support/bedrijf.h"

#include <functional>

using namespace rix::processing;
using rix::test::Batch;
using rix::test::Bedrijf;

namespace
{

const QDate Datum(2024, 3, 12);

// Passes the run on to the journal kind's own and lets the other workstation save once, at
// the moment the engine allows.
struct Tussendoor : PeriodeVerwerking {
    PeriodeVerwerking& echt;
    std::function<void()> opslag;
    bool gedaan = false;
    int schrijfbeurten = 0;
    Tussendoor(PeriodeVerwerking& v, std::function<void()> o) : echt(v), opslag(std::move(o)) {}
    void eenmaal()
    {
        if (!gedaan) {
            gedaan = true;
            opslag();
        }
    }
    std::unique_ptr<PeriodePlan> plan(const Journaalperiode& p) override
    {
        auto plan = echt.plan(p);
        if (!rix::db::Backend::onServer())
            eenmaal();
        return plan;
    }
    void schrijf(const Journaalperiode& p, PeriodePlan& plan, const Antwoorden& a) override
    {
        ++schrijfbeurten;
        if (rix::db::Backend::onServer())
            eenmaal();
        echt.schrijf(p, plan, a);
    }
    std::optional<JournaalTabellen> journaalTabellen() const override
    {
        return echt.journaalTabellen();
    }
};

// A journal kind: its tables, how a booking and a line are stored, and the history and ledger
// rows that follow from the lines.
struct Soort {
    const char* naam;
    JournaalTabellen tabellen;
    const char* nummer;      // the booking's number field
    const char* volgnr;      // the line's number field
    const char* regelBedrag; // a line's amount in the history
    const char* historieRegels;
    const char* historieKoppen;
    // the ledger rows of the lines (not the journal's collective one)
    const char* regelMutaties;
};

const Soort Memoriaal{"memoriaal",
                      {"Memhfd", "Memboek", "Memrg"},
                      "Afschriftnr",
                      "Afschriftvolgnr",
                      "COALESCE(Debet, 0) + COALESCE(Credit, 0)",
                      "HmRGbkmg",
                      "HmHFbkmg",
                      "Dagboekkode = 40"};
const Soort Verkoop{"verkoop",   {"vrkphfd", "vrkpboek", "vrkpbkrg"},
                    "Mutatienr", "Mutatievolgnr",
                    "BedragNL",  "HmRgVkIk",
                    "HmHfVkIk",  "Dagboekkode = 10 AND Boekstuknr <> 0"};

} // namespace

class VerwerkenNaastOpslag : public rix::test::VerwerkBedrijf,
                             public ::testing::WithParamInterface<const Soort*>
{
protected:
    void SetUp() override
    {
        VerwerkBedrijf::SetUp();
        if (IsSkipped())
            return;
        afschriftBedrijf();
        dagboek(10, QStringLiteral("Verkoop"), QStringLiteral("1300"), QStringLiteral("VRK"));
    }

public:
    const Soort& soort() const { return *GetParam(); }
    bool memoriaal() const { return GetParam() == &Memoriaal; }

    // Booking n with `regels` lines of n,00 each, as the tables hold it.
    void boek(rix::db::Database& via, int n, int regels)
    {
        if (memoriaal()) {
            via.Execute("INSERT INTO Memboek (Dagboekkode, Boekjaar, Periode, Afschriftnr) VALUES "
                        "(40, 2024, 3, ?)",
                        {n});
        } else {
            via.Execute("INSERT INTO vrkpboek (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                        "Debiteurnummer, Faktuurnummer, Faktuurdatum, BedragNL, BedragV) VALUES "
                        "(10, 2024, 3, ?, 500, ?, '2024-03-05', ?, ?)",
                        {n, 7000 + n, n * regels, n * regels});
        }
        for (int r = 1; r <= regels; ++r)
            regel(via, n, r, n);
    }
    void regel(rix::db::Database& via, int n, int volgnr, double bedrag)
    {
        if (memoriaal())
            via.Execute("INSERT INTO Memrg (Dagboekkode, Boekjaar, Periode, Afschriftnr, "
                        "Afschriftvolgnr, Datum, Rekeningnummer, Debet) VALUES (40, 2024, 3, ?, "
                        "?, '2024-03-12', '4000', ?)",
                        {n, volgnr, bedrag});
        else
            via.Execute("INSERT INTO vrkpbkrg (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                        "Mutatievolgnr, RekeningNummer, BedragNL) VALUES (10, 2024, 3, ?, ?, "
                        "'8000', ?)",
                        {n, volgnr, bedrag});
    }
    QVariantList sleutel(int n) const { return {memoriaal() ? 40 : 10, 2024, 3, n}; }
    QString waar() const
    {
        return QStringLiteral(" WHERE Dagboekkode = ? AND Boekjaar = ? AND Periode = ? AND %1 = ?")
            .arg(QLatin1String(soort().nummer));
    }
    // The save's first step: the header's row (0: the booking is gone, nothing is written).
    int raakKop(rix::db::Database& via, int n)
    {
        return via.Execute(QStringLiteral("UPDATE %1 SET Dagboekkode = Dagboekkode")
                                   .arg(soort().tabellen.boeking) +
                               waar(),
                           sleutel(n));
    }

    void verwerk(const std::function<void(rix::db::Database&)>& opslag)
    {
        rix::db::Database ander(QStringLiteral("ANDER"));
        ander.SetPath(db().Path());
        ander.Open();
        const auto opslaan = [&] {
            rix::db::Transaction t(ander);
            opslag(ander);
            t.Commit();
        };
        const Journaalperiode p{memoriaal() ? 40 : 10, 2024, 3,
                                memoriaal() ? QStringLiteral("Memoriaal")
                                            : QStringLiteral("Verkoop")};
        const Vragen vragen{[](const Melding&) {},
                            [](const Journaalperiode&, const Datumvraag&) { return Datum; },
                            [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 0)); }};
        if (memoriaal()) {
            AfschriftVerwerking v(db(), AfschriftVerwerking::memoriaal(),
                                  {"1300", "1600", "8950", "8900"});
            Tussendoor t(v, opslaan);
            verwerkPeriode(db(), t, p, vragen);
        } else {
            InkoopVerkoopVerwerking v(db(), InkoopVerkoopVerwerking::Verkoop, QString());
            Tussendoor t(v, opslaan);
            verwerkPeriode(db(), t, p, vragen);
        }
    }
    double som(const QString& sql) { return waarde(sql).toDouble(); }
};

// Each case: what the other workstation's save does and the lines that reach the history.
TEST_P(VerwerkenNaastOpslag, PostExactlyWhatItMoves)
{
    struct Geval {
        const char* naam;
        std::function<void(VerwerkenNaastOpslag&, rix::db::Database&)> opslag;
        bool nieuw;         // a booking the run did not read
        int historieRegels; // lines moved to the history
        double historieSom; // their amounts
    } gevallen[] = {
        {"a line added to a booking read",
         [](VerwerkenNaastOpslag& t, rix::db::Database& a) {
             ASSERT_EQ(t.raakKop(a, 2), 1);
             t.regel(a, 2, 3, 50);
         },
         false, 7, 12 + 50},
        {"a line of a booking read changed",
         [](VerwerkenNaastOpslag& t, rix::db::Database& a) {
             ASSERT_EQ(t.raakKop(a, 1), 1);
             a.Execute(QStringLiteral("UPDATE %1 SET %2 = 40")
                               .arg(t.soort().tabellen.regel,
                                    QLatin1String(t.memoriaal() ? "Debet" : "BedragNL")) +
                           t.waar() + QStringLiteral(" AND %1 = 1").arg(t.soort().volgnr),
                       t.sleutel(1));
         },
         false, 6, 12 + 39},
        {"a booking read deleted",
         [](VerwerkenNaastOpslag& t, rix::db::Database& a) {
             ASSERT_EQ(t.raakKop(a, 3), 1);
             for (const QString& tabel : {t.soort().tabellen.regel, t.soort().tabellen.boeking})
                 a.Execute("DELETE FROM " + tabel + t.waar(), t.sleutel(3));
         },
         false, 4, 6},
        {"a new booking in the period",
         [](VerwerkenNaastOpslag& t, rix::db::Database& a) {
             a.Execute(QStringLiteral("UPDATE %1 SET Dagboekkode = Dagboekkode WHERE Dagboekkode "
                                      "= ? AND Boekjaar = 2024 AND Periode = 3")
                           .arg(t.soort().tabellen.periode),
                       {t.memoriaal() ? 40 : 10});
             t.boek(a, 4, 2);
         },
         true, 0, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        for (const QString& t :
             {QStringLiteral("gmmut"), QStringLiteral("Debop"), QStringLiteral("DebHist"),
              QString(soort().historieRegels), QString(soort().historieKoppen),
              soort().tabellen.regel, soort().tabellen.boeking, soort().tabellen.periode})
            db().Execute("DELETE FROM " + t);
        Bedrijf(db()).rij(soort().tabellen.periode, {{"Dagboekkode", memoriaal() ? 40 : 10},
                                                     {"Boekjaar", 2024},
                                                     {"Periode", 3},
                                                     {"Afgedrukt", "J"}});
        for (int n = 1; n <= 3; ++n)
            boek(db(), n, 2);
        verwerk([&](rix::db::Database& a) { g.opslag(*this, a); });

        // a booking saved inside the run's snapshot, which the run did not read, stays whole
        // in the journal (on SQLite it was saved before the run's transaction and is read
        // with the rest); the others reach the history as they are posted
        const bool blijft = g.nieuw && rix::db::Backend::onServer();
        const bool mee = g.nieuw && !blijft;
        EXPECT_EQ(tel(soort().tabellen.boeking), blijft ? 1 : 0);
        EXPECT_EQ(tel(soort().tabellen.regel), blijft ? 2 : 0);
        EXPECT_EQ(tel(soort().historieRegels), blijft ? 6 : mee ? 8 : g.historieRegels);
        EXPECT_EQ(som(QStringLiteral("SELECT SUM(%1) AS s FROM %2")
                          .arg(QLatin1String(soort().regelBedrag), soort().historieRegels)),
                  blijft ? 12
                  : mee  ? 20
                         : g.historieSom);
        // every line in the history has its ledger row, with its amount
        EXPECT_EQ(tel("gmmut", soort().regelMutaties), tel(soort().historieRegels));
        EXPECT_EQ(som(QStringLiteral("SELECT SUM(BedragNL) AS s FROM gmmut WHERE %1")
                          .arg(QLatin1String(soort().regelMutaties))),
                  som(QStringLiteral("SELECT SUM(%1) AS s FROM %2")
                          .arg(QLatin1String(soort().regelBedrag), soort().historieRegels)));
        if (!memoriaal()) {
            EXPECT_EQ(tel("Debop"), tel(soort().historieKoppen));
        }
        // no line without its booking
        EXPECT_EQ(tel(soort().tabellen.regel,
                      QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 b WHERE b.Dagboekkode = "
                                     "%2.Dagboekkode AND b.Boekjaar = %2.Boekjaar AND b.Periode "
                                     "= %2.Periode AND b.%3 = %2.%3)")
                          .arg(soort().tabellen.boeking, soort().tabellen.regel,
                               QLatin1String(soort().nummer))),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(Soorten, VerwerkenNaastOpslag, ::testing::Values(&Memoriaal, &Verkoop),
                         [](const auto& info) { return std::string(info.param->naam); });

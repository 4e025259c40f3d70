// Variant "2": two workstations start the collective run over the same orders, a fixed number
// of runs each. A run that finds nothing says so and asks nothing; a run that only has history
// to move asks, moves it and names what it moved. Every order is invoiced once. On SQLite and
// on the run's server (RIX_COLLECTIEF_KIND names the company's folder for the other side).
#include "clients/layouts/collectieverun.h"
#include "data/tables.h"
#include "fixture.h"
#include "invoicing/afdfact_regels.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/werkplekkind.h"

#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::test::TweedeWerkplek;

namespace
{

const char* const Kind = "RIX_COLLECTIEF_KIND";

// The company's rates and accounts of the fixture, for the other side too.
struct Bedrijf : KlantFactuurTest {
    using KlantFactuurTest::bedrijf;
};

KlantRunParameters definitief(const KlantBedrijf& b)
{
    KlantRunParameters p;
    p.modus = FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 15);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 7;
    p.bedrijf = b;
    return p;
}

// The outcome of one run, counted by kind: "gefactureerd", "leeg" (said there was nothing),
// "geweigerd" (an error), "gevraagdZonderIets" (asked, then nothing invoiced and nothing said).
struct Uitkomsten {
    int gefactureerd = 0, leeg = 0, geweigerd = 0, gevraagdZonderIets = 0, verplaatst = 0;
    QString tekst() const
    {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(gefactureerd)
            .arg(leeg)
            .arg(geweigerd)
            .arg(gevraagdZonderIets)
            .arg(verplaatst);
    }
};

void runs(rix::db::Database& db, const KlantBedrijf& b, int aantal, Uitkomsten& u)
{
    rix::test::PrintCapture prints; // no printer here
    for (int i = 0; i < aantal; ++i) {
        rix::ui::TestResponder antwoord;
        antwoord.answerAlways(rix::ui::Button::Yes);
        CollectieveRun run(CollectieveOpmaak::Tarvelo);
        const QList<qint64> nummers = KlantRun(db, definitief(b), run);
        const QStringList teksten = antwoord.texts();
        const bool gevraagd = teksten.contains(QStringLiteral("Wilt u doorboeken?"));
        bool fout = false;
        for (const rix::ui::MessageRecord& m : antwoord.messages())
            fout = fout || m.type == rix::ui::MsgType::Error;
        if (!nummers.isEmpty())
            ++u.gefactureerd;
        else if (fout)
            ++u.geweigerd;
        else if (teksten == QStringList{rix::invoicing::geenOrdersTekst()})
            ++u.leeg;
        else if (gevraagd && !teksten.isEmpty() &&
                 teksten.last().startsWith(rix::invoicing::geenOrdersTekst() + u'\r'))
            ++u.verplaatst;
        else
            ++u.gevraagdZonderIets;
    }
}

} // namespace

class CollectiefKind : public rix::test::WerkplekKind
{
protected:
    CollectiefKind()
        : WerkplekKind(Kind, [] {
              rix::data::registerTables();
              rix::masterdata::registerTables();
              rix::invoicing::registerTables();
              rix::clients::layouts::registerTables();
          })
    {
    }
};

TEST_F(CollectiefKind, RuntVast)
{
    Uitkomsten u;
    runs(db, Bedrijf::bedrijf(), TweedeWerkplek::Extra().toInt(), u);
    TweedeWerkplek::Resultaat(u.tekst());
}

class CollectiefWerkplekken : public KlantFactuurTest
{
protected:
    void SetUp() override
    {
        if (TweedeWerkplek::Ik(Kind))
            GTEST_SKIP();
        KlantFactuurTest::SetUp();
        VariantKode = QStringLiteral("2");
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(10, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .debiteur(20, QStringLiteral("Pietersen"), {{"BTW-plichtig", "J"}})
            .artikel(1, QStringLiteral("Appels"), 10.00, {{"OmzetRek", "8000"}});
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 100"));
    }
    void TearDown() override
    {
        VariantKode.clear();
        KlantFactuurTest::TearDown();
    }
    void order(int nummer, int debnr, const rix::test::Velden& extra = {})
    {
        rix::test::Velden v{{"Status", 2},
                            {"PakbonNummer", 500 + nummer},
                            {"DebiteurNaam", QStringLiteral("Debiteur %1").arg(debnr)}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        seed->order(nummer, debnr, v).regel(1, 1, 10.00, {{"BTWKode", "H"}});
    }
    int tel(const QString& sql)
    {
        rix::db::Database vers;
        vers.SetPath(db().Path());
        vers.Open();
        return vers.SelectValue(sql).toInt();
    }
};

// One workstation alone: an empty selection says so and asks nothing; with an order an earlier
// run left behind the run asks, moves it and names it.
TEST_F(CollectiefWerkplekken, EenLegeSelectieVraagtNietsTenzijErHistorieTeVerplaatsenIs)
{
    struct Geval {
        const char* naam;
        bool achtergebleven;
        QStringList teksten;
    };
    const QList<Geval> gevallen{
        {"niets", false, {rix::invoicing::geenOrdersTekst()}},
        {"achtergebleven order",
         true,
         {QStringLiteral("Wilt u doorboeken?"), verplaatstTekst({QStringLiteral("9")})}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        if (g.achtergebleven)
            order(9, 10, {{"Status", 3}, {"FactuurNummer", 99}});
        rix::ui::TestResponder antwoord;
        antwoord.answerAlways(rix::ui::Button::Yes);
        CollectieveRun run(CollectieveOpmaak::Tarvelo);
        EXPECT_TRUE(KlantRun(db(), definitief(bedrijf()), run).isEmpty());
        EXPECT_EQ(antwoord.texts(), g.teksten);
        EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM facthfd")), 0);
        EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM HFacthfd")),
                  g.achtergebleven ? 1 : 0);
    }
}

// Both run a fixed number of collective runs over the same orders: each order is invoiced
// once, and no run asks "Wilt u doorboeken?" to then do nothing.
TEST_F(CollectiefWerkplekken, TweeWerkplekkenVragenNietsVoorEenLegeSelectie)
{
    const int orders = 6;
    for (int k = 1; k <= orders; ++k)
        order(k, k % 2 ? 10 : 20);
    const int rondes = rix::test::werkplekRondes(8);
    TweedeWerkplek ander(Kind, db().Path(), QStringLiteral("CollectiefKind.RuntVast"),
                         QString::number(rondes));
    Uitkomsten hier;
    runs(db(), bedrijf(), rondes, hier);
    const QStringList daar = ander.uitkomst().split(u' ');
    ASSERT_EQ(daar.size(), 5);
    const int gefactureerd = hier.gefactureerd + daar[0].toInt();
    EXPECT_GE(gefactureerd, 1);
    EXPECT_EQ(hier.gefactureerd + hier.leeg + hier.geweigerd + hier.verplaatst, rondes);
    EXPECT_EQ(hier.gevraagdZonderIets, 0) << "gevraagd zonder iets te doen";
    EXPECT_EQ(daar[3].toInt(), 0) << "de ander vroeg zonder iets te doen";
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM facthfd")), 0);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) AS n FROM HFacthfd")), orders);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(DISTINCT Nummer) AS n FROM HFacthfd")), orders);
}

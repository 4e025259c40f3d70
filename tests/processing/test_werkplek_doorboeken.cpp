// Two workstations on one company: one invoices orders one run at a time while the other posts
// the transfer rows into the books as they come. Every invoice becomes one open item and its
// ledger rows once, nothing stays behind and nothing is posted twice. On SQLite and on the run's
// server; the invoicing workstation is this program run again (RIX_DOORBOEK_KIND names the
// company's folder).
#include "invoicing/invoicing.h"
#include "processing/verwerkbedrijf.h"
#include "processing/verwfakt_regels.h"
#include "support/bedrijf.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/tweedewerkplek.h"

#include <QElapsedTimer>

using namespace rix::processing;
using rix::db::F;
using rix::test::TweedeWerkplek;

namespace
{

const char* const Kind = "RIX_DOORBOEK_KIND";
const QDate Datum(2026, 6, 15);

rix::invoicing::FactuurRunParameters definitief(qint64 order)
{
    rix::invoicing::FactuurRunParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = Datum;
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 10;
    p.variantKode = QStringLiteral("1");
    p.extra = F("Nummer") == order;
    rix::invoicing::FactuurBedrijf b;
    b.rekeningDebiteur = QStringLiteral("1300");
    b.rekeningKoersVerschil = QStringLiteral("8900");
    b.gbBtwHoog = QStringLiteral("1500");
    b.gbBtwLaag = QStringLiteral("1510");
    p.bedrijf = b;
    return p;
}

} // namespace

// ---- the invoicing workstation (skipped in a normal run)

class DoorboekKind : public rix::test::VerwerkBedrijf
{
protected:
    void SetUp() override
    {
        if (!TweedeWerkplek::Ik(Kind))
            GTEST_SKIP();
        registerAllTables();
        eigen_.SetPath(TweedeWerkplek::Map(Kind));
        eigen_.Open();
    }
};

// Invoices orders 1 .. n, one run each.
TEST_F(DoorboekKind, FactureertElkeOrder)
{
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    responder.answerAlways(rix::ui::Button::Yes);
    const int n = TweedeWerkplek::Extra().toInt();
    int gefactureerd = 0;
    for (int k = 1; k <= n; ++k) {
        gefactureerd += int(rix::invoicing::FactuurRun(db(), definitief(k)).size());
        rix::test::even(5);
    }
    TweedeWerkplek::Resultaat(QString::number(gefactureerd));
}

// ---- the posting workstation

class DoorboekWerkplekken : public rix::test::VerwerkBedrijf
{
protected:
    void SetUp() override
    {
        if (TweedeWerkplek::Ik(Kind))
            GTEST_SKIP();
        VerwerkBedrijf::SetUp();
        if (IsSkipped())
            return;
        afschriftBedrijf();
        rix::test::Bedrijf b(db());
        b.dagboek(10, QStringLiteral("Verkoop"), rix::test::DagboekSoort::Verkoop,
                  {{"Afkorting", "VRK"}})
            .debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .artikel(10, QStringLiteral("Appels"), 2.50, {{"GBRKode", "8000"}});
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 1000"));
    }
};

TEST_F(DoorboekWerkplekken, PostingWhileInvoicingPostsEveryInvoiceOnce)
{
    const int n = rix::test::werkplekRondes(40);
    rix::test::Bedrijf b(db());
    for (int k = 1; k <= n; ++k)
        b.order(k, 1200, {{"Status", 2}, {"BTWHoog", 21.0}, {"BTWLaag", 9.0}})
            .regel(10, k % 5 + 1, 2.50, {{"BTWKode", "H"}});
    TweedeWerkplek ander(Kind, dir.path(), QStringLiteral("DoorboekKind.FactureertElkeOrder"),
                         QString::number(n));
    // posts what there is as the other invoices; then what it left
    int openPosten = 0, gewijzigd = 0;
    bool klaar = false;
    QElapsedTimer t;
    t.start();
    for (;;) {
        const Doorboekbestanden bestanden = leesDoorboekbestanden(db());
        if (bestanden.leeg()) {
            if (klaar)
                break;
            if (t.elapsed() > rix::test::HangMs) {
                ADD_FAILURE() << "hung: the other workstation did not end invoicing in "
                              << rix::test::HangMs / 1000 << " s";
                break;
            }
        } else {
            try {
                openPosten += doorboeken(db(), bestanden).openPosten;
            } catch (const DoorboekFout& e) {
                EXPECT_EQ(e.melding(), gewijzigdMelding());
                ++gewijzigd;
            }
        }
        klaar = klaar || tel("facthfd", QStringLiteral("Status = 2")) == 0;
        rix::test::even(10);
    }
    EXPECT_EQ(ander.uitkomst().toInt(), n);

    EXPECT_EQ(openPosten, n);
    EXPECT_EQ(tel("DoorbDeb"), 0);
    EXPECT_EQ(tel("DoorbGbr"), 0);
    EXPECT_EQ(tel("Debop"), n);
    EXPECT_EQ(waarde("SELECT COUNT(DISTINCT DmFaktnr) AS n FROM Debop").toInt(), n);
    EXPECT_EQ(waarde("SELECT MIN(DmFaktnr) AS n FROM Debop").toInt(), 1001);
    EXPECT_EQ(waarde("SELECT MAX(DmFaktnr) AS n FROM Debop").toInt(), 1000 + n);
    // the revenue of every piece invoiced, and the debtors' total, once in the ledger
    double stuks = 0;
    for (int k = 1; k <= n; ++k)
        stuks += k % 5 + 1;
    EXPECT_NEAR(
        waarde("SELECT SUM(BedragNL) AS s FROM gmmut WHERE Rekeningnummer = '8000'").toDouble(),
        stuks * 2.50, 0.001);
    EXPECT_NEAR(
        waarde("SELECT SUM(BedragNL) AS s FROM gmmut WHERE Rekeningnummer = '1300'").toDouble(),
        waarde("SELECT SUM(DmBedr) AS s FROM Debop").toDouble(), 0.001);
    EXPECT_EQ(saldoCenten(), 0);
}

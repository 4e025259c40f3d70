// The made-to-measure order prints: the packing-slip run (numbers, status, assortment, what a
// preview or a failed print leaves alone, a number another workstation took), the slip's pages,
// the confirmation's totals and addressee, the work order, and the print choice.
#include "clients/offers/afdkzho.h"
#include "clients/offers/afdpbhos_regels.h"
#include "clients/offers/onworbho.h"
#include "clients/offers/onwpbhos.h"
#include "clients/offers/onwwbhos.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/report/printers.h"
#include "support/printcapture.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace rix::clients::offers;
using rix::ui::Button;

namespace
{

// The tests share five orders, of which 1, 2 and 3 qualify for a new slip run today. Order 9
// already holds slip 41, so the first number handed out is 42. A test that adds orders must stay
// clear of these numbers.
class HostrelPrints : public HostrelTest
{
protected:
    void SetUp() override
    {
        // With this variable set the process plays the other workstation, on a database that is
        // not its own. The skip returns before the base set-up and the seeding, so neither runs
        // there.
        if (qEnvironmentVariableIsSet("RIX_HOSPB_KIND"))
            GTEST_SKIP();
        HostrelTest::SetUp();
        // Each debtor serves a case: 1200 has an older assortment row for the glass, 1300 has
        // none, 1250 has a post box beside its address, 60000 is the cash debtor and 1400 is not
        // liable to VAT. Article 90 is a deposit, which must stay out of the assortment.
        seed->debiteur(1300, QStringLiteral("Zwart"), {{"BTW-plichtig", "J"}})
            .debiteur(1200, QStringLiteral("Jansen BV"),
                      {{"BTW-plichtig", "J"}, {"PostKode", "6711 AA"}, {"Woonplaats", "Ede"}})
            .debiteur(1250, QStringLiteral("Klaassen"),
                      {{"BTW-plichtig", "J"},
                       {"Postbus", 88},
                       {"PostkodePostbus", "6700 AB"},
                       {"PlaatsPostbus", "Wageningen"}})
            .debiteur(60000, QStringLiteral("Kassa"), {{"BTW-plichtig", "J"}})
            .debiteur(1400, QStringLiteral("Export GmbH"), {{"BTW-plichtig", "N"}})
            .hostrelArtikel(10, QStringLiteral("Glasplaat"), 50, {{"BTWKode", "H"}})
            .hostrelArtikel(90, QStringLiteral("Statiegeld bok"), 7.5,
                            {{"BTWKode", "N"}, {"IsEmballage", "J"}})
            .assortiment(1200, 10, QDate(2026, 1, 5));
        // the highest slip number in use is 41
        seed->hostrelOrder(9, 1200, {{"Status", 2}, {"PakbonNummer", 41}});
        // The order numbers deliberately run against the debtor numbers: order 1 belongs to the
        // highest debtor. Slips in debtor order therefore come out as orders 2, 3, 1, which a run
        // sorted by order number would not give.
        for (const auto& [nummer, debnr] : {std::pair{1, 1300}, {2, 1200}, {3, 1250}})
            order(nummer, debnr, vandaag, 1);
        order(4, 1200, vandaag.addDays(1), 1); // another day
        order(5, 1200, vandaag, 3);            // invoiced
    }
    void order(int nummer, int debnr, const QDate& datum, int status)
    {
        // Glass and deposit count 2 each, so a slip of this order totals 4 colli; the "P" line has
        // quantity 0 and adds nothing.
        seed->hostrelOrder(nummer, debnr,
                           {{"Afleverdatum", datum},
                            {"Status", status},
                            {"VerzendNaam", "Afl " + QString::number(nummer)},
                            {"BestemdVoor", "Keuken"}})
            .regel(10, 2, 50, {{"BTWKode", "H"}, {"ArtikelOmschrijving", "Glasplaat"}})
            .regel(90, 2, 7.5, {{"BTWKode", "N"}, {"IsEmballage", "J"}})
            .regel(10, 0, 0, {{"IsTekst", "P"}, {"Tekst", "Achterom bezorgen"}});
    }
    // Parameters for a run of new slips for today. The reprint range and the single order keep
    // their defaults, so a test sets these itself.
    PakbonRunHostrelParameters nieuw(bool scherm)
    {
        PakbonRunHostrelParameters p;
        p.datum = vandaag;
        p.naarScherm = scherm;
        p.drukKop.briefhoofd.naam = QStringLiteral("Hostrel Glas");
        return p;
    }
    // Nummer, Status and PakbonNummer of orders 1 to 5.
    QList<QVariantList> koppen()
    {
        QList<QVariantList> l;
        for (int n = 1; n <= 5; ++n)
            l << QVariantList{
                n,
                db().SelectValue(QStringLiteral("SELECT Status FROM fcthfdHo WHERE Nummer = ?"),
                                 {n})
                    .toInt(),
                db().SelectValue(
                        QStringLiteral("SELECT PakbonNummer FROM fcthfdHo WHERE Nummer = ?"), {n})
                    .toInt()};
        return l;
    }
    // A debtor and article without a row give an invalid date, which the tests use to show that
    // nothing was written.
    QDate assortiment(int debnr, int artikel)
    {
        return db()
            .SelectValue(QStringLiteral("SELECT LaatsteVerkoopDatum FROM assld WHERE "
                                        "DebiteurNummer = ? AND ArtikelKode = ?"),
                         {debnr, artikel})
            .toDate();
    }
};

// The state right after the set-up, as order, status and slip number. Comparing with the whole
// list also catches a change to order 4 or 5, which no run here may touch.
const QList<QVariantList> Onveranderd = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 3, 0}};

} // namespace

TEST_F(HostrelPrints, NewSlipsAreNumberedInDebtorOrderOnlyWhenPrintedOnPaper)
{
    // The capture lives for the whole test and collects the prints of every run, so the indexes
    // and counts below depend on the order of the runs.
    rix::test::PrintCapture prints;
    {
        // a preview numbers and marks nothing
        rix::ui::TestResponder responder;
        responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        // Orders 1, 2 and 3 are selected; order 4 is for tomorrow and order 5 has status 3. The
        // handler above closes the preview at once, otherwise the modal dialog would hold up the
        // test.
        EXPECT_EQ(PakbonRunHostrel::Run(db(), nieuw(true)).geselecteerd, 3);
    }
    EXPECT_EQ(koppen(), Onveranderd);
    EXPECT_EQ(seed->aantal(QStringLiteral("assld")), 1);
    {
        // a print that did not go out neither
        prints.failWith(rix::report::PrintResult::Failed);
        // The failed print brings up a message containing "mislukt", which has to be answered with
        // OK.
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, QStringLiteral("mislukt"));
        EXPECT_TRUE(PakbonRunHostrel::Run(db(), nieuw(false)).mislukt);
    }
    EXPECT_EQ(koppen(), Onveranderd);

    const PakbonRunHostrelUitslag uit = PakbonRunHostrel::Run(db(), nieuw(false));
    EXPECT_EQ(uit.afgedrukt, 3);
    // Three slips go out as one print job. The failed attempt is not among the captured prints.
    ASSERT_EQ(prints.printed().size(), 1);
    EXPECT_EQ(prints.printed()[0].printer,
              rix::report::printOptionsForGroup(QStringLiteral("PakbonnenBezorgen")).printerName);
    EXPECT_EQ(koppen(),
              (QList<QVariantList>{{1, 2, 44}, {2, 2, 42}, {3, 2, 43}, {4, 1, 0}, {5, 3, 0}}));
    // debtor order: 1200, 1250, 1300; each slip shows the number it got
    const auto doc = prints.printed()[0].document;
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(teksten(doc, "PakbonNummer"), (QStringList{"42", "43", "44"}));
    EXPECT_EQ(teksten(doc, "VerzendNaam"), (QStringList{"Afl 2", "Afl 3", "Afl 1"}));
    // the assortment: the glass dated (a new row for a debtor that never bought it), the
    // deposit not
    EXPECT_EQ(assortiment(1200, 10), vandaag);
    // Debtor 1300 had no assortment row at all, so this date proves an insert, where the one for
    // 1200 proves an update from 5 January.
    EXPECT_EQ(assortiment(1300, 10), vandaag);
    EXPECT_FALSE(assortiment(1200, 90).isValid());

    // a reprint of 42 to 43 prints them again and changes nothing
    PakbonRunHostrelParameters herdruk = nieuw(false);
    // A reprint selects by slip number instead of by open status: orders 2 and 3 already stand at
    // status 2 after the run above, yet both are found.
    herdruk.herdruk = true;
    herdruk.van = 42;
    herdruk.tot = 43;
    const auto voor = koppen();
    EXPECT_EQ(PakbonRunHostrel::Run(db(), herdruk).geselecteerd, 2);
    EXPECT_EQ(koppen(), voor);
    EXPECT_EQ(teksten(prints.printed().back().document, "PakbonNummer"), (QStringList{"42", "43"}));
}

TEST_F(HostrelPrints, ASlipOfTwoPagesCarriesTheColliOverToTheSignature)
{
    // 45 lines of one piece each are more than a page holds, and make the expected total of 45
    // easy to follow.
    auto o = seed->hostrelOrder(20, 1200, {{"Afleverdatum", vandaag}, {"Status", 1}});
    for (int i = 0; i < 45; ++i)
        o.regel(10, 1, 50, {{"ArtikelOmschrijving", "Glasplaat"}, {"Kenmerk", "K"}});
    seed->hostrelOrder(21, 1300, {{"Status", 1}}).regel(10, 3, 50);
    const auto doc = TQuickReportPakbonHostrel::Document(db(), {20, 21}, {});
    // Two pages for order 20 and one for order 21. The first page may only carry the count over;
    // the total and the signature belong on the order's last page.
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_TRUE(teksten(doc.pages[0], "Colli").value(0).startsWith("Transport colli: "));
    EXPECT_TRUE(teksten(doc.pages[0], "HandtekeningKop").isEmpty());
    EXPECT_EQ(teksten(doc.pages[1], "Colli"), QStringList{"Totaal colli: 45,00"});
    EXPECT_EQ(teksten(doc.pages[1], "HandtekeningKop"),
              QStringList{"Handtekening voor ontvangst:"});
    // page numbers per order
    EXPECT_EQ(teksten(doc, "Bladnummer"), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(teksten(doc.pages[2], "Colli"), QStringList{"Totaal colli: 3,00"});

    // article and "P" lines show, the deposit's quantity counts
    const auto slip = TQuickReportPakbonHostrel::Document(db(), {2}, {});
    EXPECT_EQ(teksten(slip, "Tekst"), QStringList{"Achterom bezorgen"});
    EXPECT_EQ(teksten(slip, "Colli"), QStringList{"Totaal colli: 4,00"});
}

// The lines come to 100,00 and the 1% credit restriction adds 1,00. VAT of 19% over 101,00 is
// 19,19, which gives 120,19; without VAT 101,00 remains.
TEST_F(HostrelPrints, ConfirmationTotalsAndAddressee)
{
    struct Geval {
        const char* naam;
        int debnr;
        QVariantMap kop;
        // Name, street or post box, and postcode with town, in the order in which they are
        // printed.
        QStringList adres;
        QString btw, teBetalen, verlegd;
    };
    const QVariantMap jansen{
        {"DebiteurNaam", "Jansen BV"}, {"DebiteurPostKode", "6711 AA"}, {"DebiteurPlaats", "Ede"}};
    // The post box wins over the street in the order's header. For the cash debtor the delivery
    // address is printed, since the order, not the debtor, says who the customer is. Reverse
    // charge leaves out the VAT line even though debtor 1200 is liable.
    const QList<Geval> gevallen = {
        {"liable debtor", 1200, jansen, {"Jansen BV", "", "6711 AA  Ede"}, "B.T.W.", "120,19", ""},
        {"post box",
         1250,
         {{"DebiteurNaam", "Klaassen"}, {"DebiteurAdres", "Dorp 1"}},
         {"Klaassen", "Postbus 88", "6700 AB  Wageningen"},
         "B.T.W.",
         "120,19",
         ""},
        {"cash debtor",
         60000,
         {{"VerzendNaam", "Bakker"},
          {"VerzendAdres", "Markt 2"},
          {"VerzendPostKode", "1234 AB"},
          {"VerzendPlaats", "Baarn"}},
         {"Bakker", "Markt 2", "1234 AB  Baarn"},
         "B.T.W.",
         "120,19",
         ""},
        {"not liable",
         1400,
         {{"DebiteurNaam", "Export GmbH"}},
         {"Export GmbH", "", ""},
         "",
         "101,00",
         ""},
        {"reverse-charged",
         1200,
         {{"BTWVerlegd", true},
          {"BTWHoog", 0},
          {"BTWLaag", 0},
          {"DebiteurNaam", "Jansen BV"},
          {"DebiteurPostKode", "6711 AA"},
          {"DebiteurPlaats", "Ede"}},
         {"Jansen BV", "", "6711 AA  Ede"},
         "",
         "101,00",
         "BTW Verlegd"},
    };
    // Raised before each use, so the cases get orders 31 to 35, clear of those from the set-up.
    int nummer = 30;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QVariantMap kop{{"BTWHoog", 19}, {"BTWLaag", 6}, {"KredietBeperking", 1.0}};
        // The case's own fields are laid over the defaults, which is how the reverse-charged case
        // brings its rates of 0.
        for (auto it = g.kop.begin(); it != g.kop.end(); ++it)
            kop[it.key()] = it.value();
        // 2 x 0,96 m2 at 50 = 96,00; 4,00 typed; a price of 0 prints nothing
        seed->hostrelOrder(++nummer, g.debnr, kop)
            .regel(10, 2, 50,
                   {{"BTWKode", "H"}, {"Lengte", 120}, {"Breedte", 80}, {"PrijsEenheid", "m2"}})
            .regel(10, 1, 0, {{"BTWKode", "H"}, {"RegelPrijs", 4}})
            .regel(10, 0, 0, {{"IsTekst", "L"}, {"Tekst", "Levering af fabriek"}});
        const auto doc = TQuickReportOrderBevestigingHostrel::Document(db(), {nummer}, {});
        ASSERT_EQ(doc.pages.size(), 1u);
        const auto& p = doc.pages[0];
        EXPECT_EQ(teksten(p, "AdresNaam").value(0), g.adres[0]);
        EXPECT_EQ(teksten(p, "AdresAdres").value(0, QString()), g.adres[1]);
        EXPECT_EQ(teksten(p, "AdresPlaats").value(0, QString()), g.adres[2]);
        // The second line has no unit price, so its typed amount of 4,00 is what counts.
        EXPECT_EQ(teksten(p, "Bedrag"), (QStringList{"96,00", "4,00"}));
        EXPECT_EQ(teksten(p, "ValutaPrijs"), QStringList{"50,00"}); // not 0,00
        EXPECT_EQ(teksten(p, "Tekst"), QStringList{"Levering af fabriek"});
        EXPECT_EQ(teksten(p, "TotaalBedrag"), QStringList{"100,00"});
        EXPECT_EQ(teksten(p, "KredietBeperkingKop"), QStringList{"Krediet beperking 1%"});
        EXPECT_EQ(teksten(p, "KredietBeperking"), QStringList{"1,00"});
        // A field that is not printed gives an empty list; the default turns that into an empty
        // text, so an empty expectation means the line is absent.
        EXPECT_EQ(teksten(p, "BTWKop").value(0, QString()), g.btw);
        EXPECT_EQ(teksten(p, "TeBetalen"), QStringList{g.teBetalen});
        EXPECT_EQ(teksten(p, "BTWVerlegd").value(0, QString()), g.verlegd);
    }
}

TEST_F(HostrelPrints, WorkOrderSumsQuantityAndArea)
{
    // One piece is 1.20 x 0.80 = 0.96 m2, so two make 1.92. Of the two text lines only the "T"
    // line belongs on the work order.
    seed->hostrelOrder(40, 1200, {{"Status", 1}, {"WerkNr", "W-7"}})
        .regel(10, 2, 50, {{"Lengte", 120}, {"Breedte", 80}, {"Kenmerk", "A"}})
        .regel(10, 0, 0, {{"IsTekst", "T"}, {"Tekst", "Gehard"}})
        .regel(10, 0, 0, {{"IsTekst", "P"}, {"Tekst", "Alleen op de pakbon"}});
    const auto doc = TQuickReportWerkbonHostrel::Document(db(), {40}, {});
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(teksten(doc, "TotaalOpperVlak"), QStringList{"1,92"});
    EXPECT_EQ(teksten(doc, "Tekst"), QStringList{"Gehard"});
    EXPECT_EQ(teksten(doc, "Colli"), QStringList{"Totaal colli: 2,00"});
    EXPECT_EQ(teksten(doc, "Oppervlak"), QStringList{"Totaal oppervlak: 1,92"});
    EXPECT_EQ(teksten(doc, "WerkNr"), QStringList{"W-7"});
}

TEST_F(HostrelPrints, ThePrintChoiceMovesTheOrderOnlyWhenItsSlipWentOut)
{
    rix::test::PrintCapture prints;
    HostrelAfdrukKeuze keuze;
    keuze.werkbon = keuze.orderbevestiging = true;
    // The result tells whether the slip went out, not whether anything was printed: here two
    // documents are printed and it is still false.
    EXPECT_FALSE(HostrelOrderAfdrukken(db(), 2, keuze, {}));
    ASSERT_EQ(prints.printed().size(), 2);
    EXPECT_EQ(prints.printed()[0].copies, 2); // the work order
    EXPECT_EQ(prints.printed()[1].copies, 1);
    EXPECT_EQ(koppen(), Onveranderd);

    // Only the slip this time, the third choice.
    keuze = {false, false, true};
    EXPECT_TRUE(HostrelOrderAfdrukken(db(), 2, keuze, {}));
    EXPECT_EQ(koppen()[1], (QVariantList{2, 2, 42}));
    // a slip printed again keeps its number
    EXPECT_TRUE(HostrelOrderAfdrukken(db(), 2, keuze, {}));
    EXPECT_EQ(koppen()[1], (QVariantList{2, 2, 42}));
}

// The other workstation: prints the slip of order 3 from its order form.
TEST(HostrelPrintsKind, DruktPakbonVanOrder3)
{
    // In a normal run this test has no database to work on. It does its work only when the
    // numbering test below starts the program again with the variable set to the path of its own
    // database.
    if (!qEnvironmentVariableIsSet("RIX_HOSPB_KIND"))
        GTEST_SKIP();
    // This process does not go through the fixture, so it has to register the table definitions
    // itself before it opens the database.
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::offers::registerTables();
    rix::db::Database db;
    db.SetPath(qEnvironmentVariable("RIX_HOSPB_KIND"));
    db.Open();
    rix::test::PrintCapture prints;
    PakbonRunHostrelParameters p;
    p.order = 3;
    p.naarScherm = false;
    // A failure here makes the process end with an exit code other than 0, which is what the
    // starting test checks.
    ASSERT_EQ(PakbonRunHostrel::Run(db, p).afgedrukt, 1);
}

TEST_F(HostrelPrints, ANumberAnotherWorkstationTookMeanwhileWritesNothing)
{
    // Selection and numbering are taken as separate steps, so that another workstation can come in
    // between them and the write. The plan is 42 for order 2, 43 for order 3 and 44 for order 1.
    const QList<qint64> orders = PakbonRunHostrel::Selectie(db(), nieuw(false));
    const auto nummers =
        PakbonRunHostrel::Nummering(db(), orders, PakbonRunHostrel::LaatstePakbonNummer(db()));
    EXPECT_EQ(nummers.value(2), 42);

    // meanwhile another workstation prints order 3's slip: it takes 42
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("RIX_HOSPB_KIND", db().Path());
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=HostrelPrintsKind.*"});
    // The other process must be finished before the write below, otherwise the clash on 42 would
    // depend on timing.
    ASSERT_TRUE(kind.waitForFinished(60000));
    ASSERT_EQ(kind.exitCode(), 0) << kind.readAllStandardError().toStdString();
    EXPECT_EQ(koppen()[2], (QVariantList{3, 2, 42}));

    // Only 42 has been taken, but the whole plan is refused: order 1 does not get its free number
    // 44 either, and no assortment row is added.
    EXPECT_THROW(PakbonRunHostrel::PasToe(db(), orders, nummers, true),
                 HostrelPakbonNummersGebruikt);
    EXPECT_EQ(koppen()[0], (QVariantList{1, 1, 0}));
    EXPECT_EQ(koppen()[1], (QVariantList{2, 1, 0}));
    EXPECT_EQ(assortiment(1300, 10), QDate());

    // the run shows our text and writes nothing; the next run numbers on from 43
    rix::test::PrintCapture prints;
    {
        rix::ui::TestResponder responder;
        PakbonRunHostrel::Run(db(), nieuw(false));
    }
    // Order 3 has status 2 by now and drops out of the selection. Numbering starts from the stored
    // 42, so orders 2 and 1 get 43 and 44.
    EXPECT_EQ(koppen()[1], (QVariantList{2, 2, 43}));
    EXPECT_EQ(koppen()[0], (QVariantList{1, 2, 44}));
}

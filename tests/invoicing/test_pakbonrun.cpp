// The packing-slip run: what it selects, what the slips show, and what it marks.
#include "fixture.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "support/printcapture.h"

#include <gtest/gtest.h>

using rix::invoicing::PakbonRun;
using rix::invoicing::PakbonRunParameters;

namespace
{

// Sets up six orders, runs the packing-slip run on them and compares the order headers, the
// captured print jobs and the assortment rows with what is expected. The orders differ in delivery
// condition, date and status, so that only the first two qualify for a plain run. A test takes its
// parameters from nieuw, adjusts them, calls PakbonRun and reads the headers back through koppen.
// The last test leaves the run out and lays out one order directly with PakbonDocument.
class Pakbonnen : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the seeding below would still run for a skipped test.
        if (IsSkipped())
            return;
        seed->debiteur(1200, QStringLiteral("Jansen BV"))
            .debiteur(1100, QStringLiteral("Aalders"))
            .artikel(10, QStringLiteral("Kratje bier"), 12.50, {{"Eenheid", "krat"}})
            .artikel(11, QStringLiteral("Statiegeld krat"), 3.90, {{"IsEmballage", "J"}});
        // Gives each order the same goods line and deposit line, so a difference in outcome can
        // only come from the arguments. The delivery name carries the order number, which lets a
        // printed slip be traced to its order.
        auto order = [this](int nummer, int debnr, int condities, const QDate& datum, int status) {
            seed->order(nummer, debnr,
                        {{"Aflevercondities", condities},
                         {"Afleverdatum", datum},
                         {"Status", status},
                         {"VerzendNaam", "Afl " + QString::number(nummer)}})
                .regel(10, 2, 12.50, {{"ArtikelOmschrijving", "Kratje bier"}})
                .regel(11, 2, 3.90, {{"IsEmballage", "J"}});
        };
        order(1, 1200, 1, vandaag, 1);
        order(2, 1100, 2, vandaag, 1);
        // Orders 3 to 6 each miss the selection on a single point: condition 8, condition 9,
        // tomorrow's date and status 3.
        order(3, 1200, 8, vandaag, 1);
        order(4, 1200, 9, vandaag, 1);
        order(5, 1200, 1, vandaag.addDays(1), 1);
        order(6, 1200, 1, vandaag, 3); // invoiced
    }

    PakbonRunParameters nieuw(bool scherm)
    {
        PakbonRunParameters p;
        p.datum = vandaag;
        p.naarScherm = scherm;
        p.bedrijf.naam = QStringLiteral("Proefbedrijf BV");
        return p;
    }

    QList<QVariantList> koppen()
    {
        QList<QVariantList> l;
        // The fixed order puts order 1 at index 0, on which the checks with koppen()[0] rely.
        rix::db::Query q(&db(), QStringLiteral("SELECT Nummer, Status, PakbonNummer FROM facthfd "
                                               "ORDER BY Nummer"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            l << QVariantList{q.FieldByName("Nummer")->AsInteger(),
                              q.FieldByName("Status")->AsInteger(),
                              q.FieldByName("PakbonNummer")->AsInteger()};
        return l;
    }
};

} // namespace

// The menu's two passes on paper: delivery, then collection; conditions 8 and 9, other dates
// and invoiced orders never; each slip numbered and moved, the assortment dated (no deposit).
TEST_F(Pakbonnen, MenuRunPrintsDeliveryAndCollectionAndMarksThem)
{
    rix::test::PrintCapture prints;
    const auto uit = PakbonRun(db(), nieuw(false));
    EXPECT_EQ(uit.geselecteerd, 2);
    EXPECT_EQ(uit.gemarkeerd, 2);
    // Stops the test here if a job is missing, because the next checks index into the list.
    ASSERT_EQ(prints.jobs().size(), 2);
    EXPECT_TRUE(prints.jobs()[0].document.pages[0].findText(QStringLiteral("Afl 1")));
    EXPECT_TRUE(prints.jobs()[0].document.pages[0].findText(QStringLiteral("Bezorgd")));
    EXPECT_TRUE(prints.jobs()[1].document.pages[0].findText(QStringLiteral("Gehaald")));
    EXPECT_EQ(koppen(), (QList<QVariantList>{
                            {1, 2, 1}, {2, 2, 2}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 3, 0}}));
    // Two orders with two lines each would give four rows if the deposit were dated too. Two rows
    // means article 10 once for each debtor.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM assld")).toInt(), 2);
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM assld WHERE ArtikelKode = 10 "
                                        "AND LaatsteVerkoopDatum = ?"),
                         {vandaag})
            .toInt(),
        2);

    // a reprint of the range changes nothing
    PakbonRunParameters herdruk = nieuw(false);
    // Both orders already stand at status 2 with a slip number, and the reprint must still select
    // them without giving new numbers.
    herdruk.herdruk = true;
    herdruk.van = 1;
    herdruk.tot = 2;
    const auto voor = koppen();
    EXPECT_EQ(PakbonRun(db(), herdruk).geselecteerd, 2);
    EXPECT_EQ(koppen(), voor);
}

TEST_F(Pakbonnen, APreviewMovesTheOrderButDatesNoAssortmentAndAFailedPrintMarksNothing)
{
    rix::test::PrintCapture prints;
    // The failing print comes first, so that order 1 is still untouched when the same parameters
    // are used for the preview.
    prints.failWith(rix::report::PrintResult::Failed);
    rix::ui::TestResponder responder;
    responder.answer(rix::ui::Button::OK, QStringLiteral("mislukt"));
    PakbonRunParameters p = nieuw(false);
    p.order = 1;
    p.rapportGroep = QStringLiteral("PakbonnenBezorgen");
    const auto fout = PakbonRun(db(), p);
    EXPECT_TRUE(fout.mislukt);
    EXPECT_EQ(fout.gemarkeerd, 0);
    EXPECT_EQ(koppen()[0], (QVariantList{1, 1, 0}));

    // The handler returns 0, the value of QDialog::Rejected. Closing the preview this way still
    // counts as printed, so the order is marked.
    responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
    p.naarScherm = true;
    EXPECT_EQ(PakbonRun(db(), p).gemarkeerd, 1);
    // Slip number 1 shows that the failed run did not use up a number.
    EXPECT_EQ(koppen()[0], (QVariantList{1, 2, 1}));
    EXPECT_EQ(seed->aantal("assld"), 0);

    // the save's run of an order delivered tomorrow selects nothing
    p.order = 5;
    // Naming an order does not bypass the date: p.datum is still today.
    EXPECT_TRUE(PakbonRun(db(), p).nietsGeselecteerd());
}

TEST_F(Pakbonnen, ThirtyLinesCarryTheColliOverAndAmountsCanBeHidden)
{
    auto o = seed->order(20, 1200, {{"Afleverdatum", vandaag}, {"Status", 1}});
    for (int i = 0; i < 30; ++i)
        o.regel(10, 1, 12.50, {{"ArtikelOmschrijving", "Kratje bier"}});
    auto doc = rix::invoicing::PakbonDocument(db(), {20}, nieuw(true));
    // The page count is asserted first because the checks below index into the pages.
    ASSERT_EQ(doc.pages.size(), 2u);
    // Only the start of the text is compared, as the amount carried over depends on how many lines
    // fit on the first page.
    EXPECT_TRUE(teksten(doc.pages[0], "Colli").value(0).startsWith("Transport colli: "));
    // Thirty lines of one piece each add up to 30,00, and the last page shows only this total,
    // with no carry-over text beside it.
    EXPECT_EQ(teksten(doc.pages.back(), "Colli"), QStringList{"Totaal colli: 30,00"});
    EXPECT_EQ(teksten(doc.pages.back(), "BladNummer").value(0),
              QStringLiteral("Blad nummer %1").arg(doc.pages.size()));
    EXPECT_EQ(teksten(doc.pages[0], "Prijs").value(0), "12,50");

    db().Execute(QStringLiteral("UPDATE AanvDebp SET BedragenOpPakbon = 'N'"));
    doc = rix::invoicing::PakbonDocument(db(), {20}, nieuw(true));
    // value(0) also gives an empty text when the list is empty, so this holds whether the element
    // is printed blank or left out.
    EXPECT_EQ(teksten(doc.pages[0], "Prijs").value(0), "");
    EXPECT_EQ(teksten(doc.pages[0], "Bedrag").value(0), "");
    EXPECT_EQ(teksten(doc.pages[0], "KopPrijs").value(0), "");
}

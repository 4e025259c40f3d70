// The stock reports and the stock query: ranges, the balance of an article, the value rules,
// and the query's window place.
#include "clients/stock/OnwRaVor.h"
#include "clients/stock/OnwRaVor_regels.h"
#include "clients/stock/afdVoOv.h"
#include "clients/stock/afdWaOv.h"
#include "clients/stock/afdwaard.h"
#include "clients/stock/ondVoOv.h"
#include "clients/stock/ondvoko_regels.h"
#include "fixture.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/ui/dbgrid.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using rix::clients::stock::ArtikelBereik;
using rix::clients::stock::VoorraadBoeking;
using rix::clients::stock::VoorraadSelectie;
using rix::ui::Button;

namespace
{
// Books a small stock ledger for three articles and checks what the reports, their selection
// windows and the stock query make of it. Bookings go through VoorraadBoeking, so the balances
// come from the same code that the reports rely on; the tests then read the printed fields back by
// name, or the record counts of the query. The expected figures all follow from the bookings in
// SetUp, so changing one there shifts results in several tests.
class Overzichten : public OrmvaleTest
{
protected:
    void SetUp() override
    {
        OrmvaleTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // seeding below would still run.
        if (IsSkipped())
            return;
        seed->artikel(10, QStringLiteral("Appels"), 2.50, {{"InkoopPrijs", 1.25}})
            .artikel(11, QStringLiteral("Peren"), 3.00, {{"InkoopPrijs", 0.0}})
            .artikel(12, QStringLiteral("Kiwi"), 0.50, {{"InkoopPrijs", 0.3333}});
        // Article 10: a back-dated correction booked second.
        VoorraadBoeking::Boek(db(), 10, juni(10), 20, QStringLiteral("Inkoop"));
        // Final balances: article 10 has 20 - 5 = 15, article 11 has 7 and article 12 has 3 + 3 =
        // 6. For article 10 the last booking carries the earliest date, which separates booking
        // order from date order.
        VoorraadBoeking::Boek(db(), 10, juni(1), -5, QStringLiteral("Breuk"));
        VoorraadBoeking::Boek(db(), 11, juni(2), 7, QStringLiteral("Inkoop"));
        VoorraadBoeking::Boek(db(), 12, juni(3), 3, QStringLiteral("Inkoop"));
        VoorraadBoeking::Boek(db(), 12, juni(12), 3, QStringLiteral("Inkoop"));
    }
    static QDate juni(int dag) { return QDate(2026, 6, dag); }
    rix::report::PageDocument overzicht(VoorraadSelectie s)
    {
        auto doc = rix::clients::stock::voorraadOverzicht(db(), s);
        EXPECT_TRUE(doc);
        // EXPECT_TRUE records a failure but does not stop the test, so a missing report is
        // returned as an empty document instead of being dereferenced.
        return doc ? *doc : rix::report::PageDocument{};
    }
};
} // namespace

// Text that is not a number counts as 0, and an upper bound below the lower one is raised to it:
// 12 to 5 becomes 12 to 12, and 4 to x first gives 4 to 0, then 4 to 4.
TEST_F(Overzichten, TheArticleRangeOfBothSelections)
{
    const struct {
        const char *van, *tot;
        int verwachtVan, verwachtTot;
    } gevallen[] = {{"5", "12", 5, 12},
                    {"12", "5", 12, 12},
                    {"ab", "3", 0, 3},
                    {"", "", 0, 0},
                    {"4", "x", 4, 4}};
    for (const auto& g : gevallen) {
        const auto b = ArtikelBereik::uit(QString::fromLatin1(g.van), QString::fromLatin1(g.tot));
        EXPECT_EQ(b.van, g.verwachtVan) << g.van << "-" << g.tot;
        EXPECT_EQ(b.tot, g.verwachtTot) << g.van << "-" << g.tot;
    }
}

// Movements by date, the booking order within; the total is the balance of the movement booked
// last, not of the latest date.
TEST_F(Overzichten, TheSpecifiedOverviewTotalsEachArticleByItsLastBooking)
{
    VoorraadSelectie s;
    s.bereik = {10, 11};
    s.gespecificeerd = true;
    const auto doc = overzicht(s);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(doc.pages[0].findText(QStringLiteral("Gespecificeerd.")));
    EXPECT_EQ(teksten(doc, "VokoDat"), (QStringList{"01-06-2026", "10-06-2026", "02-06-2026"}));
    // Within article 10 the -5 of 1 June comes before the 20 of 10 June, although it was booked
    // later.
    EXPECT_EQ(teksten(doc, "Correct"), (QStringList{"-5", "20", "7"}));
    EXPECT_EQ(teksten(doc, "TotaalTekst"),
              (QStringList{"Totale voorraad artikelkode 10:", "Totale voorraad artikelkode 11:"}));
    // Article 10 ends on 15, the balance after the -5 booked last; going by the latest date would
    // give 20.
    EXPECT_EQ(teksten(doc, "Saldo"), (QStringList{"15", "7"}));

    // A date range: only its movements, the total of the last one booked among them.
    s.bereik = {10, 12};
    s.vanDatum = juni(2);
    s.totDatum = juni(10);
    const auto binnen = overzicht(s);
    // Both bounds count: 2 June and 10 June are in. The -5 of 1 June and the second 3 of 12 June
    // fall outside.
    EXPECT_EQ(teksten(binnen, "Correct"), (QStringList{"20", "7", "3"}));
    // Article 10 shows 20 here, the balance stored with its only movement in the range, not the
    // current 15.
    EXPECT_EQ(teksten(binnen, "Saldo"), (QStringList{"20", "7", "3"}));
}

TEST_F(Overzichten, TheUnspecifiedOverviewShowsTheCurrentStock)
{
    VoorraadSelectie s;
    s.bereik = {0, 99};
    s.vanDatum = juni(1);
    s.totDatum = juni(3);
    const auto doc = overzicht(s);
    EXPECT_TRUE(doc.pages[0].findText(QStringLiteral("Niet-gespecificeerd")));
    EXPECT_TRUE(doc.pages[0].findText(QStringLiteral("Totale voorraad")));
    EXPECT_EQ(teksten(doc, "Kode"), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(teksten(doc, "CorrectOms"), (QStringList{"Breuk", "Inkoop", "Inkoop"}));
    // The quantities are the current stock whatever the date range: article 12 shows 6, although
    // its second booking of 12 June lies after the last date.
    EXPECT_EQ(teksten(doc, "Correct"), (QStringList{"15", "7", "6"}));

    s.bereik = {13, 20};
    // With no article from 13 to 20 there is no document at all, rather than an empty page.
    EXPECT_FALSE(rix::clients::stock::voorraadOverzicht(db(), s));
}

// Stock times purchase price; an article without either is left out and adds nothing.
TEST_F(Overzichten, TheValueOverviewLeavesOutWhatIsWorthNothing)
{
    const auto doc = rix::clients::stock::waardeOverzicht(db(), {0, 99});
    ASSERT_TRUE(doc);
    EXPECT_EQ(teksten(*doc, "Kode"), (QStringList{"10", "12"}));
    // The price is multiplied unrounded and the result rounded: 6 x 0.3333 = 1.9998 gives 2,00,
    // where the printed 0,33 would give 1,98. Article 10 gives 15 x 1.25 = 18,75. Article 11 has
    // stock but a zero price, so it is missing.
    EXPECT_EQ(teksten(*doc, "Subtotaal"), (QStringList{"18,75", "2,00"}));
    EXPECT_EQ(teksten(*doc, "InkoopPrijs"), (QStringList{"1,25", "0,33"}));
    EXPECT_EQ(teksten(*doc, "Totaal"), (QStringList{"20,75"}));
    EXPECT_TRUE(doc->pages[0].findText(QStringLiteral("Waardeoverzicht voorraad")));

    EXPECT_FALSE(rix::clients::stock::waardeOverzicht(db(), {13, 20}));

    // With 6 in stock this price makes a value of 3e15, which has to end in an exception naming
    // the article instead of a printed amount.
    db().Execute(QStringLiteral("UPDATE AanvArt SET InkoopPrijs = ? WHERE Kode = 12"), {5e14});
    try {
        rix::clients::stock::waardeOverzicht(db(), {0, 99});
        FAIL() << "no overflow";
    } catch (const rix::clients::stock::WaardeOverloop& e) {
        EXPECT_STREQ(e.what(), "Fout bij invoeren van inkoopprijs bij artikel. artikeldkode: 12");
    }
}

TEST_F(Overzichten, TheSelectionsPreviewOrSayNothingWasFound)
{
    auto* f = open<TOnderhoudVoorraadOverZicht>();
    // The window opens with the lowest and highest article code already filled in, so the first
    // click below finds all three articles and shows the preview.
    EXPECT_EQ(f->VanEdit->text(), QStringLiteral("10"));
    EXPECT_EQ(f->TotEdit->text(), QStringLiteral("12"));
    {
        rix::ui::TestResponder responder;
        responder.onModal("PreviewDialog", [](QDialog*) { return int(QDialog::Accepted); });
        responder.answer(Button::OK, "Geen artikelkode gevonden voor deze selectie.");
        f->AfdrukBitBtn->click();
        rix::test::typ(f->VanEdit, QStringLiteral("20"));
        f->AfdrukBitBtn->click();
    }
    // Only the lower bound was typed; the upper one, still 12, was raised to 20 in the window as
    // well. No article has code 20, hence the message.
    EXPECT_EQ(f->TotEdit->text(), QStringLiteral("20"));
    f->close();

    auto* w = open<TAfdrukkenWaardeOverzichtForm>();
    {
        rix::ui::TestResponder responder;
        responder.onModal("PreviewDialog", [](QDialog*) { return int(QDialog::Accepted); });
        w->AfdrukBitBtn->click();
    }
    w->close();
}

TEST_F(Overzichten, TheQueryNarrowsAsTheUserTypesAndKeepsItsPlace)
{
    const QString ini = rix::sys::Paths::iniFile(QStringLiteral("frmb.ini"));
    // Without the file the read below has to fall back on the default place, so one left by an
    // earlier run must go first.
    QFile::remove(ini);
    EXPECT_EQ(rix::clients::stock::leesVensterPlaats(ini), QRect(86, 52, 641, 448));
    rix::clients::stock::schrijfVensterPlaats(ini, QRect(10, 20, 700, 500));
    EXPECT_EQ(rix::clients::stock::leesVensterPlaats(ini), QRect(10, 20, 700, 500));

    seed->rij(QStringLiteral("OrmArt"), {{"Kode", 10}, {"MagzLocatie", "01.02.03"}});
    db().Execute(QStringLiteral("UPDATE art SET Zoekkode = 'APPEL' WHERE Kode = 10"));
    db().Execute(QStringLiteral("UPDATE art SET Zoekkode = 'APRIKOOS' WHERE Kode = 12"));
    auto* f = open<TRaadplegenVoorraadForm>();
    EXPECT_EQ(f->ArtTable->RecordCount(), 3);
    // The query opens on article 10, with its ledger balance of 15 and the location from its
    // OrmArt row.
    EXPECT_EQ(f->ArtTable->FieldByName(QStringLiteral("Voorraad"))->AsInteger(), 15);
    EXPECT_EQ(f->ArtTable->FieldByName(QStringLiteral("Locatie"))->AsString(),
              QStringLiteral("01.02.03"));
    rix::test::typ(f->ZoekkodeEdit, QStringLiteral("ap"));
    // Lower case ap matches both APPEL and APRIKOOS, so the search ignores case.
    EXPECT_EQ(f->ArtTable->RecordCount(), 2);
    rix::test::typ(f->KodeEdit, QStringLiteral("12"));
    EXPECT_EQ(f->ArtTable->RecordCount(), 1);
    rix::test::typ(f->KodeEdit, QStringLiteral("1.2"));
    // 1.2 is not a whole code and narrows nothing, and the ap typed earlier no longer counts
    // either, so all three articles are back.
    EXPECT_EQ(f->ArtTable->RecordCount(), 3);
    f->close();
}

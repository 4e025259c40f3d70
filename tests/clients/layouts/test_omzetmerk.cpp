// Turnover by manufacturer: the selections with typed limits, both reports, both forms and
// the menu's choice by the Calvora switch.
#include "clients/layouts/afdomzart2.h"
#include "clients/layouts/afdosdar2.h"
#include "clients/layouts/afdosdar2_regels.h"
#include "clients/layouts/onwomzart2.h"
#include "clients/layouts/onwosdar2.h"
#include "data/globals.h"
#include "dialogs/screenregistry.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/sys/errors.h"
#include "platform/sys/formats.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::ui::Button;

namespace
{

// Checks turnover per manufacturer from the stored statistics up to the printed page. SetUp fills
// a small set of statistics whose odd rows (an unknown article, an unknown debtor, another year)
// decide most of the expectations. The tests follow two paths: per debtor, a query returns lines
// that go straight into the report; per article, a build has to run first and its report then
// reads the result from the database. The last tests drive the same two reports through their
// forms and check which form the menu opens.
class OmzetMerk : public KlantTest
{
protected:
    void SetUp() override
    {
        KlantTest::SetUp();
        seed->debiteur(100, QStringLiteral("Jansen"),
                       {{"Adres1", "Laan 1"}, {"Woonplaats", "Zeist"}})
            .debiteur(200, QStringLiteral("Pietersen"));
        seed->artikel(1, QStringLiteral("Vulpen"), 1, {{"Fabrikant", "AUDI"}})
            .artikel(2, QStringLiteral("Auto"), 1, {{"Fabrikant", "MERCEDES"}})
            .artikel(3, QStringLiteral("Schoen"), 1, {{"Fabrikant", "O'NEILL"}})
            .artikel(4, QStringLiteral("Band"), 1, {{"Fabrikant", "AUDI"}});
        stat(100, 1, 2026, 9, 10.10, 1);
        stat(100, 1, 2026, 12, 5.05, 2); // the same article in another period: one line
        stat(100, 2, 2026, 10, 1000, 1);
        stat(100, 3, 2026, 11, 20, 4);
        stat(200, 4, 2026, 3, 7.5, 3);  // outside periods 9 to 12
        stat(200, 9, 2026, 9, 3.33, 1); // an article in neither art nor AanvArt
        stat(300, 1, 2025, 9, 99, 9);   // another year, a debtor not in Debprs
    }
    void stat(int deb, int art, int jaar, int periode, double bedrag, double aantal)
    {
        seed->rij(QStringLiteral("OSDEBAR"), {{"Debnr", deb},
                                              {"ArtKode", art},
                                              {"BoekJaar", jaar},
                                              {"Periode", periode},
                                              {"Bedrag", bedrag},
                                              {"Aantal", aantal}});
    }
    // Flattens a line to "debtor/article amount quantity", so one comparison covers content and
    // order, and a failure prints readable rows.
    static QStringList artikelen(const QList<DebiteurArtikelRegel>& r)
    {
        QStringList l;
        for (const auto& x : r)
            l << QStringLiteral("%1/%2 %3 %4")
                     .arg(x.debnr)
                     .arg(x.artKode)
                     .arg(rix::sys::formatMoney(QStringLiteral("0.00"), x.bedrag))
                     .arg(x.aantal);
        return l;
    }
};

} // namespace

TEST_F(OmzetMerk, TheDebtorSelectionTakesEachFilledBoxAsABoundLimit)
{
    // The selection is filled by position: year, period and debtor come first and manufacturer
    // last. Moving a member of OmzetMerkSelectie would silently change what these cases test.
    struct Geval {
        OmzetMerkSelectie s;
        QStringList verwacht;
    };
    // An empty box sets no limit. Compared as text, "9" to "12" would match nothing, as "9" sorts
    // after "12". "MERCEDES" lies beyond "M" because it is longer. The quote in O'NEILL must reach
    // the query as data, and the blanks around 150 must not count.
    const Geval gevallen[] = {
        // periods 9 to 12 compare as numbers; the unknown article and debtor keep their turnover
        {{{"2026", "2026"}, {"9", "12"}, {}, {}, {}},
         {"100/1 15,15 3", "100/2 1000,00 1", "100/3 20,00 4", "200/9 3,33 1"}},
        {{{}, {}, {}, {}, {}},
         {"100/1 15,15 3", "100/2 1000,00 1", "100/3 20,00 4", "200/9 3,33 1", "200/4 7,50 3",
          "300/1 99,00 9"}},
        // "A" to "M" leaves out MERCEDES; an article without manufacturer never meets a limit
        {{{}, {}, {}, {}, {"A", "M"}}, {"100/1 15,15 3", "200/4 7,50 3", "300/1 99,00 9"}},
        {{{}, {}, {}, {}, {"O'NEILL", "O'NEILL"}}, {"100/3 20,00 4"}},
        {{{}, {}, {" 150 ", ""}, {}, {}}, {"200/9 3,33 1", "200/4 7,50 3", "300/1 99,00 9"}},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(artikelen(OmzetPerDebiteurPerArtikel(db(), g.s)), g.verwacht);

    OmzetMerkSelectie fout;
    // Text that is no number must raise an error in both paths, not quietly drop the limit and
    // report too much.
    fout.jaar = {QStringLiteral("20x6"), {}};
    EXPECT_THROW(OmzetPerDebiteurPerArtikel(db(), fout), rix::sys::ConversionError);
    EXPECT_THROW(BouwOmzetPerArtikel(db(), fout), rix::sys::ConversionError);

    // An empty result means there is nothing to warn about. The periods are compared as numbers,
    // so 9 to 12 is in order, and an open upper limit cannot be exceeded.
    EXPECT_EQ(PeriodeWaarschuwing(QStringLiteral("9"), QStringLiteral("12")), QString());
    EXPECT_EQ(PeriodeWaarschuwing(QStringLiteral("12"), QString()), QString());
    EXPECT_EQ(PeriodeWaarschuwing(QStringLiteral("12"), QStringLiteral("9")),
              QStringLiteral("\"Vanaf periode\" mag nooit groter zijn dan \"Tot en met periode\""));
}

TEST_F(OmzetMerk, TheDebtorReportSumsPerArticleDebtorAndAll)
{
    OmzetMerkSelectie s;
    // Only the year is limited, so period 3 of debtor 200 counts here, while the 2025 row of
    // debtor 300 drops out.
    s.jaar = {QStringLiteral("2026"), QStringLiteral("2026")};
    const auto doc =
        TAfdOsDaRQuickReport2::maak(OmzetPerDebiteurPerArtikel(db(), s),
                                    QStringLiteral("Bedrijf  1  Proefbedrijf BV"), vandaag);
    EXPECT_EQ(teksten(doc, QStringLiteral("DebNr")), (QStringList{"100", "200"}));
    // by manufacturer within the debtor: AUDI, MERCEDES, O'NEILL
    EXPECT_EQ(teksten(doc, QStringLiteral("ArtKode")), (QStringList{"1", "2", "3", "9", "4"}));
    EXPECT_EQ(teksten(doc, QStringLiteral("Bedrag")),
              (QStringList{"15,15", "1000,00", "20,00", "3,33", "7,50"}));
    // Debtor 100: 15,15 + 1000,00 + 20,00 = 1035,15. Debtor 200: 3,33 + 7,50 = 10,83. Together
    // they make 1045,98, over 12 units.
    EXPECT_EQ(teksten(doc, QStringLiteral("TotaalDebiteurBedrag")),
              (QStringList{"1035,15", "10,83"}));
    EXPECT_EQ(teksten(doc, QStringLiteral("TotaalBedrag")), QStringList{"1045,98"});
    EXPECT_EQ(teksten(doc, QStringLiteral("TotaalAantal")), QStringList{"12,00"});

    // A selection without turnover gives a document with no pages, not an empty page with
    // headings.
    s.jaar = {QStringLiteral("1999"), QStringLiteral("1999")};
    EXPECT_TRUE(TAfdOsDaRQuickReport2::maak(OmzetPerDebiteurPerArtikel(db(), s), QString(), vandaag)
                    .pages.empty());
}

TEST_F(OmzetMerk, ThePerArticleBuildKeepsTheManufacturersAskedForWithTheirTotals)
{
    OmzetMerkSelectie s;
    s.periode = {QStringLiteral("1"), QStringLiteral("99")};
    s.jaar = {QStringLiteral("2026"), QStringLiteral("2026")};
    s.artikel = {QStringLiteral("0"), QStringLiteral("99999999")};
    int rijen = 0, stappen = 0;
    // The first callback receives the number of rows to process, the second is called once per
    // row, as a progress bar needs. They count statistics rows, not articles: article 1 has two
    // rows, so five articles give six steps.
    auto totaal = BouwOmzetPerArtikel(
        db(), s, [&](int n) { rijen = n; }, [&] { ++stappen; });
    EXPECT_EQ(rijen, 6);
    EXPECT_EQ(stappen, 6);
    EXPECT_EQ(totaal.bedrag, rix::sys::Money::parse(u"1045,98").value());
    // maak receives the totals but no lines; those come from the database as the last build left
    // them. The build must therefore run first, with the same selection.
    auto doc =
        TOmzetPerArtikelQuickReport2(db()).maak(totaal, QString(), vandaag, s.periode, s.jaar);
    // by manufacturer, then description; the article without one first
    EXPECT_EQ(teksten(doc, QStringLiteral("ArtKode")), (QStringList{"9", "4", "1", "2", "3"}));
    EXPECT_EQ(teksten(doc, QStringLiteral("Periode")), QStringList{"Periode 1 t/m 99"});

    s.merk = {QStringLiteral("A"), QStringLiteral("M")};
    // Building again replaces the earlier result. Only the AUDI articles remain, 15,15 + 7,50 =
    // 22,65 and 3 + 3 units; the callbacks may be left out.
    totaal = BouwOmzetPerArtikel(db(), s);
    doc = TOmzetPerArtikelQuickReport2(db()).maak(totaal, QString(), vandaag, s.periode, s.jaar);
    EXPECT_EQ(teksten(doc, QStringLiteral("ArtKode")), (QStringList{"4", "1"}));
    EXPECT_EQ(teksten(doc, QStringLiteral("TotaalBedrag")), QStringList{"22,65"});
    EXPECT_EQ(teksten(doc, QStringLiteral("TotaalAantal")), QStringList{"6"});
}

TEST_F(OmzetMerk, TheFormsWarnOnThePeriodsAndPrint)
{
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    auto* f = new TAfdOsDaRForm2;
    f->show();
    // hasFocus() is true only in the active window, so without this the focus check below would
    // fail.
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->JaarEdit->text(), QStringLiteral("1999"));
    rix::test::typ(f->PeriodeEdit, QStringLiteral("12"));
    rix::test::typ(f->TotPeriodeEdit, QStringLiteral("9"));
    // The warning must be answered in advance, since the click does not return until the message
    // is closed.
    responder.answer(Button::OK, QStringLiteral("mag nooit groter zijn dan"));
    f->AfdrukBitBtn->click();
    // After the warning the cursor is back in the first period box. That nothing was printed
    // follows from the count of one job further on.
    EXPECT_TRUE(f->PeriodeEdit->hasFocus());
    rix::test::typ(f->PeriodeEdit, QStringLiteral("9"));
    rix::test::typ(f->TotPeriodeEdit, QStringLiteral("12"));
    rix::test::typ(f->JaarEdit, QStringLiteral("2026"));
    rix::test::typ(f->EditTotJaar, QStringLiteral("2026"));
    // Lower case on purpose: "a" to "m" must still find AUDI. Article 4 is AUDI too, but its
    // turnover lies in period 3, outside 9 to 12.
    rix::test::typ(f->FabrikantVanAfEdit, QStringLiteral("a"));
    rix::test::typ(f->FabrikantTotEdit, QStringLiteral("m"));
    f->PrintRadioButton->setChecked(true);
    f->AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(teksten(prints.jobs()[0].document, QStringLiteral("ArtKode")), QStringList{"1"});
    f->close();

    auto* a = new TAfdrukkenOmzetStatistiekenForm2;
    a->show();
    EXPECT_EQ(a->JaarEditVanaf->text(), QStringLiteral("2026"));
    // Typed letters become capitals in the box itself. As a lower limit O'NEILL leaves only
    // article 3, because AUDI and MERCEDES sort before it.
    rix::test::typ(a->FabrikantVanAfEdit, QStringLiteral("o'neill"));
    EXPECT_EQ(a->FabrikantVanAfEdit->text(), QStringLiteral("O'NEILL"));
    a->AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 2);
    EXPECT_EQ(teksten(prints.jobs()[1].document, QStringLiteral("ArtKode")), QStringList{"3"});
    a->close();
}

TEST_F(OmzetMerk, VariantTwoOpensTheseFormsWithCalvoraOff)
{
    rix::dialogs::ScreenRegistry registry;
    rix::invoicing::registerScreens(registry);
    rix::clients::layouts::registerScreens(registry);
    const auto* perArtikel = registry.find(QStringLiteral("OmzetPerartikel1"), QStringLiteral("2"));
    // The pointer is called further down, so a missing registration has to stop the test here. For
    // the two other menu items only the registration is checked.
    ASSERT_NE(perArtikel, nullptr);
    ASSERT_NE(registry.find(QStringLiteral("Afdrukkenoverzichtspaarpunten1"), QStringLiteral("2")),
              nullptr);
    ASSERT_NE(registry.find(QStringLiteral("AanmakenomzetbestandFrendel1"), QStringLiteral("2")),
              nullptr);
    struct Geval {
        bool calvora;
        QString venster;
    };
    // The same registered function is called twice and opens a different form, so the switch must
    // be read when the menu is chosen, not when the screens are registered.
    for (const Geval& g : {Geval{false, "AfdrukkenOmzetStatistiekenForm2"},
                           Geval{true, "AfdrukkenOmzetStatistiekenForm"}}) {
        CalvoraActief = g.calvora;
        rix::ui::TestResponder responder;
        // Closes the modal form at once; otherwise the call below would wait for a user.
        responder.onModal(g.venster, [](QDialog*) { return int(QDialog::Rejected); });
        (*perArtikel)();
    }
    // The switch is global and would carry over into later tests. The ASSERTs stand before its
    // first change, so none of them can leave the test with it still on.
    CalvoraActief = false;
}

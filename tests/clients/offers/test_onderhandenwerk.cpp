// The work-in-progress report on its page document, and its selection form.
#include "clients/offers/afdonwrk.h"
#include "clients/offers/onwowerk.h"
#include "fixture.h"
#include "platform/report/document.h"
#include "support/printcapture.h"
#include "support/typen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using rix::ui::Button;

// Checks the list of orders in progress twice over: as a document built directly by the report,
// and as a print job started from the selection form. The seeded orders are deliberately out of
// number order and differ in status, so the expected lists prove both the sorting and the filter.
// The report takes its number range through Maak, but its company name and selection text are
// separate members that the caller sets beforehand. The form does all of this itself, after it has
// checked the two bounds.
class OnderhandenWerkTest : public HostrelTest
{
protected:
    void SetUp() override
    {
        HostrelTest::SetUp();
        // Status 3 on order 7 is the one that must stay out of the list. Statuses 0, 1 and 2 are
        // listed, and so is order 9, which is given no status at all.
        seed->hostrelOrder(
                12, 1200, {{"Status", 2}, {"DebiteurNaam", "Jansen BV"}, {"BestemdVoor", "Keuken"}})
            .bedrijf()
            .hostrelOrder(3, 1300, {{"Status", 0}, {"DebiteurNaam", "Pieters"}})
            .bedrijf()
            .hostrelOrder(7, 1200, {{"Status", 3}, {"DebiteurNaam", "Gefactureerd"}})
            .bedrijf()
            .hostrelOrder(5, 1400, {{"Status", 1}, {"DebiteurNaam", "De Wit"}})
            .bedrijf()
            .hostrelOrder(9, 1500, {{"DebiteurNaam", "Zonder status"}});
    }
    static double links(const rix::report::Page& p, const QString& element, int i = 0)
    {
        // Left edge in millimetres of the i-th box printed for a layout element; an element
        // printed once per order has one box for each row.
        return p.byElement(element).at(i)->rect.left();
    }
};

TEST_F(OnderhandenWerkTest, ListsOrdersNotInvoicedInNumberOrderAtTheirPlaces)
{
    TQuickReportOnderhandenWerk r;
    r.BedrijfsNaam = QStringLiteral("Proefbedrijf BV");
    // The text is made apart from the range given to Maak two lines down. The two must be kept
    // equal by the caller, as the report prints the text as it stands.
    r.Selectie = TQuickReportOnderhandenWerk::SelectieTekst("0", "99999999");
    const auto doc = r.Maak(db(), 0, 99999999);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& p = doc.pages[0];
    // Sorted as numbers: as text, 12 would come before 3. Order 7 is absent although it lies
    // within the range.
    EXPECT_EQ(teksten(p, "Nummer"), QStringList({"3", "5", "9", "12"}));
    EXPECT_EQ(teksten(p, "DebiteurNaam"),
              QStringList({"Pieters", "De Wit", "Zonder status", "Jansen BV"}));
    EXPECT_EQ(teksten(p, "BestemdVoor").last(), "Keuken");
    EXPECT_EQ(teksten(p, "QRLabelSelectie"),
              QStringList({"SELECTIE  van  0  tot en met  99999999"}));
    EXPECT_EQ(teksten(p, "QRLabelTitel"), QStringList({"Overzicht onderhanden werk"}));
    EXPECT_EQ(teksten(p, "QRLabelBedrijf"), QStringList({"Proefbedrijf BV"}));
    EXPECT_EQ(teksten(p, "QRSysDataPagina"), QStringList({"Pagina  1"}));
    EXPECT_EQ(p.byElement("QRLabelTitel").at(0)->font.family, "Times New Roman");

    // mm from the paper's corner: the 10 mm margin plus the layout's position
    struct Plaats {
        const char* element;
        double links;
    };
    // Only the first entry names Plaats; that fixes the type of the list, and the others are built
    // from their braces. The values include the margin, so 67.2 for the title is 57.2 in the
    // layout plus 10.
    for (const Plaats& pl : {Plaats{"QRLabelBedrijf", 10},
                             {"QRLabelTitel", 67.2},
                             {"QRSysDataTijd", 173.0},
                             {"QRSysDataDatum", 184.4},
                             {"QRLabelKop1", 10},
                             {"QRLabelKop2", 26.4},
                             {"QRLabelKop3", 40.2},
                             {"QRLabelKop4", 109.2},
                             {"Nummer", 10},
                             {"DebiteurNummer", 26.1},
                             {"DebiteurNaam", 40.2},
                             {"BestemdVoor", 109.2}})
        EXPECT_NEAR(links(p, pl.element), pl.links, 0.01) << pl.element;
    EXPECT_NEAR(p.byElement("QRLabelSelectie").at(0)->rect.top(), 24.3, 0.01);
    EXPECT_NEAR(p.byElement("QRLabelKop1").at(0)->rect.top(), 33.3, 0.01);
    // The distance between two rows and not a place on the page: every order takes 4.8 mm.
    EXPECT_NEAR(p.byElement("Nummer").at(1)->rect.top() - p.byElement("Nummer").at(0)->rect.top(),
                4.8, 0.01);
    // the page number centred in its box of 22.2 mm at 83.9
    const auto* pagina = p.byElement("QRSysDataPagina").at(0);
    // 10 + 83.9 + 11.1 gives 105 mm, the middle of an A4 sheet. The tolerance is wider than for
    // the left edges, because the centre of the printed box is compared and not a fixed corner.
    EXPECT_NEAR(pagina->rect.center().x(), 10 + 83.9 + 22.2 / 2, 0.3);
}

TEST_F(OnderhandenWerkTest, AnEmptyRangeStillPrintsOnePageAndTheSelectionStaysUntilSet)
{
    TQuickReportOnderhandenWerk r;
    // No seeded order lies between 20 and 30. Neither the company name nor the selection text is
    // set here, so the layout's own word "Selectie" is what gets printed.
    const auto doc = r.Maak(db(), 20, 30);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(teksten(doc.pages[0], "Nummer").isEmpty());
    EXPECT_EQ(teksten(doc.pages[0], "QRLabelSelectie"), QStringList({"Selectie"}));
    EXPECT_EQ(teksten(doc.pages[0], "QRSysDataPagina"), QStringList({"Pagina  1"}));
}

TEST_F(OnderhandenWerkTest, TheFormRefusesAnEmptyBoundAndPrintsTheRangeOnItsGroup)
{
    // An empty lower bound, an empty upper bound, and a number that is not whole.
    const std::pair<const char*, const char*> geweigerd[] = {{"", "99"}, {"5", ""}, {"1.5", "9"}};
    for (const auto& [van, tot] : geweigerd) {
        auto* f = new TAfdrukkenOnderhandenWerkForm;
        // A new form is made for each case, so the starting values are checked each time and
        // nothing is left over from the case before.
        EXPECT_EQ(f->VanEdit->text(), "0");
        EXPECT_EQ(f->TotEdit->text(), "99999999");
        EXPECT_TRUE(f->SchermRadioButton->isChecked());
        // setText does not go through the keyboard, so "1.5" gets into the field although typing
        // would drop the point. The check behind the print button has to catch it.
        f->VanEdit->setText(QString::fromLatin1(van));
        f->TotEdit->setText(QString::fromLatin1(tot));
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Onjuiste selectie!");
        f->AfdrukBitBtn->click();
        delete f;
    }

    // Digits only are typed; the range prints on the printer of its group.
    rix::test::PrintCapture prints;
    auto* f = new TAfdrukkenOnderhandenWerkForm;
    f->show();
    // Typed key by key: the point and the letter are refused and only the 4 remains.
    rix::test::typ(f->VanEdit, QStringLiteral("4.x"));
    EXPECT_EQ(f->VanEdit->text(), "4");
    f->TotEdit->setText(QStringLiteral("12"));
    // The form starts on the screen choice, so the printer has to be picked for a job to be
    // captured.
    f->PrintRadioButton->setChecked(true);
    f->AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& p = prints.jobs()[0].document.pages.at(0);
    // Both bounds count: 12 is still in, 3 falls below 4, and 7 is left out by its status.
    EXPECT_EQ(teksten(p, "Nummer"), QStringList({"5", "9", "12"}));
    EXPECT_EQ(teksten(p, "QRLabelSelectie"), QStringList({"SELECTIE  van  4  tot en met  12"}));
    // The test gives no company name here, so the form must have handed it to the report.
    EXPECT_EQ(teksten(p, "QRLabelBedrijf"), QStringList({"Proefbedrijf BV"}));
    delete f;
}

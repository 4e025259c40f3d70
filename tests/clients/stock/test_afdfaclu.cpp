// The bulk-goods supplier's run form driven through its components: a definitive run answered
// "&Ja" and one answered "&Nee", then copies of an invoice found through the invoice search.
#include "clients/stock/afdfaclu.h"
#include "dialogs/zknalg.h"
#include "lurvanefixture.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/printcapture.h"
#include "support/typen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using rix::test::typ;
using rix::ui::Button;

namespace
{

class FactuurLurVenster : public LurvaneTest
{
protected:
    void SetUp() override
    {
        LurvaneTest::SetUp();
        seed->debiteur(1200, QStringLiteral("Jansen BV"), {{"Woonplaats", "Ede"}})
            .artikel(10, QStringLiteral("Zand"), 12.50, {{"BTWKode", "H"}})
            .rij(QStringLiteral("LurArt"), {{"Kode", 10}, {"Eenheid", "ton"}});
        // The next invoice number is therefore 701.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 700"));
    }
    void order(int nummer)
    {
        // The stored amounts agree with the line: 2 x 12.50 is 25.00, 19 % of that is 4.75,
        // together 29.75.
        seed->lurvaneOrder(nummer, 1200,
                           {{"Status", 2},
                            {"FactuurDatum", QDate(2026, 6, 1)},
                            {"DebiteurNaam", "Jansen BV"},
                            {"BTWHoog", 19.0},
                            {"GoederenBTWhoog", 25.0},
                            {"BedragBtwHoog", 4.75},
                            {"DebetBedrag", 29.75}})
            .regel(10, 2, 12.50, {{"Eenheid", "ton"}, {"Totaalbedragregel", 25.0}});
    }
    // A definitive run of the orders up to the 15th, invoiced on the 20th.
    TFormAfdrukkenFactuurLurvane* definitief()
    {
        // Fills in the form but does not start the run, so each caller can first prepare the
        // answers to the questions it will raise.
        auto* f = new TFormAfdrukkenFactuurLurvane;
        f->show();
        QApplication::setActiveWindow(f);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Afdrukken facturen"));
        EXPECT_EQ(f->RadioButton1->text(), QStringLiteral("Lopende facturen"));
        f->PrinterRadioButton->setChecked(true);
        // Only the digits are typed, day, month, year; the order date of 1 June falls within this
        // limit.
        typ(f->MaskEdit1, QStringLiteral("15062026"));
        typ(f->DatumMaskEdit, QStringLiteral("20062026"));
        typ(f->PeriodeEdit, QStringLiteral("6"));
        typ(f->Edit4, QStringLiteral("7")); // the sales journal
        return f;
    }
    QVariant waarde(const QString& sql) { return db().SelectValue(sql); }

    // Collects the print jobs of the whole test, so the counts below run on: 1 after the first
    // run, 2 after the second, 4 after the copies.
    rix::test::PrintCapture prints;
};

TEST_F(FactuurLurVenster, YesInvoicesNoLeavesTheOrdersAndCopiesPrintTheirOwnDate)
{
    order(1);
    auto* f = definitief();
    {
        rix::ui::TestResponder r;
        r.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
        f->AfdrukBitBtn->click();
    }
    // The button must be usable again once the run is over.
    EXPECT_TRUE(f->AfdrukBitBtn->isEnabled());
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(waarde("SELECT FactuurNummer FROM fachfdLu WHERE Nummer = 1").toInt(), 701);
    EXPECT_EQ(waarde("SELECT Status FROM fachfdLu WHERE Nummer = 1").toInt(), 3);
    // The order was stored with 1 June; the definitive run replaces that with the invoice date
    // typed in the form.
    EXPECT_EQ(waarde("SELECT FactuurDatum FROM fachfdLu WHERE Nummer = 1").toDate(),
              QDate(2026, 6, 20));
    EXPECT_EQ(waarde("SELECT LaatsteFactNr FROM LstNum").toInt(), 701);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 1);
    f->close();

    order(2);
    f = definitief();
    {
        rix::ui::TestResponder r;
        r.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, QStringLiteral("De facturen zijn NIET verwerkt."));
        f->AfdrukBitBtn->click();
    }
    // The invoice is printed before the question is asked, so answering no still adds a job while
    // the order, the counter and the transfer rows stay as they were.
    EXPECT_EQ(prints.jobs().size(), 2);
    EXPECT_EQ(waarde("SELECT Status FROM fachfdLu WHERE Nummer = 2").toInt(), 2);
    EXPECT_TRUE(waarde("SELECT FactuurNummer FROM fachfdLu WHERE Nummer = 2").isNull());
    EXPECT_EQ(waarde("SELECT LaatsteFactNr FROM LstNum").toInt(), 701);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 1);

    // copies: the invoice search reads the Lurvane orders; each copy has the invoice's own date
    typ(f->DatumMaskEdit, QStringLiteral("30062026"));
    // The form now holds 30 June, so a copy that took its date from the form would show up in the
    // check on 20-06-2026 below.
    f->RadioButton2->click();
    {
        rix::ui::TestResponder r;
        r.onModal("FormZoekenAlg", [](QDialog* d) {
            auto* z = static_cast<TFormZoekenAlg*>(d);
            EXPECT_EQ(z->windowTitle(), "Zoeken factuur");
            // Two orders exist, but the second was refused and has no invoice number, so the
            // search finds just the first.
            EXPECT_EQ(z->QueryZoek->RecordCount(), 1);
            z->OpslaanBitBtn->click();
            // The click has already closed the dialog's choice; its result is passed on as the
            // outcome of the modal call.
            return z->result();
        });
        f->DebiteurZoekenSpeedButton->click();
    }
    // The number chosen in the search has been carried over to the form.
    EXPECT_EQ(f->Edit1->text(), QStringLiteral("701"));
    typ(f->Edit5, QStringLiteral("2"));
    f->AfdrukBitBtn->click();
    // Two copies were asked for and each is a job of its own: 2 earlier jobs + 2 = 4.
    ASSERT_EQ(prints.jobs().size(), 4);
    // Jobs 0 and 1 come from the two runs above, so the copies are 2 and 3.
    for (int i : {2, 3})
        EXPECT_EQ(teksten(prints.jobs()[i].document, "DatumDBText"), QStringList{"20-06-2026"});
    // Printing copies uses up no invoice number and adds no transfer row.
    EXPECT_EQ(waarde("SELECT LaatsteFactNr FROM LstNum").toInt(), 701);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 1);
    f->close();
}

} // namespace

// Nobrand's run through its form: Status 0 to 2 selected, 1 and 2 numbered, posted and moved
// into the history with their own invoice date, Status 0 printed without a number and kept;
// "&Nee" leaves everything as it was; copies come from the history.
#include "clients/layouts/afdfac3.h"
#include "clients/layouts/nobrandklantrun.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "platform/db/statement.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Compared whole with the text of the message box, so a change of one word or of the full stop in
// the form's message fails the test.
const QString nietVerwerkt = QStringLiteral("De facturen zijn NIET verwerkt.");

// Notes the progress window's title each time one shows.
class VensterKijker : public QObject
{
public:
    // One entry per Show event, so a window that came up twice would be listed twice.
    QStringList titels;

protected:
    // Installed on the application, the filter sees the events of all objects, so the name is
    // compared before the cast to QWidget. Returning false lets the event go on to its receiver;
    // true would keep the window from getting its own Show event.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("Progresform"))
            titels << static_cast<QWidget*>(o)->windowTitle();
        return false;
    }
};

// Seeds three orders of one debtor and offers readers that turn the tables into short text. The
// test clicks the form's button and then compares orders, counter and row counts with what that
// click should have written or left alone.
class NobrandRunTest : public KlantFactuurTest
{
protected:
    // The base goes first, because the seed and the company database are used right after it.
    // Debtor and article come before the orders that refer to them.
    void SetUp() override
    {
        KlantFactuurTest::SetUp();
        VariantKode = QStringLiteral("3");
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET GBNummerBTWHoog = 1600, GBNummerBTWLaag = 1610, "
                           "RekeningDebiteur = '1300', RekeningKoersVerschil = '8900' "
                           "WHERE Nummer = ?"),
            {BedrijfsNummer});
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .artikel(10, QStringLiteral("Appels"), 10.00, {{"OmzetRek", "8000"}});
        // Order 1 has Status 2, order 2 Status 0 and order 3 Status 1. With the counter set to 100
        // below, order 1 becomes invoice 101 and order 3 invoice 102, while order 2 is passed
        // over.
        order(1, 2);
        order(2, 0);
        order(3, 1);
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 100"));
    }
    void order(int nummer, int status)
    {
        // One order comes to 2 x 10.00 at 21% plus 1 x 5.00 at 9%: 25.00 + 4.20 + 0.45 = 29.65.
        // The two rates differ so that a line put in the wrong VAT class changes the total.
        seed->order(nummer, 1200,
                    {{"Status", status},
                     {"FactuurDatum", QDate(2026, 5, 20)},
                     {"Afleverdatum", QDate(2026, 6, 1)},
                     {"BTWHoog", 21.0},
                     {"BTWLaag", 9.0},
                     {"DebiteurNaam", QStringLiteral("Jansen")}})
            .regel(10, 2, 10.00, {{"BTWKode", "H"}, {"ArtikelOmschrijving", "Appels"}})
            .regel(10, 1, 5.00,
                   {{"BTWKode", "L"}, {"IsTekst", "X"}, {"ArtikelOmschrijving", "Statiegeld"}});
    }
    // Gives number:status:invoice number:day of the invoice date per row, as in "1:3:101:20". An
    // order without an invoice number reads as 0. The table name is put into the SQL text because
    // a name cannot be bound as a parameter.
    QString status(const char* tabel)
    {
        QStringList l;
        rix::db::Statement q(db(), QStringLiteral("SELECT Nummer, Status, FactuurNummer, "
                                                  "FactuurDatum FROM %1 ORDER BY Nummer")
                                       .arg(QString::fromLatin1(tabel)));
        for (q.exec(); q.next();)
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toLongLong())
                     .arg(q.value(3).toDate().day());
        return l.join(u' ');
    }
    qint64 teller() { return rix::invoicing::FaktuurTellers::Lees(db()).laatsteFactuurNummer; }
    // Counts cannot be negative, so a sum of 0 proves that all five tables are empty. Any other
    // sum would not tell which table has the rows.
    int rijen()
    {
        return seed->aantal("DoorbDeb") + seed->aantal("DoorbGbr") + seed->aantal("OSDEBAR") +
               seed->aantal("HFacthfd") + seed->aantal("HFactrgl");
    }
    // The state SetUp() leaves behind; it holds after the preview and again after the answer No.
    void onaangeroerd()
    {
        EXPECT_EQ(status("facthfd"), "1:2:0:20 2:0:0:20 3:1:0:20");
        EXPECT_EQ(teller(), 100);
        EXPECT_EQ(rijen(), 0);
    }
    // Collects the print jobs of the whole test, so later steps compare with an earlier count.
    rix::test::PrintCapture prints;
};

} // namespace

// The steps build on each other on one form: the answer No must leave 101 and 102 free for the
// answer Yes, and the copy needs the invoice which that last run moved into the history.
TEST_F(NobrandRunTest, FormConceptNoYesAndCopy)
{
    auto* form = new TFormAfdrukkenFactuurNobrand;
    auto* afdruk = form->findChild<QPushButton*>(QStringLiteral("AfdrukBitBtn"));
    ASSERT_NE(afdruk, nullptr);
    EXPECT_EQ(form->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->text(),
              QStringLiteral("&Lopende facturen"));
    // The first date equals the orders' Afleverdatum. The second differs from their FactuurDatum
    // of 20 May, so the day 20 found later shows that the orders keep their own date.
    form->findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->setText(QStringLiteral("01-06-2026"));
    form->findChild<QLineEdit*>(QStringLiteral("DatumMaskEdit"))
        ->setText(QStringLiteral("15-06-2026"));
    {
        TestResponder responder;
        // The preview is modal: click() returns once this handler has ended the dialog.
        responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        afdruk->click(); // concept
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    onaangeroerd();

    // Stays checked for the clicks that follow, which makes them definitive runs that print and
    // then ask.
    form->findChild<QRadioButton*>(QStringLiteral("PrinterRadioButton"))->setChecked(true);
    {
        TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, nietVerwerkt);
        afdruk->click();
        EXPECT_EQ(responder.texts(), (QStringList{"Wilt u doorboeken?", nietVerwerkt}));
    }
    onaangeroerd();
    // The invoices are printed before the question is asked, so there is a job in spite of the
    // answer No. The preview added none.
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& job = prints.jobs()[0];
    // Status 2, 0, 1 in that order: the Status 0 order prints without a number.
    ASSERT_EQ(job.document.pageCount(), 3);
    // The paper shows 101 and 102 while the counter still stands at 100, so the run answered Yes
    // gives out the same numbers again.
    EXPECT_EQ(teksten(job.document, "FactuurNummerLabel"), (QStringList{"101", "102"}));
    EXPECT_EQ(teksten(job.document.pages[1], "FactuurNummerLabel"), QStringList());
    // The order's own date; the line marked "X" is charged like the others.
    EXPECT_EQ(teksten(job.document, "FactuurDatum").value(0), "20-05-2026");
    EXPECT_EQ(teksten(job.document.pages[0], "TotaalPrijsQRLabel"), QStringList{"29,65"});
    for (const QPageLayout& papier : job.paper) {
        const QSizeF mm = papier.pageSize().size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), 206.4, 0.05);
        EXPECT_NEAR(mm.height(), 304.8, 0.05);
        EXPECT_EQ(papier.orientation(), QPageLayout::Portrait);
    }

    // Watches this one click; the filter is removed before the copies are printed.
    VensterKijker kijker;
    qApp->installEventFilter(&kijker);
    {
        TestResponder responder;
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
        afdruk->click();
        EXPECT_EQ(responder.texts(), QStringList{"Wilt u doorboeken?"});
    }
    qApp->removeEventFilter(&kijker);
    EXPECT_EQ(kijker.titels, QStringList{"Update historie"});
    EXPECT_EQ(status("facthfd"), "2:0:0:20");
    // Both moved orders have Status 3 and day 20, not the 15th typed into the form.
    EXPECT_EQ(status("HFacthfd"), "1:3:101:20 3:3:102:20");
    // Two invoices of two lines; the line marked "X" moves along with its header.
    EXPECT_EQ(seed->aantal("HFactrgl"), 4);
    EXPECT_EQ(teller(), 102);
    EXPECT_EQ(form->LaatsteFactuurNummer, 102);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 2);
    // Both lines of both invoices are revenue: no exchange difference.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT SUM(Bedrag) FROM DoorbGbr WHERE "
                                              "Rekeningnummer = '8000'"))
                  .toDouble(),
              50.0);
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM DoorbGbr WHERE "
                                              "Rekeningnummer = '8900'"))
                  .toInt(),
              0);

    // Copies from the history; the number takes digits only, backspace refused too.
    form->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
    auto* nummer = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    // Typed key by key, because setText() sends no key events and would bypass the refusal. The
    // "a" and the "." are dropped, leaving 102.
    QTest::keyClicks(nummer, QStringLiteral("1a0.2"));
    QTest::keyClick(nummer, Qt::Key_Backspace);
    EXPECT_EQ(nummer->text(), QStringLiteral("102"));
    auto* kopien = form->findChild<QLineEdit*>(QStringLiteral("Edit5"));
    kopien->setText(QStringLiteral("2"));
    // Two copies are two separate jobs, counted from here because the earlier runs have left
    // theirs.
    const qsizetype eerder = prints.jobs().size();
    {
        TestResponder responder;
        afdruk->click();
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    ASSERT_EQ(prints.jobs().size(), eerder + 2);
    EXPECT_EQ(teksten(prints.jobs().last().document, "FactuurNummerLabel"), QStringList{"102"});
    form->close();
}

// The window's gauge follows the headers moved, its bar the lines of the last one.
TEST(NobrandVoortgang, GaugeAndBarOfTheHistoryMove)
{
    // Needs no database or form: the plan is filled by hand and voortgang() is called directly.
    NobrandKlantRun run;
    KlantPlan plan;
    plan.p.modus = FactuurRunModus::Definitief;
    plan.orders << KlantOrder{} << KlantOrder{};
    plan.orders[0].kop.zet(QStringLiteral("Status"), 2);
    plan.orders[0].kop.zet(QStringLiteral("Nummer"), 1);
    plan.orders[0].regels.resize(3);
    plan.orders[1].kop.zet(QStringLiteral("Status"), 1);
    plan.orders[1].kop.zet(QStringLiteral("Nummer"), 2);
    plan.orders[1].regels.resize(5);
    run.bereken(plan);
    QList<QPair<int, int>> stappen;
    // Set after bereken(), so the list holds just the two calls below. The percentage is cut to a
    // whole number for the comparison.
    run.opVoortgang = [&](double pct, int regels) { stappen << qMakePair(int(pct), regels); };
    // With two headers, 50% means the first has moved, so its 3 lines are reported; at 100% it is
    // the second with its 5.
    run.voortgang(50);
    run.voortgang(100);
    EXPECT_EQ(stappen, (QList<QPair<int, int>>{{50, 3}, {100, 5}}));
}

// The variant-7 run through its form: every Status 2 order whatever its dates, numbers and
// Status 3 on "&Ja" with the orders left in facthfd on their own invoice date, nothing on
// "&Nee", a failure or an empty selection; only under variant "7".
#include "clients/layouts/afdfactv.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "platform/db/statement.h"
#include "platform/sys/clock.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// The closing message after the answer No, compared as a whole.
const QString nietVerwerkt = QStringLiteral("De facturen zijn NIET verwerkt.");

// Seeds two orders with Status 2 and one with Status 1, and opens the form with its date, period
// and year filled in. The tests change one thing at a time, click, and compare orders, counter and
// row counts with the seeded state.
class Variant7RunTest : public KlantFactuurTest
{
protected:
    // The settings, the variant code and the rows are in place before the form is made. Article 10
    // has a revenue account and article 11 has none, so that the postings show both cases.
    void SetUp() override
    {
        KlantFactuurTest::SetUp();
        VariantKode = QStringLiteral("7");
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET GBNummerBTWHoog = 1600, GBNummerBTWLaag = 1610, "
                           "RekeningDebiteur = '1300', RekeningKoersVerschil = '8900', "
                           "Woonplaats = 'Utrecht' WHERE Nummer = ?"),
            {BedrijfsNummer});
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .artikel(10, QStringLiteral("Peren"), 10.00, {{"GBRKode", "8100"}})
            .artikel(11, QStringLiteral("Pruimen"), 5.00, {});
        // Orders 1 and 2 take the numbers 41 and 42, as the counter is set to 40 below.
        order(1, 2, 10);
        order(2, 2, 11);
        order(3, 1, 10); // not ready
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 40"));
        form = new TFormAfdrukkenFactuurTarv;
        afdruk = form->findChild<QPushButton*>(QStringLiteral("AfdrukBitBtn"));
        // Differs from the orders' own 20 May, so that the day in status() tells which of the two
        // dates was kept.
        form->findChild<QLineEdit*>(QStringLiteral("DatumMaskEdit"))
            ->setText(QStringLiteral("15-06-2026"));
        form->findChild<QLineEdit*>(QStringLiteral("PeriodeEdit"))->setText(QStringLiteral("6"));
        form->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("2026"));
    }
    // The form is closed while the company it works on still exists; the base takes that down
    // afterwards.
    void TearDown() override
    {
        form->close();
        KlantFactuurTest::TearDown();
    }
    void order(int nummer, int status, int artikel)
    {
        // Delivered long after today: this run has no date condition.
        seed->order(nummer, 1200,
                    {{"Status", status},
                     {"FactuurDatum", QDate(2026, 5, 20)},
                     {"Afleverdatum", QDate(2099, 1, 1)},
                     {"BTWHoog", 21.0},
                     {"BTWLaag", 9.0},
                     {"DebiteurNaam", QStringLiteral("Jansen")}})
            .regel(artikel, 2, 10.00, {{"BTWKode", "H"}, {"ArtikelOmschrijving", "Fruit"}});
    }
    // Without this call the button gives the preview, which asks nothing and writes nothing. The
    // choice stays in force for later clicks.
    void definitief()
    {
        form->findChild<QRadioButton*>(QStringLiteral("PrinterRadioButton"))->setChecked(true);
    }
    // Gives number:status:invoice number:day per row, as in "1:3:41:20"; no invoice number reads
    // as 0. The default is facthfd, since this run leaves its orders there.
    QString status(const char* tabel = "facthfd")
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
    // Meant for comparison with 0: counts cannot be negative, so a sum of 0 proves that all four
    // tables are empty.
    int rijen()
    {
        return seed->aantal("DoorbDeb") + seed->aantal("DoorbGbr") + seed->aantal("OSDEBAR") +
               seed->aantal("HFacthfd");
    }
    // The seeded state, expected after a preview, an answer No and a refused run alike.
    void onaangeroerd()
    {
        EXPECT_EQ(status(), "1:2:0:20 2:2:0:20 3:1:0:20");
        EXPECT_EQ(teller(), 40);
        EXPECT_EQ(rijen(), 0);
    }
    // Clicks "Afdrukken" expecting exactly these messages (answered OK).
    QStringList klik(std::initializer_list<const char*> verwacht = {})
    {
        // Lives for one click, so answers meant for this click cannot serve a later one. The
        // returned list lets the caller check that no window came up at all.
        TestResponder responder;
        for (const char* t : verwacht)
            responder.answer(Button::OK, QString::fromUtf8(t));
        afdruk->click();
        return responder.windowsShown();
    }
    TFormAfdrukkenFactuurTarv* form = nullptr;
    QPushButton* afdruk = nullptr;
    rix::test::PrintCapture prints;
};

} // namespace

// One form goes through all the steps in order: the answer No must leave the numbers free, the
// answer Yes uses up the orders with Status 2, and the last steps rely on the empty selection and
// on invoice 41 that remain.
TEST_F(Variant7RunTest, FormConceptNoYesCopyAndNothingLeft)
{
    // isVisibleTo() tells whether the field would show together with its form, so the check also
    // works on a form that is not on screen.
    EXPECT_FALSE(form->findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->isVisibleTo(form));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->text(),
              QStringLiteral("Lopende facturen"));
    {
        TestResponder responder;
        // Ends the modal preview so that click() can return.
        responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        afdruk->click(); // concept
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    onaangeroerd();

    definitief();
    {
        TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, nietVerwerkt);
        afdruk->click();
    }
    onaangeroerd();
    // The one job comes from the run answered No: printing precedes the question, and the preview
    // adds no job.
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& doc = prints.jobs()[0].document;
    // These numbers are on paper but not in the tables; the next run prints 41 and 42 again.
    EXPECT_EQ(teksten(doc, "FactuurNummer"), (QStringList{"41", "42"}));
    EXPECT_TRUE(teksten(doc, "ConceptLabel").isEmpty());
    // Both orders have 2 x 10.00 at 21%: 20.00 + 4.20 = 24.20.
    EXPECT_EQ(teksten(doc, "Totaal"), (QStringList{"24,20", "24,20"}));

    {
        TestResponder responder;
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
        afdruk->click();
    }
    // Numbered and invoiced, on their own invoice date, still in facthfd.
    EXPECT_EQ(status(), "1:3:41:20 2:3:42:20 3:1:0:20");
    EXPECT_EQ(seed->aantal("HFacthfd"), 0);
    EXPECT_EQ(teller(), 42);
    EXPECT_EQ(form->LaatsteFactuurNummer, 42);
    auto som = [this](const char* rekening) {
        return db()
            .SelectValue(QStringLiteral("SELECT SUM(Bedrag) FROM DoorbGbr WHERE "
                                        "Rekeningnummer = ?"),
                         {QString::fromLatin1(rekening)})
            .toDouble();
    };
    // The revenue of order 1, 2 x 10.00, goes to the account of article 10.
    EXPECT_DOUBLE_EQ(som("8100"), 20.0);
    // Article 11 was seeded without a GBRKode, so the 20.00 of order 2 lands on 89999.
    EXPECT_DOUBLE_EQ(som("89999"), 20.0);
    // Two invoices of 24.20. It equals both revenues plus twice the 4.20 VAT, so the postings
    // balance.
    EXPECT_DOUBLE_EQ(som("1300"), 48.40);
    // NULL and an empty text both count as not filled, so either way of storing it passes.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM DoorbDeb WHERE "
                                              "KodeInk IS NULL OR KodeInk = ''"))
                  .toInt(),
              2);

    // Nothing left with Status 2: nothing printed, nothing asked.
    const qsizetype eerder = prints.jobs().size();
    // Order 3 still has Status 1 and is not picked up; the list of windows is empty too, so not
    // even a message appears.
    EXPECT_TRUE(klik().isEmpty());
    EXPECT_EQ(prints.jobs().size(), eerder);
    EXPECT_EQ(teller(), 42);

    // A copy from facthfd.
    form->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
    form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("41"));
    klik();
    // One job, as the number of copies was left as the form had it.
    ASSERT_EQ(prints.jobs().size(), eerder + 1);
    EXPECT_EQ(teksten(prints.jobs().last().document, "FactuurNummer"), QStringList{"41"});
}

// The form reads its fields, the company row and the variant code at the click, so one form can go
// through all the refusals. Each cause is tried by itself.
TEST_F(Variant7RunTest, RefusedBeforeTheRunOrEndedBeforeTheQuestion)
{
    definitief();
    auto* jaar = form->findChild<QLineEdit*>(QStringLiteral("Edit3"));
    jaar->clear();
    klik({"Geen jaar vermeld"});
    // Put back before the date is cleared, so that the next message has one possible cause.
    jaar->setText(QStringLiteral("2026"));
    auto* datum = form->findChild<QLineEdit*>(QStringLiteral("DatumMaskEdit"));
    datum->clear();
    klik({"Geen factuurdatum vermeld"});
    datum->setText(QStringLiteral("15-06-2026"));
    EXPECT_TRUE(prints.jobs().isEmpty());
    onaangeroerd();

    // A row without a VAT account stops the run before anything is printed or asked.
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET GBNummerBTWHoog = NULL WHERE Nummer = ?"),
        {BedrijfsNummer});
    {
        TestResponder responder;
        // Gives part of the text; the end is checked separately below, with a bare carriage return
        // between the two sentences.
        responder.answer(Button::OK, QStringLiteral("FOUT! RekNrBTWHoog: "));
        afdruk->click();
        EXPECT_TRUE(responder.lastText().endsWith(
            QStringLiteral("bedrijfsconstanten\rVerwerken procedure wordt afgebroken!!")))
            << responder.lastText().toStdString();
    }
    EXPECT_TRUE(prints.jobs().isEmpty());
    onaangeroerd();

    // Under another code the button checks a copy's input and does nothing else.
    VariantKode = QStringLiteral("2");
    // The VAT account is still NULL here, yet its message does not come: under code "2" the run is
    // not started at all.
    klik();
    form->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
    // Edit1 was never filled in this test, so the check on a copy's number still speaks up under
    // the other code.
    klik({"U moet een factuurnummer aangeven"});
    EXPECT_TRUE(prints.jobs().isEmpty());
    onaangeroerd();
}

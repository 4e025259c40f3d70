// The offer form driven through its components: an offer typed, saved and printed with its fax
// block, then converted into an order; a conversion that fails shows why and changes nothing.
#include "clients/offers/ondofhos.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/ui/orderregelvenster.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

namespace
{

// Takes an offer through its whole life on the form: typing, saving, printing, conversion into an
// order, and deletion. The tests work with key presses and clicks, because much of the form's work
// hangs on leaving a field or moving to the next row. Afterwards they read offhfdHo and offrglHo
// for the offer, fcthfdHo for the order and LstNum for the order counter. The failure tests check
// two things together: that a message was shown, and that neither the tables nor the typed text
// changed.
class OfferteVenster : public HostrelTest
{
protected:
    void SetUp() override
    {
        HostrelTest::SetUp();
        // The rates are fixed here because the expected totals depend on them: the article is on
        // the high rate, so 19 per cent is what the first test calculates with.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET BTWHoog = 19, BTWLaag = 6 WHERE Nummer = 1"));
        seed->debiteur(1200, QStringLiteral("Bouwbedrijf Noord"),
                       {{"Woonplaats", "Groningen"}, {"BTW-plichtig", "J"}})
            .artikel(10, QStringLiteral("Floatglas 4 mm"), 50, {{"BTWKode", "H"}});
    }
    TOnderhoudOfferteHos* open()
    {
        auto* f = new TOnderhoudOfferteHos;
        // Closing the form also deletes it, so f must not be used after close() and there is no
        // delete in the tests.
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static QLineEdit* cel(TOnderhoudOfferteHos* f, int rij, const char* veld)
    {
        // Rows are counted from 1, as they are in the stored VolgNummer.
        return f->RegelVenster->Edit(rij, QString::fromLatin1(veld));
    }
    QVariant waarde(const char* sql) { return db().SelectValue(QString::fromLatin1(sql)); }
};

} // namespace

TEST_F(OfferteVenster, AnOfferIsTypedSavedPrintedAndConverted)
{
    // In place before the save, so that the print job ends up here and can be looked at.
    rix::test::PrintCapture prints;
    auto* f = open();
    EXPECT_FALSE(f->NaarOrderBitBtn->isEnabled()) << "no offer yet";
    f->NieuwBitBtn->click();
    EXPECT_EQ(f->StatusLabel->text(), QStringLiteral("Invoer"));
    typ(f->DebiteurNummer, QStringLiteral("1200"));
    // Leaving the debtor field with Tab loads the debtor and opens the order lines. Without it the
    // cells below could not be typed in, hence the assert.
    QTest::keyClick(f->DebiteurNummer, Qt::Key_Tab);
    ASSERT_TRUE(f->RegelVenster->isEnabled());
    EXPECT_EQ(f->VerzendNaam->text(), QStringLiteral("Bouwbedrijf Noord"));

    typ(cel(f, 1, "ArtikelNummer"), QStringLiteral("10"));
    // The description is there as soon as the number is typed; quantity and price wait until the
    // cell is left.
    EXPECT_EQ(cel(f, 1, "ArtikelOmschrijving")->text(), QStringLiteral("Floatglas 4 mm"));
    QTest::keyClick(cel(f, 1, "ArtikelNummer"), Qt::Key_Tab); // quantity 1, price 50
    typ(cel(f, 1, "Aantal"), QStringLiteral("2"));
    typ(cel(f, 1, "Lengte"), QStringLiteral("120.5")); // "." types the decimal comma
    typ(cel(f, 1, "Breedte"), QStringLiteral("80"));
    // A digit chooses the unit: 2 turns into m2 in the cell.
    typ(cel(f, 1, "PrijsEenheid"), QStringLiteral("2"));
    EXPECT_EQ(cel(f, 1, "PrijsEenheid")->text(), QStringLiteral("m2"));
    QTest::keyClick(cel(f, 1, "PrijsEenheid"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), cel(f, 2, "ArtikelNummer"));
    // The bare measures give 2 x 1.205 x 0.80 = 1.928 m2, or 96,40 at 50 each. The expected 97,00
    // equals 1.94 m2, so there is rounding in the line price and a plain multiplication would not
    // pass here.
    EXPECT_EQ(cel(f, 1, "RegelPrijs")->text(), QStringLiteral("97,00"));
    // 19 per cent of 97,00 is 18,43, and together they make 115,43.
    EXPECT_EQ(f->TotaalLabel->text(), QStringLiteral("97,00 (BTW= 18,43) => 115,43"));

    // A "t" in place of an article number makes this a text line, and the focus jumps to another
    // cell of the row. The text itself goes into the Tekst cell.
    typ(cel(f, 2, "ArtikelNummer"), QStringLiteral("t"));
    EXPECT_EQ(QApplication::focusWidget(), cel(f, 2, "IsTekst"));
    typ(cel(f, 2, "Tekst"), QStringLiteral("Gehard glas"));
    typ(f->BestemdVoor, QStringLiteral("Kantoor 2e etage"));

    rix::ui::TestResponder r;
    // The answers are used in this order: the question about the fax heading comes only after
    // printing has been agreed to.
    r.answer(Button::Yes, QStringLiteral("Wilt u nu de offerte afdrukken?"))
        .answer(Button::Yes, QStringLiteral("Moet deze offerte afgedrukt worden met faxhoofd?"));
    f->OpslaanBitBtn->click();
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_EQ(f->StatusLabel->text(), QStringLiteral("Ingevoerd"));
    EXPECT_EQ(waarde("SELECT Status FROM offhfdHo WHERE Nummer = 1").toInt(), 1);
    EXPECT_EQ(waarde("SELECT BestemdVoor FROM offhfdHo WHERE Nummer = 1").toString(),
              "Kantoor 2e etage");
    // The article line and the text line are stored; the empty rows of the window are not.
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM offrglHo WHERE Nummer = 1").toInt(), 2);
    EXPECT_EQ(waarde("SELECT Tekst FROM offrglHo WHERE VolgNummer = 2").toString(), "Gehard glas");
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& pagina = prints.jobs()[0].document.pages.at(0);
    EXPECT_EQ(teksten(pagina, "QRLabelTitel"), QStringList{"OFFERTE"});
    // The fax name is printed because the second question was answered with Yes.
    EXPECT_EQ(teksten(pagina, "QRLabelFaxNaam"), QStringList{"Proefbedrijf BV"});
    EXPECT_EQ(teksten(pagina, "QRExprTeBetalen"), QStringList{"115,43"});

    // The new order takes the number after the counter, so 340 makes it order 341.
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteOrdNr = 340"));
    ASSERT_TRUE(f->NaarOrderBitBtn->isEnabled());
    f->NaarOrderBitBtn->click();
    EXPECT_EQ(waarde("SELECT BestemdVoor FROM fcthfdHo WHERE Nummer = 341").toString(),
              "Kantoor 2e etage");
    // Status 1 is an entered offer and 2 a converted one. A converted offer drops out of the form,
    // and as it was the only one the fields are left empty.
    EXPECT_EQ(waarde("SELECT Status FROM offhfdHo WHERE Nummer = 1").toInt(), 2);
    EXPECT_FALSE(f->NaarOrderBitBtn->isEnabled()) << "the converted offer is no longer shown";
    EXPECT_TRUE(f->DebiteurNummer->text().isEmpty());
    f->close();
}

// A conversion that fails (here a line of order 341 that lost its header) shows the engine's
// message and leaves the counter, the orders and the offer as they were (reverses the silent
// failure).
TEST_F(OfferteVenster, AFailedConversionIsShownAndChangesNothing)
{
    seed->hostrelOfferte(12, 1200, {{"Status", 1}}).regel(10, 1, 50).regel(10, 2, 50);
    // It has line number 2, the number the offer's second line needs. The conversion can therefore
    // get past the first line before it fails, and everything written by then has to be undone.
    seed->rij("fctrglHo", {{"Nummer", 341}, {"VolgNummer", 2}});
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteOrdNr = 340"));
    auto* f = open();
    ASSERT_TRUE(f->NaarOrderBitBtn->isEnabled());
    rix::ui::TestResponder r;
    // Answered without an expected text, since the wording comes from the database engine. The
    // test only asks that there is exactly one message and that it says something.
    r.answer(Button::OK);
    f->NaarOrderBitBtn->click();
    ASSERT_EQ(r.texts().size(), 1);
    EXPECT_FALSE(r.texts()[0].isEmpty());
    // The counter has to go back as well: had it stayed at 341, a number would be lost with every
    // failed attempt.
    EXPECT_EQ(waarde("SELECT LaatsteOrdNr FROM LstNum").toInt(), 340);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM fcthfdHo").toInt(), 0);
    EXPECT_EQ(waarde("SELECT Status FROM offhfdHo WHERE Nummer = 12").toInt(), 1);
    EXPECT_TRUE(f->NaarOrderBitBtn->isEnabled());
    f->close();
}

// A save that fails (the offer was converted elsewhere meanwhile) says so and keeps the form in
// its edit state with the typed change; a delete asks first and takes the offer whole.
TEST_F(OfferteVenster, AFailedSaveKeepsTheEditAndADeleteTakesTheWholeOffer)
{
    // Two offers, so that one is left to show when offer 4 drops out. The form opens on the last
    // one, 4.
    seed->hostrelOfferte(3, 1200, {{"Status", 1}}).regel(10, 1, 50);
    seed->hostrelOfferte(4, 1200, {{"Status", 1}, {"BestemdVoor", "Hal"}}).regel(10, 2, 50);
    auto* f = open();
    ASSERT_TRUE(f->WijzigenBitbtn->isEnabled());
    f->WijzigenBitbtn->click();
    EXPECT_EQ(QApplication::focusWidget(), cel(f, 1, "ArtikelNummer"));
    typ(f->BestemdVoor, QStringLiteral("Magazijn"));
    // Done behind the form's back once the edit has begun, as another workstation would do it. The
    // save must therefore look at the stored status again and not trust what it loaded.
    db().Execute(QStringLiteral("UPDATE offhfdHo SET Status = 2 WHERE Nummer = 4"));
    {
        rix::ui::TestResponder r;
        r.answer(Button::OK, QStringLiteral("Offerte 4 is intussen naar een order omgezet."));
        f->OpslaanBitBtn->click();
    }
    // The save button staying on shows that the form is still in its edit state and the change can
    // be tried again or cancelled.
    EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
    EXPECT_EQ(f->BestemdVoor->text(), QStringLiteral("Magazijn"));
    EXPECT_EQ(waarde("SELECT BestemdVoor FROM offhfdHo WHERE Nummer = 4").toString(), "Hal");
    f->AnnulerenBitBtn->click();
    // Cancelling reads from the database again. Offer 4 now has status 2 and is passed over, so
    // the form lands on 3.
    EXPECT_EQ(f->Opslag().Kop().value("Nummer").toInt(), 3) << "the converted offer is not shown";

    rix::ui::TestResponder r;
    // The same question twice, first No and then Yes: the first click must leave the offer alone
    // and the second must remove it, header and lines.
    r.answer(Button::No, QStringLiteral("Weet u zeker dat u deze order wilt verwijderen?"))
        .answer(Button::Yes, QStringLiteral("Weet u zeker dat u deze order wilt verwijderen?"));
    f->VerwijderenBitBtn->click();
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM offhfdHo WHERE Nummer = 3").toInt(), 1);
    f->VerwijderenBitBtn->click();
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM offhfdHo WHERE Nummer = 3").toInt(), 0);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM offrglHo WHERE Nummer = 3").toInt(), 0);
    // Offer 4 still exists but is converted, so no offer is left that the form could delete.
    EXPECT_FALSE(f->VerwijderenBitBtn->isEnabled());
    f->close();
}

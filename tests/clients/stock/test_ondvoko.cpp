// The stock-correction window driven as a user does: the article shown with its stock, a
// correction booked on the date shown, the refusal of an untracked article.
#include "clients/stock/ondvoko.h"
#include "fixture.h"
#include "platform/ui/edits.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using rix::test::typ;
using rix::ui::Button;

// Opens the stock window on two seeded articles and checks labels, button state and table rows
// after each user action. The steps share one form and one database, so their order matters: the
// first booking brings the stock to 12, the second lowers it to 11, and the last check counts both
// rows. Article 10 takes the corrections; article 11 refuses one.
TEST_F(OrmvaleTest, ACorrectionIsBookedThroughTheWindow)
{
    seed->artikel(10, QStringLiteral("Appels"), 2.50).artikel(11, QStringLiteral("Peren"), 3.0);
    seed->rij(QStringLiteral("OrmArt"),
              {{"Kode", 10}, {"OmschrExtra", "Elstar"}, {"MagzLocatie", "01.02.03"}});
    seed->rij(QStringLiteral("OrmArt"), {{"Kode", 11}, {"VrRdWelNiet", "n"}});
    auto* f = open<TOnderhoudVoorraadForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Invoeren voorraadcorrecties. 10"));
    EXPECT_EQ(f->ExtraOmschrijvingLabel->text(), QStringLiteral("Elstar"));
    EXPECT_EQ(f->LocatieLabel->text(), QStringLiteral("01.02.03"));
    EXPECT_EQ(f->BoekingsdatumEdit->text(), QStringLiteral("15-06-2026"));
    EXPECT_EQ(f->OmschrijvingBoekingEdit->text(), QStringLiteral("Inkoop"));
    EXPECT_FALSE(f->VerwerkBitBtn->isEnabled());

    // 30001 is too large to book and leaves the button disabled; 12 enables it.
    typ(f->BijAfEdit, QStringLiteral("30001"));
    EXPECT_FALSE(f->VerwerkBitBtn->isEnabled());
    typ(f->BijAfEdit, QStringLiteral("12"));
    ASSERT_TRUE(f->VerwerkBitBtn->isEnabled());
    QTest::keyClick(f->BijAfEdit, Qt::Key_Return); // the default button
    EXPECT_EQ(f->VoorraadLabel->text(), QStringLiteral("12"));
    // The quantity falls back to 0 after a booking, which disables the button, so another Return
    // cannot book the 12 again.
    EXPECT_EQ(f->BijAfEdit->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->VerwerkBitBtn->isEnabled());

    // A date typed in the edit is the date booked.
    f->BoekingsdatumEdit->setFocus();
    // The old date has to go first: the eight digits are typed without separators into an empty
    // edit.
    f->BoekingsdatumEdit->clear();
    QTest::keyClicks(f->BoekingsdatumEdit, QStringLiteral("01062026"));
    // From 0, one up and two down give -1.
    f->OmhoogButton->click();
    f->OmlaagButton->click();
    f->OmlaagButton->click();
    EXPECT_EQ(f->BijAfEdit->text(), QStringLiteral("-1"));
    f->VerwerkBitBtn->click();
    EXPECT_EQ(f->VoorraadLabel->text(), QStringLiteral("11"));
    // VolgNr 2 is this second booking. The first ten characters leave out a time part.
    EXPECT_EQ(waarde(QStringLiteral("SELECT VokoDat FROM VoOrm WHERE Kode = 10 AND VolgNr = 2"))
                  .toString()
                  .left(10),
              QStringLiteral("2026-06-01"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT Aantal FROM VoTot WHERE Kode = 10")).toInt(), 11);

    // Another article by its number; its stock flag "n" refuses the correction.
    typ(f->ArtikelnummerEdit, QStringLiteral("11"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Invoeren voorraadcorrecties. 11"));
    // An article whose stock is not kept shows an empty stock, not 0.
    EXPECT_EQ(f->VoorraadLabel->text(), QString());
    {
        // The answer is queued before typing, because the refusal appears as soon as the quantity
        // is entered.
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Op dit artikel mogen geen voorraadcorrecties");
        typ(f->BijAfEdit, QStringLiteral("3"));
    }
    EXPECT_EQ(f->BijAfEdit->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->VerwerkBitBtn->isEnabled());
    EXPECT_EQ(seed->aantal("VoOrm"), 2);
    f->close();
}

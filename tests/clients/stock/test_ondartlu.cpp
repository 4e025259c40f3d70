// The bulk-goods supplier's article form driven through its components: the refusals in their
// order with their focus, the search code following the description, "&Wijzigen" on an empty or
// unknown code, and a taken code that keeps the screen.
#include "clients/stock/ondartlu.h"
#include "lurvanefixture.h"
#include "platform/db/database.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

namespace
{

// Focus goes to the list first, as it would for a clerk, so the field before it is left. The
// choice goes by the item's data and not its caption; data that is not in the list gives index -1,
// which selects nothing.
void kies(QComboBox* c, const QString& data)
{
    c->setFocus();
    c->setCurrentIndex(c->findData(data));
}

class ArtikelLurVenster : public LurvaneTest
{
protected:
    void SetUp() override
    {
        LurvaneTest::SetUp();
        // When the base skipped the test there is nothing to seed.
        if (IsSkipped())
            return;
        seed->grootboek(QStringLiteral("8000"), QStringLiteral("Omzet zand"))
            .artikelgroep(QStringLiteral("ZAND"), QStringLiteral("Zand"));
    }
    TOnderhoudArtikelLurForm* open()
    {
        auto* f = new TOnderhoudArtikelLurForm;
        f->show();
        // Focus checks need an active window: QApplication::focusWidget() has no answer while the
        // form is inactive.
        QApplication::setActiveWindow(f);
        return f;
    }
};

TEST_F(ArtikelLurVenster, RefusesInOrderThenSavesTheThreeRows)
{
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud artikelen Lurvane"));
    {
        // The responder lives for this block only, so its prepared answer covers this one message.
        rix::ui::TestResponder r;
        r.answer(Button::OK, QStringLiteral("Er is geen Kode ingevoerd"));
        f->WijzigenBitbtn->click();
        EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    }
    // an unknown code starts a new article under it
    typ(f->KodeEdit, QStringLiteral("10"));
    f->WijzigenBitbtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->KodeEdit->text(), QStringLiteral("10"));
    typ(f->OmschrijvingEdit, QStringLiteral("Zilverzand"));
    EXPECT_EQ(f->ZoekkodeEdit->text(), QStringLiteral("ZILVERZAND"));

    struct Stap {
        const char* melding;
        QWidget* focus;
        std::function<void()> herstel;
    };
    // The order of the rows is the order of the form's checks. Each herstel mends one field and
    // leaves the later ones wrong, so the next save runs into the next message; swapping rows
    // breaks the test.
    const Stap stappen[] = {
        {"U moet een artikelgroep opgeven!", f->ArtikelGroepComboBox,
         [&] { kies(f->ArtikelGroepComboBox, "ZAND"); }},
        {"U moet een eenheid opgeven!", f->EenheidComboBox,
         [&] { kies(f->EenheidComboBox, "m3"); }},
        {"U moet een omrekenfactor opgeven!", f->OmrekenFactorEdit,
         [&] { typ(f->OmrekenFactorEdit, QStringLiteral("1.5")); }},
        {"U moet een geldige omzetrekening opgeven", f->OmzetRekEdit,
         [&] { typ(f->OmzetRekEdit, QStringLiteral("8000")); }},
    };
    for (const Stap& s : stappen) {
        SCOPED_TRACE(s.melding);
        rix::ui::TestResponder r;
        r.answer(Button::OK, QString::fromLatin1(s.melding));
        // A refused save must leave the form in New with the typed values, since the next round
        // builds on them.
        f->OpslaanBitBtn->click();
        EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
        // a list drops down with the focus in it
        if (auto* lijst = qobject_cast<QComboBox*>(s.focus))
            lijst->hidePopup();
        EXPECT_EQ(QApplication::focusWidget(), s.focus);
        s.herstel();
    }
    // "." typed in the factor became a decimal comma
    EXPECT_EQ(f->OmrekenFactorEdit->text(), QStringLiteral("1,5"));
    // Typed with a dot like the factor, and stored as 12.5.
    typ(f->VerkoopPrijsEdit, QStringLiteral("12.50"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    // One save spreads the article over tables: unit and factor are read from LurArt, the sales
    // price from AanvArt.
    EXPECT_EQ(db().SelectValue("SELECT Eenheid FROM LurArt WHERE Kode = 10").toString(), "m3");
    EXPECT_DOUBLE_EQ(
        db().SelectValue("SELECT OmrekenFactor FROM LurArt WHERE Kode = 10").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(
        db().SelectValue("SELECT VerkoopPrijs FROM AanvArt WHERE Kode = 10").toDouble(), 12.5);

    // a second article under the same code keeps the screen and stores nothing
    f->InvoegenBitBtn->click();
    // Everything the first article was refused for is filled in, except the factor, which is left
    // alone for "stuks". The save therefore gets as far as the taken code.
    typ(f->KodeEdit, QStringLiteral("10"));
    typ(f->OmschrijvingEdit, QStringLiteral("Grind"));
    kies(f->ArtikelGroepComboBox, "ZAND");
    kies(f->EenheidComboBox, "stuks");
    typ(f->OmzetRekEdit, QStringLiteral("8000"));
    {
        rix::ui::TestResponder r;
        r.answer(Button::OK,
                 QStringLiteral("Een record met de door u opgegeven kode bestaat reeds."));
        f->OpslaanBitBtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->OmschrijvingEdit->text(), QStringLiteral("Grind"));
    EXPECT_EQ(QApplication::focusWidget(), f->KodeEdit);
    // The first article's description is still stored, while the screen keeps "Grind" and puts the
    // focus on the code to be changed.
    EXPECT_EQ(db().SelectValue("SELECT Omschrijving FROM art WHERE Kode = 10").toString(),
              "Zilverzand");
    // The form is still in New after the refusal, so the input is cancelled before closing.
    f->AnnulerenBitBtn->click();
    f->close();
}

} // namespace

// The price agreements and group discounts driven through their windows: entered, changed
// through both questions, refused and deleted; the agreement list.
#include "fixture.h"
#include "invoicing/ondkrtag.h"
#include "invoicing/ondkrtar.h"
#include "invoicing/ondkrtar_regels.h"
#include "invoicing/zknkrt.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/ui/dbcontrols.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;
using rix::ui::EditMode;

// Works the windows for price agreements and group discounts as a user would, by typing, clicking
// and pressing keys, and checks both what the fields show and what the tables hold. Within a test
// the steps build on each other: a save, a cancel or a delete leaves the rows and the current
// position from which the next step starts, so they cannot be reordered freely. Questions and
// messages are answered by a TestResponder declared just before the action that raises them. The
// search window and the printed list are tested on the same seeded debtors and articles.
class PrijsafspraakFormTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        // Zoekveld1 is the text on which the search window filters, which is why it differs from
        // the name: "pi" has to find PIET.
        seed->debiteur(1200, "Jansen BV", {{"Zoekveld1", "JANSEN"}})
            .debiteur(1300, "Pietersen", {{"Zoekveld1", "PIET"}})
            .debiteur(1400, "Klaassen", {{"Zoekveld1", "KLAAS"}});
        seed->artikelgroep("FRUIT", "Fruit")
            .artikel(10, "Appels", 10.00, {{"ArtikelGroepKode", "FRUIT"}})
            .artikel(11, "Peren", 20.00, {{"ArtikelGroepKode", "FRUIT"}});
        // The only agreement at the start, so it is the row that the window shows when it opens.
        seed->prijsafspraak(1200, 10, {{"Prijs", 8.0}});
    }
    template <class F> F* open()
    {
        auto* f = new F;
        f->show();
        // Qt gives keyboard focus only within the active window, so without this the hasFocus
        // checks would fail.
        QApplication::setActiveWindow(f);
        return f;
    }
    QVariant waarde(const QString& sql) { return db().SelectValue(sql); }
};

// Follows one window through a whole session. The table starts with 1200/10, gains 1300/10 and
// then 1300/11, stays at three rows through the refusals and ends with two after the delete.
TEST_F(PrijsafspraakFormTest, AnAgreementEnteredChangedRefusedAndDeleted)
{
    auto* f = open<TOnderhoudKortingPerKlantPerArtikelForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhouden Kortingen per klant/artikel"));
    // the agreement on which the table stands, with its panel
    EXPECT_EQ(f->DebiteurNummerEdit->text().trimmed(), QStringLiteral("1200"));
    EXPECT_EQ(f->NaamLabel->text(), QStringLiteral("Jansen BV"));
    EXPECT_TRUE(f->PrijsRadioButton->isChecked());
    EXPECT_EQ(f->StandaardPrijsLabel->text(), QStringLiteral("10,00"));
    EXPECT_EQ(f->NieuwePrijsLabel->text(), QStringLiteral("8,00"));
    EXPECT_EQ(f->VerschilLabel->text(), QStringLiteral("2,00"));
    // While browsing, the agreement cannot be edited; it opens only after a new entry or a change
    // has been started.
    EXPECT_FALSE(f->PrijsafspraakGroupBox->isEnabled());

    // New: a discount for 1300 on Appels.
    f->InvoegenBitBtn->click();
    EXPECT_EQ(f->mode(), EditMode::New);
    EXPECT_TRUE(f->DebiteurNummerEdit->hasFocus());
    typ(f->DebiteurNummerEdit, QStringLiteral("1300"));
    typ(f->ArtikelKodeEdit, QStringLiteral("10"));
    // The agreement opens once both the debtor and the article are filled in.
    EXPECT_TRUE(f->PrijsafspraakGroupBox->isEnabled());
    // Choosing the discount closes the price field and moves the focus, so the value can be typed
    // straight away.
    f->KortingRadioButton->click();
    EXPECT_FALSE(f->PrijsEdit->isEnabled());
    EXPECT_TRUE(f->KortingEdit->hasFocus());
    typ(f->KortingEdit, QStringLiteral("15"));
    // 15 percent of the standard price 10,00 is 1,50, which leaves 8,50. The panel is already
    // updated before the save.
    EXPECT_EQ(f->NieuwePrijsLabel->text(), QStringLiteral("8,50"));
    EXPECT_EQ(f->VerschilLabel->text(), QStringLiteral("1,50"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), EditMode::Browse);
    // The price was never filled in, and it must be stored as null, not as 0.
    EXPECT_TRUE(waarde("SELECT Prijs FROM debkrtar WHERE DebiteurNummer = 1300").isNull());
    EXPECT_DOUBLE_EQ(waarde("SELECT Korting FROM debkrtar WHERE DebiteurNummer = 1300").toDouble(),
                     15.0);

    // The second question: the pair has no agreement yet; both fields are locked.
    typ(f->ArtikelKodeEdit, QStringLiteral("11"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes,
                         "Voor deze debiteur komt korting op het artikel Peren nog niet voor in "
                         "de korting per artikel tabel.\r\rAls u voor deze artikel een korting "
                         "wilt opgeven \rmoet u deze toevoegen.\r\rWilt u deze nu toevoegen?");
        f->WijzigenBitBtn->click();
    }
    // Yes leads to a new entry, although the change button was clicked. Both keys are known by now
    // and locked, so the agreement can only be stored for the pair named in the question.
    EXPECT_EQ(f->mode(), EditMode::New);
    EXPECT_FALSE(f->DebiteurNummerEdit->isEnabled());
    EXPECT_FALSE(f->ArtikelKodeEdit->isEnabled());
    EXPECT_FALSE(f->ArtikelZoekenButton->isEnabled());
    EXPECT_TRUE(f->PrijsEdit->hasFocus());
    typ(f->PrijsEdit, QStringLiteral("18.5"));
    // The point turns into a comma while typing, but the second decimal is added only when the
    // field is left.
    EXPECT_EQ(f->PrijsEdit->text(), QStringLiteral("18,5"));
    // Setting the focus leaves the price field without choosing the discount, as a click would do;
    // the save below must still store a price.
    f->KortingRadioButton->setFocus(); // leaving the price
    EXPECT_EQ(f->PrijsEdit->text(), QStringLiteral("18,50"));
    f->OpslaanBitBtn->click();
    // The article is part of the condition because debtor 1300 now has two agreements.
    EXPECT_DOUBLE_EQ(
        waarde("SELECT Prijs FROM debkrtar WHERE DebiteurNummer = 1300 AND ArtikelKode = 11")
            .toDouble(),
        18.5);

    // The first question: a debtor without agreements and no article.
    typ(f->DebiteurNummerEdit, QStringLiteral("1400"));
    // With no agreement to show for this debtor, the article left from the previous one must be
    // cleared.
    EXPECT_EQ(f->ArtikelKodeEdit->text(), QString());
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes,
                         "Deze debiteur komt nog niet voor in de korting per artikel tabel.\r\r"
                         "Als u voor deze debiteur een korting wilt opgeven \rmoet u deze "
                         "toevoegen.\r\rWilt u deze nu toevoegen?");
        // Return in the debtor field leads to the question without a click on the change button.
        QTest::keyClick(f->DebiteurNummerEdit, Qt::Key_Return);
    }
    EXPECT_EQ(f->mode(), EditMode::New);
    EXPECT_EQ(f->DebiteurNummerEdit->text().trimmed(), QStringLiteral("1400"));
    // Only the debtor is known after this question, so the focus goes to the article. After the
    // other question both keys were known and the focus went to the price.
    EXPECT_TRUE(f->ArtikelKodeEdit->hasFocus());
    // Refused: no value in the chosen field.
    typ(f->ArtikelKodeEdit, QStringLiteral("10"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "U moet alle velden invullen.");
        f->OpslaanBitBtn->click();
    }
    // A new entry starts with the price as the chosen kind, so that is the field reported as
    // missing.
    EXPECT_TRUE(f->PrijsEdit->hasFocus());
    // The rows are 1200/10, 1300/10 and 1300/11; the refused entry for 1400 is not among them.
    EXPECT_EQ(seed->aantal("debkrtar"), 3);
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes, "Wilt u de door u gemaakte wijzigingen annuleren ?");
        // Escape asks before it throws away an entry in which something has been typed.
        QTest::keyClick(f->PrijsEdit, Qt::Key_Escape);
    }
    EXPECT_EQ(f->mode(), EditMode::Browse);

    // A debtor with agreements and no article: a new entry for it, no question.
    typ(f->DebiteurNummerEdit, QStringLiteral("1200"));
    // The article is cleared after the debtor is typed, so that the debtor stands alone when the
    // change button is clicked.
    typ(f->ArtikelKodeEdit, QString());
    f->WijzigenBitBtn->click();
    EXPECT_EQ(f->mode(), EditMode::New);
    EXPECT_EQ(f->DebiteurNummerEdit->text().trimmed(), QStringLiteral("1200"));
    EXPECT_TRUE(f->ArtikelKodeEdit->hasFocus());
    // Refused: the pair has an agreement; the stored one is unchanged.
    typ(f->ArtikelKodeEdit, QStringLiteral("10"));
    typ(f->PrijsEdit, QStringLiteral("1"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Voor deze Debiteur en dit Artikel geldt reeds een korting!");
        f->OpslaanBitBtn->click();
    }
    // For a pair that already exists the focus goes back to the debtor, the field that Controleer
    // names for this refusal.
    EXPECT_TRUE(f->DebiteurNummerEdit->hasFocus());
    // Unlike Escape above, the cancel button ends the entry without a question.
    f->AnnulerenBitBtn->click();
    // The refused price of 1 has not reached the stored row.
    EXPECT_DOUBLE_EQ(waarde("SELECT Prijs FROM debkrtar WHERE DebiteurNummer = 1200").toDouble(),
                     8.0);

    // A change: only the agreement is open; a price becomes a discount.
    typ(f->ArtikelKodeEdit, QStringLiteral("10"));
    f->WijzigenBitBtn->click();
    // The pair exists this time, so the same button leads to a change and the keys stay locked.
    EXPECT_EQ(f->mode(), EditMode::Change);
    EXPECT_FALSE(f->DebiteurNummerEdit->isEnabled());
    EXPECT_TRUE(f->PrijsEdit->hasFocus());
    f->KortingRadioButton->click();
    typ(f->KortingEdit, QStringLiteral("7.5"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), EditMode::Browse);
    // Turning a price into a discount must clear the old price, or the row would hold both kinds.
    EXPECT_TRUE(waarde("SELECT Prijs FROM debkrtar WHERE DebiteurNummer = 1200").isNull());
    EXPECT_DOUBLE_EQ(waarde("SELECT Korting FROM debkrtar WHERE DebiteurNummer = 1200").toDouble(),
                     7.5);

    // Browse keys: Up the next agreement, Down the previous one.
    typ(f->DebiteurNummerEdit, QStringLiteral("1200"));
    QTest::keyClick(f->DebiteurNummerEdit, Qt::Key_Up);
    EXPECT_EQ(f->DebiteurNummerEdit->text().trimmed(), QStringLiteral("1300"));
    // The agreements are walked by debtor and then by article, so 1300/10 follows 1200/10 and
    // comes before 1300/11.
    EXPECT_EQ(f->ArtikelKodeEdit->text(), QStringLiteral("10"));
    QTest::keyClick(f->DebiteurNummerEdit, Qt::Key_Down);
    EXPECT_EQ(f->DebiteurNummerEdit->text().trimmed(), QStringLiteral("1200"));

    // Deleted after the question.
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes, "Wilt U deze Korting verwijderen ?");
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(seed->aantal("debkrtar"), 2);
    // After the delete the window shows the row that followed the deleted one.
    EXPECT_EQ(f->DebiteurNummerEdit->text().trimmed(), QStringLiteral("1300"));
    f->close();
}

TEST_F(PrijsafspraakFormTest, ANumberThatIsNoDebtorEndsTheNewEntry)
{
    auto* f = open<TOnderhoudKortingPerKlantPerArtikelForm>();
    f->InvoegenBitBtn->click();
    typ(f->DebiteurNummerEdit, QStringLiteral("999"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Er bestaat geen debiteur met debiteurnummer 999 .");
        // The debtor number is checked when its field is left, so moving the focus is what raises
        // the message. The responder therefore has to exist before this line.
        f->ArtikelKodeEdit->setFocus();
    }
    // The unknown number does not just return the focus to the field; the whole new entry is
    // dropped.
    EXPECT_EQ(f->mode(), EditMode::Browse);
    // No article before a debtor: what is typed becomes blanks.
    typ(f->DebiteurNummerEdit, QString());
    typ(f->ArtikelKodeEdit, QStringLiteral("10"));
    // The field is not emptied: the two typed characters are replaced by two blanks.
    EXPECT_EQ(f->ArtikelKodeEdit->text(), QStringLiteral("  "));
    f->close();
}

// Both agreement windows take their keys from their base: F2 in the debtor searches a debtor,
// F2 in the code field that window's code, and the code typed before a debtor becomes blanks.
TEST_F(PrijsafspraakFormTest, F2SearchesTheFieldsCodeAndNoCodeBeforeADebtor)
{
    auto* artikel = open<TOnderhoudKortingPerKlantPerArtikelForm>();
    auto* groep = open<TOnderhoudKortingPerKlantPerArtikelgroepForm>();
    // The windows are held through their common base, so the same steps run on both and only the
    // code field and its search window differ.
    const struct {
        TOnderhoudAfspraakForm* venster;
        QLineEdit* kode;
        const char* kodeZoeken;
    } gevallen[] = {{artikel, artikel->ArtikelKodeEdit, "FormZoekenAlg"},
                    {groep, groep->ArtikelgroepKodeEdit, "TZoekenArtikelGroepForm"}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.kodeZoeken);
        QStringList geopend;
        rix::ui::TestResponder responder;
        // Both search windows get a handler that notes its name and rejects, so nothing is
        // selected. The name is captured by value because the loop variable changes, while the
        // list is captured by reference and is declared before the responder, so it outlives the
        // handlers.
        for (const char* naam : {"TZoekenDebiteurenForm", g.kodeZoeken})
            responder.onModal(QString::fromLatin1(naam), [&geopend, naam](QDialog*) {
                geopend << QString::fromLatin1(naam);
                return int(QDialog::Rejected);
            });
        // The debtor has to be empty before the code is typed, or the code would not be turned
        // into blanks.
        typ(g.venster->DebiteurNummerEdit, QString());
        QTest::keyClick(g.venster->DebiteurNummerEdit, Qt::Key_F2);
        typ(g.kode, QStringLiteral("10"));
        EXPECT_EQ(g.kode->text(), QStringLiteral("  "));
        QTest::keyClick(g.kode, Qt::Key_F2);
        // Comparing the whole list checks the order as well, and that each key press opened just
        // one window.
        EXPECT_EQ(geopend, (QStringList{"TZoekenDebiteurenForm", g.kodeZoeken}));
        g.venster->close();
    }
}

TEST_F(PrijsafspraakFormTest, TheSearchMovesTheTableToThePair)
{
    // Article 11 is stored before article 10, so the expected order below can only come from
    // sorting and not from the order of entry.
    seed->prijsafspraak(1300, 11, {{"Korting", 5.0}}).prijsafspraak(1300, 10, {{"Prijs", 9.0}});
    auto* f = open<TOnderhoudKortingPerKlantPerArtikelForm>();
    auto* z = new TZoekenKortingPerKlantPerArtikelForm(f);
    EXPECT_EQ(z->windowTitle(), QStringLiteral("Zoeken Kortingen per klant/artikel"));
    z->show();
    // Joins all rows of the current search into one text and then returns to the first row.
    // Without that return the Down key further on would not start from the top.
    auto rijen = [z] {
        QStringList l;
        for (z->ZoekData->First(); !z->ZoekData->Eof(); z->ZoekData->Next())
            l << z->ZoekData->FieldByName("DebiteurNummer")->AsString() + "/" +
                     z->ZoekData->FieldByName("ArtikelKode")->AsString();
        z->ZoekData->First();
        return l.join(" ").toStdString();
    };
    EXPECT_EQ(rijen(), "1200/10 1300/10 1300/11");
    struct Geval {
        const char* veld1;
        const char* veld2;
        const char* verwacht;
    };
    // The search ignores case, as "pi" finds PIET. A quote and an asterisk are ordinary characters
    // here: they find nothing, and must neither break the query nor match everything. Two empty
    // fields give all rows again.
    const Geval gevallen[] = {
        {"pi", "", "1300/10 1300/11"},
        {"J", "", "1200/10"},
        {"'", "", ""},
        {"*", "", ""},
        {"", "x", ""},
        {"", "", "1200/10 1300/10 1300/11"},
    };
    for (const Geval& g : gevallen) {
        // No answer is prepared, because none of these texts should raise a message.
        rix::ui::TestResponder responder; // nothing is refused
        typ(z->Zoekveld1Edit, QString::fromUtf8(g.veld1));
        typ(z->Zoekveld2Edit, QString::fromUtf8(g.veld2));
        EXPECT_EQ(rijen(), g.verwacht) << g.veld1 << "|" << g.veld2;
    }
    typ(z->Zoekveld1Edit, QStringLiteral("PIET"));
    // PIET leaves 1300/10 and 1300/11, so one step down selects the second.
    QTest::keyClick(z->Zoekveld1Edit, Qt::Key_Down);
    z->SelecterenBitBtn->click();
    // The test opened the search window itself, so it also asks the form to show the row to which
    // the table was moved.
    f->ToonRij();
    EXPECT_EQ(f->DebiteurNummerEdit->text().trimmed(), QStringLiteral("1300"));
    EXPECT_EQ(f->ArtikelKodeEdit->text(), QStringLiteral("11"));
    // The selected row holds a discount, so the choice of kind must follow the row as well as the
    // keys.
    EXPECT_TRUE(f->KortingRadioButton->isChecked());
    f->close();
}

TEST_F(PrijsafspraakFormTest, TheListLeavesTheOtherKindBlank)
{
    seed->prijsafspraak(1300, 11, {{"Korting", 5.0}}).prijsafspraak(1300, 10, {{"Prijs", 0.0}});
    const rix::report::PageDocument doc = rix::invoicing::prijsafsprakenLijst(db());
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& p = doc.pages[0];
    EXPECT_EQ(teksten(p, "TitelLabel"), QStringList{"Prijsafspraken per debiteur per artikel"});
    // The debtor number is printed once for its group of lines, while the article is printed on
    // each of the three lines.
    EXPECT_EQ(teksten(p, "DebiteurNummer"), (QStringList{"1200", "1300"}));
    EXPECT_EQ(teksten(p, "ArtikelKode"), (QStringList{"10", "10", "11"}));
    // a blank value prints nothing at all; the 0,00 price of 1300/10 is blank too
    EXPECT_EQ(teksten(p, "Prijs"), QStringList{"8,00"});
    EXPECT_EQ(teksten(p, "Korting"), QStringList{"5,00"});
    // Blank values leave no element behind, so the position in the list does not tell the line.
    // The equal top edge shows that 5,00 stands on the line of article 11.
    EXPECT_EQ(p.byElement("Korting").front()->rect.top(),
              p.byElement("ArtikelKode").back()->rect.top());

    db().Execute("DELETE FROM debkrtar");
    // Without agreements the list has no pages at all, not one page with only a title.
    EXPECT_TRUE(rix::invoicing::prijsafsprakenLijst(db()).pages.empty());
}

TEST_F(PrijsafspraakFormTest, AGroupDiscountWithALowerCaseCode)
{
    seed->artikelgroep("ABC", "Abc-artikelen").groepskorting(1200, "FRUIT", 5);
    auto* f = open<TOnderhoudKortingPerKlantPerArtikelgroepForm>();
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Onderhouden prijsafspraken per klant/artikelgroep"));
    // The window opens on the seeded discount of debtor 1200, shown with two decimals.
    EXPECT_EQ(f->KortingEdit->text(), QStringLiteral("5,00"));

    f->InvoegenBitBtn->click();
    typ(f->DebiteurNummerEdit, QStringLiteral("1300"));
    typ(f->ArtikelgroepKodeEdit, QStringLiteral("abc"));
    // The typed code is turned into capitals in the field itself, and the description is found
    // with it.
    EXPECT_EQ(f->ArtikelgroepKodeEdit->text(), QStringLiteral("ABC"));
    EXPECT_EQ(f->ArtikelgroepOmschrijvingLabel->text(), QStringLiteral("Abc-artikelen"));
    EXPECT_TRUE(f->KortingGroupBox->isEnabled());
    // no discount yet
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "U moet alle velden invullen.");
        f->OpslaanBitBtn->click();
    }
    typ(f->KortingEdit, QStringLiteral("7.5"));
    EXPECT_EQ(f->KortingEdit->text(), QStringLiteral("7,5"));
    // The two decimals are added on leaving the field, so the focus is moved before the text is
    // checked again.
    f->DebiteurNummerEdit->setFocus(); // leaving the discount
    EXPECT_EQ(f->KortingEdit->text(), QStringLiteral("7,50"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), EditMode::Browse);
    EXPECT_DOUBLE_EQ(waarde("SELECT Korting FROM debkrtag WHERE DebiteurNummer = 1300 AND "
                            "ArtikelgroepKode = 'ABC'")
                         .toDouble(),
                     7.5);

    // Found again as "abc": a change of the discount only.
    typ(f->DebiteurNummerEdit, QStringLiteral("1300"));
    // The code is set directly in lower case instead of being typed, and the row stored under ABC
    // must still be found.
    f->ArtikelgroepKodeEdit->setText(QStringLiteral("abc"));
    f->WijzigenBitBtn->click();
    EXPECT_EQ(f->mode(), EditMode::Change);
    // In a change only the discount is open, so a row cannot be moved to another group.
    EXPECT_FALSE(f->ArtikelgroepKodeEdit->isEnabled());
    EXPECT_TRUE(f->KortingEdit->hasFocus());
    typ(f->KortingEdit, QStringLiteral("8"));
    f->OpslaanBitBtn->click();
    EXPECT_DOUBLE_EQ(waarde("SELECT Korting FROM debkrtag WHERE DebiteurNummer = 1300").toDouble(),
                     8.0);

    // The same group for the same debtor again is refused.
    f->InvoegenBitBtn->click();
    typ(f->DebiteurNummerEdit, QStringLiteral("1200"));
    typ(f->ArtikelgroepKodeEdit, QStringLiteral("fruit"));
    typ(f->KortingEdit, QStringLiteral("9"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK,
                         "Voor deze Debiteur en deze Artikelgroep geldt reeds een korting!");
        f->OpslaanBitBtn->click();
    }
    // For a group that already has a discount the focus goes to the group, whereas the price
    // agreements send it to the debtor.
    EXPECT_TRUE(f->ArtikelgroepKodeEdit->hasFocus());
    f->AnnulerenBitBtn->click();
    EXPECT_DOUBLE_EQ(waarde("SELECT Korting FROM debkrtag WHERE DebiteurNummer = 1200").toDouble(),
                     5.0);
    // The rows are 1200/FRUIT and 1300/ABC; neither the change nor the refused entry added one.
    EXPECT_EQ(seed->aantal("debkrtag"), 2);

    // An unknown group for a debtor with discounts: the question, "&Nee" changes nothing.
    typ(f->DebiteurNummerEdit, QStringLiteral("1200"));
    // ABC exists as a group but has no discount for debtor 1200, so the question can name it by
    // its description.
    typ(f->ArtikelgroepKodeEdit, QStringLiteral("abc"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::No, "Voor deze debiteur komt korting op artikelgroep "
                                     "Abc-artikelen nog niet voor in de korting per "
                                     "artikelgroep tabel.\r\rAls u een korting wilt opgeven voor "
                                     "deze artikelgroep dan \rmoet u deze toevoegen.\r\rWilt u "
                                     "deze nu toevoegen?");
        f->WijzigenBitBtn->click();
    }
    EXPECT_EQ(f->mode(), EditMode::Browse);
    f->close();
}

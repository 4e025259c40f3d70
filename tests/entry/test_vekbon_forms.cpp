// Receipt linking driven through the entry forms offscreen under variant "4": F4 and F5 in
// the grid, the dialogs' "&Opslaan" on the line, and save, cancel and a line delete read
// back from vek.sqlite; without the variant or without a store there is nothing to link.
#include "entry/inbfakt2.h"
#include "entry/inbink1.h"
#include "entry/inbvrk1.h"
#include "entry/vekbon.h"
#include "platform/sys/clock.h"
#include "platform/ui/dbgrid.h"
#include "support/testresponder.h"
#include "vekfixture.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Runs each scenario inside the real entry form. lid->verkoop switches the form, the dialog name
// and the link table between sales and purchase, so one test body serves both. SetUp stores one
// booking; invoer then opens the batch that holds it and hands the open form to the scenario,
// which uses toets to press a key on a line and koppelEnOpslaan to act as the user in the dialog.
class VekFormTest : public VekTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below already use what the base
        // fixture provides.
        VekTest::SetUp();
        // booking 1: a line on 8000 and one on 4000
        auto boeking =
            lid->verkoop ? b->verkoopfactuur({10, 2024, 3}, 1, 1200, 500, QDate(2024, 3, 1), 121.00)
                         : b->inkoopfactuur({20, 2024, 3}, 1, 1200, 500, QDate(2024, 3, 1), 121.00);
        // The lines add up to the header amount: 100,00 + 21,00 = 121,00. A test that adds or
        // deletes a line must therefore also set BedragV on the header before it saves.
        boeking.regel(QStringLiteral("8000"), 100.00).regel(QStringLiteral("4000"), 21.00);
    }
    void TearDown() override
    {
        // Runs before the base tear-down, while the objects of the base fixture still exist.
        rix::ui::flushDeletes();
        VekTest::TearDown();
    }

    // Opens the entry form on the batch and runs the scenario on it.
    void invoer(TestResponder& responder, const std::function<void(TInboekenFaktuur2Form*)>& s)
    {
        // The two createForm calls yield different pointer types. Casting one branch to the common
        // base class lets the conditional expression convert the other.
        TInboekenFaktuur1Form* k =
            lid->verkoop
                ? static_cast<TInboekenFaktuur1Form*>(rix::ui::createForm(InboekenVerkoopboek1Form))
                : rix::ui::createForm(InboekenInkoopboek1Form);
        k->show();
        k->BoekjaarEdit->setText(QStringLiteral("2024"));
        k->PeriodeEdit->setText(QStringLiteral("3"));
        // The handler has to be in place before BoekenBitBtnClick, because that click opens the
        // second form modally. The scenario runs during the click, so s and the locals it captures
        // are still alive.
        responder.onModal(lid->verkoop ? QStringLiteral("InboekenVerkoopboek2Form")
                                       : QStringLiteral("InboekenInkoopboek2Form"),
                          [&](QDialog* d) {
                              auto* f = static_cast<TInboekenFaktuur2Form*>(d);
                              f->show();
                              // Qt gives keyboard focus to a widget only in the active window, so
                              // the form is activated before the scenario focuses the grid.
                              QApplication::setActiveWindow(f);
                              s(f);
                              // The form is closed here only when it is in neither insert nor
                              // change mode. A scenario should end with a save or a cancel; after
                              // a refused save the form is still in change mode and this click is
                              // skipped.
                              if (!f->InvoegModus && !f->WijzigModus)
                                  f->AfsluitenBitBtnClick();
                              return int(QDialog::Accepted);
                          });
        k->BoekenBitBtnClick();
        rix::ui::flushDeletes();
    }
    QString witNaam() const
    {
        return lid->verkoop ? QStringLiteral("VEKVerkoopRixForm")
                            : QStringLiteral("VEKInkoopRixForm");
    }
    // The key in the entry grid on line n (1-based).
    void toets(TInboekenFaktuur2Form* f, int regel, int key)
    {
        f->DBGrid->setFocus(); // entering the grid goes to the first line
        regels().SetRecNo(regel);
        QTest::keyClick(f->DBGrid, Qt::Key(key));
    }
    // In the dialog: receipts linked one after another, then "&Opslaan".
    static int koppelEnOpslaan(QDialog* d, std::initializer_list<int> bonnen)
    {
        auto* dialoog = static_cast<TVEKBonForm*>(d);
        rix::db::Table& t = dialoog->Regels.Links;
        for (int nr : bonnen) {
            // Links are appended without an explicit post in between. With an empty list nothing
            // is added and the call just presses the save button, for a scenario that has already
            // made its link itself.
            t.Append();
            t.FieldByName(QStringLiteral("Bonnummer"))->SetAsInteger(nr);
        }
        QTest::mouseClick(dialoog->OpslaanBitBtn, Qt::LeftButton);
        return int(QDialog::Accepted);
    }
    // Lies in period 3 of 2024, the batch that invoer opens, and four days after the date of the
    // stored booking.
    rix::sys::FixedClock klok{QDate(2024, 3, 5)};
};

// Follows a receipt from the key press to the store: F4 opens the dialog, its save fills the
// booking line, and the form's save writes the marks and the links. Receipt 1 goes to an existing
// line, receipt 2 to a new one that takes its values from the receipt.
TEST_P(VekFormTest, F4KoppeltOpslaanVultDeRegelEnOpslaanMerkt)
{
    // Without VAT nothing is taken off the proposed amount, so the marks at the end show the full
    // 121,00.
    btw = QString();
    witBon(1, {{"ProjectNr", 12345678}}, lid->verkoop);
    witBon(2, {}, lid->verkoop);
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        ASSERT_NE(f->Bonnen(), nullptr);
        // Sales entry offers white receipts only, so its hint leaves out F5.
        EXPECT_EQ(f->DBGrid->toolTip(),
                  lid->verkoop ? QStringLiteral("F4 = witte bonnen")
                               : QStringLiteral("F4 = witte bonnen F5 = groene bonnen"));
        EXPECT_EQ(f->WitteBonnen->windowTitle(), QStringLiteral("Invoeren witte bonnen"));
        EXPECT_FALSE(f->WitteBonnen->hasCloseBox());
        f->WijzigenBitBtnClick();
        // No handler for the dialog has been registered yet, since none may open on this account.
        toets(f, 2, Qt::Key_F4); // 4000: nothing opens
        responder.onModal(witNaam(), [&](QDialog* d) {
            auto* dialoog = static_cast<TVEKBonForm*>(d);
            dialoog->FormShow();
            EXPECT_EQ(dialoog->DBGrid1->SelectedIndex(), 0);
            const QAbstractItemModel* m = dialoog->DBGrid1->model();
            // This link is made by hand so that the grid can be inspected while the row is still
            // being entered. The empty list passed to koppelEnOpslaan below then saves this same
            // link.
            dialoog->Regels.Links.Append();
            dialoog->Regels.Links.FieldByName(QStringLiteral("Bonnummer"))->SetAsInteger(1);
            EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Categorie"));
            // The category column has its own background colour; column 3 is checked to show that
            // the colour does not cover the whole row.
            EXPECT_EQ(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(),
                      QColor(255, 255, 128));
            EXPECT_NE(m->index(0, 3).data(Qt::BackgroundRole).value<QColor>(),
                      QColor(255, 255, 128));
            EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Horeca"));
            return koppelEnOpslaan(d, {});
        });
        toets(f, 1, Qt::Key_F4); // 8000
        // Characters 3 to 8 of 12345678 are 345678, which is the cost centre set on the line.
        EXPECT_EQ(r(lid->kostenplaats).AsInteger(), 345678) << "from project 12345678";

        // a new line without account takes the first receipt's
        regels().Append();
        responder.onModal(witNaam(), [&](QDialog* d) { return koppelEnOpslaan(d, {2}); });
        f->DBGrid->setFocus();
        // The key is sent directly, because toets would first move to a record by number and leave
        // the new line.
        QTest::keyClick(f->DBGrid, Qt::Key_F4);
        EXPECT_EQ(r("RekeningNummer").AsString(), QStringLiteral("8000"));
        EXPECT_EQ(r("Rekoms").AsString(), QStringLiteral("Omzet"));
        EXPECT_EQ(r("BedragV").AsCurrency(), rix::sys::Money::fromInt(121));

        // the booking is 121,00 + 121,00 now
        hoofd().FieldByName(QStringLiteral("BedragV"))->SetAsFloat(242);
        EXPECT_EQ(merk(WitVerkoopBon(), 1), leeg());
        f->OpslaanBitBtnClick();
        // Leaving change mode is the sign that the form accepted the save.
        EXPECT_FALSE(f->WijzigModus);
    });
    const BonLid& l = lid->verkoop ? WitVerkoopBon() : WitInkoopBon();
    // With equal currency and home amounts, both are 121; 500 is the invoice number of the
    // booking.
    EXPECT_EQ(merk(l, 1), gemerkt(121, 121, 500));
    EXPECT_EQ(merk(l, 2), gemerkt(121, 121, 500));
    EXPECT_EQ(b->aantal(QLatin1String(l.koppelTabel)), 2);
}

// Checks the two ways a link can disappear: cancelling the change, which must leave neither link
// nor mark, and deleting the line after a save, which must take away the marks already written.
TEST_P(VekFormTest, AnnulerenEnRegelVerwijderen)
{
    const BonLid& l = lid->verkoop ? WitVerkoopBon() : WitInkoopBon();
    witBon(1, {}, lid->verkoop);
    witBon(2, {}, lid->verkoop);
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        f->WijzigenBitBtnClick();
        responder.onModal(witNaam(), [&](QDialog* d) { return koppelEnOpslaan(d, {1}); });
        toets(f, 1, Qt::Key_F4);
        f->AnnulerenBitBtnClick();
        EXPECT_EQ(b->aantal(QLatin1String(l.koppelTabel)), 0);
        EXPECT_EQ(merk(l, 1), leeg());

        // linked and saved, then the line deleted: the receipt is free again
        f->WijzigenBitBtnClick();
        // Linking receipt 1 a second time works because the cancel above released it.
        responder.onModal(witNaam(), [&](QDialog* d) { return koppelEnOpslaan(d, {1, 2}); });
        toets(f, 1, Qt::Key_F4);
        f->OpslaanBitBtnClick();
        EXPECT_EQ(merk(l, 2), gemerkt(121, 121, 500));
        f->WijzigenBitBtnClick();
        regels().SetRecNo(1);
        regels().Delete();
        // With the line of 100,00 gone, 21,00 is left, and the header has to match before the
        // save.
        hoofd().FieldByName(QStringLiteral("BedragV"))->SetAsFloat(21);
        f->OpslaanBitBtnClick();
        EXPECT_FALSE(f->WijzigModus);
    });
    EXPECT_EQ(merk(l, 1), leeg());
    EXPECT_EQ(merk(l, 2), leeg());
    EXPECT_EQ(b->aantal(QLatin1String(l.koppelTabel)), 0);
}

// A new line without any input could be dropped when the grid loses focus. The dialog is really
// shown here, so that the focus moves away while the line is still in insert state.
TEST_P(VekFormTest, F4OpEenNieuweRegelHoudtDeRegel)
{
    const BonLid& l = lid->verkoop ? WitVerkoopBon() : WitInkoopBon();
    witBon(2, {}, lid->verkoop);
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        f->WijzigenBitBtnClick();
        f->DBGrid->setFocus();
        regels().Append(); // not typed in yet
        responder.onModal(witNaam(), [&](QDialog* d) {
            // the dialog takes the focus as a shown window does
            d->show();
            QApplication::setActiveWindow(d);
            static_cast<TVEKBonForm*>(d)->DBGrid1->setFocus();
            // Delivers the pending focus and activation events, so that the state check below sees
            // their effect.
            QApplication::processEvents();
            EXPECT_EQ(regels().State(), rix::db::DataSetState::Insert) << "the new line stays";
            const int uit = koppelEnOpslaan(d, {2});
            d->hide();
            return uit;
        });
        QTest::keyClick(f->DBGrid, Qt::Key_F4);
        EXPECT_EQ(r("RekeningNummer").AsString(), QStringLiteral("8000"));
        // The stored lines of 100,00 and 21,00 plus 121,00 from receipt 2 make 242,00.
        hoofd().FieldByName(QStringLiteral("BedragV"))->SetAsFloat(242);
        f->OpslaanBitBtnClick();
        EXPECT_FALSE(f->WijzigModus);
    });
    EXPECT_EQ(merk(l, 2), gemerkt(121, 121, 500));
    EXPECT_EQ(b->aantal(QLatin1String(l.koppelTabel)), 1);
    // The booking had two lines, so the link must carry number 3. Another number would mean that
    // it was attached to an existing line.
    EXPECT_EQ(
        dm->RixDatabase
            ->SelectValue(
                QStringLiteral("SELECT Mutatievolgnr FROM %1").arg(QLatin1String(l.koppelTabel)))
            .toInt(),
        3)
        << "on the new third line";
}

// green receipts belong to purchase entry
using VekInkoopFormTest = VekFormTest;

// The alias gives the same fixture a second suite name, so this test can be instantiated for
// purchase alone while VekFormTest runs for both.
TEST_P(VekInkoopFormTest, GroeneBonnenMetF5)
{
    groenBon(1);
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        f->WijzigenBitBtnClick();
        responder.onModal(QStringLiteral("VEKGroeneBonnenForm"), [&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Invoeren groen bonnen"));
            return koppelEnOpslaan(d, {1});
        });
        toets(f, 1, Qt::Key_F5);
        f->OpslaanBitBtnClick();
    });
    EXPECT_EQ(merk(GroeneBon(), 1), gemerkt(121, 121, 500));
    EXPECT_EQ(b->aantal(QStringLiteral("InvBnGr")), 1);
}

TEST_P(VekFormTest, ZonderVariantOfWinkelGeenBonnen)
{
    TestResponder responder;
    // Set before the form is opened, since the form has its receipt support, or lacks it, by the
    // time the scenario starts.
    VariantKode = QStringLiteral("1");
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        EXPECT_EQ(f->Bonnen(), nullptr);
        EXPECT_EQ(f->WitteBonnen, nullptr);
        f->WijzigenBitBtnClick();
        // No handler is registered for a dialog, so the key must pass without opening one.
        toets(f, 1, Qt::Key_F4);
        f->AnnulerenBitBtnClick();
    });

    // variant "4" without the store: the error, then a form that links nothing
    VariantKode = QStringLiteral("4");
    // Closed before the file is removed, because some platforms refuse to delete a file that is
    // still open.
    store.Close();
    ASSERT_TRUE(QFile::remove(vekMap + QStringLiteral("/vek.sqlite")));
    // The message about the store appears while the form opens, so the answer must be arranged
    // before invoer is called.
    responder.answerAlways(Button::OK);
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        EXPECT_EQ(f->Bonnen(), nullptr);
        f->WijzigenBitBtnClick();
        toets(f, 1, Qt::Key_F4);
        f->AnnulerenBitBtnClick();
    });
    ASSERT_FALSE(responder.texts().isEmpty());
    EXPECT_TRUE(responder.texts().first().contains(QStringLiteral("vek.sqlite")))
        << responder.texts().first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(VerkoopEnInkoop, VekFormTest, ::testing::Bool());
// Only the purchase value, because F5 and the green receipts do not exist in sales entry.
INSTANTIATE_TEST_SUITE_P(Inkoop, VekInkoopFormTest, ::testing::Values(false));

} // namespace

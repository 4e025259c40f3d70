// The generic search driven offscreen over a small table.
#include "dialogs/zknalg.h"
#include "platform/ui/dbgrid.h"

#include "data/hoofddm.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "support/testresponder.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

using namespace rix::db;
using namespace rix::dialogs;
using rix::ui::Button;

namespace
{

// Keys go to the focused control of the active window, as they do for a user.
void focus(QWidget* w)
{
    // The fixture prepares forms without showing them, and a hidden window cannot hold the focus.
    if (!w->window()->isVisible())
        w->window()->show();
    w->activateWindow();
    QApplication::processEvents();
    w->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
}

// Text goes along separately from the key code because an edit inserts the event's text; for
// arrows and Esc it stays empty.
void sendKey(QWidget* w, int key, const QString& text = {})
{
    focus(w);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Types text the way a user does: one key at a time through the form's key preview.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // Qt numbers Key_A to Key_Z and Key_0 to Key_9 consecutively, so 'b' becomes Key_A + 1.
        // This holds for ASCII letters only. Other characters have no key code here, but their
        // text is still sent.
        const int key = c.isLetter()  ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                        : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                      : Qt::Key_unknown;
        sendKey(w, key, QString(c));
    }
}

class ZoekenAlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Catalogue::add(TableDef{"Zkntest",
                                {textField("Kode", 6), textField("Omschrijving", 40),
                                 intField("Nummer"), moneyField("Bedrag")},
                                {"Kode"},
                                {}});
        db_ = std::make_unique<Database>(QStringLiteral("Rix"));
        db_->SetPath(folder_.path());
        db_->Open();
        db_->CreateTable(QStringLiteral("Zkntest"));
        // The rows are chosen for the filters: three spellings of the prefix "ab" in different
        // case, a quote, a percent sign, and the number 12 twice so that an exact match can give
        // two rows.
        const struct {
            const char* kode;
            const char* oms;
            int nummer;
        } rows[] = {
            {"A1", "Abel", 5},    {"A2", "ABC bouw", 12}, {"A3", "abri", 20},
            {"B1", "Bakker", 12}, {"B2", "O'Brien", 30},  {"C1", "100% zeker", 7},
            {"C2", "Cabine", 40},
        };
        for (const auto& r : rows)
            db_->Execute(QStringLiteral("INSERT INTO Zkntest (Kode, Omschrijving, Nummer, Bedrag) "
                                        "VALUES (?, ?, ?, ?)"),
                         {QString::fromUtf8(r.kode), QString::fromUtf8(r.oms), r.nummer, 1.5});
        // The resolver holds the fixture's pointer, so TearDown clears it before the database
        // closes. Names compare without regard to case; any other name gives null.
        SetZoekenDatabaseResolver([this](const QString& name) {
            return name.compare(QStringLiteral("Rix"), Qt::CaseInsensitive) == 0 ? db_.get()
                                                                                 : nullptr;
        });
    }
    void TearDown() override
    {
        form_.reset();
        SetZoekenDatabaseResolver({});
        db_->Close();
        Catalogue::remove(QStringLiteral("Zkntest"));
    }

    // The form prepared as ZoekenAlg prepares it, without showing it.
    TFormZoekenAlg& open(const QString& sql, const ZoekVelden& fields, const QList<int>& widths,
                         const Filter& base = {})
    {
        // The new form replaces the previous one, which is destroyed here. A reference from an
        // earlier call is therefore dead after the next one.
        form_ = std::make_unique<TFormZoekenAlg>();
        form_->Openen(db_.get(), sql, base, fields, QStringLiteral("Kode"), {}, widths);
        return *form_;
    }

    // Reads the model, not the query: only rows fetched so far are seen, which is all of them for
    // the seven seeded rows. Column 0 is Kode in the query used.
    QStringList codes()
    {
        QStringList list;
        for (int r = 0; r < form_->DBGridZoekRijen->rowCount(); ++r)
            list << form_->DBGridZoekRijen->index(r, 0).data().toString();
        return list;
    }

    // The query names the table with a .db ending and in lower case, although it was created as
    // Zkntest; both spellings must find it.
    static const QString Sql;
    rix::test::TempFolder folder_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<TFormZoekenAlg> form_;
};

const QString ZoekenAlgTest::Sql =
    QStringLiteral("Select Kode, Omschrijving, Nummer From zkntest.db Order by Kode");

TEST_F(ZoekenAlgTest, NarrowingFollowsTheTypedTextAndTheBaseFilter)
{
    // A numeric field filters in two ways. Alone, 12 means at or above and gives A2, A3, B1, B2
    // and C2; beside a second field it is exact and gives A2 and B1, of which "b" leaves B1.
    struct Case {
        const char* name;
        ZoekVelden fields;
        Filter base;
        QStringList typed; // one per edit
        QStringList expected;
    } cases[] = {
        {"nothing typed, no base filter",
         "Omschrijving",
         {},
         {""},
         {"A1", "A2", "A3", "B1", "B2", "C1", "C2"}},
        {"base filter alone", "Omschrijving", F("Nummer") <= 12, {""}, {"A1", "A2", "B1", "C1"}},
        {"prefix ignoring case", "Omschrijving", {}, {"ab"}, {"A1", "A2", "A3"}},
        {"prefix within the base filter", "Omschrijving", F("Nummer") <= 12, {"ab"}, {"A1", "A2"}},
        {"numeric single field: at or above", "Nummer", {}, {"12"}, {"A2", "A3", "B1", "B2", "C2"}},
        {"two fields, the numeric one exact",
         ZoekVelden{"Kode", "Nummer"},
         {},
         {"b", "12"},
         {"B1"}},
        {"two fields, numeric alone", ZoekVelden{"Kode", "Nummer"}, {}, {"", "12"}, {"A2", "B1"}},
        {"a quote is a plain character", "Omschrijving", {}, {"o'b"}, {"B2"}},
        {"a percent sign is a plain character", "Omschrijving", {}, {"100%"}, {"C1"}},
        {"a percent sign alone matches nothing else", "Omschrijving", {}, {"%"}, {}},
    };
    for (const Case& c : cases) {
        TFormZoekenAlg& form = open(Sql, c.fields, {60, 150, 60}, c.base);
        // insert bypasses the key handling, so the text stays in lower case and the filter itself
        // has to ignore case.
        for (int i = 0; i < c.typed.size(); ++i)
            form.EditZoekVeld(i)->insert(c.typed[i]);
        EXPECT_EQ(codes(), c.expected) << c.name;
    }
}

TEST_F(ZoekenAlgTest, TypingIsUpperCaseAndNumericEditsTakeOnlyDigits)
{
    TFormZoekenAlg& form = open(Sql, ZoekVelden{"Omschrijving", "Nummer"}, {60, 150});
    typeText(form.EditZoekVeld0, QStringLiteral("ab"));
    EXPECT_EQ(form.EditZoekVeld0->text(), QStringLiteral("AB"));
    // The x is refused, leaving "12"; Backspace makes it "1"; then the 2 is taken and the minus
    // refused, which gives "12" again.
    typeText(form.EditZoekVeld1, QStringLiteral("1x2"));
    sendKey(form.EditZoekVeld1, Qt::Key_Backspace, QStringLiteral("\b"));
    typeText(form.EditZoekVeld1, QStringLiteral("2-"));
    EXPECT_EQ(form.EditZoekVeld1->text(), QStringLiteral("12"));
    // "AB" alone matches A1, A2 and A3; of these only A2 has number 12.
    EXPECT_EQ(codes(), QStringList{"A2"});
}

TEST_F(ZoekenAlgTest, LayoutFollowsTheColumnWidths)
{
    const QString oneColumn = QStringLiteral("Select Kode From Zkntest Order by Kode");
    // The widths asked for are 320, 480 and 501. The second fits a form of 506 exactly, since 26
    // pixels stay free on the right; 21 more already needs the form of 626.
    struct Case {
        int column; // 30 + column + 2 is the width asked for
        int form;
    } cases[] = {{288, 380}, {448, 506}, {469, 626}};
    for (const Case& c : cases) {
        TFormZoekenAlg& form = open(oneColumn, "Kode", {c.column});
        EXPECT_EQ(form.width(), c.form) << c.column;
        EXPECT_EQ(form.PanelKnop->height(), 31);
        EXPECT_EQ(form.EditZoekVeld0->x() + form.EditZoekVeld0->width(), c.form - 26);
    }

    // Each edit takes the width of its own field's column: 80 for Kode and 150 for Omschrijving.
    // The second search row raises the button panel from 31 to 54.
    TFormZoekenAlg& two = open(Sql, ZoekVelden{"Kode", "Omschrijving"}, {80, 150});
    EXPECT_EQ(two.EditZoekVeld0->width(), 80);
    EXPECT_EQ(two.EditZoekVeld1->width(), 150);
    EXPECT_EQ(two.PanelKnop->height(), 54);
    EXPECT_EQ(two.LabelZoekveld1->text(), QStringLiteral("Omschrijving"));
    EXPECT_GE(two.EditZoekVeld0->x(), 90);
    EXPECT_EQ(two.DBGridZoek->horizontalHeader()->sectionSize(1), 150);
}

TEST_F(ZoekenAlgTest, ChoosingAndCancelling)
{
    struct Case {
        const char* name;
        std::function<void(TFormZoekenAlg&)> act;
        const char* result;
    } cases[] = {
        {"Enter in the search edit",
         [](TFormZoekenAlg& f) {
             // Only Bakker starts with "ba", so Enter takes the single row left.
             typeText(f.EditZoekVeld0, QStringLiteral("ba"));
             sendKey(f.EditZoekVeld0, Qt::Key_Return, QStringLiteral("\r"));
         },
         "B1"},
        {"Down then Enter in the grid",
         [](TFormZoekenAlg& f) {
             // The arrows go to the search edit but move the grid's row: A1 to A2 to A3 and back
             // to A2. Enter is then given in the grid itself.
             sendKey(f.EditZoekVeld0, Qt::Key_Down);
             sendKey(f.EditZoekVeld0, Qt::Key_Down);
             sendKey(f.EditZoekVeld0, Qt::Key_Up);
             sendKey(f.DBGridZoek, Qt::Key_Return, QStringLiteral("\r"));
         },
         "A2"},
        {"double click on a row",
         [](TFormZoekenAlg& f) {
             // The signal is emitted by hand, so the row has to be made current first. Row 3 is
             // B1; the click is on the Omschrijving column, yet the result is the Kode.
             f.DBGridZoek->setCurrentIndex(f.DBGridZoekRijen->index(3, 1));
             emit f.DBGridZoek->doubleClicked(f.DBGridZoek->currentIndex());
         },
         "B1"},
        {"the Selecteren button", [](TFormZoekenAlg& f) { f.OpslaanBitBtn->click(); }, "A1"},
        {"Esc", [](TFormZoekenAlg& f) { sendKey(f.EditZoekVeld0, Qt::Key_Escape); }, ""},
        {"Annuleren after moving",
         [](TFormZoekenAlg& f) {
             sendKey(f.EditZoekVeld0, Qt::Key_Down);
             f.AnnulerenBitBtn->click();
         },
         ""},
        {"Selecteren in an empty list",
         [](TFormZoekenAlg& f) {
             // No row matches, so there is nothing to select and the result comes back empty, as
             // after a cancel.
             typeText(f.EditZoekVeld0, QStringLiteral("zz"));
             f.OpslaanBitBtn->click();
         },
         ""},
    };
    for (const Case& c : cases) {
        rix::ui::TestResponder responder;
        QString caption;
        // Set up before the call, because ZoekenAlg returns only after the dialog has closed.
        // During the dialog the global FormZoekenAlg points to it; afterwards it must be null.
        responder.onModal(QStringLiteral("FormZoekenAlg"), [&](QDialog* d) {
            auto* f = static_cast<TFormZoekenAlg*>(d);
            EXPECT_EQ(f, FormZoekenAlg);
            caption = f->windowTitle();
            c.act(*f);
            EXPECT_FALSE(f->isVisible()) << c.name;
            // Passes on what the action itself chose, so accepting and cancelling reach ZoekenAlg
            // as they would from a user.
            return f->result();
        });
        // Starts filled, so that an empty result proves that cancelling overwrites the caller's
        // value.
        QString result = QStringLiteral("voor");
        ZoekenAlg(QStringLiteral("Zoeken route"), QStringLiteral("Rix"), Sql, {}, "Omschrijving",
                  QStringLiteral("Kode"), QStringLiteral("A1"), "", {60, 150, 60}, false, result);
        EXPECT_EQ(result, QString::fromLatin1(c.result)) << c.name;
        EXPECT_EQ(caption, QStringLiteral("Zoeken route"));
        EXPECT_EQ(FormZoekenAlg, nullptr);
    }
}

TEST_F(ZoekenAlgTest, WithoutAResolverTheDataModulesDatabaseOfThatNameIsUsed)
{
    SetZoekenDatabaseResolver({});
    THoofddatamodule module;
    // The module is a local of this test: the global must get its old value back at the end, or it
    // would point to a destroyed object.
    THoofddatamodule* const previous = Hoofddatamodule;
    Hoofddatamodule = &module;
    // The same folder as the fixture's database, so the module's own database finds the seeded
    // rows.
    module.RixDatabase->SetPath(folder_.path());
    module.RixDatabase->Open();
    rix::ui::TestResponder responder;
    responder.onModal(QStringLiteral("FormZoekenAlg"), [](QDialog* d) {
        // Nothing was typed or moved, so the first row in Kode order, A1, is chosen.
        static_cast<TFormZoekenAlg*>(d)->OpslaanBitBtnClick();
        return int(QDialog::Accepted);
    });
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken"), QStringLiteral("Rix"), Sql, {}, "Omschrijving",
              QStringLiteral("Kode"), {}, "", {60, 150, 60}, false, result);
    EXPECT_EQ(result, QStringLiteral("A1"));
    Hoofddatamodule = previous;
}

TEST_F(ZoekenAlgTest, TheGridReadsRowsABlockAtATimeAndFollowsTheNavigator)
{
    db_->Execute(QStringLiteral("DELETE FROM Zkntest"));
    int inTable = 0;
    // The totals lie around one block of 256 rows, with 600 needing three. Rows are only added,
    // inTable carrying the count along: the step from 256 to 257 inserts a single row.
    for (int total : {0, 1, 255, 256, 257, 600}) {
        for (; inTable < total; ++inTable)
            db_->Execute(QStringLiteral("INSERT INTO Zkntest (Kode, Omschrijving, Nummer) "
                                        "VALUES (?, 'x', ?)"),
                         {QStringLiteral("K%1").arg(inTable, 4, 10, QLatin1Char('0')), inTable});
        TFormZoekenAlg& form = open(Sql, "Omschrijving", {60, 150, 60});
        QAbstractItemModel& rows = *form.DBGridZoekRijen;
        const int blok = 256; // the grid reads this many rows at a time
        EXPECT_EQ(rows.rowCount(), std::min(total, blok)) << total;
        EXPECT_EQ(form.QueryZoek->RecNo(), total > 0 ? 1 : 0) << total;
        // For 600 rows the count goes from 256 to 512 to 600, so two further reads. The query's
        // record must stay at 1 all the while.
        while (rows.canFetchMore({}))
            rows.fetchMore({});
        EXPECT_EQ(rows.rowCount(), total) << total;
        EXPECT_EQ(form.QueryZoek->RecNo(), total > 0 ? 1 : 0) << "reading moved the record";
        if (total == 0)
            continue;

        // A fresh form, holding only its first block again; the reference form above is no longer
        // valid from here.
        TFormZoekenAlg& again = open(Sql, "Omschrijving", {60, 150, 60});
        // Going to the last record must bring in the remaining blocks first, as the grid cannot
        // stand on a row it has not read.
        again.ProjectHoofdgegevensDBNavigator->BtnClick(rix::ui::DBNavigator::nbLast);
        EXPECT_EQ(again.DBGridZoek->currentIndex().row(), total - 1) << total;
        EXPECT_EQ(again.DBGridZoekRijen->rowCount(), total);
        again.ProjectHoofdgegevensDBNavigator->BtnClick(rix::ui::DBNavigator::nbFirst);
        EXPECT_EQ(again.DBGridZoek->currentIndex().row(), 0);
        again.OpslaanBitBtnClick();
        EXPECT_EQ(again.Resultaat(), QStringLiteral("K0000"));
    }
}

TEST_F(ZoekenAlgTest, RefusedSqlRaisesBeforeTheDialogShows)
{
    rix::ui::TestResponder responder; // any window shown would fail the test
    QString result;
    EXPECT_THROW(ZoekenAlg(QStringLiteral("Zoeken"), QStringLiteral("Rix"),
                           QStringLiteral("Select Kode From Bestaatniet.db"), {}, "Kode",
                           QStringLiteral("Kode"), {}, "", {100}, false, result),
                 DatabaseError);
    EXPECT_TRUE(responder.windowsShown().isEmpty());
    // The global must be cleared on the way out through an exception too, not only after a normal
    // close.
    EXPECT_EQ(FormZoekenAlg, nullptr);
}

TEST_F(ZoekenAlgTest, FilterFailuresAreReportedAndTheRowsStay)
{
    struct Case {
        const char* name;
        ZoekVelden fields;
        const char* good; // typed first, narrows to `rows`
        const char* bad;  // then pasted
        int rows;
        const char* message;
    } cases[] = {
        {"a search field the query lacks", "Naam", "", "A", 7, "Naam"},
        {"text pasted into a numeric edit", "Nummer", "30", "30X", 2, "30X"},
    };
    for (const Case& c : cases) {
        QStringList reported;
        // Errors raised while the edit's change is handled arrive here instead of leaving setText.
        // The handler refers to the local list, so it is removed again before the list goes out of
        // scope.
        rix::ui::setExceptionHandler(
            [&](QObject*, std::exception_ptr e) { reported << rix::ui::exceptionText(e); });
        TFormZoekenAlg& form = open(Sql, c.fields, {60, 150, 60});
        // An empty text changes nothing, so the first case keeps all 7 rows without a report. "30"
        // leaves B2 and C2.
        form.EditZoekVeld0->insert(QString::fromLatin1(c.good));
        // setText replaces the whole text in one change and passes by the digit check on keys, so
        // "30X" reaches the filter.
        form.EditZoekVeld0->setText(QString::fromLatin1(c.bad));
        rix::ui::setExceptionHandler({});
        ASSERT_EQ(reported.size(), 1) << c.name;
        EXPECT_TRUE(reported[0].contains(QLatin1String(c.message))) << reported[0].toStdString();
        // The refused filter must leave the earlier one in force: 2 rows still, not 7 or none,
        // with the query open.
        EXPECT_EQ(codes().size(), c.rows) << c.name;
        EXPECT_TRUE(form.QueryZoek->Active()) << c.name;
    }
}

} // namespace

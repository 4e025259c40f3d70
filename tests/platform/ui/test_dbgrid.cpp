// A grid over a large table reads its rows as it scrolls.
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "support/testresponder.h"
#include "support/testsupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace rix::ui;
using namespace rix::db;

namespace
{

// Far more than fits in a grid 300 pixels high, so the lines read so far can be told apart from
// the rows in the table.
constexpr int Rows = 2000;

// A grid over one table of a scratch database, its columns the given fields.
class GridOnTable : public ::testing::Test
{
protected:
    // CreateTable gets only a name, so the suite must have put the definition in the Catalogue
    // before this runs; fill is the SQL that inserts the rows. The table is opened last, when
    // grid, source and columns are already tied together.
    void open(const QString& tableName, const QString& fill, const QStringList& fields)
    {
        db.SetPath(folder.path());
        db.Open();
        db.SetRecordLocking(false);
        db.CreateTable(tableName);
        db.Execute(fill);
        table = new Table(&db, tableName);
        source = new DataSource(table);
        grid = new DBGrid;
        grid->resize(400, 300);
        grid->setDataSource(source);
        QList<Column> columns;
        for (const QString& name : fields) {
            Column c;
            c.FieldName = name;
            columns << c;
        }
        grid->setColumns(columns);
        table->Open();
    }

    // Goes from the outside in: the grid uses the source, the source the table, the table the
    // database. If open() stopped early the pointers are still null and delete does nothing.
    void TearDown() override
    {
        delete grid;
        delete source;
        delete table;
        db.Close();
    }

    // Declared before db and therefore destroyed after it, as the database keeps its files here.
    rix::test::TempFolder folder;
    Database db{"Grid"};
    Table* table = nullptr;
    DataSource* source = nullptr;
    DBGrid* grid = nullptr;
};

class LargeGrid : public GridOnTable
{
protected:
    // The Catalogue outlives the suite, so a repeated run in the same process finds the definition
    // there and must not add it again.
    static void SetUpTestSuite()
    {
        if (Catalogue::find("GridRij"))
            return;
        Catalogue::add(
            TableDef{"GridRij", {intField("Nummer", true), textField("Naam", 20)}, {"Nummer"}, {}});
    }

    // The recursive query counts from 1 to Rows, so record n has Nummer n and Naam "Rij n"; the
    // tests work out their expected values from that. Showing the grid and handling its events
    // lets it read its first lines before a test body starts.
    void SetUp() override
    {
        open("GridRij",
             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < %1) INSERT INTO GridRij (Nummer, Naam) "
                            "SELECT i, 'Rij ' || i FROM n")
                 .arg(Rows),
             {"Nummer", "Naam"});
        grid->show();
        QApplication::processEvents();
    }

    // Asks the table, where currentLineText asks the grid; comparing both shows whether the two
    // stand on the same record.
    int currentNummer() const { return table->FieldByName("Nummer")->AsInteger(); }
    // The text of the grid's current line in the Nummer column.
    QString currentLineText() const
    {
        return grid->model()->index(grid->currentIndex().row(), 0).data().toString();
    }
};

} // namespace

TEST_F(LargeGrid, ShowingTheGridReadsOneBlockAndScrollingReadsOn)
{
    // Bounds instead of an exact number, since the size of a block is not laid down here: more
    // than ten lines, fewer than 500.
    const int shown = table->RowsRead();
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, Rows / 4);
    EXPECT_EQ(grid->model()->rowCount(), shown);
    EXPECT_TRUE(grid->model()->canFetchMore({}));
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // Dragging the scroll bar to the end reads block after block, up to the last row.
    for (int i = 0; i < Rows && grid->model()->canFetchMore({}); ++i) {
        // Reading on makes the range of the scroll bar longer, so its maximum is asked again each
        // round. The limit on i ends the loop if reading gets stuck.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    EXPECT_EQ(table->RowsRead(), Rows);
    EXPECT_EQ(grid->model()->rowCount(), Rows);
    EXPECT_EQ(grid->model()->index(Rows - 1, 1).data().toString(),
              QStringLiteral("Rij %1").arg(Rows));
    EXPECT_EQ(currentNummer(), 1); // scrolling does not move the record
}

TEST_F(LargeGrid, MovingTheRecordPastTheShownLinesShowsIt)
{
    // Order counts: MoveBy(900) starts from record 1 and so lands on 901. Locate and Last then
    // each go beyond what has been read, and First returns to lines already there.
    struct Case {
        const char* name;
        std::function<void(Table&)> move;
        int nummer;
    } cases[] = {
        {"MoveBy", [](Table& t) { t.MoveBy(900); }, 901},
        {"Locate", [](Table& t) { ASSERT_TRUE(t.Locate("Nummer", 1500)); }, 1500},
        {"Last", [](Table& t) { t.Last(); }, Rows},
        {"back to First", [](Table& t) { t.First(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.move(*table);
        QApplication::processEvents();
        EXPECT_EQ(currentNummer(), c.nummer);
        EXPECT_EQ(grid->currentIndex().row(), c.nummer - 1);
        EXPECT_EQ(currentLineText(), QString::number(c.nummer));
        EXPECT_GE(grid->model()->rowCount(), c.nummer);
        EXPECT_EQ(grid->model()->rowCount(), table->RowsRead());
        // Being the current row is not enough: part of that line must really lie within the
        // visible area.
        EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
    }
}

TEST_F(LargeGrid, WalkingThroughEveryRecordRedrawsOnlyTheShownLines)
{
    // A loop over the records of a shown grid announces the lines on screen, not every line
    // read so far: announcing all of them made such a loop quadratic.
    QSignalSpy header(grid->model(), &QAbstractItemModel::headerDataChanged);
    QSignalSpy cells(grid->model(), &QAbstractItemModel::dataChanged);
    int walked = 0;
    for (table->First(); !table->Eof(); table->Next())
        ++walked;
    EXPECT_EQ(walked, Rows);
    // The division drops a partly shown line, and one can stand at the top as well as at the
    // bottom, hence the 2.
    const int page = grid->viewport()->height() / grid->rowHeight(0) + 2;
    // With no signals at all the loop below would have nothing to check and pass.
    ASSERT_FALSE(header.isEmpty());
    for (const auto& args : std::as_const(header))
        EXPECT_LE(args.at(2).toInt() - args.at(1).toInt(), page);
    for (const auto& args : std::as_const(cells))
        EXPECT_LE(args.at(1).toModelIndex().row() - args.at(0).toModelIndex().row(), page);
    QApplication::processEvents();
    EXPECT_EQ(currentLineText(), QString::number(Rows));
}

TEST_F(LargeGrid, CtrlEndGoesToTheLastRecordNotTheLastReadLine)
{
    grid->setFocus();
    // The view's standard handling of this key goes to the model's last row, which here is only
    // the last line read.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(currentNummer(), Rows);
    EXPECT_EQ(grid->currentIndex().row(), Rows - 1);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(currentNummer(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(LargeGrid, DownOnTheLastReadLineReadsOnAndAppendsOnlyAtTheEnd)
{
    grid->setEditing(true);
    grid->setFocus();
    const int shown = grid->model()->rowCount();
    // Record numbers count from 1 and grid rows from 0, so this is the last line read, at row
    // shown - 1. Down must now fetch more lines and stay in Browse, not start a new record.
    table->SetRecNo(shown);
    ASSERT_EQ(grid->currentIndex().row(), shown - 1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(currentNummer(), shown + 1);
    EXPECT_EQ(grid->currentIndex().row(), shown);
    EXPECT_EQ(currentLineText(), QString::number(shown + 1));
    EXPECT_LT(table->RowsRead(), Rows);

    // On the true last row Down appends a new line after it.
    table->Last();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table->State(), DataSetState::Insert);
    // The unsaved line counts as an extra row in the grid. Escape takes it away again and returns
    // to the last record.
    EXPECT_EQ(grid->model()->rowCount(), Rows + 1);
    EXPECT_EQ(grid->currentIndex().row(), Rows);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(grid->model()->rowCount(), Rows);
    EXPECT_EQ(grid->currentIndex().row(), Rows - 1);
}

TEST_F(LargeGrid, InsertingInTheMiddleShowsTheNewLineAboveTheRecord)
{
    grid->setEditing(true);
    table->SetRecNo(5);
    // The new line takes row 4 and pushes record 5 down to row 5. It is not a row read from the
    // table, hence the + 1; after Cancel row 4 shows 5 again.
    table->Insert();
    QApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), table->RowsRead() + 1);
    EXPECT_EQ(grid->currentIndex().row(), 4);
    EXPECT_EQ(grid->model()->index(5, 0).data().toString(), "5");
    EXPECT_LT(table->RowsRead(), Rows);
    table->Cancel();
    EXPECT_EQ(grid->currentIndex().row(), 4);
    EXPECT_EQ(currentLineText(), "5");
}

namespace
{

// A line with a date: a value the field refuses keeps the cell open with what was typed.
class DateGrid : public GridOnTable
{
protected:
    static void SetUpTestSuite()
    {
        if (Catalogue::find("GridDatum"))
            return;
        Catalogue::add(
            TableDef{"GridDatum",
                     {intField("Nummer", true), dateField("Datum"), textField("Naam", 20)},
                     {"Nummer"},
                     {}});
    }

    void SetUp() override
    {
        open("GridDatum",
             QStringLiteral("INSERT INTO GridDatum (Nummer, Datum, Naam) VALUES "
                            "(1, '2026-12-01', 'Een'), (2, '2026-12-02', 'Twee')"),
             {"Nummer", "Datum", "Naam"});
        grid->setEditing(true);
        grid->show();
        grid->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(DateGrid, AnInvalidDateKeepsTheCellOpenWhateverKeyLeavesIt)
{
    const struct {
        const char* name;
        Qt::Key key;
    } cases[] = {{"Tab", Qt::Key_Tab},
                 {"Enter", Qt::Key_Return},
                 {"Down", Qt::Key_Down},
                 {"Up", Qt::Key_Up}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts on record 2 so that leaving the cell by Up would show up as Nummer 1.
        table->First();
        table->Next();
        grid->SetSelectedIndex(1);
        TestResponder responder;
        // The answer to the message has to be ready before the key that leaves the cell sets it
        // off.
        responder.answer(Button::OK, QStringLiteral("is geen geldige datum"));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return); // opens the cell
        ASSERT_TRUE(grid->InplaceEditor());
        grid->InplaceEditor()->selectAll();
        QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("31-02-2026"));
        QTest::keyClick(grid->InplaceEditor(), c.key);

        ASSERT_TRUE(grid->InplaceEditor()) << "the cell was closed";
        EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("31-02-2026"));
        EXPECT_EQ(grid->SelectedIndex(), 1);
        EXPECT_EQ(table->FieldByName("Nummer")->AsInteger(), 2);
        EXPECT_EQ(table->FieldByName("Datum")->AsDate(), QDate(2026, 12, 2));

        // A valid date then goes through.
        grid->InplaceEditor()->selectAll();
        QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("03-12-2026"));
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
        EXPECT_FALSE(grid->InplaceEditor());
        EXPECT_EQ(table->FieldByName("Datum")->AsDate(), QDate(2026, 12, 3));
        // Drops the valid date again, so that the next key also starts from 2 December; otherwise
        // the check on the unchanged date would find 3 December.
        table->Cancel();
    }
}

TEST_F(DateGrid, AnotherWindowTakingTheFocusLeavesTheCellOpenLeavingTheGridReportsOnce)
{
    grid->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid));
    grid->SetSelectedIndex(1);
    QTest::keyClick(grid, Qt::Key_Return);
    // Kept to show later that the very same editor is still open, not a new one with the same
    // text.
    QLineEdit* editor = grid->InplaceEditor();
    ASSERT_TRUE(editor);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("31-02-2026"));

    // Another window takes the focus for a while (the message about this very text).
    TestResponder responder;
    {
        QLineEdit message;
        message.show();
        message.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&message));
        EXPECT_EQ(grid->InplaceEditor(), editor);
        EXPECT_EQ(editor->text(), QStringLiteral("31-02-2026"));
    }
    grid->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid));
    // Nothing has been reported yet: neither losing the focus to the other window nor getting it
    // back tried to store the text.
    EXPECT_TRUE(responder.texts().isEmpty());
    ASSERT_EQ(grid->InplaceEditor(), editor);

    // Leaving for another control commits: the refusal is said once.
    responder.answer(Button::OK, QStringLiteral("is geen geldige datum"));
    // A control in the same window, unlike the message above, so moving the focus here does count
    // as leaving the cell. Being a local, it is destroyed at the end of the test and removes
    // itself from the grid before TearDown deletes that.
    QLineEdit other(grid);
    other.show();
    other.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(responder.texts().size(), 1);
    EXPECT_EQ(table->FieldByName("Datum")->AsDate(), QDate(2026, 12, 1));
}

// A column with a pick list: Alt+Down shows every value, typing narrows it, a choice is the
// cell's text, and a value outside the list may still be typed.
TEST_F(DateGrid, APickListOffersItsValuesAndLeavesTypingFree)
{
    // A local copy: the pick list takes effect only when the whole list is set again.
    QList<Column> columns = grid->columns();
    columns[2].PickList = {QStringLiteral("Appel"), QStringLiteral("Peer"),
                           QStringLiteral("Pruim")};
    grid->setColumns(columns);
    grid->SetSelectedIndex(2);
    QTest::keyClick(grid, Qt::Key_Return);
    QLineEdit* editor = grid->InplaceEditor();
    ASSERT_TRUE(editor);
    auto* keuze = editor->findChild<QCompleter*>();
    ASSERT_TRUE(keuze);
    QAbstractItemView* lijst = keuze->popup();

    // The cell holds Een, which matches none of the values, so three rows prove that Alt+Down does
    // not filter on the text.
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(lijst->isVisible());
    EXPECT_EQ(lijst->model()->rowCount(), 3);
    EXPECT_EQ(table->FieldByName("Nummer")->AsInteger(), 1) << "Alt+Down moved the line";
    QTest::keyClick(lijst, Qt::Key_Escape);

    editor->selectAll();
    // Leaves Peer and Pruim but not Appel, so a value must begin with the typed text, whatever its
    // case.
    QTest::keyClicks(editor, QStringLiteral("p"));
    ASSERT_TRUE(lijst->isVisible());
    EXPECT_EQ(lijst->model()->rowCount(), 2);
    QTest::keyClick(lijst, Qt::Key_Down);
    QTest::keyClick(lijst, Qt::Key_Down);
    // Return in the list only copies Pruim into the editor; it takes a second Return, in the
    // editor, to close the cell.
    QTest::keyClick(lijst, Qt::Key_Return);
    EXPECT_EQ(editor->text(), QStringLiteral("Pruim"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(grid->InplaceEditor());
    table->Post();
    EXPECT_EQ(table->FieldByName("Naam")->AsString(), QStringLiteral("Pruim"));

    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(grid->InplaceEditor());
    grid->InplaceEditor()->selectAll();
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("Kers"));
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    table->Post();
    EXPECT_EQ(table->FieldByName("Naam")->AsString(), QStringLiteral("Kers"));
}

// A column without a width of its own shows its whole head; one with a width keeps it.
TEST(GridKolommen, EenKolomZonderBreedteIsMinstensZoBreedAlsZijnKop)
{
    // Needs no table: the widths follow from the columns alone. Lang and kort give none, while
    // vast ends with a width of 180.
    DBGrid grid;
    Column lang{QStringLiteral("OpstVrValbedr"),
                QStringLiteral("Openstaand bedrag in vreemde valuta")};
    Column kort{QStringLiteral("Nr"), QStringLiteral("Nr")};
    Column vast{QStringLiteral("Omschr"), QStringLiteral("Omschrijving"), 180};
    grid.setColumns({lang, kort, vast});
    QHeaderView* kop = grid.horizontalHeader();
    EXPECT_GE(grid.columnWidth(0),
              grid.fontMetrics().horizontalAdvance(QStringLiteral("Openstaand bedrag in vreemde "
                                                                  "valuta")));
    // The size hint also counts the room around the text, so the head is not cut off.
    EXPECT_GE(grid.columnWidth(0), kop->sectionSizeHint(0));
    // A short head leaves the default width alone; it does not shrink the column.
    EXPECT_EQ(grid.columnWidth(1), kop->defaultSectionSize());
    EXPECT_EQ(grid.columnWidth(2), 180);
}

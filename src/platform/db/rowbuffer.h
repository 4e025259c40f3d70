#pragma once
// The rows a dataset has read: a window over its SELECT in the active order, read from an SQL
// cursor as they are needed. It can start at a key (a keyed jump) and read the rows before
// that key later, and a cursor stopped before a write reads on after the last row it read.
//
// The window keeps these invariants (checked in the test build, checkInvariants):
// - the rows are in the active order, each stored row (row id) once: a row read or written
//   with an id the window holds already (another workstation deleted that row and the id was
//   given to a new one, or moved it) leaves the older copy without an id (see admit);
// - without a pending head the window starts at the first row of the result; with one, at the
//   first row at or after a keyed jump, and loadHead reads the rows before it (up to the
//   window's first key) before anything needs positions;
// - the cursor, when there is one, yields exactly the rows after the last row it read; a
//   suspended cursor (stopped before a write) reads on after that row's key and row id;
// - a row placed by orderedPosition (posted, or a cached insert) sorts before every row the
//   cursor has still to yield, so the cursor never yields it again.
#include "platform/db/catalogue.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace rix::db
{

class Database;

// Identifies a row for GotoBookmark while the dataset stays open.
using Bookmark = qint64;

// The rows to read: a full SELECT (its first column is the row id when hasRowId) and its
// positional values.
struct SelectSpec {
    QString sql;
    QVariantList binds;
    bool hasRowId = false;
};

// What the buffer needs of the dataset it reads for.
class RowSource
{
public:
    virtual Database* rowDatabase() const = 0;
    // A name for messages.
    virtual QString rowSourceName() const = 0;
    // Data fields (read from SQL) come first in a row's values; the rest are computed.
    virtual int rowDataFields() const = 0;
    virtual int rowValueCount() const = 0;
    virtual FieldType rowFieldType(int index) const = 0;
    // Fills the computed values of a row just read.
    virtual void computeRow(std::vector<QVariant>& values) = 0;
    // All rows, from the start.
    virtual SelectSpec selectRows() = 0;
    // The rows after the given row in the active order; nullopt when rows cannot be found
    // again by key (a query).
    virtual std::optional<SelectSpec> selectRowsAfter(const std::vector<QVariant>& lastValues,
                                                      qint64 lastRowId) = 0;
    // The active order: <0, 0, >0.
    virtual int compareRowValues(const std::vector<QVariant>& a,
                                 const std::vector<QVariant>& b) const = 0;
    // A row just read that must not show (a pending clean-up deletes it on the save).
    virtual bool rowHidden(const std::vector<QVariant>& /*values*/, qint64 /*rowId*/)
    {
        return false;
    }

protected:
    ~RowSource() = default;
};

class RowBuffer
{
public:
    struct Row {
        Bookmark uid = 0;
        qint64 rowId = 0;
        std::vector<QVariant> values;
    };
    using RowPtr = std::shared_ptr<Row>;

    explicit RowBuffer(RowSource& source);
    ~RowBuffer();
    RowBuffer(const RowBuffer&) = delete;
    RowBuffer& operator=(const RowBuffer&) = delete;

    // ---- the window
    int size() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const RowPtr& at(int index) const { return rows_[size_t(index)]; }
    const RowPtr& back() const { return rows_.back(); }
    // Index of the row with the bookmark among the rows read; -1 when not read.
    int find(Bookmark b) const;
    void insert(int index, RowPtr row);
    void erase(int index);
    // Removes every row of the window that gone marks (one flag per row), in one pass.
    void eraseMarked(const std::vector<bool>& gone);
    // The window becomes exactly these rows (every row is read).
    void assign(std::vector<RowPtr> rows);
    // Forgets every row and the cursor.
    void clear();
    // Goes up whenever rows of the window change, move or go (not when more are read at its
    // end): what was found at a position before still stands there while it stays the same.
    quint64 generation() const { return generation_; }
    // A row's values were changed in place.
    void changed() { ++generation_; }
    // Before a row's stored values change in place: the cursor copies the last row it read
    // first, as it reads on after that row as read.
    void rowsChanging() { keepLast(); }

    // ---- reading
    // Starts over at the rows select gives.
    void open(const SelectSpec& select);
    // Reads until the row at index is in the window; false when there is no such row.
    bool ensure(int index);
    // Reads one more row into the window; false when none is left.
    bool readOne();
    void readAll();
    // As readAll, calling read with the index of each row as it enters the window (a clean-up
    // tests each row while it is at hand).
    void readAll(const std::function<void(int index)>& read);
    // Reads the next row without keeping it in the window (merging with a change set).
    RowPtr take();
    bool cursorPending() const { return cursor_ != nullptr; }
    bool headPending() const { return headPending_; }
    bool allRead() const { return !headPending_ && !cursor_; }
    // Stops the cursor before a write elsewhere: it reads on after its last row's key when
    // needed again; rows that cannot be found again by key are read now.
    void suspend();

    // ---- keyed jumps
    // Restarts reading at the rows `select` selects (the first row at or after a key) when
    // accept takes the first of them; the rows before are read only when loadHead is called.
    // Otherwise nothing changes.
    bool startWindow(const SelectSpec& select,
                     const std::function<bool(const std::vector<QVariant>&)>& accept);
    // Reads the rows before the window and puts them in front of it; returns how many (the
    // caller moves its own positions by that much).
    int loadHead();

    // Before a row is written with these values: reads until the cursor is past them, so it
    // cannot meet the written row later; a cursor without row ids is read to its end.
    void readPast(const std::vector<QVariant>& values);
    // The first position at which values keep the order (after equal rows). Reads only until
    // a row that sorts after values is in the window, so the cursor is past the new row; a
    // row read with rowId (the row just written) is dropped. The head must be read first
    // (loadHead), so positions count from the first row.
    int orderedPosition(const std::vector<QVariant>& values, qint64 rowId = 0);
    // A bookmark for a row that has no row id yet (a cached insert).
    Bookmark newBookmark() { return -(nextBookmark_++); }
    // The bookmark of a stored row: its row id, unless a row in the window still carries that
    // id as its bookmark after its own row id changed.
    Bookmark bookmarkFor(qint64 rowId)
    {
        needShown();
        return readBookmark(rowId);
    }
    // Gives a row the id the file has for it now: a written insert's, or a new one where the
    // key is SQLite's row id (files made before the key got a column type of its own) and
    // changed. The row keeps its bookmark.
    void setRowId(Row& row, qint64 rowId);

    void checkInvariants() const;

private:
    struct Cursor;
    // Copies the last row's values for the cursor to read on after (see Cursor::lastRow).
    std::unique_ptr<Cursor> openCursor(const SelectSpec& select);
    void execCursor(Cursor& cursor, const SelectSpec& select);
    void resumeCursor();
    void keepLast();
    // A closed window's rows kept for the next read (spare_); a row for a read, spare or new.
    void keepSpare();
    RowPtr newRow();
    RowPtr takeRow();
    // takeRow, passing over the rows the source hides
    RowPtr takeShown();
    bool readRow();
    RowPtr takeDirect();
    // A row just read: the cursor's place, its bookmark and computed values.
    RowPtr finishRow(RowPtr row);
    // Reads until a row that sorts after values is in the window; drops the row skipRowId.
    void readBeyond(const std::vector<QVariant>& values, qint64 skipRowId);
    void push(RowPtr row);
    // A row enters the window with its row id. A row the window holds under that id is stale:
    // its stored row is gone (the id was reused) or was moved by another workstation. It keeps
    // showing until the next re-read, but without an id, so a write through it finds no row
    // and is refused ("Record/Key deleted.") instead of reaching the row that has the id now.
    void admit(Row& row);
    void rebuildShown();
    // The window's rows from index on move, go or come.
    void movedFrom(size_t index);
    // A row goes from the window.
    void leaves(const Row& row);
    void needShown()
    {
        if (!shownBuilt_)
            rebuildShown();
    }
    // bookmarkFor once shown_ holds the window, or for a row of the run that read the window
    Bookmark readBookmark(qint64 rowId)
    {
        return rowId != 0 && !movedIds_.count(rowId) && (!shownBuilt_ || !shown_.contains(rowId))
                   ? rowId
                   : newBookmark();
    }

    // row id -> bookmark of the window's row with that id. Built only when something needs it:
    // while every row of the window came from one run of the cursor, their ids are unique
    // (a run on SQLite stays one while the connection writes nothing), and a long read
    // fills no map.
    QHash<qint64, Bookmark> shown_;
    bool shownBuilt_ = false;
    // The window's rows without a row id that were posted (a cached insert), merged in or lost
    // their id, so a save settling its inserts needs no search of the window; rows without an
    // id read from a cursor (a query's) are not listed, and idlessRead_ says there are some.
    QSet<Bookmark> idless_;
    bool idlessRead_ = false;
    RowSource& source_;
    std::vector<RowPtr> rows_;
    std::vector<RowPtr> spare_;
    std::unique_ptr<Cursor> cursor_; // rows not read yet
    bool headPending_ = false;
    qint64 nextBookmark_ = 1;
    quint64 generation_ = 0;
    std::set<Bookmark> movedIds_; // bookmarks that are no longer their row's id
    // bookmark -> index of the window's first `size` rows (see find); an entry at or past
    // `size`, or naming another row, is left from an earlier window
    struct FindIndex {
        QHash<Bookmark, int> at;
        size_t size = 0;
        bool built = false;
        int searches = 0; // since the last change past `size`
    };
    mutable FindIndex findIndex_;
};

} // namespace rix::db

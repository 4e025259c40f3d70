#include "platform/db/rowbuffer.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/directreader.h"
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <set>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rix::db
{

struct RowBuffer::Cursor {
    ~Cursor() { giveBack(); }
    // The statement goes back to the database's prepared ones for the next cursor.
    void giveBack()
    {
        direct.reset();
        if (lender && !preparedSql.isEmpty())
            lender->givePrepared(preparedSql, std::move(query));
        query = QSqlQuery();
        preparedSql.clear();
    }
    QPointer<Database> lender;
    QString preparedSql;
    QSqlQuery query;
    std::unique_ptr<DirectReader> direct; // on SQLite, in place of query
    SelectSpec select;
    bool hasRowId = false;
    // Stopped before a write: the next read starts again after the last row read.
    bool suspended = false;
    bool readAny = false;
    // The last row read, held so its values are copied (lastValues) only when they are needed
    // (a stop, a new chunk) or before a row of the window changes in place (rowsChanging):
    // no copy at each step of the cursor.
    RowPtr lastRow;
    std::vector<QVariant> lastValues;
    qint64 lastRowId = 0;
    // what each row is read with, found once for the cursor
    int dataFields = 0;
    int valueCount = 0;
    std::vector<FieldType> types;
    std::vector<DirectReader::RecentTexts> recentTexts; // per column
    qint64 changesAtExec = 0; // on SQLite: the connection's writes when the run started
    // On a server: the size of the chunk read last, and its rows still to come (-1: the
    // query is read whole).
    int chunkRows = 0;
    int chunkLeft = -1;
};

constexpr int FirstChunkRows = 64;
constexpr int MaxChunkRows = 8192;

namespace
{
// A dataset's rows are many small blocks that all go at once when it closes. By default the C
// library gives such a freed stretch back to the system and the next read faults every page in
// again, which costs more than reading the rows; kept, the next read reuses it.
void keepFreedRows()
{
#if defined(__GLIBC__)
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    (void)kept;
#endif
}
} // namespace

RowBuffer::RowBuffer(RowSource& source) : source_(source)
{
    keepFreedRows();
}

RowBuffer::~RowBuffer() = default;

// ---------------------------------------------------------------- the window

int RowBuffer::find(Bookmark b) const
{
    // A save settles every row it inserted, each found by its bookmark: an index of the window
    // answers, so a thousand lines are not a thousand walks over the whole window. The index
    // holds the window's first `size` rows; a change moves that bound back to where it was made
    // (an insert at the end, the usual place of a new row, leaves it), and the rows past it are
    // walked on the first search after a change and indexed from the second on.
    FindIndex& x = findIndex_;
    x.size = std::min(x.size, rows_.size());
    if (x.built) {
        const int at = x.at.value(b, -1);
        if (at >= 0 && size_t(at) < x.size && rows_[size_t(at)]->uid == b)
            return at;
        if (x.size == rows_.size())
            return -1;
    }
    if (rows_.size() - x.size < 64 || ++x.searches < 2) {
        for (size_t i = x.size; i < rows_.size(); ++i)
            if (rows_[i]->uid == b)
                return int(i);
        return -1;
    }
    // entries of rows gone from the window are left behind: start afresh once they are many
    if (!x.built || size_t(x.at.size()) > 2 * rows_.size()) {
        x.at.clear();
        x.at.reserve(qsizetype(rows_.size()));
        x.size = 0;
        x.built = true;
    }
    for (; x.size < rows_.size(); ++x.size)
        x.at.insert(rows_[x.size]->uid, int(x.size));
    const int at = x.at.value(b, -1);
    return at >= 0 && size_t(at) < rows_.size() && rows_[size_t(at)]->uid == b ? at : -1;
}

void RowBuffer::movedFrom(size_t index)
{
    findIndex_.size = std::min(findIndex_.size, index);
    findIndex_.searches = 0;
}

void RowBuffer::insert(int index, RowPtr row)
{
    ++generation_;
    needShown();
    admit(*row);
    if (row->rowId == 0)
        idless_.insert(row->uid);
    movedFrom(size_t(index));
    rows_.insert(rows_.begin() + index, std::move(row));
}

void RowBuffer::push(RowPtr row)
{
    if (shownBuilt_)
        admit(*row);
    if (row->rowId == 0)
        idlessRead_ = true;
    rows_.push_back(std::move(row));
}

void RowBuffer::leaves(const Row& row)
{
    if (row.rowId == 0) {
        idless_.remove(row.uid);
        return;
    }
    const auto it = shownBuilt_ ? shown_.find(row.rowId) : shown_.end();
    if (it != shown_.end() && *it == row.uid)
        shown_.erase(it);
}

void RowBuffer::erase(int index)
{
    ++generation_;
    leaves(*rows_[size_t(index)]);
    movedFrom(size_t(index));
    rows_.erase(rows_.begin() + index);
}

void RowBuffer::eraseMarked(const std::vector<bool>& gone)
{
    ++generation_;
    size_t kept = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (i < gone.size() && gone[i]) {
            movedFrom(i);
            leaves(*rows_[i]);
            continue;
        }
        if (kept != i)
            rows_[kept] = std::move(rows_[i]);
        ++kept;
    }
    rows_.resize(kept);
}

void RowBuffer::assign(std::vector<RowPtr> rows)
{
    ++generation_;
    cursor_.reset();
    headPending_ = false;
    findIndex_ = {};
    rows_ = std::move(rows);
    idless_.clear();
    idlessRead_ = false;
    for (const RowPtr& r : rows_)
        if (r->rowId == 0)
            idless_.insert(r->uid);
    rebuildShown();
}

void RowBuffer::clear()
{
    ++generation_;
    cursor_.reset();
    keepSpare();
    rows_.clear();
    shown_.clear();
    shownBuilt_ = false;
    headPending_ = false;
    movedIds_.clear();
    findIndex_ = {};
    idless_.clear();
    idlessRead_ = false;
}

// The rows of a closed window that nothing else holds stay for the next read (a re-open, a
// refresh) with their value lists, emptied: reading them again then allocates no row, where
// tens of thousands of blocks of about a kilobyte made the allocator search its free lists.
// Kept up to a bound, until the buffer goes (a detail's window is read anew at each move of
// its master, and a short read in between must not free them).
void RowBuffer::keepSpare()
{
    constexpr size_t MaxSpareBytes = size_t(64) << 20;
    for (RowPtr& r : rows_) {
        if (r.use_count() != 1)
            continue;
        // the rows of one window are about the same size
        const size_t bytes = sizeof(Row) + r->values.capacity() * sizeof(QVariant);
        if ((spare_.size() + 1) * bytes > MaxSpareBytes)
            break;
        r->values.clear();
        r->uid = 0;
        r->rowId = 0;
        spare_.push_back(std::move(r));
    }
}

RowBuffer::RowPtr RowBuffer::newRow()
{
    if (spare_.empty())
        return std::make_shared<Row>();
    RowPtr row = std::move(spare_.back());
    spare_.pop_back();
    return row;
}

void RowBuffer::admit(Row& row)
{
    if (row.rowId == 0)
        return;
    const qsizetype before = shown_.size();
    Bookmark& held = shown_[row.rowId];
    if (shown_.size() != before) {
        held = row.uid;
        return;
    }
    if (held == row.uid)
        return;
    const int stale = find(held);
    if (stale >= 0) {
        Row& old = *rows_[size_t(stale)];
        if (old.uid > 0 && old.uid == old.rowId)
            movedIds_.insert(old.uid);
        old.rowId = 0;
        idless_.insert(old.uid);
    }
    held = row.uid;
}

void RowBuffer::rebuildShown()
{
    shownBuilt_ = true;
    shown_.clear();
    shown_.reserve(qsizetype(rows_.size()));
    for (const RowPtr& r : rows_)
        admit(*r);
}

void RowBuffer::setRowId(Row& row, qint64 rowId)
{
    if (row.rowId == rowId)
        return;
    needShown();
    // only a row the window shows is in shown_ (a change set also holds deleted rows)
    bool inWindow;
    if (row.rowId != 0) {
        const auto it = shown_.find(row.rowId);
        inWindow = it != shown_.end() && *it == row.uid;
        if (inWindow)
            shown_.erase(it);
    } else {
        inWindow = idless_.remove(row.uid) || (idlessRead_ && find(row.uid) >= 0);
    }
    if (row.uid > 0 && row.uid == row.rowId)
        movedIds_.insert(row.uid);
    row.rowId = rowId;
    if (inWindow && rowId == 0)
        idless_.insert(row.uid);
    else if (inWindow)
        admit(row);
}

// ---------------------------------------------------------------- the cursor

void RowBuffer::execCursor(Cursor& cursor, const SelectSpec& select)
{
    Database* db = source_.rowDatabase();
    // The connection made again after the server was lost stops every cursor, this one too:
    // before it is set up here, not between its preparing and its run. (Taking the server's
    // connection makes it again; on SQLite nothing is lost.)
    if (Backend::onServer())
        db->connection();
    cursor.suspended = false;
    cursor.giveBack();
    // A server connection runs one statement at a time, so a cursor there takes its rows
    // whole; a table's rows come in chunks (growing as more are read), each starting after
    // the last row of the one before, so a big table is not read to show its first rows.
    const bool server = Backend::onServer();
    QString sql = select.sql;
    cursor.chunkLeft = -1;
    if (server && select.hasRowId) {
        cursor.chunkRows =
            cursor.chunkRows == 0 ? FirstChunkRows : std::min(cursor.chunkRows * 2, MaxChunkRows);
        cursor.chunkLeft = cursor.chunkRows;
        sql += QStringLiteral(" LIMIT %1").arg(cursor.chunkRows);
    }
    const QString text = Backend::current().adaptSql(sql);
    // on SQLite the rows come straight from the engine
    cursor.direct = DirectReader::prepare(*db, text, source_.rowSourceName());
    if (cursor.direct && cursor.direct->parameterCount() == select.binds.size()) {
        for (int i = 0; i < select.binds.size(); ++i)
            cursor.direct->bind(i, Backend::toDriver(select.binds[i]));
        cursor.changesAtExec = cursor.direct->connectionChanges();
        cursor.direct->exec();
        return;
    }
    cursor.direct.reset();
    if (!server)
        needShown(); // Qt's driver steps on through writes it cannot tell
    // the server's numeric as text, so money reads exactly
    cursor.preparedSql = text;
    cursor.query = db->takePrepared(cursor.preparedSql, !server, server, source_.rowSourceName());
    cursor.lender = db;
    QSqlQuery& q = cursor.query;
    for (int i = 0; i < select.binds.size(); ++i)
        q.bindValue(i, Backend::toDriver(select.binds[i]));
    if (!q.exec())
        db->raise(q.lastError(), source_.rowSourceName());
}

std::unique_ptr<RowBuffer::Cursor> RowBuffer::openCursor(const SelectSpec& select)
{
    auto cursor = std::make_unique<Cursor>();
    cursor->hasRowId = select.hasRowId;
    cursor->select = select;
    cursor->dataFields = source_.rowDataFields();
    cursor->valueCount = source_.rowValueCount();
    cursor->types.reserve(size_t(cursor->dataFields));
    for (int i = 0; i < cursor->dataFields; ++i)
        cursor->types.push_back(source_.rowFieldType(i));
    cursor->recentTexts.resize(size_t(cursor->dataFields));
    execCursor(*cursor, select);
    return cursor;
}

void RowBuffer::open(const SelectSpec& select)
{
    clear();
    cursor_ = openCursor(select);
}

void RowBuffer::keepLast()
{
    if (!cursor_ || !cursor_->lastRow)
        return;
    const std::vector<QVariant>& v = cursor_->lastRow->values;
    cursor_->lastValues.assign(v.begin(), v.begin() + cursor_->dataFields);
    cursor_->lastRow.reset();
}

void RowBuffer::suspend()
{
    if (!cursor_ || cursor_->suspended)
        return;
    keepLast();
    if (cursor_->hasRowId &&
        (!cursor_->readAny || source_.selectRowsAfter(cursor_->lastValues, 0))) {
        cursor_->giveBack();
        cursor_->suspended = true;
        return;
    }
    readAll(); // rows that cannot be found again by key are read now
}

void RowBuffer::resumeCursor()
{
    keepLast();
    Cursor& c = *cursor_;
    c.suspended = false;
    needShown(); // another run: it may meet rows the window holds
    if (!c.readAny) {
        execCursor(c, c.select);
        return;
    }
    const std::optional<SelectSpec> rest = source_.selectRowsAfter(c.lastValues, c.lastRowId);
    execCursor(c, rest ? *rest : c.select);
}

RowBuffer::RowPtr RowBuffer::take()
{
    return takeShown();
}

RowBuffer::RowPtr RowBuffer::takeShown()
{
    RowPtr row = takeRow();
    while (row && source_.rowHidden(row->values, row->rowId))
        row = takeRow();
    return row;
}

RowBuffer::RowPtr RowBuffer::takeRow()
{
    if (!cursor_)
        return nullptr;
    if (cursor_->suspended)
        resumeCursor();
    if (cursor_->direct)
        return takeDirect();
    QSqlQuery& q = cursor_->query;
    bool more = q.next();
    if (!more && !q.lastError().isValid() && cursor_->chunkLeft == 0) {
        // a whole chunk was read: the next one starts after its last row
        keepLast();
        needShown();
        if (const std::optional<SelectSpec> rest =
                source_.selectRowsAfter(cursor_->lastValues, cursor_->lastRowId)) {
            execCursor(*cursor_, *rest);
            if (cursor_->direct)
                return takeDirect();
            more = q.next();
        }
    }
    if (!more) {
        if (q.lastError().isValid()) {
            const QSqlError e = q.lastError();
            cursor_.reset();
            source_.rowDatabase()->raise(e, source_.rowSourceName());
        }
        cursor_.reset();
        return nullptr;
    }
    if (cursor_->chunkLeft > 0)
        --cursor_->chunkLeft;
    RowPtr row = newRow();
    const int offset = cursor_->hasRowId ? 1 : 0;
    if (cursor_->hasRowId)
        row->rowId = q.value(0).toLongLong();
    const int dataFields = cursor_->dataFields;
    row->values.resize(size_t(cursor_->valueCount));
    for (int i = 0; i < dataFields; ++i) {
        QVariant v = q.value(i + offset);
        if (!v.isNull())
            row->values[size_t(i)] = Backend::fromDriver(std::move(v), cursor_->types[size_t(i)]);
    }
    return finishRow(std::move(row));
}

RowBuffer::RowPtr RowBuffer::takeDirect()
{
    Cursor& c = *cursor_;
    DirectReader& r = *c.direct;
    bool more;
    try {
        more = r.next();
    } catch (...) {
        cursor_.reset();
        throw;
    }
    if (!more) {
        cursor_.reset();
        return nullptr;
    }
    // a write of the connection meanwhile may bring a row of the window again
    if (!shownBuilt_ && r.connectionChanges() != c.changesAtExec)
        needShown();
    RowPtr row = newRow();
    const int offset = c.hasRowId ? 1 : 0;
    if (c.hasRowId)
        row->rowId = r.int64Value(0);
    std::vector<QVariant>& values = row->values;
    values.reserve(size_t(c.valueCount));
    for (int i = 0; i < c.dataFields; ++i) {
        QVariant v = r.value(i + offset, c.recentTexts[size_t(i)]);
        // the engine gives no date, time or logical values, so only money and numbers held
        // as text need converting
        const FieldType type = c.types[size_t(i)];
        if (v.isValid() &&
            (type == FieldType::Money ||
             (type == FieldType::Float && v.metaType() == QMetaType::fromType<QString>())))
            values.push_back(Backend::fromDriver(std::move(v), type));
        else
            values.push_back(std::move(v)); // an empty value stays empty
    }
    values.resize(size_t(c.valueCount));
    return finishRow(std::move(row));
}

RowBuffer::RowPtr RowBuffer::finishRow(RowPtr row)
{
    cursor_->readAny = true;
    cursor_->lastRowId = row->rowId;
    // only a table's cursor reads on after its last row (a query's is read whole instead)
    if (cursor_->hasRowId)
        cursor_->lastRow = row;
    // a stored row keeps its bookmark across re-reads: its row id
    row->uid = readBookmark(row->rowId);
    try {
        source_.computeRow(row->values);
    } catch (...) {
        keepLast(); // the row goes, the cursor stays past it
        throw;
    }
    return row;
}

bool RowBuffer::readRow()
{
    RowPtr row = takeShown();
    if (!row)
        return false;
    push(std::move(row));
    return true;
}

bool RowBuffer::readOne()
{
    return readRow();
}

void RowBuffer::readAll()
{
    while (readRow()) {
    }
}

void RowBuffer::readAll(const std::function<void(int index)>& read)
{
    while (readRow())
        read(int(rows_.size()) - 1);
}

bool RowBuffer::ensure(int index)
{
    if (index < 0)
        return false;
    while (int(rows_.size()) <= index)
        if (!readRow())
            return false;
    return true;
}

// ---------------------------------------------------------------- keyed jumps

bool RowBuffer::startWindow(const SelectSpec& select,
                            const std::function<bool(const std::vector<QVariant>&)>& accept)
{
    ++generation_;
    findIndex_ = {};
    std::vector<RowPtr> oldRows = std::move(rows_);
    std::unique_ptr<Cursor> oldCursor = std::move(cursor_);
    QSet<Bookmark> oldIdless = std::move(idless_);
    const bool oldIdlessRead = idlessRead_;
    const auto restore = [&] {
        rows_ = std::move(oldRows);
        cursor_ = std::move(oldCursor);
        idless_ = std::move(oldIdless);
        idlessRead_ = oldIdlessRead;
        rebuildShown();
    };
    rows_.clear();
    shown_.clear();
    idless_.clear();
    idlessRead_ = false;
    try {
        cursor_ = openCursor(select);
        if (readOne() && accept(rows_.front()->values)) {
            headPending_ = true;
            return true;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return false;
}

// Reads the rows before the window from the start, then puts the window behind them.
int RowBuffer::loadHead()
{
    if (!headPending_)
        return 0;
    headPending_ = false;
    ++generation_;
    findIndex_ = {};
    std::vector<RowPtr> window = std::move(rows_);
    std::unique_ptr<Cursor> rest = std::move(cursor_);
    rows_.clear();
    cursor_ = openCursor(source_.selectRows());
    // The head ends where the window begins: past the window's first key (its first row may
    // have been deleted by another dataset meanwhile). A row the window holds already (moved
    // before it by another dataset) stays where the window shows it.
    std::set<qint64> inWindow;
    for (const RowPtr& r : window)
        if (r->rowId != 0)
            inWindow.insert(r->rowId);
    while (RowPtr r = take()) {
        if (!window.empty() && source_.compareRowValues(r->values, window.front()->values) > 0)
            break;
        if (r->rowId == 0)
            idlessRead_ = true;
        if (!inWindow.count(r->rowId))
            rows_.push_back(std::move(r));
    }
    cursor_.reset();
    const int head = int(rows_.size());
    for (RowPtr& r : window)
        rows_.push_back(std::move(r));
    cursor_ = std::move(rest);
    rebuildShown();
    checkInvariants();
    return head;
}

void RowBuffer::readBeyond(const std::vector<QVariant>& values, qint64 skipRowId)
{
    while (cursor_ &&
           (rows_.empty() || source_.compareRowValues(rows_.back()->values, values) <= 0)) {
        RowPtr r = take();
        if (r && (skipRowId == 0 || r->rowId != skipRowId))
            push(std::move(r));
    }
}

void RowBuffer::readPast(const std::vector<QVariant>& values)
{
    Q_ASSERT(!headPending_);
    if (cursor_ && !cursor_->hasRowId)
        readAll(); // the written row could not be told apart from the others
    else
        readBeyond(values, 0);
}

int RowBuffer::orderedPosition(const std::vector<QVariant>& values, qint64 rowId)
{
    Q_ASSERT(!headPending_);
    readBeyond(values, rowId);
    if (rows_.empty() || source_.compareRowValues(values, rows_.back()->values) >= 0)
        return int(rows_.size()); // appended in order
    auto it = std::upper_bound(rows_.begin(), rows_.end(), values,
                               [this](const std::vector<QVariant>& v, const RowPtr& r) {
                                   return source_.compareRowValues(v, r->values) < 0;
                               });
    return int(it - rows_.begin());
}

void RowBuffer::checkInvariants() const
{
#ifndef QT_NO_DEBUG
    std::set<qint64> ids;
    qsizetype idless = 0;
    for (const RowPtr& r : rows_) {
        Q_ASSERT_X(r->rowId == 0 || ids.insert(r->rowId).second, "RowBuffer",
                   "a row shows twice in the window");
        if (r->rowId == 0 && idless_.contains(r->uid))
            ++idless;
        else
            Q_ASSERT_X(r->rowId != 0 || idlessRead_, "RowBuffer",
                       "a row without an id missing from its list");
    }
    Q_ASSERT_X(idless == idless_.size(), "RowBuffer", "a row listed without an id is gone");
#endif
}

} // namespace rix::db

#include "platform/db/table.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/directreader.h"
#include "platform/db/statement.h"
#include "platform/db/tablefilter.h"
#include "platform/db/values.h"
#include <QSqlError>
#include <QSqlQuery>

namespace rix::db
{

struct Table::Statements {
    QSqlQuery insert;
    bool prepared = false;
    int connection = 0; // the database's connection it was prepared on
    int autoKey = -1;   // index of an AUTOINCREMENT primary key
    int rowIdKey = -2;  // index of the field that is the row id (-1 none, -2 not looked up)
    // What was written to the file before the rows a cached clean-up may hold were read
    // (SQLite; Database::ChangeStamp): the same stamp inside the write's transaction means
    // every held row is still there as read.
    std::optional<QString> readStamp;
    // SQLite: the insert straight on the engine (Qt's driver names every bound value anew,
    // which cost as much as the rest of a post)
    std::unique_ptr<DirectReader> directInsert;
};

Table::Table(QObject* parent) : DataSet(parent), stmts_(std::make_unique<Statements>()) {}

Table::Table(Database* db, const QString& tableName, QObject* parent) : Table(parent)
{
    SetDatabase(db);
    SetTableName(tableName);
}

Table::~Table()
{
    try {
        Close();
    } catch (...) {
    }
}

void Table::SetTableName(const QString& name)
{
    orderValid_ = false;
    if (Active())
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(Name()));
    tableName_ = name;
    def_ = nullptr;
    if (objectName().isEmpty())
        setObjectName(Database::sqlTableName(name));
}

const TableDef& Table::Definition() const
{
    if (!def_) {
        def_ = Catalogue::find(tableName_);
        if (!def_)
            throw TableMissingError(tableName_);
    }
    return *def_;
}

QString Table::physicalName() const
{
    return Definition().name;
}

void Table::checkCanOpen()
{
    orderValid_ = false;
    def_ = nullptr; // the catalogue may have a newer definition
    const TableDef& def = Definition();
    if (def.workTable) {
        if (!db_->WorkTableExists(def.name))
            db_->CreateWorkTable(def);
    } else if (!db_->TableExists(def.name)) {
        throw TableMissingError(def.name);
    }
}

void Table::prepareFields()
{
    const TableDef& def = Definition();
    if (preparedFor_ == &def && FieldCount() > 0)
        return;
    clearFields();
    for (const FieldDef& f : def.fields)
        addDataField(f);
    preparedFor_ = &def;
    stmts_ = std::make_unique<Statements>();
}

void Table::afterClose()
{
    stmts_ = std::make_unique<Statements>();
}

QString Table::keyColumn(const OrderField& o) const
{
    const QString c = Database::quoteName(Definition().fields[o.index].name);
    return o.noCase ? Backend::current().noCaseColumn(c) : c;
}

QString Table::keyValue(const OrderField& o) const
{
    return o.noCase ? Backend::current().noCaseValue(QStringLiteral("?")) : QStringLiteral("?");
}

QString Table::column(const QString& field) const
{
    const FieldDef* f = Definition().field(field);
    if (!f)
        throw FieldNotFoundError(Name(), field);
    return Database::quoteName(f->name);
}

QString filterSql(const Filter& filter, const TableDef& def, QVariantList& binds,
                  const QString& owner)
{
    auto known = [&](const QString& f) {
        const FieldDef* fd = def.field(f);
        if (!fd)
            throw FieldNotFoundError(owner.isEmpty() ? def.name : owner, f);
        return fd;
    };
    return filter.toSql(
        [&](const QString& f) { return Database::quoteName(known(f)->name); },
        [&](const QString& f, const QVariant& v) { return Field::toStorage(*known(f), v); }, binds,
        [&](const QString& f) {
            const FieldDef* fd = def.field(f);
            return !fd || fd->type == FieldType::Text || fd->type == FieldType::Memo;
        });
}

// ---------------------------------------------------------------- order

const std::vector<Table::OrderField>& Table::order() const
{
    if (orderValid_)
        return orderCache_;
    const TableDef& def = Definition();
    QStringList names;
    bool noCase = false, desc = false;
    if (!indexFieldNames_.isEmpty()) {
        names = indexFieldNames_.split(u';', Qt::SkipEmptyParts);
        for (QString& n : names)
            n = n.trimmed();
        // a defined index on exactly these fields lends its options
        for (const IndexDef& ix : def.indexes) {
            if (ix.fields.size() != names.size())
                continue;
            bool same = true;
            for (int i = 0; i < names.size() && same; ++i)
                same = ix.fields[i].compare(names[i], Qt::CaseInsensitive) == 0;
            if (same) {
                noCase = ix.caseInsensitive;
                desc = ix.descending;
                break;
            }
        }
    } else if (!indexName_.isEmpty()) {
        const IndexDef* ix = def.index(indexName_);
        if (!ix)
            throw DatabaseError(QStringLiteral("%1: Index '%2' not found").arg(Name(), indexName_));
        names = ix->fields;
        noCase = ix->caseInsensitive;
        desc = ix->descending;
    } else {
        names = def.primaryKey;
    }
    std::vector<OrderField> out;
    for (const QString& n : names) {
        const int i = def.fieldIndex(n);
        if (i < 0)
            throw FieldNotFoundError(Name(), n);
        const FieldType t = def.fields[i].type;
        out.push_back({i, noCase && (t == FieldType::Text || t == FieldType::Memo), desc});
    }
    orderCache_ = std::move(out);
    orderValid_ = true;
    return orderCache_;
}

QStringList Table::IndexFields() const
{
    QStringList out;
    for (const OrderField& o : order())
        out << Definition().fields[o.index].name;
    return out;
}

QString Table::orderClause() const
{
    QStringList parts;
    bool desc = false;
    for (const OrderField& o : order()) {
        QString p = keyColumn(o);
        if (o.desc)
            p += QLatin1String(" DESC");
        if (Definition().nullable(Definition().fields[o.index].name))
            p += Backend::current().nullsOrder(o.desc);
        desc = o.desc;
        parts << p;
    }
    parts << Database::rowIdColumn() + (desc ? QStringLiteral(" DESC") : QString());
    return QStringLiteral(" ORDER BY ") + parts.join(QLatin1String(", "));
}

void Table::SetIndexName(const QString& name)
{
    orderValid_ = false;
    indexName_ = name;
    indexFieldNames_.clear();
    if (Active())
        reopenKeepingPosition(true);
}

void Table::SetIndexFieldNames(const QString& fields)
{
    orderValid_ = false;
    indexFieldNames_ = fields;
    indexName_.clear();
    if (Active())
        reopenKeepingPosition(true);
}

int Table::compareRows(const std::vector<QVariant>& a, const std::vector<QVariant>& b) const
{
    for (const OrderField& o : order()) {
        int c = detail::compareValues(a[size_t(o.index)], b[size_t(o.index)], o.noCase);
        if (c != 0)
            return o.desc ? -c : c;
    }
    return 0;
}

int Table::compareKey(const std::vector<QVariant>& values, const QVariantList& key, int count) const
{
    const auto& ord = order(); // a keyed search compares often: no copy
    for (int i = 0; i < count && i < int(ord.size()); ++i) {
        const OrderField& o = ord[size_t(i)];
        const QVariant k = Field::toStorage(Definition().fields[o.index], key[i]);
        int c = detail::compareValues(values[size_t(o.index)], k, o.noCase);
        if (c != 0)
            return o.desc ? -c : c;
    }
    return 0;
}

// ---------------------------------------------------------------- rows shown

QVariantList Table::masterValues() const
{
    QVariantList out;
    if (!master_ || !master_->Active())
        return out;
    for (const QString& f : masterFields_.split(u';', Qt::SkipEmptyParts))
        out << master_->FieldByName(f.trimmed())->Value();
    return out;
}

DataSet::SelectSpec Table::buildSelect()
{
    SelectSpec select = buildSelectWith(QString(), {});
    // The rows are read again now, the window emptied first. Taken only while the change set
    // holds no row, so the stamp is never later than the read of a row it comes to hold.
    if (!UpdatesPending())
        stmts_->readStamp =
            CachedUpdates() && !Backend::onServer() ? db_->ChangeStamp() : std::optional<QString>();
    return select;
}

// (a, b) >= (?, ?) on the first n fields of the order, with their collation and direction.
QString Table::keyTuple(int n, const char* op, const char* descOp, const QVariantList& values,
                        QVariantList& binds) const
{
    const TableDef& def = Definition();
    const auto ord = order();
    QStringList lhs, rhs;
    for (int i = 0; i < n; ++i) {
        lhs << keyColumn(ord[size_t(i)]);
        rhs << keyValue(ord[size_t(i)]);
        binds << Field::toStorage(def.fields[ord[size_t(i)].index], values[i]);
    }
    const char* useOp = ord[0].desc ? descOp : op;
    if (n == 1)
        return QStringLiteral("%1 %2 %3").arg(lhs[0], QLatin1String(useOp), rhs[0]);
    return QStringLiteral("(%1) %2 (%3)")
        .arg(lhs.join(QLatin1String(", ")), QLatin1String(useOp), rhs.join(QLatin1String(", ")));
}

DataSet::SelectSpec Table::buildSelectWith(const QString& extra, const QVariantList& extraBinds)
{
    const TableDef& def = Definition();
    SelectSpec select;
    select.hasRowId = true;
    QStringList cols{Database::rowIdColumn()};
    for (const FieldDef& f : def.fields)
        cols << Database::quoteName(f.name);
    lastMasterValues_ = masterValues();
    QStringList where = shownWhere(lastMasterValues_, select.binds);
    readingRowsOf(where.join(QLatin1String(" AND ")), select.binds);
    select.sql = QStringLiteral("SELECT %1 FROM %2")
                     .arg(cols.join(QLatin1String(", ")), Database::quoteName(def.name));
    if (!extra.isEmpty()) {
        where << extra;
        select.binds << extraBinds;
    }
    if (!where.isEmpty())
        select.sql += QStringLiteral(" WHERE ") + where.join(QLatin1String(" AND "));
    select.sql += orderClause();
    return select;
}

QStringList Table::shownWhere(const QVariantList& master, QVariantList& binds) const
{
    const TableDef& def = Definition();
    QStringList where;
    const auto ord = order();
    if (rangeActive_) {
        const int ns = std::min(int(rangeStart_.size()), int(ord.size()));
        const int ne = std::min(int(rangeEnd_.size()), int(ord.size()));
        if (ns > 0)
            where << keyTuple(ns, ">=", "<=", rangeStart_, binds);
        if (ne > 0)
            where << keyTuple(ne, "<=", ">=", rangeEnd_, binds);
    }
    if (master_ && master_->Active()) {
        for (int i = 0; i < master.size(); ++i) {
            if (i >= int(ord.size()))
                throw DatabaseError(
                    QStringLiteral("%1: Master fields do not match the index").arg(Name()));
            where << keyColumn(ord[size_t(i)]) + QStringLiteral(" = ") + keyValue(ord[size_t(i)]);
            binds << Field::toStorage(def.fields[ord[size_t(i)].index], master[i]);
        }
    }
    if (filtered_ && !filter_.IsEmpty())
        where << filterSql(filter_, def, binds, Name());
    return where;
}

// A clean-up of a SQLite table whose held rows are the file's as read (the stamp taken before
// they were read still stands): the rows it covers are counted in the file, not read.
bool Table::recordPendingDelete(const Filter& filter, PendingDelete& p)
{
    if (Backend::onServer() || !stmts_->readStamp || db_->ChangeStamp() != stmts_->readStamp)
        return false;
    const LayerSql own;
    const TableDef& def = Definition();
    QVariantList binds;
    const QStringList shown = shownWhere(lastMasterValues_, binds);
    p.shownWhere = shown.join(QLatin1String(" AND "));
    p.shownBinds = binds;
    QStringList where;
    for (const QString& w : shown)
        where << QLatin1Char('(') + w + QLatin1Char(')');
    where << QLatin1Char('(') + filterSql(filter, def, binds, Name()) + QLatin1Char(')');
    p.where = where.join(QLatin1String(" AND "));
    p.binds = binds;
    const CoveredRows covered = coveredRows(p, 0);
    // a write that came between the check above and the count would make it not the rows read
    if (db_->ChangeStamp() != stmts_->readStamp)
        return false;
    p.covered = covered.count;
    p.digest = covered.digest;
    // a row written later has a higher id: the clean-up never covers it
    p.lastRowId = covered.lastRowId;
    return true;
}

Table::CoveredRows Table::coveredRows(const PendingDelete& p, qint64 upTo)
{
    const TableDef& def = Definition();
    const QString rowId = Database::rowIdColumn();
    const QString table = Database::quoteName(physicalName());
    // what a delete by id finds a row by
    QStringList cols{rowId};
    for (const int i : identifyingFields(false))
        cols << Database::quoteName(def.fields[i].name);
    Statement select(*db_,
                     QStringLiteral("SELECT COUNT(*) AS n, rix_rows_sum(%1) AS d, "
                                    "(SELECT MAX(%2) FROM %3) AS m FROM %3 WHERE %4%5")
                         .arg(cols.join(QLatin1String(", ")), rowId, table, p.where,
                              upTo > 0 ? QStringLiteral(" AND %1 <= ?").arg(rowId) : QString()),
                     physicalName());
    QVariantList binds = p.binds;
    if (upTo > 0)
        binds << upTo;
    select.exec(binds);
    CoveredRows out;
    if (select.next())
        out = {select.value(0).toInt(), select.value(1).toByteArray(),
               select.value(2).toLongLong()};
    select.finish();
    return out;
}

bool Table::writePendingDelete(const PendingDelete& p, bool byCondition, int expected,
                               const std::function<bool(qint64)>& kept)
{
    const LayerSql own;
    const QString table = Database::quoteName(physicalName());
    const QString rowId = Database::rowIdColumn();
    // Checked inside this write's transaction. While nothing was written to the file since the
    // rows were read, the rows the condition finds are the rows it covered. After a write
    // (to any table, here or by another workstation) they still are when the condition finds
    // as many rows up to the highest id it had, with the same ids and keys (a table without a
    // key: values): the rule of a delete by id. Otherwise the set is refused as one holding a
    // row changed meanwhile.
    if (!stmts_->readStamp || !db_->InTransaction())
        throw DatabaseError(QStringLiteral("Record/Key deleted."));
    const bool written = db_->ChangeStamp() != stmts_->readStamp;
    if (written) {
        const CoveredRows now = coveredRows(p, p.lastRowId);
        if (now.count != p.covered || now.digest != p.digest)
            throw DatabaseError(QStringLiteral("Record/Key deleted."));
    }
    QVariantList binds = p.binds;
    binds << p.lastRowId; // rows added meanwhile stay
    if (byCondition) {
        // (with nothing written no row came: the condition alone is the plainer delete)
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, p.where) +
                            (written ? QStringLiteral(" AND %1 <= ?").arg(rowId) : QString());
        int n = 0;
        db_->guardedWrite([&] { n = db_->Execute(sql, written ? binds : p.binds); });
        if (n != expected)
            throw DatabaseError(QStringLiteral("Record/Key deleted."));
        return true;
    }
    // A row the set holds or shows that the condition also finds: the rows it covers are
    // read, all but those, and deleted by id.
    std::vector<qint64> ids;
    {
        Statement select(*db_,
                         QStringLiteral("SELECT %1 AS id FROM %2 WHERE %3 AND %1 <= ?")
                             .arg(rowId, table, p.where),
                         physicalName());
        select.exec(binds);
        while (select.next()) {
            const qint64 id = select.value(0).toLongLong();
            if (!kept(id))
                ids.push_back(id);
        }
    }
    const size_t slice = 500;
    for (size_t at = 0; at < ids.size(); at += slice) {
        const size_t n = std::min(slice, ids.size() - at);
        QVariantList idBinds;
        for (size_t i = 0; i < n; ++i)
            idBinds << ids[at + i];
        int gone = 0;
        db_->guardedWrite([&] {
            gone = db_->Execute(
                QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                    .arg(table, rowId, QStringLiteral("?, ").repeated(qsizetype(n)).chopped(2)),
                idBinds);
        });
        if (gone != int(n))
            throw DatabaseError(QStringLiteral("Record/Key deleted."));
    }
    return false;
}

// After the last row read in the active order: the order fields, then the row id.
std::optional<DataSet::SelectSpec> Table::resumeSelect(const std::vector<QVariant>& last,
                                                       qint64 lastRowId)
{
    const TableDef& def = Definition();
    const auto ord = order();
    const bool desc = !ord.empty() && ord.back().desc;
    const QString rowId = Database::rowIdColumn();
    bool anyNull = false;
    for (const OrderField& o : ord)
        anyNull = anyNull || last[size_t(o.index)].isNull();
    QVariantList binds;
    if (!desc && !anyNull) {
        // a row value: the index seeks straight to it
        QStringList lhs, rhs;
        for (const OrderField& o : ord) {
            lhs << keyColumn(o);
            rhs << keyValue(o);
            binds << last[size_t(o.index)];
        }
        lhs << rowId;
        rhs << QStringLiteral("?");
        binds << lastRowId;
        return buildSelectWith(
            QStringLiteral("(%1) > (%2)")
                .arg(lhs.join(QLatin1String(", ")), rhs.join(QLatin1String(", "))),
            binds);
    }
    // Field by field, null-safe: nulls come first ascending and last descending.
    QString cond = rowId + (desc ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
    binds << lastRowId;
    for (int i = int(ord.size()) - 1; i >= 0; --i) {
        const OrderField& o = ord[size_t(i)];
        const QVariant& v = last[size_t(o.index)];
        const QString plain = Database::quoteName(def.fields[o.index].name);
        const QString c = keyColumn(o);
        const QString mark = keyValue(o);
        QString after, same;
        QVariantList front;
        if (v.isNull()) {
            after = desc ? QStringLiteral("1 = 0") : plain + QStringLiteral(" IS NOT NULL");
            same = plain + QStringLiteral(" IS NULL");
        } else {
            after = desc ? QStringLiteral("(%1 < %3 OR %2 IS NULL)").arg(c, plain, mark)
                         : QStringLiteral("%1 > %2").arg(c, mark);
            same = c + QStringLiteral(" = ") + mark;
            front << v << v;
        }
        cond = QStringLiteral("(%1 OR (%2 AND %3))").arg(after, same, cond);
        binds = front + binds;
    }
    return buildSelectWith(cond, binds);
}

bool Table::rowMatches(const std::vector<QVariant>& values) const
{
    const auto ord = order();
    if (rangeActive_) {
        const int ns = std::min(int(rangeStart_.size()), int(ord.size()));
        const int ne = std::min(int(rangeEnd_.size()), int(ord.size()));
        if (ns > 0 && compareKey(values, rangeStart_, ns) < 0)
            return false;
        if (ne > 0 && compareKey(values, rangeEnd_, ne) > 0)
            return false;
    }
    if (master_ && master_->Active()) {
        const QVariantList mv = masterValues();
        for (int i = 0; i < mv.size() && i < int(ord.size()); ++i) {
            const OrderField& o = ord[size_t(i)];
            const QVariant k = Field::toStorage(Definition().fields[o.index], mv[i]);
            if (k.isNull() || detail::compareValues(values[size_t(o.index)], k, o.noCase) != 0)
                return false;
        }
    }
    return DataSet::rowMatches(values);
}

// ---------------------------------------------------------------- keyed search

bool Table::FindKey(const QVariantList& values)
{
    requireBrowse();
    const int n = int(values.size());
    if (n == 0 || n > int(order().size()))
        throw DatabaseError(QStringLiteral("%1: FindKey needs values for the index").arg(Name()));
    int i = -1;
    if (windowAt(values, n, true))
        i = 0;
    else
        i = seekKey(values, n);
    const std::vector<QVariant>* r = loadedRow(i);
    if (!r || compareKey(*r, values, n) != 0)
        return false;
    moveTo(i);
    return true;
}

void Table::FindNearest(const QVariantList& values)
{
    requireBrowse();
    const int n = std::min(int(values.size()), int(order().size()));
    if (windowAt(values, n, false)) {
        moveTo(0);
        return;
    }
    const int i = seekKey(values, n);
    if (loadedRow(i))
        moveTo(i);
    else
        Last();
}

// A key past the rows read so far is looked up through the index instead of reading on:
// the dataset restarts at that key (exact: only when the first row there has it).
bool Table::windowAt(const QVariantList& values, int n, bool exact)
{
    if (UpdatesPending() || n == 0)
        return false;
    for (int k = 0; k < n; ++k)
        if (values[k].isNull())
            return false;
    const int loaded = loadedCount();
    const bool beforeWindow =
        headPending() && loaded > 0 && compareKey(*loadedRow(0), values, n) > 0;
    if (!beforeWindow && loaded > 0 && compareKey(*loadedRow(loaded - 1), values, n) >= 0)
        return false; // among the rows read
    if (!beforeWindow && !cursorPending())
        return false; // every row is read
    QVariantList binds;
    const QString cond = keyTuple(n, ">=", "<=", values, binds);
    return startWindow(buildSelectWith(cond, binds), [&](const std::vector<QVariant>& row) {
        return !exact || compareKey(row, values, n) == 0;
    });
}

// The first row at or after the key in the active order (rows are held in that order).
int Table::seekKey(const QVariantList& values, int n)
{
    int lo = 0, hi = loadedCount();
    if (hi > 0 && compareKey(*loadedRow(hi - 1), values, n) >= 0) {
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (compareKey(*loadedRow(mid), values, n) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    for (int i = hi;; ++i) {
        const std::vector<QVariant>* r = loadedRow(i);
        if (!r || compareKey(*r, values, n) >= 0)
            return i;
    }
}

void Table::SetRange(const QVariantList& startValues, const QVariantList& endValues)
{
    rangeActive_ = true;
    rangeStart_ = startValues;
    rangeEnd_ = endValues;
    if (Active())
        reopenKeepingPosition(false);
}

void Table::CancelRange()
{
    if (!rangeActive_)
        return;
    rangeActive_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    if (Active())
        reopenKeepingPosition(false);
}

// ---------------------------------------------------------------- master-detail

void Table::connectMaster()
{
    for (auto& c : masterConn_)
        QObject::disconnect(c);
    if (!master_)
        return;
    masterConn_[0] = connect(master_, &DataSet::scrolled, this, [this] { masterChanged(); });
    masterConn_[1] = connect(master_, &DataSet::dataSetChanged, this, [this] { masterChanged(); });
    masterConn_[2] = connect(master_, &DataSet::stateChanged, this, [this] { masterChanged(); });
    masterConn_[3] = connect(master_, &DataSet::recordChanged, this, [this](Field* f) {
        if (!f)
            return masterChanged();
        for (const QString& m : masterFields_.split(u';', Qt::SkipEmptyParts))
            if (m.trimmed().compare(f->FieldName(), Qt::CaseInsensitive) == 0)
                return masterChanged();
    });
    masterConn_[4] = connect(master_, &QObject::destroyed, this, [this] { master_ = nullptr; });
}

void Table::SetMasterSource(DataSet* master)
{
    if (master == this)
        throw DatabaseError(QStringLiteral("%1: Circular datalinks are not allowed").arg(Name()));
    master_ = master;
    connectMaster();
    if (Active())
        reopenKeepingPosition(false);
}

void Table::SetMasterFields(const QString& fields)
{
    masterFields_ = fields;
    if (Active())
        reopenKeepingPosition(false);
}

void Table::masterChanged()
{
    if (!Active())
        return;
    if (masterValues() == lastMasterValues_)
        return;
    reopenKeepingPosition(false);
}

void Table::initNewRecord()
{
    if (!master_ || !master_->Active())
        return;
    const QVariantList mv = masterValues();
    const auto ord = order();
    for (int i = 0; i < mv.size() && i < int(ord.size()); ++i)
        FieldAt(ord[size_t(i)].index)->SetValue(mv[i]);
}

// ---------------------------------------------------------------- writing

void Table::writeInsert(std::vector<QVariant>& values, qint64& rowId)
{
    const LayerSql own;
    const TableDef& def = Definition();
    const Backend& backend = Backend::current();
    db_->connection(); // statements read their rows first; a lost connection is made again
    if (!db_->InTransaction())
        db_->suspendReaders();
    if (!stmts_->prepared || stmts_->connection != db_->ConnectionNumber()) {
        if (def.primaryKey.size() == 1) {
            const int k = def.fieldIndex(def.primaryKey.first());
            if (k >= 0 && def.fields[k].type == FieldType::AutoInc)
                stmts_->autoKey = k;
        }
        const QString sql = backend.insertSql(def, stmts_->autoKey);
        stmts_->directInsert.reset();
        if (!backend.insertReturnsRow())
            stmts_->directInsert = DirectReader::prepare(*db_, sql, def.name);
        if (stmts_->directInsert && stmts_->directInsert->parameterCount() != def.fields.size())
            stmts_->directInsert.reset();
        stmts_->insert = QSqlQuery(db_->connection());
        if (!stmts_->directInsert && !stmts_->insert.prepare(sql))
            db_->raise(stmts_->insert.lastError(), def.name);
        stmts_->prepared = true;
        stmts_->connection = db_->ConnectionNumber();
    }
    for (int i = 0; i < def.fields.size(); ++i) {
        if (def.fields[i].type == FieldType::AutoInc && i != stmts_->autoKey &&
            values[size_t(i)].isNull())
            values[size_t(i)] =
                db_->SelectValue(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS n FROM %2")
                                     .arg(Database::quoteName(def.fields[i].name),
                                          Database::quoteName(def.name)))
                    .toLongLong();
    }
    if (DirectReader* direct = stmts_->directInsert.get(); direct && direct->alive()) {
        for (int i = 0; i < def.fields.size(); ++i) {
            const QVariant& v = values[size_t(i)];
            if (v.typeId() == QMetaType::LongLong)
                direct->bindInteger(i, *static_cast<const qint64*>(v.constData()));
            else if (v.metaType() == QMetaType::fromType<rix::sys::Money>())
                direct->bind(i, Backend::toDriver(v));
            else // the driver takes any other value as it is: no copy of each
                direct->bind(i, v);
        }
        db_->guardedWrite([&] {
            direct->exec();
            while (direct->next()) {
            }
        });
        rowId = direct->lastInsertRowId();
        if (stmts_->autoKey >= 0)
            values[size_t(stmts_->autoKey)] = rowId;
        return;
    }
    if (stmts_->directInsert) { // its statement went with a change of structure
        stmts_->prepared = false;
        return writeInsert(values, rowId);
    }
    QSqlQuery& q = stmts_->insert;
    for (int i = 0; i < def.fields.size(); ++i)
        q.bindValue(i, Backend::toDriver(values[size_t(i)]));
    if (backend.insertReturnsRow()) {
        // a key in use gives no row and leaves the transaction as it was
        if (!q.exec())
            db_->raise(q.lastError(), def.name);
        if (!q.next()) {
            if (q.lastError().isValid())
                db_->raise(q.lastError(), def.name);
            throw KeyViolationError(def.name);
        }
        rowId = q.value(0).toLongLong();
        if (stmts_->autoKey >= 0)
            values[size_t(stmts_->autoKey)] = q.value(1).toLongLong();
        q.finish();
        return;
    }
    db_->guardedWrite([&] {
        if (!q.exec())
            db_->raise(q.lastError(), def.name);
    });
    rowId = q.lastInsertId().toLongLong();
    if (stmts_->autoKey >= 0)
        values[size_t(stmts_->autoKey)] = rowId;
}

void Table::writeUpdate(qint64& rowId, const std::vector<QVariant>& values,
                        const std::vector<QVariant>& original)
{
    const LayerSql own;
    const TableDef& def = Definition();
    QStringList sets;
    QVariantList binds;
    bool keyChanged = false;
    for (int i = 0; i < def.fields.size(); ++i) {
        const QVariant& v = values[size_t(i)];
        const QVariant& o = original[size_t(i)];
        if (v.isNull() == o.isNull() && (v.isNull() || detail::compareValues(v, o) == 0) &&
            v.typeId() == o.typeId())
            continue;
        sets << Database::quoteName(def.fields[i].name) + QStringLiteral(" = ?");
        binds << v;
        if (def.primaryKey.size() == 1 &&
            def.fields[i].name.compare(def.primaryKey.first(), Qt::CaseInsensitive) == 0)
            keyChanged = true;
    }
    if (sets.isEmpty())
        return;
    const bool lost = retakeLostLock(rowId);
    const bool asRead = comparesEveryValue();
    const QString where = storedRow(rowId, original, binds, lost || asRead);
    int n = 0;
    db_->guardedWrite([&] {
        n = db_->Execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(Database::quoteName(def.name), sets.join(QLatin1String(", ")), where),
            binds);
    });
    if (n == 0 && asRead)
        throw RowChangedError(def.name);
    if (n == 0)
        throw DatabaseError(QStringLiteral("Record/Key deleted."));
    if (keyChanged) {
        if (stmts_->rowIdKey == -2) {
            const QString column = db_->RowIdKeyColumn(def.name);
            stmts_->rowIdKey = column.isEmpty() ? -1 : def.fieldIndex(column);
        }
        if (stmts_->rowIdKey >= 0)
            rowId = values[size_t(stmts_->rowIdKey)].toLongLong();
    }
}

void Table::writeDelete(qint64 rowId, const std::vector<QVariant>& original)
{
    const LayerSql own;
    QVariantList binds;
    const bool asRead = comparesEveryValue();
    const QString where = storedRow(rowId, original, binds, asRead);
    int n = 0;
    db_->guardedWrite([&] {
        n = db_->Execute(QStringLiteral("DELETE FROM %1 WHERE %2")
                             .arg(Database::quoteName(physicalName()), where),
                         binds);
    });
    if (n == 0 && asRead)
        throw RowChangedError(physicalName());
    if (n == 0)
        throw DatabaseError(QStringLiteral("Record/Key deleted."));
}

// A clean-up's deletes as a few statements: each removes a slice of the rows by the same
// test as writeDelete, and must remove every row of it, or nothing of the set is written.
void Table::writeDeletes(const std::vector<rix::db::ChangeTarget::StoredRow>& rows)
{
    const LayerSql own;
    const TableDef& def = Definition();
    const std::vector<int> keys = keyFieldIndexes();
    const QString table = Database::quoteName(physicalName());
    const auto run = [&](const QString& sql, const QVariantList& binds, size_t rowCount) {
        int n = 0;
        db_->guardedWrite([&] { n = db_->Execute(sql, binds); });
        if (n != int(rowCount))
            throw DatabaseError(QStringLiteral("Record/Key deleted."));
    };
    using StoredRow = rix::db::ChangeTarget::StoredRow;
    std::vector<const StoredRow*> byTest;
    // Nothing was written to the file since the rows were read (here or by another
    // workstation), checked inside this write's transaction: every held row is still there as
    // read, so its row id alone finds it, in a list the engine sorts and walks once. Every
    // row must still be found.
    std::unique_ptr<DirectReader> byId;
    const size_t idSlice = 500;
    if (!Backend::onServer() && stmts_->readStamp && db_->InTransaction() &&
        db_->ChangeStamp() == stmts_->readStamp) {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                                .arg(table, Database::rowIdColumn(),
                                     QStringLiteral("?, ").repeated(qsizetype(idSlice)).chopped(2));
        byId = DirectReader::prepare(*db_, Backend::current().adaptSql(sql), def.name);
        if (byId && byId->parameterCount() != int(idSlice))
            byId.reset();
    }
    // Otherwise, on SQLite, a row whose key holds neither a null nor an amount (compared to a
    // ten-thousandth) is found by the same test as writeDelete, a fixed number of rows to a
    // statement, so it is prepared once and the engine seeks each row by its id. The places
    // a short last slice leaves bind nulls, which find no row. (A row-value list built and
    // probed two temporary indexes per slice; a statement per slice size was planned anew,
    // and planning grows with the square of its tests.)
    bool listed = !byId && !Backend::onServer() && !keys.empty();
    for (const int k : keys)
        listed = listed && def.fields[k].type != FieldType::Money;
    if (byId) {
        std::vector<qint64> ids;
        ids.reserve(std::min(rows.size(), idSlice));
        const auto write = [&] {
            for (size_t i = 0; i < idSlice; ++i) {
                if (i < ids.size())
                    byId->bindInteger(int(i), ids[i]);
                else
                    byId->bind(int(i), QVariant()); // finds no row
            }
            int n = 0;
            db_->guardedWrite([&] {
                byId->exec();
                while (byId->next()) {
                }
                n = byId->rowsAffected();
            });
            if (n != int(ids.size()))
                throw DatabaseError(QStringLiteral("Record/Key deleted."));
            ids.clear();
        };
        for (const StoredRow& r : rows) {
            if (r.first <= 0) {
                byTest.push_back(&r); // a stale row keeps no id: its test finds no row
                continue;
            }
            ids.push_back(r.first);
            if (ids.size() == idSlice)
                write();
        }
        if (!ids.empty())
            write();
    } else if (!listed) {
        for (const StoredRow& r : rows)
            byTest.push_back(&r);
    } else {
        // under the oldest engines' limit of 999 bound values per statement
        const size_t slice = std::clamp<size_t>(990 / (1 + keys.size()), 1, 32);
        QString test = QLatin1Char('(') + Database::rowIdColumn() + QStringLiteral(" = ?");
        for (const int k : keys)
            test += QStringLiteral(" AND ") + Database::quoteName(def.fields[k].name) +
                    QStringLiteral(" = ?");
        test += QLatin1Char(')');
        const QString sql =
            QStringLiteral("DELETE FROM %1 WHERE %2")
                .arg(table, (test + QStringLiteral(" OR ")).repeated(qsizetype(slice)).chopped(4));
        const int places = int(slice * (1 + keys.size()));
        // held for every slice and bound in place, not looked up and bound anew per slice
        std::unique_ptr<DirectReader> direct;
        bool prepared = false;
        QVariantList binds(places);
        int place = 0;
        size_t inSlice = 0;
        const auto bind = [&](const QVariant& v) {
            if (direct)
                direct->bind(place++, v);
            else
                binds[place++] = v;
        };
        const auto write = [&] {
            while (place < places)
                bind(QVariant());
            if (!direct) {
                run(sql, binds, inSlice);
            } else {
                int n = 0;
                db_->guardedWrite([&] {
                    direct->exec();
                    while (direct->next()) {
                    }
                    n = direct->rowsAffected();
                });
                if (n != int(inSlice))
                    throw DatabaseError(QStringLiteral("Record/Key deleted."));
            }
            place = 0;
            inSlice = 0;
        };
        // a row is checked and bound in one visit: a clean-up's rows are many, and their values
        // are read from memory once
        for (const StoredRow& r : rows) {
            const std::vector<QVariant>& values = *r.second;
            bool fits = true;
            for (size_t i = 0; fits && i < keys.size(); ++i)
                fits = !values[size_t(keys[i])].isNull();
            if (!fits) {
                byTest.push_back(&r);
                continue;
            }
            if (!prepared) {
                prepared = true;
                direct = DirectReader::prepare(*db_, Backend::current().adaptSql(sql), def.name);
                if (direct && (direct->parameterCount() != places || !db_->InTransaction()))
                    direct.reset(); // Execute stops the other cursors before a write of its own
            }
            if (direct) {
                direct->bindInteger(place++, r.first);
                for (const int k : keys) {
                    const QVariant& v = values[size_t(k)];
                    if (v.typeId() == QMetaType::LongLong)
                        direct->bindInteger(place++, *static_cast<const qint64*>(v.constData()));
                    else
                        direct->bind(place++, Backend::toDriver(v));
                }
            } else {
                bind(r.first);
                for (const int k : keys)
                    bind(Backend::toDriver(values[size_t(k)]));
            }
            if (++inSlice == slice)
                write();
        }
        if (inSlice > 0)
            write();
    }
    // under the oldest engines' limit of 999 bound values per statement
    const size_t perRow = 1 + (keys.empty() ? size_t(def.fields.size()) : keys.size());
    const size_t slice = std::max<size_t>(1, 990 / perRow);
    for (size_t from = 0; from < byTest.size(); from += slice) {
        const size_t to = std::min(byTest.size(), from + slice);
        QStringList tests;
        QVariantList binds;
        for (size_t i = from; i < to; ++i)
            tests << QLatin1Char('(') + storedRow(byTest[i]->first, *byTest[i]->second, binds) +
                         QLatin1Char(')');
        run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, tests.join(QLatin1String(" OR "))),
            binds, to - from);
    }
}

// The row as it was read: its row id and its key as stored (a table without a key: every
// stored value). SQLite gives the id of a deleted row to the next new one, and another
// workstation may have deleted the row or changed its key meanwhile, so the id alone could
// reach a row this one never read.
QString Table::storedRow(qint64 rowId, const std::vector<QVariant>& original, QVariantList& binds,
                         bool everyValue) const
{
    const TableDef& def = Definition();
    QStringList where{Database::rowIdColumn() + QStringLiteral(" = ?")};
    binds << rowId;
    for (const int i : identifyingFields(everyValue)) {
        const FieldDef& f = def.fields[i];
        const QString c = Database::quoteName(f.name);
        const QVariant& v = original[size_t(i)];
        if (v.isNull()) {
            where << c + QStringLiteral(" IS NULL");
        } else if (f.type == FieldType::Money && !Backend::onServer()) {
            // an SQLite REAL is read through its 15 digits: equal to a ten-thousandth
            where << QStringLiteral("ABS(%1 - ?) < 0.00005").arg(c);
            binds << Backend::toDriver(v);
        } else {
            where << c + QStringLiteral(" = ?");
            binds << Backend::toDriver(v);
        }
    }
    return where.join(QLatin1String(" AND "));
}

std::vector<int> Table::identifyingFields(bool everyValue) const
{
    std::vector<int> out = everyValue ? std::vector<int>() : keyFieldIndexes();
    if (out.empty())
        for (int i = 0; i < Definition().fields.size(); ++i)
            out.push_back(i);
    return out;
}

std::vector<int> Table::keyFieldIndexes() const
{
    std::vector<int> out;
    const TableDef& def = Definition();
    for (const QString& k : def.primaryKey)
        out.push_back(def.fieldIndex(k));
    return out;
}

// A record's own post or delete; a change set's rows are written by DataSet::writeDeletes and
// ChangeSet, with CachedUpdates on.
bool Table::comparesEveryValue() const
{
    return writeAsRead_ && !CachedUpdates() && !Definition().workTable;
}

bool Table::retakeLostLock(qint64 rowId)
{
    if (!recordLocks_ || !db_->RecordLocking() || Definition().workTable || CachedUpdates() ||
        !db_->LockLost(physicalName(), rowId))
        return false;
    // another workstation may have changed the row while nobody held it
    db_->LockRow(physicalName(), rowId);
    return true;
}

void Table::lockRow(qint64 rowId)
{
    if (recordLocks_ && db_->RecordLocking() && !Definition().workTable && !CachedUpdates())
        db_->LockRow(physicalName(), rowId);
}

void Table::unlockRow(qint64 rowId)
{
    if (recordLocks_ && db_->RecordLocking() && !Definition().workTable && !CachedUpdates())
        db_->UnlockRow(physicalName(), rowId);
}

// ---------------------------------------------------------------- table operations

bool Table::Exists() const
{
    return db_ && db_->TableExists(Database::sqlTableName(tableName_));
}

void Table::CreateTable()
{
    if (!db_)
        throw DatabaseError(QStringLiteral("%1: Database not set").arg(Name()));
    db_->CreateTable(Definition().name);
}

void Table::DeleteTable()
{
    if (Active())
        Close();
    db_->DropTable(Definition().name);
}

void Table::EmptyTable()
{
    db_->EmptyTable(Definition().name);
    if (Active()) {
        CancelUpdates();
        reopenKeepingPosition(false);
    }
}

} // namespace rix::db

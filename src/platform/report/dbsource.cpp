/*
 * Feeds reports from the data layer in two ways. DataSetSource moves an open dataset's own cursor
 * and treats a closed one as empty. TableCursorSource runs the table's SELECT itself and reads one
 * row ahead: first() fills the current row and the next, and next() shifts them along, so group
 * ends can be seen without going back. Its read() turns the driver's values into field values
 * before value() and peekValue() hand them out.
 */
#include "platform/report/dbsource.h"

#include "platform/db/backend.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"

namespace rix::report
{

void DataSetSource::first()
{
    if (ds_.Active())
        ds_.First();
}

void DataSetSource::next()
{
    if (ds_.Active())
        ds_.Next();
}

bool DataSetSource::eof() const
{
    // Record numbers count from 1 here; 0 means there is no current record.
    return !ds_.Active() || ds_.Eof() || ds_.RecNo() == 0;
}

QVariant DataSetSource::value(const QString& field) const
{
    if (eof())
        return {};
    const rix::db::Field* f = ds_.FindField(field);
    return f ? f->Value() : QVariant();
}

QVariant DataSetSource::peekValue(const QString& field) const
{
    if (eof())
        return {};
    // ValueAt takes a record number and a field index, so the name is looked up by position and
    // the dataset's cursor stays where it is.
    for (int i = 0; i < ds_.FieldCount(); ++i)
        if (ds_.FieldAt(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0)
            return ds_.ValueAt(ds_.RecNo() + 1, i);
    return {};
}

bool DataSetSource::hasNext() const
{
    return !eof() && ds_.RecNo() < ds_.RecordCount();
}

int DataSetSource::recordCount() const
{
    return ds_.Active() ? ds_.RecordCount() : -1;
}

// The table only lends its SELECT (filter, order, row id first); it is never opened.
class TableCursorSource::Rows : public rix::db::Table
{
public:
    using Table::Table;
    // buildSelect is protected in Table, so it takes a subclass to reach it.
    SelectSpec select() { return buildSelect(); }
};

class TableCursorSource::Cursor
{
public:
    Cursor(rix::db::Database& db, const rix::db::SelectSpec& select, const QString& table)
        : statement(db, select.sql, table), rowId(select.hasRowId ? 1 : 0)
    {
        statement.exec(select.binds);
    }
    rix::db::Statement statement;
    int rowId;
};

TableCursorSource::TableCursorSource(rix::db::Database& db, const QString& table)
    : table_(std::make_unique<Rows>(&db, table))
{
}

// Defined here because the unique_ptr members need Rows and Cursor as complete types to destroy
// them.
TableCursorSource::~TableCursorSource() = default;

rix::db::Table& TableCursorSource::table()
{
    return *table_;
}

void TableCursorSource::first()
{
    cursor_.reset();
    // Cleared before the new select runs: if that throws, or there is no database, the source is
    // at its end instead of showing rows of the last pass.
    current_.held = ahead_.held = false;
    rix::db::Database* db = table_->GetDatabase();
    if (!db)
        return;
    // an amount in a variant converts to a number and a text, as a field's does
    rix::db::registerMoneyConversions();
    cursor_ = std::make_unique<Cursor>(*db, table_->select(), table_->TableName());
    read(current_);
    if (current_.held)
        read(ahead_);
}

void TableCursorSource::next()
{
    if (!current_.held)
        return;
    // The row read ahead becomes current without copying its values, and the old row's storage is
    // filled anew. At the end ahead_ keeps the old row, still marked held, so hasNext() and
    // peekValue() test current_ as well.
    std::swap(current_, ahead_);
    if (current_.held)
        read(ahead_);
    else
        cursor_.reset(); // the end: the rows go
}

namespace
{

// An amount as a money field holds it: exact on the server (the numeric's text); a value that
// is no amount stays as it was stored.
QVariant money(rix::db::Statement& q, int column, QVariant stored)
{
    try {
        return QVariant::fromValue(q.money(column));
    } catch (const rix::db::DatabaseError&) {
        return stored;
    }
}

} // namespace

void TableCursorSource::read(Row& row)
{
    using rix::db::FieldType;
    row.held = cursor_ && cursor_->statement.next();
    if (!row.held)
        return;
    const auto& fields = table_->Definition().fields;
    rix::db::Statement& q = cursor_->statement;
    row.values.resize(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // A leading row id shifts the columns by one: field 2 is then read from column 3,
        // otherwise from column 2.
        const int c = int(i) + cursor_->rowId;
        QVariant v = q.value(c);
        // Tested before the type, so an empty amount stays empty and never reaches the money
        // conversion.
        if (v.isNull())
            row.values[i] = QVariant(); // empty, as a field gives it
        else if (fields[i].type == FieldType::Money)
            row.values[i] = money(q, c, std::move(v));
        else
            row.values[i] = rix::db::Backend::fromDriver(std::move(v), fields[i].type);
    }
}

int TableCursorSource::column(const QString& field) const
{
    for (const Asked& a : asked_)
        if (a.name.constData() == field.constData() && a.name.size() == field.size())
            return a.column;
    const auto& fields = table_->Definition().fields;
    int found = -1;
    for (qsizetype i = 0; i < fields.size() && found < 0; ++i)
        if (fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            found = int(i);
    // Past 64 names a new one is still found, but by comparing it with the fields on each call.
    if (asked_.size() < 64)
        asked_.push_back({field, found});
    return found;
}

QVariant TableCursorSource::value(const QString& field) const
{
    const int c = current_.held ? column(field) : -1;
    // read() sizes a held row to the definition's fields, so an index from column() fits.
    return c >= 0 ? current_.values[size_t(c)] : QVariant();
}

QVariant TableCursorSource::peekValue(const QString& field) const
{
    const int c = current_.held && ahead_.held ? column(field) : -1;
    return c >= 0 ? ahead_.values[size_t(c)] : QVariant();
}

} // namespace rix::report

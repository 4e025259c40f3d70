#pragma once
// A report reads a dataset of the data layer (table or query) through this adapter. A
// detail table linked to its master (MasterSource/MasterFields) follows the master by
// itself, so it serves a sub-detail band as it is.
#include "platform/report/datasource.h"

#include <QString>
#include <memory>
#include <vector>

namespace rix::db
{
class DataSet;
class Database;
class Table;
} // namespace rix::db

namespace rix::report
{

class DataSetSource : public DataSource
{
public:
    explicit DataSetSource(rix::db::DataSet& dataSet) : ds_(dataSet) {}

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;
    QVariant peekValue(const QString& field) const override;
    bool hasNext() const override;
    int recordCount() const override;

    rix::db::DataSet& dataSet() const { return ds_; }

private:
    rix::db::DataSet& ds_;
};

// A table's rows under its filter and in its order, read once from front to back as the report
// lays them out: only the current row and the one after it are held, so a report of thousands
// of pages holds no rows. The values are those the table's fields give (amounts as Money, an
// empty value invalid). Filter and order are set on table() before the report runs; the table
// itself is never opened.
class TableCursorSource : public DataSource
{
public:
    TableCursorSource(rix::db::Database& db, const QString& table);
    ~TableCursorSource() override;

    rix::db::Table& table();

    void first() override;
    void next() override;
    bool eof() const override { return !current_.held; }
    QVariant value(const QString& field) const override;
    QVariant peekValue(const QString& field) const override;
    bool hasNext() const override { return current_.held && ahead_.held; }

private:
    struct Row {
        bool held = false;
        std::vector<QVariant> values;
    };
    class Rows;
    class Cursor;
    void read(Row& row);
    int column(const QString& field) const;

    std::unique_ptr<Rows> table_;
    std::unique_ptr<Cursor> cursor_;
    Row current_, ahead_;
    // a report asks the same few names, the same strings, for every row: a name is found by
    // its text's address before any compare
    struct Asked {
        QString name; // keeps the text, and so its address, alive
        int column;
    };
    mutable std::vector<Asked> asked_;
};

} // namespace rix::report

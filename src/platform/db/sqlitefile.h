#pragma once
// An SQLite file read or written directly, whatever engine the process uses: a table update's
// package is such a file on either engine. Tables are made from their definitions as the
// layer makes them; structure and rows read back in the layer's stored forms.
#include "platform/db/catalogue.h"
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace rix::db
{

class SqliteFile
{
public:
    // Opens the file; a missing one is created only when create is set, else
    // DatabaseFileError. A file that is no SQLite database is DatabaseFileError as well.
    explicit SqliteFile(const QString& path, bool create = false);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    QString path() const { return path_; }
    // The tables the file holds, in name order (case ignored).
    QStringList TableNames();
    // Fields with types, sizes and required flags, the primary key and the named indexes.
    TableDef TableStructure(const QString& name);
    // Every row, in the order of the primary key, values by field name in their stored forms
    // (money as rix::sys::Money, dates as ISO text, flags 0/1).
    QList<QVariantMap> Rows(const QString& name);
    // Makes the table with its indexes and writes the rows (values as a Field takes them),
    // in one transaction; an existing table of that name is replaced.
    void WriteTable(const TableDef& def, const QList<QVariantMap>& rows);

private:
    void exec(const QString& sql, const QVariantList& binds = {});
    QString path_;
    QString connName_;
    QSqlDatabase conn_;
};

} // namespace rix::db

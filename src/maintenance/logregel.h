#pragma once
// The lines of the maintenance logs (history cleaning, conversion): a table's field names and
// a record's values, joined by ";". A ";" inside a value becomes "," and a line break a blank,
// so every record stays one line with its own columns; files are UTF-8 with CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rix::db
{
class DataSet;
}

namespace rix::maintenance
{

QString TableFieldNamesLine(const rix::db::DataSet& table);
// The current record's values as their texts (dates "dd-mm-yyyy", amounts "1234,5").
QString RecordValuesLine(const rix::db::DataSet& table);
QString logWaarde(QString waarde);
// Lines as a log file's bytes: UTF-8, each ending in CR LF.
QByteArray logBytes(const QStringList& regels);

} // namespace rix::maintenance

/*
 * Makes the text of the maintenance logs. Field names and values pass through the same cleaning,
 * so a header line and its rows split at ";" into equally many columns.
 */
#include "maintenance/logregel.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace rix::maintenance
{

QString logWaarde(QString waarde)
{
    waarde.replace(u';', u',');
    // The pair goes before the single characters, otherwise one CR LF would become two blanks.
    waarde.replace(QLatin1String("\r\n"), QLatin1String(" "));
    waarde.replace(u'\r', u' ');
    waarde.replace(u'\n', u' ');
    return waarde;
}

QString TableFieldNamesLine(const rix::db::DataSet& table)
{
    QStringList namen;
    for (int i = 0; i < table.FieldCount(); ++i)
        namen << logWaarde(table.FieldAt(i)->FieldName());
    return namen.join(u';');
}

QString RecordValuesLine(const rix::db::DataSet& table)
{
    QStringList waarden;
    for (int i = 0; i < table.FieldCount(); ++i)
        waarden << logWaarde(table.FieldAt(i)->AsString());
    return waarden.join(u';');
}

QByteArray logBytes(const QStringList& regels)
{
    QByteArray uit;
    for (const QString& r : regels)
        uit += r.toUtf8() + "\r\n";
    return uit;
}

} // namespace rix::maintenance

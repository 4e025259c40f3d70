#include "data/opzoeken.h"

#include "data/hoofddm.h"
#include "platform/db/database.h"

QVariant rix::data::Opzoeken(const QString& tabel, const QString& sleutel, const QVariant& waarde,
                             const QString& veld)
{
    if (waarde.isNull() || waarde.toString().isEmpty())
        return {};
    using rix::db::Database;
    return Hoofddatamodule->RixDatabase->SelectValue(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(Database::quoteName(veld), Database::quoteName(Database::sqlTableName(tabel)),
                 Database::quoteName(sleutel)),
        {waarde});
}

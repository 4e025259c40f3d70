#pragma once
// What a job left, read by a few counting queries, to compare the program's end state with
// the plain SQL's.
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

// Each query's first row, its values joined by blanks; the queries' rows joined by "; ".
inline QString eindstand(rix::db::Database& db,
                         const std::vector<std::pair<const char*, QVariantList>>& vragen)
{
    QStringList uit;
    for (const auto& [sql, waarden] : vragen) {
        rix::db::Statement q(db, QString::fromLatin1(sql));
        q.exec(waarden);
        QStringList w;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                w << q.value(i).toString();
        uit << w.join(u' ');
    }
    return uit.join(QStringLiteral("; "));
}

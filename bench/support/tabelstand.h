#pragma once
// Everything some tables hold, row by row in the order of all their columns, to compare what
// the program and the plain SQL left.
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

inline QStringList tabelstand(rix::db::Database& db, std::initializer_list<const char*> tabellen)
{
    QStringList uit;
    for (const char* t : tabellen) {
        const QString tabel = QString::fromLatin1(t);
        QStringList kolommen;
        for (const rix::db::FieldDef& f : db.TableStructure(tabel).fields)
            kolommen << rix::db::Database::quoteName(f.name);
        rix::db::Statement q(
            db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                    .arg(kolommen.join(QStringLiteral(", ")), rix::db::Database::quoteName(tabel)));
        for (q.exec(); q.next();) {
            QString rij = tabel + u':';
            for (int i = 0; i < q.columnCount(); ++i)
                rij += q.value(i).toString() + u'|';
            uit << rij;
        }
    }
    return uit;
}

// The first row where two states differ, both sides, or nothing when they are equal.
inline QString eersteVerschil(const QStringList& programma, const QStringList& kaal)
{
    for (qsizetype i = 0; i < std::max(programma.size(), kaal.size()); ++i)
        if (programma.value(i) != kaal.value(i))
            return QStringLiteral("programma: %1\nkaal:      %2")
                .arg(programma.value(i), kaal.value(i));
    return {};
}

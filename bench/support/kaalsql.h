#pragma once
// The bare side of a benchmark: a query in plain SQL with every column of every row read
// into its type, as a program would.
#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <stdexcept>

// The debtors' ageing as the program queries it: the open items with their debtor and currency.
const QString OuderdomSql = QStringLiteral(
    "SELECT o.DmDebnr, o.DmFaktnr, o.DmFaktdat, o.DmOmschr, o.DmBedr, o.DmBetBedr, o.DmDatLBet, "
    "o.DmValBedr, o.DmValBetBedr, p.DebiteurNummer, p.Naam1, p.Adres1, p.PostKode, "
    "p.Woonplaats, p.Zoekveld2, v.Kode, v.Afkorting FROM Debop o LEFT JOIN Debprs p ON "
    "p.DebiteurNummer = o.DmDebnr LEFT JOIN valuta v ON v.Kode = o.DmValKode ORDER BY o.DmDebnr, "
    "o.DmFaktnr");

// The rows read and, where a column is named, the sum of that column over them.
struct KaleRijen {
    qint64 rijen = 0;
    double som = 0;
};

inline KaleRijen leesAlleRijen(rix::db::Database& db, const QString& sql,
                               const QVariantList& binds = {}, int somKolom = -1)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    KaleRijen uit;
    const int kolommen = q.record().count();
    while (q.next()) {
        for (int i = 0; i < kolommen; ++i) {
            const QVariant v = q.value(i);
            if (i == somKolom)
                uit.som += v.toDouble();
            benchmark::DoNotOptimize(v);
        }
        ++uit.rijen;
    }
    return uit;
}

inline qint64 leesAlles(rix::db::Database& db, const QString& sql, const QVariantList& binds = {})
{
    return leesAlleRijen(db, sql, binds).rijen;
}

/*
 * Counts and deletes with one shared condition, waar(), so both select the same orders; the table
 * names come from opschoonTabellen and the date is bound as a parameter.
 */
#include "invoicing/ondopsch_regels.h"

#include "platform/db/database.h"

namespace rix::invoicing
{

OpschoonTabellen opschoonTabellen(int variantNummer)
{
    switch (variantNummer) {
    case 2:
    case 3:
    case 9:
        return {QStringLiteral("HFacthfd"), QStringLiteral("HFactrgl")};
    case 5:
        return {QStringLiteral("fcthfdHo"), QStringLiteral("fctrglHo")};
    default:
        return {QStringLiteral("facthfd"), QStringLiteral("factrgl")};
    }
}

namespace
{

QString waar()
{
    // The day tot itself is excluded, and a NULL FactuurDatum meets no comparison, so undated
    // orders stay.
    return QStringLiteral("FactuurDatum < ? AND Status >= 3");
}

} // namespace

int OpschonenAantal(rix::db::Database& db, const OpschoonTabellen& t, const QDate& tot)
{
    return db
        .SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(t.kop, waar()),
                     {tot})
        .toInt();
}

int Opschonen(rix::db::Database& db, const OpschoonTabellen& t, const QDate& tot)
{
    rix::db::Transaction tr(db);
    // Lines first: the subquery finds them through their heads, and would find none once the heads
    // were deleted.
    db.Execute(QStringLiteral("DELETE FROM %1 WHERE Nummer IN (SELECT Nummer FROM %2 WHERE %3)")
                   .arg(t.regels, t.kop, waar()),
               {tot});
    const int n = db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.kop, waar()), {tot});
    tr.Commit();
    return n;
}

} // namespace rix::invoicing

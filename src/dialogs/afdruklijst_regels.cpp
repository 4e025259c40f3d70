/*
 * Works out the bounds of a list print: defaults from the stored values, and typed text turned
 * into values that fit the key field. The functions keep no state.
 */
#include "dialogs/afdruklijst_regels.h"

#include "platform/db/catalogue.h"
#include "platform/db/database.h"

using rix::db::Database;

namespace rix::dialogs
{

std::optional<LijstBereik> LijstBereikVan(const QString& tabel, const QString& sleutel,
                                          const QString& van, const QString& tot)
{
    // A table or field the catalogue does not know gives nothing, just like a bad number.
    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
    const rix::db::FieldDef* veld = def ? def->field(sleutel) : nullptr;
    if (!veld)
        return std::nullopt;
    if (veld->type != rix::db::FieldType::Integer)
        return LijstBereik{van, tot};
    // Both bounds must convert: " 12" and "40" give 12 and 40, while "12a" and "40" give nothing.
    bool okVan = false;
    bool okTot = false;
    const int v = van.trimmed().toInt(&okVan);
    const int t = tot.trimmed().toInt(&okTot);
    if (!okVan || !okTot)
        return std::nullopt;
    return LijstBereik{v, t};
}

QString LijstSelectieTekst(const QString& van, const QString& tot)
{
    return QStringLiteral("SELECTIE  van  ") + van + QStringLiteral("  tot en met  ") + tot;
}

LijstStandaard LijstStandaardBereik(Database& db, const QString& tabel, const QString& veld,
                                    const QString& leegVan, const QString& leegTot)
{
    if (!db.TableExists(tabel))
        return {leegVan, leegTot};
    const QString t = Database::quoteName(Database::sqlTableName(tabel));
    const QString v = Database::quoteName(veld);
    const QVariant laag =
        db.SelectValue(QStringLiteral("SELECT MIN(%1) AS Laagste FROM %2").arg(v, t));
    const QVariant hoog =
        db.SelectValue(QStringLiteral("SELECT MAX(%1) AS Hoogste FROM %2").arg(v, t));
    // MIN over no rows is null, hence the test on the lowest value. An empty text as lowest value
    // also brings in both defaults, not just the first.
    if (laag.isNull() || laag.toString().isEmpty())
        return {leegVan, leegTot};
    return {laag.toString(), hoog.toString()};
}

} // namespace rix::dialogs

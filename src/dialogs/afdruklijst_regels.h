#pragma once
// Rules of the master-data list prints: default bounds, bounds converted to the key's type,
// the selection text.
#include <QString>
#include <QVariant>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::dialogs
{

struct LijstBereik {
    QVariant Van;
    QVariant Tot;
};

// The bounds as values of the key field's type (a whole number for an integer key, the text
// otherwise, so account numbers compare as text); nothing when either does not convert.
std::optional<LijstBereik> LijstBereikVan(const QString& tabel, const QString& sleutel,
                                          const QString& van, const QString& tot);

// "SELECTIE  van  " + from + "  tot en met  " + to.
QString LijstSelectieTekst(const QString& van, const QString& tot);

struct LijstStandaard {
    QString Van;
    QString Tot;
};
// The lowest and highest value of the field over the whole table; leegVan and leegTot when the
// table is empty or the company lacks it.
LijstStandaard LijstStandaardBereik(rix::db::Database& db, const QString& tabel,
                                    const QString& veld,
                                    const QString& leegVan = QStringLiteral("00000000"),
                                    const QString& leegTot = QStringLiteral("99999999"));

} // namespace rix::dialogs

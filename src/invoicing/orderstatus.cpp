/*
 * Turns a stored order status into a number, a name for the screen or a row filter; a status
 * without a value counts as 0.
 */
#include "invoicing/orderstatus.h"

#include "platform/db/filter.h"

namespace rix::invoicing
{

int OrderStatus::Waarde(const QVariant& status)
{
    if (status.isNull() || status.toString().trimmed().isEmpty())
        return Invoer;
    return status.toInt();
}

QString OrderStatus::Naam(const QVariant& status, const QString& variantKode)
{
    switch (Waarde(status)) {
    case Invoer:
        return QStringLiteral("Invoer");
    case Ingevoerd:
        return QStringLiteral("Ingevoerd");
    case PakbonAfgedrukt:
        return QStringLiteral("Pakbon afgedrukt");
    case Gefactureerd:
        if (variantKode.trimmed() == QLatin1String("9"))
            return QStringLiteral("Te factureren");
        return {};
    default:
        return {};
    }
}

rix::db::Filter OrderStatus::Onder(int grens)
{
    using rix::db::F;
    // In SQL a comparison with NULL is never true, so the separate null test is what keeps rows
    // without a status.
    return F(QStringLiteral("Status")).IsNull() || F(QStringLiteral("Status")) < grens;
}

} // namespace rix::invoicing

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
    // The layer keeps the rows without a value under NOT; an empty test would compare an
    // integer column with text, which the server refuses.
    return !(rix::db::F(QStringLiteral("Status")) >= grens);
}

} // namespace rix::invoicing

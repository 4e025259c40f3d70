#pragma once
// Where an order stands (facthfd Status). An empty status is 0, "Invoer", in every selection.
#include <QString>
#include <QVariant>

namespace rix::db
{
class Filter;
}

namespace rix::invoicing
{

class OrderStatus
{
public:
    enum : int { Invoer = 0, Ingevoerd = 1, PakbonAfgedrukt = 2, Gefactureerd = 3 };

    // The stored value; empty reads as 0.
    static int Waarde(const QVariant& status);
    // The name the order forms show; "Te factureren" for 3 under variant code "9".
    static QString Naam(const QVariant& status, const QString& variantKode);
    // Below 3: still an order (entry forms, the lists of orders).
    static bool IsOrder(const QVariant& status) { return Waarde(status) < Gefactureerd; }
    // The rows whose Status is below grens, an empty one included.
    static rix::db::Filter Onder(int grens);
};

} // namespace rix::invoicing

/*
 * Makes the route list: a band per route with its orders below it. The data is first collected in
 * memory, by running the order query once for each route, and then laid out by a report that
 * groups on the route code. Routes without orders stay visible through a placeholder row that
 * prints no order line.
 */
#include "invoicing/afdroute_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"

namespace rix::invoicing
{

rix::report::PageDocument routeLijst(rix::db::Database& db, const std::optional<QDate>& datum)
{
    using rix::report::MemoryDataSource;
    // One row per route and order; a route without orders keeps one row without an order.
    MemoryDataSource bron(
        {"Kode", "Omschrijving", "Nummer", "VerzendAdres", "VerzendPostKode", "VerzendPlaats"});
    // Sorting by code fixes the order of the bands, since the rows are appended route by route.
    rix::db::Statement routes(db,
                              QStringLiteral("SELECT Kode, Omschrijving FROM rts ORDER BY Kode"),
                              QStringLiteral("rts"));
    // An order has no route of its own here; it gets one through its debtor in AanvDebp.
    QString orderSql =
        QStringLiteral("SELECT h.Nummer, h.VerzendAdres, h.VerzendPostKode, h.VerzendPlaats "
                       "FROM AanvDebp d JOIN facthfd h ON h.DebiteurNummer = d.DebiteurNummer "
                       "WHERE d.RouteKode = ?");
    if (datum)
        orderSql += QStringLiteral(" AND h.Afleverdatum = ?");
    // The route code is the same for all rows of one execution, so in effect the sequence number
    // within the route decides, then the debtor and the order number.
    orderSql += QStringLiteral(" ORDER BY d.RouteKode, d.VolgNummerInRoute, d.DebiteurNummer, "
                               "h.DebiteurNummer, h.Nummer");
    // Built once and executed again for each route with new values. The date condition and the
    // date value depend on the same test, so the two question marks with a date, or the one
    // without, match the number of binds.
    rix::db::Statement orders(db, orderSql, QStringLiteral("facthfd"));
    for (routes.exec(); routes.next();) {
        const QVariant kode = routes.value(0);
        const QVariant omschrijving = routes.value(1);
        QVariantList binds{kode};
        if (datum)
            binds << *datum;
        // Tells whether the route had any order. Two orders give two rows; none gives one row with
        // a null Nummer, which keeps the route in the data.
        bool iets = false;
        for (orders.exec(binds); orders.next();) {
            bron.append({kode, omschrijving, orders.value(0), orders.value(1), orders.value(2),
                         orders.value(3)});
            iets = true;
        }
        if (!iets)
            bron.append({kode, omschrijving, QVariant(), QVariant(), QVariant(), QVariant()});
    }

    rix::report::Report r(QStringLiteral("Routes"));
    r.page = rix::report::PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    rix::report::Report* rp = &r;
    auto& titel = r.addTitle(QStringLiteral("Title"), 10);
    titel.addLabel(QStringLiteral("Titel"), 0, 0, QStringLiteral("Route"))
        .setBold()
        .setFontSize(12);
    auto& route = r.addGroupHeader(QStringLiteral("RouteBand"), 6, QStringLiteral("Kode"));
    route.addField(QStringLiteral("Kode"), 0, 1, 15, QStringLiteral("Kode")).setBold();
    route.addField(QStringLiteral("Omschrijving"), 18, 1, 80, QStringLiteral("Omschrijving"))
        .setBold();
    auto& order = r.addDetail(QStringLiteral("OrderBand"), 4.5);
    // Suppresses the detail line of a placeholder row, which would otherwise show a lone dash. The
    // pointer to r stays valid because the callback is used by generate, while r still exists.
    order.beforePrint = [rp](rix::report::Band&, bool& print) {
        print = !rp->value(QStringLiteral("Nummer")).isNull();
    };
    order.addField(QStringLiteral("Nummer"), 5, 0, 18, QStringLiteral("Nummer"));
    order.addLabel(QStringLiteral("Streep"), 24, 0, QStringLiteral("-"));
    order.addField(QStringLiteral("VerzendAdres"), 28, 0, 70, QStringLiteral("VerzendAdres"));
    order.addField(QStringLiteral("VerzendPostKode"), 100, 0, 18,
                   QStringLiteral("VerzendPostKode"));
    order.addField(QStringLiteral("VerzendPlaats"), 120, 0, 70, QStringLiteral("VerzendPlaats"));
    return r.generate();
}

} // namespace rix::invoicing

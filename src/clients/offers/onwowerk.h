#pragma once
// TQuickReportOnderhandenWerk: the made-to-measure orders not invoiced yet (Status below 3), one
// line per order with its number, debtor and destination, between two order numbers.
#include "platform/report/document.h"

#include <QString>
#include <optional>
#include <utility>

namespace rix::db
{
class Database;
}

class TQuickReportOnderhandenWerk
{
public:
    // The selection text until the print form sets it.
    QString Selectie = QStringLiteral("Selectie");
    QString BedrijfsNaam;

    // The report over the orders from van to tot (both included), in number order; a page
    // with header and footer also when none qualifies.
    rix::report::PageDocument Maak(rix::db::Database& db, int van, int tot) const;

    // "SELECTIE  van  " + van + "  tot en met  " + tot.
    static QString SelectieTekst(const QString& van, const QString& tot);
    // The typed bounds as whole numbers; nothing when either is empty or no whole number.
    static std::optional<std::pair<int, int>> Bereik(const QString& van, const QString& tot);
};

#pragma once
// What the follow-up lists share: the selection of an invoice-date and relation-number range
// as typed predicates with bound values, and the A4 page heading with the company line, the
// title, the date and the page number.
#include "platform/report/report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace rix::db
{
class Query;
}

namespace rix::followup
{

struct LijstBereik {
    QDate vanafDatum;
    QDate totenmetDatum;
    std::optional<qint64> vanafNummer;
    std::optional<qint64> totenmetNummer;

    // The conditions of the filled bounds on the given (qualified, quoted) columns: with named
    // parameters for a Query, or positional ("?") for a Statement.
    QStringList voorwaarden(const QString& datumVeld, const QString& nummerVeld,
                            bool positioneel = false) const;
    // Binds the values of the named conditions.
    void bind(rix::db::Query& q) const;
    // The values of the positional conditions, in their order, as bind gives them.
    QVariantList waarden() const;
};

// A text column read from a query as a text field reads it (a number the engine gives for a
// text as the field would show it).
QString LijstTekst(const QVariant& waarde);

// A report on A4 over source, margins 10 mm, with its page heading (24 mm); the column heads
// go on the returned band from 17 mm down.
rix::report::Band& LijstMetKop(rix::report::Report& rapport, rix::report::DataSource& bron,
                               const QString& bedrijfKop, const QString& titel, const QDate& datum);

} // namespace rix::followup

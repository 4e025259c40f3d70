/*
 * Turns the text of the date edit into a date or a blank outcome.
 */
#include "masterdata/ondval_regels.h"

#include "platform/sys/formats.h"

namespace rix::masterdata
{

ValutaDatumUitkomst ValutaDatumBijVerlaten(const QString& tekst, int huidigJaar)
{
    if (tekst.trimmed() == QLatin1String("-  -") || tekst.trimmed().isEmpty())
        return {true, std::nullopt};
    QString t = tekst;
    // With huidigJaar 2024, "05-03-" becomes "05-03-2024"; at size 6, mid gives an empty string.
    if (t.size() >= 6 && t.mid(6, 4).trimmed().isEmpty())
        t = t.left(6) + QString::number(huidigJaar);
    return {false, rix::sys::tryStrToDate(t)};
}

} // namespace rix::masterdata

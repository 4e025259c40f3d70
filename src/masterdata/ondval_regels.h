#pragma once
// Rules of the currency window's date edit.
#include <QDate>
#include <QString>
#include <optional>

namespace rix::masterdata
{

struct ValutaDatumUitkomst {
    bool Leeg = false;          // "  -  -    ": nothing to do
    std::optional<QDate> Datum; // the date; nothing when the text is no date
};

// Leaving the date edit: a blank year (characters 7 to 10) becomes the current year, then
// the text is read as a date.
ValutaDatumUitkomst ValutaDatumBijVerlaten(const QString& tekst, int huidigJaar);

} // namespace rix::masterdata

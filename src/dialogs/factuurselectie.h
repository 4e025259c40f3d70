#pragma once
// What the invoice-run selections ("Afdrukken facturen" of invoicing and of the client modules)
// share: leaving a date field, the period check of a definitive run and the search for an
// invoice to copy.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace rix::ui
{
class DateEdit;
}

namespace rix::dialogs
{

// Leaving a date field: a blank stays blank, the year is completed, anything else is refused
// with "Ongeldige waarde voor dit veld." and the focus back in the field (false).
bool FactuurDatumVerlaten(rix::ui::DateEdit* edit);

// The refusal of a definitive run's period as typed (not a number, or 0); nothing when it will do.
std::optional<QString> PeriodeWeigering(std::optional<int> periode);

// The highest period a run books in: the company has twelve.
constexpr int HoogstePeriode = 12;

// Everything wrong with where a definitive run books, each in its own words and all at once:
// the period (0, not a number, outside 1 to HoogstePeriode), the book year and the journal
// (letters or nothing), the invoice date (empty or not a date). Empty when it will do.
QStringList BoekingWeigeringen(const QString& periode, const QString& boekjaar,
                               const QString& dagboek, const std::optional<QDate>& factuurDatum);
// The same for values a caller set itself (a cash order): 0 stands for nothing typed.
QStringList BoekingWeigeringen(int periode, int boekjaar, int dagboek, const QDate& factuurDatum);

// "Zoeken factuur" over the invoices of the header table (history or current) with a status of
// 3 or more, newest first; the chosen number, or empty.
QString ZoekFactuurnummer(const QString& tabel);

} // namespace rix::dialogs

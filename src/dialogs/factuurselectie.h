#pragma once
// What the invoice-run selections ("Afdrukken facturen" of invoicing and of the client modules)
// share: leaving a date field, the period check of a definitive run and the search for an
// invoice to copy.
#include <QString>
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

// "Zoeken factuur" over the invoices of the header table (history or current) with a status of
// 3 or more, newest first; the chosen number, or empty.
QString ZoekFactuurnummer(const QString& tabel);

} // namespace rix::dialogs

#pragma once
// What the invoicing print selections share: a typed bound read as a whole number (or
// refused at its field), the company for the headings, and the report group.
#include <QString>
#include <optional>

class QLineEdit;

namespace rix::invoicing
{

inline const QString FaktureringGroep = QStringLiteral("DiversenOverzichtenFakturering");

// An empty (blank) field is no bound; a whole number is the bound; anything else is refused
// with "Ongeldige waarde voor dit veld." and the focus on the field (false).
bool GeheleGrens(QLineEdit* veld, std::optional<int>& grens);

// The selected company's Naam in the company register.
QString BedrijfsNaam();
// The company's Postcode + " " + Woonplaats.
QString BedrijfsPostkodeWoonplaats();
// "Bedrijf  " + number + "  " + name.
QString BedrijfsKop();

} // namespace rix::invoicing

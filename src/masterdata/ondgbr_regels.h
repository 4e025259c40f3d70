#pragma once
// Rules of the ledger-account window.
#include <QString>

namespace rix::masterdata
{

// The search code a new account takes from its description: its first 8 characters in
// upper case ("Huur kantoor" -> "HUUR KAN").
QString ZoekKodeUitOmschrijving(const QString& omschrijving);
// A J/N box shows its first character in upper case.
QString JaNeeTekst(const QString& tekst);
// Leaving a J/N box: "J" or "N" (after upper-casing); an empty box is accepted elsewhere.
bool JaNeeGeldig(const QString& tekst);
// A subtotal account ("J") disables the eight boxes that do not apply to it.
bool SubtotaalBlokkeert(const QString& subtotaal);

} // namespace rix::masterdata

#pragma once
// Rules of the journal proof prints: which report group prints them, the heading's company
// line, and the printed mark that opens a period for processing.
#include "platform/report/render.h"
#include "processing/verwbasis_regels.h"

namespace rix::report
{
class Element;
}

namespace rix::processing
{

// An amount's onPrint on the proof prints: "0,00" prints nothing.
void nulLeeg(rix::report::Element& element, QString& tekst);

// The report group of the proof prints.
QString afdrukGroep();
// "Bedrijf  " (two blanks), the number, two blanks and the name of the company register row.
QString bedrijfsKop(rix::db::Database& register_, int bedrijfsnummer);
// Sets Afgedrukt "J" on the period row; false when the row is gone.
bool markeerAfgedrukt(rix::db::Database& db, const QString& periodeTabel, const Journaalperiode& p);
// What the user reads when a paper print did not go out: the period stays unmarked.
QString afdrukFoutMelding(rix::report::PrintResult uitkomst, const Journaalperiode& p);

} // namespace rix::processing

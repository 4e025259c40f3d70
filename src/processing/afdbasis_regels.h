#pragma once
// Rules of the journal proof prints: which report group prints them, the heading's company
// line, and the printed mark that opens a period for processing.
#include "platform/report/render.h"
#include "processing/verwbasis_regels.h"

namespace rix::report
{
class Band;
class Element;
class Report;
} // namespace rix::report

namespace rix::processing
{

// The page header the proof prints share: title, company, time and date (from `rechts`), the
// journal with its abbreviation, year and period. The caller adds its column heads below.
rix::report::Band& dagboekKop(rix::report::Report& rapport, const QString& titel,
                              const QString& bedrijf, const Journaalperiode& p,
                              const QString& afkorting, double rechts);

// An amount's onPrint on the proof prints: "0,00" prints nothing.
void nulLeeg(rix::report::Element& element, QString& tekst);

// The report group of the proof prints.
QString afdrukGroep();
// "Bedrijf  " (two blanks), the number, two blanks and the name of the company register row.
QString bedrijfsKop(rix::db::Database& register_, int bedrijfsnummer);
// Sets Afgedrukt "J" on the period row; false when the row is gone.
bool markeerAfgedrukt(rix::db::Database& db, const QString& periodeTabel, const Journaalperiode& p);
// The title of a period's proof print; a PDF file written in its place is named after it.
QString proefdrukTitel(const Journaalperiode& p);
// What the user reads when a print (or its PDF file) did not go out: the period stays unmarked.
QString nietGemarkeerdMelding(const Journaalperiode& p);

} // namespace rix::processing

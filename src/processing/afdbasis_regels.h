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
// What the user reads when a paper print did not go out: the period stays unmarked.
QString afdrukFoutMelding(rix::report::PrintResult uitkomst, const Journaalperiode& p);
// A proof print saved as a PDF file from the print choice counts as printed (a machine without
// a printer can still process); the file name offered, in the EXPORT folder.
QString pdfVoorstel(const Journaalperiode& p);
// The file name as it is written: ".pdf" added when missing.
QString pdfBestandsnaam(const QString& gekozen);
// What the user reads after the PDF file: written and marked, or not written and not marked.
QString pdfMelding(bool geschreven, const QString& bestand, const Journaalperiode& p);

} // namespace rix::processing

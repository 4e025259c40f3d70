#pragma once
// The one way a selection sends its document out: the preview ("Scherm") or a direct print on
// the report group's printer and bin, with a print that did not go out reported to the user.
// Where no printer is installed, or the group's printer is "PDF-bestand", a direct print
// offers to write a PDF file instead, so nothing that waits for a print is held up by it.
#include "platform/report/render.h"

#include <QString>

class QWidget;

namespace rix::report
{

// Previews the document (returning when the preview closes; Printed) or prints it at once on
// the group's printer (see the overload below).
PrintResult output(const PageDocument& doc, const QString& group, const QString& title,
                   bool toScreen, QWidget* parent = nullptr);

// A direct print on the given printer, bin and copies. Without an installed printer, or with
// options.pdfFile, the user is asked for a PDF file (proposed in the EXPORT folder): a file
// written is Printed and named in a message, a cancelled question is Cancelled (nothing said),
// a file that cannot be written is Failed. NoPrinter never comes back from here; Failed is
// shown ("Afdrukken is mislukt.") and returned, so a run of several prints can stop.
PrintResult output(const PageDocument& doc, const PrintOptions& options, const QString& title,
                   QWidget* parent = nullptr);

// The PDF file proposed for a document: its title (or "Afdruk") stamped with date and time,
// so an earlier file is not overwritten, in <base>/EXPORT.
QString pdfProposal(const QString& title);

// A direct print's result as the user hears it: the message of NoPrinter and Failed.
void reportPrintResult(PrintResult result);

} // namespace rix::report

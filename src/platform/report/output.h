#pragma once
// The one way a selection sends its document out: the preview ("Scherm"), a direct print on
// the report group's printer and bin, or a PDF file where no printer is installed or the
// group's printer is "PDF-bestand"; a print that did not go out is reported to the user.
#include "platform/report/render.h"

#include <QString>

class QWidget;

namespace rix::report
{

// Previews the document (returning when the preview closes; Printed) or prints it at once on
// the group's printer. Where no printer is installed, or the group's printer is "PDF-bestand",
// the user is offered a PDF file instead (named after the title, in <base>/EXPORT; another may
// be chosen): a file written is Printed and its name is shown, a cancelled choice is Cancelled
// and a file that cannot be written Failed. A print that failed is shown ("Afdrukken is
// mislukt.") and returned, so a run of several prints can stop. Only Printed lets the caller
// number, mark or post what the print stands for.
PrintResult output(const PageDocument& doc, const QString& group, const QString& title,
                   bool toScreen, QWidget* parent = nullptr, int copies = 1);

// A direct print's result as the user hears it: the message of NoPrinter and Failed.
void reportPrintResult(PrintResult result);

// The PDF file offered for a print titled so: <base>/EXPORT/<title>.pdf, with " (2)", " (3)"
// ... added while such a file exists; characters a file name cannot hold become "-".
QString pdfFileOffered(const QString& title);

} // namespace rix::report

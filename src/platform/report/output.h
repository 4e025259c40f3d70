#pragma once
// The one way a selection sends its document out: the preview ("Scherm") or a direct print on
// the report group's printer and bin, with a print that did not go out reported to the user.
#include "platform/report/render.h"

#include <QString>

class QWidget;

namespace rix::report
{

// Previews the document (returning when the preview closes; Printed) or prints it at once on
// the group's printer. NoPrinter and Failed are shown ("Er is geen printer geïnstalleerd.",
// "Afdrukken is mislukt.") and returned, so a run of several prints can stop.
PrintResult output(const PageDocument& doc, const QString& group, const QString& title,
                   bool toScreen, QWidget* parent = nullptr);

// A direct print's result as the user hears it: the message of NoPrinter and Failed.
void reportPrintResult(PrintResult result);

} // namespace rix::report

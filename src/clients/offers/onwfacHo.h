#pragma once
// TQuickReportFactuurHostrel: the made-to-measure invoice from the computed run. A4, margins
// 10 mm, a new page per order; the header with title, debtor and order references on every
// page, the article lines with their measures and the "T" text lines, and on the page that
// closes the invoice its totals and the closing line of Rix5.ini.
#include "platform/report/document.h"

#include <QString>

namespace rix::clients::offers
{

struct HostrelPlan;

// Rix5.ini "Bedr" + the company number: Slotregel and Slotregel_Linkerkant (centimetres with a
// decimal comma from the paper's left edge, "3,60" when missing, 3.6 when no number).
struct HostrelSlotregel {
    QString tekst;
    double linkerkantCm = 3.6;
};
HostrelSlotregel LeesHostrelSlotregel();

rix::report::PageDocument hostrelFactuurDocument(const HostrelPlan& plan,
                                                 const HostrelSlotregel& slotregel);

} // namespace rix::clients::offers

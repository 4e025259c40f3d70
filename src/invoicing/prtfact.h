#pragma once
// TQuickReportFactuur, the standard invoice: one invoice per computed order, in its language,
// with the layout settings of Rix.ini [Layout] and the closing line of Rix5.ini. The run numbers
// and posts; the report only prints what it is given. Also the invoice copy of the open-item
// consultation (TQuickReportFactuurKopie).
#include "invoicing/afdfact_regels.h"

namespace rix::invoicing
{

rix::report::PageDocument TQuickReportFactuur(const FactuurLayoutInvoer& invoer);
rix::report::PageDocument TQuickReportFactuurKopie(const FactuurLayoutInvoer& invoer);

} // namespace rix::invoicing

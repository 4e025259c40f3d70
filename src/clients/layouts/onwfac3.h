#pragma once
// The Calvora invoice (TQuickReportFactuurCalvora): the Tarvelo layout with the address blocks
// the other way round, no quantity total and no savings points, the transport over unrounded
// amounts, and the alternative arrangement of Rix.ini [Key] QLM.
#include "clients/layouts/onwfac2.h"

namespace rix::clients::layouts
{

rix::report::PageDocument TQuickReportFactuurCalvora(const CollectieveLayoutInvoer& in,
                                                     bool alternatief);

} // namespace rix::clients::layouts

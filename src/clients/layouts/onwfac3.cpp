/*
 * Prints the Calvora invoice through the shared collective layout, choosing only between its
 * ordinary and its alternative arrangement.
 */
#include "clients/layouts/onwfac3.h"

namespace rix::clients::layouts
{

rix::report::PageDocument TQuickReportFactuurCalvora(const CollectieveLayoutInvoer& in,
                                                     bool alternatief)
{
    return collectieveFactuurDocument(in, alternatief ? CollectieveOpmaak::CalvoraAlternatief
                                                      : CollectieveOpmaak::Calvora);
}

} // namespace rix::clients::layouts

#pragma once
// The payment proposal to creditors: which open items it takes, what it proposes to pay on
// them, and the account texts of a proposal row.
#include "platform/sys/money.h"

#include <QString>

namespace rix::followup
{

// What remains to be paid on an item, in the invoice currency: invoice minus paid minus in
// transit. A partly paid invoice is proposed for this rest, not for its full amount.
rix::sys::Money TeBetalenValuta(rix::sys::Money valBedr, rix::sys::Money valBetBedr,
                                rix::sys::Money valOnderweg);

// An item is taken unless it is fully paid or fully under way (overpaid items are taken).
bool InBetaalVoorstel(rix::sys::Money valBedr, rix::sys::Money valBetBedr,
                      rix::sys::Money valOnderweg);

// "Bedrag betaling": "Valuta betaling" x rate / per, a rate or per of 0 read as 1.
rix::sys::Money BedragBetaling(rix::sys::Money valutaBetaling, double koers, double per);

// A proposal row's giro account: "P" and the number; empty when blank or "0".
QString PostbankRekening(const QString& postbanknummer);

} // namespace rix::followup

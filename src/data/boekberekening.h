#pragma once
// The arithmetic of booking entry, without tables or screens: currency conversion, the VAT
// split of memorial and statement lines, a line's slot value and the completion of a typed
// date. Home amounts and VAT are whole cents, so a booking that shows no difference is in
// balance.
#include "data/invoerregels.h"
#include "platform/sys/money.h"

#include <QString>
#include <QVariant>

namespace rix::data
{

enum class BtwSoort { Geen, Exclusief, Inclusief };

struct BtwSplitsing {
    rix::sys::Money btw;    // signed: positive on the creditor side, negative on the debtor side
    rix::sys::Money vreemd; // the side's foreign amount after the split
};

class BoekBerekening
{
public:
    // A rate or unit as stored: null or 0 reads as 1.
    static double Koers(const QVariant& waarde);
    // Foreign to home currency: amount x koers / per, rounded to cents.
    static rix::sys::Money Omrekenen(rix::sys::Money bedrag, double koers, double per);

    // "Inclusief" / "Exclusief" (trimmed, any case); anything else is no VAT.
    static BtwSoort SoortVan(const QString& soort);
    // VAT of a foreign amount v on one side. Exclusief: v x pct / 100, v unchanged;
    // Inclusief: v x pct / (100 + pct) and v becomes its cents less the VAT; Geen: none.
    static BtwSplitsing SplitsBtw(BtwSoort soort, double percentage, rix::sys::Money v,
                                  Zijde zijde);

    // A side's slot: its home amount plus its VAT in home currency (the VAT carries the
    // side's sign, so the debtor side subtracts it), the VAT part in cents.
    static rix::sys::Money SlotWaarde(rix::sys::Money thuis, rix::sys::Money btw, double koers,
                                      double per, Zijde zijde);

    // A typed date completed with the reference year (trimmed first): "0302" ->
    // "03-02-YYYY", "030223" -> "03-02-2023", "030299" -> "03-02-2099" (the century of
    // the reference year). Other texts come back trimmed.
    static QString VulDatumAan(const QString& getypt, int jaar);
};

} // namespace rix::data

#pragma once
// HostrelTotalen: the totals of a made-to-measure order or offer, one rule for the order and
// offer forms, the prints and the invoice run. Every line counts with its amount as printed
// (rounded to cents), so what the screen shows, what the paper adds up and what is posted agree.
#include "platform/sys/money.h"

#include <QString>

namespace rix::clients::offers
{

struct HostrelTarieven {
    double btwHoog = 0; // percent, from the header: 0 when VAT is reverse-charged
    double btwLaag = 0;
    double kredietBeperking = 0; // percent of the goods total; an offer has none (0)
    bool btwPlichtig = true;     // a debtor not liable to VAT is charged none anywhere
};

class HostrelTotalen
{
public:
    explicit HostrelTotalen(const HostrelTarieven& tarieven = {});

    // A line's amount as printed ("###,###,##0.00"): rounded to cents, half away from zero.
    static rix::sys::Money regelBedrag(double bedrag);

    // Adds a line's amount, rounded to cents, to the goods total and to the base of its VAT
    // code ("H" high, "L" low, any other zero; case and blanks ignored).
    void voegToe(double bedrag, const QString& btwKode);
    void voegToe(rix::sys::Money bedrag, const QString& btwKode);
    // Back to no lines, keeping the rates.
    void wis();

    const HostrelTarieven& tarieven() const { return tarieven_; }
    rix::sys::Money totaal() const { return totaal_; } // the goods
    // KB = RoundToInt64(KredietBeperking x total) / 100, whole cents, half to even.
    rix::sys::Money kredietBeperking() const;
    // The high base includes the credit restriction.
    rix::sys::Money basisHoog() const;
    rix::sys::Money basisLaag() const { return laag_; }
    rix::sys::Money basisNul() const { return nul_; }
    // Each part RoundToInt64(rate x base) / 100; 0 for a debtor not liable to VAT.
    rix::sys::Money btwHoog() const;
    rix::sys::Money btwLaag() const;
    rix::sys::Money btw() const { return btwHoog() + btwLaag(); }
    rix::sys::Money teBetalen() const { return totaal_ + kredietBeperking() + btw(); }

    // The status-bar text: "1000,00 (KB= 10,00; BTW= 191,90) => 1201,90", without the KB or
    // VAT part when that is 0, and only the total when both are.
    QString tekst() const;

    // "Krediet beperking 2%": the percentage "%12.0f", trimmed.
    static QString kredietBeperkingLabel(double kredietBeperking);

private:
    HostrelTarieven tarieven_;
    rix::sys::Money totaal_, hoog_, laag_, nul_;
};

} // namespace rix::clients::offers

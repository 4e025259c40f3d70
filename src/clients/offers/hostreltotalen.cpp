/*
 * Adds up line amounts by VAT code and derives the credit surcharge, VAT and a one-line summary
 * from them. Only the sums are stored; the rest is computed again at each call, so it follows
 * every added line.
 */
#include "clients/offers/hostreltotalen.h"

#include "platform/sys/formats.h"
#include "platform/sys/shared.h"

using rix::sys::Money;

namespace rix::clients::offers
{

namespace
{
// RoundToInt64(percent x amount) / 100: percent of the amount in whole cents. The amount is
// exact in units, so an exact half stays a half and goes to the even cent.
Money procentInCenten(double procent, Money bedrag)
{
    // The percentage times the amount is already in cents: 21% of 10.50 gives 220.5, which becomes
    // 220 cents.
    const long double product = static_cast<long double>(procent) * bedrag.raw() / Money::Scale;
    return Money::fromCents(rix::sys::RoundToInt64(product));
}
} // namespace

HostrelTotalen::HostrelTotalen(const HostrelTarieven& tarieven) : tarieven_(tarieven) {}

Money HostrelTotalen::regelBedrag(double bedrag)
{
    return Money::fromDouble(bedrag).rounded(2);
}

void HostrelTotalen::voegToe(double bedrag, const QString& btwKode)
{
    voegToe(regelBedrag(bedrag), btwKode);
}

void HostrelTotalen::voegToe(Money bedrag, const QString& btwKode)
{
    // Rounding per line makes the total match the printed lines: three times 0.334 adds up to
    // 0.99, not 1.00.
    bedrag = bedrag.rounded(2);
    totaal_ += bedrag;
    const QString kode = btwKode.trimmed().toUpper();
    // Any code other than H or L, an empty one included, counts as untaxed, so the three sums
    // together equal the total.
    if (kode == u"H")
        hoog_ += bedrag;
    else if (kode == u"L")
        laag_ += bedrag;
    else
        nul_ += bedrag;
}

// The rates stay, so the object can be used again for the same rates.
void HostrelTotalen::wis()
{
    totaal_ = hoog_ = laag_ = nul_ = Money();
}

Money HostrelTotalen::kredietBeperking() const
{
    return procentInCenten(tarieven_.kredietBeperking, totaal_);
}

Money HostrelTotalen::basisHoog() const
{
    // The surcharge is taken over the whole total but taxed at the high rate: 100 H and 50 L at 2%
    // give a base of 103.
    return hoog_ + kredietBeperking();
}

Money HostrelTotalen::btwHoog() const
{
    return tarieven_.btwPlichtig ? procentInCenten(tarieven_.btwHoog, basisHoog()) : Money();
}

Money HostrelTotalen::btwLaag() const
{
    return tarieven_.btwPlichtig ? procentInCenten(tarieven_.btwLaag, laag_) : Money();
}

QString HostrelTotalen::tekst() const
{
    const Money kb = kredietBeperking();
    const Money vat = btw();
    QString s = totaal_.toString(2);
    // Zero parts are left out, and without any the bare total is enough.
    if (kb.isZero() && vat.isZero())
        return s;
    QStringList delen;
    if (!kb.isZero())
        delen << QStringLiteral("KB= ") + kb.toString(2);
    if (!vat.isZero())
        delen << QStringLiteral("BTW= ") + vat.toString(2);
    return s + QStringLiteral(" (") + delen.join(QStringLiteral("; ")) + QStringLiteral(") => ") +
           teBetalen().toString(2);
}

QString HostrelTotalen::kredietBeperkingLabel(double kredietBeperking)
{
    return QStringLiteral("Krediet beperking ") +
           rix::sys::formatPrintf(QStringLiteral("%12.0f"), kredietBeperking).trimmed() +
           QStringLiteral("%");
}

} // namespace rix::clients::offers

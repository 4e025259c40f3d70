/*
 * Works out booking amounts without keeping state. A stored rate passes through Koers, a VAT kind
 * through SoortVan; SplitsBtw then gives signed VAT in foreign currency, which SlotWaarde converts
 * and adds to the home amount. The same side must go to both calls, since the sign set in the
 * first is undone in the second.
 */
#include "data/boekberekening.h"

#include "platform/sys/formats.h"

#include <cmath>

namespace rix::data
{

using rix::sys::Money;

namespace
{

// Percentages are read to four decimals, so the VAT is one exact division.
constexpr int64_t PctSchaal = 10000;

// Rounding to four decimals first could lift 0.004996 to 0.0050 and then to a whole cent. The
// product is 128 bits wide because amount times percentage can outgrow 64.
Money centen(__int128 teller, __int128 noemer)
{
    // teller / noemer is in money units (four decimals): round it to cents at once
    return Money::fromCents(static_cast<int64_t>(rix::sys::divRoundAway(teller, noemer * 100)));
}

} // namespace

double BoekBerekening::Koers(const QVariant& waarde)
{
    if (waarde.isNull())
        return 1;
    bool ok = false;
    const double d = waarde.toDouble(&ok);
    return (!ok || d == 0) ? 1 : d;
}

Money BoekBerekening::Omrekenen(Money bedrag, double koers, double per)
{
    return rix::sys::convertForeign(bedrag, koers, per).rounded(2);
}

BtwSoort BoekBerekening::SoortVan(const QString& soort)
{
    const QString s = soort.trimmed();
    if (s.compare(QLatin1String("Inclusief"), Qt::CaseInsensitive) == 0)
        return BtwSoort::Inclusief;
    if (s.compare(QLatin1String("Exclusief"), Qt::CaseInsensitive) == 0)
        return BtwSoort::Exclusief;
    return BtwSoort::Geen;
}

BtwSplitsing BoekBerekening::SplitsBtw(BtwSoort soort, double percentage, Money v, Zijde zijde)
{
    const int64_t teken = zijde == Zijde::Crediteur ? 1 : -1;
    // Rounding, not truncating, absorbs binary noise in the double; 21 becomes 210000.
    const int64_t pct = std::llround(percentage * PctSchaal);
    switch (soort) {
    case BtwSoort::Exclusief: {
        const Money btw = centen(__int128(v.raw()) * pct, __int128(100) * PctSchaal);
        return {btw * teken, v};
    }
    case BtwSoort::Inclusief: {
        // Rounded before the split, so VAT and remainder add up to whole cents: 121.00 at 21%
        // gives 21.00 and 100.00.
        const Money bruto = v.rounded(2);
        const int64_t noemer = 100 * PctSchaal + pct;
        // Only a percentage of -100 gets here.
        if (noemer == 0)
            return {Money(), v};
        const Money btw = centen(__int128(bruto.raw()) * pct, noemer);
        return {btw * teken, bruto - btw};
    }
    case BtwSoort::Geen:
        break;
    }
    return {Money(), v};
}

Money BoekBerekening::SlotWaarde(Money thuis, Money btw, double koers, double per, Zijde zijde)
{
    // For the debtor side btw is negative: 100.00 with -21.00 at rate 1 gives 121.00.
    const Money btwThuis = Omrekenen(btw, koers, per);
    return zijde == Zijde::Crediteur ? thuis + btwThuis : thuis - btwThuis;
}

QString BoekBerekening::VulDatumAan(const QString& getypt, int jaar)
{
    // the edit mask leaves its placeholders in what was not typed
    QString t = getypt;
    t.remove(u'_');
    return rix::sys::completeDate(t.trimmed(), jaar);
}

} // namespace rix::data

#pragma once
// The measure rules of the made-to-measure lines (Hostrelmaten): a piece's area from its length
// and width, a line's amount by its price unit, the price-unit letters and the quantity text.
#include <QChar>
#include <QString>
#include <QVariant>

namespace rix::clients::offers
{

// Rounds up to a whole number unless the fraction is below 0.1: the whole part of x + 0.9.
// The sum is formed in long double, as the stored double widens exactly (120.1 gives 120).
long double up(long double x);

// The area in m2 of one piece, lengths in cm: whole square decimetres, at least 0.1; 0 when
// length or width is 0.
double BerekenOppervlak(double lengte, double breedte);

// The amount of an article line: factor by price unit (without regard to case) x price x
// quantity x (1 - discount / 100), not rounded.
double BerekenRegelBedrag(const QString& prijsEenheid, double lengte, double breedte, double dikte,
                          double aantal, double valutaPrijs, double kortingsPercentage);

// The stored price-unit text for the letter typed in a line ("1"/"L" m1, "2"/"M" m2, ...);
// empty for any other.
QString PrijsEenheidTekst(QChar letter);

// The quantity as shown: a whole number without decimals, else "0.00" with a decimal comma;
// nothing for an empty quantity.
QString AantalTekst(const QVariant& aantal);

} // namespace rix::clients::offers

/*
 * Turns measures in centimetres into a billable area and a line amount, and converts unit letters
 * and quantities to text. The amount builds on the area for m2 and m3, so a change in rounding
 * there changes prices too.
 */
#include "clients/offers/hostredm_regels.h"

#include "platform/sys/formats.h"

#include <cmath>

namespace rix::clients::offers
{

long double up(long double x)
{
    return std::trunc(x + 0.9L);
}

double BerekenOppervlak(double lengte, double breedte)
{
    if (lengte * breedte == 0)
        return 0;
    // Each side is rounded before multiplying: 45.5 x 60.05 becomes 46 x 60, which is 27.6 dm2,
    // rounded to 28 and returned as 0.28.
    const long double l = up(lengte);
    const long double b = up(breedte);
    // The quotient stays long double: rounded to double, 31 x 310 would give 0.96.
    const long double oppervlak = up(l * b / 100) / 100;
    // The minimum applies per piece, before any quantity: 20 x 30 gives 0.06 and is returned as
    // 0.1.
    return oppervlak < 0.1L ? 0.1 : double(oppervlak);
}

// Length units use the rounded length: 250.5 counts as 2.51 m, so 3 pieces at 4.00 less 10% give
// 27.108. Units not named here, such as kg, Stuks and Manuur, keep factor 1.
double BerekenRegelBedrag(const QString& prijsEenheid, double lengte, double breedte, double dikte,
                          double aantal, double valutaPrijs, double kortingsPercentage)
{
    const QString eenheid = prijsEenheid.toLower();
    double l = lengte;
    if (l > 0)
        l = double(up(l));
    double factor = 1;
    if (eenheid == QLatin1String("1000 stuks"))
        factor = 0.001;
    else if (eenheid == QLatin1String("m1") || eenheid == QLatin1String("lengte"))
        factor = l / 100;
    else if (eenheid == QLatin1String("m2"))
        factor = BerekenOppervlak(lengte, breedte);
    else if (eenheid == QLatin1String("m3"))
        factor = BerekenOppervlak(lengte, breedte) * dikte / 100;
    return factor * valutaPrijs * aantal * (1 - kortingsPercentage / 100);
}

QString PrijsEenheidTekst(QChar letter)
{
    switch (letter.toUpper().unicode()) {
    case '1':
    case 'L':
        return QStringLiteral("m1");
    case '2':
    case 'M':
        return QStringLiteral("m2");
    case '3':
        return QStringLiteral("m3");
    case 'D':
        return QStringLiteral("1000 stuks");
    case 'K':
        return QStringLiteral("kg");
    case 'S':
        return QStringLiteral("Stuks");
    case 'U':
        return QStringLiteral("Manuur");
    default:
        return {};
    }
}

QString AantalTekst(const QVariant& aantal)
{
    if (aantal.isNull() || (aantal.typeId() == QMetaType::QString && aantal.toString().isEmpty()))
        return {};
    const double a = aantal.toDouble();
    if (a == std::trunc(a))
        return rix::sys::formatFloat(QStringLiteral("0"), a);
    return rix::sys::formatFloat(QStringLiteral("0.00"), a);
}

} // namespace rix::clients::offers

#include "followup/selbetcred_regels.h"

using rix::sys::Money;

namespace rix::followup
{

Money TeBetalenValuta(Money valBedr, Money valBetBedr, Money valOnderweg)
{
    return valBedr - valBetBedr - valOnderweg;
}

bool InBetaalVoorstel(Money valBedr, Money valBetBedr, Money valOnderweg)
{
    return TeBetalenValuta(valBedr, valBetBedr, valOnderweg) != Money();
}

Money BedragBetaling(Money valutaBetaling, double koers, double per)
{
    return rix::sys::convertForeign(valutaBetaling, koers, per);
}

QString PostbankRekening(const QString& postbanknummer)
{
    const QString nr = postbanknummer.trimmed();
    if (nr.isEmpty() || nr == QStringLiteral("0"))
        return {};
    return QStringLiteral("P") + nr;
}

} // namespace rix::followup

/*
 * Fills in the posting rules for this invoice: which runs are refused beforehand, and which lines,
 * revenue account, VAT class and collection fields the base class is to use.
 */
#include "clients/layouts/onwfactv_regels.h"

namespace rix::clients::layouts
{

QString TarvBoeking::weigering(const KlantRunParameters& p)
{
    // Other runs and copies are not refused here. The year is tested first, so when both are
    // missing its message is returned.
    if (p.modus != FactuurRunModus::Definitief || p.kopie)
        return {};
    if (p.boekjaar == 0)
        return EGeenJaar().tekst();
    if (!p.factuurDatum.isValid())
        return EGeenFactuurDatum().tekst();
    return {};
}

bool TarvBoeking::artikelregel(const KlantRegel& regel) const
{
    return regel.rij.tekst(QStringLiteral("IsTekst")).toUpper() != QLatin1String("T");
}

QString TarvBoeking::omzetRekening(const KlantRegel& regel) const
{
    const QString r = regel.art.tekst(QStringLiteral("GBRKode"));
    return r.isEmpty() ? uitwijkOmzetRekening() : r;
}

QString TarvBoeking::btwKlasse(const KlantRegel& regel) const
{
    return regel.rij.waarde(QStringLiteral("BTWKode")).toString();
}

void TarvBoeking::incasso(rix::invoicing::DoorbDebRij& rij, const KlantOrder&) const
{
    rij.kodeInk.clear();
    rij.bankInk.clear();
}

} // namespace rix::clients::layouts

/*
 * Reads and writes the letter's four offsets as text, checks them against their limits and
 * converts one to millimetres. The texts go to the ini file and back without being parsed here.
 * Checking and converting share getal and so agree on what counts as a number, but the limits are
 * applied in GeldigeAfstand alone. SchrijfAanmaningOpties does not check its input, so
 * ControleerAanmaningOpties has to run before it.
 */
#include "followup/optaanm_regels.h"

#include "platform/sys/ini.h"

#include <optional>

namespace rix::followup
{

namespace
{

const QString sectie = QStringLiteral("Aanmaning");

std::optional<double> getal(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit() && c != u',' && c != u'-')
            return std::nullopt;
    bool ok = false;
    // Read with the C locale's point, whatever the process locale.
    const double d = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

} // namespace

AanmaningOpties LeesAanmaningOpties(const QString& iniPad)
{
    const rix::sys::IniFile ini(iniPad);
    const QString nul = QStringLiteral("0");
    return {ini.readString(sectie, QStringLiteral("AdresgegevensBoven"), nul),
            ini.readString(sectie, QStringLiteral("AdresgegevensLinks"), nul),
            ini.readString(sectie, QStringLiteral("BedrijfsGegevensBoven"), nul),
            ini.readString(sectie, QStringLiteral("BedrijfsGegevensLinks"), nul)};
}

bool SchrijfAanmaningOpties(const QString& iniPad, const AanmaningOpties& o)
{
    rix::sys::IniFile ini(iniPad);
    bool ok = ini.writeString(sectie, QStringLiteral("AdresgegevensBoven"), o.adresBoven);
    // The write stands left of && so that it still runs after an earlier one failed, while ok
    // keeps that failure.
    ok = ini.writeString(sectie, QStringLiteral("AdresgegevensLinks"), o.adresLinks) && ok;
    ok = ini.writeString(sectie, QStringLiteral("BedrijfsGegevensBoven"), o.bedrijfBoven) && ok;
    return ini.writeString(sectie, QStringLiteral("BedrijfsGegevensLinks"), o.bedrijfLinks) && ok;
}

bool GeldigeAfstand(const QString& tekst, double max)
{
    const auto d = getal(tekst);
    return d && *d >= 0 && *d <= max;
}

QList<OptieFout> ControleerAanmaningOpties(const AanmaningOpties& o)
{
    const QString boven = QStringLiteral("Waarde moet in [0..10] zitten!");
    const QString links = QStringLiteral("Waarde moet in [0..20] zitten!");
    const struct {
        const QString& tekst;
        const char* edit;
        double max;
        const QString& melding;
    } checks[] = {
        {o.adresBoven, "AdresgegevensBovenEdit", 10, boven},
        {o.bedrijfBoven, "BedrijfsGegevensBovenEdit", 10, boven},
        {o.adresLinks, "AdresgegevensLinksEdit", 20, links},
        {o.bedrijfLinks, "BedrijfsGegevensLinksEdit", 20, links},
    };
    QList<OptieFout> fouten;
    for (const auto& c : checks)
        if (!GeldigeAfstand(c.tekst, c.max))
            fouten.append({QString::fromLatin1(c.edit), c.melding});
    return fouten;
}

double AfstandMm(const QString& tekst)
{
    // Centimetres to millimetres: "1,5" gives 15. The limits are not applied here, so a stored
    // "30" gives 300.
    return getal(tekst).value_or(0) * 10;
}

} // namespace rix::followup

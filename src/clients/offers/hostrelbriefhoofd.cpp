/*
 * Reads the letterhead texts of one company from its own section of Rix5.ini, so company 3 uses
 * "Bedr3".
 */
#include "clients/offers/hostrelbriefhoofd.h"

#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

namespace rix::clients::offers
{

HostrelBriefhoofd HostrelBriefhoofd::Lees(int bedrijfsNummer, const QString& bedrijfsNaam,
                                          const QString& woonplaats)
{
    const rix::sys::IniFile ini(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")));
    const QString sectie = QStringLiteral("Bedr%1").arg(bedrijfsNummer);
    // Keys without a second argument fall back to an empty text; only Naam and Plaats get a
    // default from the caller, so those two still print for a company without a section.
    const auto lees = [&](const char* sleutel, const QString& standaard = {}) {
        return ini.readString(sectie, QString::fromLatin1(sleutel), standaard);
    };
    HostrelBriefhoofd b;
    b.naam = lees("Naam", bedrijfsNaam);
    b.adres = lees("Adres");
    b.postadres = lees("Postadres");
    b.plaats = lees("Plaats", woonplaats);
    b.land = lees("Land");
    b.telefoon = lees("Telefoon");
    b.telefax = lees("Telefax");
    b.kvk = lees("KvK");
    b.website = lees("Website");
    b.email = lees("EMail");
    b.btwNummer = lees("BTWNummer");
    b.bankrelatie = lees("Bankrelatie");
    b.giro = lees("Giro");
    return b;
}

} // namespace rix::clients::offers

#pragma once
// The firm's own letterhead texts on the made-to-measure prints (name, addresses, telephone,
// fax, registration, VAT and bank numbers): company settings in Rix5.ini, section "Bedr" and the
// company number, one key each. An absent key prints nothing; the name and place default to the
// company's own.
#include <QString>

namespace rix::clients::offers
{

struct HostrelBriefhoofd {
    QString naam, adres, postadres, plaats, land, telefoon, telefax, kvk, website, email, btwNummer,
        bankrelatie, giro;

    // Keys Naam, Adres, Postadres, Plaats, Land, Telefoon, Telefax, KvK, Website, EMail,
    // BTWNummer, Bankrelatie, Giro.
    static HostrelBriefhoofd Lees(int bedrijfsNummer, const QString& bedrijfsNaam,
                                  const QString& woonplaats);
};

} // namespace rix::clients::offers

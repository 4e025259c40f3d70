#pragma once
// TQuickReportOfferteHostrel: one made-to-measure offer as the debtor gets it: the firm's
// letterhead (with the fax block when asked), the addressee, the article lines with their
// measures, the "T" and "L" text lines, and on the offer's last page the total, the VAT and the
// amount to pay.
#include "clients/offers/hostrelbriefhoofd.h"
#include "platform/report/document.h"

#include <QString>
#include <QVariantMap>

namespace rix::db
{
class Database;
}

class TQuickReportOfferteHostrel
{
public:
    static inline const QString Groep = QStringLiteral("DiversenOverzichtenFakturering");

    struct Geadresseerde {
        QString naam, adres, postkodePlaats;
    };

    bool MetFaxhoofd = false;
    rix::clients::offers::HostrelBriefhoofd Briefhoofd;

    // The offer as printed; a document without pages when it is not there.
    rix::report::PageDocument Maak(rix::db::Database& db, qint64 offerte) const;

    // Debtor 60000 gets the offer's delivery name and address; another debtor its post-office
    // box when it has one, else the offer's address.
    static Geadresseerde Adres(const QVariantMap& kop, const QVariantMap& debiteur);
};

#pragma once
// The rules of the hours query and the hours per employee: the filter of each kind of query as
// a typed predicate, the index by kind and order, the week proposed at opening.
#include "platform/db/filter.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace rix::clients::offers
{

enum class UrenSoortOverzicht { Ordernummer, Werknemer, Datum, VrijInvullen };

struct UrenCriteria {
    QString order;     // the order field as typed
    QString werknemer; // the name list's text
    QDate van, tot;
};

// The employee's Kode for a name (without regard to case); nothing for an unknown name.
using WerknemerKode = std::function<std::optional<int>(const QString& naam)>;

// The order number when the text is a whole number other than 0.
std::optional<int> UrenOrdernummer(const QString& tekst);

// The filter of the kind: the order (a whole number other than 0), the employee (a name that
// names one), the period; "Vrij invullen" joins all three. Empty: every row.
rix::db::Filter UrenFilter(UrenSoortOverzicht soort, const UrenCriteria& criteria,
                           const WerknemerKode& werknemerKode);

// "NummerAs", "ManNummerDes", ...; "AllIndex" for "Vrij invullen".
QString UrenIndex(UrenSoortOverzicht soort, bool oplopend);

// The last full week before today: Monday to the last Sunday before today.
std::pair<QDate, QDate> VorigeWeek(const QDate& vandaag);

// The hours of one employee: what the hours per employee show and what a new row takes.
rix::db::Filter WerknemerFilter(int mannummer);

} // namespace rix::clients::offers

/*
 * Translates the choices of the hours form into a filter and an index name, without touching
 * controls or tables itself. UrenFilter begins empty and joins in just the criteria that yield a
 * value, so blank or unknown input widens the result instead of emptying it. VorigeWeek supplies
 * the period the form starts with.
 */
#include "clients/offers/ovruren_regels.h"

#include "platform/sys/formats.h"

namespace rix::clients::offers
{

using rix::db::F;
using rix::db::Filter;

namespace
{
Filter en(const Filter& a, const Filter& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return a && b;
}
} // namespace

std::optional<int> UrenOrdernummer(const QString& tekst)
{
    const auto n = rix::sys::tryStrToInt(tekst.trimmed());
    // " 42 " gives 42; an empty text, letters and 0 give nothing.
    if (!n || *n == 0)
        return std::nullopt;
    return n;
}

Filter UrenFilter(UrenSoortOverzicht soort, const UrenCriteria& c,
                  const WerknemerKode& werknemerKode)
{
    const bool vrij = soort == UrenSoortOverzicht::VrijInvullen;
    Filter f;
    if (soort == UrenSoortOverzicht::Ordernummer || vrij)
        if (const auto n = UrenOrdernummer(c.order))
            f = en(f, F(QStringLiteral("Nummer")) == *n);
    if (soort == UrenSoortOverzicht::Werknemer || vrij)
        if (const auto kode = werknemerKode(c.werknemer))
            f = en(f, F(QStringLiteral("Mannummer")) == *kode);
    // Both end dates count, and the period is added without a test, so Vrij invullen is bounded by
    // it even without order or employee.
    if (soort == UrenSoortOverzicht::Datum || vrij)
        f = en(f, F(QStringLiteral("Datum")) >= c.van && F(QStringLiteral("Datum")) <= c.tot);
    return f;
}

QString UrenIndex(UrenSoortOverzicht soort, bool oplopend)
{
    const QString richting = oplopend ? QStringLiteral("As") : QStringLiteral("Des");
    switch (soort) {
    case UrenSoortOverzicht::Ordernummer:
        return QStringLiteral("Nummer") + richting;
    case UrenSoortOverzicht::Werknemer:
        return QStringLiteral("ManNummer") + richting;
    case UrenSoortOverzicht::Datum:
        return QStringLiteral("Datum") + richting;
    case UrenSoortOverzicht::VrijInvullen:
        break;
    }
    return QStringLiteral("AllIndex");
}

std::pair<QDate, QDate> VorigeWeek(const QDate& vandaag)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: a Wednesday goes back 3 days, a Sunday a
    // whole week, so today is never included.
    const QDate zondag = vandaag.addDays(-vandaag.dayOfWeek());
    return {zondag.addDays(-6), zondag};
}

Filter WerknemerFilter(int mannummer)
{
    return F(QStringLiteral("Mannummer")) == mannummer;
}

} // namespace rix::clients::offers

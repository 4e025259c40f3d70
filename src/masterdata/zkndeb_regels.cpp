#include "masterdata/zkndeb_regels.h"

namespace rix::masterdata
{

using rix::db::F;
using rix::db::Filter;

rix::db::Filter zoekfilterRelatie(const QString& zoek1, const QString& zoek2,
                                  rix::db::CaseOption hoofdletters)
{
    Filter f;
    if (!zoek1.isEmpty())
        f = F(QStringLiteral("Zoekveld1")).StartsWith(zoek1, hoofdletters);
    if (!zoek2.isEmpty()) {
        const Filter f2 = F(QStringLiteral("Zoekveld2")).StartsWith(zoek2, hoofdletters);
        f = f.IsEmpty() ? f2 : (f && f2);
    }
    return f;
}

rix::db::Filter zoekfilterFactuurdebiteur(const QString& zoek1, const QString& zoek2)
{
    return zoekfilterRelatie(zoek1, zoek2, rix::db::CaseSensitive);
}

QString ongeldigeZoekwaardeTekst()
{
    return QStringLiteral("U typt ongeldige waarde(n) in.");
}

} // namespace rix::masterdata

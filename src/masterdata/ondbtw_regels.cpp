/*
 * Keeps the permitted VAT kinds in one list, which both fills the box and decides whether a text
 * is valid.
 */
#include "masterdata/ondbtw_regels.h"

namespace rix::masterdata
{

const QStringList& BtwSoorten()
{
    static const QStringList s{QStringLiteral("Exclusief"), QStringLiteral("Inclusief")};
    return s;
}

bool BtwSoortGeldig(const QString& soort)
{
    return soort.isEmpty() || BtwSoorten().contains(soort);
}

} // namespace rix::masterdata

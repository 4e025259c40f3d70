#pragma once
// Rules of the VAT-code window.
#include <QString>
#include <QStringList>

namespace rix::masterdata
{

// The two kinds of the kind box.
const QStringList& BtwSoorten();
// Entry treats any other kind as no VAT, so a typed kind must be one of the two (an empty one
// is left to the required-field check).
bool BtwSoortGeldig(const QString& soort);
inline const QString BtwSoortOngeldig =
    QStringLiteral("Ongeldige keuze, probeer opnieuw (\"Exclusief\" of \"Inclusief\" s.v.p.)!");

} // namespace rix::masterdata

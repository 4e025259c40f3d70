/*
 * Sets up the creditor search on the shared relation base and keeps the chosen number in
 * Crediteurnummer.
 */
#include "masterdata/zkncred.h"

TZoekencrediteurenform* Zoekencrediteurenform = nullptr;

TZoekencrediteurenform::TZoekencrediteurenform(QWidget* parent)
    : TZoekenRelatieBasis(Instelling("Een crediteur zoeken", "Credprs", "CrediteurNummer", false,
                                     "Er is geen Crediteur geselecteerd"),
                          false, rix::db::CaseSensitive, 0, parent)
{
    setObjectName(QStringLiteral("Zoekencrediteurenform"));
}

bool TZoekencrediteurenform::Teruggeven(const QVariant& kode)
{
    // A value that is no number gives 0, the same as the starting value.
    Crediteurnummer = kode.toInt();
    return true;
}

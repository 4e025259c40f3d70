/*
 * Sets up the search over valuta by Omschrijving and keeps the chosen code as a number in
 * Valutakode, with no table lookup.
 */
#include "masterdata/zknval2.h"

TZoekenValutaForm2* ZoekenValutaForm2 = nullptr;

TZoekenValutaForm2::TZoekenValutaForm2(QWidget* parent)
    : TZoekenOmschrijvingForm(
          rix::dialogs::CodeTabelZoeken(QStringLiteral("Valuta zoeken"), QStringLiteral("valuta"),
                                        QStringLiteral("Kode"), QStringLiteral("Omschrijving"),
                                        QStringLiteral("Er is geen Valuta geslecteerd")),
          parent)
{
}

bool TZoekenValutaForm2::Teruggeven(const QVariant& kode)
{
    // A code that is not a number becomes 0, the starting value.
    Valutakode = kode.toInt();
    return true;
}

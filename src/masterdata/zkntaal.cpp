/*
 * Sets up the search over Talen by Omschrijving and keeps the chosen code in Taalkode for the
 * caller, with no table lookup, so returning a choice succeeds whatever the code.
 */
#include "masterdata/zkntaal.h"

TZoekenTalenForm* ZoekenTalenForm = nullptr;

TZoekenTalenForm::TZoekenTalenForm(QWidget* parent)
    : TZoekenOmschrijvingForm(
          rix::dialogs::CodeTabelZoeken(QStringLiteral("Taal zoeken"), QStringLiteral("Talen"),
                                        QStringLiteral("Kode"), QStringLiteral("Omschrijving"),
                                        QStringLiteral("Er is geen taal geselecteerd")),
          parent)
{
}

bool TZoekenTalenForm::Teruggeven(const QVariant& kode)
{
    Taalkode = kode.toString();
    return true;
}

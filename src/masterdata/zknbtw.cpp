/*
 * Sets up the VAT code search on BTWCD.DB, in order of Kode, and keeps the chosen code in Btwkode
 * for the caller to read.
 */
#include "masterdata/zknbtw.h"

TZoekenBTWcodeForm* ZoekenBTWcodeForm = nullptr;

namespace
{
rix::dialogs::ZoekStamInstelling btwZoeken()
{
    rix::dialogs::ZoekStamInstelling z;
    z.Caption = QStringLiteral("Btwkode zoeken");
    z.Tabel = QStringLiteral("BTWCD.DB");
    z.EigenTabel = true;
    z.Volgorde = QStringLiteral("Kode");
    z.Kolommen = {{QStringLiteral("Kode"), QStringLiteral("Kode"), 60},
                  {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 220},
                  {QStringLiteral("Soort"), QStringLiteral("Soort"), 80}};
    z.Melding = QStringLiteral("Er is geen niks geselecteerd");
    return z;
}
} // namespace

TZoekenBTWcodeForm::TZoekenBTWcodeForm(QWidget* parent)
    : TZoekenOmschrijvingForm(btwZoeken(), parent)
{
}

// Accepts whatever code is handed in, without a check of its own; a null value becomes an empty
// text.
bool TZoekenBTWcodeForm::Teruggeven(const QVariant& kode)
{
    Btwkode = kode.toString();
    return true;
}

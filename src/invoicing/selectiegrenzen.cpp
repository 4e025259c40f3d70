/*
 * Reads typed bounds for the invoicing selections and fetches the selected company's texts for the
 * headings, querying the register anew at each call.
 */
#include "invoicing/selectiegrenzen.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/selectieframe.h"
#include "platform/sys/formats.h"

#include <QLineEdit>

namespace rix::invoicing
{

bool GeheleGrens(QLineEdit* veld, std::optional<int>& grens)
{
    const QString tekst = veld->text().trimmed();
    // Cleared before parsing, so a blank or refused field does not leave an earlier bound behind.
    grens.reset();
    if (tekst.isEmpty())
        return true;
    if (const std::optional<int> w = rix::sys::tryStrToInt(tekst)) {
        grens = *w;
        return true;
    }
    rix::dialogs::Weigeren(veld);
    return false;
}

QString BedrijfsNaam()
{
    return Hoofddatamodule->RixBedrijfDatabase
        ->SelectValue(QStringLiteral("SELECT Naam FROM bdrksn WHERE Nummer = ?"), {BedrijfsNummer})
        .toString();
}

QString BedrijfsPostkodeWoonplaats()
{
    // In SQL a null operand makes the whole concatenation null, so without COALESCE a missing
    // postcode would also lose the town.
    const QVariant v = Hoofddatamodule->RixBedrijfDatabase->SelectValue(
        QStringLiteral("SELECT COALESCE(Postcode, '') || ' ' || COALESCE(Woonplaats, '') AS p FROM "
                       "bdrksn WHERE Nummer = ?"),
        {BedrijfsNummer});
    return v.toString();
}

QString BedrijfsKop()
{
    // The name goes in last, so a "%1" inside it is not replaced.
    return QStringLiteral("Bedrijf  %1  %2").arg(BedrijfsNummer).arg(BedrijfsNaam());
}

} // namespace rix::invoicing

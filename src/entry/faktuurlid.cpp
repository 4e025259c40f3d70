/*
 * Holds the two fixed descriptions, one for sales and one for purchase, that shared entry code
 * works from. A caller takes VerkoopLid or InkoopLid and passes the reference on; the small
 * methods then use the verkoop flag to pick the matching table or registration from the data
 * module handed to them. The descriptions are constant and keep no state of an entry in progress.
 */
#include "entry/faktuurlid.h"

#include "data/hoofddm.h"

namespace rix::entry
{

using rix::data::InvoerLid;

// Like the three methods after it, returns a reference to a table owned elsewhere, reached through
// a pointer in dm that must already be set.
rix::db::Table& FaktuurLid::Batch(THoofddatamodule& dm) const
{
    return verkoop ? *dm.Inbverkperdagboektabel : *dm.Inbinkperdagboektabel;
}

rix::db::Table& FaktuurLid::Hoofd(THoofddatamodule& dm) const
{
    return verkoop ? *dm.Inboekenverkoophoofdtabel : *dm.Inboekeninkoophoofdtabel;
}

rix::db::Table& FaktuurLid::Regels(THoofddatamodule& dm) const
{
    return verkoop ? *dm.InboekenverkoopRegeltabel : *dm.InboekeninkoopRegeltabel;
}

rix::db::Table& FaktuurLid::Relaties(THoofddatamodule& dm) const
{
    return verkoop ? *dm.DebiteurenTabel : *dm.CrediteurenTabel;
}

// Only the chosen side's registration is called; the other side's screen is left as it was.
void FaktuurLid::Registreer(THoofddatamodule& dm, rix::data::FaktuurInvoerScherm* scherm) const
{
    verkoop ? dm.RegistreerVerkoopInvoer(scherm) : dm.RegistreerInkoopInvoer(scherm);
}

// Built on the first call and shared from then on, so references to it stay valid while the
// program runs. The values are matched to the fields of FaktuurLid by position: a field inserted
// halfway shifts everything after it, and between two neighbouring texts the compiler will not
// notice. Change the struct, this list and the one in InkoopLid together.
const FaktuurLid& VerkoopLid()
{
    static const FaktuurLid lid{
        InvoerLid::Verkoop,
        true,
        "vrkpboek",
        "Debiteurnummer",
        "Debprs",
        "DebiteurNummer",
        "KostenPlaats",
        "Debop",
        "DmFaktnr",
        "Rekverkoop",
        "VerkoopKoers",
        "verkoop",
        QStringLiteral("Inboeken verkoopboek"),
        QStringLiteral("Inboeken verkoopboek "),
        QStringLiteral("Debiteur"),
        QStringLiteral("Nieuwe debiteur"),
        QStringLiteral("Een nieuwe debiteur aanmaken"),
        QStringLiteral("Nummer"),
        QStringLiteral("%12.2f"),
        QString(),
        QStringLiteral("U moet eerst een faktuurbedrag opgeven"),
        QStringLiteral("U moet een debiteurnummer invullen !"),
        QStringLiteral("U heeft een niet bestaand debiteurnummer ingevoerd!\rVul alsnog een "
                       "bestaand debiteurnummer in"),
        QStringLiteral("Er is geen \"Rekeningnummer af te dragen BTW\"  voor deze BTW-kode"),
        QStringLiteral("Faktuurnummer komt al een keer voor in openstaande posten debiteuren!"),
        QStringLiteral("Faktuurnummer wordt al een keer gebruikt in verkoopboek!"),
    };
    return lid;
}

// The purchase counterpart, in the same field order. The lid value and the verkoop flag must name
// the same side, since the methods above look only at the flag. Small differences from sales are
// real data, such as the spelling Kostenplaats and the narrower amount format, so copying a value
// across changes the behaviour.
const FaktuurLid& InkoopLid()
{
    static const FaktuurLid lid{
        InvoerLid::Inkoop,
        false,
        "inkpboek",
        "Crediteurnummer",
        "Credprs",
        "CrediteurNummer",
        "Kostenplaats",
        "Credop",
        "CmFaktnr",
        "Rekinkoop",
        "KoopKoers",
        "inkoop",
        QStringLiteral("Inboeken inkoopboek"),
        QStringLiteral("Inboeken inkoopboek"),
        QStringLiteral("Crediteur"),
        QStringLiteral("Nieuwe crediteur"),
        QStringLiteral("Een nieuwe crediteur aanmaken"),
        QStringLiteral("nummer"),
        QStringLiteral("%10.2f"),
        QStringLiteral("Ctrl + Del = Verwijderen van een regel!"),
        QStringLiteral("U moet eerst een faktuurbedrag opgeven!"),
        QStringLiteral("U moet een crediteurnummer invullen !"),
        QStringLiteral("U heeft een niet bestaand crediteurnummer ingevoerd!\rVul alsnog een "
                       "bestaand crediteurnummer in"),
        QStringLiteral("Er is geen \"Rekeningnummer te vorderen  BTW\"  voor deze BTW-kode"),
        QStringLiteral("Faktuurnummer komt al een keer voor in openstaande posten crediteuren!"),
        QStringLiteral("Faktuurnummer wordt al een keer gebruikt in inkoopboek!"),
    };
    return lid;
}

} // namespace rix::entry

#pragma once
// What sets sales entry apart from purchase entry: tables, field names, texts. The selection
// form, the entry form, the booking search and their rules are written once and read the
// member they serve from here.
#include "data/invoerregels.h"

#include <QString>

class THoofddatamodule;

namespace rix::db
{
class Table;
}

namespace rix::entry
{

struct FaktuurLid {
    rix::data::InvoerLid lid;
    bool verkoop;

    // tables and fields
    const char* boekingTabel;   // vrkpboek / inkpboek
    const char* relatieVeld;    // Debiteurnummer / Crediteurnummer (booking)
    const char* relatieTabel;   // Debprs / Credprs
    const char* relatieSleutel; // DebiteurNummer / CrediteurNummer
    const char* kostenplaats;   // KostenPlaats / Kostenplaats (line)
    const char* openPostTabel;  // Debop / Credop
    const char* openPostFaktnr; // DmFaktnr / CmFaktnr
    const char* btwRekening;    // Rekverkoop / Rekinkoop
    const char* koers;          // VerkoopKoers / KoopKoers
    const char* dagboektype;    // verkoop / inkoop

    // texts
    QString kiesCaption; // selection form
    QString invoerCaption;
    QString relatieLabel; // "Debiteur"
    QString relatieItem;  // "Nieuwe debiteur"
    QString relatieHint;  // speed button
    QString nummerTitel;  // booking search: relation number column
    QString totaalFormaat;
    QString gridHint;
    QString eerstBedrag; // entering the grid without an amount
    QString geenRelatie;
    QString onbekendeRelatie;
    QString geenBtwRekening;
    QString dubbelOpenPost;
    QString dubbelBoeking;

    rix::db::Table& Batch(THoofddatamodule& dm) const;
    rix::db::Table& Hoofd(THoofddatamodule& dm) const;
    rix::db::Table& Regels(THoofddatamodule& dm) const;
    rix::db::Table& Relaties(THoofddatamodule& dm) const;
    void Registreer(THoofddatamodule& dm, rix::data::FaktuurInvoerScherm* scherm) const;
};

const FaktuurLid& VerkoopLid();
const FaktuurLid& InkoopLid();

} // namespace rix::entry

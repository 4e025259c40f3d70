#pragma once
// The check that runs when the cursor enters a column of a memorial or statement line grid:
// an amount on the relation's side of a relation line without invoice is cleared, every
// code is looked up, and a line's invoice has its rate and open amount taken over (or a
// typed amount compared with what is open). Both grids share the columns up to the VAT
// code; what differs (amount fields, words, the place of the VAT check) is the KolomOpzet.
#include "data/invoerregels.h"

#include <QString>
#include <QStringList>
#include <optional>

class THoofddatamodule;

namespace rix::entry
{

// The columns memorial and statement grids have in common.
namespace RegelKolom
{
enum : int { Nr, Datum, Rekeningnummer, Debnr, Crednr, Koers, Faktnr, BtwKode };
}

struct KolomOpzet {
    rix::data::InvoerLid lid;
    const char* bedrag[2];  // amount field per side (Zijde::Crediteur, Zijde::Debiteur)
    int bedragKolom[2];     // its column
    QString woord[2];       // the amount in the over/underpayment warning
    bool btwLaatst = false; // the VAT code is looked up after the invoices
};

struct KolomUitkomst {
    // A value that was not found: the cursor goes to this column and navigation is skipped.
    std::optional<int> stop;
    QStringList meldingen; // warnings to show, in order
};

class RegelKolomControle
{
public:
    RegelKolomControle(THoofddatamodule& dm, KolomOpzet opzet) : dm_(dm), opzet_(opzet) {}

    // kolom: where the cursor stands; vorigeKolom: the column left last; klik: a mouse
    // click runs it (no messages then).
    KolomUitkomst Voer(int kolom, int vorigeKolom, bool klik);

    // Set while a zero proposal is written: the module refuses it (code "D" or "C") and the
    // cursor goes to the invoice column.
    std::optional<int> KolomBijFout;

private:
    THoofddatamodule& dm_;
    KolomOpzet opzet_;
};

} // namespace rix::entry

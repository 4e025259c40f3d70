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
inline constexpr int Nr = 0, Datum = 1, Rekeningnummer = 2, Debnr = 3, Crednr = 4, Koers = 5,
                     Faktnr = 6, BtwKode = 7, Kostenplaats = 10, BtwBedrag = 11, Omschrijving = 12;
} // namespace RegelKolom

// Where the cursor goes after entering a column: one jump; the grid runs the check again
// for the column it lands in, so jumps chain.
struct Sprong {
    int kolom;
    bool nieuweRegel = false;   // a line is appended first (the cursor on its column 1)
    bool volgendeRegel = false; // column kolom of the next line
    bool operator==(const Sprong&) const = default;
};

// How a cell of a line grid is painted.
enum class CelKleur { Grid, Teal, LichtGeel, Venster };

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

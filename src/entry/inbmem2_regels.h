#pragma once
// The rules of memorial entry's line grid and save: the column check that looks a line's
// values up and takes an invoice over, the navigation past columns that do not apply to
// the kind of line, the cell colours, and the save's scans and invoice passes.
#include "entry/regelscan.h"

#include <QStringList>
#include <optional>

class THoofddatamodule;

namespace rix::entry
{

// The columns of the memorial line grid.
namespace MemKolom
{
enum : int {
    Nr,
    Datum,
    Rekeningnummer,
    Debnr,
    Crednr,
    Koers,
    Faktnr,
    BtwKode,
    DebetV,
    CreditV,
    Kostenplaats,
    BtwBedrag,
    Omschrijving,
    Aantal
};
}

// Which cells of a line are filled: what navigation and colours look at.
struct RegelVulling {
    bool rekening = false;
    bool debnr = false;
    bool crednr = false;
    bool debetV = false;
    bool creditV = false;
    bool btwKode = false;
    static RegelVulling Van(const RegelWaarde& regel);
};

// The column the cursor ends in after entering kolom, coming from vorigeKolom: the six
// skipping rules in their order, each on the column the previous one left.
int MemNavigeer(const RegelVulling& vulling, int kolom, int vorigeKolom);

enum class CelKleur { Grid, Teal, LichtGeel, Venster };
CelKleur MemCelKleur(int kolom, const RegelVulling& vulling, bool invoerBezig);

// The save's six scans, in order; existence is looked up with bound queries.
QList<RegelControle> MemoriaalScans(rix::db::Database& db);
// The invoice pass of one side: creditors on DebetV, debtors on CreditV.
FaktuurPass MemoriaalPass(rix::data::Zijde zijde);

struct KolomUitkomst {
    // A value that was not found: the cursor goes to this column and navigation is skipped.
    std::optional<int> stop;
    QStringList meldingen; // warnings to show, in order
};

// The check that runs when the cursor enters a column during entry or change, on the
// module's memorial line component.
class MemKolomControle
{
public:
    explicit MemKolomControle(THoofddatamodule& dm) : dm_(dm) {}

    // kolom: where the cursor stands; vorigeKolom: the column left last; klik: a mouse
    // click runs it (no messages then).
    KolomUitkomst Voer(int kolom, int vorigeKolom, bool klik);

    // Set before a zero proposal is written: the module refuses it (code "D" or "C") and the
    // cursor goes to the invoice column.
    std::optional<int> KolomBijFout;

private:
    THoofddatamodule& dm_;
};

} // namespace rix::entry

#pragma once
// The rules of memorial entry's line grid and save: the column check that looks a line's
// values up and takes an invoice over, the navigation past columns that do not apply to
// the kind of line, the cell colours, and the save's scans and invoice passes.
#include "entry/regelkolom.h"
#include "entry/regelscan.h"

#include <QStringList>
#include <optional>

class THoofddatamodule;

namespace rix::entry
{

// The columns of the memorial line grid.
namespace MemKolom
{
using namespace RegelKolom;
inline constexpr int DebetV = 8, CreditV = 9, Aantal = 13;
} // namespace MemKolom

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

CelKleur MemCelKleur(int kolom, const RegelVulling& vulling, bool invoerBezig);

// The save's six scans, in order; existence is looked up with bound queries.
QList<RegelControle> MemoriaalScans(rix::db::Database& db);
// The invoice pass of one side: creditors on DebetV, debtors on CreditV.
FaktuurPass MemoriaalPass(rix::data::Zijde zijde);

// The column check of the memorial grid: creditors on DebetV, debtors on CreditV, the VAT
// code looked up before the invoices.
KolomOpzet MemoriaalOpzet();

class MemKolomControle : public RegelKolomControle
{
public:
    explicit MemKolomControle(THoofddatamodule& dm) : RegelKolomControle(dm, MemoriaalOpzet()) {}
};

} // namespace rix::entry

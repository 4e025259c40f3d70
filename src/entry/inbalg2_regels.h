#pragma once
// The rules of bank, cash and giro statement entry: the line grid's columns, the jumps past
// columns that do not apply to the kind of line, the cell colours, the save's scans and
// invoice passes, and the opening balance a new statement is offered.
#include "entry/inbmem2_regels.h"
#include "entry/regelkolom.h"
#include "entry/regelscan.h"
#include "platform/sys/money.h"

#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::entry
{

// The columns of the statement line grid.
namespace AlgKolom
{
using namespace RegelKolom;
inline constexpr int OntvangstV = 8, UitGaveV = 9, AfbKode = 13, Aantal = 14;
} // namespace AlgKolom

// The column check of the statement grid: creditors on UitGaveV, debtors on OntvangstV, the
// VAT code looked up last.
KolomOpzet AfschriftOpzet();

// Which cells of a statement line are filled.
struct AfschriftVulling {
    bool rekening = false;
    bool debnr = false;
    bool crednr = false;
    bool ontvangst = false;
    bool uitgave = false;
    bool btwKode = false;
    bool grootboekRegel() const { return rekening && !debnr && !crednr; }
    static AfschriftVulling Van(const RegelWaarde& regel);
};

// opLaatsteRegel: the line table stands at its end (on the last line).
Sprong AlgNavigeer(const AfschriftVulling& vulling, int kolom, int vorigeKolom,
                   bool kostenplaatsVerplicht, bool opLaatsteRegel);

CelKleur AlgCelKleur(int kolom, const AfschriftVulling& vulling, bool invoerBezig,
                     bool kostenplaatsVerplicht);

// The save's six scans, in order.
QList<RegelControle> AfschriftScans(rix::db::Database& db);
// The invoice pass of one side: creditors on UitGaveV, debtors on OntvangstV.
FaktuurPass AfschriftPass(rix::data::Zijde zijde);

struct AfschriftSleutel {
    int dagboek = 0;
    int boekjaar = 0;
    int periode = 0;
    int afschriftnr = 0;
};

// The closing balance of the journal's stored statement just before the given one, in
// Boekjaar, Periode, Afschriftnr order; nothing when there is none. hoofdTabel is the
// table set's statement table.
std::optional<rix::sys::Money> VorigEindSaldo(rix::db::Database& db, const QString& hoofdTabel,
                                              const AfschriftSleutel& sleutel);
// The ledger balance of an account: its mutations' debit less credit, over all years.
rix::sys::Money GrootboekSaldo(rix::db::Database& db, const QString& rekening);
// The journal's ledger account (GBRnummer), empty when it has none.
QString DagboekRekening(rix::db::Database& db, int dagboek);
// The description of a ledger account, empty when there is none.
QString AfschriftRekeningOmschrijving(rix::db::Database& db, const QString& rekening);
// The name of the side's relation with this number; nothing when the number is empty or no
// relation of that side has it.
std::optional<QString> AfschriftRelatie(rix::db::Database& db, rix::data::Zijde zijde,
                                        const QVariant& nummer);
// What a new statement starts with: the previous statement's closing balance, else the
// balance of the journal's account, else 0.
rix::sys::Money BeginSaldoVoorstel(rix::db::Database& db, const QString& hoofdTabel,
                                   const AfschriftSleutel& sleutel);

} // namespace rix::entry

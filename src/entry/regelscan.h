#pragma once
// The save checks of memorial and statement entry over the lines of one booking, as
// tables: each check walks the lines from the first and stops at the first that offends
// it; the invoice passes look every relation line's invoice up among the open items.
// Lines are read from the line component's rows without moving its cursor.
#include "data/invoerregels.h"
#include "platform/sys/money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace rix::db
{
class Database;
class DataSet;
} // namespace rix::db

namespace rix::entry
{

// A total of the entry screens: "%12.2f" with the decimal comma.
QString TotaalTekst(rix::sys::Money bedrag);

// Every refusal of a save ends with this line.
inline const QString KanNietOpslaan = QStringLiteral("\rKan de gegevens niet opslaan!");

// The values of one line by field name.
using RegelWaarde = std::function<QVariant(const QString& veld)>;

// A cell is filled when its text is not empty.
bool Gevuld(const QVariant& waarde);

struct RegelControle {
    std::function<bool(const RegelWaarde& regel)> fout;
    QString tekst; // %1 is the line's position in the booking
    int kolom;     // the grid column the cursor goes to
};

struct ScanWeigering {
    int regel = 0; // 1-based position of the offending line
    int kolom = 0;
    QString melding; // ends with KanNietOpslaan
};

// The checks in their order, each over all lines; the first offence refuses.
std::optional<ScanWeigering> ScanRegels(rix::db::DataSet& regels,
                                        const QList<RegelControle>& controles);

// One side's invoice pass: the lines with a relation, looked up in that side's open items.
struct FaktuurPass {
    rix::data::Zijde zijde;
    QString relatieVeld; // Crednr / Debnr
    QString bedragVeld;  // the amount compared with the open amount
    QString woord;       // "Creditbedrag", "uitgavebedrag", ...
    int kolom;           // the invoice column
};

struct PassUitkomst {
    std::optional<ScanWeigering> weigering;
    // The first over- or underpayment, "... \rzie regel n"; the save goes on after it.
    QString waarschuwing;
};

// Every relation line is looked up, also after a warning: a later unknown invoice refuses.
PassUitkomst ControleerFakturen(rix::db::Database& db, rix::db::DataSet& regels,
                                const FaktuurPass& pass);

// A stored booking of the journal, year and period in the booking table (the memorial table
// or the table set's statement table) has this number already.
bool VolgnrInGebruik(rix::db::Database& db, const QString& hoofdTabel, const QVariant& dagboek,
                     const QVariant& boekjaar, const QVariant& periode, int volgnr);

} // namespace rix::entry

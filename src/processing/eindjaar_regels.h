#pragma once
// The year-end run without a screen: the ledger mutations up to a book year and period are
// wiped, or folded into one opening mutation per balance account ("Balans") and one for the
// profit-and-loss result ("Saldo W- en V"), through the work table TempGbr. One transaction.
#include "platform/db/database.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace rix::processing
{

// What the form's entries say, as typed.
struct EindeJaarInvoer {
    QString jaar, periode;
    bool balansFormeren = false;
    QString rekeningnummer, rekeningOmschrijving; // the result account and its description
    QString balansjaar, balansperiode, datum, dagboekkode;
};

// A refused entry: the field to go back to and the text.
struct EindeJaarWeigering {
    enum Veld { Jaar, Periode, Rekeningnummer, Balansjaar, Balansperiode, Datum, Dagboekkode };
    Veld veld;
    QString melding;
};

// The entry checks in their order; nothing when the run may start.
std::optional<EindeJaarWeigering> controleerInvoer(const EindeJaarInvoer& invoer);

// Every account is classified "Balans" or "Winst & Verlies" (trimmed, case ignored).
bool rekeningenGeclassificeerd(rix::db::Database& db);
QString nietGeclassificeerdMelding();

// The run's parameters, read from the checked entries.
struct EindeJaarOpdracht {
    int jaar = 0, periode = 0;
    bool balansFormeren = false;
    QString resultaatrekening;
    int balansjaar = 0, balansperiode = 0;
    QDate datum;
    int dagboekkode = 0;
    QString boeksoort; // the journal's Afkorting
};

struct EindeJaarUitkomst {
    int verwijderd = 0;        // selected mutations
    int geschreven = 0;        // opening mutations written
    rix::sys::Money resultaat; // debit minus credit of the profit-and-loss mutations
};

// Empties (or makes) the connection's work table TempGbr.
void leegWerktabel(rix::db::Database& db);

// The run in one transaction: selection Boekjaar <= jaar and Periode <= periode, each by
// itself. `voortgang` is told the number of selected rows, then each row handled. Throws
// VerwerkFout (database text and "Verwerken procedure wordt afgebroken!!"); rolled back.
EindeJaarUitkomst eindejaarsRun(rix::db::Database& db, const EindeJaarOpdracht& opdracht,
                                const std::function<void(int totaal, int gedaan)>& voortgang = {});

} // namespace rix::processing

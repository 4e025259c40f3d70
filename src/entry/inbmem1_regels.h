#pragma once
// The rules of the memorial journal selection: which journals it offers, the checks of
// "&Boeken" in their order, and the batch row of the chosen journal period.
#include "platform/db/filter.h"

#include <QList>
#include <QString>

namespace rix::db
{
class Database;
class Table;
} // namespace rix::db

namespace rix::entry
{

// Memorial journals: Dagboektype "Memoriaal" (case ignored) without a counter account.
rix::db::Filter MemoriaalDagboekFilter();
// Journals of one type (case ignored) without a counter account: statement entry's list.
rix::db::Filter DagboekFilter(const QString& dagboekType);

struct SelectieMelding {
    QString tekst;
    bool alleenJa = false; // its only button is "&Ja" (else OK)
};

enum class SelectieFocus { Geen, Periode, Boekjaar };

struct BoekenUitkomst {
    QList<SelectieMelding> meldingen; // warnings, in order
    bool doorgaan = false;            // the entry form may open
    SelectieFocus focus = SelectieFocus::Geen;
    int boekjaar = 0;
    int periode = 0;
};

struct BoekenInvoer {
    QString dagboek;
    QString boekjaar;
    QString periode;
    int huidigJaar = 0; // the calendar year of today
    int bedrijfsnummer = 0;
    // statement entry also needs the exchange-difference and payment-discount accounts (its
    // processing posts to them)
    bool koersVerschil = false;
    // statement entry compares the year as typed with the calendar year, before it is
    // checked as a number
    bool jaarAlsTekst = false;
    // statement entry: a period after this one is refused as the invoice run refuses it
    // (0: no bound)
    int hoogstePeriode = 0;
};

// The checks of "&Boeken": the fields filled, period and year whole numbers of at least 1,
// the year against the calendar year (a warning only; with jaarAlsTekst the text as typed,
// before the year is checked as a number), the company's control accounts
// set and existing in the ledger (with koersVerschil also exchange differences and payment
// discount); every account problem is named in one message.
BoekenUitkomst ControleerBoeken(const BoekenInvoer& invoer, rix::db::Database& bedrijven,
                                rix::db::Database& bedrijf);

// Positions the batch component on the journal period's row, appending and storing it at
// once when it is missing (nothing stays pending when storing fails).
void ZorgVoorBatch(rix::db::Table& batches, int dagboek, int boekjaar, int periode);

// Removes the journal period's row when the period holds no booking (the window that made it
// closed without one); a save makes the row anew, and the row is locked before the bookings
// are counted, as processing does when it empties a period.
void VerwijderLegeBatch(rix::db::Database& db, const QString& batchTabel, const QString& hoofdTabel,
                        int dagboek, int boekjaar, int periode);

} // namespace rix::entry

#pragma once
// The rebuild of the payments in transit (BowDeb, BowCred) from the payment lines that exist:
// statement lines of the bank, cash and giro journals, memorial lines and the lines of
// creditor payment batches. Both tables are emptied and refilled in one transaction, so a
// failure leaves them as they were.
#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <functional>

namespace rix::processing
{

struct BetalingenBron {
    QString tabel;
    bool memoriaal = false;
    bool batch = false;
};

// bnkbkrg, kasrg, Girorg, Memrg, BatchRgl: the order the rebuild reads them.
const QList<BetalingenBron>& betalingenBronnen();

// What the screen shows while the rebuild runs.
struct Voortgang {
    std::function<void(const QString& tabel, int rijen)> bron; // a source starts
    std::function<void()> rij;                                 // a row is done
};

// Reads one source into the two tables: a row naming a creditor and an invoice gives a
// BowCred row (and nothing else), otherwise a journal line naming a debtor and an invoice a
// BowDeb row.
void CollectPaymentsInTransit(rix::db::Database& db, const BetalingenBron& bron,
                              const Voortgang& voortgang);

// Empties both tables and reads every source, in one transaction. Throws the database error.
void herbouwBetalingenOnderweg(rix::db::Database& db, const Voortgang& voortgang);

} // namespace rix::processing

#pragma once
// The master-data dialogs the entry screens open from a field: the relation searches and the
// insert action of the ledger, debtor and creditor windows. Each returns what the user chose
// or stored, or nothing when the dialog was cancelled.
#include "data/invoerregels.h"

#include <QString>
#include <optional>

class QWidget;

namespace rix::entry
{

// "Een debiteur zoeken" / "Een crediteur zoeken": the chosen relation number.
std::optional<int> ZoekRelatie(rix::data::Zijde zijde, QWidget* parent);

// The maintenance window opened on a new record and shown modally; the number it stored
// (its Nieuw...Geldig flag set afterwards).
std::optional<QString> NieuweRelatie(rix::data::Zijde zijde, QWidget* parent);
std::optional<QString> NieuweGrootboekrekening(QWidget* parent);

} // namespace rix::entry

#pragma once
// The narrowing rules of the master-data searches, apart from the dialogs.
#include "platform/db/filter.h"

#include <QString>

namespace rix::dialogs
{

// Kind A: the description starts with the typed text, case ignored; empty text: no filter.
// The text is a literal prefix (a quote or "*" is an ordinary character).
rix::db::Filter OmschrijvingFilter(const QString& veld, const QString& tekst);

// Kind B, the ledger-account searches: the radio group "Zoeken op".
enum class GrootboekZoekenOp { Zoekkode = 0, Omschrijving = 1, Nummer = 2 };
// The order of the list: "Omschrijving;ZoekKode", or the account number for "Nummer".
QString GrootboekVolgorde(GrootboekZoekenOp op);
// The filter of the enabled edit; the account number is text, so 80 finds 80, 800, 8000.
rix::db::Filter GrootboekFilter(GrootboekZoekenOp op, const QString& tekst);

} // namespace rix::dialogs

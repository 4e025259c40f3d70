#pragma once
// The order lists ("Bestellijst"): per debtor the articles of its assortment, per creditor the
// articles it supplies, with an empty column to write quantities in. One implementation; the
// twins differ only in the settings below.
#include "platform/report/document.h"

#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

enum class BestellijstSoort { Debiteur, Crediteur };

// Bounds of relation numbers (up to 15 digits); an empty one does not limit.
struct BestellijstBereik {
    std::optional<qint64> van;
    std::optional<qint64> tot;
};

rix::report::PageDocument bestellijst(rix::db::Database& db, BestellijstSoort soort,
                                      const BestellijstBereik& bereik);

// The range message on leaving a bound while the upper one is below the lower one; empty
// when the bounds are fine.
QString bestellijstBereikFout(BestellijstSoort soort, const BestellijstBereik& bereik,
                              bool vanVerlaten);

} // namespace rix::invoicing

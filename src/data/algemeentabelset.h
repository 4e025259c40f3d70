#pragma once
// The table set of the common bank, cash and giro entry and processing screens: which tables
// the five program-wide Algemeen... names point at while such a screen is open.
#include <QString>

namespace rix::data
{

enum class AlgemeenBoek { Bank, Kas, Giro };
struct AlgemeenTabelSet {
    QString perDagboekTabel, hoofdTabel, regelTabel, boekNaam, dagboekType;
    int helpContext; // of the entry screen
};
AlgemeenTabelSet algemeenTabelSet(AlgemeenBoek boek, bool verwerken);
// Puts the table set into the five program-wide Algemeen... names before the screen opens;
// returns the entry screen's help context.
int kiesAlgemeenTabelSet(AlgemeenBoek boek, bool verwerken);

} // namespace rix::data

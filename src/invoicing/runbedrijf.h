#pragma once
// The company settings every invoice run needs, read once from the company register; a run that
// needs more extends the struct and reads its own fields from the same row, which the settings
// keep: a run handed the settings of another run takes its extras from that row.
#include "invoicing/veldrij.h"

#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// bdrksn of the selected company as the runs book and print it.
struct RunBedrijf {
    QString naam, woonplaats;
    QString gbBtwHoog, gbBtwLaag; // GBNummerBTWHoog, GBNummerBTWLaag
    QString rekeningDebiteur, rekeningKoersVerschil;
    double tariefHoog = 0, tariefLaag = 0; // BTWHoog, BTWLaag in percent
    VeldRij rij; // the company's row as read; empty for settings made up by the caller

    // The company's row; empty when the register does not hold it.
    static VeldRij leesRij(rix::db::Database& bedrijven, int bedrijfsNummer);
    // Takes the shared fields from the company's row, and keeps the row.
    void neemOver(const VeldRij& rij);
};

} // namespace rix::invoicing

#pragma once
// The invoicing constants of AanvBkn as the price rule, the direct debit and the invoices read
// them: the first row, or zeros and empty texts when there is none.
#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct Verkoopkonstanten {
    double korting1 = 0; // delivery condition 1
    double korting2 = 0; // delivery condition 2
    double korting3 = 0; // delivery condition 9
    QString rekeningNrInc;
    QString incassoOpdrachtgever;
    QString incassoOmschrijving;
    QString btwNummerEigen;

    static Verkoopkonstanten Lees(rix::db::Database& db);
};

} // namespace rix::invoicing

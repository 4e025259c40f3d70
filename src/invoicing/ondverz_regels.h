#pragma once
// The rules of the delivery addresses (verzadr) without a screen: the number of a new address
// and the list.
#include "platform/report/document.h"

namespace rix::db
{
class Database;
class Table;
} // namespace rix::db

namespace rix::invoicing
{

class VerzendAdresNummer
{
public:
    // The debtor's highest address number + 1; 1 for a debtor without addresses. The numbers
    // of deleted addresses are not taken again.
    static int Volgende(rix::db::Database& db, int debnr);
    // Posts the new address on which the table stands (insert state, the debtor's number set)
    // with the next number, taken inside the save's transaction; when another workstation took
    // that number meanwhile, the next one. Throws on any other failure with the row still
    // pending. The number given.
    static int Bewaar(rix::db::Table& verzadr);
};

// The list "Verzend adres per debiteur" (TQuickReportVerzAdr) over the whole table.
rix::report::PageDocument verzendAdressenLijst(rix::db::Database& db);

} // namespace rix::invoicing

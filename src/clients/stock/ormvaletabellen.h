#pragma once
// The tables of the wholesaler's order module (variant "9"): the article extension, the shipping
// codes and each order's code, and the stock ledger with its totals.

namespace rix::clients::stock
{

// Adds the tables to the catalogue; later calls do nothing.
void registerOrmvaleTabellen();

} // namespace rix::clients::stock

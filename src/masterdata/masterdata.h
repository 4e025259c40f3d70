#pragma once
// Master data and relations: ledger accounts, journals, VAT codes, currencies, cost centres,
// debtors, creditors, representatives and the other code tables. The one header through which other
// folders and the main menu reach this folder.

#include "data/verwijdercontrole.h"
#include "dialogs/zkngbr2.h"
#include "dialogs/zoekstam.h"
#include "masterdata/checkrekeningnummer.h"
#include "masterdata/ondcred.h"
#include "masterdata/onddeb.h"
#include "masterdata/ondgbr.h"
#include "masterdata/ondtaal.h"
#include "masterdata/zknbtw.h"
#include "masterdata/zkncred.h"
#include "masterdata/zkndeb.h"
#include "masterdata/zkntaal.h"
#include "masterdata/zknval2.h"

namespace rix::dialogs
{
class ScreenRegistry;
}

namespace rix::masterdata
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();

// The menu items this folder serves, with the functions that open their screens.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

} // namespace rix::masterdata

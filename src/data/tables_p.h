#pragma once
// The table definitions of this folder, in the catalogue's vocabulary.
#include "platform/db/catalogue.h"

namespace rix::data::tabledefs
{

// The catalogue's builders are the one vocabulary for table definitions.
using rix::db::dateField;
using rix::db::FieldDef;
using rix::db::FieldType;
using rix::db::floatField;
using rix::db::IndexDef;
using rix::db::intField;
using rix::db::logicalField;
using rix::db::moneyField;
using rix::db::smallIntField;
using rix::db::TableDef;
using rix::db::textField;
using rix::db::timeField;

// Each owner file adds its tables through this.
void add(TableDef def);

void registerRegisterTables();
void registerMasterTables();
void registerEntryTables();
void registerOpenItemTables();
void registerInvoicingTables();

} // namespace rix::data::tabledefs

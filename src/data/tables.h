#pragma once
// Tables of the shared data module: the company register and every per-company table
// the module keeps a dataset on.
#include <QStringList>

namespace rix::data
{

// Adds the tables to the program-wide catalogue; later calls do nothing.
void registerTables();

// Canonical names of the tables this folder registers, in registration order.
QStringList registeredTableNames();

} // namespace rix::data

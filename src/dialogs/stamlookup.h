#pragma once
// The lookup box of a maintenance window: it lists key and description of another table and
// stores the chosen key; the Delete key empties the stored field.
#include "platform/ui/dbcontrols.h"

class TOnderhoudStamForm;

namespace rix::dialogs
{

rix::ui::DBLookupComboBox* MaakStamLookup(TOnderhoudStamForm* venster, QWidget* panel,
                                          const QString& naam, const QString& veld,
                                          rix::db::DataSet* lijst, const QString& sleutel,
                                          const QString& omschrijving);

} // namespace rix::dialogs

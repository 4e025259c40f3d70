#pragma once
// The article windows' data panel (the standard one and the client modules' own): labelled
// edits and choices in the rows of a two-column grid, and the three code lists they choose from.
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// An edit named veld + "Edit" in the panel's next row, with its label when one is given;
// lengte 0: no limit. The panel's layout is a QGridLayout.
QLineEdit* PaneelVeld(QWidget* paneel, const QString& veld, const QString& label, int lengte);
// A choice named veld + "ComboBox" of an empty entry and the values, in the panel's next row.
QComboBox* PaneelKeuze(QWidget* paneel, const QString& veld, const QString& label,
                       const QStringList& waarden);
// Fills the article group (by description), NZI and warehouse (code and description) choices,
// each after an empty entry; the item data is the code.
void VulArtikelKeuzes(rix::db::Database& db, QComboBox* groep, QComboBox* nzi, QComboBox* magazijn);

} // namespace rix::invoicing

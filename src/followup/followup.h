#pragma once
// Debtor and creditor follow-up: open items, balance lists, ageing, reminders, history and payment
// orders. The one header through which other folders and the main menu reach this folder.

#include <QStringList>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace rix::db
{
class Database;
}

namespace rix::dialogs
{
class ScreenRegistry;
}

namespace rix::followup
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();

// The menu items this folder serves, with the functions that open their screens.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

// The invoice copy a double click on a debtor's item shows (variant "1"); invoicing installs
// it. Without one the double click does nothing.
using FactuurKopieTonen = std::function<void(qint64 faktuurnummer, QWidget* parent)>;
void SetFactuurKopieTonen(FactuurKopieTonen tonen);

// The employee names the reminders offer (variant "5"), in key order; the module that keeps the
// employees installs it. Without one the list stays empty and a name may be typed.
using WerknemerNamen = std::function<QStringList(rix::db::Database& db)>;
void RegistreerWerknemerNamen(WerknemerNamen namen);

} // namespace rix::followup

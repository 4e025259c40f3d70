#pragma once
// Debtor and creditor follow-up: open items, balance lists, ageing, reminders, history and payment
// orders. The one header through which other folders and the main menu reach this folder.

#include <QtGlobal>
#include <functional>

class QWidget;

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

} // namespace rix::followup

#pragma once
// Which screen each menu item opens. The shell's own items have a row in menutable.cpp; a
// subsystem registers its items in its registerScreens(). An item without a screen stays in the
// menu, disabled, until its screen exists.
#include "dialogs/screenregistry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class THoofdmenu;

namespace rix::app
{

using ScreenOpener = std::function<void(THoofdmenu&)>;

struct MenuScreen {
    QString item; // objectName of the menu item (menutree.cpp)
    ScreenOpener open;
};

// The shell's own items.
const std::vector<MenuScreen>& menuScreens();

// Every subsystem's screens, each claimed for a set of variant codes (the menu asks with the
// installation's VariantKode), and the items each lists as not built yet.
const rix::dialogs::ScreenRegistry& subsystemScreens();
// The shell's items whose screen is not built yet (maintenance and client modules).
const QStringList& shellItemsNotBuiltYet();

} // namespace rix::app

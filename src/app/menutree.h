#pragma once
// The main menu as data: every menu, item and separator with its caption, help context and
// the screen it opens. The main window builds its menu bar from this list; the screens are
// connected in menutable.cpp.
#include <span>

namespace rix::app
{

enum class MenuKind { Menu, Item, Separator };

struct MenuItemDef {
    MenuKind kind;
    const char* parent;  // objectName of the menu it hangs in; nullptr for the menu bar
    const char* name;    // objectName of the item (handler: name + "Click")
    const char* caption; // with its accelerator marks
    int helpContext;     // 0: none
    const char* screen;  // the screen or action it opens, for reference
};

// In menu order.
std::span<const MenuItemDef> menuTree();
// nullptr when no item has that name.
const MenuItemDef* findMenuItem(const char* name);

} // namespace rix::app

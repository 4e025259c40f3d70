// Every menu item that opens something is served by the shell or a subsystem, or is listed by
// its owner as not built yet: never both, never twice, never a name the menu does not have.
#include "app/menutable.h"
#include "app/menutree.h"

#include <QSet>
#include <gtest/gtest.h>

using rix::app::MenuItemDef;
using rix::app::MenuKind;
using rix::app::MenuScreen;
using rix::app::menuScreens;
using rix::app::menuTree;
using rix::app::shellItemsNotBuiltYet;
using rix::app::subsystemScreens;

TEST(MenuTable, EveryItemIsRegisteredOrListedAsNotBuiltYet)
{
    QStringList claimed;
    for (const MenuScreen& s : menuScreens())
        claimed << s.item;
    // An item claimed per variant code counts once; the registry keeps those claims apart.
    for (const QString& item : subsystemScreens().items())
        claimed << item;
    claimed << shellItemsNotBuiltYet();

    QSet<QString> items;
    for (const MenuItemDef& d : menuTree())
        if (d.kind == MenuKind::Item)
            items.insert(QString::fromLatin1(d.name));

    QSet<QString> seen;
    for (const QString& c : claimed) {
        EXPECT_TRUE(items.contains(c)) << "no such menu item: " << c.toStdString();
        EXPECT_FALSE(seen.contains(c)) << "claimed twice: " << c.toStdString();
        seen.insert(c);
    }
    for (const QString& item : items)
        EXPECT_TRUE(seen.contains(item)) << "neither registered nor listed: " << item.toStdString();
}

#pragma once
// Which screen each menu item opens. An item without a row in menuScreens() stays in the
// menu, disabled, until its screen exists; connecting a screen is one row there.
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class THoofdmenu;

using ScreenOpener = std::function<void(THoofdmenu&)>;

struct MenuScreen {
    const char* item; // objectName of the menu item (menutree.cpp)
    ScreenOpener open;
};

const std::vector<MenuScreen>& menuScreens();

enum class ScreenCursor { Default, HourGlassWhileCreating };

// The usual handler: create the screen without owner in its program-wide variable, show it
// modally and let it free itself when it closes. The hourglass, when asked for, shows while
// the screen is being made and is gone before the user has to act.
template <class F> ScreenOpener showModal(F*& global, ScreenCursor cursor = ScreenCursor::Default)
{
    return [&global, cursor](THoofdmenu&) {
        std::optional<rix::ui::HourGlass> wait;
        if (cursor == ScreenCursor::HourGlassWhileCreating)
            wait.emplace();
        if constexpr (std::is_base_of_v<rix::ui::Form, F>) {
            F* form = rix::ui::createForm(global);
            form->setDefaultCloseAction(rix::ui::CloseAction::Free);
            wait.reset();
            form->exec();
        } else {
            auto* form = new F();
            form->setAttribute(Qt::WA_DeleteOnClose);
            global = form;
            QPointer<F> guard(form);
            wait.reset();
            rix::ui::execModal(form);
            if (guard)
                guard->close();
            if (global == form)
                global = nullptr;
        }
    };
}

// Hourglass from before the screen is made until it closed, also when it fails.
inline ScreenOpener withHourGlass(ScreenOpener open)
{
    return [open = std::move(open)](THoofdmenu& menu) {
        rix::ui::HourGlass wait;
        open(menu);
    };
}

// The table set of the common bank, cash and giro entry and processing screens.
enum class AlgemeenBoek { Bank, Kas, Giro };
struct AlgemeenTabelSet {
    QString perDagboekTabel, hoofdTabel, regelTabel, boekNaam, dagboekType;
    int helpContext; // of the entry screen
};
AlgemeenTabelSet algemeenTabelSet(AlgemeenBoek boek, bool verwerken);
// Puts the table set into the five program-wide Algemeen... names before the screen opens;
// returns the entry screen's help context.
int kiesAlgemeenTabelSet(AlgemeenBoek boek, bool verwerken);

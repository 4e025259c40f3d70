#pragma once
// Which screen each menu item opens. An item without a row in menuScreens() stays in the
// menu, disabled, until its screen exists; connecting a screen is one row there.
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <type_traits>
#include <vector>

class THoofdmenu;

using ScreenOpener = std::function<void(THoofdmenu&)>;

struct MenuScreen {
    const char* item; // objectName of the menu item (menutree.cpp)
    ScreenOpener open;
};

const std::vector<MenuScreen>& menuScreens();

// The usual handler: create the screen without owner in its program-wide variable, show it
// modally and let it free itself when it closes.
template <class F> ScreenOpener showModal(F*& global)
{
    return [&global](THoofdmenu&) {
        if constexpr (std::is_base_of_v<rix::ui::Form, F>) {
            F* form = rix::ui::createForm(global);
            form->setDefaultCloseAction(rix::ui::CloseAction::Free);
            form->exec();
        } else {
            auto* form = new F();
            form->setAttribute(Qt::WA_DeleteOnClose);
            global = form;
            QPointer<F> guard(form);
            rix::ui::execModal(form);
            if (guard)
                guard->close();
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

#pragma once
// The screens a folder offers the main menu: the menu item's name, the variant codes it serves
// and the function that opens it. Each subsystem fills a registry in its registerScreens(); the
// main menu reads them all with the installation's variant code, so it needs the subsystems'
// headers, not their forms.
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>

namespace rix::dialogs
{

using ScreenFunction = std::function<void()>;

struct RegisteredScreen {
    QString item;             // objectName of the menu item
    QStringList variantKodes; // the codes it serves; empty for every code
    ScreenFunction open;

    bool serves(const QString& variantKode) const;
};

class ScreenRegistry
{
public:
    // Claims the item for every variant code.
    void add(const QString& item, ScreenFunction open);
    // Claims the item for these variant codes only; the others stay free for another folder.
    void add(const QString& item, const QStringList& variantKodes, ScreenFunction open);
    // Items of this folder whose screen is not built yet (every code); they stay disabled.
    void notBuiltYet(std::initializer_list<const char*> items);
    // Two claims on one item whose codes overlap throw std::logic_error.

    const QList<RegisteredScreen>& screens() const { return screens_; }
    const QStringList& notBuilt() const { return notBuilt_; }
    // The claimed items, each once.
    QStringList items() const;
    // The screen that serves the item under the variant code (trimmed); nullptr when none does.
    const ScreenFunction* find(const QString& item, const QString& variantKode) const;
    // The screen claimed for every code; nullptr otherwise.
    const ScreenFunction* find(const QString& item) const;

private:
    void claim(const QString& item, const QStringList& variantKodes);
    QList<RegisteredScreen> screens_;
    QStringList notBuilt_;
    QList<RegisteredScreen> claims_;
};

enum class ScreenCursor { Default, HourGlassWhileCreating };

// The usual opener: create the screen without owner in its program-wide variable, show it
// modally and let it free itself when it closes. The hourglass, when asked for, shows while
// the screen is being made and is gone before the user has to act.
template <class F> ScreenFunction showModal(F*& global, ScreenCursor cursor = ScreenCursor::Default)
{
    return [&global, cursor]() {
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
inline ScreenFunction withHourGlass(ScreenFunction open)
{
    return [open = std::move(open)]() {
        rix::ui::HourGlass wait;
        open();
    };
}

} // namespace rix::dialogs

#pragma once
// Focus steps that may leave out the focus another window takes or gives back for a while
// (a message, a dialog, the calendar drop-down): those are no move between controls.
#include <functional>

class QWidget;

namespace rix::ui
{

enum class WhileAway { Runs, Skipped };

// onExit and onEnter of application.h, with the choice for another window's focus.
void onExit(QWidget* control, std::function<void()> f, WhileAway away);
void onEnter(QWidget* control, std::function<void()> f, WhileAway away);

} // namespace rix::ui

#pragma once
// The push button every window makes: named for findChild, with its hint.
#include <QString>

class QPushButton;
class QWidget;

namespace rix::ui
{

// A push button with its component name as objectName, its caption and its hint (tooltip; none
// when empty). It never becomes the default button by taking the focus: the form's key preview
// handles Enter.
QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint = {});

} // namespace rix::ui

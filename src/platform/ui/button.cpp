/*
 * Makes a push button owned by its parent; with autoDefault off, Enter does not press it merely
 * because it has the focus.
 */
#include "platform/ui/button.h"

#include <QPushButton>

QPushButton* rix::ui::button(QWidget* parent, const char* name, const QString& caption,
                             const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// Typing into an edit as a user does: its window active, the focus in the edit, what stood there
// cleared with Backspace, then the text key by key (so key filters and masks see every key).
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace rix::test
{
inline void typ(QLineEdit* edit, const QString& tekst)
{
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, tekst);
}
} // namespace rix::test

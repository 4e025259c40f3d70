#pragma once
// "Updaten van tabellen": brings the template and every company (or the selected one) to the
// package's table definitions; the rules are updtab_regels'.
#include "maintenance/updtab_regels.h"
#include "platform/ui/form.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TUpdataTabelForm : public rix::ui::Form
{
    Q_OBJECT
public:
    // pakket: the package's copy in the private work folder.
    explicit TUpdataTabelForm(const QString& pakket, QWidget* parent = nullptr);

    QPushButton* BitBtn1; // "Start"
    QPushButton* BitBtn2; // "&Afsluiten"
    QListWidget* FileListBox;
    QToolButton* SpeedButton1;
    QPlainTextEdit* Memo;

    void BitBtn1Click();
    void SpeedButton1Click();

private:
    void knoppen(bool aan);
    rix::maintenance::UpdatePakket pakket_;
};

extern TUpdataTabelForm* UpdataTabelForm;

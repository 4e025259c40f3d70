#pragma once
// "Opties": the four layout offsets of the reminder letter in the program's second ini file.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

class TOptiesAanmaningenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOptiesAanmaningenForm(QWidget* parent = nullptr);

    QLineEdit* AdresgegevensBovenEdit;
    QLineEdit* AdresgegevensLinksEdit;
    QLineEdit* BedrijfsGegevensBovenEdit;
    QLineEdit* BedrijfsGegevensLinksEdit;
    QPushButton* OKBitBtn;
    QPushButton* AfsluitenBitBtn;

    void LoadReminderOptions();
    // Checks all four; true when they pass, after which they are saved and the form closes.
    bool CheckReminderOptions();
    void SaveReminderOptions();
    void OKBitBtnClick();
    void FormKeyPress(QObject* sender, QChar& key) override;

    // Rix5.ini in the program's folder.
    static QString IniPad();
};

extern TOptiesAanmaningenForm* OptiesAanmaningenForm;

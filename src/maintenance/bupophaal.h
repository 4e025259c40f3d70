#pragma once
// "Een back-up van de database ophalen": a backup archive of a chosen drive restored over the
// selected company or, from the full backup, over the register, the template and its
// companies; the work is bupophaal_regels'.
#include "platform/ui/form.h"

class QComboBox;
class QListWidget;
class QPushButton;

class TBackupOphalenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TBackupOphalenForm(QWidget* parent = nullptr);

    QComboBox* BackupDriveComboBox;
    QPushButton* BackupOphalenOkBitBtn;
    QPushButton* AfsluitenBitBtn;
    QListWidget* FileListBox; // hidden: the drive's archives

    void FormCreate();
    void BackupOphalenOkBitBtnClick();

    QChar station() const;

private:
    void ophalen();
};

extern TBackupOphalenForm* BackupOphalenForm;

#pragma once
// "Een back-up van de database maken": all companies or the selected one into an archive on a
// chosen drive; the work is bupmaak_regels'.
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;

class TBackupMakenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TBackupMakenForm(QWidget* parent = nullptr);

    QComboBox* BackupDriveComboBox;
    QGroupBox* KeuzeRadioGroup;
    QRadioButton* AlleBedrijvenRadioButton; // item 0
    QRadioButton* HuidigBedrijfRadioButton; // item 1
    QLabel* NaambedrijfLabel;
    QPushButton* LeegmakenBitBtn;
    QPushButton* BackupMakenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void FormCreate();
    void KeuzeRadioGroupClick();
    void BackupMakenBitBtnClick();
    void LeegmakenBitBtnClick();

    // The chosen drive letter.
    QChar station() const;
    int keuze() const;
};

extern TBackupMakenForm* BackupMakenForm;

namespace rix::maintenance
{
// The drive box of the backup and the restore: the configured letters and "C" with their
// folders, set to the selected company's StdBackupDriveletter when it has one.
void vulStations(QComboBox* box);
} // namespace rix::maintenance

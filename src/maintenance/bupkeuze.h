#pragma once
// "Selecteer een back-upbestand ": the chooser of the restore, one row per offered archive.
#include "platform/ui/form.h"

class QTableWidget;
class QPushButton;

// The file name chosen in the chooser; empty when nothing was chosen.
extern QString BackupBestandsnaam;

class TBackupophalenControleBestandenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TBackupophalenControleBestandenForm(QWidget* parent = nullptr);

    QTableWidget* ValueListEditor;
    QPushButton* SelecterenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void voegToe(const QString& omschrijving, const QString& bestandsnaam);
    void SelecterenBitBtnClick();
};

extern TBackupophalenControleBestandenForm* BackupophalenControleBestandenForm;

#pragma once
// "Leeg maken diskettes": the files of the backup form's diskette drive deleted before a
// backup; the checks are bupmaak_regels'.
#include "platform/ui/form.h"

class QListWidget;
class QPushButton;

class TLeegmakenDiskettesForm : public rix::ui::Form
{
    Q_OBJECT
public:
    // Shows the drive chosen in the open backup form.
    explicit TLeegmakenDiskettesForm(QWidget* parent = nullptr);

    QListWidget* DisketteFileListBox;
    QPushButton* LeegmakenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void LeegmakenBitBtnClick();
    QString map() const { return map_; }

private:
    void vul();
    QString map_;
};

extern TLeegmakenDiskettesForm* LeegmakenDiskettesForm;

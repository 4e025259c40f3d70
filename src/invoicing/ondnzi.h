#pragma once
// "Onderhoud NZI-kodes": the NZI codes, with their list.
#include "dialogs/onderhoudstam.h"

class TOnderhoudNZiForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudNZiForm(QWidget* parent = nullptr);

    QPushButton* AfdrukkenBitBtn;

    void ZoekenBitBtnClick() override;
    void AfdrukkenBitBtnClick();
};

extern TOnderhoudNZiForm* OnderhoudNZiForm;

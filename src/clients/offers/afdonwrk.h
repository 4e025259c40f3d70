#pragma once
// "Afdrukken onderhanden werk": the range of order numbers for the work-in-progress report and
// where it goes.
#include "dialogs/selectieframe.h"

class TAfdrukkenOnderhandenWerkForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenOnderhandenWerkForm(QWidget* parent = nullptr);

    QLineEdit* VanEdit;
    QLineEdit* TotEdit;

    void AfdrukBitBtnClick() override;
};

extern TAfdrukkenOnderhandenWerkForm* AfdrukkenOnderhandenWerkForm;

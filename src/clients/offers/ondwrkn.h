#pragma once
// "Onderhoud medewerkers": the employees whose hours are registered.
#include "dialogs/onderhoudstam.h"

class TOnderhoudWerknemersForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudWerknemersForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* NaamDBEdit;

    void ZoekenBitBtnClick() override;
};

extern TOnderhoudWerknemersForm* OnderhoudWerknemersForm;

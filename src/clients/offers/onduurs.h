#pragma once
// "Onderhoud urensoorten": the hour types with their rates.
#include "dialogs/onderhoudstam.h"

class TOnderhoudUrenSoortenForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudUrenSoortenForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* TariefDBEdit;

    void ZoekenBitBtnClick() override;
};

extern TOnderhoudUrenSoortenForm* OnderhoudUrenSoortenForm;

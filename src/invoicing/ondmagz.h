#pragma once
// "Onderhoud magazijn": the warehouse codes.
#include "dialogs/onderhoudstam.h"

class TOnderhoudMagazijnForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudMagazijnForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* OmschrijvingDBEdit;

    void ZoekenBitBtnClick() override;
};

extern TOnderhoudMagazijnForm* OnderhoudMagazijnForm;

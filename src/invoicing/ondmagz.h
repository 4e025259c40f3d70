#pragma once
// "Onderhoud magazijn": the warehouse codes.
#include "invoicing/onderhoudkode.h"

class TOnderhoudMagazijnForm : public TOnderhoudKodeForm
{
    Q_OBJECT
public:
    explicit TOnderhoudMagazijnForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* OmschrijvingDBEdit;

    void ZoekenBitBtnClick() override;
};

extern TOnderhoudMagazijnForm* OnderhoudMagazijnForm;

/*
 * Declares the TOnderhoudStamForm variant for warehouse codes, which overrides the search button's
 * handler.
 */
#pragma once
// "Onderhoud magazijn": the warehouse codes.
#include "dialogs/onderhoudstam.h"

class TOnderhoudMagazijnForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudMagazijnForm(QWidget* parent = nullptr);

    void ZoekenBitBtnClick() override;
};

extern TOnderhoudMagazijnForm* OnderhoudMagazijnForm;

#pragma once
// "Onderhoud crediteuren categoriën": the common maintenance machine on CrediteurCategorieTabel.
#include "dialogs/onderhoudstam.h"

class TOnderhoudCrediteurCategorieForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudCrediteurCategorieForm(QWidget* parent = nullptr);
    void ZoekenBitBtnClick() override;
};

extern TOnderhoudCrediteurCategorieForm* OnderhoudCrediteurCategorieForm;

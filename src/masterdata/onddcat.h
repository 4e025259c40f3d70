#pragma once
// "Onderhoud debiteuren categoriën": the common maintenance machine on DebiteurCategorieTabel.
#include "dialogs/onderhoudstam.h"

class TOnderhoudDebiteurcategorieForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudDebiteurcategorieForm(QWidget* parent = nullptr);
    void ZoekenBitBtnClick() override;
};

extern TOnderhoudDebiteurcategorieForm* OnderhoudDebiteurcategorieForm;

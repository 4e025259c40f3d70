#pragma once
// "Crediteur categorie zoeken": the search of CredCg, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenCrediteurCategorieForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenCrediteurCategorieForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenCrediteurCategorieForm* ZoekenCrediteurCategorieForm;

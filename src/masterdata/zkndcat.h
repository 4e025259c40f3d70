#pragma once
// "Debiteur categorie zoeken": the search of DebCg, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenDebiteurcategorieForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenDebiteurcategorieForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenDebiteurcategorieForm* ZoekenDebiteurcategorieForm;

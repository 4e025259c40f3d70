#pragma once
// "Zending statistieken": the turnover per shipment of a year and a range of shipment numbers,
// "Concept" on screen, "Definitief" on the printer.
#include "dialogs/selectieframe.h"

class QLineEdit;

class TFormZending : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TFormZending(QWidget* parent = nullptr);

    QLineEdit* JaarEdit;  // "Jaartal", the current year
    QLineEdit* VanafEdit; // "Zending vanaf", "011"
    QLineEdit* TotEdit;   // "t/m", "523"

    void AfdrukBitBtnClick() override;
};

extern TFormZending* FormZending;

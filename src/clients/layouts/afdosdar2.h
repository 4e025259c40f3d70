#pragma once
// "Afdrukken omzetstatistiek per debiteur per artikel" by manufacturer (variant "2" without
// Calvora).
#include "dialogs/selectieframe.h"

class QLineEdit;

class TAfdOsDaRForm2 : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdOsDaRForm2(QWidget* parent = nullptr);

    QLineEdit* JaarEdit;
    QLineEdit* EditTotJaar;
    QLineEdit* PeriodeEdit;
    QLineEdit* TotPeriodeEdit;
    QLineEdit* DebnrVanAfEdit;
    QLineEdit* DebnrTotEdit;
    QLineEdit* FabrikantVanAfEdit;
    QLineEdit* FabrikantTotEdit;

    void AfdrukBitBtnClick() override;
};

extern TAfdOsDaRForm2* AfdOsDaRForm2;

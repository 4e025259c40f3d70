#pragma once
// "Afdrukken van pakbonnen": the new slips of a delivery date or a reprint by slip number,
// through the slip run (PakbonRun).
#include "dialogs/selectieframe.h"

class QRadioButton;

class TFormPakbon : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TFormPakbon(QWidget* parent = nullptr);

    QRadioButton* RadioButton1; // "Af te drukken pakbonnen"
    QRadioButton* RadioButton2; // "Reeds afgedrukte pakbonnen"
    rix::ui::DateEdit* DatumMaskEdit;
    QLineEdit* VanEdit;
    QLineEdit* TotEdit;

    void AfdrukBitBtnClick() override;

private:
    void keuze();
};

extern TFormPakbon* FormPakbon;

#pragma once
// "Afdrukken van pakbonnen" of the made-to-measure module (variant "5"): the new slips of a
// delivery date or a reprint by slip number, through PakbonRunHostrel.
#include "dialogs/selectieframe.h"

class QRadioButton;

class TFormPakbonHostrel : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TFormPakbonHostrel(QWidget* parent = nullptr);

    QRadioButton* RadioButton1; // "Af te drukken pakbonnen"
    QRadioButton* RadioButton2; // "Reeds afgedrukte pakbonnen"
    rix::ui::DateEdit* DatumMaskEdit;
    QLineEdit* VanEdit;
    QLineEdit* TotEdit;

    void AfdrukBitBtnClick() override;

private:
    void keuze();
};

extern TFormPakbonHostrel* FormPakbonHostrel;

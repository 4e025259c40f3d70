/*
 * Declares a selection form with from and to fields for four ranges and a progress bar; the
 * constructor creates them, and AfdrukBitBtnClick overrides the base form's button handler to
 * build and output the report.
 */
#pragma once
// "Afdrukken van omzetstatistieken per artikel" by manufacturer (variant "2" without Calvora).
#include "dialogs/selectieframe.h"

class QLineEdit;
class QProgressBar;

class TAfdrukkenOmzetStatistiekenForm2 : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenOmzetStatistiekenForm2(QWidget* parent = nullptr);

    QLineEdit* MaandEditVanaf;
    QLineEdit* MaandEditTotEnMet;
    QLineEdit* JaarEditVanaf;
    QLineEdit* JaarEditTotEnMet;
    QLineEdit* ArtEditVanaf;
    QLineEdit* ArtEditTotEnMet;
    QLineEdit* FabrikantVanAfEdit;
    QLineEdit* FabrikantTotEdit;
    QProgressBar* ProgressBar;

    void AfdrukBitBtnClick() override;
};

extern TAfdrukkenOmzetStatistiekenForm2* AfdrukkenOmzetStatistiekenForm2;

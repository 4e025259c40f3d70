#pragma once
// "Onderhoud valuta's": currencies with their rates and the date of the rates.
#include "dialogs/onderhoudstam.h"

namespace rix::ui
{
class DateEdit;
}

class TOnderhoudValutaForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudValutaForm(QWidget* parent = nullptr);
    rix::ui::DBEdit* AfkortingDBEdit;
    rix::ui::DBEdit* KoopKoersDBEdit;
    rix::ui::DBEdit* VerkoopKoersDBEdit;
    rix::ui::DBEdit* PerDBEdit;
    rix::ui::DateEdit* DatumMaskEdit;
    rix::ui::DBEdit* DatumDBEdit; // hidden, bound to Datum

    void InvoegenBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void DatumMaskEditExit();
};

extern TOnderhoudValutaForm* OnderhoudValutaForm;

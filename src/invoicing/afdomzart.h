#pragma once
// "Afdrukken van omzetstatistieken per artikel": the turnover per article of a period, year
// and article range.
#include "dialogs/selectieframe.h"

class QLineEdit;
class QProgressBar;

class TAfdrukkenOmzetStatistiekenForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenOmzetStatistiekenForm(QWidget* parent = nullptr);

    QLineEdit* PeriodeVanafEdit; // "Periode vanaf", "1"
    QLineEdit* PeriodeTotEdit;   // "t / m", "99"
    QLineEdit* JaarVanafEdit;    // "Jaar vanaf", the current year
    QLineEdit* JaarTotEdit;      // "t / m", the current year
    QLineEdit* ArtnrVanafEdit;   // "Artnr vanaf", "0"
    QLineEdit* ArtnrTotEdit;     // "t / m", "99999999"
    QProgressBar* ProgressBar1;

    void AfdrukBitBtnClick() override;
};

extern TAfdrukkenOmzetStatistiekenForm* AfdrukkenOmzetStatistiekenForm;

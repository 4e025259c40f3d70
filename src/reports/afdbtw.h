#pragma once
// "Afdrukken btwoverzicht": the selection of the VAT overview; the opening-balance journal is
// remembered per company in the program's ini file.
#include "dialogs/selectieframe.h"
#include "reports/afdbtw_regels.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TAfdrukkenbtwoverzichtForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenbtwoverzichtForm(QWidget* parent = nullptr);

    QLineEdit* PeriodeEdit;
    QLineEdit* BoekjaarEdit;
    rix::ui::DateEdit* VanafDatumEdit;
    rix::ui::DateEdit* TotenmetDatum;
    QCheckBox* CumCheckBox;
    QRadioButton* JaRadioButton;
    QRadioButton* NeeRadioButton;
    QLineEdit* DagBEdit;
    QLabel* DagBLabel;

    void FormCreate();
    void AfdrukBitBtnClick() override;
    void FormClose(rix::ui::CloseAction& action) override;
    void JaRadioButtonClick();
    void NeeRadioButtonClick();

    // Where the opening-balance journal is kept: "Rix5.ini", section "Bedr" + company number.
    static QString IniSectie();
};

extern TAfdrukkenbtwoverzichtForm* AfdrukkenbtwoverzichtForm;

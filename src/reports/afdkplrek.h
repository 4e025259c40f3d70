/*
 * Declares the form that gathers date, year, period and cost-centre bounds and starts the report
 * from its button handler.
 */
#pragma once
// "Afdrukken kostenplaats": the selection of the cost-centre report.
#include "dialogs/selectieframe.h"

class QRadioButton;

class TAfdrukkenkostenplaatsrekeningForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenkostenplaatsrekeningForm(QWidget* parent = nullptr);

    // The field pointers are set in the constructor; Qt parents own the widgets.
    QLineEdit* VanafKostEdit;
    QLineEdit* TotenMetKostEdit;
    rix::ui::DateEdit* VanafDatumEdit;
    rix::ui::DateEdit* TotenmetDatum;
    QLineEdit* JaarEdit;
    QLineEdit* EditTotJaar;
    QLineEdit* PeriodeEdit;
    QLineEdit* TotPeriodeEdit;
    QLineEdit* PeriodeTekstEdit;
    QRadioButton* UitgebreidRadioButton;
    QRadioButton* VerkortRadioButton;

    // Sets the starting values, so the fields must exist before it is called.
    void FormCreate();
    void AfdrukBitBtnClick() override;
};

extern TAfdrukkenkostenplaatsrekeningForm* AfdrukkenkostenplaatsrekeningForm;

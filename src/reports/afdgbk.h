/*
 * Holds the account and date ranges, year and period that AfdrukBitBtnClick reads as a filter.
 * FormCreate sets the defaults and needs the fields to exist, so the constructor calls it after
 * creating them.
 */
#pragma once
// "Afdrukken grootboekkaarten": the selection of the ledger cards.
#include "dialogs/selectieframe.h"

class TAfdrukkenGrootBoekkaartenForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenGrootBoekkaartenForm(QWidget* parent = nullptr);

    QLineEdit* VanafRekEdit;
    QToolButton* VanafSpeedButton;
    QLineEdit* TotenMetRekEdit;
    QToolButton* TotEnMetSpeedButton;
    rix::ui::DateEdit* VanafDatumEdit;
    rix::ui::DateEdit* TotenmetDatum;
    QLineEdit* JaarEdit;
    QLineEdit* PeriodeEdit;

    void FormCreate();
    void AfdrukBitBtnClick() override;
};

extern TAfdrukkenGrootBoekkaartenForm* AfdrukkenGrootBoekkaartenForm;

/*
 * Declares the form that asks for a delivery period, a debtor range and a sort order and prints
 * from them. AfdrukBitBtnClick reads the boxes and drives the bar, while eventFilter screens the
 * keys typed in the boxes beforehand.
 */
#pragma once
// "Afdrukken spaarpunten overzicht": the savings points per debtor over a delivery period.
#include "dialogs/selectieframe.h"

class QLineEdit;
class QProgressBar;
class QRadioButton;
class QToolButton;

class TAfdrukkenSpaarpuntenForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenSpaarpuntenForm(QWidget* parent = nullptr);

    QLineEdit* VanafDatumEdit;
    QToolButton* VanafDatumBitBtn;
    QLineEdit* TotEnMetDatumEdit;
    QToolButton* TotEnMetDatumBitBtn;
    QLineEdit* VanAfDebEdit;
    QLineEdit* TotEnMetDebEdit;
    // Mutually exclusive; the debtor number is checked at the start.
    QRadioButton* DebiteurnummerRadioButton;
    QRadioButton* NaamRadioButton;
    QRadioButton* SpaarpuntenRadioButton;
    QProgressBar* ProgressBar;

    void AfdrukBitBtnClick() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QToolButton* kalender(QLineEdit* veld, const char* naam);
};

extern TAfdrukkenSpaarpuntenForm* AfdrukkenSpaarpuntenForm;

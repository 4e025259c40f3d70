#pragma once
// "Consistentie controle": open items, history and control account of the debtors or the
// creditors compared, the differences previewed or printed; the rules are consist_regels'.
#include "platform/ui/form.h"

class QCheckBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QGroupBox;

class TConsistentiecontroleForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TConsistentiecontroleForm(QWidget* parent = nullptr);

    QGroupBox* KeuzeRadioGroup;
    QRadioButton* DebiteurenRadio;
    QRadioButton* CrediteurenRadio;
    QGroupBox* PrinterRadioGroup;
    QRadioButton* SchermRadio;
    QRadioButton* PrinterRadio;
    QCheckBox* CompriCheckBox;
    QProgressBar* ProgressBar;
    QPushButton* StartBitBtn;
    QPushButton* CloseBitBtn;

    void StartBitBtnClick();
};

extern TConsistentiecontroleForm* ConsistentiecontroleForm;

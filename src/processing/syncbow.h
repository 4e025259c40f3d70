#pragma once
// "Synchronisatie betalingen onderweg bestand ": rebuilds the payments in transit from the
// payment lines that exist, with the source being read and a progress bar.
#include "platform/ui/form.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TSynchronisatiebetalingenonderwegForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TSynchronisatiebetalingenonderwegForm(QWidget* parent = nullptr);

    QLabel* TabelLabel;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1; // "Start"
    QPushButton* BitBtn2; // "&Afsluiten"

    void BitBtn1Click();
    void BitBtn2Click();
};

extern TSynchronisatiebetalingenonderwegForm* SynchronisatiebetalingenonderwegForm;

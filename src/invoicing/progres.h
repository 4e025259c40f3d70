#pragma once
// "Update historie": the progress window of the invoice runs while they move invoiced orders
// into the history. The caller creates it, shows it without waiting, sets the gauge (0 to 100)
// and the bar, and releases it at the end.
#include "platform/ui/form.h"

class QProgressBar;

class TProgresform : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TProgresform(QWidget* parent = nullptr);
    ~TProgresform() override;

    // The gauge at a share of the headers (a truncated percentage), the bar at the lines of the
    // current header; the window repaints at once, the run waits for nothing.
    void Zet(double percentage, int regels, int regelsKlaar);

    QProgressBar* Gauge = nullptr;
    QProgressBar* ProgressBar = nullptr;
};

extern TProgresform* Progresform;

#pragma once
// Progress window of long copies: a caption, a fixed text and a progress bar.
#include "platform/ui/form.h"

class QLabel;
class QProgressBar;

class TVoortgangForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TVoortgangForm(QWidget* parent = nullptr);
    ~TVoortgangForm() override;

    void InitForm(const QString& titel, int max);
    void InitProgress(int max);
    void IncProgress();

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

extern TVoortgangForm* VoortgangForm;

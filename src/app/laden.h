#pragma once
// The start-up window: the picture with the version; a click closes it. Also the About box.
#include "platform/ui/form.h"

class QLabel;

class TLadenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TLadenForm(QWidget* parent = nullptr);
    ~TLadenForm() override;

    void FormCreate();
    void Image1Click();

    QLabel* Image1 = nullptr;
    QLabel* VersieLabel = nullptr;

    // "RIX 5.0\rBuild 5.0.0.1" with the line break as a real one.
    static QString VersieTekst();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TLadenForm* LadenForm;

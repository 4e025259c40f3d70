/*
 * Ties a date, two buttons and two progress bars to one method that counts, asks and deletes.
 */
#pragma once
// "Opschonen historische (faktuur)gegevens": deletes invoiced orders older than a date.
#include "platform/ui/form.h"

class QProgressBar;
class QPushButton;

namespace rix::ui
{
class DatePicker;
}

class TFormOpschonenHistGeg : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TFormOpschonenHistGeg(QWidget* parent = nullptr);

    // The constructor makes this and the widgets below as children of the window, which deletes
    // them.
    rix::ui::DatePicker* DatumPicker;
    QPushButton* OpschonenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QProgressBar* OrdersProgressBar;
    QProgressBar* RegelsProgressBar;

    void OpschonenBitBtnClick();
};

extern TFormOpschonenHistGeg* FormOpschonenHistGeg;

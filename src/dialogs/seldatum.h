#pragma once
// The calendar: shows the week number of the chosen day and leaves the chosen date in
// GeselecteerdeDatum.
#include "platform/ui/form.h"

#include <QDate>

class QCalendarWidget;
class QLabel;
class QPushButton;

class TSelecteerDatumForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TSelecteerDatumForm(QWidget* parent = nullptr);

    QWidget* P1;
    QLabel* ThisDay;
    QCalendarWidget* Calendar;
    QPushButton* VorigJaarButton;
    QPushButton* VolgendJaarButton;
    QPushButton* VorigeMaandButton;
    QPushButton* VolgendeMaandButton;
    QPushButton* VandaagButton;
    QPushButton* OKButton;

    void FormCreate();
    void CalendarChange();
    void VorigJaarButtonClick();
    void VolgendJaarButtonClick();
    void VorigeMaandButtonClick();
    void VolgendeMaandButtonClick();
    void VandaagButtonClick();
    void OKButtonClick();

    QDate CalendarDate() const;
};

extern TSelecteerDatumForm* SelecteerDatumForm;
// The date chosen last with the calendar's OK; day zero (30-12-1899) until then.
extern QDate GeselecteerdeDatum;

/*
 * Shows a month calendar whose buttons move the selected day by a month or a year or back to
 * today. The buttons only set the calendar's date; its selectionChanged signal then leads to
 * CalendarChange, which refreshes the caption and the day label. OK copies the date to the global
 * GeselecteerdeDatum and closes the dialog.
 */
#include "dialogs/seldatum.h"

#include "dialogs/seldatum_regels.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSelecteerDatumForm* SelecteerDatumForm = nullptr;
// Kept outside the form, whose default close action is Free, so the choice outlives the window.
QDate GeselecteerdeDatum(1899, 12, 30);

TSelecteerDatumForm::TSelecteerDatumForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("SelecteerDatumForm"));
    setWindowTitle(QStringLiteral("Selecteer datum"));
    // No border icons: only OK leaves the calendar with a date.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    P1 = new QWidget(this);
    P1->setObjectName(QStringLiteral("P1"));
    outer->addWidget(P1);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* grid = new QGridLayout(P1);
    ThisDay = new QLabel(P1);
    ThisDay->setObjectName(QStringLiteral("ThisDay"));
    ThisDay->setAlignment(Qt::AlignCenter);
    grid->addWidget(ThisDay, 0, 0, 1, 3);

    Calendar = new QCalendarWidget(P1);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setFirstDayOfWeek(Qt::Sunday);
    // Without the navigation bar the four buttons below take over the moves by month and year.
    Calendar->setNavigationBarVisible(false);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    grid->addWidget(Calendar, 1, 0, 1, 3);

    VorigJaarButton = rix::ui::button(P1, "VorigJaarButton", QStringLiteral("Vorig Jaar"));
    VolgendJaarButton = rix::ui::button(P1, "VolgendJaarButton", QStringLiteral("Volgend Jaar"));
    VorigeMaandButton = rix::ui::button(P1, "VorigeMaandButton", QStringLiteral("Vorige Maand"));
    VolgendeMaandButton =
        rix::ui::button(P1, "VolgendeMaandButton", QStringLiteral("Volgende Maand"));
    VandaagButton = rix::ui::button(P1, "VandaagButton", QStringLiteral("Vandaag"));
    OKButton = rix::ui::button(P1, "OKButton", QStringLiteral("OK"));
    OKButton->setDefault(true);
    grid->addWidget(VorigJaarButton, 2, 0);
    grid->addWidget(VandaagButton, 2, 1);
    grid->addWidget(VolgendJaarButton, 2, 2);
    grid->addWidget(VorigeMaandButton, 3, 0);
    grid->addWidget(OKButton, 3, 1);
    grid->addWidget(VolgendeMaandButton, 3, 2);

    connect(Calendar, &QCalendarWidget::selectionChanged, this,
            [this] { rix::ui::guarded(Calendar, [this] { CalendarChange(); }); });
    connect(VorigJaarButton, &QPushButton::clicked, this, [this] { VorigJaarButtonClick(); });
    connect(VolgendJaarButton, &QPushButton::clicked, this, [this] { VolgendJaarButtonClick(); });
    connect(VorigeMaandButton, &QPushButton::clicked, this, [this] { VorigeMaandButtonClick(); });
    connect(VolgendeMaandButton, &QPushButton::clicked, this,
            [this] { VolgendeMaandButtonClick(); });
    connect(VandaagButton, &QPushButton::clicked, this, [this] { VandaagButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    // Comes last, because it fills the calendar and the label made above.
    FormCreate();
}

void TSelecteerDatumForm::FormCreate()
{
    // Every opening starts on today, never on the date chosen last time.
    Calendar->setSelectedDate(rix::dialogs::DatumVandaag());
    // Called directly because a new calendar already stands on the current date: selecting the
    // same day again emits no selectionChanged, and the caption and label would stay unfilled.
    CalendarChange();
    adjustSize();
}

QDate TSelecteerDatumForm::CalendarDate() const
{
    return Calendar->selectedDate();
}

void TSelecteerDatumForm::CalendarChange()
{
    const QDate d = CalendarDate();
    // Replaces the caption "Selecteer datum" from the constructor, which is therefore gone before
    // the window shows.
    setWindowTitle(QStringLiteral("Week Nummer ") + QString::number(rix::dialogs::WeekNummer(d)));
    ThisDay->setText(rix::sys::dateToStr(d));
}

void TSelecteerDatumForm::VorigJaarButtonClick()
{
    // Qt moves to the last valid day when the target does not exist: 29-02-2028 becomes
    // 28-02-2027.
    Calendar->setSelectedDate(CalendarDate().addYears(-1));
}

void TSelecteerDatumForm::VolgendJaarButtonClick()
{
    Calendar->setSelectedDate(CalendarDate().addYears(1));
}

void TSelecteerDatumForm::VorigeMaandButtonClick()
{
    // A day past the end of the shorter month is pulled back: 31-03-2026 becomes 28-02-2026. A
    // step forward from there gives 28-03-2026, not the 31st again.
    Calendar->setSelectedDate(CalendarDate().addMonths(-1));
}

void TSelecteerDatumForm::VolgendeMaandButtonClick()
{
    Calendar->setSelectedDate(CalendarDate().addMonths(1));
}

void TSelecteerDatumForm::VandaagButtonClick()
{
    // Set as one date: moving year, month and day one at a time could pass through a day
    // that does not exist (31 February).
    Calendar->setSelectedDate(rix::dialogs::DatumVandaag());
}

void TSelecteerDatumForm::OKButtonClick()
{
    // The only place in the dialog that writes the variable. Left any other way, it keeps the date
    // of an earlier OK, so its value alone does not tell a caller that a date was chosen this
    // time.
    GeselecteerdeDatum = CalendarDate();
    accept();
}

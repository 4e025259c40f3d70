#pragma once
// What the three document-date boxes share: the typed date kept in step with a picker,
// completed with the current year when the edit is left; OK, or "Annuleren" that leaves
// Boekstukdatum empty so the caller writes nothing.
#include "platform/ui/form.h"

#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;

namespace rix::ui
{
class DatePicker;
class MaskEdit;
} // namespace rix::ui

class TInputcheckdatumboxBasis : public rix::ui::Form
{
    Q_OBJECT
public:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* DagboekLabel;
    QLabel* Label4;
    QLabel* BoekjaarLabel;
    QLabel* Label5;
    QLabel* PeriodeLabel;
    rix::ui::MaskEdit* DateEdit;
    rix::ui::DatePicker* DateTimePicker;
    QPushButton* Button1;
    QPushButton* AnnulerenButton;

    // The accepted date text, read by the caller after the box closes.
    QString Boekstukdatum;

    void FormCreate();
    void DateEditEnter();
    void DateEditChange();
    // False when the text was refused (the message is shown and the focus is back).
    bool DateEditExit();
    void DateTimePickerEnter();
    void DateTimePickerChange();
    void Button1Click();
    void AnnulerenButtonClick();

    // The edit's text with a blank for every position not typed: "12-03-    ".
    QString DateEditText() const;
    void SetDateEditText(const QString& text);

    bool FormCloseQuery() override;

protected:
    TInputcheckdatumboxBasis(const QString& question, QWidget* parent);
    // Row 0 holds the question; a box adds its own label beside it.
    QGridLayout* vraagRij_ = nullptr;

private:
    bool okGekozen_ = false;
    bool geannuleerd_ = false;
};

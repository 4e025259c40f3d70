#pragma once
// "Uren raadplegen": the registered hours by order, employee, period or all three, in the order
// chosen.
#include "clients/offers/ovruren_regels.h"
#include "platform/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rix::ui
{
class DBGrid;
class DatePicker;
} // namespace rix::ui

class TUrenRaadplegenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TUrenRaadplegenForm(QWidget* parent = nullptr);

    QGroupBox* LatenZienGroupBox;
    QRadioButton* OrdernummerRadioButton;
    QRadioButton* WerknemerRadioButton;
    QRadioButton* DatumRadioButton;
    QRadioButton* VrijRadioButton;
    QLineEdit* OrderEdit;
    QComboBox* WerknemerComboBox;
    rix::ui::DatePicker* VanDatePicker;
    QLabel* TmLabel;
    rix::ui::DatePicker* TotDatePicker;
    QGroupBox* SorteerGroupBox;
    QRadioButton* OplopendRadioButton;
    QRadioButton* AflopendRadioButton;
    rix::ui::DBGrid* UrenDBGrid;
    QPushButton* AfsluitenBitBtn;

    rix::clients::offers::UrenSoortOverzicht Soort() const;
    // A kind or order chosen: the controls of the kind, the filter and the index.
    void SoortClick();
    // A criterion changed: the filter again.
    void FilterBouwen();
    void OrderZoeken();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
};

extern TUrenRaadplegenForm* UrenRaadplegenForm;

#pragma once
// "Verwerken betalingsopdrachten crediteuren": the processing frame's look for the payment
// orders' batches. No menu shows it and "&Verwerken" does nothing.
#include "platform/ui/form.h"

class QGroupBox;
class QPushButton;
class QTreeWidget;

class TVerwerkenTelForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TVerwerkenTelForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1; // "Overzicht van de te verwerken batchnummers"
    QTreeWidget* Lijst;   // "batchnummer", "Verwerkingsdatum", "Sel."
    QPushButton* VerwerkenSpeedButton;
    QPushButton* AfsluitenSpeedButton;
};

extern TVerwerkenTelForm* VerwerkenTelForm;

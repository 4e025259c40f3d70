#pragma once
// "Importeren vanuit fakturering": prints the two registers of the invoice runs' transfer
// rows and, after "Doorboeken?", posts exactly those rows into the books.
#include "platform/ui/form.h"

class QPushButton;
class QRadioButton;

class TDoorBoekenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TDoorBoekenForm(QWidget* parent = nullptr);

    QRadioButton* PrinterRadioButton; // "Printer", chosen on opening
    QRadioButton* SchermRadioButton;  // "Scherm": previews, posts nothing
    QPushButton* AfdrukBitBtn;        // "A&fdrukken"
    QPushButton* AfsluitenBitBtn;     // "&Afsluiten"

    void AfdrukBitBtnClick();
};

extern TDoorBoekenForm* DoorBoekenForm;

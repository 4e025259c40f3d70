#pragma once
// "Verwerken incasso-opdrachten": writes the invoices marked for collection as one batch in
// the ClieOp03 file for the bank and prints the slip of the batch.
#include "platform/ui/form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace rix::ui
{
class DatePicker;
}

class TFormVerwIncasso : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TFormVerwIncasso(QWidget* parent = nullptr);

    rix::ui::DatePicker* AanmaakDateTimePicker; // "Aanmaakdatum"
    QLineEdit* InzenderEdit;                    // "Inzender identificatie"
    QLineEdit* BestandEdit;                     // "Bestands identificatie"
    QCheckBox* DuplicaatCheckBox;               // "Duplicaat"
    rix::ui::DatePicker* VerwerkDateTimePicker; // "Gewenste verwerkdatum"
    QPushButton* BitBtn1;                       // "&Verwerken"
    QPushButton* BitBtn2;                       // "&Afsluiten"

    void FormCreate();
    void BitBtn1Click();
};

extern TFormVerwIncasso* FormVerwIncasso;

namespace rix::processing
{

// "Incasso opdrachten naar bank (diskette)": after the question, copies the written file to
// the diskette drive and to the Clieop/Save folder; what failed is shown with its reason.
void Incassoopdrachtennaarbankdiskette1Click();

} // namespace rix::processing

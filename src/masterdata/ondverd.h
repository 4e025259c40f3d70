/*
 * Declares the consolidation code window: the frame supplies the editing, and this class adds the
 * choice of a main code and a label with its description.
 */
#pragma once
// "Onderhoud verdichtingen": consolidation codes and their main consolidation code.
#include "dialogs/onderhoudstam.h"

class QLabel;
namespace rix::ui
{
class DBLookupComboBox;
}

class TOnderhoudVerdichtingenForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudVerdichtingenForm(QWidget* parent = nullptr);
    rix::ui::DBLookupComboBox* HoofdverdichtingDBLookupComboBox;
    QLabel* HoofdverdichtingOmschrijvingLabel;
    void ZoekenBitBtnClick() override;
    void refreshlookupbox() override;
};

extern TOnderhoudVerdichtingenForm* OnderhoudVerdichtingenForm;

#pragma once
// "Inlezen Corvix": reads the Corvix debtor and invoice files, previews ("&Concept") or prints
// ("&Printer") the two overviews and, after printing, processes them on request.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

class TInlezenCorvixForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TInlezenCorvixForm(QWidget* parent = nullptr);

    QLineEdit* DagboekEdit;
    QLineEdit* RekNrDebEdit;
    QLineEdit* RekNrBtwLEdit;
    QLineEdit* RekNrBtwHEdit;
    QPushButton* ConceptBitBtn;
    QPushButton* PrintenBitBtn;
    QPushButton* CloseBitBtn;

    void FormCreate();
    void ConceptBitBtnClick();
    void PrintenBitBtnClick();
    void FormClose(rix::ui::CloseAction& action) override;

private:
    // The four edits filled, in order; the first empty one is named and gets the focus.
    bool EditsIngevuld();
    // Reads both files into the work tables and previews or prints both overviews; false when
    // a print did not go out.
    bool Overzichten(bool scherm);
    void Verwerken();
};

extern TInlezenCorvixForm* InlezenCorvixForm;

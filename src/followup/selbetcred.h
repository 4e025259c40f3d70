#pragma once
// "Betalingen, betaling runs selecteren": the payment runs to creditors, from which a new
// proposal is made and a run is deleted with its lines.
#include "platform/ui/form.h"

class QLabel;
class QPushButton;

namespace rix::ui
{
class DBGrid;
}

class TSelecterenBetalingenCrediteurenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TSelecterenBetalingenCrediteurenForm(QWidget* parent = nullptr);

    rix::ui::DBGrid* DBGrid1;
    QLabel* RunnummerLabel;
    QLabel* DagboekBankLabel;
    QLabel* BankrekeningLabel;
    QLabel* DagboekInkoopLabel;
    QLabel* MaximumLabel;
    QLabel* TotaalLabel;
    QLabel* AantalLabel;
    QPushButton* NieuwBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* AnnulerenBitBtn;

    void NieuwBitBtnClick();
    void VerwijderenBitBtnClick();
    void FormClose(rix::ui::CloseAction& action) override;

private:
    void toonRun();
    bool bowGeopend_ = false;
};

extern TSelecterenBetalingenCrediteurenForm* SelecterenBetalingenCrediteurenForm;

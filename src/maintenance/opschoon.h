#pragma once
// "Opschonen historische bestanden": settled invoices leave the debtor and creditor history;
// the rules are opschoon_regels'.
#include "platform/ui/form.h"

#include <optional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace rix::maintenance
{
struct OpschoonKant;
}

class TOpschonenhistorischebestandenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOpschonenhistorischebestandenForm(QWidget* parent = nullptr);

    QCheckBox* VerCheckBox;
    QCheckBox* CleanCheckBox;
    QLineEdit* BoekJaarEdit;
    QPushButton* StartBitBtn;
    QPushButton* LOgBitBtn;
    QPushButton* CloseBitBtn;
    QProgressBar* ProgressBar;

    void StartBitBtnClick();
    void LOgBitBtnClick();

private:
    // false when the run stopped (tables missing, an error)
    bool schoonOp(const rix::maintenance::OpschoonKant& kant, std::optional<int> jaar);
    QString bedrijfsmap() const;
    bool actief_ = false;
};

extern TOpschonenhistorischebestandenForm* OpschonenhistorischebestandenForm;

#pragma once
// "Aanpassen nummering": the last invoice and order numbers.
#include "invoicing/ondnum_regels.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

class TFormOndNum : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TFormOndNum(QWidget* parent = nullptr);

    QLineEdit* FactuurNummerEdit;
    QLineEdit* OrderNummerEdit;
    QPushButton* WijzigenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void WijzigenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();

private:
    // Read-only with the stored values, or editing what was read.
    void Toon(bool wijzigen);
    rix::invoicing::Nummering gelezen_;
};

extern TFormOndNum* FormOndNum;

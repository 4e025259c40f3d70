#pragma once
// "Invoer extra betalingsregels": two free lines that go with a payment.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

class TExtraBetalingsgegevensForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TExtraBetalingsgegevensForm(QWidget* parent = nullptr);
    QLineEdit* Regel1Edit;
    QLineEdit* Regel2Edit;
    QPushButton* OkBitBtn;
};

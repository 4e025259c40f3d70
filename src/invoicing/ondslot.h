/*
 * Declares the window for the closing line, whose edit fields are the only place where values are
 * kept between reading and writing.
 */
#pragma once
// "Onderhoud slotregel faktuur": the closing line of the selected company's invoices.
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TOnderhoudslotregelopfaktuurForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudslotregelopfaktuurForm(QWidget* parent = nullptr);

    QLineEdit* SlotregelEdit;
    QLabel* LinkerkantLabel;
    QLineEdit* LinkerkantEdit;
    QLineEdit* OnderkantEdit; // hidden
    QPushButton* OKBitBtn;
    QPushButton* CancelBitBtn;

    void OKBitBtnClick();
    void CancelBitBtnClick();
    // Runs after the constructor has already filled the fields, and adjusts only their visibility.
    void FormShow() override;

private:
    void Lees();
};

extern TOnderhoudslotregelopfaktuurForm* OnderhoudslotregelopfaktuurForm;

#pragma once
// "Bedrijfsgegevens kopiëren naar....": the selected company into a new company number; the
// work is kopbedr_regels'.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

class TCopyBedrijfForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TCopyBedrijfForm(QWidget* parent = nullptr);

    QLineEdit* BedrijfnummerEdit;
    QPushButton* DoorgaanBitBtn;
    QPushButton* StoppenBitBtn; // "&Stoppen", also Esc

    void DoorgaanBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void doorgaan();
};

extern TCopyBedrijfForm* CopyBedrijfForm;

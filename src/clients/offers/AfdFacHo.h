#pragma once
// "Afdrukken facturen" of the made-to-measure module (variant "5"): the selection of the invoice
// run, of one order or of a copy. It checks what was typed, fills the run's parameters and calls
// HostrelFactuurRun.
#include "clients/offers/AfdFacHo_regels.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

class TAfdrukkenFactuurFormHostrel : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TAfdrukkenFactuurFormHostrel(QWidget* parent = nullptr);

    QRadioButton* LopendFactuurRB = nullptr;
    QRadioButton* KopieRB = nullptr;
    QWidget* FactuurPanel = nullptr;
    QWidget* KopiePanel = nullptr;
    rix::ui::DateEdit* MaskEdit1 = nullptr;     // "&Orders t/m"
    rix::ui::DateEdit* DatumMaskEdit = nullptr; // "Fac&tuurdatum"
    QLineEdit* PeriodeEdit = nullptr;
    QLineEdit* Edit3 = nullptr; // "&Boekjaar"
    QLineEdit* Edit4 = nullptr; // "Dagbo&ekcode"
    QLineEdit* OrderNummerEdit = nullptr;
    QToolButton* OrderNummerZoekenSB = nullptr;
    QLineEdit* Edit1 = nullptr; // "Factuur&nummer"
    QToolButton* KopieFactuurNummerZoekenSB = nullptr;
    QLineEdit* Edit5 = nullptr;                 // "Aantal kop&ieën"
    QRadioButton* PrinterRadioButton = nullptr; // "&Definitief"
    QRadioButton* SchermRadioButton = nullptr;  // "&Concept"
    QPushButton* AfdrukBitBtn = nullptr;
    QPushButton* CloseBitBtn = nullptr;

    void AfdrukBitBtnClick();
    void LopendFactuurRBClick();
    void KopieRBClick();
    void OrderNummerZoekenSBClick();
    void KopieFactuurNummerZoekenSBClick();
    void OrderNummerEditKeyDown(int& key);
    // Leaving a date edit: a blank stays blank, the year is completed, else refused.
    bool DatumMaskEditExit(rix::ui::DateEdit* edit);

protected:
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
};

extern TAfdrukkenFactuurFormHostrel* AfdrukkenFactuurFormHostrel;

#pragma once
// "Eindejaars programma": closes the ledger up to a book year and period, wiped or folded
// into opening balances and the result; the run is eindjaar_regels'.
#include "platform/ui/form.h"

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

class TEindeJaarsProgrammaForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TEindeJaarsProgrammaForm(QWidget* parent = nullptr);

    QLineEdit* JaarEdit;                 // "t /m jaar"
    QLineEdit* PeriodeEdit;              // "t /m periode"
    QRadioButton* AllesOpNulRadioButton; // "Alles op nul"
    QRadioButton* BalansRadioButton;     // "Balansrekeningen formeren"
    QGroupBox* BalansGroupBox;           // "Balans formeren"
    QLineEdit* RekeningnummerEdit;
    QToolButton* SpeedButton1;
    QLineEdit* RekeningOmschrijvingEdit; // read-only
    QLineEdit* BalansjaarEdit;
    QLineEdit* BalansPeriodeEdit;
    QLineEdit* DatumEdit;
    QLineEdit* DagboekkodeEdit;
    QToolButton* ZoekDagBoekSpeedButton;
    QLineEdit* DagboekOmschrijvingEdit; // read-only
    QProgressBar* ProgressBar1;
    QPushButton* StartBitBtn;
    QPushButton* AfsluitenBitBtn;

    void FormCreate();
    void AllesOpNulRadioButtonClick();
    void BalansRadioButtonClick();
    void RekeningnummerEditChange();
    void DagboekkodeEditChange();
    void SpeedButton1Click();
    void ZoekDagBoekSpeedButtonClick();
    bool DatumEditExit();
    void StartBitBtnClick();
    void FormKeyPress(QObject* sender, QChar& key) override;

private:
    void knoppen(bool aan);
    QString boeksoort_; // the found journal's Afkorting
};

extern TEindeJaarsProgrammaForm* EindeJaarsProgrammaForm;

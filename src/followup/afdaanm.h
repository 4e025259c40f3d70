#pragma once
// "Afdrukken aanmaning": the reminder run over a range of debtors, in a chosen language,
// one letter per debtor who is active, may be reminded and has open items.
#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TAfdrukkenAanmaningenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TAfdrukkenAanmaningenForm(QWidget* parent = nullptr);

    QLineEdit* DebNrEdit;
    QLineEdit* DebNaamEdit;
    QLineEdit* TotEnMetDebNrEdit;
    QLineEdit* TotEnMetDebNaamEdit;
    QLineEdit* TaalkodeEdit;
    QToolButton* ZoekTaalSpeedButton;
    QLineEdit* TaalEdit;
    QComboBox* MedewerkersComboBox;
    QLineEdit* TitelEdit;
    QCheckBox* PrinterCheckBox;
    QCheckBox* BedrijfsgegevensCheckBox;
    QPushButton* BedrijfsgegevensBitBtn;
    QPlainTextEdit* AanmaningTekstMemo;
    QToolButton* ZoekenAanhefTekstenSpeedButton;
    QPlainTextEdit* AanmaningSluitTekstMemo;
    QToolButton* SpeedButton1;
    QPushButton* BitBtn1;
    QPushButton* GeselecteerdBitBtn;
    QPushButton* LayoutBitBtn;
    QPushButton* BitBtn2;

    void TaalkodeEditChange();
    void DebNrEditExit();
    void ZoekDebiteur(QLineEdit* edit);
    void ZoekTaal();
    void VulMedewerkers();
    void UpdateCompanyDetailsButton();
    void BitBtn1Click();
    void GeselecteerdBitBtnClick();
    void LayoutBitBtnClick();
    void BedrijfsgegevensBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void toonNaam(QLineEdit* nummer, QLineEdit* naam);
    QString taalGevonden_; // the language row the letter takes its captions from
};

extern TAfdrukkenAanmaningenForm* AfdrukkenAanmaningenForm;

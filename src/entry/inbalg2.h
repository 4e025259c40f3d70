#pragma once
// "Inboeken bankboek" (kasboek, giroboek), step two: the statements of one journal period,
// one at a time, with their opening and closing balance and their line grid; new, change,
// delete, cancel and save, and F4 to pay several invoices of one relation at once.
#include "entry/inbregel2.h"

class TInboekenAlgemeen2Form : public TInboekenRegel2Form
{
    Q_OBJECT
public:
    explicit TInboekenAlgemeen2Form(QWidget* parent = nullptr);

    void Berekentotaal() override;

    QLineEdit* ReknrEdit;
    QLineEdit* RekOmschrijvingEdit;
    QLineEdit* BeginsaldoDBEdit;
    QLineEdit* EindsaldoDBEdit;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitbtn;
    QLineEdit* OntvangstAlignEdit;
    QLineEdit* UitgaveAlignEdit;
    QLabel* EindsaldoLabel; // the closing balance that follows from the lines
    QWidget* DebiteurPanel;
    QLabel* DebiteurInfoLabel;
    QWidget* CrediteurPanel;
    QLabel* CrediteurInfoLabel;
    rix::ui::DataSource* AfschriftenDS;

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void InvoegenBitBtnClick() { NieuwClick(); }
    void WijzigenBitbtnClick() { WijzigenClick(); }
    void ClearAlignEdits() override;
    // F4 in the invoice column: the write-off form, its chosen invoices into lines.
    void VerwerkAfboekenMeerdereFakturen();

protected:
    void nieuweBoeking() override;
    bool eersteControle() override;
    rix::entry::Sprong navigeer(int kolom, int vorigeKolom) override;
    rix::entry::CelKleur celKleur(int kolom, const rix::ui::GridRow& rij) override;
    void toonRelatie(const QVariant& debnr, const QVariant& crednr) override;
    void modusGewijzigd(bool bezig) override;

private:
    bool saldoBezig_ = false;
};

extern TInboekenAlgemeen2Form* InboekenAlgemeen2Form;

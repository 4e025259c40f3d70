#pragma once
// "Inboeken memoriaal", step one: the memorial journal, book year and period; opens the
// entry form on that journal period's batch and closes when the entry form has closed.
#include "data/gedeeldetabellen.h"
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rix::db
{
class Table;
}

class TInboekenMemboek1Form : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TInboekenMemboek1Form(QWidget* parent = nullptr);
    ~TInboekenMemboek1Form() override;

    // Read by the entry form.
    int GekozenDagboekkode = 0;
    QString GekozenDagboekOmschrijving;
    int GekozenBoekjaar = 0;
    QString GekozenPeriode;

    QLineEdit* DagboekkodeDBEdit;
    QLineEdit* DagboekOmschrijvingDBEdit;
    QComboBox* DagboekDBLookupComboBox;
    QLineEdit* BoekjaarEdit;
    QLineEdit* PeriodeEdit;
    QPushButton* BoekenBitBtn;
    QPushButton* AnnulerenBitBtn;
    // The memorial journals, behind the code edit and the drop-down.
    rix::db::Table* DagboekTabel;

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;
    void BoekenBitBtnClick();
    void AnnulerenBitBtnClick();

private:
    void werkGekozenBij();
    void kiesDagboek(int rij);
    rix::data::SharedTables tabellen_;
};

extern TInboekenMemboek1Form* InboekenMemboek1Form;

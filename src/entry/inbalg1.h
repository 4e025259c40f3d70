#pragma once
// "Inboeken bankboek", "Inboeken kasboek", "Inboeken giroboek", step one: binds the data
// module's statement components to the table set the menu chose, lets the user pick the
// journal, book year and period, makes sure the period row exists and opens the statement
// form; closes when the statement form has closed.
#include "data/gedeeldetabellen.h"
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rix::db
{
class Table;
}

class TInboekenAlgemeen1Form : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TInboekenAlgemeen1Form(QWidget* parent = nullptr);
    ~TInboekenAlgemeen1Form() override;

    // Read by the statement form.
    int GekozenDagboekkode = 0;
    QString GekozenDagboekOmschrijving;
    int GekozenBoekjaar = 0;
    QString GekozenPeriode;

    QLineEdit* DagboekkodeDBEdit;
    QComboBox* DagboekkodeDBLookupComboBox;
    QLineEdit* DagboekomschrijvingDBEdit;
    QLineEdit* BoekjaarEdit;
    QLineEdit* PeriodeEdit;
    QPushButton* BoekenBitBtn;
    QPushButton* AnnulerenBitBtn;
    // The journals of this kind, behind the code edit and the drop-down.
    rix::db::Table* DagboekTabel;

    // False when the menu left a table name empty: nothing was opened.
    bool Geopend() const { return geopend_; }

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;
    void BoekenBitBtnClick();
    void AnnulerenBitBtnClick();

private:
    void werkGekozenBij();
    void kiesDagboek(int rij);
    rix::data::SharedTables tabellen_;
    bool geopend_ = false;
};

extern TInboekenAlgemeen1Form* InboekenAlgemeen1Form;

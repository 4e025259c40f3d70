#pragma once
// Step 1 of sales and purchase entry: journal, book year and period. It finds or makes the
// batch row and opens the entry form of its kind on top of itself, staying open behind it.
#include "data/gedeeldetabellen.h"
#include "entry/faktuurlid.h"
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBEdit;
} // namespace rix::ui

class TInboekenFaktuur1Form : public rix::ui::Form
{
    Q_OBJECT
public:
    TInboekenFaktuur1Form(const rix::entry::FaktuurLid& lid, QWidget* parent);
    ~TInboekenFaktuur1Form() override;

    const rix::entry::FaktuurLid& Lid;

    QComboBox* DagboekkodeDBLookupComboBox;
    rix::ui::DBEdit* DagboekkodeDBEdit;
    rix::ui::DBEdit* DagboekomschrijvingDBEdit;
    QLineEdit* BoekjaarEdit;
    QLineEdit* PeriodeEdit;
    QPushButton* BoekenBitBtn;
    QPushButton* AnnulerenBitBtn;

    // The selection, valid from "&Boeken" until the entry form closes.
    int GekozenDagboekkode = 0;
    int GekozenBoekjaar = 0;
    QString GekozenPeriode;
    QString GekozenDagboekOmschrijving;

    void BoekenBitBtnClick();
    void AnnulerenBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;

protected:
    // Makes the entry form of the kind and shows it modally.
    virtual void ToonInvoer() = 0;

private:
    void DagboekGekozen(int index);
    rix::data::SharedTables tabellen_;
    rix::db::Table* dagboeken_;
    rix::ui::DataSource* dagboekenDS_;
    int huidigJaar_;
};

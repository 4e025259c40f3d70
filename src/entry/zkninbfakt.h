#pragma once
// "Mutatie zoeken": the bookings of the batch being entered, narrowed on the relation's search
// key; returns the chosen booking number.
#include "entry/faktuurlid.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace rix::db
{
class Query;
}
namespace rix::ui
{
class DataSource;
class DBGrid;
class DBNavigator;
} // namespace rix::ui

class TZoekeninboekenFaktuurForm : public rix::ui::Form
{
    Q_OBJECT
public:
    TZoekeninboekenFaktuurForm(const FaktuurLid& lid, QWidget* parent);
    ~TZoekeninboekenFaktuurForm() override;

    bool Geselecteerd = false;
    int Mutatienummer = 0;

    rix::db::Query* ZoekmutatieQuery;
    QLineEdit* OmschrijvingEdit;
    rix::ui::DBGrid* DBGrid1;
    rix::ui::DBNavigator* DBNavigator1;
    QPushButton* SelecterenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void SelecterenBitBtnClick();
    void AfsluitenBitBtnClick();
    void OmschrijvingEditChange();
    void FormShow() override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    rix::ui::DataSource* ds_;
};

// Shows the booking search of a kind in its program-wide variable: the chosen number, or 0.
template <class Z> int ZoekMutatieMet(Z*& variabele, QWidget* parent)
{
    Z* zoek = rix::ui::createForm(variabele, parent);
    zoek->exec();
    return zoek->Geselecteerd ? zoek->Mutatienummer : 0;
}

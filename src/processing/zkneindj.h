#pragma once
// "Rekeningnummer zoeken": the balance accounts, narrowed by search code, description or
// number as typed; returns the chosen account's number to the year-end program.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBGrid;
} // namespace rix::ui

class TEindeJaarsProgrammaZoekenGrootboekrekeningForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TEindeJaarsProgrammaZoekenGrootboekrekeningForm(QWidget* parent = nullptr);
    ~TEindeJaarsProgrammaZoekenGrootboekrekeningForm() override;

    rix::db::Table* GrootboekTable = nullptr;
    rix::ui::DataSource* GrootboekDS = nullptr;
    QRadioButton* ZoekkodeRadioButton = nullptr; // "Zoeken op": "Zoekkode"
    QRadioButton* OmschrijvingRadioButton = nullptr;
    QRadioButton* NummerRadioButton = nullptr;
    QLineEdit* ZoekkodeEdit = nullptr;
    QLineEdit* OmschrijvingEdit = nullptr;
    QLineEdit* NummerEdit = nullptr;
    rix::ui::DBGrid* DBGrid1 = nullptr;
    QPushButton* SelecterenBitBtn = nullptr;
    QPushButton* AfsluitenBitBtn = nullptr;

    // The chosen account; empty when none was chosen.
    QString Rekeningnummer;

    void RadioGroupClick();
    void EditChange();
    void SelecterenBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    QLineEdit* gekozenEdit() const;
    QString gekozenVeld() const;
};

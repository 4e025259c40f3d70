#pragma once
// "Onderhoud borderel incasso": the invoices waiting in the transfer table, searched by
// invoice number; only the collection code (KodeInk "J" or "N") can be changed.
#include "platform/ui/maintenance.h"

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
class DBNavigator;
class DBText;
} // namespace rix::ui

class TOnderhoudincassoForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    explicit TOnderhoudincassoForm(QWidget* parent = nullptr);
    ~TOnderhoudincassoForm() override;

    rix::db::Table* DoorbDebTable = nullptr;
    rix::ui::DataSource* DoorbDebDS = nullptr;
    QLineEdit* ZoekEdit = nullptr;      // "Faktnr"
    QList<rix::ui::DBText*> Gegevens;   // Debnr, FaktDatum, Naam, Adres, Postkode, ...
    rix::ui::DBEdit* DBEdit9 = nullptr; // KodeInk
    QPushButton* WijzigenBitbtn = nullptr;
    QPushButton* OpslaanBitBtn = nullptr;
    QPushButton* AnnulerenBitBtn = nullptr;
    QPushButton* AfsluitenBitBtn = nullptr;
    rix::ui::DBNavigator* DBNavigator1 = nullptr;

    void FormCreate();
    void ZoekEditChange();
    void ZoekEditExit();
    void WijzigenBitbtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();

    void ChangeClick() override { WijzigenBitbtnClick(); }
    void SaveClick() override { OpslaanBitBtnClick(); }
    void CancelClick() override { AnnulerenBitBtnClick(); }
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString huidigFaktnr() const;
    void toonFaktnr();
    bool zoekt_ = false; // the search edit and the row are being brought in line
};

extern TOnderhoudincassoForm* OnderhoudincassoForm;

#pragma once
// "Onderhoud vertegenwoordiger": the sales representatives a debtor names by number. The
// buttons follow the state of the window's own table; the search is the generic search.
#include "platform/ui/maintenance.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBEdit;
class DBNavigator;
} // namespace rix::ui

class TOnderhoudvertegenwoordigerForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    explicit TOnderhoudvertegenwoordigerForm(QWidget* parent = nullptr);
    ~TOnderhoudvertegenwoordigerForm() override;

    rix::db::Table* VertegenwoordigerTable = nullptr;
    rix::ui::DataSource* VertegenwoordigerDS = nullptr;
    QWidget* Searchpanel = nullptr;
    QLineEdit* ZoekEdit = nullptr;
    rix::ui::DBEdit* CodeDBEdit = nullptr;
    QWidget* GegevensPanel = nullptr;
    rix::ui::DBEdit* NaamDBEdit = nullptr;
    QPushButton* ZoekenBitBtn = nullptr;
    QPushButton* InvoegenBitBtn = nullptr;
    QPushButton* WijzigenBitBtn = nullptr;
    QPushButton* VerwijderenBitBtn = nullptr;
    QPushButton* OpslaanBitBtn = nullptr;
    QPushButton* AnnulerenBitBtn = nullptr;
    QPushButton* AfsluitenBitBtn = nullptr;
    rix::ui::DBNavigator* DBNavigator1 = nullptr;

    void FormCreate();
    void SetButtonStates();
    void ZoekEditChange();
    void ZoekEditExit();
    void InvoegenBitBtnClick();
    void WijzigenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void VerwijderenBitBtnClick();
    void ZoekenBitBtnClick();

    void SearchClick() override { ZoekenBitBtnClick(); }
    void InsertClick() override { InvoegenBitBtnClick(); }
    void ChangeClick() override { WijzigenBitBtnClick(); }
    void SaveClick() override { OpslaanBitBtnClick(); }
    void CancelClick() override { AnnulerenBitBtnClick(); }
    void DeleteClick() override { VerwijderenBitBtnClick(); }
    void ModeChanged() override;
    // A refused write keeps the input; the pattern stays in its state.
    void SaveFailed(const std::exception& error) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool zoekEditVolgt_ = false; // the search edit's change handler is attached
};

extern TOnderhoudvertegenwoordigerForm* OnderhoudvertegenwoordigerForm;

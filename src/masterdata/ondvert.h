#pragma once
// "Onderhoud vertegenwoordiger": the sales representatives a debtor names by number, on the
// maintenance frame with the window's own table. The buttons follow the state of that table;
// the search is the generic search.
#include "dialogs/onderhoudstam.h"

class TOnderhoudvertegenwoordigerForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudvertegenwoordigerForm(QWidget* parent = nullptr);

    // The frame's table, data source, key edit and change button under this window's names.
    rix::db::Table* VertegenwoordigerTable = nullptr;
    rix::ui::DataSource* VertegenwoordigerDS = nullptr;
    rix::ui::DBEdit* CodeDBEdit = nullptr;
    QPushButton* WijzigenBitBtn = nullptr;
    rix::ui::DBEdit* NaamDBEdit = nullptr;

    void FormCreate() override;
    void SetButtonStates();
    void ZoekEditChange() override;
    void ZoekEditExit() override;
    void SleutelDBEditChange() override;
    void InvoegenBitBtnClick() override;
    void WijzigenBitbtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void VerwijderenBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void ModeChanged() override;
    // A refused write keeps the input; the pattern stays in its state.
    void SaveFailed(const std::exception& error) override;
    void FormKeyPress(QObject* sender, QChar& key) override;

private:
    bool zoekEditVolgt_ = false; // the search edit's change handler is attached
};

extern TOnderhoudvertegenwoordigerForm* OnderhoudvertegenwoordigerForm;

/*
 * Declares the window around a BtwAnalyseLijst: its handlers call the list, show the outcome and
 * let the private helpers bring buttons and focus in line.
 */
#pragma once
// "Onderhoud btw-analyse": the list of ledger accounts that the VAT overview prints.
#include "platform/ui/form.h"

class QPushButton;

namespace rix::ui
{
class DataSource;
class DBGrid;
} // namespace rix::ui

namespace rix::reports
{

class BtwAnalyseLijst;

} // namespace rix::reports

class TOnderhoudBtwAnalyseForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudBtwAnalyseForm(QWidget* parent = nullptr);
    ~TOnderhoudBtwAnalyseForm() override;

    rix::ui::DBGrid* DBCtrlGrid1;
    QPushButton* ZoekPanel;        // "zoek"
    QPushButton* VerwijderenPanel; // "Verwijderen"
    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitbtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AfsluitenBitBtn;
    // A Qt child of the form, which deletes it. It holds the edit mode that Knoppen reads.
    rix::reports::BtwAnalyseLijst* Lijst;
    // Links the list's table to the grid, so it can only be made once Lijst exists.
    rix::ui::DataSource* BtwADS;

    void FormCreate();
    void NieuwBitBtnClick();
    void WijzigenBitbtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void PanelClick();
    void PanelDelClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void Knoppen();
    void FocusRekening();
};

extern TOnderhoudBtwAnalyseForm* OnderhoudBtwAnalyseForm;

/*
 * Declares the form with its controls as public members, the handlers that do the work, and short
 * overrides through which the maintenance base class reaches those handlers. A step started by the
 * base class thus ends in the same method as a direct call, and changes in behaviour belong in the
 * handlers, not in the overrides. The private helpers keep the number field and the table row in
 * step.
 */
#pragma once
// Maintenance of the company register: name, address, VAT, control accounts and the
// selection captions per company; a new company gets its folder from the template.
#include "platform/ui/dbcontrols.h"
#include "platform/ui/maintenance.h"

#include <QList>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class TOnderhoudBedrijfskonstantenForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    explicit TOnderhoudBedrijfskonstantenForm(QWidget* parent = nullptr);
    ~TOnderhoudBedrijfskonstantenForm() override;

    // The edit mode of the base class under this form's own names. modus() works it out at each
    // call, so there is no second state to maintain.
    enum class Modus { Bladeren, Nieuw, Wijzigen };
    Modus modus() const;

    // Called by the constructor once the controls exist.
    void FormCreate();
    void FormActivate();
    void NummerEditChange();
    void NieuwBitBtnClick();
    void WijzigenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void VerwijderenBitBtnClick();
    void AfsluitenBitBtnClick();
    void DirectoryBitBtnClick();
    void PrijsExclusiefBTWKeuzeExit();
    void PrijsExclusiefBTWKeuzeDblClick();
    // key is passed by reference: the override can replace the character or drop it.
    void FormKeyPress(QObject* sender, QChar& key) override;
    bool FormCloseQuery() override;

    // The steps of the maintenance pattern.
    void InsertClick() override { NieuwBitBtnClick(); }
    void ChangeClick() override { WijzigenBitBtnClick(); }
    void SaveClick() override { OpslaanBitBtnClick(); }
    void CancelClick() override { AnnulerenBitBtnClick(); }
    void DeleteClick() override { VerwijderenBitBtnClick(); }
    void CloseClick() override { AfsluitenBitBtnClick(); }
    void SaveFailed(const std::exception& error) override;

    // Read once in the constructor; shown in RixDirectoryEdit and used as the first VEKDirectory
    // of a new company.
    QString BasisDirectory;

    QTabWidget* PageControl = nullptr;
    QWidget* AlgemeenTabSheet = nullptr;
    QWidget* FinancieelTabSheet = nullptr;
    QWidget* SelectieTabSheet = nullptr;
    QWidget* DatabaseTabSheet = nullptr;

    rix::ui::DataSource* BedrijfsKonstantenDS = nullptr;

    // A plain edit, not bound to the table, because it also serves to look up a company. Its
    // number is written to the row only on saving.
    QLineEdit* NummerEdit = nullptr;
    rix::ui::DBEdit* NaamDBEdit = nullptr;
    rix::ui::DBEdit* AdresDBEdit = nullptr;
    rix::ui::DBEdit* PostcodeDBEdit = nullptr;
    rix::ui::DBEdit* WoonplaatsDBEdit = nullptr;
    rix::ui::DBEdit* TelefoonNummerDBEdit = nullptr;
    rix::ui::DBEdit* FaxNummerDBEdit = nullptr;
    rix::ui::DBEdit* StdBackupDriveletterDBEdit = nullptr;
    QLineEdit* RixDirectoryEdit = nullptr;

    rix::ui::DBComboBox* PrijsExclusiefBTWKeuzeDBComboBox = nullptr;
    rix::ui::DBEdit* BTWHoogDBEdit = nullptr;
    rix::ui::DBEdit* BTWLaagDBEdit = nullptr;
    rix::ui::DBEdit* GBNummerBTWHoogDBEdit = nullptr;
    rix::ui::DBEdit* GBNummerBTWLaagDBEdit = nullptr;
    rix::ui::DBEdit* RekeningBetKortDBEdit = nullptr;
    rix::ui::DBEdit* RekeningDebiteurDBEdit = nullptr;
    rix::ui::DBEdit* RekeningCrediteurDBEdit = nullptr;
    rix::ui::DBEdit* RekeningKoersVerschilDBEdit = nullptr;

    QList<rix::ui::DBEdit*> DebSelectieOmschrijvingDBEdits; // 1 to 10

    rix::ui::DBEdit* DatabaseAliasDBEdit = nullptr;
    QLineEdit* DirectoryEdit = nullptr;
    QPushButton* DirectoryBitBtn = nullptr;
    QLineEdit* DatabaseDirectoryEdit = nullptr; // every variant but "4"
    rix::ui::DBEdit* VEKDirectoryDBEdit;        // variant "4"

    rix::ui::DBText* NummerDBText = nullptr;
    rix::ui::DBText* NaamDBText = nullptr;

    rix::ui::DBNavigator* DBNavigator = nullptr;

    QPushButton* NieuwBitBtn = nullptr;
    QPushButton* WijzigenBitBtn = nullptr;
    QPushButton* VerwijderenBitBtn = nullptr;
    QPushButton* OpslaanBitBtn = nullptr;
    QPushButton* AnnulerenBitBtn = nullptr;
    QPushButton* AfsluitenBitBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPages();
    void nieuw(bool nummerHouden);
    void volgTabel();
    void keuzeZetten(const QString& keuze);
    void maakBedrijf(int nummer);
    rix::ui::DBEdit* bind(const char* name, const char* field);

    // True while code fills NummerEdit, so that NummerEditChange does not take it for typing.
    bool laden_ = false;
    // The number of the company being changed. It has meaning only in Modus::Wijzigen.
    int bewerktNummer_ = 0;
};

// The form constructed last, or nullptr after that one is destroyed; test it before use.
extern TOnderhoudBedrijfskonstantenForm* OnderhoudBedrijfskonstantenForm;

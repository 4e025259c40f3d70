#pragma once
// Maintenance of the company register: name, address, VAT, control accounts and the
// selection captions per company; a new company gets its folder from the template.
#include "platform/ui/form.h"

#include <QList>
#include <QPair>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

class TOnderhoudBedrijfskonstantenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudBedrijfskonstantenForm(QWidget* parent = nullptr);
    ~TOnderhoudBedrijfskonstantenForm() override;

    enum class Modus { Bladeren, Nieuw, Wijzigen };
    Modus modus() const { return modus_; }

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
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    bool FormCloseQuery() override;

    QString BasisDirectory;

    QTabWidget* PageControl = nullptr;
    QWidget* AlgemeenTabSheet = nullptr;
    QWidget* FinancieelTabSheet = nullptr;
    QWidget* SelectieTabSheet = nullptr;
    QWidget* DatabaseTabSheet = nullptr;

    QLineEdit* NummerEdit = nullptr;
    QLineEdit* NaamDBEdit = nullptr;
    QLineEdit* AdresDBEdit = nullptr;
    QLineEdit* PostcodeDBEdit = nullptr;
    QLineEdit* WoonplaatsDBEdit = nullptr;
    QLineEdit* TelefoonNummerDBEdit = nullptr;
    QLineEdit* FaxNummerDBEdit = nullptr;
    QLineEdit* StdBackupDriveletterDBEdit = nullptr;
    QLineEdit* RixDirectoryEdit = nullptr;

    QComboBox* PrijsExclusiefBTWKeuzeDBComboBox = nullptr;
    QLineEdit* BTWHoogDBEdit = nullptr;
    QLineEdit* BTWLaagDBEdit = nullptr;
    QLineEdit* GBNummerBTWHoogDBEdit = nullptr;
    QLineEdit* GBNummerBTWLaagDBEdit = nullptr;
    QLineEdit* RekeningBetKortDBEdit = nullptr;
    QLineEdit* RekeningDebiteurDBEdit = nullptr;
    QLineEdit* RekeningCrediteurDBEdit = nullptr;
    QLineEdit* RekeningKoersVerschilDBEdit = nullptr;

    QList<QLineEdit*> DebSelectieOmschrijvingDBEdits; // 1 to 10

    QLineEdit* DatabaseAliasDBEdit = nullptr;
    QLineEdit* DirectoryEdit = nullptr;
    QPushButton* DirectoryBitBtn = nullptr;
    QLineEdit* DatabaseDirectoryEdit = nullptr; // every variant but "4"
    QLineEdit* VEKDirectoryDBEdit;              // variant "4"

    QLabel* NummerDBText = nullptr;
    QLabel* NaamDBText = nullptr;

    QToolButton* NavigatorFirst = nullptr;
    QToolButton* NavigatorPrior = nullptr;
    QToolButton* NavigatorNext = nullptr;
    QToolButton* NavigatorLast = nullptr;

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
    void setModus(Modus modus);
    void laadRecord();
    void schrijfRecord();
    void nieuw(bool nummerHouden);
    void volgTabel();
    void maakBedrijf(int nummer);
    QLineEdit* bind(QLineEdit* edit, const char* name, const char* field);

    Modus modus_ = Modus::Bladeren;
    bool laden_ = false;
    int bewerktNummer_ = 0;
    QList<QPair<QWidget*, QString>> velden_;
};

extern TOnderhoudBedrijfskonstantenForm* OnderhoudBedrijfskonstantenForm;

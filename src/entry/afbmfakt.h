#pragma once
// "Afboeken fakturen debiteuren" / "... crediteuren": one relation's open items in the work
// table TmpAfbOp; the user ticks items and sets the payment per item, or spreads a total
// over the invoices, and confirms. The statement grid turns the chosen items into lines.
#include "entry/afbmfakt_regels.h"
#include "platform/ui/form.h"

class QCheckBox;
class QKeyEvent;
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
class DBGrid;
} // namespace rix::ui

// The ticked items of the last confirmed write-off, in the table's order; the caller empties it.
extern QList<rix::entry::AfgevinkteFaktuur> GekozenFakturen;

class TAfboekenmeerderefakturenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TAfboekenmeerderefakturenForm(QWidget* parent = nullptr);
    ~TAfboekenmeerderefakturenForm() override;

    int RelatieSoort = 0; // 0 debtor, 1 creditor
    bool Bevestigd = false;
    bool HuidigeRijGeselecteerd = false;

    rix::db::Table* TmpAfbOpTabel;
    rix::ui::DataSource* TmpAfbOpDS;
    QWidget* GridPanel;
    rix::ui::DBGrid* AfbDBGrid;
    QLineEdit* TotFaktuurEdit;
    QLineEdit* TotBetaaldEdit;
    QLineEdit* TotOpenstaandEdit;
    QLineEdit* TotBetalingEdit;
    QLineEdit* TotTeBetalenEdit;
    QPushButton* AllesSelecterenBtn;
    QPushButton* SelectieOmkerenBtn;
    QLineEdit* TotaalBedragEdit;
    QCheckBox* CreditnotaCheckBox;
    QPushButton* BerekenenBtn;
    QPushButton* OKBtn;
    QPushButton* AfsluitenBitBtn;
    QLabel* StatusSoort;
    QLabel* StatusRelatie;

    // Fills the work table with the open items of debtor (soort 0) or creditor (1) nummer.
    void VulOpenstaandePosten(int soort, int nummer);
    void ZetStatus(const QString& soort, const QString& relatie);
    void BerekenTotalenAction();
    void AfboekentotaalbedragfakturenAction();
    void AllesSelecterenClick();
    void SelectieOmkerenClick();
    void OKBtnClick();
    void AfsluitenBitBtnClick();

    void FormShow() override;
    void FormClose(rix::ui::CloseAction& action) override;

protected:
    // Esc that no control took (a cell edit cancels first) closes the form.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void zetSelectie(const std::function<bool(bool)>& nieuw);
    void betalingToets(QChar& key);
    bool vullen_ = false;
};

extern TAfboekenmeerderefakturenForm* AfboekenmeerderefakturenForm;

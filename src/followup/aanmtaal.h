#pragma once
// "Onderhoud talen voor het aanmanings overzicht": per language the captions of the reminder
// letter and the codes of its default opening and closing text.
#include "platform/ui/maintenance.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DBEdit;
class DBNavigator;
} // namespace rix::ui

class TAanmaningTalenForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    explicit TAanmaningTalenForm(QWidget* parent = nullptr);

    rix::db::Table* AanmTLTabel;
    rix::ui::DataSource* AanmTLDS;
    QWidget* ZoekPanel;
    QLineEdit* ZoekEdit;
    QLineEdit* TaalEdit;
    QToolButton* SpeedButton2;
    QToolButton* TaalAanmakenSpeedButton;
    QWidget* TaalPanel;
    rix::ui::DBEdit* RekeningoverzichtTextDBEdit;
    rix::ui::DBEdit* DebiteurnrTextDBEdit;
    rix::ui::DBEdit* AanhefDBEdit;
    rix::ui::DBEdit* AanmaningsDefaultkodeDBEdit;
    rix::ui::DBEdit* SluitTextDefaultkodeDBEdit;
    rix::ui::DBEdit* FaktuurnrTextDBEdit;
    rix::ui::DBEdit* DatumFaktuurTextDBEdit;
    rix::ui::DBEdit* BedragTextDBEdit;
    rix::ui::DBEdit* DeelbetalingTextDBEdit;
    rix::ui::DBEdit* SaldoTextDBEdit;
    rix::ui::DBEdit* TotaalTextDBEdit;
    QToolButton* ZoekAanmTekstSpeedButton;
    QToolButton* ZoekSluitTekstSpeedButton;
    QPlainTextEdit* AanmTekstMemo;
    QPlainTextEdit* SluitTekstMemo;
    rix::ui::DBNavigator* DBNavigator1;
    QPushButton* ZoekenBitBtn;
    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void ZoekEditChange();
    void ZoekEditExit();
    // Entering the language panel; false (focus back in the search edit) when refused.
    bool TaalPanelEnter();
    void ClearLanguagePanel();
    void SetButtonStates();
    void SpeedButton2Click();
    void TaalAanmakenSpeedButtonClick();
    // Fills the opening (sluittekst false) or closing text code from its search.
    void ZoekTekstKode(bool sluittekst);

    void SearchClick() override;
    void InsertClick() override;
    void ChangeClick() override;
    void SaveClick() override;
    void CancelClick() override;
    void DeleteClick() override;
    void ModeChanged() override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    void volgTabel();
    void toonTekst(bool sluittekst);
    bool zoekBezig_ = false;
};

extern TAanmaningTalenForm* AanmaningTalenForm;

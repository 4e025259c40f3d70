/*
 * Lets the user choose a journal, year and period, lists the processing runs found for that choice
 * and reprints the chosen one on screen or paper. The choice sits in the edit fields, the runs in
 * TmpHistM, and the kind of journal in soort_.
 */
#pragma once
// "Raadplegen historische mutaties": the processing runs of one journal period, and the reprint
// of what the chosen run posted.
#include "platform/ui/form.h"
#include "reports/rplghist_regels.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace rix::db
{
class Query;
}
namespace rix::ui
{
class DataSource;
class DBGrid;
} // namespace rix::ui

class TRaadplegenHistorischeMutatiesForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TRaadplegenHistorischeMutatiesForm(QWidget* parent = nullptr);
    ~TRaadplegenHistorischeMutatiesForm() override;

    // These pointers get no initial value here, so each must be assigned while the form is set up,
    // before a handler reads it.
    QLineEdit* DagboekkodeEdit;
    QToolButton* ZoekDagBoekSpeedButton;
    QLineEdit* DagboekOmschrijvingEdit;
    QLineEdit* TypeDagboekEdit;
    QLineEdit* JaarEdit;
    QToolButton* SpinButtonJaarUp;
    QToolButton* SpinButtonJaarDown;
    QLineEdit* PeriodeEdit;
    QToolButton* SpinButtonPeriodeUp;
    QToolButton* SpinButtonPeriodeDown;
    QPushButton* SearchBitBtn;
    QLabel* ResultLabel;
    QRadioButton* SchermRadioButton;
    QRadioButton* PrintRadioButton;
    rix::ui::DBGrid* DBGrid;
    QPushButton* AfdrukkenBitBtn;
    QPushButton* CloseBitBtn;
    // The runs found, in the grid's order (the work table TmpHistM).
    rix::db::Query* TmpHistM;
    rix::ui::DataSource* TmpHistMDS;

    void FormCreate();
    void DagboekkodeEditChange();
    void ZoekDagBoekSpeedButtonClick();
    void SearchBitBtnClick();
    void AfdrukkenBitBtnClick();
    void DBGridDblClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    void Gewijzigd();
    void Spin(QLineEdit* veld, int stap, bool tweeCijfers);
    void WerkTabelLeeg();
    // Empty stands for no known kind of journal: HistorieSoortVan returns no value for a letter
    // outside its list, and HistorieRapport needs a real one.
    std::optional<rix::reports::HistorieSoort> soort_;
};

extern TRaadplegenHistorischeMutatiesForm* RaadplegenHistorischeMutatiesForm;

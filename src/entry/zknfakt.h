#pragma once
// "Een faktuur zoeken" over the open items of all debtors (page "Debiteuren") and all
// creditors (page "Crediteuren"); the caller reads which page's invoice was chosen and
// frees the dialog.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace rix::db
{
class Query;
}
namespace rix::ui
{
class DataSource;
class DBGrid;
class DBNavigator;
} // namespace rix::ui

class TZoekenFaktuurForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TZoekenFaktuurForm(QWidget* parent = nullptr);
    ~TZoekenFaktuurForm() override;

    // Read by the caller after exec().
    bool DebiteurGeselecteerd = false;
    bool CrediteurGeselecteerd = false;
    int GekozenFaktuurnummer = 0;
    int GekozenDebiteurnummer = 0;
    int GekozenCrediteurnummer = 0;
    double OpenstaandBedragV = 0;
    double GekozenKoers = 0;
    QString GekozenValutakode;

    // One page's components; [0] debtors, [1] creditors. The page, its query and data source
    // are made with the form; the controls on a page when it is first shown (the debtor
    // page's at once), its grid once the form is shown too; null until then.
    struct Pagina {
        QWidget* pagina = nullptr;
        QLineEdit* omschrijving = nullptr;
        QLineEdit* faktuurnummer = nullptr;
        rix::ui::DBNavigator* navigator = nullptr;
        QPushButton* selecteren = nullptr;
        QPushButton* afsluiten = nullptr;
        rix::ui::DBGrid* grid = nullptr;
        rix::db::Query* query = nullptr;
        rix::ui::DataSource* bron = nullptr;
    };
    QTabWidget* PageControl1;
    Pagina Paginas[2];
    rix::db::Query* ZoekFakDebopQuery;
    rix::db::Query* ZoekFakCredopQuery;

    void FormShow() override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;
    // Runs on every change of any of the four edits.
    void FilterWijzigen();
    void SelecterenClick(int pagina);
    void AfsluitenClick();

private:
    void maakPagina(int i, const QString& titel);
    void vulPagina(int i);
    void maakGrid(int i);
};

extern TZoekenFaktuurForm* ZoekenFaktuurForm;

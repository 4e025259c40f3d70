#pragma once
// "Info selectie": the debtors of a reminder range with the reason each gets a letter or
// not, coloured per category and counted in the status bar.
#include "platform/ui/form.h"

class QLabel;
class QMenu;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBGrid;
} // namespace rix::ui

class TFormSelectie : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TFormSelectie(QWidget* parent = nullptr);

    rix::db::Table* SelectieTabel;
    rix::ui::DataSource* SelectieDS;
    rix::ui::DBGrid* DBGrid1;
    QLabel* StatusPanels[5];
    QMenu* PopupMenu1;

    // Builds the overview of the range (typed texts) and fills the status bar.
    void BuildReminderSelection(const QString& van, const QString& tot);
    void SorteerOpCategorie();
    void SorteerOpDebiteurnummer();
    // The background of a category (0..3).
    static QColor KleurVan(int categorie);
    void FormClose(rix::ui::CloseAction& action) override;
};

extern TFormSelectie* FormSelectie;

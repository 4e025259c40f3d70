#pragma once
// "Raadplegen voorraad.": the articles with their location, stock and prices, narrowed as the
// user types a code or the start of a search key.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBGrid;
} // namespace rix::ui

class TRaadplegenVoorraadForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TRaadplegenVoorraadForm(QWidget* parent = nullptr);

    QLineEdit* KodeEdit;
    QLineEdit* ZoekkodeEdit;
    QPushButton* ZoekBitBtn;
    QPushButton* AfdrukBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::ui::DBGrid* DBGrid1;
    rix::db::Table* ArtTable;
    rix::db::Table* OrmArtTable;
    rix::db::Table* VoTotTable;
    rix::db::Table* AanvArtTable;
    rix::ui::DataSource* ArtDS;

    void FormShow() override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;
    void EditChange();
    void ZoekBitBtnClick();
    void DBGrid1DblClick();
    void AfdrukBitBtnClick();
};

extern TRaadplegenVoorraadForm* RaadplegenVoorraadForm;

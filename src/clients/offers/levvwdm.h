#pragma once
// TLeveringVWDM: the delivery terms with the proposal of a new term's code. Made by the menu
// item around its form, in LeveringVWDM.
#include <QObject>

namespace rix::db
{
class Database;
class Table;
} // namespace rix::db
namespace rix::ui
{
class DataSource;
}

class TLeveringVWDM : public QObject
{
    Q_OBJECT
public:
    explicit TLeveringVWDM(QObject* parent = nullptr);
    explicit TLeveringVWDM(rix::db::Database* db, QObject* parent = nullptr);
    ~TLeveringVWDM() override;

    // The highest Code; 0 when there is none or it cannot be read. Read without a lock: two
    // workstations may get the same proposal, and the second save is refused on the key.
    int HoogsteCode();

    rix::db::Table* TableLeveringsvoorwaarden;
    rix::ui::DataSource* DSLeveringsvoorwaarden;

private:
    void maak(rix::db::Database* db);
    bool openen_ = false;
};

extern TLeveringVWDM* LeveringVWDM;

#pragma once
// "Orders naar facturen": a grid over the orders whose slip went out, in which the user moves
// them on to invoicing by setting their status from 2 to 3.
#include "platform/ui/form.h"

class QLabel;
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

class TOrdersFacturenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOrdersFacturenForm(QWidget* parent = nullptr);
    ~TOrdersFacturenForm() override;

    QLabel* KopLabel;
    rix::ui::DBGrid* DBGrid1;
    QPushButton* AfsluitenBitBtn;
    rix::db::Table* OrdersTabel;
    rix::ui::DataSource* OrdersDS;

    void FormCreate();
    void AfsluitenBitBtnClick();
    bool FormCloseQuery() override;

    // A status post over an order another workstation changed or invoiced since it was read:
    // "Order 12 is intussen op een ander werkstation gewijzigd of gefactureerd.\rEr is niets
    // opgeslagen."
    static QString GewijzigdTekst(qint64 nummer);
};

extern TOrdersFacturenForm* OrdersFacturenForm;

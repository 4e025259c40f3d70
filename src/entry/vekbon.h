#pragma once
// The receipt dialogs of variant "4": the links of the entry form's current line in a grid,
// and "&Opslaan", which marks their receipts in the store's cache and fills an empty line
// from the first link. Base of the white (sales, purchase) and green receipt dialogs; each
// lives as long as its entry form and is shown again for every line.
#include "entry/vekbon_regels.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"

#include <QList>

class QPushButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
} // namespace rix::ui

class TVEKBonForm : public rix::ui::Form
{
    Q_OBJECT
public:
    // regels: the entry form's link rules of this kind; lines: the entry form's lines.
    TVEKBonForm(const QString& caption, const QList<rix::ui::Column>& kolommen,
                rix::entry::BonRegels& regels, rix::db::Table& lines, QWidget* parent);
    ~TVEKBonForm() override;

    rix::entry::BonRegels& Regels;
    rix::ui::DBGrid* DBGrid1;
    QPushButton* OpslaanBitBtn;

    // Links can be changed only while the entry form enters or changes a booking.
    void ZetBewerken(bool bewerken);

    void OpslaanBitBtnClick();
    void FormShow() override;

private:
    rix::db::Table& lines_;
    rix::ui::DataSource* linksDS_;
    bool bewerken_ = false;
};

namespace rix::entry
{
// The columns of a white receipt dialog; the green one has no category.
QList<rix::ui::Column> BonKolommen(const BonLid& lid);
} // namespace rix::entry

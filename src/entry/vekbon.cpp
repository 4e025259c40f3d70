/*
 * Builds the receipt dialog: a grid over the links of the current booking line and a save button.
 * The column list decides more than layout, because the positions of its read-only columns are
 * coloured and its widths set the window's width. While the dialog is visible it tells the shared
 * link rules which column is selected, and they use that to decide when one amount is converted
 * into the other. Saving runs from the grid's open cell through the rules to the booking line, and
 * then closes the dialog.
 */
#include "entry/vekbon.h"

#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace rix::entry;

namespace
{

const QColor LichtGeel(255, 255, 128);

} // namespace

QList<rix::ui::Column> rix::entry::BonKolommen(const BonLid& lid)
{
    using rix::ui::Column;
    // Both helpers take the column by value and return the changed copy, so they can wrap a column
    // while the list is being built.
    const auto alleenLezen = [](Column c) {
        c.ReadOnly = true;
        return c;
    };
    const auto bedrag = [](Column c) {
        c.Keys = rix::ui::KeyFilter::Amount;
        return c;
    };
    // the receipt's own amounts are the first two fields it gives the link
    const QString valuta = QLatin1String(lid.overgenomen[1].second);
    const QString thuis = QLatin1String(lid.overgenomen[0].second);
    QList<Column> k{Column{QStringLiteral("Bonnummer"), QStringLiteral("Bonnummer"), 80}};
    if (lid.categorieOms)
        k << alleenLezen(Column{QLatin1String(lid.categorieOms), QStringLiteral("Categorie"), 160});
    // The order matters to the link rules, which compare grid positions: with a category the two
    // editable amounts land at 3 and 5, without one at 2 and 4.
    k << alleenLezen(Column{valuta, QStringLiteral("Vr. val. bedrag"), 110})
      << bedrag(Column{QLatin1String(lid.valutaW), QStringLiteral("Vr. val. bedr. werkelijk"), 150})
      << alleenLezen(Column{thuis, QStringLiteral("Nl. bedrag"), 110})
      << bedrag(Column{QLatin1String(lid.thuisW), QStringLiteral("Nl. bedr. werkelijk"), 150});
    return k;
}

TVEKBonForm::TVEKBonForm(const QString& caption, const QList<rix::ui::Column>& kolommen,
                         BonRegels& regels, rix::db::Table& lines, QWidget* parent)
    : rix::ui::Form(parent), Regels(regels), lines_(lines)
{
    setWindowTitle(caption);
    setCloseBox(false);
    auto* layout = new QVBoxLayout(this);
    linksDS_ = new rix::ui::DataSource(&regels.Links, this);
    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(linksDS_);
    DBGrid1->setColumns(kolommen);
    layout->addWidget(DBGrid1);
    OpslaanBitBtn = new QPushButton(QStringLiteral("&Opslaan"), this);
    OpslaanBitBtn->setObjectName(QStringLiteral("OpslaanBitBtn"));
    OpslaanBitBtn->setToolTip(QStringLiteral("Opslaan"));
    layout->addWidget(OpslaanBitBtn);
    connect(OpslaanBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(OpslaanBitBtn, [this] { OpslaanBitBtnClick(); }); });

    QList<int> alleenLezen;
    for (int i = 0; i < kolommen.size(); ++i)
        if (kolommen[i].ReadOnly)
            alleenLezen << i;
    // The list is captured by value because drawing goes on after the constructor returns. With a
    // category it holds 1, 2 and 4.
    DBGrid1->OnDrawCell = [alleenLezen](const rix::ui::GridRow&, int kolom, bool,
                                        rix::ui::CellColors& c) {
        if (alleenLezen.contains(kolom))
            c.background = LichtGeel;
    };
    // a "." typed in the two booked amounts is the decimal comma (the columns' key filter)
    DBGrid1->OnColExit = [this] { Regels.KolomVerlaten(DBGrid1->SelectedIndex()); };
    // -1 matches no amount column, so changes made while the dialog is hidden convert nothing.
    Regels.Kolom = [this] { return isVisible() ? DBGrid1->SelectedIndex() : -1; };

    // wide enough for every column: the amounts are what the user corrects
    int breedte = 80; // row indicator, frame and margins
    // A white dialog gets 80 + 760 = 840, one without a category 80 + 600 = 680.
    for (const rix::ui::Column& c : kolommen)
        breedte += c.Width;
    resize(breedte, 280);
}

TVEKBonForm::~TVEKBonForm()
{
    // The callback captures this dialog and must not outlive it in the rules object.
    Regels.Kolom = nullptr;
}

void TVEKBonForm::ZetBewerken(bool bewerken)
{
    bewerken_ = bewerken;
    DBGrid1->setEditing(bewerken);
}

void TVEKBonForm::FormShow()
{
    DBGrid1->setFocus();
    DBGrid1->SetSelectedIndex(0);
}

void TVEKBonForm::OpslaanBitBtnClick()
{
    if (bewerken_) {
        // The text still in the open cell has to reach the links before they are posted and
        // marked. A refusal thrown here or in Opslaan skips close(), so the dialog stays open.
        DBGrid1->UpdateData();
        if (const std::optional<BonRegels::Eerste> eerste = Regels.Opslaan())
            NeemEersteOver(lines_, *eerste);
        // Leaves the booking line in edit state even when nothing was taken over from the first
        // link.
        if (lines_.State() == rix::db::DataSetState::Browse && !lines_.IsEmpty())
            lines_.Edit();
    }
    close();
}

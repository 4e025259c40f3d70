/*
 * Fills a work table with the debtors of a reminder range and shows them in a read-only grid,
 * coloured by category, with a legend and five counts. The constructor only builds the screen and
 * leaves the table closed; BuildReminderSelection fills and opens it, and may be called again for
 * another range. Grid and legend take their colours from the same function, so they cannot drift
 * apart.
 */
#include "followup/aanmsel.h"

#include "data/hoofddm.h"
#include "followup/afdaanm_regels.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QStatusBar>
#include <QVBoxLayout>

TFormSelectie* FormSelectie = nullptr;

using namespace rix::followup;

TFormSelectie::TFormSelectie(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("FormSelectie"));
    setWindowTitle(QStringLiteral("Debiteuren"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    SelectieTabel =
        new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("tmpFrm"), this);
    SelectieDS = new rix::ui::DataSource(SelectieTabel, this);
    SelectieDS->AutoEdit = false;
    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(SelectieDS);
    auto kolom = [](const char* veld, const char* titel, int breedte) {
        rix::ui::Column c{QString::fromLatin1(veld), QString::fromLatin1(titel), breedte};
        c.ReadOnly = true;
        return c;
    };
    DBGrid1->setColumns({kolom("DebiteurNummer", "Debnr.", 60), kolom("Naam1", "Naam", 200),
                         kolom("Adres1", "Adres", 180), kolom("PostKode", "Postkode", 70),
                         kolom("Woonplaats", "Woonplaats", 150)});
    DBGrid1->OnDrawCell = [](const rix::ui::GridRow& row, int, bool, rix::ui::CellColors& c) {
        // CatKode is not among the columns; it is read from the row behind the cell, so the whole
        // row gets one colour.
        const int cat = row.value(QStringLiteral("CatKode")).toInt();
        c.background = KleurVan(cat);
        if (cat != 1)
            c.font = Qt::white; // readable on the dark colours
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Sorteren op categorie"), this,
                          [this] { SorteerOpCategorie(); });
    PopupMenu1->addAction(QStringLiteral("Sorteren op debiteurnummer"), this,
                          [this] { SorteerOpDebiteurnummer(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    auto* legenda = new QHBoxLayout;
    const char* const labels[4] = {"Aanmanen", "Niet aktief", "Niet aanmanen",
                                   "Geen opstaande posten"};
    // The loop sets the order on screen, while the labels are indexed by category. Category 1
    // comes first with labels[1], and category 0 comes last with labels[0].
    for (int cat : {1, 2, 3, 0}) {
        auto* vlak = new QLabel(this);
        vlak->setFixedSize(16, 16);
        // Without this the label would not paint the palette colour set below.
        vlak->setAutoFillBackground(true);
        QPalette p = vlak->palette();
        p.setColor(QPalette::Window, KleurVan(cat));
        vlak->setPalette(p);
        legenda->addWidget(vlak);
        legenda->addWidget(new QLabel(QString::fromLatin1(labels[cat]), this));
    }
    legenda->addStretch();
    auto* status = new QStatusBar(this);
    for (int i = 0; i < 5; ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        status->addWidget(StatusPanels[i], 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(legenda);
    layout->addWidget(status);
    resize(720, 480);
}

// The default branch serves category 0 and also any value outside 1 to 3. An empty CatKode reads
// as 0 and so gets that colour too.
QColor TFormSelectie::KleurVan(int categorie)
{
    switch (categorie) {
    case 1:
        return QApplication::palette().color(QPalette::ToolTipBase);
    case 2:
        return QColor(128, 0, 128);
    case 3:
        return QColor(0, 128, 128);
    default:
        return QColor(128, 0, 0);
    }
}

void TFormSelectie::BuildReminderSelection(const QString& van, const QString& tot)
{
    // The table is closed while its contents are replaced and opened again only when the new rows
    // are in, so the grid shows no half-filled selection.
    SelectieTabel->Close();
    const QList<AanmSelectieRij> rijen = AanmaningSelectie(*Hoofddatamodule->RixDatabase, van, tot);
    VulAanmWerktabel(*Hoofddatamodule->RixDatabase, rijen, true);
    // A sort chosen for the previous range is dropped here.
    SelectieTabel->SetIndexName(QString());
    SelectieTabel->Open();
    // The counts come from the list in memory, not from the table, so they cover the same rows
    // that were just written.
    const QStringList teksten = AanmStatusTeksten(TelAanmaningSelectie(rijen));
    // The texts are indexed without a check, so AanmStatusTeksten must return at least five.
    for (int i = 0; i < 5; ++i)
        StatusPanels[i]->setText(teksten[i]);
}

void TFormSelectie::SorteerOpCategorie()
{
    // Changes only the order; the rows are not built again.
    SelectieTabel->SetIndexName(QStringLiteral("CatIndex"));
}

void TFormSelectie::SorteerOpDebiteurnummer()
{
    // The same setting as in BuildReminderSelection, so each new overview starts in this order.
    SelectieTabel->SetIndexName(QString());
}

void TFormSelectie::FormClose(rix::ui::CloseAction& action)
{
    SelectieTabel->Close();
    action = rix::ui::CloseAction::Free;
}

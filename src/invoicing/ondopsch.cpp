/*
 * Deletes old invoiced orders in a fixed sequence: count them, show the number, ask, then delete.
 * Count and delete get the same tables and the same date, so the question names the orders the
 * delete selects unless data changes in between. The tables depend on VariantNummer, and the
 * buttons stay off during the run.
 */
#include "invoicing/ondopsch.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/ondopsch_regels.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>

TFormOpschonenHistGeg* FormOpschonenHistGeg = nullptr;

TFormOpschonenHistGeg::TFormOpschonenHistGeg(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("FormOpschonenHistGeg"));
    setInstanceVariable(FormOpschonenHistGeg);
    setWindowTitle(QStringLiteral("Opschonen historische (faktuur)gegevens"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* hoofd = new QVBoxLayout(this);
    auto* velden = new QFormLayout;
    DatumPicker = new rix::ui::DatePicker(this);
    DatumPicker->setObjectName(QStringLiteral("DatumPicker"));
    // Proposes 100 days back; the clerk can pick another day before starting.
    DatumPicker->setDate(rix::sys::Clock::today().addDays(-100));
    velden->addRow(QStringLiteral("Facturering opschonen tot :"), DatumPicker);
    hoofd->addLayout(velden);
    OrdersProgressBar = new QProgressBar(this);
    OrdersProgressBar->setObjectName(QStringLiteral("OrdersProgressBar"));
    RegelsProgressBar = new QProgressBar(this);
    RegelsProgressBar->setObjectName(QStringLiteral("RegelsProgressBar"));
    hoofd->addWidget(OrdersProgressBar);
    hoofd->addWidget(RegelsProgressBar);
    OpschonenBitBtn = new QPushButton(QStringLiteral("&Opschonen"), this);
    OpschonenBitBtn->setObjectName(QStringLiteral("OpschonenBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    // With auto-default off, Enter in the date field does not press Opschonen or Afsluiten.
    OpschonenBitBtn->setAutoDefault(false);
    AfsluitenBitBtn->setAutoDefault(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(OpschonenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    connect(OpschonenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(OpschonenBitBtn, [this] { OpschonenBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
}

void TFormOpschonenHistGeg::OpschonenBitBtnClick()
{
    rix::ui::HourGlass zandloper;
    OpschonenBitBtn->setEnabled(false);
    AfsluitenBitBtn->setEnabled(false);
    // The destructor turns the buttons on again on every way out: after the delete, on a refused
    // question or when a database call throws.
    struct Weer {
        TFormOpschonenHistGeg* f;
        ~Weer()
        {
            f->OpschonenBitBtn->setEnabled(true);
            f->AfsluitenBitBtn->setEnabled(true);
        }
    } weer{this};
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    const auto tabellen = rix::invoicing::opschoonTabellen(VariantNummer);
    const QDate tot = DatumPicker->date();
    const int aantal = rix::invoicing::OpschonenAantal(db, tabellen, tot);
    // With nothing to delete the range is 0 to 1, not 0 to 0, which QProgressBar shows as a busy
    // indicator; the last step then still fills the bar.
    OrdersProgressBar->setRange(0, qMax(aantal, 1));
    OrdersProgressBar->setValue(0);
    // Any answer but Yes returns before the database is written.
    if (rix::ui::MessageDlg(QStringLiteral("Weet u zeker dat u %1 orders wilt wissen?").arg(aantal),
                            rix::ui::MsgType::Information,
                            rix::ui::Buttons::YesNo) != rix::ui::Button::Yes)
        return;
    // One transaction: the orders go with their lines, or none go.
    rix::invoicing::Opschonen(db, tabellen, tot);
    OrdersProgressBar->setValue(qMax(aantal, 1));
    // The lines are not counted, so this bar jumps to its end in one step.
    RegelsProgressBar->setValue(RegelsProgressBar->maximum());
}

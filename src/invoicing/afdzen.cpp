/*
 * Takes a year and a range of shipment numbers from the user and outputs the turnover overview for
 * them. AfdrukBitBtnClick turns the three edits into a ZendingSelectie, has zendingOverzicht build
 * the document and hands that to the inherited Uitvoeren.
 */
#include "invoicing/afdzen.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/afdzen_regels.h"
#include "invoicing/selectiegrenzen.h"
#include "platform/db/errors.h"
#include "platform/sys/clock.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QRadioButton>

TFormZending* FormZending = nullptr;

TFormZending::TFormZending(QWidget* parent) : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormZending"));
    setWindowTitle(QStringLiteral("Zending statistieken"));
    setInstanceVariable(FormZending);
    JaarEdit = NummerVeld("JaarEdit", QStringLiteral("Jaartal"), 4, Toetsen::Cijfers);
    VanafEdit = NummerVeld("VanafEdit", QStringLiteral("Zending vanaf"), 3, Toetsen::Cijfers);
    TotEdit = NummerVeld("TotEdit", QStringLiteral("t/m"), 3, Toetsen::Cijfers);
    JaarEdit->setText(QString::number(rix::sys::Clock::today().year()));
    // The default range runs from week 1, kind 1 to week 52, kind 3. A shipment of week 53, such
    // as 531, is left out until the user raises the upper bound.
    VanafEdit->setText(QStringLiteral("011"));
    TotEdit->setText(QStringLiteral("523"));
    PrintRadioButton->setText(QStringLiteral("Definitief"));
    SchermRadioButton->setText(QStringLiteral("Concept"));
    SchermRadioButton->setChecked(true);
}

void TFormZending::AfdrukBitBtnClick()
{
    // A named object, so it lives until the method returns, early returns included.
    Uitvoering run(this);
    rix::invoicing::ZendingSelectie s;
    // The checks stop at the first bound that fails, so the later edits are not read.
    if (!rix::invoicing::GeheleGrens(JaarEdit, s.jaar) ||
        !rix::invoicing::GeheleGrens(VanafEdit, s.van) ||
        !rix::invoicing::GeheleGrens(TotEdit, s.tot))
        return;
    rix::report::PageDocument doc;
    try {
        doc = rix::invoicing::zendingOverzicht(*Hoofddatamodule->RixDatabase, s,
                                               rix::invoicing::BedrijfsNaam());
    } catch (const rix::db::DatabaseError& e) {
        rix::ui::MessageDlg(e.message(), rix::ui::MsgType::Error);
        return;
    }
    if (doc.pages.empty())
        return;
    Uitvoeren(doc, rix::invoicing::FaktureringGroep, QStringLiteral("Overzicht omzet per zending"));
}

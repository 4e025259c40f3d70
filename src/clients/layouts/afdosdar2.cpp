/*
 * Builds the selection form for turnover per debtor per article and prints the report from it. A
 * click hands the two period boxes to PeriodeWaarschuwing, puts the from/to pairs into one
 * selection, lets OmzetPerDebiteurPerArtikel read the lines and passes the pages made from them to
 * Uitvoeren. The boxes travel as typed text; the rules turn them into numbers, so a wrong entry
 * raises there and not in this form.
 */
#include "clients/layouts/afdosdar2.h"

#include "clients/layouts/afdosdar2_regels.h"
#include "clients/layouts/onwosdar2.h"
#include "data/hoofddm.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QPushButton>

TAfdOsDaRForm2* AfdOsDaRForm2 = nullptr;

using namespace rix::clients::layouts;

TAfdOsDaRForm2::TAfdOsDaRForm2(QWidget* parent) : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("AfdOsDaRForm2"));
    setWindowTitle(QStringLiteral("Afdrukken omzetstatistiek per debiteur per artikel"));
    setWindowFlags(windowFlags() & ~Qt::WindowSystemMenuHint & ~Qt::WindowCloseButtonHint);
    setInstanceVariable(AfdOsDaRForm2);
    JaarEdit = NummerVeld("JaarEdit", QStringLiteral("Vanaf boekjaar "), 4, Toetsen::Cijfers);
    EditTotJaar =
        NummerVeld("EditTotJaar", QStringLiteral("Tot en met boekjaar"), 4, Toetsen::Cijfers);
    PeriodeEdit = NummerVeld("PeriodeEdit", QStringLiteral("Vanaf periode "), 4, Toetsen::Cijfers);
    TotPeriodeEdit =
        NummerVeld("TotPeriodeEdit", QStringLiteral("Tot en met periode "), 4, Toetsen::Cijfers);
    DebnrVanAfEdit =
        NummerVeld("DebnrVanAfEdit", QStringLiteral("Vanaf debiteurnummer"), 9, Toetsen::Cijfers);
    DebnrTotEdit = NummerVeld("DebnrTotEdit", QStringLiteral("Tot en met debiteurnummer"), 9,
                              Toetsen::Cijfers);
    FabrikantVanAfEdit =
        NummerVeld("FabrikantVanAfEdit", QStringLiteral("Vanaf merknaam"), 30, Toetsen::Vrij);
    FabrikantTotEdit =
        NummerVeld("FabrikantTotEdit", QStringLiteral("Tot en met merknaam"), 30, Toetsen::Vrij);
    rix::ui::setUpperCase(FabrikantVanAfEdit, true);
    rix::ui::setUpperCase(FabrikantTotEdit, true);
    // The starting limits take periods 1 to 12 of book year 1999; the debtor and brand boxes start
    // empty, which sets no limit.
    JaarEdit->setText(QStringLiteral("1999"));
    EditTotJaar->setText(QStringLiteral("1999"));
    PeriodeEdit->setText(QStringLiteral("1"));
    TotPeriodeEdit->setText(QStringLiteral("12"));
}

void TAfdOsDaRForm2::AfdrukBitBtnClick()
{
    Uitvoering run(this, true);
    // Comes before the query, so a reversed period pair stops here and the user is put back in the
    // first period box.
    const QString waarschuwing = PeriodeWaarschuwing(PeriodeEdit->text(), TotPeriodeEdit->text());
    if (!waarschuwing.isEmpty()) {
        rix::ui::MessageDlg(waarschuwing, rix::ui::MsgType::Warning);
        PeriodeEdit->setFocus();
        return;
    }
    // Year and period are separate limits: years 1998 to 1999 with periods 3 to 5 take periods 3
    // to 5 of both years, not one unbroken span.
    OmzetMerkSelectie s;
    s.jaar = {JaarEdit->text(), EditTotJaar->text()};
    s.periode = {PeriodeEdit->text(), TotPeriodeEdit->text()};
    s.debiteur = {DebnrVanAfEdit->text(), DebnrTotEdit->text()};
    s.merk = {FabrikantVanAfEdit->text(), FabrikantTotEdit->text()};
    const auto regels = OmzetPerDebiteurPerArtikel(*Hoofddatamodule->RixDatabase, s);
    const rix::report::PageDocument doc =
        TAfdOsDaRQuickReport2::maak(regels, rix::dialogs::BedrijfKop(), rix::sys::Clock::today());
    run.zandloperUit();
    // A document without pages ends the click here, so Uitvoeren gets at least one page.
    if (doc.pages.empty())
        return;
    Uitvoeren(doc, QStringLiteral("DiversenOverzichtenFakturering"),
              QStringLiteral("Omzetstatistiek per debiteur per artikel"));
}

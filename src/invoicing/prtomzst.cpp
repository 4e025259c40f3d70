/*
 * Builds the whole turnover report in memory before anything is shown, so a database error or a
 * result without pages ends in a message and the output step gets only a document that has at
 * least one page.
 */
#include "invoicing/prtomzst.h"

#include "data/hoofddm.h"
#include "invoicing/omzetstatistiek.h"
#include "invoicing/selectiegrenzen.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"

void TQuickReportOmzetStatistiek::Tonen()
{
    rix::report::PageDocument doc;
    try {
        doc = rix::invoicing::omzetStatistiekOverzicht(*Hoofddatamodule->RixDatabase,
                                                       rix::invoicing::BedrijfsNaam());
    } catch (const rix::db::DatabaseError& e) {
        rix::ui::MessageDlg(e.message(), rix::ui::MsgType::Error);
        return;
    }
    // No pages means the query succeeded but found nothing, hence information instead of an error.
    if (doc.pages.empty()) {
        rix::ui::MessageDlg(GeenOmzet, rix::ui::MsgType::Information);
        return;
    }
    rix::report::output(doc, rix::invoicing::FaktureringGroep,
                        QStringLiteral("Omzet statistieken per artikel"), true);
}

/*
 * Builds the NZI list as a finished document: a table on Nzi feeds a report with a page header and
 * one detail band, and generate turns its rows into pages.
 */
#include "invoicing/ondnzi_regels.h"

#include "platform/db/table.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"

namespace rix::invoicing
{

rix::report::PageDocument nziOverzicht(rix::db::Database& db)
{
    using namespace rix::report;
    rix::db::Table nzi(&db, QStringLiteral("Nzi"));
    nzi.Open();
    DataSetSource bron(nzi);
    Report r(QStringLiteral("TQuickReportNzi"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // r holds the address of bron, so bron and the open table behind it must live until generate
    // has run.
    r.data = &bron;
    auto& kop = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 20);
    kop.addLabel(QStringLiteral("TitelLabel"), 0, 0, QStringLiteral("NZI overzicht"))
        .setBold()
        .setFontSize(12);
    kop.addSystemData(QStringLiteral("BladnrData"), 150, 0, SystemData::PageNumber,
                      QStringLiteral("Bladnr. "));
    kop.addLabel(QStringLiteral("KodeLabel"), 0, 12, QStringLiteral("Kode")).setBold();
    kop.addLabel(QStringLiteral("OmschrijvingLabel"), 40, 12, QStringLiteral("Omschrijving"))
        .setBold();
    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 5);
    // The fields start at 0 and 40, under their headings; a code 38 wide leaves a gap of 2.
    regel.addField(QStringLiteral("Kode"), 0, 0, 38, QStringLiteral("Kode"));
    regel.addField(QStringLiteral("Omschrijving"), 40, 0, 120, QStringLiteral("Omschrijving"));
    return r.generate();
}

} // namespace rix::invoicing

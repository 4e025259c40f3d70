/*
 * Picks out the articles a debtor has not bought since a date, removes them from a data set in one
 * call, and builds the printed assortment list. Opschonen takes its condition from Selectie, so
 * whoever needs the same rows can ask for the same filter. Nothing is kept between calls: the
 * results follow from the arguments, the clock and the database. The list runs its own query on
 * the database and does not look at the data set that Opschonen works on.
 */
#include "invoicing/ondassld_regels.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/clock.h"

namespace rix::invoicing
{

QDate AssortimentOpschonen::StandaardDatum()
{
    // Counts calendar days: on the 101st day of a year this gives 1 January of that year.
    return rix::sys::Clock::today().addDays(-100);
}

rix::db::Filter AssortimentOpschonen::Selectie(int debnr, const QDate& tm)
{
    using rix::db::F;
    // A date predicate: no date text in any order reaches the engine.
    return F(QStringLiteral("DebiteurNummer")) == debnr &&
           F(QStringLiteral("LaatsteVerkoopDatum")) <= tm;
}

int AssortimentOpschonen::Opschonen(rix::db::DataSet& assld, int debnr, const QDate& tm)
{
    // A debtor's clean-up takes thousands of rows: marked in memory in one pass, without
    // filtering the table (a re-read) or deleting row by row.
    return assld.DeleteWhere(Selectie(debnr, tm));
}

// Both joins are LEFT JOINs, so an assld row whose debtor or article no longer exists still gets
// its line, with the name or description empty. The ORDER BY on DebiteurNummer is needed by the
// group header below: unsorted rows would print the same debtor's heading several times.
rix::report::PageDocument assortimentLijst(rix::db::Database& db)
{
    using namespace rix::report;
    rix::db::Query q(&db, QStringLiteral("SELECT s.DebiteurNummer AS DebiteurNummer, p.Naam1 AS "
                                         "Naam1, s.ArtikelKode AS ArtikelKode, a.Omschrijving AS "
                                         "Omschrijving FROM assld s LEFT JOIN Debprs p ON "
                                         "p.DebiteurNummer = s.DebiteurNummer LEFT JOIN art a ON "
                                         "a.Kode = s.ArtikelKode ORDER BY s.DebiteurNummer, "
                                         "s.ArtikelKode"));
    q.Open();
    DataSetSource bron(q);
    Report r(QStringLiteral("TQuickReportAssld"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // The report holds a pointer to a local source that reads from the local query, so generate()
    // has to run before this function ends.
    r.data = &bron;
    auto& kop = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 22);
    kop.addLabel(QStringLiteral("TitelLabel"), 0, 0, QStringLiteral("Assortiment per debiteur"))
        .setBold()
        .setFontSize(12);
    kop.addSystemData(QStringLiteral("BladnrData"), 160, 0, SystemData::PageNumber,
                      QStringLiteral("Bladnr. "));
    kop.addLabel(QStringLiteral("DebiteurLabel"), 0, 14, QStringLiteral("Debiteur nummer"))
        .setBold();
    kop.addLabel(QStringLiteral("NaamLabel"), 30, 14, QStringLiteral("Naam")).setBold();
    kop.addLabel(QStringLiteral("ArtikelLabel"), 100, 14, QStringLiteral("Artikel nummer"))
        .setBold();
    kop.addLabel(QStringLiteral("OmschrijvingLabel"), 130, 14, QStringLiteral("Omschrijving"))
        .setBold();
    // A new group starts when DebiteurNummer changes, so number and name print once above that
    // debtor's articles. The fields at 0 and 30 here, and at 100 and 130 in the detail band, line
    // up with the page header labels at the same positions.
    auto& groep =
        r.addGroupHeader(QStringLiteral("DebiteurGroep"), 6, QStringLiteral("DebiteurNummer"));
    groep.addField(QStringLiteral("DebiteurNummer"), 0, 0, 28, QStringLiteral("DebiteurNummer"));
    groep.addField(QStringLiteral("Naam1"), 30, 0, 68, QStringLiteral("Naam1"));
    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 5);
    regel.addField(QStringLiteral("ArtikelKode"), 100, 0, 28, QStringLiteral("ArtikelKode"));
    regel.addField(QStringLiteral("Omschrijving"), 130, 0, 60, QStringLiteral("Omschrijving"));
    return r.generate();
}

} // namespace rix::invoicing

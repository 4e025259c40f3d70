// A report over datasets of the data layer: a grouped master list with a linked detail
// table as sub-detail.
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace rix::report;
using namespace rix::db;

namespace
{

TEST(ReportOverDataSets, GroupsAndSubDetailsFollowTheMasterLink)
{
    Catalogue::add(
        TableDef{"RptOrder", {intField("Nummer", true), textField("Klant", 20)}, {"Nummer"}, {}});
    Catalogue::add(TableDef{"RptRegel",
                            {intField("Order", true), intField("Regelnr", true),
                             textField("Artikel", 20), moneyField("Bedrag")},
                            {"Order", "Regelnr"},
                            {}});
    rix::test::TempFolder folder;
    Database db("RIX");
    db.SetPath(folder.path());
    db.Open();
    db.CreateCompanyTables();

    Table orders(&db, "RptOrder");
    orders.Open();
    const QStringList klanten = {"Jansen", "Jansen", "Pietersen"};
    for (int i = 0; i < klanten.size(); ++i) {
        orders.Append();
        orders.FieldByName("Nummer")->SetAsInteger(i + 1);
        orders.FieldByName("Klant")->SetAsString(klanten[i]);
        orders.Post();
    }
    Table lines(&db, "RptRegel");
    lines.Open();
    const struct {
        int order;
        const char* artikel;
        double bedrag;
    } rows[] = {{1, "Schroef", 1.10}, {1, "Bout", 2.25}, {3, "Moer", 0.65}};
    int nr = 0;
    for (const auto& r : rows) {
        lines.Append();
        lines.FieldByName("Order")->SetAsInteger(r.order);
        lines.FieldByName("Regelnr")->SetAsInteger(++nr);
        lines.FieldByName("Artikel")->SetAsString(r.artikel);
        lines.FieldByName("Bedrag")->SetAsFloat(r.bedrag);
        lines.Post();
    }
    lines.SetMasterSource(&orders);
    lines.SetMasterFields("Nummer");

    DataSetSource master(orders);
    DataSetSource detail(lines);
    Report report;
    report.data = &master;
    auto& group = report.addGroupHeader("Klant", 6, "Klant");
    group.addField("Klant", 0, 0, 40, "Klant");
    report.addDetail("Order", 5).addField("Nummer", 5, 0, 10, "Nummer");
    auto& sub = report.addSubDetail("Regel", 5, detail);
    sub.addField("Artikel", 20, 0, 40, "Artikel");
    sub.addField("Bedrag", 70, 0, 20, "Bedrag", "0.00");
    auto& foot = report.addGroupFooter(group, "KlantVoet", 5);
    auto& total = foot.addSum("KlantTotaal", 70, 0, 20, "Bedrag", "0.00");
    total.aggregateBand = &sub;
    total.resetAfterPrint = true;

    const PageDocument doc = report.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].texts(),
              (QStringList{"Jansen", "1", "Schroef", "1,10", "Bout", "2,25", "2", "3,35",
                           "Pietersen", "3", "Moer", "0,65", "0,65"}));
}

} // namespace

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

// Order 2 has no lines, so its number prints alone between Bout and the footer. The expected texts
// cover a detail that is empty, one with two lines and one with a single line.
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
    // The lines belong to orders 1 and 3 only. Jansen's total is therefore 1.10 + 2.25 = 3.35,
    // taken from order 1 alone, and Pietersen's is 0.65.
    const struct {
        int order;
        const char* artikel;
        double bedrag;
    } rows[] = {{1, "Schroef", 1.10}, {1, "Bout", 2.25}, {3, "Moer", 0.65}};
    // Numbering runs on over all orders (1, 2, 3), which keeps the key of Order and Regelnr
    // unique.
    int nr = 0;
    for (const auto& r : rows) {
        lines.Append();
        lines.FieldByName("Order")->SetAsInteger(r.order);
        lines.FieldByName("Regelnr")->SetAsInteger(++nr);
        lines.FieldByName("Artikel")->SetAsString(r.artikel);
        lines.FieldByName("Bedrag")->SetAsFloat(r.bedrag);
        lines.Post();
    }
    // Linked once all lines are stored, so appending them does not depend on the row where orders
    // stands. Only the master's field is named: its Nummer is matched with the detail's Order,
    // although the names differ.
    lines.SetMasterSource(&orders);
    lines.SetMasterFields("Nummer");

    DataSetSource master(orders);
    DataSetSource detail(lines);
    Report report;
    report.data = &master;
    // Orders 1 and 2 follow each other with the same Klant, so they share one header and one
    // footer.
    auto& group = report.addGroupHeader("Klant", 6, "Klant");
    group.addField("Klant", 0, 0, 40, "Klant");
    report.addDetail("Order", 5).addField("Nummer", 5, 0, 10, "Nummer");
    auto& sub = report.addSubDetail("Regel", 5, detail);
    sub.addField("Artikel", 20, 0, 40, "Artikel");
    sub.addField("Bedrag", 70, 0, 20, "Bedrag", "0.00");
    auto& foot = report.addGroupFooter(group, "KlantVoet", 5);
    // Bedrag is a field of the lines and not of the orders, so the sum is tied to the sub-detail
    // band. Without the reset after printing, Pietersen's footer would show 3.35 + 0.65 = 4.00.
    auto& total = foot.addSum("KlantTotaal", 70, 0, 20, "Bedrag", "0.00");
    total.aggregateBand = &sub;
    total.resetAfterPrint = true;

    const PageDocument doc = report.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].texts(),
              (QStringList{"Jansen", "1", "Schroef", "1,10", "Bout", "2,25", "2", "3,35",
                           "Pietersen", "3", "Moer", "0,65", "0,65"}));
}

// A table read front to back for a long report gives each row's values as the table's own
// fields give them (amounts as Money, dates as stored, empty values invalid), under the
// table's filter and in its order, and a report over it is the one over the open table.
TEST(ReportOverDataSets, ACursorOverATableGivesTheRowsAsTheTableDoes)
{
    Catalogue::add(TableDef{"RptMut",
                            {intField("Nr", true), textField("Rek", 8), textField("Oms", 30),
                             moneyField("Bedrag"), dateField("Datum"), floatField("Aantal"),
                             logicalField("Vlag")},
                            {"Nr"},
                            {IndexDef{"RekIndex", {"Rek", "Nr"}}}});
    rix::test::TempFolder folder;
    Database db("RIX");
    db.SetPath(folder.path());
    db.Open();
    db.CreateCompanyTables();
    {
        // The writing table lives in its own block and is gone before the two readers are set up.
        Table t(&db, "RptMut");
        t.Open();
        for (int i = 1; i <= 9; ++i) {
            t.Append();
            t.FieldByName("Nr")->SetAsInteger(i);
            // Rek cycles through 1010, 1020 and 1000, so the order of RekIndex differs from that
            // of Nr: 3, 6, 9, then 4, 7, then 2, 5, 8 once row 1 is filtered out.
            t.FieldByName("Rek")->SetAsString(QStringLiteral("%1").arg(1000 + (i % 3) * 10));
            if (i % 4 != 0) // some rows leave the text, the amount and the date empty
                t.FieldByName("Oms")->SetAsString(QStringLiteral("Mutatie é %1").arg(i));
            if (i % 4 != 1) {
                t.FieldByName("Bedrag")->SetAsCurrency(rix::sys::Money::fromDouble(12.34 * i));
                t.FieldByName("Datum")->SetAsDate(QDate(2024, 1, i));
            }
            t.FieldByName("Aantal")->SetAsFloat(i * 0.5);
            t.FieldByName("Vlag")->SetAsBoolean(i % 2 == 0);
            t.Post();
        }
    }
    const Filter filter = F("Nr") >= 2;
    Table open(&db, "RptMut");
    open.SetIndexName("RekIndex");
    open.SetFilter(filter);
    open.SetFiltered(true);
    open.Open();
    DataSetSource table(open);
    // The cursor gets the same index and filter as the open table, but the test does not open its
    // table; reading begins at first().
    TableCursorSource cursor(db, "RptMut");
    cursor.table().SetIndexName("RekIndex");
    cursor.table().SetFilter(filter);
    cursor.table().SetFiltered(true);

    // "rek" is spelled unlike the column and "Geen" is no column at all; both sources must give
    // the same answer for these too.
    const QStringList fields = {"Nr", "rek", "Oms", "Bedrag", "Datum", "Aantal", "Vlag", "Geen"};
    table.first();
    cursor.first();
    int rows = 0;
    for (; !table.eof(); table.next(), cursor.next()) {
        SCOPED_TRACE(rows);
        ASSERT_FALSE(cursor.eof());
        EXPECT_EQ(cursor.hasNext(), table.hasNext());
        for (const QString& f : fields) {
            SCOPED_TRACE(f.toStdString());
            const QVariant a = table.value(f), b = cursor.value(f);
            // The types are compared apart from the values because QVariant can call an int and a
            // double equal.
            EXPECT_EQ(b.metaType(), a.metaType());
            EXPECT_EQ(b, a);
            EXPECT_EQ(cursor.peekValue(f), table.peekValue(f));
        }
        ++rows;
    }
    // Nine rows were stored and the filter drops only Nr 1.
    EXPECT_EQ(rows, 8);
    EXPECT_TRUE(cursor.eof());
    EXPECT_FALSE(cursor.value("Nr").isValid());

    // Both sources stand at their end when they come in here, so the report has to start them
    // again from the first row.
    auto report = [](DataSource& data) {
        Report r;
        r.data = &data;
        auto& g = r.addGroupHeader("Rek", 6, "Rek");
        g.addField("Rek", 0, 0, 20, "Rek");
        auto& d = r.addDetail("Regel", 5);
        d.addField("Nr", 0, 0, 10, "Nr");
        d.addField("Oms", 12, 0, 40, "Oms");
        d.addField("Datum", 55, 0, 20, "Datum");
        d.addField("Bedrag", 80, 0, 20, "Bedrag", "0.00");
        auto& voet = r.addGroupFooter(g, "RekVoet", 5);
        voet.addSum("Totaal", 80, 0, 20, "Bedrag", "0.00").resetAfterPrint = true;
        return r.generate();
    };
    const PageDocument overTable = report(table);
    const PageDocument overCursor = report(cursor);
    ASSERT_EQ(overCursor.pageCount(), 1);
    EXPECT_EQ(overCursor.pages[0].texts(), overTable.pages[0].texts());
    // Shows that rows were really printed, since two empty reports would also be equal.
    EXPECT_TRUE(overTable.pages[0].findText("Mutatie é 2") != nullptr);
}

} // namespace

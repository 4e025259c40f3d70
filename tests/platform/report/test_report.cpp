// The engine: generation into a page document (texts, positions, pages, events).
#include "platform/report/report.h"
#include "platform/sys/money.h"
#include <QDate>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace rix::report;
using rix::sys::Money;

namespace
{

// Texts of the named element on one page.
QStringList elementTexts(const Page& page, const QString& element)
{
    // An element that printed nothing on the page yields an empty list, so the tests check absence
    // with isEmpty() or a size of 0.
    QStringList list;
    for (const Item* it : page.byElement(element))
        list << it->text;
    return list;
}

// Ledger-style fixture: accounts with mutations, each account on pages of its own, a
// running sum carried from page to page.
class LedgerReport : public ::testing::Test
{
protected:
    // Declared before report, which is given a pointer to it: members are destroyed in reverse
    // order, so the source outlives the report.
    MemoryDataSource data{{"Rekening", "Omschrijving", "Bedrag"}};
    Report report{"Grootboek"};
    // group and running stay null until SetUp stores the addresses of the band and the sum. The
    // transport callback reads running while generate() runs, so generate() needs SetUp to have
    // finished.
    Band* group = nullptr;
    Element* running = nullptr;
    // Kept in fixed point over all accounts added, as the reference for the summary's Eindtotaal.
    Money expectedTotal;

    // Appends the rows of one account. The rows of an account must stand together, because a group
    // breaks where its column changes from one record to the next. Amounts run from 12.35 to 12.95
    // and repeat after seven rows.
    void addAccount(int account, int rows)
    {
        for (int i = 0; i < rows; ++i) {
            // Amounts with cents that add up exactly only in fixed point.
            const double amount = 0.1 * (i % 7) + 12.35;
            // The source gets the plain double and expectedTotal its Money value, so the printed
            // sums must agree with a fixed-point total to the cent.
            data.append({account, QStringLiteral("Mutatie %1").arg(i + 1), amount});
            expectedTotal += Money::fromDouble(amount);
        }
    }

    void SetUp() override
    {
        report.data = &data;
        auto& ph = report.addPageHeader("PageHeader", 20);
        ph.addLabel("Titel", 0, 0, "Grootboekkaarten").setBold();
        ph.addSystemData("Blad", 150, 0, SystemData::GroupPageNumber, "Blad ");
        ph.addSystemData("Pagina", 150, 6, SystemData::PageNumber, "Pagina ");
        ph.addSystemData("Van", 175, 6, SystemData::PageCount, "van ");
        // A child of the page header, so it follows directly below it. When beforePrint turns it
        // down it takes no room, and the account header then stands at 10 + 20 = 30 mm.
        auto& transport = ph.addChild("TransportBand", 5);
        transport.addLabel("Transport", 0, 0, "Transport");
        // The lambda runs when the band prints, before any line of the new page has been added, so
        // it shows the sum as it stood at the foot of the previous page. It looks up running at
        // that moment, which is why the pointer may still be null here.
        transport
            .addExpression(
                "TransportBedrag", 120, 0, 30, [this] { return running->aggregateValue(); },
                "#,##0.00")
            .setAlignment(Qt::AlignRight);
        // Counts pages within the account, not within the document: account 2000 starts on page 4
        // of the test below, yet that is its group page 1 and gets no transport line.
        transport.beforePrint = [this](Band&, bool& print) {
            print = report.groupPageNumber() > 1;
        };

        group = &report.addGroupHeader("Groep", 6, "Rekening");
        group->forceNewPage = true;
        group->addField("Rekening", 0, 0, 30, "Rekening");

        auto& det = report.addDetail("Detail", 5);
        det.addField("Omschrijving", 0, 0, 60, "Omschrijving");
        det.addField("Bedrag", 120, 0, 30, "Bedrag", "#,##0.00").setAlignment(Qt::AlignRight);

        auto& pf = report.addPageFooter("PageFooter", 10);
        pf.addLabel("Transporteren", 0, 0, "Transporteren");
        pf.addLabel("Totaal", 0, 0, "Totaal");
        // Adds up Bedrag over the detail lines although it prints in the page footer. Printing
        // does not clear it, so it carries on from page to page within an account.
        running = &pf.addSum("Lopend", 120, 0, 30, "Bedrag", "#,##0.00");
        running->setAlignment(Qt::AlignRight);
        // Clears the sum when the account changes. Without it account 2000 would go on from the
        // total of account 1000.
        running->resetGroup = group;
        // The capture refers to the band itself, not to the local name pf, so the callback can
        // still use it after SetUp has returned.
        pf.beforePrint = [this, &pf](Band&, bool&) {
            // True while the account goes on to another page. Both labels stand at the same spot,
            // so exactly one may be visible, and both flags are set for every page because a value
            // left by the previous page would otherwise remain.
            const bool continues = report.groupContinues();
            pf.element("Transporteren")->visible = continues;
            pf.element("Totaal")->visible = !continues;
        };

        auto& sum = report.addSummary("Summary", 8);
        // This sum has no resetGroup, so it runs over all accounts.
        sum.addSum("Eindtotaal", 120, 0, 30, "Bedrag", "#,##0.00").setAlignment(Qt::AlignRight);
    }
};

TEST_F(LedgerReport, GroupsStartPagesCarryRunningSumsAndNumberPagesPerGroup)
{
    // A page has 297 - 20 = 277 mm between its margins. Header 20, footer 10 and account header 6
    // leave 241 mm, or 48 lines of 5 mm. The next page has the transport band of 5 mm instead of
    // the account header: 242 mm, again 48 lines. That puts 48, 48 and 4 lines on the three pages.
    addAccount(1000, 100); // three pages
    addAccount(2000, 10);  // one page
    const PageDocument doc = report.generate();
    // Stops here on another count, since the checks below index blad and doc.pages up to 3.
    ASSERT_EQ(doc.pageCount(), 4);

    const QStringList blad = {"Blad 1", "Blad 2", "Blad 3", "Blad 1"};
    // Hides the fixture's pointer of the same name: here it is the test's own sum, built from the
    // amounts as printed.
    Money running;
    int account = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Page& page = doc.pages[size_t(p)];
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(elementTexts(page, "Blad"), QStringList{blad[p]});
        EXPECT_EQ(elementTexts(page, "Pagina"),
                  QStringList{QStringLiteral("Pagina %1").arg(p + 1)});
        EXPECT_EQ(elementTexts(page, "Van"), QStringList{"van 4"});
        const QStringList accounts = elementTexts(page, "Rekening");
        // The account header prints only where an account starts. On the second and third page the
        // list is empty, and running keeps the sum of the pages before.
        if (!accounts.isEmpty()) {
            // A new account always opens its page, right under the page header.
            ASSERT_EQ(accounts.size(), 1);
            EXPECT_DOUBLE_EQ(page.byElement("Rekening")[0]->rect.top(), 30.0);
            account = accounts[0].toInt();
            running = Money();
        }
        const bool firstOfGroup = blad[p] == "Blad 1";
        // "Transport" heads every page of an account but its first, with the sum so far.
        if (firstOfGroup) {
            EXPECT_TRUE(elementTexts(page, "Transport").isEmpty());
        } else {
            // Must come before the loop that adds this page's amounts, because the transport line
            // shows the sum up to the previous page.
            EXPECT_EQ(elementTexts(page, "TransportBedrag"), QStringList{running.toDisplay()});
        }
        // Thousands dots are taken out before parsing. The copy is needed because remove() changes
        // the string in place and amount is const.
        for (const QString& amount : elementTexts(page, "Bedrag"))
            running += *Money::parse(QString(amount).remove(u'.'));
        // Indexes count from zero: the third page ends account 1000 and the fourth ends account
        // 2000.
        const bool last = (p == 2 || p == 3);
        EXPECT_EQ(elementTexts(page, "Transporteren").size(), last ? 0 : 1);
        EXPECT_EQ(elementTexts(page, "Totaal").size(), last ? 1 : 0);
        // By now running includes this page, as the footer's sum does.
        EXPECT_EQ(elementTexts(page, "Lopend"), QStringList{running.toDisplay()});
        // The page footer stands at the foot of the page.
        EXPECT_DOUBLE_EQ(page.byElement("Lopend")[0]->rect.top(), 297.0 - 10 - 10);
    }
    EXPECT_EQ(account, 2000);
    EXPECT_EQ(elementTexts(doc.pages[3], "Eindtotaal"), QStringList{expectedTotal.toDisplay()});
    // Every detail line printed exactly once.
    int lines = 0;
    for (const Page& page : doc.pages)
        lines += int(page.byElement("Omschrijving").size());
    EXPECT_EQ(lines, 110);
}

TEST_F(LedgerReport, OneAccountOnOnePagePrintsNoTransportLines)
{
    // With three lines the only page is both the first and the last of its account:
    // groupPageNumber() is 1 and groupContinues() is false, so the callbacks leave out the
    // transport band and choose "Totaal".
    addAccount(1000, 3);
    const PageDocument doc = report.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& page = doc.pages[0];
    EXPECT_EQ(page.findText("Transport"), nullptr);
    EXPECT_EQ(page.findText("Transporteren"), nullptr);
    ASSERT_NE(page.findText("Totaal"), nullptr);
    // Right-aligned amounts share their right edge.
    const auto amounts = page.byElement("Bedrag");
    ASSERT_EQ(amounts.size(), 3u);
    // The element ends at 120 + 30 = 150 mm within the margins, and the left margin adds 10.
    for (const Item* it : amounts)
        EXPECT_NEAR(it->rect.right(), 10 + 150.0, 1e-9);
    // Lines follow each other at the band height.
    EXPECT_NEAR(amounts[1]->rect.top() - amounts[0]->rect.top(), 5.0, 1e-9);
}

TEST(ReportEvents, FireOnceEachInPrintOrder)
{
    // The records are A 0, A 1 and B 2: one group of two lines and one of a single line, which
    // gives a group change halfway and another group end at the end of the data.
    MemoryDataSource data({"G", "V"});
    for (int i = 0; i < 3; ++i)
        data.append({i < 2 ? "A" : "B", i});
    Report r;
    r.data = &data;
    QStringList log;
    r.beforePrint = [&](Report&, bool&) { log << "report"; };
    // The inner lambdas keep a reference to log, so it has to live until generate() has returned.
    // The bool given to afterPrint appears in the log as 1 for a printed band.
    auto hook = [&](Band& b) {
        b.beforePrint = [&log](Band& band, bool&) { log << "before " + band.name; };
        b.afterPrint = [&log](Band& band, bool printed) {
            log << QStringLiteral("after %1 %2").arg(band.name).arg(printed);
        };
    };
    hook(r.addPageHeader("PH", 10));
    auto& g = r.addGroupHeader("GH", 5, "G");
    hook(g);
    auto& d = r.addDetail("D", 5);
    hook(d);
    // Receives the text after formatting, at a moment between the band's beforePrint and
    // afterPrint.
    d.addField("V", 0, 0, 20, "V").onPrint = [&](Element&, QString& text) {
        log << "print V " + text;
    };
    hook(r.addGroupFooter(g, "GF", 5));
    hook(r.addSummary("S", 5));
    hook(r.addPageFooter("PF", 5));
    const PageDocument doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    // GF closes group A as soon as the record of group B arrives, before the new GH. The page
    // footer comes last, after the summary, because it closes the page.
    const QStringList expected = {"report",    "before PH", "after PH 1", "before GH", "after GH 1",
                                  "before D",  "print V 0", "after D 1",  "before D",  "print V 1",
                                  "after D 1", "before GF", "after GF 1", "before GH", "after GH 1",
                                  "before D",  "print V 2", "after D 1",  "before GF", "after GF 1",
                                  "before S",  "after S 1", "before PF",  "after PF 1"};
    EXPECT_EQ(log, expected);
}

TEST(ReportEvents, GroupFootersSeeTheGroupsLastRecordInnerFirst)
{
    MemoryDataSource data({"A", "B", "V"});
    // From the first to the second record only B changes, which closes GB with V = 1. From the
    // second to the third A changes while B stays "y": both groups close with V = 2, although the
    // third record has by then been found to differ. The end of the data closes both with V = 3.
    data.append({"1", "x", 1});
    data.append({"1", "y", 2});
    data.append({"2", "y", 3});
    Report r;
    r.data = &data;
    auto& ga = r.addGroupHeader("GA", 0, "A");
    auto& gb = r.addGroupHeader("GB", 0, "B");
    r.addDetail("D", 5);
    QStringList log;
    // The footers have no height, yet their beforePrint fires, so the log fills without anything
    // being drawn.
    r.addGroupFooter(gb, "FB", 0).beforePrint = [&](Band&, bool&) {
        log << "FB" + r.value("V").toString();
    };
    r.addGroupFooter(ga, "FA", 0).beforePrint = [&](Band&, bool&) {
        log << "FA" + r.value("V").toString();
    };
    r.generate();
    // An outer change closes the inner group too, inner footer first.
    EXPECT_EQ(log, (QStringList{"FB1", "FB2", "FA2", "FB3", "FA3"}));
}

TEST(ReportBands, SuppressionMovedElementsAndZeroBlanking)
{
    MemoryDataSource data({"Soort", "Bedrag"});
    data.append({"D", 10.0});
    data.append({"X", 99.0});
    data.append({"D", 0.0});
    data.append({"C", 5.5});
    Report r;
    r.data = &data;
    auto& d = r.addDetail("D", 5);
    // Added before Soort, which is why the amount precedes the code in the expected texts.
    auto& amount = d.addField("Bedrag", 100, 0, 25, "Bedrag", "0.00");
    amount.setAlignment(Qt::AlignRight);
    // Print nothing instead of 0,00.
    amount.onPrint = [](Element&, QString& text) {
        if (text == "0,00")
            text.clear();
    };
    int suppressed = 0;
    // Runs for each record before its elements are placed. Turning print off skips the whole band,
    // but afterPrint still fires, with printed false. amount.left is set both ways because it
    // keeps its value: a D record after a C record would otherwise stay at 130.
    d.beforePrint = [&](Band&, bool& print) {
        const QString soort = r.value("Soort").toString();
        print = soort != "X";
        // Credit amounts stand one column to the right.
        amount.left = soort == "C" ? 130 : 100;
    };
    d.afterPrint = [&](Band&, bool printed) { suppressed += printed ? 0 : 1; };
    d.addField("Soort", 0, 0, 10, "Soort");

    const PageDocument doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& page = doc.pages[0];
    EXPECT_EQ(page.texts(), (QStringList{"10,00", "D", "D", "5,50", "C"}));
    EXPECT_EQ(suppressed, 1);
    // The right edge lies at left + width + margin: 100 + 25 + 10 for the debit and 130 + 25 + 10
    // for the credit amount.
    EXPECT_NEAR(page.findText("10,00")->rect.right(), 10 + 125.0, 1e-9);
    EXPECT_NEAR(page.findText("5,50")->rect.right(), 10 + 155.0, 1e-9);
    // The suppressed band takes no room: the third record stands on the second line.
    EXPECT_NEAR(page.texts().size() == 5 ? page.items[2].rect.top() : 0, 10 + 5.0, 1e-9);
}

// Sizes are in millimetres, and expected is the page as it should come out, with the orientation
// already applied.
struct PaperCase {
    const char* name;
    PageSetup setup;
    QSizeF expected;
};

TEST(ReportPaper, SizesOrientationAndMargins)
{
    PageSetup zeroMargins = PageSetup::a4();
    zeroMargins.setMargins(0);
    const PaperCase cases[] = {
        {"A4", PageSetup::a4(), {210, 297}},
        {"A4 landscape", PageSetup::a4(PageSetup::Landscape), {297, 210}},
        {"Letter", PageSetup::letter(), {215.9, 279.4}},
        {"custom", PageSetup::custom(206.4, 304.8), {206.4, 304.8}},
        {"zero margins", zeroMargins, {210, 297}},
    };
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDataSource data({"N"});
        for (int i = 0; i < 200; ++i)
            data.append({i});
        Report r;
        r.page = c.setup;
        r.data = &data;
        r.addDetail("D", 10).addField("N", 0, 0, 20, "N");
        const PageDocument doc = r.generate();
        ASSERT_FALSE(doc.isEmpty());
        // Starts from the expected height rather than the one in the setup, so a size that goes
        // wrong in PageSetup shows up in the page count as well.
        const double usable = c.expected.height() - c.setup.topMargin - c.setup.bottomMargin;
        // Only whole bands of 10 mm fit: A4 has 277 mm, so 27. The small addition keeps an exact
        // quotient, such as 190 / 10 for A4 landscape, from dropping to 18 through a rounding
        // error.
        const int perPage = int(usable / 10 + 1e-9);
        // A division rounded up, as a last page that is partly filled counts too: for A4 (200 +
        // 26) / 27 = 8.
        EXPECT_EQ(doc.pageCount(), (200 + perPage - 1) / perPage);
        for (const Page& page : doc.pages) {
            EXPECT_NEAR(page.size.width(), c.expected.width(), 1e-9);
            EXPECT_NEAR(page.size.height(), c.expected.height(), 1e-9);
            EXPECT_NEAR(page.items.front().rect.left(), c.setup.leftMargin, 1e-9);
            EXPECT_NEAR(page.items.front().rect.top(), c.setup.topMargin, 1e-9);
        }
    }
}

TEST(ReportEmpty, NoPageUnlessPrintIfEmpty)
{
    // The same report runs both ways over a source without records.
    for (bool printIfEmpty : {false, true}) {
        SCOPED_TRACE(printIfEmpty);
        MemoryDataSource data({"N"});
        Report r;
        r.data = &data;
        r.printIfEmpty = printIfEmpty;
        r.addTitle("T", 10).addLabel("Titel", 0, 0, "Leeg overzicht");
        int details = 0;
        // No record means no detail band, so this must not fire even when the page is printed.
        r.addDetail("D", 5).beforePrint = [&](Band&, bool&) { ++details; };
        r.addSummary("S", 5).addSum("Som", 0, 0, 20, "N", "0.00");
        const PageDocument doc = r.generate();
        EXPECT_EQ(details, 0);
        if (!printIfEmpty) {
            EXPECT_TRUE(doc.isEmpty());
        } else {
            ASSERT_EQ(doc.pageCount(), 1);
            // Title and summary print without any record, and a sum over nothing shows as zero
            // instead of staying blank.
            EXPECT_EQ(doc.pages[0].texts(), (QStringList{"Leeg overzicht", "0,00"}));
        }
    }
}

TEST(ReportSubDetail, MasterDetailWithHeadersFootersAndCounts)
{
    MemoryDataSource orders({"Nummer", "Klant"});
    orders.append({1, "Jansen"});
    orders.append({2, "Pietersen"});
    orders.append({3, "Klaassen"});
    MemoryDataSource lines({"Order", "Artikel", "Bedrag"});
    lines.append({1, "Schroef", 1.10});
    lines.append({3, "Moer", 2.20});
    lines.append({1, "Bout", 3.30});
    // While an order is current, only the lines whose Order equals its Nummer take part. The lines
    // of order 1 are not adjacent in the source, so the link has to pick them out by value.
    lines.setMaster(&orders, "Nummer", "Order");

    Report r;
    r.data = &orders;
    r.addDetail("Order", 6).addField("Klant", 0, 0, 40, "Klant");
    auto& sub = r.addSubDetail("Regel", 5, lines);
    sub.addField("Artikel", 10, 0, 40, "Artikel");
    r.addSubDetailHeader(sub, "RegelKop", 5).addLabel("Kop", 10, 0, "Artikel");
    auto& foot = r.addSubDetailFooter(sub, "RegelVoet", 5);
    auto& sum = foot.addSum("OrderTotaal", 60, 0, 20, "Bedrag", "0.00");
    // Ties the sum to the Regel lines. Bedrag is a column of their source and not of orders, which
    // feeds the main detail.
    sum.aggregateBand = &sub;
    // Starts the sum afresh after each footer. Without it the third order would show 4,40 + 2,20 =
    // 6,60, and the count below 3 instead of 1.
    sum.resetAfterPrint = true;
    auto& count = foot.addAggregate("Aantal", Aggregate::Count, 90, 0, 10, {});
    count.aggregateBand = &sub;
    count.resetAfterPrint = true;

    const PageDocument doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    // Pietersen has no lines and therefore neither header nor footer. For Jansen the lines keep
    // the order of the source, and 1,10 + 3,30 gives 4,40 over 2 lines.
    EXPECT_EQ(doc.pages[0].texts(),
              (QStringList{"Jansen", "Artikel", "Schroef", "Bout", "4,40", "2", "Pietersen",
                           "Klaassen", "Artikel", "Moer", "2,20", "1"}));
}

TEST(ReportElements, MemoWrapsAndStretchesZeroBandOnlyFiresEvents)
{
    Report r; // no data source: the detail prints once
    auto& d = r.addDetail("D", 5);
    // At 10 points a Courier character is about 2.12 mm wide, so 18 fit in 40 mm. "Het
    // totaalbedrag zal" has 20 characters and has to break before "zal".
    auto& memo = d.addMemo("Memo", 0, 0, 40, 5,
                           "Het totaalbedrag zal automatisch van uw rekening worden "
                           "afgeschreven.\nTweede alinea");
    memo.autoStretch = true;
    memo.font.family = "Courier New";
    int zeroFired = 0;
    // As a child of the detail it gets its turn after the memo. Its label must stay off the page
    // while the callback still fires.
    auto& zero = d.addChild("Nul", 0);
    zero.addLabel("Onzichtbaar", 0, 0, "niet te zien");
    zero.beforePrint = [&](Band&, bool&) { ++zeroFired; };
    auto& after = r.addSummary("Na", 5);
    after.addLabel("Na", 0, 0, "Na");
    auto& child = after.addChild("NaKind", 5);
    child.addLabel("Kind", 0, 0, "Kind");

    const PageDocument doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    // A wrapped memo gives one item for each line of text, all under the name of the element.
    const auto lines = doc.pages[0].byElement("Memo");
    ASSERT_GE(lines.size(), 3u);
    const double lh = lineHeight(memo.font);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(textWidth(memo.font, lines[i]->text), 40.0);
        EXPECT_NEAR(lines[i]->rect.top(), 10 + i * lh, 1e-9);
    }
    // The line feed in the text always starts a new line, so the second paragraph is not joined to
    // the end of the first.
    EXPECT_EQ(lines.back()->text, "Tweede alinea");
    EXPECT_EQ(zeroFired, 1);
    // The band grew with the memo; the zero-height band drew nothing and took no room.
    EXPECT_EQ(doc.pages[0].findText("niet te zien"), nullptr);
    const Item* na = doc.pages[0].findText("Na");
    ASSERT_NE(na, nullptr);
    // The summary starts after all memo lines, not at the 5 mm the detail was given, and its child
    // follows 5 mm lower.
    EXPECT_NEAR(na->rect.top(), 10 + lines.size() * lh, 1e-9);
    EXPECT_NEAR(doc.pages[0].findText("Kind")->rect.top(), na->rect.top() + 5, 1e-9);
}

// addText prints its lambda's text as it is, placed as any text; an empty text prints nothing
// and onPrint may rewrite it.
TEST(ReportElements, TextExpressionsPrintTheirTextAsItIs)
{
    MemoryDataSource bron({"Naam"});
    for (const char* naam : {"Jansen", "", "Pietersen"})
        bron.append({QString::fromUtf8(naam)});
    Report r;
    r.data = &bron;
    auto& d = r.addDetail("D", 5);
    // The lambda is called for each record and reads the current one through r. The callback set
    // with onPrintDo then gets the text and may replace it, so "Pietersen" ends up as "P.".
    d.addText("Naam", 0, 0, 40, [&] {
         return r.value("Naam").toString();
     }).onPrintDo([](Element&, QString& text) {
        if (text == "Pietersen")
            text = "P.";
    });
    d.addText("Bedrag", 50, 0, 20, [] {
         return QStringLiteral("1.234,50");
     }).setAlignment(Qt::AlignRight);

    const PageDocument doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    // The record with the empty name leaves no item at all, so two texts remain for three records.
    EXPECT_EQ(elementTexts(doc.pages[0], "Naam"), (QStringList{"Jansen", "P."}));
    const auto bedragen = doc.pages[0].byElement("Bedrag");
    ASSERT_EQ(bedragen.size(), 3u);
    EXPECT_NEAR(bedragen[2]->rect.right(), 10 + 50 + 20, 1e-9);
    // The third record stands two bands down: a record whose name is empty still takes its line.
    EXPECT_NEAR(bedragen[2]->rect.top(), 10 + 2 * 5, 1e-9);
}

// A band whose memo stretches beyond the room left goes whole to the next page: its lines and
// its page count stand at the top there, and its events fired once.
TEST(ReportElements, AStretchedBandThatNoLongerFitsMovesWhole)
{
    MemoryDataSource bron({"Tekst"});
    for (const char* t : {"een", "twee", "drie"})
        bron.append({QString::fromUtf8(t)});
    Report r;
    r.page = PageSetup::custom(100, 55); // 35 mm of room
    r.page.setMargins(10);
    r.data = &bron;
    auto& d = r.addDetail("D", 5);
    auto& memo = d.addMemo("Memo", 0, 0, 50, 5);
    memo.autoStretch = true;
    // Each record one page at most: 18 mm or a little more.
    const int regels = int(std::ceil(18 / lineHeight(memo.font)));
    int printed = 0;
    // Supplies the text at print time: the word of the record and then regels - 1 lines more. The
    // counter shows whether a band that is moved to the next page has its text asked for a second
    // time.
    memo.onPrint = [&](Element&, QString& text) {
        ++printed;
        text = r.value("Tekst").toString() + QString("\nregel").repeated(regels - 1);
    };
    d.addSystemData("Van", 60, 0, SystemData::PageCount, "van ");

    const PageDocument doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(printed, 3);
    const char* eerste[] = {"een", "twee", "drie"};
    for (int p = 0; p < 3; ++p) {
        const auto lines = doc.pages[p].byElement("Memo");
        ASSERT_EQ(int(lines.size()), regels) << p;
        EXPECT_EQ(lines[0]->text, eerste[p]);
        EXPECT_NEAR(lines[0]->rect.top(), 10, 1e-9) << p;
        const auto van = doc.pages[p].byElement("Van");
        ASSERT_EQ(van.size(), 1u) << p;
        // The first page already shows the total of three, a number that is known only once the
        // last record has been placed.
        EXPECT_EQ(van[0]->text, "van 3");
        EXPECT_NEAR(van[0]->rect.top(), 10, 1e-9) << p;
    }
}

TEST(ReportElements, ShapesImagesAndAutoSize)
{
    Report r;
    auto& d = r.addDetail("D", 20);
    // Positions are relative to the band, and the margin of 10 comes on top: y = 1 becomes 11, and
    // x runs from 10 to 110.
    d.addLine("Lijn", 0, 1, 100, 0.3);
    d.addDoubleLine("Dubbel", 0, 3, 100, 0.8);
    d.addFrame("Kader", 5, 5, 50, 10);
    QImage logo(4, 4, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    logo.fill(Qt::red);
    d.addImage("Logo", 60, 5, 20, 10, logo);
    auto& centred = d.addLabel("Midden", 100, 5, "Midden");
    centred.width = 40;
    centred.setAlignment(Qt::AlignHCenter);
    const PageDocument doc = r.generate();
    const Page& page = doc.pages[0];
    // A double line is drawn as two separate items. The assertion guards the use of index 1 below.
    ASSERT_EQ(page.byElement("Dubbel").size(), 2u);
    EXPECT_NEAR(page.byElement("Dubbel")[1]->from.y() - page.byElement("Dubbel")[0]->from.y(), 0.8,
                1e-9);
    const Item* line = page.byElement("Lijn")[0];
    EXPECT_EQ(line->kind, Item::Line);
    EXPECT_EQ(line->from, QPointF(10, 11));
    EXPECT_EQ(line->to, QPointF(110, 11));
    EXPECT_EQ(page.byElement("Kader")[0]->rect, QRectF(15, 15, 50, 10));
    EXPECT_EQ(page.byElement("Logo")[0]->kind, Item::Image);
    const Item* mid = page.findText("Midden");
    // The label spans 100 to 140, so its middle is at 120 plus the margin.
    EXPECT_NEAR(mid->rect.center().x(), 10 + 120.0, 1e-9);
    // The item's rectangle is as wide as the text, not the 40 mm set on the element. Alignment
    // places that narrower rectangle within the element.
    EXPECT_NEAR(mid->rect.width(), textWidth(centred.font, "Midden"), 1e-9);
}

TEST(ReportMeasure, LiberationFacesStandInForTheDesignFaces)
{
    EXPECT_EQ(Font::faceFor("Arial"), "Liberation Sans");
    EXPECT_EQ(Font::faceFor("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(Font::faceFor("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(Font::faceFor("Courier New"), "Liberation Mono");
    Font mono;
    mono.family = "Courier New";
    // A monospaced face: every character equally wide (0.6 em at 10 pt).
    EXPECT_NEAR(textWidth(mono, "iiii"), textWidth(mono, "WWWW"), 1e-9);
    // 0.6 em at 10 points is 6 points, and 25.4 / 72 turns points into millimetres: about 2.12 mm.
    EXPECT_NEAR(textWidth(mono, "W"), 10 * 0.6 * 25.4 / 72, 0.01);
    Font bold;
    bold.bold = true;
    EXPECT_GT(textWidth(bold, "Totaal"), textWidth(Font{}, "Totaal"));
}

TEST(ReportMeasure, TextsMeasureAsTheShapedText)
{
    // The characters of amounts and dates are added up where the face allows it; the result
    // must be the shaped width, in every face a report uses.
    QImage device(8, 8, QImage::Format_RGB32);
    // 1200 dots per inch as dots per metre, rounded to the nearest whole number because QImage
    // takes an int: 47244.
    const int dpm = int(1200 / 0.0254 + 0.5);
    // The metrics below take their resolution from this image. Both settings must come before
    // QFontMetricsF is made, or its widths would not be in units of 1/1200 inch.
    device.setDotsPerMeterX(dpm);
    device.setDotsPerMeterY(dpm);
    const char* const families[] = {"Arial", "Times New Roman", "Courier New", "Arial Narrow"};
    // Names and descriptions too: pairs the faces kern ("AV", "To", "Wa", "y."), ligature
    // candidates ("ffi", "fl"), quotes and a trailing blank.
    const char* const texts[] = {"1.234.567,89-",
                                 "-0,01",
                                 "15-12-2026",
                                 "12:30",
                                 "(19%)",
                                 "1/2 + 3",
                                 "",
                                 "  7",
                                 "Totaal 1.000,00",
                                 "€ 12,50",
                                 "AVATAR Tower, Yo-yo. Wat? LT \"T\" 'A' P.V.",
                                 "office fluffy ffi ffl Affe",
                                 "Factuur 12 Wijnhandel",
                                 "Debiteur 1010 Straat 7",
                                 "Valuta: ",
                                 "Société Générale",
                                 "r, y. f. F. Ty Te Tr Va Ve LY RT"};
    for (const char* family : families)
        for (const bool bold : {false, true}) {
            Font f;
            f.family = family;
            f.bold = bold;
            // The weight also decides the size, so every family is measured at 8 and at 12 points.
            f.pointSize = bold ? 12 : 8;
            const QFontMetricsF shaped(f.toQFont(), &device);
            for (const char* text : texts) {
                SCOPED_TRACE(QStringLiteral("%1 %2 '%3'")
                                 .arg(QLatin1String(family))
                                 .arg(bold)
                                 .arg(QString::fromUtf8(text))
                                 .toStdString());
                const QString t = QString::fromUtf8(text);
                // Qt returns the advance in dots. Dividing by 1200 gives inches, and 25.4 turns
                // these into millimetres, the unit of textWidth.
                EXPECT_NEAR(textWidth(f, t), shaped.horizontalAdvance(t) / 1200 * 25.4, 1e-9);
            }
            // and texts of any printable characters, where longer runs could join or kern
            // where no two of their neighbours do
            quint32 toeval = 20261216;
            // The generator starts from the same value for every family and weight, and its
            // unsigned arithmetic wraps around by definition. Each run and each face thus gets the
            // same 400 texts, and a failure can be repeated.
            for (int n = 0; n < 400; ++n) {
                QString t;
                toeval = toeval * 1664525u + 1013904223u;
                // The top four bits give 0 to 15, so a text has 3 to 18 characters.
                const int lengte = 3 + int(toeval >> 28);
                for (int i = 0; i < lengte; ++i) {
                    toeval = toeval * 1664525u + 1013904223u;
                    // Uses the higher bits, as the low bits of such a generator repeat after short
                    // cycles. The remainder of 95 added to 32 gives the codes 32 to 126, the
                    // printable ASCII characters.
                    t += QChar(char16_t(32 + (toeval >> 16) % 95));
                }
                EXPECT_NEAR(textWidth(f, t), shaped.horizontalAdvance(t) / 1200 * 25.4, 1e-9)
                    << family << " " << bold << " '" << t.toStdString() << "'";
            }
        }
}

TEST(ReportValues, FormatsByTypeAndMask)
{
    struct Case {
        QVariant value;
        const char* mask;
        const char* expected;
    };
    // With an empty mask the type decides the form: a date becomes day-month-year and a number is
    // printed plainly. Raw 1250 is an amount of 0.1250 and rounds to 0,13. An invalid QVariant
    // prints nothing, even though its mask would show a zero as 0,00.
    const Case cases[] = {
        {QVariant(1234.5), "#,##0.00", "1.234,50"},
        {QVariant(0.0), "0.00;-0.00; ", " "},
        {QVariant::fromValue(Money::fromRaw(1250)), "0.00", "0,13"},
        {QVariant(QDate(2004, 12, 31)), "", "31-12-2004"},
        {QVariant(42), "", "42"},
        {QVariant(QString("Tekst")), "", "Tekst"},
        {QVariant(), "0.00", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, c.mask), c.expected) << c.expected;
}

} // namespace

namespace
{

TEST(ReportPageBands, FirstPageHeaderAndLastPageFooterOptions)
{
    struct Case {
        bool firstPageHeader, lastPageFooter;
        // One character per page, in page order: "011" means that the first page lacks the band.
        QString headers, footers; // per page: 1 printed, 0 not
    };
    const Case cases[] = {{true, true, "111", "111"},
                          {false, true, "011", "111"},
                          {true, false, "111", "110"},
                          {false, false, "011", "110"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers.toStdString() + " " + c.footers.toStdString());
        MemoryDataSource data({"N"});
        // With header and footer 257 mm is left, or 51 lines, so 120 records fill 51, 51 and 18.
        // Without the first header that page holds 53, leaving 16 for the last. All four cases
        // therefore have three pages.
        for (int i = 0; i < 120; ++i)
            data.append({i});
        Report r;
        r.data = &data;
        r.firstPageHeader = c.firstPageHeader;
        r.lastPageFooter = c.lastPageFooter;
        r.addPageHeader("Kop", 10).addLabel("Kop", 0, 0, "Kop");
        r.addDetail("D", 5).addField("N", 0, 0, 20, "N");
        r.addPageFooter("Voet", 10).addLabel("Voet", 0, 0, "Voet");
        const PageDocument doc = r.generate();
        ASSERT_EQ(doc.pageCount(), 3);
        QString headers, footers;
        for (const Page& page : doc.pages) {
            // findText gives null when the page does not have the text, which becomes a 0 in the
            // string.
            headers += page.findText("Kop") ? u'1' : u'0';
            footers += page.findText("Voet") ? u'1' : u'0';
        }
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(footers, c.footers);
        // Without the header the first page's lines start at the top margin.
        EXPECT_DOUBLE_EQ(doc.pages[0].byElement("N")[0]->rect.top(),
                         c.firstPageHeader ? 20.0 : 10.0);
    }
}

} // namespace

namespace
{

// Invoices on continuous stationery: one invoice per group on its own pages, a footer at
// the foot of every page that shows the amounts only on the invoice's last page, and a
// transfer form (a footer child) printed only there while its room is kept on every page.
TEST(ReportPageBands, FooterAtTheFootFilledPerPageWithAChildChosenPerPage)
{
    MemoryDataSource data({"Factuur", "Regel"});
    for (int i = 0; i < 50; ++i)
        data.append({1, i});
    for (int i = 0; i < 3; ++i)
        data.append({2, i});
    Report r;
    r.page = PageSetup::custom(206.4, 304.8);
    r.data = &data;
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    auto& factuur = r.addGroupHeader("Factuur", 0, "Factuur");
    // Puts each invoice on fresh pages. The first one causes no empty page before it, as the count
    // of three below shows.
    factuur.forceNewPage = true;
    r.addDetail("D", 5).addField("Regel", 0, 0, 20, "Regel");
    auto& voet = r.addPageFooter("Voet", 20);
    // The label has a fixed text and is cleared on pages where the invoice goes on. The lambda
    // captures r and factuur by reference, so both must still exist when generate() runs.
    voet.addLabel("Totaal", 100, 0, "1.234,56").onPrintDo([&](Element&, QString& text) {
        if (!r.isLastPageOfGroup(&factuur))
            text.clear();
    });
    // Unlike an ordinary band that is turned down, this child of the page footer keeps its 90 mm
    // when it is not printed. Page 1 would otherwise take more than 34 lines.
    auto& acceptgiro = voet.addChild("Acceptgiro", 90);
    acceptgiro.addLabel("Giro", 0, 80, "Acceptgiro");
    acceptgiro.beforePrint = [&](Band&, bool& print) { print = r.isLastPageOfGroup(&factuur); };

    const PageDocument doc = r.generate();
    // 304.8 - 10 - 10 - 20 - 90 = 174.8 mm for lines: 34 per page.
    ASSERT_EQ(doc.pageCount(), 3);
    struct PageCase {
        int lines;
        bool totals, giro;
    };
    // Invoice 1 has 50 lines: 34 on the first page and 16 on the second. Invoice 2 has its 3 lines
    // on the third page. The last page of each invoice shows the amounts and the form.
    const PageCase cases[] = {{34, false, false}, {16, true, true}, {3, true, true}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const Page& page = doc.pages[p];
        EXPECT_EQ(page.size, QSizeF(206.4, 304.8));
        const auto lines = page.byElement("Regel");
        ASSERT_EQ(int(lines.size()), cases[p].lines);
        // No line may run into the 20 + 90 = 110 mm kept above the bottom margin, also on pages
        // where the form is left out.
        EXPECT_LE(lines.back()->rect.bottom(), 304.8 - 10 - 110 + 1e-6);
        const auto totals = page.byElement("Totaal");
        ASSERT_EQ(totals.size(), cases[p].totals ? 1u : 0u);
        if (cases[p].totals) {
            EXPECT_DOUBLE_EQ(totals[0]->rect.top(), 304.8 - 10 - 110);
        }
        const auto giro = page.byElement("Giro");
        ASSERT_EQ(giro.size(), cases[p].giro ? 1u : 0u);
        if (cases[p].giro) {
            // The child starts 90 mm above the bottom margin, and its label stands 80 mm lower.
            EXPECT_DOUBLE_EQ(giro[0]->rect.top(), 304.8 - 10 - 90 + 80);
        }
    }
}

} // namespace

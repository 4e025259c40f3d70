// The page document as it is kept: what a report laid out reads back the same, from the
// document, a copy of it and the pages drawn.
#include "platform/report/render.h"
#include "platform/report/report.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace rix::report;

namespace
{

// Every field of every item, to compare pages whole.
QStringList describe(const Page& page)
{
    QStringList list;
    list << QStringLiteral("%1x%2").arg(page.size.width()).arg(page.size.height());
    for (const Item& it : page.items) {
        const QRectF r = it.rect;
        // Seventeen significant digits tell any two doubles apart, so a place that shifted by the
        // smallest step still shows. The text is filled in last, so a "%1" inside it cannot be
        // taken for a placeholder. Of an image only the first pixel is compared, with 0 when there
        // is none.
        list << QStringLiteral("%1|%2|%3,%4,%5,%6|%7,%8-%9,%10|%11|%12 %13 %14%15%16|%17|%18")
                    .arg(it.kind)
                    .arg(it.element)
                    .arg(r.x(), 0, 'g', 17)
                    .arg(r.y(), 0, 'g', 17)
                    .arg(r.width(), 0, 'g', 17)
                    .arg(r.height(), 0, 'g', 17)
                    .arg(it.from.x(), 0, 'g', 17)
                    .arg(it.from.y(), 0, 'g', 17)
                    .arg(it.to.x(), 0, 'g', 17)
                    .arg(it.to.y(), 0, 'g', 17)
                    .arg(it.penWidth, 0, 'g', 17)
                    .arg(it.font.family)
                    .arg(it.font.pointSize)
                    .arg(int(it.font.bold))
                    .arg(int(it.font.italic))
                    .arg(int(it.font.underline))
                    .arg(int(it.alignment))
                    .arg(it.text)
             << QString::number(it.image.cacheKey() != 0 ? it.image.pixel(0, 0) : 0);
    }
    return list;
}

// Three pages of records whose texts go beyond Latin-1, an element whose font changes per
// record, shapes, and page counts behind a prefix outside Latin-1.
PageDocument mixedDocument()
{
    // Built on the first call and kept for the tests that follow; each call lays a new Report over
    // the same 60 rows.
    static MemoryDataSource rows = [] {
        MemoryDataSource d({"Tekst", "Bedrag"});
        const QString texts[] = {QStringLiteral("café"), QStringLiteral("Œuvre № 3"),
                                 QStringLiteral("prijs € 12,50"), QString()};
        // Every fourth text is a null string (rows 3, 7, 11 and so on), and the amounts run from 0
        // to 73.75.
        for (int i = 0; i < 60; ++i)
            d.append({texts[i % 4], 1.25 * i});
        return d;
    }();
    Report r;
    // Inside the margins 80 x 100 mm is left. Less the header of 10, that holds 18 rows of 5 mm,
    // so 60 rows take four pages with 6 rows on the last.
    r.page = PageSetup::custom(100, 120);
    r.page.setMargins(10);
    r.data = &rows;
    auto& kop = r.addPageHeader("Kop", 10);
    kop.addSystemData("Blad", 0, 0, SystemData::PageNumber, QStringLiteral("Blad € "));
    kop.addSystemData("Van", 40, 0, SystemData::PageCount, QStringLiteral("van "))
        .setAlignment(Qt::AlignRight)
        .resize(30, 0);
    kop.addLine("KopLijn", 0, 8, 80, 0.4);
    auto& d = r.addDetail("Regel", 5);
    auto& tekst = d.addField("Tekst", 0, 0, 40, "Tekst");
    // Sets bold on or off for each record, so one record's font does not stay for the next. The
    // limit is strict: row 24, with exactly 30.00, is still plain. The lambda holds r by
    // reference, which is fine as long as generate() runs before r goes out of scope.
    tekst.onPrint = [&r](Element& e, QString&) { e.setBold(r.value("Bedrag").toDouble() > 30); };
    d.addField("Bedrag", 45, 0, 25, "Bedrag", "0.00").setAlignment(Qt::AlignRight);
    d.addFrame("Kader", 72, 0, 8, 4, 0.1);
    return r.generate();
}

} // namespace

TEST(ReportDocument, TextsFontsAndPageCountsReadBackAsLaidOut)
{
    const PageDocument doc = mixedDocument();
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(doc.pages[0].byElement("Blad")[0]->text, QStringLiteral("Blad € 1"));
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Item* van = doc.pages[p].byElement("Van")[0];
        EXPECT_EQ(van->text, "van 4") << p;
        // Right-aligned: the count's width is measured with the count in it.
        EXPECT_NEAR(van->rect.right(), 10 + 40 + 30, 1e-9) << p;
        // A width measured before the number of pages was known would not match here.
        EXPECT_NEAR(van->rect.width(), textWidth(van->font, "van 4"), 1e-9) << p;
    }
    QStringList texts;
    int bold = 0, plain = 0;
    for (const Page& page : doc.pages)
        for (const Item* it : page.byElement("Tekst")) {
            texts << it->text;
            (it->font.bold ? bold : plain) += 1;
        }
    // 60 rows less the 15 with a null text.
    ASSERT_EQ(texts.size(), 45); // the empty texts print nothing
    EXPECT_EQ(texts.mid(0, 3), QStringList({QStringLiteral("café"), QStringLiteral("Œuvre № 3"),
                                            QStringLiteral("prijs € 12,50")}));
    // Rows 0 to 24 are 25 plain ones, of which 6 are empty.
    EXPECT_EQ(plain, 19); // Bedrag 0 .. 30 less the empty texts
    // Rows 25 to 59 are 35 bold ones, of which 9 are empty.
    EXPECT_EQ(bold, 26);
    const Item* lijn = doc.pages[1].byElement("KopLijn")[0];
    EXPECT_EQ(lijn->kind, Item::Line);
    // Places on a page include the margins: the line at (0, 8) in the header starts at (10, 18),
    // and its length of 80 ends it at 90.
    EXPECT_EQ(lijn->from, QPointF(10, 18));
    EXPECT_EQ(lijn->to, QPointF(90, 18));
    EXPECT_DOUBLE_EQ(lijn->penWidth, 0.4);
    const Item* kader = doc.pages[0].byElement("Kader")[0];
    // x is 10 + 72; y is the margin of 10 plus the header of 10, as this is the first row.
    EXPECT_EQ(kader->rect, QRectF(82, 20, 8, 4));
    EXPECT_DOUBLE_EQ(kader->penWidth, 0.1);
}

TEST(ReportDocument, CopiesAndDrawnPagesShowTheSamePages)
{
    const PageDocument doc = mixedDocument();
    PageDocument copy = doc;
    // Moving out of the copy must leave doc whole, since the loop below compares the two.
    const PageDocument moved = std::move(copy);
    ASSERT_EQ(moved.pageCount(), doc.pageCount());
    // A page can be read by index or through page(), and its size alone through pageSize(); all
    // must agree.
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        EXPECT_EQ(describe(moved.pages[p]), describe(doc.pages[p])) << p;
        EXPECT_EQ(describe(doc.pages.page(p)), describe(doc.pages[p])) << p;
        EXPECT_EQ(doc.pages.pageSize(p), doc.pages[p].size);
    }
    // What the preview draws from the kept pages is the page as read.
    const QImage drawn = renderPageImage(doc.pages.page(2), 4);
    EXPECT_EQ(drawn, renderPageImage(doc.pages[2], 4));
    // Guards the comparison above against a renderer that draws every page the same, such as
    // blank.
    EXPECT_NE(drawn, renderPageImage(doc.pages[1], 4));
    // With four pages the last valid index is 3.
    EXPECT_THROW(doc.pages.at(4), std::out_of_range);
}

TEST(ReportDocument, AStretchedBandLedByALineMovesWithItsTexts)
{
    MemoryDataSource rows({"Tekst"});
    for (const char* t : {"één", "twee"})
        rows.append({QString::fromUtf8(t)});
    Report r;
    r.page = PageSetup::custom(100, 55); // 35 mm of room
    r.page.setMargins(10);
    r.data = &rows;
    auto& d = r.addDetail("D", 5);
    d.addLine("Boven", 0, 0, 50);
    auto& memo = d.addMemo("Memo", 0, 1, 50, 4);
    memo.autoStretch = true;
    // Enough lines for at least 18 mm of text. With the 1 mm above the memo a band takes at least
    // 19 mm, so two bands (38 mm) do not fit in the 35 mm and each record gets its own page. A
    // line height of 4 would give 5 lines.
    const int lines = int(std::ceil(18 / lineHeight(memo.font)));
    memo.onPrint = [&](Element&, QString& text) {
        text = r.value("Tekst").toString() + QStringLiteral("\n€ regel").repeated(lines - 1);
    };
    d.addSystemData("Van", 60, 0, SystemData::PageCount, QStringLiteral("≈ "));

    const PageDocument doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const Page& page = doc.pages[p];
        // The line, one item for each line of the memo, and the page count.
        ASSERT_EQ(page.items.size(), size_t(lines + 2)) << p;
        EXPECT_EQ(page.items[0].kind, Item::Line);
        // Holds for the second page as well: the line has to move to the top along with the band
        // that did not fit on the first.
        EXPECT_EQ(page.items[0].from, QPointF(10, 10)) << p;
        const auto memoLines = page.byElement("Memo");
        ASSERT_EQ(int(memoLines.size()), lines);
        EXPECT_EQ(memoLines[0]->text, QString::fromUtf8(p == 0 ? "één" : "twee"));
        EXPECT_EQ(memoLines[1]->text, QStringLiteral("€ regel"));
        // The margin of 10 plus the memo's own offset of 1.
        EXPECT_NEAR(memoLines[0]->rect.top(), 11, 1e-9);
        EXPECT_EQ(page.byElement("Van")[0]->text, QStringLiteral("≈ 2"));
    }
}

// A page whose texts take more room than most: one of long texts beside one of short ones,
// each item with its own text and place, the page count behind it on both.
TEST(ReportDocument, APageOfLongTextsReadsBackBesideAPageOfShortOnes)
{
    MemoryDataSource rows({"Tekst"});
    QStringList texts;
    for (int i = 0; i < 60; ++i) {
        // The first page holds some 90,000 characters and the second some 150.
        const int length = i < 30 ? 3000 : 5;
        // The letter changes with each row, so a text read from its neighbour's place is noticed.
        // Every seventh text ends in a character outside Latin-1, which puts both kinds on both
        // pages.
        texts << QString(length, QChar(u'a' + i % 26)) + (i % 7 == 0 ? QStringLiteral("€") : "");
        rows.append({texts.back()});
    }
    Report r;
    r.page = PageSetup::custom(100, 170); // 30 rows a page
    r.page.setMargins(10);
    r.data = &rows;
    auto& d = r.addDetail("D", 5);
    d.addField("Tekst", 0, 0, 40, "Tekst");
    d.addSystemData("Van", 60, 0, SystemData::PageCount, QStringLiteral("van "));
    const PageDocument doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const Page& page = doc.pages[p];
        const auto tekst = page.byElement("Tekst");
        const auto van = page.byElement("Van");
        ASSERT_EQ(tekst.size(), size_t(30)) << p;
        ASSERT_EQ(van.size(), size_t(30)) << p;
        for (int i = 0; i < 30; ++i) {
            // Row i of page p is record p * 30 + i, so the second page starts at record 30, the
            // first short one.
            EXPECT_EQ(tekst[size_t(i)]->text, texts[p * 30 + i]) << p << " " << i;
            EXPECT_NEAR(tekst[size_t(i)]->rect.top(), 10 + 5 * i, 1e-9) << p << " " << i;
            EXPECT_EQ(van[size_t(i)]->text, QStringLiteral("van 2")) << p << " " << i;
            EXPECT_NEAR(van[size_t(i)]->rect.left(), 70, 1e-9);
            // The count comes after texts of very different lengths, yet its width must be the
            // same in each row.
            EXPECT_NEAR(van[size_t(i)]->rect.width(), textWidth(van[0]->font, "van 2"), 1e-9);
        }
    }
    const PageDocument copy = doc;
    for (size_t p = 0; p < 2; ++p)
        EXPECT_EQ(describe(copy.pages[p]), describe(doc.pages.page(p))) << p;
}

// Output of a generated document: PDF and print render the same texts in the same order;
// the standard preview and the Rapportage window page through it.
#include "platform/report/kestrovapreview.h"
#include "platform/report/output.h"
#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

using namespace rix::report;

namespace
{

// A list of several pages: a header, grouped lines and a footer per page.
std::shared_ptr<PageDocument> sampleDocument(int rows, PageSetup setup = PageSetup::a4())
{
    MemoryDataSource data({"Groep", "Naam", "Bedrag"});
    // Integer division puts 30 rows in a group: rows 0 to 29 are group 0, row 30 starts group 1.
    for (int i = 0; i < rows; ++i)
        data.append({i / 30, QStringLiteral("Regel %1").arg(i + 1), 1.5 * i});
    Report r;
    r.page = setup;
    // The source is local to this function. generate() reads it to the end before the return, so
    // the document that goes out must not need it any more.
    r.data = &data;
    r.addPageHeader("Kop", 15).addLabel("Titel", 0, 0, "Overzicht bedragen").setBold();
    auto& g = r.addGroupHeader("Groep", 8, "Groep");
    g.addField("Groep", 0, 0, 20, "Groep");
    auto& d = r.addDetail("Regel", 5);
    d.addField("Naam", 0, 0, 60, "Naam");
    d.addField("Bedrag", 100, 0, 30, "Bedrag", "#,##0.00").setAlignment(Qt::AlignRight);
    r.addPageFooter("Voet", 8).addSystemData("Pagina", 0, 0, SystemData::PageNumber, "Pagina ");
    return std::make_shared<PageDocument>(r.generate());
}

// Splits the items' texts into single words, so that "Regel 1" as one item compares equal to the
// words pdftotext gives, wherever it breaks its lines.
QStringList words(const QStringList& texts)
{
    return texts.join(u' ').split(u' ', Qt::SkipEmptyParts);
}

// Text of a PDF page by page, in content order.
QStringList pdfPages(const QString& file)
{
    QProcess p;
    // -raw keeps the order of the content stream instead of rebuilding the layout, which is what
    // makes the order of the texts testable. A machine without pdftotext fails the wait below.
    p.start("pdftotext", {"-raw", "-enc", "UTF-8", file, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. Without this the number of pages would be one too high.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Compares a PDF with the document word by word and page by page. It returns void because the
// ASSERT macros can only leave a void function; a failing one ends this helper and not the test
// that called it.
void expectPdfMatches(const PageDocument& doc, const QString& file)
{
    const QStringList pages = pdfPages(file);
    // Must hold before the loop, which indexes the PDF's pages by the document's count.
    ASSERT_EQ(pages.size(), doc.pageCount());
    for (int i = 0; i < doc.pageCount(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pages[i].simplified().split(u' ', Qt::SkipEmptyParts),
                  words(doc.pages[size_t(i)].texts()));
    }
}

TEST(ReportPdf, HoldsTheDocumentsTextsInOrder)
{
    rix::test::TempFolder folder;
    const auto doc = sampleDocument(100);
    // Several pages are needed for the order of texts across page breaks to mean anything.
    ASSERT_GE(doc->pageCount(), 3);
    const QString file = folder.file("lijst.pdf");
    ASSERT_TRUE(writePdf(*doc, file, "Overzicht"));
    expectPdfMatches(*doc, file);
}

// The text of one page of a PDF.
QString pdfPage(const QString& file, int page)
{
    QProcess p;
    const QString n = QString::number(page);
    // -f and -l with the same number limit the output to that page, counted from 1. This spares
    // the long list below from reading the whole file for each page it samples.
    p.start("pdftotext", {"-raw", "-enc", "UTF-8", "-f", n, "-l", n, file, "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The number of pages of a PDF as pdfinfo reports it.
int pdfPageCount(const QString& file)
{
    QProcess p;
    p.start("pdfinfo", {file});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(p.readAllStandardOutput()));
    // -1 can never equal a real page count, so output that cannot be read fails the comparison at
    // the caller.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A long list keeps every page as it was laid out: the pages hold their items in little room,
// and each reads back with the places and texts it was given, in the PDF too. Some 440 pages
// with over 4,000 distinct amounts grow the shared store of values several times; the 3,000
// pages of a year's ledger cards are the bench's (the PDF writer is slow under the sanitizers).
TEST(ReportPdf, ALongListKeepsEveryPageAsLaidOut)
{
    constexpr int Rows = 4400; // ten lines a page
    MemoryDataSource data({"Nummer", "Bedrag"});
    // The amounts run from 0.00 to 1000.00 in 4001 steps and then start over, so the last 399 rows
    // use amounts that occurred before.
    for (int i = 0; i < Rows; ++i)
        data.append({i + 1, 0.25 * (i % 4001)});
    Report r;
    r.data = &data;
    r.addPageHeader("Kop", 12).addLabel("Titel", 0, 0, "Lange lijst").setBold();
    auto& d = r.addDetail("Regel", 24);
    d.addField("Nummer", 0, 0, 30, "Nummer");
    d.addField("Bedrag", 100, 0, 30, "Bedrag", "#,##0.00").setAlignment(Qt::AlignRight);
    auto& voet = r.addPageFooter("Voet", 8);
    voet.addSystemData("Pagina", 0, 0, SystemData::PageNumber, "Pagina ");
    voet.addSystemData("Van", 40, 0, SystemData::PageCount, "van ");
    const PageDocument doc = r.generate();

    // every page holds the same number of rows, the last what is left
    const Page first = doc.pages.page(0);
    // Taken from the first page and not fixed in the test, as it depends on the default paper and
    // margins. The rest of the expected layout is derived from it.
    const auto perPage = qsizetype(first.byElement("Nummer").size());
    ASSERT_GE(perPage, 10);
    // Division rounded up: with 10 rows a page, (4400 + 9) / 10 gives 440.
    const int pages = int((Rows + perPage - 1) / perPage);
    ASSERT_GE(pages, 400);
    ASSERT_EQ(doc.pageCount(), pages);

    rix::test::TempFolder folder;
    const QString file = folder.file("lang.pdf");
    ASSERT_TRUE(writePdf(doc, file));
    EXPECT_EQ(pdfPageCount(file), pages);
    // Samples both ends and the middle, as running pdftotext for every page would take long. The
    // numbers count from 1, while pages.page() counts from 0.
    for (const int k : {1, 2, pages / 2, pages - 1, pages}) {
        SCOPED_TRACE(k);
        const Page page = doc.pages.page(size_t(k - 1));
        const auto nummers = page.byElement("Nummer");
        const auto bedragen = page.byElement("Bedrag");
        // Only the last page can be short: it gets what the full pages before it leave.
        const qsizetype rows = k < pages ? perPage : Rows - (pages - 1) * perPage;
        ASSERT_EQ(qsizetype(nummers.size()), rows);
        ASSERT_EQ(qsizetype(bedragen.size()), rows);
        for (qsizetype j = 0; j < rows; ++j) {
            const int i = int((k - 1) * perPage + j);
            EXPECT_EQ(nummers[size_t(j)]->text, QString::number(i + 1));
            // The expected text goes through formatValue as well, so the test does not depend on
            // how separators are written.
            EXPECT_EQ(bedragen[size_t(j)]->text, formatValue(0.25 * (i % 4001), "#,##0.00"));
            // each line stands where the first page's line of its place stands
            const auto on1 = first.byElement("Nummer")[size_t(j)];
            EXPECT_EQ(nummers[size_t(j)]->rect.topLeft(), on1->rect.topLeft());
            EXPECT_EQ(nummers[size_t(j)]->font, on1->font);
            const QRectF bedrag = bedragen[size_t(j)]->rect;
            const QRectF bedrag1 = first.byElement("Bedrag")[size_t(j)]->rect;
            // The amounts are right-aligned, so their left edge moves with the length of the text.
            // Only the top and the right edge can be compared, the latter with room for rounding.
            EXPECT_EQ(bedrag.top(), bedrag1.top());
            EXPECT_NEAR(bedrag.right(), bedrag1.right(), 1e-9);
        }
        const Item* nummer = page.findText(QStringLiteral("Pagina %1").arg(k));
        ASSERT_NE(nummer, nullptr);
        EXPECT_EQ(nummer->rect.topLeft(), first.findText("Pagina 1")->rect.topLeft());
        // The total is known only when the last page has been laid out, yet it must stand on the
        // first pages too.
        ASSERT_NE(page.findText(QStringLiteral("van %1").arg(pages)), nullptr);
        // the PDF's page holds the same texts
        EXPECT_EQ(pdfPage(file, k).simplified().split(u' ', Qt::SkipEmptyParts),
                  words(page.texts()));
    }
}

// The paper size of a PDF's pages as pdfinfo reports it, in mm.
void expectPdfPaper(const QString& file, const PageSetup& setup)
{
    QProcess p;
    p.start("pdfinfo", {file});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    // pdfinfo reports points, 72 to the inch of 25.4 mm. A4 landscape becomes about 841.9 x 595.3,
    // and the stationery of 206.4 x 304.8 about 585.1 x 864.
    const QSizeF pt = setup.pageSize() / 25.4 * 72;
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // Half a point is less than 0.2 mm: enough for rounding in the file, too little to let another
    // paper size pass.
    EXPECT_NEAR(m.captured(1).toDouble(), pt.width(), 0.5);
    EXPECT_NEAR(m.captured(2).toDouble(), pt.height(), 0.5);
}

// Continuous stationery (206.4 x 304.8) goes out as that exact paper, never A4.
const PageSetup paperSetups[] = {PageSetup::a4(PageSetup::Landscape),
                                 PageSetup::custom(206.4, 304.8)};

TEST(ReportPdf, LandscapeAndCustomPaperKeepTheirSize)
{
    rix::test::TempFolder folder;
    for (const PageSetup& setup : paperSetups) {
        const auto doc = sampleDocument(40, setup);
        // Both setups write to the same name, so the second PDF has to replace the first.
        const QString file = folder.file("papier.pdf");
        ASSERT_TRUE(writePdf(*doc, file));
        expectPdfPaper(file, setup);
        expectPdfMatches(*doc, file);
    }
}

TEST(ReportPrint, PrinterPathRendersTheSameDocument)
{
    rix::test::TempFolder folder;
    const auto doc = sampleDocument(70);
    QPrinter printer(QPrinter::HighResolution);
    // A printer that is not installed and a bin it cannot have must not stop the print: the name
    // is not taken over and the bin falls back to automatic, while the number of copies is kept.
    configurePrinter(printer, {"Printer die niet bestaat", 7, 3, "Lijst"});
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_EQ(printer.paperSource(), QPrinter::Auto);
    EXPECT_NE(printer.printerName(), "Printer die niet bestaat");
    // Set after configurePrinter, so the output goes to the file whatever was configured before.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file("print.pdf"));
    ASSERT_EQ(printDocument(*doc, printer), PrintResult::Printed);
    expectPdfMatches(*doc, folder.file("print.pdf"));

    for (const PageSetup& setup : paperSetups) {
        const auto paper = sampleDocument(40, setup);
        // This printer gets no configuration at all, so the paper size can only come from
        // printDocument itself.
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(folder.file("papier.pdf"));
        ASSERT_EQ(printDocument(*paper, p), PrintResult::Printed);
        expectPdfPaper(folder.file("papier.pdf"), setup);
    }
}

// A printer that will not take the document's paper (it would print on its own size).
class PrinterWithoutThatPaper : public QPrinter
{
public:
    PrinterWithoutThatPaper() : QPrinter(QPrinter::HighResolution) {}
    // Refuses each layout and leaves the printer's own as it was; false is the only sign the
    // caller gets.
    bool setPageLayout(const QPageLayout&) override { return false; }
};

TEST(ReportPrint, APrinterThatRefusesThePaperFails)
{
    rix::test::TempFolder folder;
    const auto doc = sampleDocument(40, PageSetup::custom(206.4, 304.8));
    PrinterWithoutThatPaper printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file("a4.pdf"));
    // The output file could well have been written, but on the wrong paper. The refusal must
    // therefore count as a failure and not be passed over.
    EXPECT_EQ(printDocument(*doc, printer), PrintResult::Failed);
}

// A printer that stops taking pages halfway (a jam, a spooler that went away).
class PrinterThatStops : public QPrinter
{
public:
    // The argument is the number of pages that still come out, the first included.
    explicit PrinterThatStops(int pages) : QPrinter(QPrinter::HighResolution), left_(pages) {}
    // The first page needs no newPage call, so the count is lowered before it is tested. With 2,
    // the first call leaves 1 and goes on, and the second leaves 0 and refuses the third page.
    // Further calls stay below zero and refuse too.
    bool newPage() override { return --left_ > 0 && QPrinter::newPage(); }

private:
    int left_;
};

TEST(ReportPrint, APrintThatCannotGoOnOrStartIsReportedAsFailed)
{
    rix::test::TempFolder folder;
    const auto doc = sampleDocument(100);
    // The stop comes at the third page, so a shorter document would print in full and prove
    // nothing.
    ASSERT_GE(doc->pageCount(), 3);
    PrinterThatStops stops(2);
    stops.setOutputFormat(QPrinter::PdfFormat);
    stops.setOutputFileName(folder.file("half.pdf"));
    EXPECT_EQ(printDocument(*doc, stops), PrintResult::Failed);

    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    // The folders in this path do not exist, so the printer cannot open its file and the print
    // fails before the first page.
    nowhere.setOutputFileName(folder.file("geen/map/print.pdf"));
    EXPECT_EQ(printDocument(*doc, nowhere), PrintResult::Failed);

    // Nothing to print is not a failure.
    QPrinter empty(QPrinter::HighResolution);
    EXPECT_EQ(printDocument(PageDocument{}, empty), PrintResult::Printed);
}

TEST(ReportPrint, WithoutAnInstalledPrinterNothingIsPrinted)
{
    // Real paper could come out on a machine with a printer, so the test runs only where there is
    // none.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    EXPECT_EQ(printDocument(*sampleDocument(5), PrintOptions{}), PrintResult::NoPrinter);
}

TEST(ReportPrint, AnInstalledSinkCapturesDocumentPrinterBinAndCopies)
{
    const auto doc = sampleDocument(70);
    // While this object lives, prints made with PrintOptions end up in it and not at a printer.
    rix::test::PrintCapture prints;
    // The options are given in the order printer, bin, copies and title, as the checks below show.
    EXPECT_EQ(printDocument(*doc, {"Laser kantoor", 2, 3, "Lijst"}), PrintResult::Printed);
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& job = prints.jobs()[0];
    EXPECT_EQ(job.printer, "Laser kantoor");
    EXPECT_EQ(job.bin, 2);
    EXPECT_EQ(job.copies, 3);
    EXPECT_EQ(job.title, "Lijst");
    // Has to hold before page 1 is read on both sides.
    ASSERT_EQ(job.document.pageCount(), doc->pageCount());
    EXPECT_EQ(job.document.pages[1].texts(), doc->pages[1].texts());
    // The sink keeps one layout for each page, so a change of paper halfway would be seen.
    ASSERT_EQ(job.paper.size(), doc->pageCount());
    EXPECT_EQ(job.paper[0].pageSize().id(), QPageSize::A4);

    // Continuous stationery reaches the printer as its own size, portrait, no margins.
    const auto kettingpapier = sampleDocument(70, PageSetup::custom(206.4, 304.8));
    // Empty options this time: the paper comes from the document alone.
    EXPECT_EQ(printDocument(*kettingpapier, PrintOptions{}), PrintResult::Printed);
    for (const QPageLayout& paper : prints.jobs().last().paper) {
        EXPECT_EQ(paper.pageSize().id(), QPageSize::Custom);
        EXPECT_EQ(paper.pageSize().size(QPageSize::Millimeter), QSizeF(206.4, 304.8));
        EXPECT_EQ(paper.orientation(), QPageLayout::Portrait);
        EXPECT_EQ(paper.margins(QPageLayout::Millimeter), QMarginsF());
    }

    prints.failWith(PrintResult::Cancelled);
    EXPECT_EQ(printDocument(*doc, PrintOptions{}), PrintResult::Cancelled);
    // jobs() counts each attempt, printed() only those that succeeded. The cancelled third print
    // is in the first and not in the second.
    EXPECT_EQ(prints.jobs().size(), 3);
    EXPECT_EQ(prints.printed().size(), 2);
}

// A direct print that cannot go to a printer (none installed, or the group's printer is
// "PDF-bestand") offers a PDF file in the EXPORT folder; written counts as printed.
class DirectOutput : public ::testing::Test
{
protected:
    rix::test::TempFolder folder;
    void SetUp() override
    {
        // Puts the base folder and the settings file in the test's own folder, so the EXPORT
        // folder and the stored printer choices are not those of the machine.
        rix::sys::Paths::setBaseOverride(folder.path());
        rix::sys::SettingsStore::setFile(folder.file("registry.ini"));
    }
    // Runs before the folder member is destroyed, so the override does not outlive the folder it
    // points to.
    void TearDown() override { rix::sys::Paths::setBaseOverride({}); }
};

TEST_F(DirectOutput, WithoutAPrinterOrToAPdfGroupTheUserChoosesAFile)
{
    const auto doc = sampleDocument(40);
    const QString chosen = folder.file("uit/facturen maart"); // folder made, ".pdf" added
    const QString written = chosen + ".pdf";
    // The message breaks its line with "\r" and shows the path in the platform's notation,
    // including the extension that was added.
    const QString saved =
        "Het document is opgeslagen als PDF-bestand:\r" + QDir::toNativeSeparators(written);
    // Both ways to a file are tried with a chosen name and with a cancelled dialog. In the last
    // case "bestaand" is an ordinary file where the path needs a folder, so the folders cannot be
    // made and writing fails whatever rights the test has.
    const struct {
        const char* name;
        std::optional<PrintResult> printer; // the sink's answer; none: group set to PDF
        QString file;                       // the user's choice; empty: cancelled
        // The result the caller gets differs from the sink's answer: NoPrinter turns into Printed,
        // Cancelled or Failed, depending on what happens with the file.
        PrintResult result;
        QString message;
        bool fileWritten;
    } cases[] = {
        {"no printer, file chosen", PrintResult::NoPrinter, chosen, PrintResult::Printed, saved,
         true},
        {"no printer, cancelled", PrintResult::NoPrinter, {}, PrintResult::Cancelled, {}, false},
        {"group to PDF, file chosen", std::nullopt, chosen, PrintResult::Printed, saved, true},
        {"group to PDF, cancelled", std::nullopt, {}, PrintResult::Cancelled, {}, false},
        {"no printer, file cannot be written", PrintResult::NoPrinter,
         folder.write("bestaand", "x") + "/in/een/bestand.pdf", PrintResult::Failed,
         "Het PDF-bestand kon niet worden opgeslagen:\r" +
             QDir::toNativeSeparators(folder.file("bestaand/in/een/bestand.pdf")),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases write the same name. Without removing it, a file from an earlier case
        // would make a cancelled one look as if it had written.
        QFile::remove(written);
        // The group's stored choice decides the route: the default printer goes to the sink first,
        // the PDF choice goes straight to the file dialog.
        rix::sys::SettingsStore::instance().writeString(
            printerStoreKey(), "Faktuurnormaal", c.printer ? DefaultPrinterText : PdfFileText);
        rix::test::PrintCapture prints;
        if (c.printer)
            prints.failWith(*c.printer);
        rix::ui::TestResponder responder;
        responder.chooseFile(c.file);
        // An answer is prepared only when a message is expected; the check on texts() below then
        // shows that this message and no other appeared.
        if (!c.message.isEmpty())
            responder.answer(rix::ui::Button::OK, c.message);
        EXPECT_EQ(output(*doc, "Faktuurnormaal", "Facturen: maart", false), c.result);
        // A group set to PDF never reaches a printer.
        EXPECT_EQ(prints.jobs().size(), c.printer ? 1 : 0);
        // Must hold before the request is read; the user is asked once, also after the sink
        // reported that there is no printer.
        ASSERT_EQ(responder.fileRequests().size(), 1);
        const rix::ui::FileRequest& vraag = responder.fileRequests()[0];
        EXPECT_EQ(vraag.kind, rix::ui::FileRequest::Save);
        // Proposed: the title, made fit for a file name, with date and time, in <base>/EXPORT.
        const QFileInfo voorstel(vraag.folder);
        // The folder field holds the full proposed path, so it is split into a folder and a file
        // name here.
        EXPECT_EQ(voorstel.absolutePath(), QDir(folder.path()).filePath("EXPORT"));
        EXPECT_TRUE(voorstel.fileName().startsWith("Facturen_ maart 20"))
            << vraag.folder.toStdString();
        EXPECT_TRUE(voorstel.fileName().endsWith(".pdf"));
        EXPECT_EQ(responder.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(QFile::exists(written), c.fileWritten);
        if (c.fileWritten)
            expectPdfMatches(*doc, written);
    }
}

// The proposed file name reads as the title: an apostrophe within a word is left out, what a
// file system refuses becomes "_".
TEST_F(DirectOutput, TheProposedFileNameReadsAsTheTitle)
{
    const struct {
        const char* title;
        // Ends in " 20", the first two digits of the year, as the rest of the date and time
        // changes from run to run.
        const char* begin;
    } cases[] = {
        {"Faktuurregister grootboekmutatie`s", "Faktuurregister grootboekmutaties 20"},
        {"Debiteur's a/b", "Debiteurs a_b 20"},
        {"Facturen: maart", "Facturen_ maart 20"},
        {"  ", "Afdruk 20"},
    };
    for (const auto& c : cases) {
        // The cases cover both the apostrophe and the backquote, a slash that would otherwise
        // start a subfolder, and a blank title, which gets a name of its own.
        const QFileInfo voorstel(pdfProposal(QString::fromUtf8(c.title)));
        EXPECT_EQ(voorstel.absolutePath(), QDir(folder.path()).filePath("EXPORT"));
        EXPECT_TRUE(voorstel.fileName().startsWith(QString::fromUtf8(c.begin)))
            << voorstel.fileName().toStdString();
    }
}

// The counterpart of the test above: only NoPrinter leads to a file. A failed print is reported
// and a cancelled one passes in silence, and in both cases the result comes back unchanged.
TEST_F(DirectOutput, APrinterThatWorksOrFailsIsNeverReplacedByAFile)
{
    const auto doc = sampleDocument(5);
    const struct {
        PrintResult printer;
        QString message;
    } cases[] = {
        {PrintResult::Printed, {}},
        {PrintResult::Failed, "Afdrukken is mislukt."},
        {PrintResult::Cancelled, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.printer));
        rix::test::PrintCapture prints;
        // Also used for Printed here; the call simply sets what the sink answers.
        prints.failWith(c.printer);
        rix::ui::TestResponder responder;
        if (!c.message.isEmpty())
            responder.answer(rix::ui::Button::OK, c.message);
        EXPECT_EQ(output(*doc, PrintOptions{"Laser kantoor", 2, 3, "Lijst"}, "Lijst"), c.printer);
        // One job even after a failure: the print is not tried a second time.
        ASSERT_EQ(prints.jobs().size(), 1);
        EXPECT_EQ(prints.jobs()[0].copies, 3);
        EXPECT_TRUE(responder.fileRequests().isEmpty());
    }
    // Nothing to print asks nothing, not even without a printer.
    rix::test::PrintCapture prints;
    prints.failWith(PrintResult::NoPrinter);
    rix::ui::TestResponder responder;
    // The sink would answer NoPrinter, so Printed shows that the empty document is settled before
    // a printer comes into it.
    EXPECT_EQ(output(PageDocument{}, PrintOptions{}, "Leeg"), PrintResult::Printed);
    EXPECT_TRUE(responder.fileRequests().isEmpty());
}

// The preview goes through the modal seam: a test sees the window, prints from it, and
// learns whether the print went out.
TEST(ReportPreview, IsAnsweredByTheResponderAndTellsWhetherItPrinted)
{
    const auto doc = sampleDocument(40);
    const struct {
        // Without a value the sink keeps its own answer, which is a successful print.
        std::optional<PrintResult> failure;
        QString message;
    } cases[] = {
        {std::nullopt, {}},
        {PrintResult::NoPrinter, "Er is geen printer geïnstalleerd."},
        {PrintResult::Failed, "Afdrukken is mislukt."},
        {PrintResult::Cancelled, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure ? toString(*c.failure) : "Printed");
        rix::test::PrintCapture prints;
        if (c.failure)
            prints.failWith(*c.failure);
        rix::ui::TestResponder responder;
        if (!c.message.isEmpty())
            responder.answer(rix::ui::Button::OK, c.message);
        // Plays the user while the window is open: it checks the title, presses the print button
        // and closes the window.
        responder.onModal("PreviewDialog", [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Grootboekkaarten");
            d->findChild<QToolButton*>("PrintButton")->click();
            return int(QDialog::Accepted);
        });
        const bool printed = previewDocument(doc, {"Laser kantoor", 7, 2, {}}, "Grootboekkaarten");
        // The window is accepted in every case, so the result has to come from the print and not
        // from how the window was closed.
        EXPECT_EQ(printed, !c.failure);
        // A failed or cancelled print reached the sink too, with the printer, bin and copies that
        // were handed to the preview.
        ASSERT_EQ(prints.jobs().size(), 1);
        EXPECT_EQ(prints.jobs()[0].printer, "Laser kantoor");
        EXPECT_EQ(prints.jobs()[0].bin, 7);
        EXPECT_EQ(prints.jobs()[0].copies, 2);
        EXPECT_EQ(prints.jobs()[0].document.pageCount(), doc->pageCount());
        EXPECT_EQ(responder.windowsShown(), QStringList{"PreviewDialog"});
    }
}

TEST(ReportPreview, StandardWindowPagesZoomsAndSavesPdf)
{
    rix::test::TempFolder folder;
    const auto doc = sampleDocument(100);
    const int count = doc->pageCount();
    // The window is never run as a modal one; its methods are called directly.
    PreviewDialog dialog(doc, PrintOptions{});
    // A fixed size, because the scales for width and whole page depend on the room the view has.
    dialog.resize(800, 900);
    EXPECT_EQ(dialog.statusText(), QStringLiteral("Pagina 1 van %1").arg(count));
    dialog.nextPage();
    dialog.nextPage();
    EXPECT_EQ(dialog.statusText(), QStringLiteral("Pagina 3 van %1").arg(count));
    // Going past either end must leave the page where it is and not wrap round.
    dialog.lastPage();
    dialog.nextPage();
    EXPECT_EQ(dialog.preview()->pageNumber(), count);
    dialog.firstPage();
    dialog.previousPage();
    EXPECT_EQ(dialog.preview()->pageNumber(), 1);

    PreviewWidget* view = dialog.preview();
    view->setZoom(100);
    const double natural = view->scale();
    view->setZoom(200);
    // Zoom is a percentage: twice the number gives twice the scale.
    EXPECT_NEAR(view->scale(), 2 * natural, 1e-9);
    view->zoomToWidth();
    const double byWidth = view->scale();
    view->zoomToFit();
    // The whole page has to fit in height as well as in width, so its scale can at most equal the
    // one for width.
    EXPECT_LE(view->scale(), byWidth);

    rix::ui::TestResponder responder;
    // Prepared before saveAsPdf, which asks for the file name through the responder.
    responder.chooseFile(folder.file("voorbeeld.pdf"));
    EXPECT_TRUE(dialog.findChild<QToolButton*>("PrintButton") != nullptr);
    EXPECT_TRUE(dialog.saveAsPdf());
    expectPdfMatches(*doc, folder.file("voorbeeld.pdf"));
}

TEST(KestrovaPreview, PagesAsTheyBecomeAvailableAndShowsProgress)
{
    const auto doc = sampleDocument(160);
    const int n = doc->pageCount();
    ASSERT_GE(n, 4);
    // Both places are %1, so a single arg fills them with the same number: "Pagina 5 van 5" for
    // five pages.
    const QString last = QStringLiteral("Pagina %1 van %1").arg(n);
    // The form is made here without being shown, and the test deletes it itself at the end.
    QPointer<TKestrovaPreviewForm> form = new TKestrovaPreviewForm;
    EXPECT_EQ(form->windowTitle(), "Rapportage");
    // The form has the whole document from the start, but it must count only the pages announced
    // to it.
    form->QRPreview1->setDocument(doc);
    // While rendering: three pages announced so far.
    for (int page = 1; page <= 3; ++page)
        form->QRPreview1PageAvailable(page);
    form->QRPreview1ProgressUpdate(60);
    EXPECT_EQ(form->ProgressBar->value(), 60);
    // Goes to the last page announced, 3, although the document has at least 4. The next step has
    // nowhere to go yet and stays there.
    form->LastPageClick();
    EXPECT_EQ(form->StatusText(), "Pagina 3 van 3");
    form->NextPageClick();
    EXPECT_EQ(form->StatusText(), "Pagina 3 van 3");
    // Rendering ends: the count grows, the bar returns to 0.
    for (int page = 4; page <= n; ++page)
        form->QRPreview1PageAvailable(page);
    form->QRPreview1ProgressUpdate(100);
    EXPECT_EQ(form->ProgressBar->value(), 0);
    // The total follows the newly announced pages while the reader stays on page 3.
    EXPECT_EQ(form->StatusText(), QStringLiteral("Pagina 3 van %1").arg(n));
    form->NextPageClick();
    EXPECT_EQ(form->StatusText(), QStringLiteral("Pagina 4 van %1").arg(n));
    form->LastPageClick();
    form->NextPageClick();
    EXPECT_EQ(form->StatusText(), last);
    form->PreviousPageClick();
    EXPECT_EQ(form->StatusText(), QStringLiteral("Pagina %1 van %2").arg(n - 1).arg(n));
    form->FirstPageClick();
    form->PreviousPageClick();
    EXPECT_EQ(form->StatusText(), QStringLiteral("Pagina 1 van %1").arg(n));
    delete form;
}

TEST(KestrovaPreview, ShownByTheReportFreesItselfOnClose)
{
    const auto doc = sampleDocument(50);
    ShowKestrovaPreview(doc);
    // Holds the form the call above made. The QPointer turns null when that form is destroyed,
    // which the end of the test relies on.
    QPointer<TKestrovaPreviewForm> form = KestrovaPreviewForm;
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->StatusText(), QStringLiteral("Pagina 1 van %1").arg(doc->pageCount()));
    EXPECT_EQ(form->QRPreview1->zoom(), 100);
    QStringList hints;
    for (QToolButton* b : form->findChildren<QToolButton*>())
        hints << b->toolTip();
    // Compared as a list, so the order of the buttons counts and not only their presence.
    EXPECT_EQ(hints, (QStringList{"Hele pagina bekijken", "100 %", "Beeldvullend in de breedte",
                                  "Eerste bladzijde", "Vorige bladzijde", "Volgende bladzijde",
                                  "Laatste bladzijde"}));
    // No print button: only "&Sluiten".
    const auto buttons = form->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "&Sluiten");
    EXPECT_EQ(buttons[0]->toolTip(), "Sluiten");
    form->CloseBitBtnClick();
    // A deferred delete is carried out by the event loop, which does not run in this test, so the
    // pending deletion is delivered by hand. Without this the form would still exist at the next
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    // The global pointer has to be cleared along with the form, or later code would find the
    // address of a destroyed window.
    EXPECT_EQ(KestrovaPreviewForm, nullptr);
}

} // namespace

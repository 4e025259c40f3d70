// The printer and paper bin per report group: the store, GetReportPrinterIndex and the
// dialog "Printers selecteren", over a fake printer list.
#include "platform/report/printers.h"
#include "platform/report/printersselect.h"
#include "platform/sys/settings.h"
#include "support/testresponder.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace rix::report;
using rix::sys::SettingsStore;

namespace
{

// Compared whole with the responder's texts, so spacing and punctuation count. The two literals
// join into one string, and the space that ends the first one keeps the sentences apart.
const QString NotFound =
    "Bij het initialiseren van een afdrukfunctie is de bijbehorende printer niet gevonden. "
    "De standaardprinter van Windows wordt gebruikt.";

// Stands in for the installed printers. A printer without an entry in binsOf gives an empty bin
// list, because QMap::value returns a default value for a missing key.
class FakePrinters : public PrinterList
{
public:
    QStringList names;
    QMap<QString, QList<PaperBin>> binsOf;
    QStringList printerNames() const override { return names; }
    QList<PaperBin> bins(const QString& printer) const override { return binsOf.value(printer); }
};

// GoogleTest builds a new fixture for each test, so the folder, the fake list and the recorded
// messages don't carry over from one test to the next.
class PrinterStore : public ::testing::Test
{
protected:
    rix::test::TempFolder folder;
    FakePrinters printers;
    PrinterList* previousList = nullptr;
    rix::ui::TestResponder responder;

    void SetUp() override
    {
        // Has to come before any store() call or form, so that reads and writes go to the ini file
        // in the temporary folder.
        SettingsStore::setFile(folder.file("registry.ini"));
        // The order matters: GetReportPrinterIndex returns the position in this list, so the Epson
        // is 1 and the last name is 2. That last printer gets no bins below.
        printers.names = {"HP LaserJet 4", "Epson LQ-570", "Rendering Subsystem Foo"};
        // The numbers are neither consecutive nor sorted, so code that confuses a bin's position
        // with its number fails: "Lade 2" is at position 1 but has number 260.
        printers.binsOf["HP LaserJet 4"] = {{"Lade 1", 1}, {"Lade 2", 260}, {"Handinvoer", 4}};
        // Gives "Bak 1" to "Bak 12" with numbers 101 to 112.
        for (int i = 1; i <= 12; ++i)
            printers.binsOf["Epson LQ-570"].append({QStringLiteral("Bak %1").arg(i), 100 + i});
        // The list is set as a bare pointer to a fixture member, so the previous one is kept for
        // TearDown to put back before that member is destroyed.
        previousList = setPrinterList(&printers);
        responder.answerAlways(rix::ui::Button::OK);
    }
    void TearDown() override { setPrinterList(previousList); }

    QString stored(const QString& name) const
    {
        return SettingsStore::instance().readString(printerStoreKey(), name);
    }
    void store(const QString& name, const QString& value)
    {
        SettingsStore::instance().writeString(printerStoreKey(), name, value);
    }
};

TEST_F(PrinterStore, GetReportPrinterIndexFindsFallsBackAndReports)
{
    // Empty store: the default printer, silently.
    EXPECT_EQ(GetReportPrinterIndex("Grootboekkaarten"), -1);
    EXPECT_TRUE(responder.messages().isEmpty());

    store("Grootboekkaarten", "epson lq-570"); // case does not matter
    EXPECT_EQ(GetReportPrinterIndex("Grootboekkaarten"), 1);
    store("Grootboekkaarten", "Standaard printer");
    EXPECT_EQ(GetReportPrinterIndex("Grootboekkaarten"), -1);
    EXPECT_TRUE(responder.messages().isEmpty());

    // A printer removed since: reported at every print, default printer, nothing written.
    store("Faktuurnormaal", "Oude printer");
    // The result is -1, the same as for a deliberate "Standaard printer"; only the message tells
    // the two cases apart. Two calls must therefore give two messages.
    EXPECT_EQ(GetReportPrinterIndex("Faktuurnormaal"), -1);
    EXPECT_EQ(GetReportPrinterIndex("Faktuurnormaal"), -1);
    EXPECT_EQ(responder.texts(), (QStringList{NotFound, NotFound}));
    for (const auto& m : responder.messages())
        EXPECT_EQ(m.type, rix::ui::MsgType::Information);
    EXPECT_EQ(stored("Faktuurnormaal"), "Oude printer");
}

TEST_F(PrinterStore, PrintOptionsOfAGroupCarryPrinterAndBin)
{
    store("Faktuurcontant", "HP LaserJet 4");
    // The bin is stored under the group name with "Bak" appended, as text.
    store("FaktuurcontantBak", "260");
    const PrintOptions options = printOptionsForGroup("Faktuurcontant");
    EXPECT_EQ(options.printerName, "HP LaserJet 4");
    EXPECT_EQ(options.bin, 260);
    // No bin is stored for this group yet, which gives 0; text that is not a number gives 0 as
    // well.
    EXPECT_EQ(GetReportPrinterBin("Aanmaningen"), 0);
    store("AanmaningenBak", "geen getal");
    EXPECT_EQ(GetReportPrinterBin("Aanmaningen"), 0);
    EXPECT_FALSE(options.pdfFile);

    // "PDF-bestand" is no printer that went missing: no message, the file is asked for.
    store("Faktuurnormaal", "pdf-bestand");
    const PrintOptions pdf = printOptionsForGroup("Faktuurnormaal");
    EXPECT_TRUE(pdf.pdfFile);
    EXPECT_TRUE(pdf.printerName.isEmpty());
    EXPECT_TRUE(printsToPdfFile("Faktuurnormaal"));
    EXPECT_FALSE(printsToPdfFile("Faktuurcontant"));
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(PrinterStore, DialogOnEmptyStoreWritesTheDefaultPrinterForAllNineGroups)
{
    TPrintersSelectForm form;
    EXPECT_EQ(form.windowTitle(), "Printers selecteren");
    ASSERT_EQ(reportGroups().size(), 9);
    for (const QString& group : reportGroups()) {
        SCOPED_TRACE(group.toStdString());
        // Already stored by the constructor: nothing has been clicked or closed at this point.
        EXPECT_EQ(stored(group), "Standaard printer");
        auto* combo = form.findChild<QComboBox*>(group);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), "Standaard printer");
        // "Standaard printer" first, "PDF-bestand", then the installed ones
        EXPECT_EQ(combo->count(), 5);
        EXPECT_EQ(combo->itemText(0), "Standaard printer");
        EXPECT_EQ(combo->itemText(1), "PDF-bestand");
        EXPECT_EQ(combo->itemText(2), "HP LaserJet 4");
        auto* bins = form.findChild<QComboBox*>(group + "Bak");
        ASSERT_NE(bins, nullptr);
        EXPECT_EQ(bins->count(), 0);
        // valueExists is used because reading alone might not distinguish a missing key from an
        // empty value.
        EXPECT_FALSE(SettingsStore::instance().valueExists(printerStoreKey(), group + "Bak"));
    }
    EXPECT_EQ(form.findChild<QLabel*>("PakbonnenBezorgenLabel")->text(), "Pakbonnen bezorgen ");
    EXPECT_EQ(form.findChild<QPushButton*>("AfsluitenBitBtn")->text(), "&Afsluiten");
    form.AfsluitenBitBtnClick();
    // Nothing changed: still no bins written.
    EXPECT_FALSE(SettingsStore::instance().valueExists(printerStoreKey(), "FaktuurregisterBak"));
}

TEST_F(PrinterStore, TypedAndChosenBinsStoreTheirNumberAndText)
{
    // Stored before the form is built, so that its constructor fills the bin box with the three
    // LaserJet bins.
    store("Faktuurregister", "HP LaserJet 4");
    struct Case {
        const char* text;
        int number;
    };
    // "bak=" with a number, in any case and with spaces around it, gives that number; a listed bin
    // name gives its own number. "Bak=abc" and the unlisted "Lade 9" both give 0, though their
    // text is still stored.
    const Case cases[] = {
        {"bak=7", 7},    {"  BAK=12 ", 12}, {"Bak=abc", 0},
        {"Lade 2", 260}, {"Handinvoer", 4}, {"Lade 9", 0},
    };
    TPrintersSelectForm form;
    auto* bins = form.findChild<QComboBox*>("FaktuurregisterBak");
    ASSERT_EQ(bins->count(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bins->setCurrentText(c.text); // fires the change as typing does
        EXPECT_EQ(stored("FaktuurregisterBak"), QString::number(c.number));
        // The store keeps values trimmed, as the ini files it lives in do.
        EXPECT_EQ(stored("FaktuurregisterBakNaam"), QString(c.text).trimmed());
    }
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(PrinterStore, OpeningAndClosingKeepsStoredBins)
{
    store("Faktuurnormaal", "HP LaserJet 4");
    store("FaktuurnormaalBak", "260");
    store("FaktuurnormaalBakNaam", "Lade 2");
    store("Grootboekkaarten", "HP LaserJet 4");
    // The LaserJet has no bin 9, so this number can only come from typed text, and it must survive
    // opening and closing too.
    store("GrootboekkaartenBak", "9");
    store("GrootboekkaartenBakNaam", "BAK=9");
    {
        TPrintersSelectForm form;
        EXPECT_EQ(form.findChild<QComboBox*>("FaktuurnormaalBak")->currentText(), "Lade 2");
        EXPECT_EQ(form.findChild<QComboBox*>("GrootboekkaartenBak")->currentText(), "BAK=9");
        // The bin numbers stand in the order of the bin list, not sorted, so a position in the box
        // leads to the right number.
        EXPECT_EQ(form.BakTabel(5), (std::vector<int>{1, 260, 4}));
        form.AfsluitenBitBtnClick();
    }
    EXPECT_EQ(stored("FaktuurnormaalBak"), "260");
    EXPECT_EQ(stored("GrootboekkaartenBak"), "9");
    EXPECT_EQ(stored("GrootboekkaartenBakNaam"), "BAK=9");
}

TEST_F(PrinterStore, ChangingThePrinterRefillsBinsWarnsAndStoresOnLeaving)
{
    TPrintersSelectForm form;
    auto* printer = form.findChild<QComboBox*>("PakbonnenAfhalen");
    auto* bins = form.findChild<QComboBox*>("PakbonnenAfhalenBak");
    printer->setCurrentText("Epson LQ-570");
    // Every bin of the printer is listed, more than ten included.
    ASSERT_EQ(bins->count(), 12);
    EXPECT_EQ(bins->currentText(), "Bak 1");
    EXPECT_EQ(form.BakTabel(7).size(), 12u);
    // Called directly in place of moving the focus. Index 7 belongs to PakbonnenAfhalen, as the
    // stored name shows.
    form.PrinterComboBoxExit(7);
    EXPECT_EQ(stored("PakbonnenAfhalen"), "Epson LQ-570");
    // Position 11 is "Bak 12", whose number is 100 + 12 = 112.
    bins->setCurrentIndex(11);
    EXPECT_EQ(stored("PakbonnenAfhalenBak"), "112");

    // The warning comes from the change itself, before the box is left.
    printer->setCurrentText("Rendering Subsystem Foo");
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(
        responder.texts()[0].startsWith("De door u geselecteerde printer wordt door RIX herkend "
                                        "als een ongeldige printer."));
    EXPECT_EQ(bins->count(), 0); // the choice stands, it has no bins
    // Closing while the printer box still has the new text keeps it, with its bin.
    form.AfsluitenBitBtnClick();
    EXPECT_EQ(stored("PakbonnenAfhalen"), "Rendering Subsystem Foo");
    // The 112 stored earlier belonged to the Epson, so closing has to replace it with 0 for a
    // printer without bins.
    EXPECT_EQ(stored("PakbonnenAfhalenBak"), "0");
    EXPECT_EQ(GetReportPrinterIndex("PakbonnenAfhalen"), 2);
}

TEST(PaperBins, NumbersMapToQtPaperSourcesBothWays)
{
    // 7 comes back from QPrinter::Auto. 260 is left out of the round trip because it becomes
    // CustomSource, a single value that can't hold the number.
    for (int bin : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15})
        EXPECT_EQ(binForPaperSource(paperSourceForBin(bin)), bin) << bin;
    EXPECT_EQ(paperSourceForBin(7), QPrinter::Auto);
    EXPECT_EQ(paperSourceForBin(260), QPrinter::CustomSource);
}

} // namespace

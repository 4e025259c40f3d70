// The purchase and sales proof prints and processing forms, driven offscreen.
#include "data/bedrijfsmappen.h"
#include "data/hoofddm.h"
#include "data/installatie.h"
#include "dialogs/inpchkdt.h"
#include "platform/db/backend.h"
#include "platform/report/render.h"
#include "platform/sys/clock.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"
#include "processing/afdink.h"
#include "processing/afdvrk.h"
#include "processing/dagboeklijst.h"
#include "processing/prtinkvrk.h"
#include "processing/verwerkbedrijf.h"
#include "processing/verwerkformulier.h"
#include "processing/verwink.h"
#include "processing/verwvrk.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using rix::test::VerwerkBedrijf;
using rix::ui::Button;
using rix::ui::MsgType;
using rix::ui::TestResponder;

using verwerktest::datum;

// Drives the purchase and sales print and processing windows the way a user would. The tests seed
// journal periods, queue the replies that the modal boxes will need, tick periods in the form's
// list, click its button, and then check the database, the messages and the list. Replies have to
// be queued before the constructor or click that needs them, because the boxes come up inside that
// call. The two kinds of form meet in the Afgedrukt column: printing sets it to J, and processing
// refuses a period without it. The MutatieRapport tests compare the text on the report pages with
// the seeded amounts.
TEST_F(VerwerkFormulier, InkoopVerwerkenVanafHetFormulier)
{
    // The first argument picks the side: true seeds a purchase period, false a sales one.
    periode(true, 10, 2024, 3);
    inkoopFactuur(3, 1, 7001, 100);
    periode(false, 20, 2024, 3); // sales: not in the purchase list
    Boeking v;
    v.dagboek = 20;
    v.relatie = 600;
    v.faktuurnummer = 9001;
    boeking(false, v);

    TestResponder responder;
    // The question comes up while the form is being constructed, so its answer has to be queued
    // before the form exists.
    responder.answer(Button::No,
                     "Wilt u voordat de gegevens verwerkt worden nog een backup maken ?");
    // With the clock frozen, the processing stamp can be compared exactly: this moment must come
    // back in HmHfVkIk as 2024-04-02 and 08:30:00.
    rix::sys::FixedClock klok(QDateTime(QDate(2024, 4, 2), QTime(8, 30, 0)));
    TVerwerkenInkoopForm form;
    EXPECT_EQ(form.windowTitle(), "Verwerken inkoopboek");
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    auto* l = lijst(&form)->lijst();
    // Stops the test when the list is empty, since item(0) would then be null and the next line
    // would dereference it.
    ASSERT_EQ(l->count(), 1);
    EXPECT_EQ(l->item(0)->text(), "      10          2024           3          Inkoop");

    ASSERT_TRUE(lijst(&form)->vink(10, 2024, 3));
    // The date given here becomes the Boekstukdatum of the collective row on account 1600, which
    // the ledger check below looks for.
    responder.onModal("InputcheckdatumboxForm", datum("31-03-2024"));
    responder.answer(Button::OK, "Verwerkt: 1 boeking");
    knop(&form, "VerwerkenSpeedButton")->click();

    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1600' AND Boekstukdatum = '2024-03-31' AND Type = "
                           "'C' AND BedragNL = 100"),
              1);
    EXPECT_EQ(tel("HmHfVkIk", "DatumVerwerking = '2024-04-02' AND TijdVerwerking = '08:30:00'"), 1);
    EXPECT_EQ(l->count(), 0);
    EXPECT_TRUE(idle(&form, "VerwerkenSpeedButton"));
    // The sales booking must survive, because purchase processing may empty its own journal tables
    // only.
    EXPECT_EQ(tel("vrkpboek"), 1);
}

// Looking at the pages on screen does not count as a print. The print form runs first with the
// screen choice, then the processing form is offered the same period and must refuse it.
TEST_F(VerwerkFormulier, AlleenOpSchermBekekenPeriodeWordtGeweigerd)
{
    periode(true, 10, 2024, 3, "N");
    inkoopFactuur(3, 1, 7001, 100);

    TestResponder responder;
    responder.answer(Button::No, "backup");
    {
        TAfdrukkenInkoopMutatiesForm afdruk;
        lijst(&afdruk)->vink(10, 2024, 3);
        afdruk.findChild<QRadioButton*>("SchermRadioButton")->setChecked(true);
        rix::test::PrintCapture prints;
        // Closing the preview with Rejected sends nothing to a printer, so the capture must stay
        // empty and the period must keep its N.
        responder.onModal("PreviewDialog", [](QDialog*) { return int(QDialog::Rejected); });
        knop(&afdruk, "AfdrukkenSpeedButton")->click();
        EXPECT_TRUE(prints.jobs().isEmpty());
    }
    EXPECT_EQ(waarde("SELECT Afgedrukt FROM inkphfd").toString(), "N");

    TVerwerkenInkoopForm form;
    lijst(&form)->vink(10, 2024, 3);
    responder.answer(Button::OK, "moet nog worden afgedrukt");
    knop(&form, "VerwerkenSpeedButton")->click();
    EXPECT_EQ(responder.lastText(),
              "Dagboek 10 met als boekjaar 2024 en periode 3 moet nog worden afgedrukt.");
    EXPECT_EQ(responder.messages().last().type, MsgType::Information);
    // The refusal leaves everything as it was: no ledger rows, the booking still in the journal,
    // and the period still in the list for a later run.
    EXPECT_EQ(tel("gmmut"), 0);
    EXPECT_EQ(tel("inkpboek"), 1);
    EXPECT_EQ(lijst(&form)->lijst()->count(), 1);
}

// Periods are committed one by one, so an error in the second leaves the first one posted. Period
// 3 goes through, period 4 fails on its collective row, and the form reports the error and becomes
// usable again.
TEST_F(VerwerkFormulier, FoutInTweedePeriodeLaatDeEersteStaan)
{
    periode(true, 10, 2024, 3);
    periode(true, 10, 2024, 4);
    inkoopFactuur(3, 1, 7001, 100);
    inkoopFactuur(4, 1, 7002, 50);
    // Refuses just the 1600 row of period 4. Period 3 can still post its own 1600 row, and
    // whatever period 4 had written by then has to be rolled back.
    weigerInvoer("gmmut", "Schijf vol", "NEW.Rekeningnummer = '1600' AND NEW.Periode = 4");

    TestResponder responder;
    responder.answer(Button::No, "backup");
    TVerwerkenInkoopForm form;
    lijst(&form)->vink(10, 2024, 3);
    lijst(&form)->vink(10, 2024, 4);
    // The two date replies are used in the order they are queued, the end of March for period 3
    // and the end of April for period 4.
    responder.onModal("InputcheckdatumboxForm", datum("31-03-2024"));
    responder.onModal("InputcheckdatumboxForm", datum("30-04-2024"));
    responder.answer(Button::OK, "Verwerken procedure wordt afgebroken!!");
    knop(&form, "VerwerkenSpeedButton")->click();

    EXPECT_EQ(responder.messages().last().type, MsgType::Error);
    EXPECT_TRUE(responder.lastText().contains("Schijf vol"));
    // The two rows are the line and the collective row of period 3; a third would be a leftover of
    // the rolled-back period 4.
    EXPECT_EQ(tel("gmmut"), 2);
    EXPECT_EQ(tel("inkpboek", "Periode = 4"), 1);
    EXPECT_EQ(tel("inkphfd"), 1);
    EXPECT_EQ(tel("Credop"), 1);
    EXPECT_EQ(lijst(&form)->lijst()->count(), 1);
    EXPECT_TRUE(idle(&form, "VerwerkenSpeedButton"));
}

// "&Ja" copies an SQLite company into the backup folder; a company on the server is backed up
// with the server's own tools, which the user is told plainly (no error, no file).
TEST_F(VerwerkFormulier, BackupVoorHetVerwerken)
{
    // The expected message, the presence of the file and the closing text all depend on the
    // backend in use, so they are chosen from this flag.
    const bool server = rix::db::Backend::onServer();
    periode(false, 20, 2024, 3); // something to process: else no backup is offered
    Boeking v;
    v.dagboek = 20;
    v.relatie = 600;
    v.faktuurnummer = 9001;
    boeking(false, v);
    TestResponder responder;
    responder.answer(Button::Yes, "backup");
    responder.answer(Button::OK, server ? "databaseserver" : "De backup is gemaakt in:");
    // The frozen moment makes the file name predictable: 2 April 2024, 08:30:00 becomes
    // 20240402_083000 in the name checked below.
    rix::sys::FixedClock klok(QDateTime(QDate(2024, 4, 2), QTime(8, 30, 0)));
    TVerwerkenVerkoopboekForm form;
    // Both boxes have been shown by the time the constructor returns, the question at index 0 and
    // the outcome at index 1. Without this stop the next line could index past the end.
    ASSERT_EQ(responder.messages().size(), 2);
    EXPECT_EQ(responder.messages()[1].type, MsgType::Information);
    const QString bestand =
        QDir(rix::sys::Paths::backupFolder()).filePath("Bedrijf1_20240402_083000.sqlite");
    // One check serves both backends: the file must exist for an SQLite company and must not exist
    // for one on the server.
    EXPECT_EQ(QFile::exists(bestand), !server);
    if (server)
        EXPECT_EQ(responder.lastText(),
                  rix::processing::serverBackupMelding(*Hoofddatamodule->RixDatabase));
    else
        EXPECT_TRUE(responder.lastText().endsWith(bestand));
}

// A print that went out marks the period; a failed one does not and says so.
TEST_F(VerwerkFormulier, AfdrukkenMarkeertAlleenNaGeslaagdePrint)
{
    periode(true, 10, 2024, 3, "N");
    periode(true, 10, 2024, 4, "N");
    inkoopFactuur(3, 1, 7001, 100);
    inkoopFactuur(4, 1, 7002, 50);

    TestResponder responder;
    rix::test::PrintCapture prints;
    // The results are handed out in order, one for each print job. Despite its name the call also
    // queues a success, so period 3 prints and period 4 fails.
    prints.failWith(rix::report::PrintResult::Printed);
    prints.failWith(rix::report::PrintResult::Failed);
    TAfdrukkenInkoopMutatiesForm form;
    EXPECT_EQ(form.windowTitle(), "Afdrukken inkoop mutaties");
    EXPECT_TRUE(form.findChild<QRadioButton*>("PrinterRadioButton")->isChecked());
    lijst(&form)->vink(10, 2024, 3);
    lijst(&form)->vink(10, 2024, 4);
    // A failed print brings two boxes, first the failure itself and then the period that stays
    // unmarked, so two answers are queued in that order.
    responder.answer(Button::OK, "Afdrukken is mislukt.");
    responder.answer(Button::OK,
                     "Dagboek 10 met als boekjaar 2024 en periode 4 is niet als afgedrukt "
                     "gemarkeerd.");
    knop(&form, "AfdrukkenSpeedButton")->click();

    // The failed attempt is captured as a job too, which is why there are two although just one
    // went out.
    ASSERT_EQ(prints.jobs().size(), 2);
    EXPECT_EQ(prints.jobs()[0].document.pages[0].texts().value(0), "Overzicht inkoopboek");
    EXPECT_EQ(waarde("SELECT Afgedrukt FROM inkphfd WHERE Periode = 3").toString(), "J");
    EXPECT_EQ(waarde("SELECT Afgedrukt FROM inkphfd WHERE Periode = 4").toString(), "N");
    EXPECT_TRUE(idle(&form, "AfdrukkenSpeedButton"));
}

// Without a printer: the print choice offers a PDF file; one written marks the period, which
// can then be processed; a cancelled file choice marks nothing and stops the run.
TEST_F(VerwerkFormulier, ProefdrukAlsPdfBestandMarkeertEnMaaktVerwerkenMogelijk)
{
    periode(true, 10, 2024, 3, "N");
    periode(true, 10, 2024, 4, "N");
    inkoopFactuur(3, 1, 7001, 100);
    inkoopFactuur(4, 1, 7002, 50);
    // The name is chosen without an extension. The file must be saved as "proef maart.pdf", so the
    // checks below add the extension themselves.
    const QString bestand = QDir(rix::sys::Paths::exportFolder()).filePath("proef maart");

    TestResponder responder;
    rix::test::PrintCapture prints;
    prints.failWith(rix::report::PrintResult::NoPrinter);
    prints.failWith(rix::report::PrintResult::NoPrinter);
    {
        TAfdrukkenInkoopMutatiesForm afdruk;
        afdruk.show();
        EXPECT_EQ(afdruk.findChildren<QRadioButton*>().size(), 2); // "Printer" and "Scherm"
        lijst(&afdruk)->vink(10, 2024, 3);
        lijst(&afdruk)->vink(10, 2024, 4);
        // Replies follow the order of the periods: period 3 gets a file name and then the
        // confirmation, period 4 an empty name and then the notice that it stays unmarked.
        responder.chooseFile(bestand);
        responder.answer(Button::OK, "Het document is opgeslagen als PDF-bestand:\r" +
                                         QDir::toNativeSeparators(bestand + ".pdf"));
        responder.chooseFile(QString()); // the second period's file: cancelled
        responder.answer(Button::OK, "Dagboek 10 met als boekjaar 2024 en periode 4 is niet als "
                                     "afgedrukt gemarkeerd.");
        knop(&afdruk, "AfdrukkenSpeedButton")->click();
        EXPECT_TRUE(idle(&afdruk, "AfdrukkenSpeedButton"));
    }
    // jobs() counts attempts and printed() what reached a printer, so without a printer the first
    // is 2 and the second is empty.
    EXPECT_EQ(prints.jobs().size(), 2);
    EXPECT_TRUE(prints.printed().isEmpty());
    ASSERT_EQ(responder.fileRequests().size(), 2);
    // The last part of the proposed folder carries the journal, the year and a two-digit month, so
    // period 3 reads 2024-03. What follows that prefix is left open.
    EXPECT_TRUE(QFileInfo(responder.fileRequests()[0].folder)
                    .fileName()
                    .startsWith("Proefdruk dagboek 10 2024-03 "));
    EXPECT_EQ(responder.messages().size(), 2);
    ASSERT_TRUE(QFile::exists(bestand + ".pdf"));
    QFile f(bestand + ".pdf");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, which tells a real document from an empty file or
    // other content.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_EQ(waarde("SELECT Afgedrukt FROM inkphfd WHERE Periode = 3").toString(), "J");
    EXPECT_EQ(waarde("SELECT Afgedrukt FROM inkphfd WHERE Periode = 4").toString(), "N");

    responder.answer(Button::No, "backup");
    TVerwerkenInkoopForm form;
    lijst(&form)->vink(10, 2024, 3);
    responder.onModal("InputcheckdatumboxForm", datum("31-03-2024"));
    responder.answer(Button::OK, "Verwerkt: 1 boeking");
    knop(&form, "VerwerkenSpeedButton")->click();
    EXPECT_GT(tel("gmmut", "Periode = 3"), 0);
    EXPECT_EQ(tel("inkpboek", "Periode = 3"), 0);
    EXPECT_EQ(lijst(&form)->lijst()->count(), 1); // period 4 waits for its print
}

namespace
{
// A report that fails with an error that is no database error.
class KapotRapportForm : public TAfdrukkenInkoopMutatiesForm
{
protected:
    // Replaces the building of the report alone, so the error arises in the middle of the run
    // while all the code around it is still the form's own.
    rix::report::PageDocument maakRapport(rix::db::Database&,
                                          const rix::processing::Journaalperiode&,
                                          const QString&) override
    {
        throw std::runtime_error("kapot");
    }
};
} // namespace

// Any error gives the run's buttons and the cursor back, not only a database error.
TEST_F(VerwerkFormulier, AfdrukkenGeeftDeKnoppenTerugNaElkeFout)
{
    periode(true, 10, 2024, 3, "N");
    inkoopFactuur(3, 1, 7001, 100);
    KapotRapportForm form;
    lijst(&form)->vink(10, 2024, 3);
    // The slot is called directly instead of through the button, because Qt does not support
    // exceptions that pass through its signal delivery. This way the error reaches EXPECT_THROW.
    EXPECT_THROW(form.AfdrukkenSpeedButtonClick(), std::runtime_error);
    EXPECT_TRUE(idle(&form, "AfdrukkenSpeedButton"));
}

// ---------------------------------------------------------------- the report document

class MutatieRapport : public VerwerkFormulier
{
};

// Puts one purchase booking of 1234.50 on paper. Its amount and the total print as positive, while
// its lines of 1000 and 234.50 print with a minus sign.
TEST_F(MutatieRapport, InkoopMetTekensEnTotaal)
{
    periode(true, 10, 2024, 3);
    // The booking refers to its currency by code 2, and the page must show the abbreviation USD
    // found through this row.
    db().Execute("INSERT INTO valuta (Kode, Afkorting) VALUES (2, 'USD')");
    Boeking b;
    b.relatie = 500;
    b.faktuurnummer = 7001;
    b.bedragNL = 1234.5;
    b.bedragV = 1500.0;
    b.valutaKode = 2;
    boeking(true, b);
    regel(true, b, 1, "4000", 1000, 3.0, 1);
    regel(true, b, 2, "1600", 234.5); // no quantity: blank
    TInkoopQuickReport r(db(), QString());
    const auto doc = r.maak({10, 2024, 3, "Inkoop"}, "Bedrijf  1  Testbedrijf");
    ASSERT_EQ(doc.pageCount(), 1);
    const auto& page = doc.pages[0];
    const QStringList t = page.texts();
    for (const char* tekst :
         {"Overzicht inkoopboek", "Bedrijf  1  Testbedrijf", "Dagboek : 10 INK", "Boekjaar : 2024",
          "Periode :3", "Mutnr.", "Crediteur", "Faktnr.", "Faktdat.", "Kosten-", "Bedr. Euro",
          "Bedr. vr. val.", "Val.", "Omschrijv. boeking", "Aantal", "Relatie 500", "05-03-2024",
          "USD", "Totaal"})
        EXPECT_TRUE(t.contains(tekst)) << tekst;
    // The purchase layout prints the booking amount without a thousands separator, whereas the
    // foreign amount, the lines and the total do have one.
    EXPECT_EQ(page.byElement("BoekingBedragNL")[0]->text, "1234,50");
    EXPECT_EQ(page.byElement("BoekingBedragV")[0]->text, "1.500,00");
    const auto regels = page.byElement("RegelBedragNL");
    ASSERT_EQ(regels.size(), 2u);
    EXPECT_EQ(regels[0]->text, "-1.000,00");
    EXPECT_EQ(regels[1]->text, "-234,50");
    EXPECT_EQ(page.byElement("Aantal")[0]->text, "3,00");
    // A blank quantity may be left off the page or printed as an empty element. The size test
    // comes first so that index 1 is not read when there is no second element.
    EXPECT_TRUE(page.byElement("Aantal").size() == 1 ||
                page.byElement("Aantal")[1]->text.isEmpty());
    EXPECT_EQ(page.byElement("TotaalBedragNL")[0]->text, "1.234,50");
}

// Variant 1 changes the quantity column for purchase but not for sales, so both reports are built
// under it and compared with their own expected headings.
TEST_F(MutatieRapport, VerkoopEnVariant1)
{
    periode(false, 20, 2024, 3);
    Boeking b;
    b.dagboek = 20;
    b.relatie = 600;
    b.faktuurnummer = 9001;
    b.bedragNL = 1234.5;
    boeking(false, b);
    regel(false, b, 1, "4000", 1234.5, 2.0);
    const auto verkoop = TVerkoopQuickReport(db(), "1").maak({20, 2024, 3, "Verkoop"}, "B");
    const auto& page = verkoop.pages[0];
    EXPECT_TRUE(page.texts().contains("Overzicht verkoopboek"));
    EXPECT_TRUE(page.texts().contains("Debiteur"));
    EXPECT_TRUE(page.texts().contains("Omschrijv.boeking"));
    EXPECT_TRUE(page.texts().contains("Aantal"));
    // Sales prints the booking amount with a thousands separator, unlike the 1234,50 of the
    // purchase report.
    EXPECT_EQ(page.byElement("BoekingBedragNL")[0]->text, "1.234,50");
    EXPECT_EQ(page.byElement("Aantal")[0]->text, "2,00");

    // purchase under variant "1": the quantity is the shipment number
    periode(true, 10, 2024, 3);
    inkoopFactuur(3, 1, 7001, 100);
    // The shipment number prints as a whole number, 12, where the sales line above showed its
    // quantity as 2,00.
    const auto inkoop = TInkoopQuickReport(db(), "1").maak({10, 2024, 3, "Inkoop"}, "B");
    EXPECT_TRUE(inkoop.pages[0].texts().contains("Zend. Nr."));
    EXPECT_EQ(inkoop.pages[0].byElement("Aantal")[0]->text, "12");
}

// Ticking two periods gives two print jobs, and the total starts again for the second: 100 and 50,
// not 100 and 150.
TEST_F(MutatieRapport, TweePeriodenTweeRapportenMetElkEigenTotaal)
{
    periode(true, 10, 2024, 3);
    periode(true, 10, 2024, 4);
    inkoopFactuur(3, 1, 7001, 100);
    inkoopFactuur(4, 1, 7002, 50);
    // No answers are queued, because a run in which both periods print is expected to need none.
    TestResponder responder;
    rix::test::PrintCapture prints;
    TAfdrukkenInkoopMutatiesForm form;
    lijst(&form)->vink(10, 2024, 3);
    lijst(&form)->vink(10, 2024, 4);
    knop(&form, "AfdrukkenSpeedButton")->click();
    ASSERT_EQ(prints.jobs().size(), 2);
    EXPECT_EQ(prints.jobs()[0].document.pages[0].byElement("TotaalBedragNL")[0]->text, "100,00");
    EXPECT_EQ(prints.jobs()[1].document.pages[0].byElement("TotaalBedragNL")[0]->text, "50,00");
    EXPECT_TRUE(prints.jobs()[1].document.pages[0].texts().contains("Periode :4"));
}

// The query of processed runs: the kind of a journal, the runs of a journal period by
// processing date and time window, the reprint of one run in both layouts, and the form from
// journal entry to a captured print.
#include "dialogs/zknalg.h"
#include "fixture.h"
#include "platform/db/query.h"
#include "platform/ui/dbgrid.h"
#include "reports/rplghist.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace rix::reports;
using rix::test::DagboekSoort;
using rix::ui::Button;

// Seeds processed runs as header and line rows: HmHFbkmg with HmRGbkmg for statements, HmHfVkIk
// with HmRgVkIk for purchases. A run has no number of its own; rows belong together by processing
// date and time, type, journal, year and period. Run A is 31-03-2026 10:00:00 and run B is
// 02-04-2026 09:00:00, both on bank journal 20 in period 3 of 2026.
class HistorieTest : public RapportTest
{
protected:
    void SetUp() override
    {
        RapportTest::SetUp();
        seed->grootboek("1100", "Bank ING")
            .grootboek("8000", "Omzet")
            .grootboek("4000", "Inkopen")
            .grootboek("1600", "Voorbelasting")
            .dagboek(20, "Bank", DagboekSoort::Bank, {{"Afkorting", "ING"}, {"GBRnummer", "1100"}})
            .dagboek(21, "Memoriaal", DagboekSoort::Memoriaal, {{"Afkorting", "MEM"}})
            .dagboek(30, "Inkoop", DagboekSoort::Inkoop, {{"Afkorting", "INK"}})
            .dagboek(40, "Telebankieren", DagboekSoort::Telebankieren)
            .debiteur(1200, "Jansen BV")
            .crediteur(3000, "Leverancier BV")
            .valuta(2, "Amerikaanse dollar", 2.0, {{"Afkorting", "USD"}})
            // Invoice 501 is still open, in dollars; invoice 502 is paid.
            .openPostDebiteur(1200, 501, QDate(2026, 3, 1), 50.00, {{"DmValKode", 2}});
        // Run A: statements 1 and 3 at 10:00:00; run B: statement 2 two days later.
        afschrift(QDate(2026, 3, 31), QTime(10, 0, 0), 1, 100.00, 250.00);
        // A line on a ledger account. Its VAT of 10,00 is stored next to a Koers of 2,0, and the
        // report test expects it printed as 20,00.
        regel(QDate(2026, 3, 31), QTime(10, 0, 0), 1, 1,
              {{"RekeningNummer", "8000"},
               {"Ontvangst", 150.00},
               {"BTWKode", 2},
               {"BTWBedrag", 10.00},
               {"Koers", 2.0},
               {"Per", 1.0},
               {"Omschrijving", "Kassa"}});
        // A customer line on invoice 501, which is still open in dollars, so the printed run gives
        // it a currency line with the 25,00 of OntvangstV.
        regel(QDate(2026, 3, 31), QTime(10, 0, 0), 1, 2,
              {{"Debnr", 1200},
               {"Faktnr", 501},
               {"Ontvangst", 50.00},
               {"OntvangstV", 25.00},
               {"AfbKode", 1}});
        // Invoice 502 also has a currency amount, but no open item from which the currency could
        // be read, so its 2,50 must not appear in print.
        regel(QDate(2026, 3, 31), QTime(10, 0, 0), 1, 3,
              {{"Debnr", 1200}, {"Faktnr", 502}, {"Ontvangst", 5.00}, {"OntvangstV", 2.50}});
        // Statement 3 has a header without lines and shares its processing moment with statement
        // 1, so both belong to one run.
        afschrift(QDate(2026, 3, 31), QTime(10, 0, 0), 3, 250.00, 250.00);
        afschrift(QDate(2026, 4, 2), QTime(9, 0, 0), 2, 250.00, 220.00);
        regel(QDate(2026, 4, 2), QTime(9, 0, 0), 2, 1,
              {{"RekeningNummer", "8000"}, {"Uitgave", 30.00}});
        // Another kind and another period of the same journal are no runs of it.
        seed->rij("HmHFbkmg", kop(QDate(2026, 4, 5), QTime(8, 0, 0), 9, "M", 20, 3));
        // Differs from the bank runs in the period alone, while the row above differs in type
        // alone. That row is the one run found when journal 20 is queried as a memorial.
        seed->rij("HmHFbkmg", kop(QDate(2026, 4, 6), QTime(8, 0, 0), 9, "B", 20, 4));
    }

    // Builds the fields that headers and lines have in common. Both go through here, so a line
    // cannot drift from the header it belongs to. The time is stored as text to the second.
    static rix::test::Velden kop(const QDate& d, const QTime& t, int nr, const QString& type,
                                 int dagboek, int periode)
    {
        return {{"DatumVerwerking", d}, {"TijdVerwerking", t.toString("HH:mm:ss")},
                {"Type", type},         {"Dagboekkode", dagboek},
                {"Boekjaar", 2026},     {"Periode", periode},
                {"Afschriftnr", nr}};
    }
    void afschrift(const QDate& d, const QTime& t, int nr, double begin, double eind)
    {
        rix::test::Velden v = kop(d, t, nr, "B", 20, 3);
        v.insert("BeginSaldo", begin);
        v.insert("EindSaldo", eind);
        seed->rij("HmHFbkmg", v);
    }
    void regel(const QDate& d, const QTime& t, int nr, int volgnr, rix::test::Velden v)
    {
        // Adds the header's key to the fields of the line. Type B, journal 20 and period 3 are
        // fixed, as in afschrift, so these helpers make bank statements only.
        v.insert(kop(d, t, nr, "B", 20, 3));
        v.insert("Afschriftvolgnr", volgnr);
        v.insert("Datum", QDate(2026, 3, 20));
        seed->rij("HmRGbkmg", v);
    }
    // Seeds one purchase run: a header of 121,00 with lines of 100,00 and 21,00. Only the time
    // varies, so two calls with different times give two runs that are otherwise the same.
    void inkoop(const QTime& t)
    {
        seed->rij("HmHfVkIk", {{"DatumVerwerking", QDate(2026, 3, 31)},
                               {"TijdVerwerking", t.toString("HH:mm:ss")},
                               {"Type", "I"},
                               {"DagBoekkode", 30},
                               {"Boekjaar", 2026},
                               {"Periode", 3},
                               {"Mutatienr", 1},
                               {"Crediteurnummer", 3000},
                               {"Faktuurnummer", 9001},
                               {"Faktuurdatum", QDate(2026, 3, 2)},
                               {"BedragNL", 121.00}});
        // The first line gets quantity 2 and the second quantity 0, which lets the print test
        // check that a zero stays blank.
        for (const auto& [volgnr, rek, bedrag] :
             {std::tuple{1, "4000", 100.00}, std::tuple{2, "1600", 21.00}})
            seed->rij("HmRgVkIk", {{"DatumVerwerking", QDate(2026, 3, 31)},
                                   {"TijdVerwerking", t.toString("HH:mm:ss")},
                                   {"Type", "I"},
                                   {"Dagboekkode", 30},
                                   {"Boekjaar", 2026},
                                   {"Periode", 3},
                                   {"Mutatienr", 1},
                                   {"Mutatievolgnr", volgnr},
                                   {"RekeningNummer", rek},
                                   {"BedragNL", bedrag},
                                   {"Aantal", volgnr == 1 ? 2.0 : 0.0}});
    }
};

TEST_F(HistorieTest, KindsWindowsAndSpinning)
{
    struct Soort {
        const char* type;
        const char* letter;
        const char* titel;
        bool afschriften;
    };
    // The lower case "bank" shows that the type is found regardless of its capitals. Cash, bank,
    // giro and memorial are kinds with statements; purchase and sales are not.
    for (const Soort& s : {Soort{"Kas", "K", "Overzicht kasboek", true},
                           Soort{"bank", "B", "Overzicht bankboek", true},
                           Soort{"Postbank", "P", "Overzicht giroboek", true},
                           Soort{"Memoriaal", "M", "Overzicht memoriaal", true},
                           Soort{"Inkoop", "I", "Overzicht inkoopboek", false},
                           Soort{"Verkoop", "V", "Overzicht verkoopboek", false}}) {
        const auto k = HistorieSoortVan(s.type);
        ASSERT_TRUE(k) << s.type;
        EXPECT_EQ(k->type, s.letter);
        EXPECT_EQ(k->titel, s.titel);
        EXPECT_EQ(k->afschriften, s.afschriften);
    }
    // Journal 40 in the seed has this type. No kind belongs to it, so the result is empty and must
    // be tested before it is dereferenced.
    EXPECT_FALSE(HistorieSoortVan("Telebankieren"));
    EXPECT_EQ(SoortWoord("P"), "Postbank");

    // Steps of 864 ms from midnight: 10:00:00 starts at 09:59:59.424.
    EXPECT_EQ(TijdVak(QTime(10, 0, 0)), TijdVak(QTime(9, 59, 59, 424)));
    // 10:00:00 is 36000 s, and 36000 / 0,864 is 41666,67, so it falls in step 41666. That step
    // starts at 35999,424 s; one millisecond earlier is still step 41665.
    EXPECT_NE(TijdVak(QTime(10, 0, 0)), TijdVak(QTime(9, 59, 59, 423)));
    // Step 41666 ends at 10:00:00.288. A step is shorter than a second, so two different whole
    // seconds never share one.
    EXPECT_NE(TijdVak(QTime(10, 0, 0)), TijdVak(QTime(10, 0, 1)));

    // The last argument is true for the field with two digits: the result is padded with a zero
    // and stops at "00" going down. Text that is no number counts as zero, so "x" and one step up
    // gives "01".
    EXPECT_EQ(Gespind("2004", -1, false), "2003");
    EXPECT_EQ(Gespind("01", -1, true), "00");
    EXPECT_EQ(Gespind("00", -1, true), "00");
    EXPECT_EQ(Gespind("x", 1, true), "01");
}

TEST_F(HistorieTest, RunsOfAJournalPeriod)
{
    const auto runs = VerwerkingsRuns(db(), *HistorieSoortVan("Bank"), 20, 2026, 3);
    // Period 3 has three bank headers but two runs, because statements 1 and 3 were processed at
    // the same moment. The runs come in order of processing, earliest first.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].datum, QDate(2026, 3, 31));
    EXPECT_EQ(runs[0].tijd, QTime(10, 0, 0));
    EXPECT_EQ(runs[0].soort, "Bank");
    EXPECT_EQ(runs[1].datum, QDate(2026, 4, 2));
    // Nothing was processed as a cash book on journal 20: the kind's letter narrows the query as
    // well as the journal code.
    EXPECT_TRUE(VerwerkingsRuns(db(), *HistorieSoortVan("Kas"), 20, 2026, 3).isEmpty());
    EXPECT_EQ(VerwerkingsRuns(db(), *HistorieSoortVan("Memoriaal"), 20, 2026, 3).size(), 1);

    // Two runs one second apart fall in two windows.
    inkoop(QTime(11, 0, 0));
    inkoop(QTime(11, 0, 1));
    EXPECT_EQ(VerwerkingsRuns(db(), *HistorieSoortVan("Inkoop"), 30, 2026, 3).size(), 2);
}

TEST_F(HistorieTest, StatementRunPrintsOnlyItsOwnStatementsWithCurrencyLine)
{
    const auto soort = *HistorieSoortVan("Bank");
    const auto runs = VerwerkingsRuns(db(), soort, 20, 2026, 3);
    // A fixed print moment, so that the expected heading does not depend on the clock.
    const HistorieKop kop{"Proefbedrijf BV", QDateTime(QDate(2026, 6, 15), QTime(9, 30)), false};
    const auto doc = HistorieRapport(db(), soort, runs[0], kop);
    ASSERT_EQ(doc.pageCount(), 1);
    const auto& p = doc.pages[0];
    EXPECT_NEAR(p.size.width(), 297, 0.5); // landscape
    EXPECT_EQ(teksten(p, "TitelLabel"), QStringList{"Overzicht bankboek"});
    EXPECT_EQ(teksten(p, "DagboekLabel"), QStringList{"Dagboek : 20 ING"});
    EXPECT_EQ(teksten(p, "MomentLabel"), QStringList{"09:30:00 15-06-2026"});
    EXPECT_TRUE(p.findText("Ontvangst") && p.findText("Uitgave") && p.findText("Beginsaldo"));
    EXPECT_EQ(teksten(p, "VerwerktLabel"), QStringList{"Datum verwerkt: 31-03-2026 10:00:00"});
    // Statement 2 lies between these in number but belongs to run B, so it is missing here.
    EXPECT_EQ(teksten(p, "Afschriftnr"), (QStringList{"1", "3"}));
    EXPECT_EQ(teksten(p, "BeginSaldo"), (QStringList{"100,00", "250,00"}));
    EXPECT_EQ(teksten(p, "GBROmschrijving"), (QStringList{"Bank ING", "Bank ING"}));
    // Only the first line is booked on a ledger account. The other two are customer lines and fill
    // the number and name of the relation instead.
    EXPECT_EQ(teksten(p, "RekOms"), (QStringList{"Omzet"}));
    EXPECT_EQ(teksten(p, "RelNr"), (QStringList{"1200", "1200"}));
    EXPECT_EQ(teksten(p, "RelNaam"), (QStringList{"Jansen BV", "Jansen BV"}));
    // The first and third lines were stored without an AfbKode and print 0.
    EXPECT_EQ(teksten(p, "AfbKode"), (QStringList{"0", "1", "0"}));
    // VAT at the line's rate, and the total adds what printed.
    EXPECT_EQ(teksten(p, "BtwBedrag"), (QStringList{"20,00"}));
    EXPECT_EQ(teksten(p, "TotaalBtw"), QStringList{"20,00"});
    // The receipts of the three lines: 150,00, 50,00 and 5,00. No line of run A has an expense, so
    // the other total stays blank.
    EXPECT_EQ(teksten(p, "TotaalBedrag1"), QStringList{"205,00"});
    EXPECT_TRUE(teksten(p, "TotaalBedrag2").isEmpty());
    // Only the open invoice in dollars gets its currency line.
    EXPECT_EQ(teksten(p, "Valuta"), QStringList{"Valuta: USD"});
    EXPECT_EQ(teksten(p, "Bedrag1V"), QStringList{"25,00"});

    const auto tweede = HistorieRapport(db(), soort, runs[1], kop);
    EXPECT_EQ(teksten(tweede, "Afschriftnr"), QStringList{"2"});
    EXPECT_EQ(teksten(tweede, "TotaalBedrag2"), QStringList{"30,00"});

    // Memorial: debit and credit, no balances; a run without header rows prints nothing.
    const auto memo = *HistorieSoortVan("Memoriaal");
    // The first run exists because SetUp seeds one memorial header in period 3; without that row
    // the index would be out of range.
    const auto m = HistorieRapport(db(), memo, VerwerkingsRuns(db(), memo, 20, 2026, 3)[0], kop);
    ASSERT_EQ(m.pageCount(), 1);
    EXPECT_TRUE(m.pages[0].findText("Debet") && m.pages[0].findText("Credit"));
    EXPECT_FALSE(m.pages[0].findText("Beginsaldo"));
    EXPECT_TRUE(teksten(m, "BeginSaldo").isEmpty());
    // A copy of run A moved to a date on which nothing was processed, so no header matches it.
    HistorieRun niets = runs[0];
    niets.datum = QDate(2026, 5, 1);
    EXPECT_TRUE(HistorieRapport(db(), soort, niets, kop).isEmpty());
}

TEST_F(HistorieTest, PurchaseLinesPrintNegatedAndTotalAsStored)
{
    inkoop(QTime(11, 0, 0));
    const auto soort = *HistorieSoortVan("Inkoop");
    // Taking the first element relies on the run seeded at the start of this test, as SetUp makes
    // no purchases.
    const auto run = VerwerkingsRuns(db(), soort, 30, 2026, 3)[0];
    HistorieKop kop{"Proefbedrijf BV", QDateTime(QDate(2026, 6, 15), QTime(9, 30)), false};
    const auto doc = HistorieRapport(db(), soort, run, kop);
    ASSERT_EQ(doc.pageCount(), 1);
    const auto& p = doc.pages[0];
    EXPECT_NEAR(p.size.width(), 210, 0.5);
    EXPECT_EQ(teksten(p, "TitelLabel"), QStringList{"Overzicht inkoopboek"});
    EXPECT_TRUE(p.findText("Crediteur") && p.findText("Aantal"));
    EXPECT_EQ(teksten(p, "RelNaam"), QStringList{"Leverancier BV"});
    EXPECT_EQ(teksten(p, "BedragNL"), QStringList{"121,00"});
    // Stored as 100,00 and 21,00, the lines print with the sign reversed, while the invoice amount
    // and the total keep the stored sign: 100,00 and 21,00 make 121,00.
    EXPECT_EQ(teksten(p, "RegelBedragNL"), (QStringList{"-100,00", "-21,00"}));
    EXPECT_EQ(teksten(p, "Aantal"), (QStringList{"2,00"}));
    EXPECT_EQ(teksten(p, "Totaal"), QStringList{"121,00"});

    // The same run printed again with only this setting changed: the quantity column gets another
    // heading, and 2,00 prints as the whole number "2".
    kop.zendingNummer = true;
    const auto zend = HistorieRapport(db(), soort, run, kop);
    EXPECT_TRUE(zend.pages[0].findText("Zend. Nr."));
    EXPECT_EQ(teksten(zend, "Aantal"), (QStringList{"2"}));
}

TEST_F(HistorieTest, FormFromJournalToACapturedPrint)
{
    // Both helpers are in place before the form opens, so every message and print job during the
    // test goes to them.
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    auto* f = new TRaadplegenHistorischeMutatiesForm;
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->windowTitle(), "Raadplegen historische mutaties");
    EXPECT_EQ(f->JaarEdit->text(), "2026");
    EXPECT_EQ(f->PeriodeEdit->text(), "01");
    EXPECT_EQ(f->ResultLabel->text(), "0 record(s) gevonden");
    EXPECT_FALSE(f->AfdrukkenBitBtn->isEnabled());

    responder.answer(Button::OK, "Geef een dagboekkode op!");
    QTest::mouseClick(f->SearchBitBtn, Qt::LeftButton);
    // Journal 99 is not in the seed, so it has no type and Return gives the message instead of a
    // search.
    QTest::keyClicks(f->DagboekkodeEdit, "99");
    responder.answer(Button::OK, "Dagboek type ontbreekt voor dagboekkode 99  !\rGa naar "
                                 "onderhoud dagboeken en geef het dagboek type op!");
    QTest::keyClick(f->DagboekkodeEdit, Qt::Key_Return);

    f->DagboekkodeEdit->clear();
    // The "a" is dropped, and the name and type of the journal are filled in while typing, before
    // any search is started.
    QTest::keyClicks(f->DagboekkodeEdit, "2a0");
    EXPECT_EQ(f->DagboekkodeEdit->text(), "20");
    EXPECT_EQ(f->DagboekOmschrijvingEdit->text(), "Bank");
    EXPECT_EQ(f->TypeDagboekEdit->text(), "Bank");
    f->PeriodeEdit->setFocus();
    // Two clicks take the period from the default 01 to 03, the period of both bank runs.
    QTest::mouseClick(f->SpinButtonPeriodeUp, Qt::LeftButton);
    QTest::mouseClick(f->SpinButtonPeriodeUp, Qt::LeftButton);
    EXPECT_EQ(f->PeriodeEdit->text(), "03");
    QTest::keyClick(f->PeriodeEdit, Qt::Key_Return);
    // Return in the period field has searched; the grid and the print button become available only
    // because runs were found.
    EXPECT_EQ(f->ResultLabel->text(), "2 record(s) gevonden");
    EXPECT_TRUE(f->AfdrukkenBitBtn->isEnabled());
    EXPECT_TRUE(f->DBGrid->isEnabled());
    EXPECT_EQ(f->DBGrid->model()->headerData(1, Qt::Horizontal).toString(), "Dat.verwerkt");
    EXPECT_EQ(f->DBGrid->model()->index(1, 0).data().toString(), "Bank");
    // Row 1 is the later run, as the grid keeps the order of processing.
    EXPECT_EQ(f->DBGrid->model()->index(1, 2).data().toString(), "09:00:00");

    // The second run, printed at once: only its own statement.
    f->TmpHistM->Last();
    f->PrintRadioButton->setChecked(true);
    QTest::mouseClick(f->AfdrukkenBitBtn, Qt::LeftButton);
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(teksten(prints.jobs()[0].document, "Afschriftnr"), QStringList{"2"});
    EXPECT_EQ(teksten(prints.jobs()[0].document, "BedrijfNaam"), QStringList{"Proefbedrijf BV"});
    EXPECT_TRUE(f->AfdrukkenBitBtn->isEnabled() && f->CloseBitBtn->isEnabled());

    // A change disables printing until the next search.
    QTest::mouseClick(f->SpinButtonJaarDown, Qt::LeftButton);
    // The year went down by one, so the runs in the grid no longer fit the fields; the grid and
    // the print button are therefore switched off.
    EXPECT_EQ(f->JaarEdit->text(), "2025");
    EXPECT_FALSE(f->AfdrukkenBitBtn->isEnabled());
    EXPECT_FALSE(f->DBGrid->isEnabled());

    // A journal type outside the known kinds finds no runs.
    f->JaarEdit->setText("2026");
    // Journal 40 exists and has a type, so no message is expected, unlike with 99: the search runs
    // and finds nothing.
    f->DagboekkodeEdit->setText("40");
    QTest::mouseClick(f->SearchBitBtn, Qt::LeftButton);
    EXPECT_EQ(f->ResultLabel->text(), "0 record(s) gevonden");
    EXPECT_FALSE(f->AfdrukkenBitBtn->isEnabled());

    // F2 in the journal field: the search's journal goes into it.
    responder.onModal("FormZoekenAlg", [](QDialog* d) {
        auto* z = static_cast<TFormZoekenAlg*>(d);
        EXPECT_EQ(z->windowTitle(), "Zoeken dagboeken");
        // The button is clicked without choosing a row first, and the search then gives 20, the
        // lowest journal code in the seed.
        z->OpslaanBitBtn->click();
        // The click has already closed the dialog, so its own result is passed on instead of a
        // fixed code.
        return z->result();
    });
    f->DagboekkodeEdit->setFocus();
    QTest::keyClick(f->DagboekkodeEdit, Qt::Key_F2);
    // The found journal replaces the 40 that was still in the field.
    EXPECT_EQ(f->DagboekkodeEdit->text(), "20");
    f->close();
}

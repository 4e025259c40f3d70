// Balance sheet and profit and loss: totals per consolidation code with their signs and
// opening balances, the stop on an account without a code, and the grouped page documents
// with their headings, subgroup names, totals and paper, through the forms too.
#include "dialogs/selectieframe_regels.h"
#include "fixture.h"
#include "platform/sys/formats.h"
#include "reports/afdactpas.h"
#include "reports/afdwinver.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::sys::Money;

// Nine mutations on seven accounts, with codes for both reports. A row added or changed here
// shifts the totals expected below and the count of 9, which is compared both in the totals and in
// the progress bar of the form.
class JaaroverzichtTest : public RapportTest
{
protected:
    void SetUp() override
    {
        RapportTest::SetUp();
        // 12000 and 21000 have no account of their own; 12000 supplies the name of subgroup 12.
        // There is no row 13000, so subgroup 13 prints the general word "Subgroep" although code
        // 13100 does exist.
        const QList<std::pair<int, const char*>> codes = {
            {12000, "Vaste activa"},   {12345, "Inventaris"}, {13100, "Debiteuren"},
            {21000, "Eigen vermogen"}, {21500, "Kapitaal"},   {9000, "Overige"},
            {30100, "Voorraad"},       {41000, "Omzet"},      {61000, "Huur"}};
        for (const auto& [kode, naam] : codes)
            seed->rij("verd", {{"Kode", kode}, {"Omschrijving", naam}});
        const QList<std::pair<const char*, int>> rekeningen = {
            {"0100", 12345}, {"1300", 13100}, {"0500", 21500}, {"0900", 9000},
            {"3000", 30100}, {"8000", 41000}, {"4300", 61000}};
        for (const auto& [rek, kode] : rekeningen)
            seed->grootboek(rek, QStringLiteral("Rekening ") + rek, {{"VerdichtingsKode", kode}});
        const QDate d(2026, 1, 1);
        // Account 0100 ends at 1000,00 + 250,50 - 100,00 = 1150,50. Only this first row, in period
        // 0, belongs to its opening balance.
        mut("0100", d, "D", 1000.00, {10, 2026, 0}, {{"Omschrijving", "Balans"}});
        mut("0100", d, "D", 250.50);
        // Looks like an opening entry but has a trailing blank in the description and lies in
        // period 3. It lowers the balance only: if it counted as opening, that amount would be
        // 900,00 instead of 1000,00.
        mut("0100", d, "C", 100.00, {10, 2026, 3}, {{"Omschrijving", "Balans "}});
        mut("1300", d, "D", 500.00);
        mut("0500", d, "C", 2000.00, {10, 2026, 0}, {{"Omschrijving", "Balans"}});
        mut("0900", d, "D", 10.00);
        mut("3000", d, "D", 40.00);
        mut("8000", d, "C", 1500.00);
        mut("4300", d, "D", 300.00);
    }
    // Both bounds are inclusive, so passing the same year twice selects exactly that year.
    BereikFilter jaar(int van, int tot)
    {
        BereikFilter f;
        f.voegToe("Boekjaar", rix::db::CompareOp::Ge, VeldSoort::Geheel, QString::number(van));
        f.voegToe("Boekjaar", rix::db::CompareOp::Le, VeldSoort::Geheel, QString::number(tot));
        return f;
    }
};

TEST_F(JaaroverzichtTest, TotalsPerCodeWithSignsAndOpeningBalances)
{
    // One expected total: the code, its first two digits, its first digit, the balance and the
    // opening part of that balance.
    struct Regel {
        int kode;
        const char* an;
        const char* an1;
        double saldo;
        double bal;
    };
    // The order is numeric by code, which puts 9000 before 12345. The groups are leading digits
    // and not thousands: 9000 gives "90" and "9". The credit balance of 21500 is expected as a
    // positive amount, just like the debit balances around it.
    const QList<Regel> balans = {{9000, "90", "9", 10, 0},
                                 {12345, "12", "1", 1150.50, 1000},
                                 {13100, "13", "1", 500, 0},
                                 {21500, "21", "2", 2000, 2000},
                                 {30100, "30", "3", 40, 0}};
    const QList<Regel> wv = {{41000, "41", "4", 1500, 0}, {61000, "61", "6", 300, 0}};
    // Both reports run over the same unfiltered mutations, so the two expected lists also show
    // that a code lands in one report and stays out of the other.
    for (const auto& [soort, verwacht] : {std::pair{Jaaroverzicht::AktivaPassiva, balans},
                                          std::pair{Jaaroverzicht::WinstVerlies, wv}}) {
        const VerdichtingUitkomst u = VerdichtingTotalen(db(), BereikFilter(), soort);
        EXPECT_FALSE(u.zonderKode);
        // The count covers the selected mutations as a whole, not just those whose code belongs to
        // this report; that is why it is 9 for both kinds.
        EXPECT_EQ(u.mutaties, 9);
        // Must be an ASSERT: the loop below indexes both lists by the same i, and a shorter result
        // would be read past its end.
        ASSERT_EQ(u.totalen.size(), verwacht.size());
        for (int i = 0; i < verwacht.size(); ++i) {
            SCOPED_TRACE(verwacht[i].kode);
            const VerdichtingTotaal& t = u.totalen[i];
            EXPECT_EQ(t.kodeAP, verwacht[i].kode);
            EXPECT_EQ(t.anKodeAP, verwacht[i].an);
            EXPECT_EQ(t.an1KodeAP, verwacht[i].an1);
            EXPECT_EQ(t.saldo, Money::fromDouble(verwacht[i].saldo));
            EXPECT_EQ(t.saldoBal, Money::fromDouble(verwacht[i].bal));
        }
    }
}

TEST_F(JaaroverzichtTest, AnAccountWithoutCodeStopsBothReports)
{
    // A profit-and-loss account without a code, and a mutation on an account that does not
    // exist; only what the filter selects counts.
    seed->grootboek("4400", "Zonder kode");
    // Booked in year 2027, so that a filter on 2026 leaves it out while an empty filter finds it.
    mut("4400", QDate(2027, 1, 5), "D", 5.00, {10, 2027, 1});
    // The missing code belongs to no report in particular, so it stops the balance sheet as well
    // as the profit and loss, and no partial totals come back.
    for (auto soort : {Jaaroverzicht::AktivaPassiva, Jaaroverzicht::WinstVerlies}) {
        const VerdichtingUitkomst alles = VerdichtingTotalen(db(), BereikFilter(), soort);
        EXPECT_TRUE(alles.zonderKode);
        EXPECT_EQ(alles.rekeningenZonderKode, QStringList{"4400"});
        EXPECT_TRUE(alles.totalen.isEmpty());
        EXPECT_FALSE(VerdichtingTotalen(db(), jaar(2026, 2026), soort).zonderKode);
    }
    mut("7777", QDate(2026, 1, 5), "D", 5.00);
    // Account 7777 has no ledger row at all and is reported in the same way as an account with an
    // empty code. 4400 is absent here because its only mutation is in 2027.
    const VerdichtingUitkomst jaar2026 =
        VerdichtingTotalen(db(), jaar(2026, 2026), Jaaroverzicht::AktivaPassiva);
    EXPECT_TRUE(jaar2026.zonderKode);
    EXPECT_EQ(jaar2026.rekeningenZonderKode, QStringList{"7777"});
    EXPECT_EQ(
        VerdichtingTotalen(db(), BereikFilter(), Jaaroverzicht::WinstVerlies).rekeningenZonderKode,
        (QStringList{"4400", "7777"}));
}

// The refusal names the accounts to mend.
TEST(JaaroverzichtTekst, ZonderAPKodeNoemtDeRekeningen)
{
    // One account more than the message lists: the text stops after 20 and ends in an ellipsis.
    QStringList veel;
    for (int i = 1; i <= 21; ++i)
        veel << QString::number(i);
    // One account takes "heeft", several take "hebben"; the noun stays singular in both cases.
    const struct {
        QStringList rekeningen;
        QString tekst;
    } gevallen[] = {
        {{"1200"}, "Grootboekrekening 1200 heeft geen AP-Kode."},
        {{"1", "2"}, "Grootboekrekening 1, 2 hebben geen AP-Kode."},
        {veel,
         "Grootboekrekening 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, "
         "20 … hebben geen AP-Kode."},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ZonderAPKodeTekst(g.rekeningen), g.tekst);
}

TEST_F(JaaroverzichtTest, PagesPerMainGroupWithSubgroupNamesAndTotals)
{
    const auto namen = VerdichtingNamen(db());
    // The two digits lead to the name of code 12000, not to that of 12345, the code that is
    // actually booked on.
    EXPECT_EQ(SubgroepTekst("12", namen), "Vaste activa");
    EXPECT_EQ(SubgroepTekst("13", namen), "Subgroep");

    const auto u = VerdichtingTotalen(db(), BereikFilter(), Jaaroverzicht::AktivaPassiva);
    const auto doc = JaaroverzichtRapport(u.totalen, namen, Jaaroverzicht::AktivaPassiva,
                                          "Bedrijf  1  Proefbedrijf BV", QDate(2026, 6, 15));
    // Main groups in code order, each on its own page: 9, 1, 2, 3.
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_NEAR(doc.pages[0].size.width(), 210, 0.5);
    // Only main group 1 is headed AKTIVA; 9, 2 and 3 come out as PASSIVA. The heading therefore
    // repeats over separate pages and cannot serve to tell the groups apart.
    EXPECT_EQ(teksten(doc, "HoofdgroepLabel"),
              (QStringList{"PASSIVA", "AKTIVA", "PASSIVA", "PASSIVA"}));
    const auto& aktiva = doc.pages[1];
    EXPECT_EQ(teksten(aktiva, "TitelLabel"), QStringList{"Overzicht Aktiva/Passiva"});
    EXPECT_TRUE(aktiva.findText("Deze periode") && aktiva.findText("Vorig jaar"));
    EXPECT_EQ(teksten(aktiva, "SubgroepLabel"), (QStringList{"Vaste activa", "Subgroep"}));
    EXPECT_EQ(teksten(aktiva, "Omschrijving"), (QStringList{"Inventaris", "Debiteuren"}));
    EXPECT_EQ(teksten(aktiva, "Saldo"), (QStringList{"1.150,50", "500,00"}));
    // An opening balance of zero is printed as "0,00" and not left blank.
    EXPECT_EQ(teksten(aktiva, "SaldoBal"), (QStringList{"1.000,00", "0,00"}));
    EXPECT_EQ(teksten(aktiva, "SubTotaalLabel"),
              (QStringList{"Totaal Vaste activa", "Totaal Subgroep"}));
    EXPECT_EQ(teksten(aktiva, "SubTotaalSaldo"), (QStringList{"1.150,50", "500,00"}));
    EXPECT_EQ(teksten(aktiva, "HoofdTotaalLabel"), QStringList{"Totaal AKTIVA"});
    // The main total adds the subgroups of the page: 1150,50 for 12 plus 500,00 for 13.
    EXPECT_EQ(teksten(aktiva, "HoofdTotaalSaldo"), QStringList{"1.650,50"});
    EXPECT_EQ(teksten(aktiva, "HoofdTotaalSaldoBal"), QStringList{"1.000,00"});
    EXPECT_EQ(teksten(aktiva, "DatumLabel"), QStringList{"Datum : 15-06-2026"});
    EXPECT_EQ(teksten(aktiva, "Pagina"), QStringList{"Pagina 2"});
    // Code 9000: subgroup "90" under PASSIVA.
    EXPECT_EQ(teksten(doc.pages[0], "SubTotaalLabel"), QStringList{"Totaal Subgroep"});
    // Code 9000 is named "Overige" in the table, but that name is not used for subgroup 90, so its
    // total line falls back to the general word.
    EXPECT_EQ(teksten(doc.pages[0], "Saldo"), QStringList{"10,00"});
    EXPECT_EQ(teksten(doc.pages[2], "HoofdTotaalSaldo"), QStringList{"2.000,00"});
}

TEST_F(JaaroverzichtTest, FormsRunToTheirPrintsAndStopWithoutCode)
{
    // Both helpers are in place before a form is opened, so that the print job and the message are
    // caught instead of reaching a printer or waiting for a user.
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    auto* wv = new TOverzichtWinstVerliesForm;
    wv->show();
    QApplication::setActiveWindow(wv);
    EXPECT_EQ(wv->windowTitle(), "Overzicht Winst en Verlies");
    // This field is null on the profit and loss form and filled on the balance sheet form below,
    // so shared code has to check it before use.
    EXPECT_EQ(wv->DebetKleinerCreditEdit, nullptr);
    // These defaults form the selection of the print below. They take in period 0, where the
    // opening entries are.
    EXPECT_EQ(wv->JaarEdit->text(), "2026");
    EXPECT_EQ(wv->PeriodeEdit->text(), "0");
    EXPECT_EQ(wv->TotPeriodeEdit->text(), "3");
    wv->PrintRadioButton->setChecked(true);
    QTest::mouseClick(wv->AfdrukBitBtn, Qt::LeftButton);
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& doc = prints.jobs()[0].document;
    ASSERT_EQ(doc.pageCount(), 2);
    // The profit and loss prints on Letter, 215,9 mm wide, whereas the balance sheet document
    // above is 210 mm wide.
    EXPECT_NEAR(doc.pages[0].size.width(), 215.9, 0.5); // Letter
    EXPECT_EQ(teksten(doc, "HoofdgroepLabel"), (QStringList{"WINST", "VERLIES"}));
    EXPECT_TRUE(doc.pages[0].findText("Bedrag"));
    EXPECT_EQ(teksten(doc, "HoofdTotaalSaldo"), (QStringList{"1.500,00", "300,00"}));
    EXPECT_EQ(teksten(doc.pages[0], "BedrijfLabel"), QStringList{"Bedrijf  1  Proefbedrijf BV"});
    // The bar ends at the number of mutations read, 9, although only two of them are on profit and
    // loss accounts.
    EXPECT_EQ(wv->ProgressBar1->value(), 9);
    wv->close();

    auto* ap = new TOverzichtAktivaPassivaForm;
    ap->show();
    EXPECT_EQ(ap->windowTitle(), "Aktiva/Passiva overzicht");
    EXPECT_EQ(ap->DebetKleinerCreditEdit->text(), "22044");
    EXPECT_EQ(ap->CreditKleinerDebetEdit->text(), "22033");
    // Added only after the first print; earlier, it would have stopped the profit and loss run
    // too.
    seed->grootboek("4400", "Zonder kode");
    mut("4400", QDate(2026, 1, 1), "D", 5.00);
    ap->PrintRadioButton->setChecked(true);
    // The answer has to be ready before the click, because the message appears while the click is
    // being handled.
    responder.answer(rix::ui::Button::OK);
    QTest::mouseClick(ap->AfdrukBitBtn, Qt::LeftButton);
    EXPECT_EQ(responder.lastText(), "Grootboekrekening 4400 heeft geen AP-Kode.");
    // Still the one job of the first form: the refusal comes before anything is printed.
    EXPECT_EQ(prints.jobs().size(), 1);
    // After a refusal the button is usable again, so the user can add the code and retry from the
    // same form.
    EXPECT_TRUE(ap->AfdrukBitBtn->isEnabled());
    ap->close();
}

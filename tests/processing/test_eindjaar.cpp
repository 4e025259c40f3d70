// The year-end: the run over seeded ledger mutations (the worked example, the selection, the
// netting, the result account, refusals and a failure that leaves gmmut as it was), the
// entry checks, and the form with its balance-account search driven offscreen.
#include "dialogs/zknalg.h"
#include "platform/db/backend.h"
#include "platform/sys/clock.h"
#include "processing/eindjaar.h"
#include "processing/eindjaar_regels.h"
#include "processing/verwbasis_regels.h"
#include "processing/verwerkformulier.h"
#include "processing/zkneindj.h"
#include "support/bedrijf.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace rix::processing;
using rix::test::Batch;
using rix::test::Bedrijf;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// The classification that makes an account a balance account: its net is carried into the new
// year, while profit and loss accounts are summed into the result.
const QVariantMap Balans{{"Balanswinstverlies", "Balans"}};

// An order that closes a year up to a period and opens the balance: by default 2025 as a whole,
// with the result on account 0600 and the opening rows in 2026, period 1, under journal 90.
EindeJaarOpdracht balansFormeren(int jaar = 2025, int periode = 9999)
{
    EindeJaarOpdracht o;
    o.jaar = jaar;
    o.periode = periode;
    o.balansFormeren = true;
    o.resultaatrekening = QStringLiteral("0600");
    o.balansjaar = 2026;
    o.balansperiode = 1;
    o.datum = QDate(2026, 1, 1);
    o.dagboekkode = 90;
    o.boeksoort = QStringLiteral("BAL");
    return o;
}

// Leaves balansFormeren at its default. Such a run deletes the selected mutations and writes no
// opening rows.
EindeJaarOpdracht allesOpNul(int jaar, int periode)
{
    EindeJaarOpdracht o;
    o.jaar = jaar;
    o.periode = periode;
    return o;
}

} // namespace

// A small ledger with two balance accounts (1100, 0600) and two that go into the result (8000,
// 4000). Each test adds its own mutations and looks at gmmut after the run.
class EindeJaar : public rix::test::VerwerkBedrijf
{
protected:
    void SetUp() override
    {
        VerwerkBedrijf::SetUp();
        // The classification of 8000 has spaces around it on purpose: the run must still accept it
        // as profit and loss.
        b().grootboek("1100", "Bank", Balans)
            .grootboek("0600", "Eigen vermogen", Balans)
            .grootboek("8000", "Omzet", {{"Balanswinstverlies", " winst & verlies "}})
            .grootboek("4000", "Kosten");
    }
    void TearDown() override
    {
        // Holds after each test, whether the run went through, was refused or failed: the rows
        // left in the ledger have to balance. Seed rows that a run leaves alone must therefore
        // come in pairs of D and C.
        EXPECT_EQ(saldoCenten(), 0);
        VerwerkBedrijf::TearDown();
    }
    Bedrijf b() { return Bedrijf(db()); }
    // Adds one mutation, dated the first of the month. A period above 12 is dated in December, as
    // there is no such month. The counter gives each mutation its own number. The helper object is
    // kept in bedrijf_ because a reference is returned; the next call replaces it.
    Bedrijf& mut(const QString& rek, int jaar, int per, const QString& type, double bedrag,
                 const QVariantMap& velden = {})
    {
        static int nr = 0;
        bedrijf_ = std::make_unique<Bedrijf>(db());
        return bedrijf_->mutatie(rek, QDate(jaar, per > 12 ? 12 : per, 1), ++nr,
                                 Batch{20, jaar, per}, type, bedrag, velden);
    }
    // "<account> <side> <amount> <description> <Volgnr>" of every row of a year
    QStringList rijen(int jaar)
    {
        // Amounts pass through Money to get two decimals and a comma, so 600 reads "600,00". A row
        // without a description shows two spaces in a row, as in "1100 D 5,00  0".
        QStringList uit;
        QSqlQuery q(db().connection());
        q.prepare("SELECT Rekeningnummer, Type, BedragNL, Omschrijving, Volgnr FROM gmmut WHERE "
                  "Boekjaar = ? ORDER BY Rekeningnummer, Volgnr");
        q.addBindValue(jaar);
        q.exec();
        while (q.next())
            uit << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            rix::sys::Money::fromDouble(q.value(2).toDouble()).toString(2),
                            q.value(3).toString(), q.value(4).toString());
        return uit;
    }
    std::unique_ptr<Bedrijf> bedrijf_;
};

// A bank account D 1.000 and C 400, revenue C 1.000, expenses D 400: the bank opens with
// D 600 and the result account with C 600.
TEST_F(EindeJaar, BalansFormerenVoorbeeld)
{
    mut("1100", 2025, 3, "D", 1000);
    mut("1100", 2025, 5, "C", 400);
    mut("8000", 2025, 3, "C", 1000);
    mut("4000", 2025, 5, "D", 400);
    // Two mutations already in the new year. They fall outside the selection and must come through
    // untouched next to the opening rows.
    mut("1100", 2026, 1, "D", 5);
    mut("4000", 2026, 1, "C", 5);

    const auto uit = eindejaarsRun(db(), balansFormeren());
    // Four mutations of 2025 go; the bank and the result account each get one row.
    EXPECT_EQ(uit.verwijderd, 4);
    EXPECT_EQ(uit.geschreven, 2);
    // Debit counts as positive: -1.000 for the revenue plus 400 for the expenses gives -600. The
    // minus turns into side C when the row is written, with a positive amount.
    EXPECT_EQ(uit.resultaat, rix::sys::Money::fromInt(-600));
    EXPECT_EQ(rijen(2025), QStringList());
    EXPECT_EQ(rijen(2026), QStringList({"0600 C 600,00 Saldo W- en V 0", "1100 D 5,00  0",
                                        "1100 D 600,00 Balans 0", "4000 C 5,00  0"}));
    // The date, journal, period and kind of the opening row come from the order, not from the
    // mutations it replaces.
    EXPECT_EQ(tel("gmmut", "Omschrijving = 'Balans' AND Boekstukdatum = '2026-01-01' AND "
                           "Boekstuknr = 0 AND Dagboekkode = 90 AND Periode = 1 AND Aantal = 0 "
                           "AND Boeksoort = 'BAL'"),
              1);
    // TempGbr still holds two rows after a run that opens a balance; a run that only clears leaves
    // it empty, as the next test checks.
    EXPECT_EQ(tel("TempGbr"), 2);
}

// Year and period are each compared by themselves.
TEST_F(EindeJaar, SelectieOpJaarEnPeriode)
{
    // With year 2023 and period 6 the mutations of 2022/7 stay, although they are older, because 7
    // is above 6; only 2023/6 goes. With 9999 the period excludes nothing, and with 2021 no year
    // qualifies.
    struct Geval {
        int jaar, periode;
        QStringList blijft; // "<year>/<period>" of the rows left
    };
    const QList<Geval> gevallen = {
        {2023, 9999, {"2024/1"}},
        {2023, 6, {"2022/7", "2023/7", "2024/1"}},
        {2021, 9999, {"2022/7", "2023/6", "2023/7", "2024/1"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.periode);
        // Each case starts from the same four periods, so the rows the previous one left are
        // removed first.
        db().Execute("DELETE FROM gmmut");
        for (auto [jaar, per] : {std::pair{2022, 7}, {2023, 6}, {2023, 7}, {2024, 1}}) {
            // A D and a C per period, so the ledger balances whichever periods remain.
            mut("1100", jaar, per, "D", 10);
            mut("0600", jaar, per, "C", 10);
        }
        eindejaarsRun(db(), allesOpNul(g.jaar, g.periode));
        QStringList blijft;
        QSqlQuery q("SELECT DISTINCT Boekjaar, Periode FROM gmmut ORDER BY 1, 2",
                    db().connection());
        while (q.next())
            blijft << QStringLiteral("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        EXPECT_EQ(blijft, g.blijft);
        EXPECT_EQ(tel("TempGbr"), 0);
    }
}

// Netting in key order: the side turns, a zero net and a zero result write nothing, an
// unknown account counts towards the result, the codes are the last mutation's.
TEST_F(EindeJaar, SalderenPerRekening)
{
    b().grootboek("1200", "Kas", Balans).grootboek("1300", "Debiteuren", Balans);
    // For 1100, 100 minus 250,50 gives -150,50, so the account opens on the credit side.
    mut("1100", 2025, 1, "D", 100, {{"Kostenplaats", 1}});
    // The later of the two mutations, so its codes 7 and 3 must end up in the opening row and not
    // the 1 of the first.
    mut("1100", 2025, 2, "C", 250.5, {{"Kostenplaats", 7}, {"VerdichtingsKode", 3}});
    // These two cancel out, so 1200 gets no opening row.
    mut("1200", 2025, 1, "D", 80);
    mut("1200", 2025, 2, "C", 80);
    mut("1300", 2025, 1, "D", 150.5);
    // The account is not in the ledger accounts. Its 0,004 goes into the result, where the -0,001
    // of 4000 brings it to 0,003.
    mut("9999", 2025, 1, "D", 0.004); // an account that is gone
    mut("4000", 2025, 1, "C", 0.001);

    const auto uit = eindejaarsRun(db(), balansFormeren());
    // A raw unit is a ten-thousandth, so 0,003 is 30. The run reports this exact result, but it is
    // less than a cent and no row for 0600 is written.
    EXPECT_EQ(uit.resultaat, rix::sys::Money::fromRaw(30)); // 0,003: nothing to write
    EXPECT_EQ(rijen(2026), QStringList({"1100 C 150,50 Balans 0", "1300 D 150,50 Balans 0"}));
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1100' AND Kostenplaats = 7 AND "
                           "VerdichtingsKode = 3"),
              1);
}

TEST_F(EindeJaar, ResultaatrekeningMetEigenSaldo)
{
    // The result account has a balance of its own here. That C 300 is carried over like any other
    // account, and the C 120 of the result follows as a second row with Volgnr 1 instead of being
    // added to it. The bank opens with 300 + 120 = 420.
    mut("0600", 2025, 1, "C", 300);
    mut("1100", 2025, 1, "D", 300);
    mut("8000", 2025, 2, "C", 120);
    mut("1100", 2025, 2, "D", 120);
    eindejaarsRun(db(), balansFormeren());
    EXPECT_EQ(rijen(2026), QStringList({"0600 C 300,00 Balans 0", "0600 C 120,00 Saldo W- en V 1",
                                        "1100 D 420,00 Balans 0"}));
}

TEST_F(EindeJaar, OngeclassificeerdeRekeningWeigert)
{
    mut("1100", 2025, 1, "D", 10);
    mut("0600", 2025, 1, "C", 10);
    // Neither an empty classification nor one that merely starts with "Balans" will do. Account
    // 4000 has no mutations here and the order only clears, and still the run must refuse.
    for (const char* soort : {"", "Balansrekening"}) {
        db().Execute("UPDATE Grtbkrk SET Balanswinstverlies = ? WHERE RekeningNummer = '4000'",
                     {QString::fromLatin1(soort)});
        try {
            eindejaarsRun(db(), allesOpNul(2025, 9999));
            // Reached only if the run did not throw.
            ADD_FAILURE();
        } catch (const VerwerkFout& e) {
            EXPECT_EQ(e.melding(), nietGeclassificeerdMelding());
        }
        // The refusal comes before anything is deleted. This also lets the second round work on
        // the same two rows.
        EXPECT_EQ(tel("gmmut"), 2);
    }
}

TEST_F(EindeJaar, FoutLaatGrootboekOngemoeid)
{
    mut("1100", 2025, 1, "D", 10);
    mut("8000", 2025, 1, "C", 10);
    // Lets the insert of the result row fail and no other. The row for 1100 is not refused, so the
    // checks below show that a run stopped halfway undoes the rows it wrote as well as its
    // deletions.
    weigerInvoer("gmmut", "schijf vol", "NEW.Omschrijving = 'Saldo W- en V'");
    try {
        eindejaarsRun(db(), balansFormeren());
        ADD_FAILURE();
    } catch (const VerwerkFout& e) {
        // The message names the cause and then says that the processing is broken off.
        EXPECT_TRUE(e.melding().contains("schijf vol"));
        EXPECT_TRUE(e.melding().endsWith("Verwerken procedure wordt afgebroken!!"));
    }
    EXPECT_EQ(rijen(2025).size(), 2);
    EXPECT_EQ(rijen(2026).size(), 0);
}

// Another workstation posts into the closed year while the run nets it (a processing of an old
// period): the run deletes only what it netted, so those mutations stay for a later run. On
// SQLite the run holds the file and nothing lands meanwhile.
TEST_F(EindeJaar, EenMutatieTijdensDeRunGaatNietVerloren)
{
    mut("1100", 2025, 3, "D", 10);
    mut("8000", 2025, 3, "C", 10);
    // A second connection to the same data plays the other workstation.
    rix::db::Database ander(QStringLiteral("ANDER"));
    ander.SetPath(db().Path());
    ander.Open();
    bool geboekt = false;
    // Called by the run with the total and the number done. It waits until the count reaches the
    // total, so the mutations have been read by then, and posts just once; later calls return at
    // the first test. Away from a server it does nothing.
    const auto voortgang = [&](int totaal, int gedaan) {
        if (geboekt || gedaan == 0 || gedaan < totaal || !rix::db::Backend::onServer())
            return;
        geboekt = true;
        // A balanced pair of 7 in 2025, period 4. It lies within the selection of the run, so a
        // delete by year and period alone would take it along.
        for (const auto& [rekening, type] : {std::pair{"1100", "D"}, std::pair{"8000", "C"}})
            ander.Execute("INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                          "Dagboekkode, Boekjaar, Periode, BedragNL, Type) VALUES (?, "
                          "'2025-04-01', 77, 0, 20, 2025, 4, 7, ?)",
                          {QString::fromLatin1(rekening), QString::fromLatin1(type)});
    };
    eindejaarsRun(db(), balansFormeren(), voortgang);
    // Summed over both years. If the pair was posted, the opening row of 10 and the new 7 make 17;
    // a lost mutation would show as 10.
    const double bank =
        waarde("SELECT SUM(CASE WHEN Type = 'D' THEN BedragNL ELSE -BedragNL END) AS s FROM gmmut "
               "WHERE Rekeningnummer = '1100'")
            .toDouble();
    EXPECT_EQ(bank, geboekt ? 17.0 : 10.0);
    // The posted pair is what remains of the closed year, ready for a later run.
    EXPECT_EQ(rijen(2025).size(), geboekt ? 2 : 0);
}

TEST(EindeJaarInvoerTest, ControlesInVolgorde)
{
    // An entry that passes; each case below spoils a copy of it.
    EindeJaarInvoer goed{"2023", "9999", true,         "0600", "Eigen vermogen",
                         "2024", "01",   "01-01-2024", "90"};
    // No refusal is an empty result, which tests as false.
    EXPECT_FALSE(controleerInvoer(goed));
    using W = EindeJaarWeigering;
    struct Geval {
        std::function<void(EindeJaarInvoer&)> wijzig;
        W::Veld veld;
        const char* melding;
    };
    // Each case names the field to go back to and the text to show. The account is judged by its
    // description: with that cleared it is refused, although the number 0600 is still filled in.
    // The last case breaks the first and the last field together, and the year must be the one
    // reported.
    const QList<Geval> gevallen = {
        {[](auto& i) { i.jaar.clear(); }, W::Jaar, "U moet een jaar opgeven"},
        {[](auto& i) { i.jaar = "23"; }, W::Jaar, "Jaar moet voluit worden opgegeven"},
        {[](auto& i) { i.periode.clear(); }, W::Periode, "U moet een periode opgeven"},
        {[](auto& i) { i.rekeningOmschrijving.clear(); }, W::Rekeningnummer,
         "U moet een geldige balansrekeningnummer opgeven!"},
        {[](auto& i) { i.balansjaar.clear(); }, W::Balansjaar, "U moet het balansjaar opgeven!"},
        {[](auto& i) { i.balansperiode.clear(); }, W::Balansperiode,
         "U moet het balansperiode opgeven!"},
        {[](auto& i) { i.datum.clear(); }, W::Datum, "U moet een datum opgeven!"},
        {[](auto& i) { i.dagboekkode.clear(); }, W::Dagboekkode, "U moet een dagboekkode opgeven!"},
        {[](auto& i) { i.jaar = "23", i.dagboekkode.clear(); }, W::Jaar,
         "Jaar moet voluit worden opgegeven"},
    };
    for (const Geval& g : gevallen) {
        EindeJaarInvoer i = goed;
        g.wijzig(i);
        const auto w = controleerInvoer(i);
        // ASSERT, since the next lines read through w.
        ASSERT_TRUE(w) << g.melding;
        EXPECT_EQ(w->veld, g.veld);
        EXPECT_EQ(w->melding, QString::fromUtf8(g.melding));
    }
    // Without a balance to form, the fields for it are not looked at: an empty journal code is
    // accepted.
    EindeJaarInvoer nul = goed;
    nul.balansFormeren = false;
    nul.dagboekkode.clear();
    EXPECT_FALSE(controleerInvoer(nul));
}

// ---------------------------------------------------------------- the form

class EindeJaarFormulier : public VerwerkFormulier
{
protected:
    void SetUp() override
    {
        VerwerkFormulier::SetUp();
        // Three balance accounts and one other, with search codes for the account search. EIGEN
        // and EGAL share their first letter, so typing it leaves a choice of two. The abbreviation
        // BAL of journal 90 has to return in the opening rows.
        Bedrijf(db())
            .grootboek("1100", "Bank", Balans)
            .grootboek("0600", "Eigen vermogen",
                       {{"Balanswinstverlies", "Balans"}, {"ZoekKode", "EIGEN"}})
            .grootboek("0610", "Egalisatie",
                       {{"Balanswinstverlies", "Balans"}, {"ZoekKode", "EGAL"}})
            .grootboek("8000", "Omzet")
            .dagboek(90, "Balans", rix::test::DagboekSoort::Memoriaal, {{"Afkorting", "BAL"}});
        auto& b = mut_;
        b = std::make_unique<Bedrijf>(db());
        // D 250 on the bank and C 250 revenue: the run should open the bank with D 250 and the
        // result account with C 250.
        b->mutatie("1100", QDate(2025, 3, 1), 1, Batch{40, 2025, 3}, "D", 250)
            .mutatie("8000", QDate(2025, 3, 1), 1, Batch{40, 2025, 3}, "C", 250);
    }
    std::unique_ptr<Bedrijf> mut_;
    // Fixes today at 14 December 2026, so that the values the form fills in can be written out in
    // the tests.
    rix::sys::FixedClock klok{QDate(2026, 12, 14)};
};

TEST_F(EindeJaarFormulier, StandaardwaardenEnBalansFormeren)
{
    TestResponder responder;
    TEindeJaarsProgrammaForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Eindejaars programma");
    // The defaults follow from the clock: last year is closed as a whole, and the balance opens in
    // the current year with today's date.
    EXPECT_EQ(form.JaarEdit->text(), "2025");
    EXPECT_EQ(form.PeriodeEdit->text(), "9999");
    EXPECT_TRUE(form.AllesOpNulRadioButton->isChecked());
    EXPECT_FALSE(form.BalansGroupBox->isVisible());
    form.BalansRadioButton->click();
    EXPECT_TRUE(form.BalansGroupBox->isVisible());
    EXPECT_EQ(form.BalansjaarEdit->text(), "2026");
    EXPECT_EQ(form.BalansPeriodeEdit->text(), "01");
    EXPECT_EQ(form.DatumEdit->text(), "14-12-2026");

    // the journal through the generic search, the account through its own
    responder.onModal("FormZoekenAlg", [](QDialog* d) {
        auto* z = static_cast<TFormZoekenAlg*>(d);
        EXPECT_EQ(z->windowTitle(), "Zoeken dagboeken");
        QTest::keyClicks(z->EditZoekVeld0, "90");
        z->OpslaanBitBtn->click();
        return z->result();
    });
    // The click returns only after the search window has closed, so its script must be in place
    // before this. The description is then filled in from the chosen code.
    form.ZoekDagBoekSpeedButton->click();
    EXPECT_EQ(form.DagboekkodeEdit->text(), "90");
    EXPECT_EQ(form.DagboekOmschrijvingEdit->text(), "Balans");

    responder.onModal("EindeJaarsProgrammaZoekenGrootboekrekeningForm", [](QDialog* d) {
        auto* z = static_cast<TEindeJaarsProgrammaZoekenGrootboekrekeningForm*>(d);
        // 1100, 0600 and 0610; the revenue account 8000 may not be chosen as result account.
        EXPECT_EQ(z->GrootboekTable->RecordCount(), 3); // balance accounts only
        // The search code is put in upper case while typing and matched from its start, which
        // leaves EGAL and EIGEN.
        QTest::keyClicks(z->ZoekkodeEdit, "e");
        EXPECT_EQ(z->ZoekkodeEdit->text(), "E");
        EXPECT_EQ(z->GrootboekTable->RecordCount(), 2);
        // by description EGAL comes before EIGEN; down moves to the second
        QTest::keyClick(z->ZoekkodeEdit, Qt::Key_Down);
        QTest::keyClick(z->ZoekkodeEdit, Qt::Key_Return);
        return z->result();
    });
    form.SpeedButton1->click();
    EXPECT_EQ(form.RekeningnummerEdit->text(), "0600");
    EXPECT_EQ(form.RekeningOmschrijvingEdit->text(), "Eigen vermogen");

    // No means no backup is made; the run goes on all the same.
    responder.answer(Button::No, "Wilt u nog een backup maken ?");
    form.StartBitBtn->click();
    // The question is the only message: a run that succeeds says nothing.
    EXPECT_TRUE(responder.messages().size() == 1);
    EXPECT_EQ(tel("gmmut", "Boekjaar = 2025"), 0);
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1100' AND Type = 'D' AND BedragNL = 250 AND "
                           "Omschrijving = 'Balans' AND Boeksoort = 'BAL'"),
              1);
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '0600' AND Type = 'C' AND BedragNL = 250 AND "
                           "Omschrijving = 'Saldo W- en V'"),
              1);
    // The buttons must be usable again after the run.
    EXPECT_TRUE(form.StartBitBtn->isEnabled());
    EXPECT_TRUE(form.AfsluitenBitBtn->isEnabled());
}

TEST_F(EindeJaarFormulier, WeigeringenVanHetFormulier)
{
    TestResponder responder;
    TEindeJaarsProgrammaForm form;
    form.show();
    // Needed for the focus check further on.
    QApplication::setActiveWindow(&form);
    QTest::keyClicks(form.PeriodeEdit, "x"); // refused
    EXPECT_EQ(form.PeriodeEdit->text(), "9999");
    form.JaarEdit->setText("23");
    // The backup question comes before the entry is checked, so two answers are scripted, in this
    // order.
    responder.answer(Button::No, "Wilt u nog een backup maken ?");
    responder.answer(Button::OK, "Jaar moet voluit worden opgegeven");
    form.StartBitBtn->click();
    // After a refused entry the form stays open and puts the cursor in the field at fault.
    EXPECT_TRUE(form.JaarEdit->hasFocus());
    EXPECT_TRUE(form.StartBitBtn->isEnabled());
    EXPECT_EQ(tel("gmmut"), 2);

    // a date that is not one is refused on leaving the field
    form.BalansRadioButton->click();
    form.DatumEdit->setFocus();
    form.DatumEdit->clear();
    // The letter is refused, which leaves a full mask with a day that February does not have. The
    // mask alone cannot catch that.
    QTest::keyClicks(form.DatumEdit, "3a1-02-2026");
    EXPECT_EQ(form.DatumEdit->text(), "31-02-2026");
    responder.answer(Button::OK, "Geef een geldige datum op! Vb.dd-mm-yyyy");
    // Called directly instead of by moving the focus; false means the field may not be left.
    EXPECT_FALSE(form.DatumEditExit());
    form.DatumEdit->setText("28-02-2026");

    // an account without classification closes the form
    db().Execute("UPDATE Grtbkrk SET Balanswinstverlies = '' WHERE RekeningNummer = '8000'");
    // The test has left the year at "23" and picked no account, yet the message expected is the
    // one about the classification.
    responder.answer(Button::No, "Wilt u nog een backup maken ?");
    responder.answer(Button::OK, nietGeclassificeerdMelding());
    form.StartBitBtn->click();
    // A wrong entry can be corrected in the form, an unclassified account cannot, so this refusal
    // closes it. The two seeded mutations are still there.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(tel("gmmut"), 2);
}

TEST_F(EindeJaarFormulier, ZoekenZonderRekening)
{
    TestResponder responder;
    TEindeJaarsProgrammaZoekenGrootboekrekeningForm zoek;
    zoek.show();
    // Searching by number and by search code exclude each other: choosing one disables the edit of
    // the other.
    zoek.NummerRadioButton->click();
    EXPECT_FALSE(zoek.ZoekkodeEdit->isEnabled());
    // Matches from the start of the number: 0600 and 0610.
    QTest::keyClicks(zoek.NummerEdit, "06");
    EXPECT_EQ(zoek.GrootboekTable->RecordCount(), 2);
    // Account 8000 does exist, but it is not a balance account, so nothing is found.
    zoek.NummerEdit->setText("8");
    EXPECT_EQ(zoek.GrootboekTable->RecordCount(), 0);
    responder.answer(Button::OK, "Er is geen rekeningnummer geselecteerd");
    // With no record to select the window reports it and leaves Rekeningnummer empty, so a caller
    // gets no account by accident.
    zoek.SelecterenBitBtn->click();
    EXPECT_TRUE(zoek.Rekeningnummer.isEmpty());
}

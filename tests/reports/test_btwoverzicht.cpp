// The VAT overview: the sums of the earlier periods and of the chosen period per VAT account
// under each kind of selection, their rounding, the page document in both layouts, the
// selection form's checks and its journal setting, and the account list form.
#include "dialogs/zknalg.h"
#include "fixture.h"
#include "platform/db/table.h"
#include "platform/sys/errors.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "reports/afdbtw.h"
#include "reports/ondbtwa.h"
#include "reports/ondbtwa_regels.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace rix::reports;
using rix::sys::Money;
using rix::ui::Button;

namespace
{

Money geld(const char* tekst)
{
    // Reads the notation with a decimal comma, such as "-164,25". The result is dereferenced
    // unchecked, so pass only texts that parse.
    return *Money::parse(QString::fromLatin1(tekst));
}

} // namespace

class BtwTest : public RapportTest
{
protected:
    void SetUp() override
    {
        RapportTest::SetUp();
        // Two memorial journals: 10 for ordinary mutations and 90 for the opening balance, which
        // the selections can leave out of the period.
        seed->dagboek(10, "Memoriaal", rix::test::DagboekSoort::Memoriaal)
            .dagboek(90, "Beginbalans", rix::test::DagboekSoort::Memoriaal)
            .balansrekening("1500", "Af te dragen btw")
            .balansrekening("1510", "Voorbelasting")
            .balansrekening("1520", "Btw verlegd");
        // Puts the three accounts on the overview's list. Account 1520 gets no mutations here, so
        // it shows what a line without amounts does.
        for (const char* rek : {"1500", "1510", "1520"})
            seed->rij("BtwA", {{"BtwRek", rek}});
        // An earlier, unclosed year; the opening balance in period 0 of journal 90; one
        // opening-journal row inside period 2.
        mut("1500", QDate(2025, 12, 20), "C", 100.00, {10, 2025, 12});
        // Debit counts as positive and credit as negative. For 1500 this gives -100,00 in 2025,
        // then +40,00 in period 0, -204,25 in period 1, and -0,25 plus -1,00 in period 2.
        mut("1500", QDate(2026, 1, 1), "D", 40.00, {90, 2026, 0});
        mut("1500", QDate(2026, 1, 20), "C", 204.25, {10, 2026, 1});
        mut("1500", QDate(2026, 2, 15), "C", 0.25, {10, 2026, 2});
        mut("1500", QDate(2026, 2, 16), "C", 1.00, {90, 2026, 2});
        mut("1510", QDate(2026, 2, 20), "D", 10.50, {10, 2026, 2});
    }
};

TEST_F(BtwTest, SumsPerSelectionWithoutCountingARowTwice)
{
    // The expected outcome per selection: exact sums for account 1500, its rounded balance and
    // period amount, and the two totals over all accounts.
    struct Geval {
        const char* naam;
        BtwSelectie s;
        const char* vorige1500;
        const char* periode1500;
        qint64 saldo1500;
        qint64 round1500;
        qint64 totaalSaldo;
        qint64 totaalPeriode;
    };
    // Period 2 of 2026, no dates, cumulative, with opening journal 90. Earlier amounts are 40,00 -
    // 204,25 = -164,25; the -1,00 of journal 90 inside period 2 is left out.
    const BtwSelectie nee{2, 2026, {}, {}, true, 90};
    BtwSelectie ja = nee;
    // Without an opening journal nothing is left out, so period 2 becomes -0,25 - 1,00 = -1,25.
    ja.beginbalansDagboek.reset();
    BtwSelectie nietCum = nee;
    // Leaving journal 90 out of the earlier periods as well drops the +40,00, which leaves
    // -204,25.
    nietCum.cumulatief = false;
    BtwSelectie data = nee;
    // With dates there is no year limit: everything before 1 February counts as earlier, the row
    // of 2025 included, so -100,00 + 40,00 - 204,25 = -264,25.
    data.periode.reset();
    data.vanDatum = QDate(2026, 2, 1);
    data.totDatum = QDate(2026, 2, 28);
    BtwSelectie eerste = ja;
    eerste.periode = 1;
    BtwSelectie zonderPeriode = ja;
    // Without a period the whole of 2026 is the period, 40,00 - 204,25 - 1,25 = -165,50, and only
    // 2025 is earlier.
    zonderPeriode.periode.reset();
    BtwSelectie alles = zonderPeriode;
    alles.boekjaar.reset();

    const QList<Geval> gevallen = {
        // -164,25 + -0,25 = -164,50: half to even.
        {"opening journal left out of this period", nee, "-164,25", "-0,25", -164, 0, -154, 10},
        {"opening journal everywhere", ja, "-164,25", "-1,25", -166, -1, -156, 9},
        {"not cumulative: left out of the earlier periods too", nietCum, "-204,25", "-0,25", -204,
         0, -194, 10},
        {"dates instead of year and period", data, "-264,25", "-0,25", -264, 0, -254, 10},
        {"period 01 takes only period 0 as earlier", eerste, "40,00", "-204,25", -164, -204, -164,
         -204},
        {"empty period: this year is no earlier period", zonderPeriode, "-100,00", "-165,50", -266,
         -166, -256, -156},
        {"nothing filled: all is this period", alles, "0,00", "-265,50", -266, -266, -256, -256},
    };
    for (const Geval& g : gevallen) {
        // Names the case in a failure message, as all cases share the checks below.
        SCOPED_TRACE(g.naam);
        const BtwOverzicht o = BtwOverzichtBerekenen(db(), g.s);
        // Fatal on purpose, since the lines are reached by index below. The account without
        // mutations must have its line too.
        ASSERT_EQ(o.regels.size(), 3);
        const BtwRegel& r = o.regels[0];
        EXPECT_EQ(r.reknr, 1500);
        EXPECT_EQ(r.rekOms, "Af te dragen btw");
        EXPECT_EQ(r.bedragVorige, geld(g.vorige1500));
        EXPECT_EQ(r.bedragPeriode, geld(g.periode1500));
        EXPECT_EQ(r.saldo, g.saldo1500);
        EXPECT_EQ(r.bedragPeriodeRound, g.round1500);
        // Totals add the rounded lines instead of rounding the exact sum. In the second case the
        // lines are -166 and 10, together -156, while the exact sum -165,50 + 10,50 would give
        // -155.
        EXPECT_EQ(o.totaalSaldo, g.totaalSaldo);
        EXPECT_EQ(o.totaalPeriode, g.totaalPeriode);
        // 10,50 is an exact half: 10, in the period and in the balance.
        if (g.s.periode != 1) {
            // Period 1 is excluded because the only mutation of 1510 falls in period 2.
            EXPECT_EQ(o.regels[1].saldo, 10);
            EXPECT_EQ(o.regels[1].bedragPeriodeRound, 10);
        }
        EXPECT_TRUE(o.regels[2].bedragVorige.isZero() && o.regels[2].bedragPeriode.isZero());
    }
}

TEST_F(BtwTest, HalvesRoundToEvenAndAWrongListAccountStopsTheRun)
{
    // Half to even shows only with both neighbours: 10,50 goes down to 10 in the test above, and
    // 11,50 goes up to 12 here. The date in period 1 puts the amount in the earlier column.
    mut("1520", QDate(2026, 1, 5), "D", 11.50, {10, 2026, 1});
    const BtwOverzicht o = BtwOverzichtBerekenen(db(), {2, 2026, {}, {}, true, 90});
    EXPECT_EQ(o.regels[2].bedragVorige, geld("11,50"));
    EXPECT_EQ(o.regels[2].saldo, 12);

    // The list account is turned into a number, which "15A" is not. The error leaves the
    // calculation as a whole; the bad entry is not skipped.
    seed->rij("BtwA", {{"BtwRek", "15A"}});
    EXPECT_THROW(BtwOverzichtBerekenen(db(), {2, 2026, {}, {}, true, 90}),
                 rix::sys::ConversionError);
}

TEST_F(BtwTest, BothLayoutsWithTheirTotalWording)
{
    const BtwOverzicht o = BtwOverzichtBerekenen(db(), {2, 2026, {}, {}, true, 90});
    // The heading texts are passed in ready-made, and the last value is the cumulative switch that
    // picks the layout.
    BtwKop kop{"1 Proefbedrijf BV",
               "02",
               "2026",
               "",
               "",
               QDateTime(QDate(2026, 6, 15), QTime(9, 30)),
               true};
    const rix::report::PageDocument cum = BtwOverzichtRapport(o, kop);
    ASSERT_EQ(cum.pageCount(), 1);
    const auto& p = cum.pages[0];
    EXPECT_EQ(teksten(p, "NumNaam"), QStringList{"1 Proefbedrijf BV"});
    EXPECT_EQ(teksten(p, "TitelLabel"), QStringList{"BTW_ANALYSE"});
    EXPECT_EQ(teksten(p, "PeriodeLabel"), QStringList{"Periode: 02/2026"});
    EXPECT_EQ(teksten(p, "DatumLabel"), QStringList{"Datum  15-06-2026 09:30:00"});
    EXPECT_EQ(teksten(p, "BladLabel"), QStringList{"Blad: 1"});
    EXPECT_TRUE(p.findText("t / m vorige periode") && p.findText("deze periode") &&
                p.findText("Saldo"));
    EXPECT_EQ(teksten(p, "Reknr"), (QStringList{"1500", "1510", "1520"}));
    // Zero amounts print nothing: 1520 has no mutations.
    EXPECT_EQ(teksten(p, "BedragVorige"), (QStringList{"-164,25"}));
    // Amounts that are not zero print exactly, even when they round to zero, as -0,25 does. The
    // balance column below shows whole amounts.
    EXPECT_EQ(teksten(p, "BedragPeriode"), (QStringList{"-0,25", "10,50"}));
    EXPECT_EQ(teksten(p, "Saldo"), (QStringList{"-164", "10"}));
    // The sign of the total picks the wording: -154 is to be paid, while the 10 further down is to
    // be claimed.
    EXPECT_EQ(teksten(p, "TotaalLabel"), QStringList{"TOTAAL TE BETALEN"});
    EXPECT_EQ(teksten(p, "Totaal"), QStringList{"-154"});

    // Same figures, other layout: only the rounded period amounts are printed, and the total
    // changes from totaalSaldo to totaalPeriode.
    kop.cumulatief = false;
    const rix::report::PageDocument nietCum = BtwOverzichtRapport(o, kop);
    const auto& q = nietCum.pages[0];
    EXPECT_FALSE(q.findText("Saldo") || q.findText("deze periode"));
    // Account 1500 is missing here because its -0,25 rounds to 0, and a zero prints nothing.
    EXPECT_EQ(teksten(q, "BedragPeriodeRound"), (QStringList{"10"}));
    EXPECT_EQ(teksten(q, "TotaalLabel"), QStringList{"TOTAAL TE VORDEREN"});
    EXPECT_EQ(teksten(q, "Totaal"), QStringList{"10"});

    // A total of zero claims, without an amount.
    const rix::report::PageDocument leeg = BtwOverzichtRapport(BtwOverzicht{}, kop);
    EXPECT_TRUE(teksten(leeg, "Totaal").isEmpty());
    EXPECT_EQ(BtwTotaalTekst(0), "TOTAAL TE VORDEREN");
}

TEST_F(BtwTest, SelectionChecksJournalSettingAndPrint)
{
    const QString ini = rix::sys::Paths::iniFile("Rix5.ini");
    // Written before the form is created, because the form takes its journal from this setting.
    rix::sys::IniFile(ini).writeString("Bedr1", "Dagboek_beginbalans", "90");
    auto* f = new TAfdrukkenbtwoverzichtForm;
    f->show();
    // Without an active window the focus checks below would not be reliable.
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->windowTitle(), "Afdrukken btwoverzicht");
    EXPECT_EQ(f->PeriodeEdit->text(), "06");
    EXPECT_EQ(f->BoekjaarEdit->text(), "2026");
    EXPECT_TRUE(f->CumCheckBox->isChecked());
    EXPECT_TRUE(f->NeeRadioButton->isChecked());
    EXPECT_EQ(f->DagBEdit->text(), "90");
    EXPECT_TRUE(f->DagBEdit->isVisible());

    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    // Each case makes one field wrong, then names the message expected and the field that must get
    // the focus.
    struct Geval {
        std::function<void()> zet;
        QString melding;
        QWidget* focus;
    };
    const QList<Geval> gevallen = {
        {[&] { f->VanafDatumEdit->setText("01-02-2026"); },
         "Beide datumvelden moeten worden ingevuld of worden leeg gelaten!", f->VanafDatumEdit},
        {[&] { f->DagBEdit->clear(); }, "U moet een nog een dagboekkode opgeven!", f->DagBEdit},
        {[&] { f->DagBEdit->setText("77"); },
         "Dagboekkode 77 bestaat niet !\rVul een bestaande dagboekkode in!", f->DagBEdit},
    };
    for (const Geval& g : gevallen) {
        // Back to a valid selection first, so that a case fails on its own field and not on the
        // one before it.
        f->VanafDatumEdit->clearDate();
        f->DagBEdit->setText("90");
        g.zet();
        // The focus starts on another control, so finding it in the wrong field proves that the
        // check moved it.
        f->AfsluitenBitBtn->setFocus();
        // The answer must be ready before the click, because the message opens while the click is
        // being handled.
        responder.answer(Button::OK, g.melding);
        QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
        EXPECT_EQ(responder.lastText(), g.melding);
        EXPECT_EQ(f->focusWidget(), g.focus) << g.melding.toStdString();
        EXPECT_TRUE(f->AfdrukBitBtn->isEnabled());
    }
    // None of the refused selections may have reached the printer.
    EXPECT_TRUE(prints.jobs().isEmpty());

    // "Ja" hides the journal and does not check it.
    f->VanafDatumEdit->clearDate();
    f->PeriodeEdit->setText("02");
    // Journal 77 was refused above; with "Ja" it must no longer stop the run.
    f->DagBEdit->setText("77");
    f->JaRadioButton->click();
    EXPECT_FALSE(f->DagBEdit->isVisible());
    EXPECT_FALSE(f->DagBLabel->isVisible());
    f->PrintRadioButton->setChecked(true);
    QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& p = prints.jobs()[0].document.pages[0];
    EXPECT_EQ(teksten(p, "NumNaam"), QStringList{"1 Proefbedrijf BV"});
    // The same total as the case "opening journal everywhere" in the calculation test: -166 + 10.
    EXPECT_EQ(teksten(p, "Totaal"), QStringList{"-156"});

    // Closing writes the journal back, also after "Ja".
    f->close();
    // The value is stored unchecked, so the hidden and non-existent 77 replaces the 90 written at
    // the start.
    EXPECT_EQ(rix::sys::IniFile(ini).readString("Bedr1", "Dagboek_beginbalans"), "77");
}

TEST_F(BtwTest, AnEmptyAccountListSaysWhereToFillItInsteadOfABlankPage)
{
    // Emptied after SetUp filled it, so the accounts and mutations still exist and only the list
    // is missing.
    db().Execute("DELETE FROM BtwA");
    auto* f = new TAfdrukkenbtwoverzichtForm;
    f->show();
    QApplication::setActiveWindow(f);
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    // "Ja" keeps the journal check out of the way, so that the empty list is what stops the run.
    f->JaRadioButton->click();
    f->PrintRadioButton->setChecked(true);
    responder.answer(Button::OK, "Onderhoud > Btw-analyse");
    QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
    EXPECT_EQ(responder.lastText(), BtwAnalyseLeegTekst);
    EXPECT_EQ(responder.messages().last().type, rix::ui::MsgType::Warning);
    EXPECT_TRUE(prints.jobs().isEmpty());
    // The button must be usable again after the warning, so the user can retry once the list is
    // filled.
    EXPECT_TRUE(f->AfdrukBitBtn->isEnabled());
    f->close();
}

class BtwLijstTest : public BtwTest
{
protected:
    QStringList lijst()
    {
        // Opens a table object of its own, so it returns what is stored and not the changes still
        // pending in the form.
        rix::db::Table t(&db(), "BtwA");
        t.Open();
        QStringList l;
        for (t.First(); !t.Eof(); t.Next())
            l << t.FieldByName("BtwRek")->AsString();
        return l;
    }
};

TEST_F(BtwLijstTest, NewChangeDuplicateDeleteAndCancel)
{
    seed->balansrekening("1530", "Btw buitenland");
    auto* f = new TOnderhoudBtwAnalyseForm;
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->windowTitle(), "Onderhoud btw-analyse");
    // The states of New, Change, Cancel and Save, in that order. Browsing gives true, true, false,
    // false, and editing gives the reverse.
    auto knoppen = [f] {
        return QList<bool>{f->NieuwBitBtn->isEnabled(), f->WijzigenBitbtn->isEnabled(),
                           f->AnnulerenBitBtn->isEnabled(), f->OpslaanBitBtn->isEnabled()};
    };
    EXPECT_EQ(knoppen(), (QList<bool>{true, true, false, false}));
    EXPECT_FALSE(f->VerwijderenPanel->isEnabled());

    // A new row typed in the grid; nothing reaches the table before "&Opslaan".
    QTest::mouseClick(f->NieuwBitBtn, Qt::LeftButton);
    EXPECT_EQ(knoppen(), (QList<bool>{false, false, true, true}));
    QTest::keyClicks(f->DBCtrlGrid1, "1530");
    EXPECT_EQ(lijst(), (QStringList{"1500", "1510", "1520"}));
    QTest::mouseClick(f->OpslaanBitBtn, Qt::LeftButton);
    EXPECT_EQ(lijst(), (QStringList{"1500", "1510", "1520", "1530"}));
    EXPECT_EQ(knoppen(), (QList<bool>{true, true, false, false}));

    // A number already on the list: one message for a new row, two for a changed row.
    rix::ui::TestResponder responder;
    QTest::mouseClick(f->NieuwBitBtn, Qt::LeftButton);
    // Set on the form's own table, bypassing the keyboard, because only the check at saving
    // matters here.
    f->Lijst->Tabel()->FieldByName("BtwRek")->SetAsString("1500");
    responder.answer(Button::OK, DubbelToegevoegdTekst);
    QTest::mouseClick(f->OpslaanBitBtn, Qt::LeftButton);
    EXPECT_EQ(responder.messages().size(), 1);
    // Drops the refused row; the stored list must come out unchanged.
    QTest::mouseClick(f->AnnulerenBitBtn, Qt::LeftButton);
    EXPECT_EQ(lijst(), (QStringList{"1500", "1510", "1520", "1530"}));

    f->Lijst->Tabel()->First();
    QTest::mouseClick(f->WijzigenBitbtn, Qt::LeftButton);
    f->Lijst->Tabel()->FieldByName("BtwRek")->SetAsString("1510");
    responder.clear();
    responder.answer(Button::OK, DubbelToegevoegdTekst).answer(Button::OK, DubbelGewijzigdTekst);
    QTest::mouseClick(f->OpslaanBitBtn, Qt::LeftButton);
    EXPECT_EQ(responder.messages().size(), 2);
    // After the refusal the form stays in edit, so the row can be corrected and saved again.
    EXPECT_EQ(knoppen(), (QList<bool>{false, false, true, true}));
    // Corrected, it saves.
    f->Lijst->Tabel()->FieldByName("BtwRek")->SetAsString("1501");
    QTest::mouseClick(f->OpslaanBitBtn, Qt::LeftButton);
    EXPECT_EQ(lijst(), (QStringList{"1501", "1510", "1520", "1530"}));

    // Delete asks first; Cancel keeps the row, OK drops it at "&Opslaan" only.
    QTest::mouseClick(f->WijzigenBitbtn, Qt::LeftButton);
    // Ends the edit of the current row only. The form itself stays in its editing mode, where rows
    // can be deleted.
    f->Lijst->Tabel()->Cancel();
    f->Lijst->Tabel()->Last();
    responder.clear();
    responder.answer(Button::Cancel, "Wilt u deze record verwijderen?");
    QTest::mouseClick(f->VerwijderenPanel, Qt::LeftButton);
    responder.answer(Button::OK, "Wilt u deze record verwijderen?");
    QTest::mouseClick(f->VerwijderenPanel, Qt::LeftButton);
    // Reads the stored list, which still has 1530 although the second question was answered with
    // OK.
    EXPECT_EQ(lijst(), (QStringList{"1501", "1510", "1520", "1530"}));
    QTest::mouseClick(f->AnnulerenBitBtn, Qt::LeftButton);
    EXPECT_EQ(lijst(), (QStringList{"1501", "1510", "1520", "1530"}));
    // Counts in the form's own table: Cancel has brought the deleted row back there as well.
    EXPECT_EQ(f->Lijst->Tabel()->RecordCount(), 4);

    // The same steps again, now ended with Save, which is what makes the deletion of 1530 final.
    QTest::mouseClick(f->WijzigenBitbtn, Qt::LeftButton);
    f->Lijst->Tabel()->Cancel();
    f->Lijst->Tabel()->Last();
    responder.answer(Button::OK, "Wilt u deze record verwijderen?");
    QTest::mouseClick(f->VerwijderenPanel, Qt::LeftButton);
    QTest::mouseClick(f->OpslaanBitBtn, Qt::LeftButton);
    EXPECT_EQ(lijst(), (QStringList{"1501", "1510", "1520"}));

    // F2 in browse state: the search's account goes into the current row, which is put into
    // edit.
    responder.onModal("FormZoekenAlg", [](QDialog* d) {
        auto* z = static_cast<TFormZoekenAlg*>(d);
        EXPECT_EQ(z->windowTitle(), "Zoeken rekening");
        z->OpslaanBitBtn->click(); // the first row by description
        return z->result();
    });
    f->Lijst->Tabel()->First();
    f->DBCtrlGrid1->setFocus();
    QTest::keyClick(f->DBCtrlGrid1, Qt::Key_F2);
    EXPECT_EQ(knoppen(), (QList<bool>{false, false, true, true}));
    // The first row held 1501 until now, so finding 1500 proves that the chosen account was copied
    // into it.
    EXPECT_EQ(f->Lijst->Tabel()->FieldByName("BtwRek")->AsString(), "1500");
    QTest::mouseClick(f->OpslaanBitBtn, Qt::LeftButton);
    EXPECT_EQ(lijst(), (QStringList{"1500", "1510", "1520"}));
}

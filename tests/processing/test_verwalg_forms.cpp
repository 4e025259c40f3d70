// The statement and memorial proof prints and processing forms, and the rebuild of the
// payments in transit, driven offscreen; the rebuild's rules on a seeded company.
#include "data/algemeentabelset.h"
#include "data/globals.h"
#include "processing/afdbnk.h"
#include "processing/afdgiro.h"
#include "processing/afdmem.h"
#include "processing/prtafschr.h"
#include "processing/syncbow.h"
#include "processing/syncbow_regels.h"
#include "processing/verwalg.h"
#include "processing/verwerkformulier.h"
#include "processing/verwmem.h"
#include "support/bedrijf.h"
#include "support/printcapture.h"

#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

using rix::test::Batch;
using rix::test::Bedrijf;
using rix::test::DagboekSoort;
using rix::test::Velden;
using rix::ui::Button;
using rix::ui::MsgType;
using rix::ui::TestResponder;
using verwerktest::datum;

namespace
{
// Differs from the dates the tests type into the date boxes, 30 and 31 March, so a Boekstukdatum
// shows whether it came from the line or from a box.
const QDate Lijndatum(2024, 3, 12);
const Batch Giro{31, 2024, 3};
const Batch Bank{30, 2024, 3};
const Batch Mem{40, 2024, 3};

Velden ontvangst(double bedrag, Velden v = {})
{
    v.insert("OntvangstV", bedrag);
    return v;
}
} // namespace

// Fixture for the forms: a seeded company with the ledger accounts filled that processing asks
// for. The selected table set outlives a test, so TearDown puts it back to bank and no choice of
// giro leaks into the next one.
class AfschriftFormulier : public VerwerkFormulier
{
protected:
    void SetUp() override
    {
        VerwerkFormulier::SetUp();
        afschriftBedrijf();
        // A run stops with a warning when an account it needs is blank. 1300 and 1600 take the
        // collective amounts of debtors and creditors, 8950 the payment discounts and 8900 the
        // rate differences.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            "UPDATE bdrksn SET RekeningDebiteur = '1300', RekeningCrediteur = '1600', "
            "RekeningBetKort = '8950', RekeningKoersVerschil = '8900'");
    }
    void TearDown() override
    {
        rix::data::kiesAlgemeenTabelSet(rix::data::AlgemeenBoek::Bank, true);
        VerwerkFormulier::TearDown();
    }
    Bedrijf b() { return Bedrijf(db()); }
};

// The giro item lists only "Postbank" journals and asks the statement's date in its own box.
TEST_F(AfschriftFormulier, GiroboekVerwerkenVanafHetFormulier)
{
    b().openPostDebiteur(501, 77, Lijndatum, 40, {{"DmValBedr", 40}});
    // The balances fit the lines: 100 + 100 + 40 = 240. The debtor's 40 is also put in transit, so
    // that the run has such a payment to clear.
    b().afschrift(DagboekSoort::Postbank, Giro, 5, "1200", 100, 240)
        .grootboek(Lijndatum, "8000", 0, 100, ontvangst(100))
        .debiteur(Lijndatum, 501, 77, 0, 40, ontvangst(40))
        .onderwegDebiteur(501, 77, 40);
    // This statement is in the same period but in the bank tables; it must be neither listed nor
    // processed with the giro.
    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 0, 10)
        .grootboek(Lijndatum, "8000", 0, 10, ontvangst(10));
    db().Execute("UPDATE Girohfd SET Afgedrukt = 'J'");

    TestResponder responder;
    responder.answer(Button::No, "backup");
    // The choice precedes the form, whose title and list follow from it.
    rix::data::kiesAlgemeenTabelSet(rix::data::AlgemeenBoek::Giro, true);
    TVerwerkenAlgemeenForm form;
    EXPECT_EQ(form.windowTitle(), "Verwerken giroboek");
    EXPECT_EQ(form.property("HelpContext").toInt(), 116);
    ASSERT_EQ(lijst(&form)->lijst()->count(), 1);
    ASSERT_TRUE(lijst(&form)->vink(31, 2024, 3));
    // The two boxes get different answers: the first, for statement 5, dates the giro account's
    // mutation and the second, for debtors, dates their collective one.
    responder.onModal("InputcheckdatumboxForm2", [](QDialog* d) {
        EXPECT_EQ(d->findChild<QLabel*>("VolgnrLabel")->text(), "5");
        return datum("31-03-2024")(d);
    });
    responder.onModal("InputcheckdatumboxForm3", [](QDialog* d) {
        EXPECT_EQ(d->findChild<QLabel*>("CredDebLabel")->text(), "debiteuren");
        return datum("30-03-2024")(d);
    });
    responder.answer(Button::OK, "Verwerkt: 1 boeking");
    knop(&form, "VerwerkenSpeedButton")->click();

    // The 100 of the ledger line and the 40 of the debtor make one debit of 140 on the giro
    // account, dated by the first box.
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1200' AND Type = 'D' AND BedragNL = 140 AND "
                           "Boekstukdatum = '2024-03-31'"),
              1);
    // The debtor line names no account of its own, so its 40 goes to the collective account 1300
    // with the second box's date.
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1300' AND Type = 'C' AND BedragNL = 40 AND "
                           "Boekstukdatum = '2024-03-30'"),
              1);
    EXPECT_EQ(tel("HmRGbkmg", "Type = 'P'"), 2);
    // Counts cannot be negative, so a sum of 0 means that all four tables are empty.
    EXPECT_EQ(tel("Giroboek") + tel("Girorg") + tel("BowDeb") + tel("Debop"), 0);
    EXPECT_EQ(tel("bnkboek"), 1);
    EXPECT_EQ(lijst(&form)->lijst()->count(), 0);
    EXPECT_TRUE(idle(&form, "VerwerkenSpeedButton"));
}

TEST_F(AfschriftFormulier, ZonderBedrijfsrekeningenGebeurtNiets)
{
    Hoofddatamodule->RixBedrijfDatabase->Execute("UPDATE bdrksn SET RekeningKoersVerschil = ''");
    b().memoriaal(Mem, 1)
        .grootboek(Lijndatum, "8000", 0, 10, {{"CreditV", 10}})
        .grootboek(Lijndatum, "1100", 10, 0, {{"DebetV", 10}});
    db().Execute("UPDATE Memhfd SET Afgedrukt = 'J'");
    TestResponder responder;
    responder.answer(Button::No, "backup");
    TVerwerkenMemBoekForm form;
    EXPECT_EQ(form.windowTitle(), "Verwerken Memoriaal");
    lijst(&form)->vink(40, 2024, 3);
    responder.answer(Button::OK, "de rekening voor koersverschillen opgeven");
    knop(&form, "VerwerkenSpeedButton")->click();
    EXPECT_EQ(responder.messages().last().type, MsgType::Warning);
    EXPECT_EQ(tel("gmmut"), 0);

    // Filling the account is enough: the same form is used again, and the period keeps its tick
    // from before the refused run.
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        "UPDATE bdrksn SET RekeningKoersVerschil = '8900'");
    responder.answer(Button::OK, "Verwerkt: 1 boeking");
    knop(&form, "VerwerkenSpeedButton")->click();
    // One mutation for each line, 10 credit on 8000 and 10 debit on 1100; the memorial adds no
    // balancing mutation of its own.
    EXPECT_EQ(tel("gmmut"), 2);
    EXPECT_EQ(tel("HmHFbkmg", "Type = 'M'"), 1);
}

// The run says what it did; with nothing to process it says so, and offers no backup when the
// list is empty from the start. "Annuleren" on a document date processes nothing.
TEST_F(AfschriftFormulier, VerwerkenZegtWatHetDeedEnAnnulerenVerwerktNiets)
{
    rix::data::kiesAlgemeenTabelSet(rix::data::AlgemeenBoek::Bank, true);
    {
        // The message comes once from building the form and once more from the button. The block
        // ends this responder and form before a second pair is made for a filled period.
        TestResponder leeg;
        leeg.answer(Button::OK, "Er is niets te verwerken.");
        TVerwerkenAlgemeenForm form;
        EXPECT_EQ(leeg.texts(), QStringList{"Er is niets te verwerken."});
        leeg.answer(Button::OK, "Er is niets te verwerken.");
        knop(&form, "VerwerkenSpeedButton")->click();
    }

    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 0, 10)
        .grootboek(Lijndatum, "8000", 0, 10, ontvangst(10));
    b().afschrift(DagboekSoort::Bank, Bank, 2, "1100", 10, 25)
        .grootboek(Lijndatum, "8000", 0, 15, ontvangst(15));
    db().Execute("UPDATE bnkhfd SET Afgedrukt = 'J'");
    TestResponder responder;
    responder.answer(Button::No, "backup");
    TVerwerkenAlgemeenForm form;
    ASSERT_EQ(lijst(&form)->lijst()->count(), 1);

    // nothing checked: nothing to process
    responder.answer(Button::OK, "Er is niets te verwerken.");
    knop(&form, "VerwerkenSpeedButton")->click();

    ASSERT_TRUE(lijst(&form)->vink(30, 2024, 3));
    // Presses the real cancel button and then reports the box as rejected. Cancelling one date
    // leaves both statements of the period in place, and the period stays in the list.
    responder.onModal("InputcheckdatumboxForm2", [](QDialog* d) {
        static_cast<TInputcheckdatumboxBasis*>(d)->AnnulerenButton->click();
        return int(QDialog::Rejected);
    });
    responder.answer(Button::OK, "Er is niets verwerkt.");
    knop(&form, "VerwerkenSpeedButton")->click();
    EXPECT_EQ(tel("gmmut") + tel("HmHFbkmg"), 0);
    EXPECT_EQ(tel("bnkboek"), 2);
    EXPECT_EQ(lijst(&form)->lijst()->count(), 1);
    EXPECT_TRUE(idle(&form, "VerwerkenSpeedButton"));

    ASSERT_TRUE(lijst(&form)->vink(30, 2024, 3));
    responder.onModal("InputcheckdatumboxForm2", datum("31-03-2024"));
    // The message counts statements, not lines or periods: one statement with two lines was 1
    // boeking in the giro test, two statements in one period are 2.
    responder.answer(Button::OK, "Verwerkt: 2 boekingen");
    knop(&form, "VerwerkenSpeedButton")->click();
    EXPECT_EQ(tel("bnkboek"), 0);
    EXPECT_EQ(tel("HmHFbkmg", "Type = 'B'"), 2);
    EXPECT_EQ(lijst(&form)->lijst()->count(), 0);
}

// ---------------------------------------------------------------- proof prints

TEST_F(AfschriftFormulier, BankboekAfdrukMetRelatieValutaEnTotalen)
{
    // The open item is worth 1,1 per unit but the payment line uses 1,636; the print must show the
    // line's own 163,60 and not the item's 110.
    b().openPostCrediteur(701, 88, Lijndatum, 110,
                          {{"CmValBedr", 100}, {"CmValKode", 2}, {"CmValKoers", 1.1}});
    // The closing balance fits only with the home VAT counted in: 1000 + 123,46 + 25,93 - 163,60 =
    // 985,79. A negative VAT thus goes along with the receipt. The third line has no account and
    // no amounts, only text.
    b().afschrift(DagboekSoort::Bank, Bank, 3, "1100", 1000, 985.79)
        .grootboek(
            Lijndatum, "8000", 0, 123.46,
            ontvangst(100,
                      {{"Koers", 1.23456}, {"BtwKode", 2}, {"BtwBedrag", -21}, {"AfbKode", 0}}))
        .crediteur(Lijndatum, 701, 88, 163.6, 0, {{"UitGaveV", 100}, {"Koers", 1.636}})
        .grootboek(Lijndatum, QString(), 0, 0, {{"Omschrijving", "Alleen tekst"}, {"AfbKode", 3}});
    TestResponder responder;
    rix::test::PrintCapture prints;
    TAfdrukkenBankBoekForm form;
    EXPECT_EQ(form.windowTitle(), "Afdrukken bankboek");
    // each button on a letter of its own: Alt+F prints, Alt+A closes
    EXPECT_EQ(QKeySequence::mnemonic(knop(&form, "AfdrukkenSpeedButton")->text()),
              QKeySequence(Qt::ALT | Qt::Key_F));
    EXPECT_EQ(QKeySequence::mnemonic(knop(&form, "AfsluitenSpeedButton")->text()),
              QKeySequence(Qt::ALT | Qt::Key_A));
    lijst(&form)->vink(30, 2024, 3);
    knop(&form, "AfdrukkenSpeedButton")->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(waarde("SELECT Afgedrukt FROM bnkhfd").toString(), "J");

    const auto& page = prints.jobs()[0].document.pages[0];
    const QStringList t = page.texts();
    for (const char* tekst :
         {"Overzicht bankboek", "Dagboek : 30 BNK", "Periode :3", "Beginsaldo", "Eindsaldo", "EURO",
          "Debnr./Crednr.", "Afbkode", "ING Bank", "1.000,00", "985,79", "Omzet", "Leverancier BV",
          "Valuta: ", "USD", "Totaal"})
        EXPECT_TRUE(t.contains(tekst)) << tekst;
    // VAT converted at the line's rate, the total of the printed amounts
    EXPECT_EQ(page.byElement("Btw")[0]->text, "-25,93");
    EXPECT_EQ(page.byElement("TotaalBtw")[0]->text, "-25,93");
    // 100 at 1,23456 is 123,456 and prints as 123,46; -21 at the same rate is -25,92576 and prints
    // as -25,93.
    EXPECT_EQ(page.byElement("TotaalBedrag1")[0]->text, "123,46");
    EXPECT_EQ(page.byElement("TotaalBedrag2")[0]->text, "163,60");
    EXPECT_EQ(page.byElement("Bedrag2V")[0]->text, "100,00");
    // AfbKode printed "#0"; blank on a line with neither account nor relation
    const auto afb = page.byElement("Laatste");
    // Must hold before the first element is read below. An entered 0 is a code and prints as 0,
    // while the 3 of the text line must not appear at all.
    ASSERT_FALSE(afb.empty());
    EXPECT_EQ(afb[0]->text, "0");
    for (const auto* e : afb)
        EXPECT_NE(e->text, "3");
}

// The giro's currency line prints its VAT also when it is 0; a preview marks nothing.
TEST_F(AfschriftFormulier, GiroValutaregelEnVoorbeeld)
{
    b().openPostDebiteur(501, 66, Lijndatum, 110,
                         {{"DmValBedr", 100}, {"DmValKode", 2}, {"DmValKoers", 1.1}});
    b().afschrift(DagboekSoort::Postbank, Giro, 1, "1200", 0, 110)
        .debiteur(Lijndatum, 501, 66, 0, 110, ontvangst(100, {{"Koers", 1.1}, {"BtwBedrag", 0}}));
    TestResponder responder;
    {
        rix::test::PrintCapture prints;
        TAfdrukkenGiroBoekForm form;
        EXPECT_EQ(form.windowTitle(), "Afdrukken Giroboek");
        lijst(&form)->vink(31, 2024, 3);
        form.findChild<QRadioButton*>("SchermRadioButton")->setChecked(true);
        responder.onModal("PreviewDialog", [](QDialog*) { return int(QDialog::Rejected); });
        knop(&form, "AfdrukkenSpeedButton")->click();
        // The preview handler closes the dialog at once, so no print job may exist, and the
        // printed mark checked below stays empty.
        EXPECT_TRUE(prints.jobs().isEmpty());
    }
    EXPECT_TRUE(waarde("SELECT Afgedrukt FROM Girohfd").toString().isEmpty());

    // Builds the report without the form to look at the page itself, since the preview left no
    // print job to inspect.
    const auto doc = TGiroBoekQuickReport(db()).maak({31, 2024, 3, "Postbank"}, "B");
    const auto& page = doc.pages[0];
    EXPECT_TRUE(page.texts().contains("Overzicht giroboek"));
    ASSERT_EQ(page.byElement("ValutaBtw").size(), 1u);
    EXPECT_EQ(page.byElement("ValutaBtw")[0]->text, "0,00");
    EXPECT_EQ(page.byElement("Bedrag1V")[0]->text, "100,00");
}

TEST_F(AfschriftFormulier, MemoriaalAfdrukTotalen)
{
    // Credit 100 on 8000 and debit 100 on the debtor make both column totals 100,00. Only the
    // first line has a quantity, so that total is 2,00.
    b().memoriaal(Mem, 1)
        .grootboek(Lijndatum, "8000", 0, 100, {{"CreditV", 100}, {"AANTAL", 2}})
        .debiteur(Lijndatum, 501, 5, 100, 0, {{"DebetV", 100}});
    TestResponder responder;
    rix::test::PrintCapture prints;
    TAfdrukkenMemBoekForm form;
    EXPECT_EQ(form.windowTitle(), "Afdrukken memoriaal");
    lijst(&form)->vink(40, 2024, 3);
    knop(&form, "AfdrukkenSpeedButton")->click();
    ASSERT_EQ(prints.printed().size(), 1);
    EXPECT_EQ(waarde("SELECT Afgedrukt FROM Memhfd").toString(), "J");
    const auto page = prints.printed()[0].document.pages[0];
    for (const char* tekst : {"Overzicht memoriaal", "Debnr. /", "Crednr.", "Debet", "Credit",
                              "Aantal", "8000 Omzet", "Jansen BV"})
        EXPECT_TRUE(page.texts().contains(tekst)) << tekst;
    EXPECT_EQ(page.byElement("TotaalBedrag1")[0]->text, "100,00");
    EXPECT_EQ(page.byElement("TotaalBedrag2")[0]->text, "100,00");
    EXPECT_EQ(page.byElement("TotaalAantal")[0]->text, "2,00");
}

// ---------------------------------------------------------------- payments in transit

class BetalingenOnderweg : public AfschriftFormulier
{
protected:
    // Returns each row as its values joined by spaces, ordered by journal, statement and line, so
    // results compare as plain lists. Table and column names are pasted into the SQL, so pass
    // fixed text only.
    QStringList rijen(const QString& tabel, const QString& velden)
    {
        QStringList uit;
        QSqlQuery q(db().connection());
        q.exec("SELECT " + velden + " FROM " + tabel +
               " ORDER BY Dagboekkode, Afschriftnr, Afschriftvolgnr");
        while (q.next()) {
            QStringList r;
            // an empty number reads "" on both engines (a null double of the server is "0")
            for (int i = 0; i < q.record().count(); ++i)
                r << (q.value(i).isNull() ? QString() : q.value(i).toString());
            // A null in the last column leaves a trailing space, as in "30 2024 3 1 5 701 78 0 ".
            uit << r.join(' ');
        }
        return uit;
    }
};

TEST_F(BetalingenOnderweg, HerbouwUitAlleBronnen)
{
    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 0, 0)
        .crediteur(Lijndatum, 701, 9001, 50, 0, {{"UitGaveV", 45}})
        .debiteur(Lijndatum, 501, 77, 0, 40, ontvangst(36))
        .grootboek(Lijndatum, "8000", 0, 5, {{"Faktnr", 12}})        // no relation
        .debiteur(Lijndatum, 501, 0, 0, 5, {{"Faktnr", QVariant()}}) // no invoice
        .debiteur(Lijndatum, 501, 78, 0, 7, {{"Crednr", 701}});      // both: creditor only
    // In the memorial the credit side counts for a debtor and the debit side for a creditor;
    // booking number 2 takes the place of the statement number.
    b().memoriaal(Mem, 2)
        .debiteur(Lijndatum, 501, 79, 0, 30, {{"CreditV", 27}})
        .crediteur(Lijndatum, 701, 9002, 20, 0, {{"DebetV", 18}});
    b().rij("BatchRgl", {{"BatchNr", 6},
                         {"BatchVolgnr", 1},
                         {"Crediteurnr", 701},
                         {"Factuurnr", 9003},
                         {"DgbKodeBankBoek", 30},
                         {"Boekjaar", 2024},
                         {"Periode", 4},
                         {"Bedrag betaling", 12.5},
                         {"Valuta betaling", 11}});
    b().rij("BowDeb", {{"Dagboekkode", 99},
                       {"Boekjaar", 2024},
                       {"Periode", 3},
                       {"Afschriftnr", 1},
                       {"Afschriftvolgnr", 1},
                       {"DmDebnr", 1},
                       {"DmFaktnr", 1}}); // stale: gone after the rebuild

    rix::processing::herbouwBetalingenOnderweg(db(), {});
    EXPECT_EQ(rijen("BowCred", "Dagboekkode, Boekjaar, Periode, Afschriftnr, Afschriftvolgnr, "
                               "CmCrednr, CmFaktnr, CmBedr, CmValBedr"),
              QStringList({"30 2024 3 1 1 701 9001 50 45", "30 2024 3 1 5 701 78 0 ",
                           "30 2024 4 6 1 701 9003 12.5 11", "40 2024 3 2 2 701 9002 20 18"}));
    EXPECT_EQ(rijen("BowDeb", "Dagboekkode, Afschriftnr, Afschriftvolgnr, DmDebnr, DmFaktnr, "
                              "DmBedr, DmValBedr"),
              QStringList({"30 1 2 501 77 40 36", "40 2 1 501 79 30 27"}));
}

// A refused row leaves both tables as they were.
TEST_F(BetalingenOnderweg, FoutLaatDeTabellenZoalsZeWaren)
{
    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 0, 0)
        .crediteur(Lijndatum, 701, 9001, 50, 0, {{"UitGaveV", 50}});
    // Gives 30, 2024, 3, 1, 1 just like the statement's line, so the second of the two inserts
    // into BowCred breaks the key halfway through the rebuild.
    b().rij("BatchRgl", {{"BatchNr", 1},
                         {"BatchVolgnr", 1},
                         {"Crediteurnr", 701},
                         {"Factuurnr", 9004},
                         {"DgbKodeBankBoek", 30},
                         {"Boekjaar", 2024},
                         {"Periode", 3}}); // the statement line's key
    // A rebuild that succeeds would clear this row. Finding it afterwards shows that the clearing
    // was undone along with the inserts.
    b().rij("BowDeb", {{"Dagboekkode", 99},
                       {"Boekjaar", 2024},
                       {"Periode", 3},
                       {"Afschriftnr", 1},
                       {"Afschriftvolgnr", 1},
                       {"DmDebnr", 1},
                       {"DmFaktnr", 1}});

    TestResponder responder;
    TSynchronisatiebetalingenonderwegForm form;
    EXPECT_EQ(form.windowTitle(), "Synchronisatie betalingen onderweg bestand ");
    responder.answer(Button::OK); // the database's message
    form.BitBtn1->click();
    EXPECT_EQ(responder.messages().last().type, MsgType::Error);
    EXPECT_EQ(tel("BowDeb"), 1);
    EXPECT_EQ(tel("BowCred"), 0);
    // Both buttons must be usable again after an error, so the user can retry or leave.
    EXPECT_TRUE(form.BitBtn1->isEnabled() && form.BitBtn2->isEnabled());
}

TEST_F(BetalingenOnderweg, FormulierZegtEindeEnSluit)
{
    b().memoriaal(Mem, 2).debiteur(Lijndatum, 501, 79, 0, 30, {{"CreditV", 30}});
    TestResponder responder;
    responder.answer(Button::OK, "Einde");
    // Allocated with new because the form deletes itself on closing; the guard turns null once
    // that has happened.
    auto* form = new TSynchronisatiebetalingenonderwegForm;
    QPointer<TSynchronisatiebetalingenonderwegForm> guard(form);
    form->show();
    form->BitBtn1->click();
    EXPECT_EQ(tel("BowDeb"), 1);
    // The form can still be read at this point, as its deletion is only carried out by
    // flushDeletes. Either a bar without a range or a label ending on BatchRgl will do.
    EXPECT_TRUE(form->ProgressBar1->maximum() == 0 ||
                form->TabelLabel->text().endsWith("BatchRgl"));
    rix::ui::flushDeletes();
    EXPECT_TRUE(guard.isNull());
}

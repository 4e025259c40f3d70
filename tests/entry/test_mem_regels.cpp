// The plain rules of memorial entry and the open-invoice searches, as tables of cases.
#include "entry/faktuurovername.h"
#include "entry/inbmem1_regels.h"
#include "entry/inbmem2_regels.h"
#include "entry/zknfakt_regels.h"
#include "entry/zknfdeb_regels.h"
#include "memfixture.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

using namespace rix::entry;
using rix::data::Zijde;
using rix::sys::Money;

namespace
{

// Lets the case tables hold amounts as plain doubles; conversion to Money happens where a case is
// checked.
Money euro(double d)
{
    return Money::fromDouble(d);
}

} // namespace

// ---------------------------------------------------------------- navigation and colours

struct NavGeval {
    const char* regel; // r rekening, d debnr, c crednr, D DebetV, C CreditV, b BtwKode
    // The column being entered. Together with vorige it fixes the direction of travel, so the same
    // line and column can have two answers: a debtor line entering Crednr goes on to Faktnr when
    // coming from Datum, but back to Debnr when coming from Faktnr.
    int kolom;
    int vorige;
    // The column where the cursor must end up. When it equals kolom, the column applies to the
    // line and the cursor stays.
    int verwacht;
};

// Turns the letter code of a case into the flags the rules read. The match is case-sensitive,
// which the code depends on: "d" sets debnr and "D" sets debetV, so "dC" is a debtor line with a
// credit amount. The order of the letters is free, an empty string leaves the six flags false, and
// an unknown letter is ignored without an error.
RegelVulling vulling(const char* s)
{
    const QString t = QString::fromLatin1(s);
    RegelVulling v;
    v.rekening = t.contains(u'r');
    v.debnr = t.contains(u'd');
    v.crednr = t.contains(u'c');
    v.debetV = t.contains(u'D');
    v.creditV = t.contains(u'C');
    v.btwKode = t.contains(u'b');
    return v;
}

TEST(MemNavigatie, SkipsTheColumnsThatDoNotApplyToTheLine)
{
    using namespace MemKolom;
    const NavGeval gevallen[] = {
        {"d", Crednr, Datum, Faktnr},          // debtor line from the left: to the invoice
        {"d", Crednr, Faktnr, Debnr},          // from the right: back to the debtor
        {"r", Crednr, Faktnr, Rekeningnummer}, // ledger line from the right
        {"", Crednr, Debnr, Crednr},           // nothing filled: stays
        {"d", Rekeningnummer, Datum, Debnr},   // chains into rule 3, which keeps it
        {"c", Rekeningnummer, Datum, Crednr},  // creditor line: on to its column, kept there
        {"dr", Rekeningnummer, Rekeningnummer, Faktnr},
        {"d", Rekeningnummer, Debnr, Datum},  // from the right: back to the date
        {"r", Debnr, Rekeningnummer, Faktnr}, // ledger line: past both relations
        {"r", Debnr, Faktnr, Rekeningnummer},
        {"c", Debnr, Faktnr, Datum},
        {"dC", DebetV, BtwKode, CreditV},      // debtor line: debit skipped, credit kept
        {"rC", DebetV, BtwKode, CreditV},      // ledger credit line
        {"rC", DebetV, CreditV, BtwKode},      // leaving credit to the left
        {"cD", CreditV, DebetV, Kostenplaats}, // creditor line: credit skipped
        {"rD", CreditV, Kostenplaats, DebetV},
        {"rC", CreditV, Kostenplaats, CreditV}, // its own amount column stays
        {"r", BtwBedrag, Kostenplaats, Omschrijving},
        {"r", BtwBedrag, Omschrijving, Kostenplaats},
        {"rb", BtwBedrag, Kostenplaats, BtwBedrag},
        {"rD", DebetV, BtwKode, DebetV},
    };
    // EXPECT rather than ASSERT, so one run reports each failing row; the streamed text gives the
    // line code and both columns, since the table rows have no names.
    for (const NavGeval& g : gevallen)
        EXPECT_EQ(MemNavigeer(vulling(g.regel), g.kolom, g.vorige), g.verwacht)
            << g.regel << " " << g.kolom << " from " << g.vorige;
}

// The colour depends on which other fields of the line are filled, not just on the cell itself. On
// Rekeningnummer, for example, "d" gives Teal, "dr" LichtGeel, "r" Venster and an empty line Grid.
TEST(MemNavigatie, CellColoursFollowTheKindOfLine)
{
    using namespace MemKolom;
    struct Geval {
        const char* regel;
        int kolom;
        // Matters for BtwBedrag on a ledger line without a BtwKode: Teal when true, Venster when
        // false. With "rb" the cell is Venster even when true, while Crednr on a debtor line is
        // Teal with the flag false.
        bool bezig;
        CelKleur kleur;
    } gevallen[] = {
        {"d", Rekeningnummer, true, CelKleur::Teal},
        {"dr", Rekeningnummer, true, CelKleur::LichtGeel},
        {"r", Rekeningnummer, true, CelKleur::Venster},
        {"", Rekeningnummer, true, CelKleur::Grid},
        {"r", Debnr, true, CelKleur::Teal},
        {"c", Debnr, true, CelKleur::Teal},
        {"d", Debnr, true, CelKleur::Venster},
        {"d", Crednr, false, CelKleur::Teal},
        {"c", Crednr, false, CelKleur::Venster},
        {"D", CreditV, true, CelKleur::Teal},
        {"C", CreditV, true, CelKleur::Venster},
        {"d", DebetV, true, CelKleur::Teal},
        {"r", BtwBedrag, true, CelKleur::Teal},
        {"r", BtwBedrag, false, CelKleur::Venster},
        {"rb", BtwBedrag, true, CelKleur::Venster},
        {"r", Omschrijving, true, CelKleur::Grid},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(MemCelKleur(g.kolom, vulling(g.regel), g.bezig), g.kleur)
            << g.regel << " " << g.kolom;
}

TEST(MemTotalen, TwelveWideWithTheDecimalComma)
{
    // Seven characters of number after five spaces make twelve. The second decimal is filled up
    // with a zero and there is no thousands separator. The next case shows that the minus sign
    // counts towards the width and survives on an amount below one.
    EXPECT_EQ(TotaalTekst(euro(1234.5)), QStringLiteral("     1234,50"));
    EXPECT_EQ(TotaalTekst(euro(-0.01)), QStringLiteral("       -0,01"));
}

// The amount is held against what is still open, valBedr minus valBetBedr. With 500 invoiced and
// 100 paid, 400 is open, so 450 is Groter although it is below the invoice total. An exactly equal
// amount gives Geen. For a negative item the test turns round: against -50, an amount of -40
// passes and -60 is Kleiner. Zero open behaves like the positive side, so 0.01 is already Groter.
TEST(FaktuurOvernameTest, WarnsAboutPayingMoreThanIsOpenOrLessOnACreditNote)
{
    struct Geval {
        double bedr, betaald, bedrag;
        Afwijking verwacht;
    } gevallen[] = {
        {500, 0, 350, Afwijking::Geen},   {500, 0, 500, Afwijking::Geen},
        {500, 0, 550, Afwijking::Groter}, {500, 100, 450, Afwijking::Groter},
        {-50, 0, -40, Afwijking::Geen},   {-50, 0, -60, Afwijking::Kleiner},
        {0, 0, 0.01, Afwijking::Groter},
    };
    for (const Geval& g : gevallen) {
        // The item is built by hand, so the comparison is tested without a database; gevonden has
        // to be set because no search has filled it in.
        OpenPost p;
        p.gevonden = true;
        p.valBedr = euro(g.bedr);
        p.valBetBedr = euro(g.betaald);
        EXPECT_EQ(FaktuurOvername::Vergelijk(p, euro(g.bedrag)), g.verwacht)
            << g.bedr << " " << g.bedrag;
    }
    // The label is placed in the sentence as given, so the caller decides which amount the user
    // sees named.
    EXPECT_EQ(FaktuurOvername::Waarschuwing(Afwijking::Groter, QStringLiteral("Debetbedrag")),
              QStringLiteral("Het Debetbedrag is groter dan het openstaand bedrag!"));
    EXPECT_EQ(FaktuurOvername::Waarschuwing(Afwijking::Kleiner, QStringLiteral("Creditbedrag")),
              QStringLiteral("Het Creditbedrag is kleiner dan het openstaand creditbedrag!"));
    // Geen gives an empty text even when a label is passed, so a caller can use emptiness as the
    // sign that nothing needs to be shown.
    EXPECT_TRUE(FaktuurOvername::Waarschuwing(Afwijking::Geen, QStringLiteral("x")).isEmpty());
}

// ---------------------------------------------------------------- against a company

using MemRegelsTest = MemoriaalTest;

// Which source wins depends on the item. Invoice 2 carries 0.5 itself but must give 0.9, so the
// rate comes from the currency there; invoice 3, with currency 7, keeps its own 1.25 per 100.
// Without a currency, or with zeros stored, the result is 1 per 1, so a zero rate or unit never
// comes out of these cases. The side counts too: currency 2 gives 0.9 for the debtor and 0.8 for
// the creditor.
TEST_F(MemRegelsTest, RateTakenOverFromTheCurrencyOrTheOpenItemItself)
{
    debop(1200, 1, 100);                                             // no currency
    debop(1200, 2, 100, 0, {{"DmValKode", 2}, {"DmValKoers", 0.5}}); // a currency
    debop(1200, 3, 100, 0, {{"DmValKode", 7}, {"DmValKoers", 1.25}, {"DmValPer", 100}});
    debop(1200, 4, 100, 0, {{"DmValKode", 0}, {"DmValKoers", 0}, {"DmValPer", 0}});
    credop(500, 2, 100, 0, {{"CmValKode", 2}});
    struct Geval {
        Zijde zijde;
        int relatie, faktnr;
        double koers, per;
    } gevallen[] = {
        {Zijde::Debiteur, 1200, 1, 1, 1},      {Zijde::Debiteur, 1200, 2, 0.9, 1},
        {Zijde::Debiteur, 1200, 3, 1.25, 100}, {Zijde::Debiteur, 1200, 4, 1, 1},
        {Zijde::Crediteur, 500, 2, 0.8, 1},
    };
    for (const Geval& g : gevallen) {
        const OpenPost p = FaktuurOvername::Zoek(db(), g.zijde, g.relatie, g.faktnr);
        // Koers works from the item just found, so the test stops here when the search fails
        // instead of reporting a misleading rate.
        ASSERT_TRUE(p.gevonden) << g.faktnr;
        const OvernameKoers k = FaktuurOvername::Koers(db(), g.zijde, p);
        EXPECT_DOUBLE_EQ(k.koers, g.koers) << g.faktnr;
        EXPECT_DOUBLE_EQ(k.per, g.per) << g.faktnr;
    }
    // Invoice 1 does exist, but under debtor 1200; the relation number is part of the search, not
    // only the invoice number.
    EXPECT_FALSE(FaktuurOvername::Zoek(db(), Zijde::Debiteur, 1300, 1).gevonden);
}

// Separates refusals from warnings. A period of "0" or a year of "x" stops the booking and points
// the focus at the field to correct, while year 2025 against the current 2026 gives a message and
// still lets the user go on. An empty period is refused without a focus. Period "03" is read as a
// number and accepted, and so is "99".
TEST_F(MemRegelsTest, SelectionChecksInTheirOrder)
{
    struct Geval {
        const char *dagboek, *jaar, *periode;
        QStringList meldingen;
        bool doorgaan;
        SelectieFocus focus;
    } gevallen[] = {
        {"30", "2026", "", {"Voordat u kunt gaan boeken"}, false, SelectieFocus::Geen},
        {"30", "2026", "0", {"verkeerde waarde"}, false, SelectieFocus::Periode},
        {"30", "x", "3", {"verkeerde waarde"}, false, SelectieFocus::Boekjaar},
        {"30",
         "2025",
         "3",
         {"Ingevoerde boekjaar komt niet overeen met huidige jaar"},
         true,
         SelectieFocus::Geen},
        {"30", "2026", "03", {}, true, SelectieFocus::Geen},
        {"30", "2026", "99", {}, true, SelectieFocus::Geen},
    };
    for (const Geval& g : gevallen) {
        const BoekenUitkomst u =
            ControleerBoeken({QString::fromLatin1(g.dagboek), QString::fromLatin1(g.jaar),
                              QString::fromLatin1(g.periode), 2026, 1},
                             *Hoofddatamodule->RixBedrijfDatabase, db());
        // The sizes must agree before the loop below indexes u.meldingen; it also catches an extra
        // message that the text comparison would not notice.
        ASSERT_EQ(u.meldingen.size(), g.meldingen.size()) << g.periode;
        for (int i = 0; i < g.meldingen.size(); ++i)
            EXPECT_TRUE(u.meldingen[i].tekst.contains(g.meldingen[i]))
                << u.meldingen[i].tekst.toStdString();
        EXPECT_EQ(u.doorgaan, g.doorgaan) << g.periode;
        EXPECT_EQ(u.focus, g.focus) << g.periode;
    }
    const BoekenUitkomst leeg =
        ControleerBoeken({"", "2026", "3", 2026, 1}, *Hoofddatamodule->RixBedrijfDatabase, db());
    // value(0) yields a default message if the list is empty, so a missing message shows up as a
    // failed expectation rather than an index out of range.
    EXPECT_TRUE(leeg.meldingen.value(0).alleenJa);
}

// The journal, year and period are valid here, so the refusal can only come from the control
// accounts.
TEST_F(MemRegelsTest, SelectionRefusesMissingControlAccounts)
{
    struct Geval {
        const char *deb, *cred, *melding;
    } gevallen[] = {
        {"", "1600", "U moet eerst in de bedrijfskonstanten"},
        {"9999", "1600", "Rekening debiteuren in bedrijfskonstanten bestaat niet!"},
        {"1300", "9998", "Rekening crediteuren in bedrijfskonstanten bestaat niet!"},
    };
    for (const Geval& g : gevallen) {
        // Both accounts are written for each case, because the cases share one row: the third case
        // has to put a good debtor account back after the 9999 of the second, or it would get the
        // debtor message again.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = ?, RekeningCrediteur = ? WHERE "
                           "Nummer = 1"),
            {QString::fromLatin1(g.deb), QString::fromLatin1(g.cred)});
        const BoekenUitkomst u = ControleerBoeken({"30", "2026", "3", 2026, 1},
                                                  *Hoofddatamodule->RixBedrijfDatabase, db());
        EXPECT_FALSE(u.doorgaan);
        // Exactly one message: checking ends at the first account that fails.
        ASSERT_EQ(u.meldingen.size(), 1);
        EXPECT_TRUE(u.meldingen[0].tekst.startsWith(QString::fromLatin1(g.melding)));
    }
}

TEST_F(MemRegelsTest, BatchRowFoundByThePeriodsValueOrStoredAtOnce)
{
    b->memoriaal({30, 2026, 3}, 1);
    rix::db::Table& batches = *Hoofddatamodule->InbMemperdagboektabel;
    batches.Open();
    ZorgVoorBatch(batches, 30, 2026, 3); // "03" reads as 3: the existing row
    EXPECT_EQ(b->aantal(QStringLiteral("Memhfd")), 1);
    // No batch exists yet for period 4, so this call adds one, where the call for period 3 had to
    // leave the count at 1.
    ZorgVoorBatch(batches, 30, 2026, 4);
    EXPECT_EQ(b->aantal(QStringLiteral("Memhfd")), 2);
    // The new row must already be in the database, not waiting in the table's buffer; the count of
    // 2 above comes from the database as well. The table is also left standing on the new row,
    // which the next two checks read without searching for it.
    EXPECT_FALSE(batches.UpdatesPending());
    EXPECT_EQ(batches.FieldByName(QStringLiteral("Periode"))->AsInteger(), 4);
    EXPECT_TRUE(batches.FieldByName(QStringLiteral("Afgedrukt"))->isEmpty());
}

TEST_F(MemRegelsTest, JournalListHoldsMemorialJournalsWithoutCounterAccount)
{
    // The filter is tried on a real table, since its effect shows only in which rows remain: of
    // the journals in the fixture, just number 30 may be left.
    rix::db::Table t(&db(), QStringLiteral("dagbkn"));
    t.SetFilter(MemoriaalDagboekFilter());
    t.SetFiltered(true);
    t.Open();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Kode"))->AsInteger(), 30);
}

// ---------------------------------------------------------------- save scans and passes

class MemScanTest : public MemoriaalTest
{
protected:
    // Opened at first use, when the test body runs and SetUp has finished. Later calls return the
    // same open table, so a test that has added or deleted lines must call Refresh before
    // scanning. The index puts the lines in order of Afschriftvolgnr within a booking, and its
    // first four fields are the ones SetRange fills in.
    rix::db::Table& regels()
    {
        if (!regels_) {
            regels_ = std::make_unique<rix::db::Table>(&db(), QStringLiteral("Memrg"));
            regels_->SetIndexFieldNames(
                QStringLiteral("Dagboekkode;Boekjaar;Periode;Afschriftnr;Afschriftvolgnr"));
            regels_->Open();
        }
        return *regels_;
    }
    std::unique_ptr<rix::db::Table> regels_;
};

TEST_F(MemScanTest, ScansRefuseTheFirstOffendingLineWithItsColumn)
{
    const QDate d(2026, 3, 1);
    using V = rix::test::Velden;
    struct Geval {
        // Fields laid over a ledger line that has no account. A case fills in just enough to pass
        // the earlier scans: the BtwKode case, for instance, also has an account and an amount, so
        // that only the code can be refused.
        V regel;
        int kolom;
        // Without the closing sentence about not saving, which the messages share and which is
        // added in the comparison.
        QString melding;
    } gevallen[] = {
        {V{{"DebetV", 10}}, MemKolom::Datum,
         "Vul alsnog op regel 3 een debiteurnummer of rekeningnummer of crediteurnummer in !! "},
        {V{{"Rekeningnummer", "4000"}}, MemKolom::Datum,
         "Vul alsnog op regel 3 een Debet- of Creditbedrag in !! "},
        {V{{"Debnr", 4444}, {"CreditV", 10}}, MemKolom::Debnr,
         "U heeft een niet bestaand debiteurnummer ingevoerd op regel 3"},
        {V{{"Rekeningnummer", "4000"}, {"BtwKode", 9}, {"DebetV", 10}}, MemKolom::BtwKode,
         "U heeft een niet bestaand BTW-Kode ingevoerd op regel 3"},
        {V{{"Crednr", 9}, {"DebetV", 10}}, MemKolom::Crednr,
         "U heeft een niet bestaand crediteurnummer ingevoerd op regel 3"},
        {V{{"Rekeningnummer", "4001"}, {"DebetV", 10}}, MemKolom::Rekeningnummer,
         "U heeft een niet bestaand rekeningnummer ingevoerd op regel 3"},
    };
    int boeking = 0;
    for (const Geval& g : gevallen) {
        // A booking number of its own for each case keeps the bad lines of earlier cases out of
        // the range set below.
        ++boeking;
        b->memoriaal({30, 2026, 3}, boeking)
            .grootboek(d, "4000", 0, 0, {{"DebetV", 10}})
            .grootboek(d, "8000", 0, 0, {{"CreditV", 10}})
            .grootboek(d, "", 0, 0, g.regel);
        regels().Refresh();
        // The same four values as lower and upper bound select exactly one booking; the line
        // number is left open, so its three lines all fall inside.
        regels().SetRange({30, 2026, 3, boeking}, {30, 2026, 3, boeking});
        const auto w = ScanRegels(regels(), MemoriaalScans(db()));
        ASSERT_TRUE(w) << g.melding.toStdString();
        EXPECT_EQ(w->melding, g.melding + QStringLiteral("\rKan de gegevens niet opslaan!"));
        EXPECT_EQ(w->regel, 3);
        EXPECT_EQ(w->kolom, g.kolom);
    }
}

TEST_F(MemScanTest, AnEarlierScanWinsOverAnEarlierLine)
{
    const QDate d(2026, 3, 1);
    b->memoriaal({30, 2026, 3}, 1)
        .debiteur(d, 4444, 1, 0, 0, {{"CreditV", 10}}) // scan 3 on line 1
        .grootboek(d, "", 0, 0, {{"DebetV", 10}});     // scan 1 on line 2
    regels().Refresh();
    const auto w = ScanRegels(regels(), MemoriaalScans(db()));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->regel, 2);
    EXPECT_EQ(w->kolom, MemKolom::Datum);
    regels().Refresh();
}

TEST_F(MemScanTest, InvoicePassesLookEveryRelationLineUpAfterAWarning)
{
    const QDate d(2026, 3, 1);
    debop(1200, 1, 500);
    credop(500, 7, 100);
    b->memoriaal({30, 2026, 3}, 1)
        .debiteur(d, 1200, 1, 0, 0, {{"CreditV", 550}}) // overpaid: a warning
        .debiteur(d, 1200, 99, 0, 0, {{"CreditV", 1}})  // unknown invoice: refused
        .crediteur(d, 500, 7, 0, 0, {{"DebetV", 120}})
        .crediteur(d, 500, 0, 0, 0, {{"DebetV", 1}});
    regels().Refresh();
    const PassUitkomst deb = ControleerFakturen(db(), regels(), MemoriaalPass(Zijde::Debiteur));
    ASSERT_TRUE(deb.weigering);
    EXPECT_EQ(deb.weigering->melding,
              QStringLiteral("U heeft een niet bestaand faktuurnummer ingevoerd op regel 2\rKan "
                             "de gegevens niet opslaan!"));
    EXPECT_EQ(deb.weigering->kolom, MemKolom::Faktnr);
    // Invoice number 0 counts as not filled in and gets a different message from a number that
    // cannot be found, such as 99 above.
    const PassUitkomst cred = ControleerFakturen(db(), regels(), MemoriaalPass(Zijde::Crediteur));
    ASSERT_TRUE(cred.weigering);
    EXPECT_EQ(cred.weigering->melding,
              QStringLiteral("U heeft geen faktuurnummer ingevoerd op regel 4\rKan de gegevens "
                             "niet opslaan!"));
    EXPECT_EQ(cred.waarschuwing,
              QStringLiteral("Het Creditbedrag is groter dan het openstaand bedrag!\rzie regel 3"));

    // Takes away the two refused lines, leaving only the overpaid ones. The delete goes round the
    // open table, which is why a Refresh must follow before the pass is run again.
    db().Execute(QStringLiteral("DELETE FROM Memrg WHERE Afschriftvolgnr IN (2, 4)"));
    regels().Refresh();
    const PassUitkomst ok = ControleerFakturen(db(), regels(), MemoriaalPass(Zijde::Debiteur));
    EXPECT_FALSE(ok.weigering);
    EXPECT_EQ(ok.waarschuwing,
              QStringLiteral("Het Debetbedrag is groter dan het openstaand bedrag!\rzie regel 1"));
}

// ---------------------------------------------------------------- open-invoice searches

class ZoekFaktuurTest : public MemoriaalTest
{
protected:
    void SetUp() override
    {
        // The base class must run first: the items below are stored in the database it prepares.
        MemoriaalTest::SetUp();
        // 121 with 21 paid leaves 100 open. Invoice numbers are spread over both debtors out of
        // order, so sorting by invoice can be told apart from sorting by relation. The
        // descriptions differ in case, in where "AB" stands, and in having an apostrophe.
        debop(1200, 1200, 121, 21, {{"DmOmschr", "AB"}});
        debop(1200, 1300, -50, 0, {{"DmOmschr", "ABC"}});
        debop(1300, 1100, 10, 0, {{"DmOmschr", "abd"}});
        debop(1300, 1250, 10, 0, {{"DmOmschr", "XAB"}});
        debop(1300, 1400, 10, 0, {{"DmOmschr", "it's"}});
        credop(500, 1500, 80, 0, {{"CmOmschr", "AB"}});
    }
    // Returns the invoice numbers in the order of the query, as far as its filter lets them
    // through. The walk leaves the cursor at the end, so a test must call First before reading
    // fields of a row.
    QList<int> faktnrs(rix::db::DataSet& q)
    {
        QList<int> uit;
        for (q.First(); !q.Eof(); q.Next())
            uit << q.FieldByName(QStringLiteral("Faktnr"))->AsInteger();
        return uit;
    }
};

TEST_F(ZoekFaktuurTest, OneRelationsItemsWithTheirOpenAmounts)
{
    rix::db::Query q(&db(), OpenPostenSql(Zijde::Debiteur, OpenPostenLijst::AlleOpRelatie));
    VoegBerekendeKolommenToe(q, true);
    ZetRelatie(q, Zijde::Debiteur, 1200);
    ZetWeergave(q);
    EXPECT_EQ(faktnrs(q), (QList<int>{1200, 1300}));
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("OpenStaanBedragV"))->DisplayText(), "100,00");
    EXPECT_EQ(q.FieldByName(QStringLiteral("OpenStaanBedragNL"))->DisplayText(), "100,00");
    EXPECT_EQ(q.FieldByName(QStringLiteral("DebCredGegev"))->AsString(), "1200 Jansen BV");
    // Reads the row the cursor stands on, here invoice 1200 after First, and gives the open amount
    // as a number rather than as the display text.
    const auto g = LeesGekozen(q, QStringLiteral("Faktnr"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->faktuurnummer, 1200);
    EXPECT_DOUBLE_EQ(g->openstaandV, 100.0);
    q.Next();
    // A credit note keeps its minus sign in the open amount.
    EXPECT_EQ(q.FieldByName(QStringLiteral("OpenStaanBedragV"))->DisplayText(), "-50,00");

    // The same query object is switched from debtors to creditors. Reading goes on through the
    // field name Faktnr, so that name has to exist on both sides.
    ZetRelatie(q, Zijde::Crediteur, 500);
    EXPECT_EQ(faktnrs(q), QList<int>{1500});
    ZetRelatie(q, Zijde::Crediteur, 501);
    // No items for this relation means no choice at all, not a result with invoice number 0.
    EXPECT_FALSE(LeesGekozen(q, QStringLiteral("Faktnr")));
}

// The start number is an inclusive lower bound, and the description matches from its beginning
// without regard to case. Both must hold when both are given: "1200" with "AB" drops 1100 for its
// number and 1250 because "XAB" only contains the text. The apostrophe cases show that a quote is
// ordinary search text: "IT'S" finds "it's", and a lone quote finds nothing without upsetting the
// filter.
TEST_F(ZoekFaktuurTest, DescriptionAndStartNumberAreBoundPredicates)
{
    rix::db::Query q(&db(), OpenPostenSql(Zijde::Debiteur, OpenPostenLijst::AlleOpFaktuur));
    VoegBerekendeKolommenToe(q, false);
    q.Open();
    struct Geval {
        const char *faktnr, *omschrijving;
        QList<int> verwacht;
    } gevallen[] = {
        {"", "", {1100, 1200, 1250, 1300, 1400}},
        {"", "ab", {1100, 1200, 1300}}, // "AB" itself, "ABC" and "abd"; not "XAB"
        {"1200", "", {1200, 1250, 1300, 1400}},
        {"1200", "AB", {1200, 1300}},
        {"12.0", "", {1100, 1200, 1250, 1300, 1400}}, // no whole number: no start number
        {"", "IT'S", {1400}},
        {"", "'", {}},
    };
    for (const Geval& g : gevallen) {
        q.SetFilter(FaktuurPaginaFilter(QString::fromLatin1(g.faktnr),
                                        QString::fromLatin1(g.omschrijving)));
        // Filtering is switched off again when both fields yield no condition; the query stays
        // open from case to case, so a filter left on from the previous one would otherwise still
        // count.
        q.SetFiltered(!q.GetFilter().IsEmpty());
        EXPECT_EQ(faktnrs(q), g.verwacht) << g.faktnr << "/" << g.omschrijving;
    }
}

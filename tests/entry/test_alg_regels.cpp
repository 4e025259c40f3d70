// The plain rules of bank, cash and giro statement entry and of the write-off of several
// invoices, as tables of cases.
#include "algfixture.h"
#include "entry/afbmfakt_regels.h"
#include "entry/inbalg2_regels.h"
#include "entry/inbmem1_regels.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

using namespace rix::entry;
using rix::data::Zijde;
using rix::sys::Money;

namespace
{

// Keeps expected amounts short; the comparison itself is made in Money, not in doubles.
Money euro(double d)
{
    return Money::fromDouble(d);
}

// r rekening, d debnr, c crednr, O OntvangstV, U UitGaveV, b BtwKode
AfschriftVulling vul(const char* s)
{
    // The search is case-sensitive and the order of the letters is free: "rOb" is a ledger line
    // with a receipt and a VAT code, and an empty string is a line with nothing filled in.
    const QString t = QString::fromLatin1(s);
    AfschriftVulling v;
    v.rekening = t.contains(u'r');
    v.debnr = t.contains(u'd');
    v.crednr = t.contains(u'c');
    v.ontvangst = t.contains(u'O');
    v.uitgave = t.contains(u'U');
    v.btwKode = t.contains(u'b');
    return v;
}

// Where the cursor stops after entering kolom from vorige: each jump runs the check again
// for the column it lands in.
int stopt(const AfschriftVulling& v, int kolom, int vorige, bool kostenplaats = false)
{
    // The limit of 20 jumps turns two columns that keep sending the cursor to each other into a
    // failed case instead of a test that hangs.
    for (int stap = 0; stap < 20; ++stap) {
        const Sprong s = AlgNavigeer(v, kolom, vorige, kostenplaats, false);
        // The cursor is at rest when the rule answers with the column just entered, or when it
        // leaves the line.
        if (s.kolom == kolom || s.nieuweRegel || s.volgendeRegel)
            return s.kolom;
        // The column being left becomes the previous one, which is how the rule knows the
        // direction. For "dO", entering UitGaveV from OntvangstV moves on through Kostenplaats and
        // BtwBedrag and stops at Omschrijving.
        vorige = kolom;
        kolom = s.kolom;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------- jumps and colours

TEST(AlgNavigatie, JumpsChainAsTheCursorMoves)
{
    using namespace AlgKolom;
    // kolom is the column entered, vorige the one the cursor came from and verwacht the one where
    // it finally stops, not the target of the first jump. The same column often occurs twice with
    // a different vorige, to test both directions.
    struct Geval {
        const char* regel;
        int kolom, vorige, verwacht;
        bool kostenplaats = false;
    } gevallen[] = {
        // Tab from the account of a ledger line: debtor, creditor and rate passed to 6? the
        // rate column is not in the table, so from the creditor the cursor goes to 6
        {"r", Debnr, Rekeningnummer, Faktnr},
        // Shift+Tab from 6 stops in the rate column; again passes creditor and debtor
        {"r", Koers, Faktnr, Koers},
        {"r", Crednr, Koers, Rekeningnummer},
        // a debtor line: the account is passed in both directions
        {"d", Rekeningnummer, Datum, Debnr},
        {"d", Rekeningnummer, Debnr, Datum},
        {"d", Crednr, Debnr, Faktnr},
        {"d", Crednr, Faktnr, Debnr},
        {"c", Rekeningnummer, Datum, Crednr},
        {"c", Debnr, Datum, Faktnr},
        {"c", Debnr, Crednr, Datum},
        // amounts: a receipt line skips the expense, an expense line the receipt
        // chained: the cost centre and the VAT amount do not apply either
        {"dO", UitGaveV, OntvangstV, Omschrijving},
        {"dO", UitGaveV, Kostenplaats, OntvangstV},
        {"cU", OntvangstV, BtwKode, UitGaveV},
        {"cU", OntvangstV, UitGaveV, BtwKode},
        // cost centre only when it is required; the VAT amount only with a VAT code
        {"rO", Kostenplaats, UitGaveV, Omschrijving},
        {"rO", Kostenplaats, UitGaveV, Kostenplaats, true},
        {"rOb", Kostenplaats, UitGaveV, BtwBedrag},
        {"rO", BtwBedrag, Omschrijving, Kostenplaats, true},
        // the write-off code applies to relation lines only
        {"dO", AfbKode, Omschrijving, AfbKode},
        {"rO", AfbKode, Nr, Omschrijving},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(stopt(vul(g.regel), g.kolom, g.vorige, g.kostenplaats), g.verwacht)
            << g.regel << " " << g.kolom << " from " << g.vorige;
}

TEST(AlgNavigatie, WriteOffCodeOfALedgerLineGoesToTheNextOrANewLine)
{
    using namespace AlgKolom;
    // With only an account filled in, the write-off code is passed. Going forward, the fifth
    // argument decides between adding a line (true) and moving to the next one (false), both at
    // Datum; coming from Datum the cursor goes back to Omschrijving instead. The creditor line in
    // the last check keeps the cursor where it is.
    const AfschriftVulling v = vul("rO");
    EXPECT_EQ(AlgNavigeer(v, AfbKode, Omschrijving, false, true), (Sprong{Datum, true}));
    EXPECT_EQ(AlgNavigeer(v, AfbKode, Omschrijving, false, false), (Sprong{Datum, false, true}));
    EXPECT_EQ(AlgNavigeer(v, AfbKode, Datum, false, false), (Sprong{Omschrijving}));
    EXPECT_EQ(AlgNavigeer(vul("cU"), AfbKode, Omschrijving, false, true), (Sprong{AfbKode}));
}

TEST(AlgNavigatie, CellColoursFollowTheKindOfLine)
{
    using namespace AlgKolom;
    // Teal marks a cell that does not apply to the line, so the colours have to agree with the
    // jumps above. An account on a debtor line is the exception: once filled in, it shows light
    // yellow. The VAT amount without a code is teal only while bezig is true, and an empty line
    // has no teal in its account or write-off cell, as its kind is not known yet.
    struct Geval {
        const char* regel;
        int kolom;
        CelKleur kleur;
        bool bezig = true;
        bool kostenplaats = false;
    } gevallen[] = {
        {"d", Rekeningnummer, CelKleur::Teal},
        {"dr", Rekeningnummer, CelKleur::LichtGeel},
        {"", Rekeningnummer, CelKleur::Venster},
        {"r", Debnr, CelKleur::Teal},
        {"c", Debnr, CelKleur::Teal},
        {"d", Debnr, CelKleur::Venster},
        {"r", Crednr, CelKleur::Teal},
        {"cU", OntvangstV, CelKleur::Teal},
        {"rO", OntvangstV, CelKleur::Venster},
        {"dO", UitGaveV, CelKleur::Teal},
        {"rU", UitGaveV, CelKleur::Venster},
        {"r", Kostenplaats, CelKleur::Teal},
        {"r", Kostenplaats, CelKleur::Venster, true, true},
        {"r", BtwBedrag, CelKleur::Teal},
        {"r", BtwBedrag, CelKleur::Venster, false},
        {"rb", BtwBedrag, CelKleur::Venster},
        {"r", AfbKode, CelKleur::Teal},
        {"dr", AfbKode, CelKleur::Venster},
        {"", AfbKode, CelKleur::Venster},
        {"r", Omschrijving, CelKleur::Grid},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(AlgCelKleur(g.kolom, vul(g.regel), g.bezig, g.kostenplaats), g.kleur)
            << g.regel << " " << g.kolom;
}

// ---------------------------------------------------------------- opening balance

TEST_F(AfschriftTest, OpeningBalanceFromTheStatementJustBeforeOrTheLedger)
{
    rix::db::Database& d = db();
    // Journal 20 posts to account 1100, so the 999.00 on 4000 stays out. On 1100 the debit is
    // 1500.25 + 10.00 and the credit 300.00 + 10.00, which leaves 1200.25.
    b->mutatie("1100", QDate(2025, 12, 1), 1, {20, 2025, 12}, "D", 1500.25)
        .mutatie("1100", QDate(2025, 12, 2), 2, {20, 2025, 12}, "C", 300.00)
        .mutatie("4000", QDate(2025, 12, 2), 2, {20, 2025, 12}, "D", 999.00)
        // a side written in lower case counts as its capital
        .mutatie("1100", QDate(2025, 12, 3), 3, {20, 2025, 12}, "d", 10.00)
        .mutatie("1100", QDate(2025, 12, 3), 4, {20, 2025, 12}, "c", 10.00);
    // the first statement of the journal: the account's debit less credit
    EXPECT_EQ(BeginSaldoVoorstel(d, AlgemeenHoofdTabel, {20, 2026, 3, 1}), euro(1200.25));
    // Journal 22 has no ledger account, so there is nothing to add up and the proposal is zero.
    EXPECT_EQ(BeginSaldoVoorstel(d, AlgemeenHoofdTabel, {22, 2026, 3, 1}), Money());

    // The second statement of period 3 is stored after the one of period 5. The search therefore
    // has to go by year, period and number; by order of storage, 2026/5/2 would get 1500.00
    // instead of 1750.00.
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 1, "1100", 1200.25, 1400.00);
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 5}, 1, "1100", 1500.00, 1750.00);
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 2, "1100", 1400.00, 1500.00);
    struct Geval {
        AfschriftSleutel sleutel;
        double verwacht;
    } gevallen[] = {
        {{20, 2026, 3, 3}, 1500.00}, // the second of the period follows the first
        {{20, 2026, 4, 1}, 1500.00}, // an earlier period than the last stored one
        {{20, 2026, 5, 2}, 1750.00}, {{20, 2027, 1, 1}, 1750.00},
        {{20, 2026, 2, 1}, 1200.25}, // nothing before it: the ledger
    };
    // The closing balance comes from the last statement before the key, across periods and years:
    // 2027/1/1 takes the 1750.00 of 2026/5/1. A stored statement with a later key is passed over,
    // as for 2026/4/1.
    for (const Geval& g : gevallen)
        EXPECT_EQ(BeginSaldoVoorstel(d, AlgemeenHoofdTabel, g.sleutel), euro(g.verwacht))
            << g.sleutel.periode << "/" << g.sleutel.afschriftnr;
    // another journal's statements do not count; the giro table set is its own
    EXPECT_FALSE(VorigEindSaldo(d, QStringLiteral("Giroboek.DB"), {20, 2026, 3, 3}));
}

TEST_F(AfschriftTest, StatementNumberIsTakenOnlyWithinItsJournalPeriodAndTableSet)
{
    // The only statement stored is 20/2026/3/1. Each of the free cases below differs from it in
    // one part of the key, so a part left out of the search would show up as a number wrongly
    // taken.
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 1, "1100", 0, 100.00);
    rix::db::Database& d = db();
    struct Geval {
        int dagboek, jaar, periode, nummer;
        bool bezet;
    } gevallen[] = {
        {20, 2026, 3, 1, true},  {20, 2026, 3, 2, false}, {20, 2026, 4, 1, false},
        {20, 2025, 3, 1, false}, {22, 2026, 3, 1, false},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(rix::entry::VolgnrInGebruik(d, AlgemeenHoofdTabel, g.dagboek, g.jaar, g.periode,
                                              g.nummer),
                  g.bezet)
            << g.dagboek << "/" << g.jaar << "/" << g.periode << "/" << g.nummer;
    // The same key is free here because the giro statements are in a table of their own.
    EXPECT_FALSE(rix::entry::VolgnrInGebruik(d, QStringLiteral("Giroboek.DB"), 20, 2026, 3, 1));
}

// ---------------------------------------------------------------- information panel

TEST_F(AfschriftTest, InformationPanelNamesAKnownRelationOfItsOwnSideOnly)
{
    rix::db::Database& d = db();
    // debtors 1200 Jansen BV and 1300 Pietersen, creditor 500 Smit
    b->crediteur(1200, "Kramer");
    // The number is a QVariant because a field can be null. Null and blank give no name, just like
    // an unknown number. Creditor 1300 tests the side: that number exists, but only as a debtor.
    struct Geval {
        Zijde zijde;
        QVariant nummer;
        std::optional<QString> naam;
    } gevallen[] = {
        {Zijde::Debiteur, 1200, QStringLiteral("Jansen BV")},
        {Zijde::Crediteur, 1200, QStringLiteral("Kramer")},
        {Zijde::Crediteur, 500, QStringLiteral("Smit")},
        {Zijde::Crediteur, 1300, std::nullopt},
        {Zijde::Debiteur, QVariant(), std::nullopt},
        {Zijde::Debiteur, QStringLiteral(" "), std::nullopt},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(AfschriftRelatie(d, g.zijde, g.nummer), g.naam)
            << int(g.zijde) << " " << g.nummer.toString().toStdString();
    EXPECT_EQ(AfschriftRekeningOmschrijving(d, QStringLiteral("1100")), QStringLiteral("Bank"));
    // Unlike a relation, an unknown account gives an empty text and not an empty optional.
    EXPECT_EQ(AfschriftRekeningOmschrijving(d, QStringLiteral("9999")), QString());
}

// ---------------------------------------------------------------- selection

TEST_F(AfschriftTest, SelectionChecksTheExchangeAccountBetweenDebtorsAndCreditors)
{
    // A null melding means that the selection may go on. An exchange account left blank is
    // reported before the accounts that do not exist; those follow in the order debtors, exchange
    // differences, creditors.
    struct Geval {
        const char *deb, *koers, *cred, *melding;
    } gevallen[] = {
        {"1300", "", "1600",
         "U moet eerst in de bedrijfskonstanten de rekeningnummer van de "
         "koersverschillen opgeven  opgeven"},
        {"1300", "9997", "9998", "Rekening koersverschillen in bedrijfskonstanten bestaat niet!"},
        {"9999", "9997", "9998", "Rekening debiteuren in bedrijfskonstanten bestaat niet!"},
        {"1300", "8900", "9998", "Rekening crediteuren in bedrijfskonstanten bestaat niet!"},
        {"1300", "8900", "1600", nullptr},
        // everything the run needs is named at once, before any work is typed
        {"9999", "", "9998",
         "U moet eerst in de bedrijfskonstanten de rekeningnummer van de koersverschillen "
         "opgeven  opgeven voordat we verder kunnen gaan !\rRekening debiteuren in "
         "bedrijfskonstanten bestaat niet!\rRekening crediteuren in bedrijfskonstanten bestaat "
         "niet!"},
    };
    for (const Geval& g : gevallen) {
        // The accounts are read from the company constants and not from the input, so each case
        // has to store its own before the check.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = ?, RekeningKoersVerschil = ?, "
                           "RekeningCrediteur = ? WHERE Nummer = 1"),
            {QString::fromLatin1(g.deb), QString::fromLatin1(g.koers),
             QString::fromLatin1(g.cred)});
        BoekenInvoer in{"20", "2026", "3", 2026, 1};
        in.koersVerschil = true;
        const BoekenUitkomst u = ControleerBoeken(in, *Hoofddatamodule->RixBedrijfDatabase, db());
        EXPECT_EQ(u.doorgaan, g.melding == nullptr) << g.koers;
        if (g.melding) {
            // However many accounts are wrong, there is one message with the parts joined by a
            // carriage return. That is why the cases compare the start only: with 9999, 9997 and
            // 9998 the text opens with the debtors.
            ASSERT_EQ(u.meldingen.size(), 1);
            EXPECT_TRUE(u.meldingen[0].tekst.startsWith(QString::fromLatin1(g.melding)))
                << u.meldingen[0].tekst.toStdString();
        }
    }
    // the payment discount the bank processing posts to
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = '1300', RekeningCrediteur = '1600', "
                       "RekeningKoersVerschil = '8900', RekeningBetKort = '' WHERE Nummer = 1"));
    // The other accounts are valid again, so the empty payment discount account is the only
    // possible reason to refuse.
    BoekenInvoer in{"20", "2026", "3", 2026, 1};
    in.koersVerschil = true;
    BoekenUitkomst u = ControleerBoeken(in, *Hoofddatamodule->RixBedrijfDatabase, db());
    EXPECT_FALSE(u.doorgaan);
    ASSERT_EQ(u.meldingen.size(), 1);
    EXPECT_EQ(u.meldingen[0].tekst, "U moet eerst in de bedrijfskonstanten de grootboekrekening "
                                    "Bet.korting opgeven voordat we verder kunnen gaan !");
    // The stored constants are unchanged; switching off this flag alone makes the same selection
    // pass.
    in.koersVerschil = false; // the memorial does not need it
    u = ControleerBoeken(in, *Hoofddatamodule->RixBedrijfDatabase, db());
    EXPECT_TRUE(u.doorgaan);
}

TEST_F(AfschriftTest, SelectionWarnsOfTheYearAsTypedBeforeCheckingIt)
{
    const QString anderJaar =
        QStringLiteral("Ingevoerde boekjaar komt niet overeen met huidige jaar");
    const QString verkeerd = QStringLiteral("U heeft een verkeerde waarde ingevuld in dit veld !");
    // The messages are listed in the order in which they appear. A differing year is just a
    // warning: 2025 goes on with a message, while "x" and "0" get the warning first and are then
    // refused with the focus on the year.
    struct Geval {
        const char *jaar, *periode;
        QStringList meldingen;
        bool doorgaan;
        SelectieFocus focus;
    } gevallen[] = {
        {"x", "3", {anderJaar, verkeerd}, false, SelectieFocus::Boekjaar},
        {"0", "3", {anderJaar, verkeerd}, false, SelectieFocus::Boekjaar},
        {"x", "0", {verkeerd}, false, SelectieFocus::Periode}, // the period is checked first
        {"2025", "3", {anderJaar}, true, SelectieFocus::Geen},
        {"02026", "3", {anderJaar}, true, SelectieFocus::Geen}, // the text differs
        {" 2026 ", "3", {}, true, SelectieFocus::Geen},
    };
    for (const Geval& g : gevallen) {
        BoekenInvoer in{"20", QString::fromLatin1(g.jaar), QString::fromLatin1(g.periode), 2026, 1};
        in.koersVerschil = true;
        // The year is now compared as text. "02026" has the same value as 2026 and still gives the
        // warning, but spaces around the year do not count.
        in.jaarAlsTekst = true;
        const BoekenUitkomst u = ControleerBoeken(in, *Hoofddatamodule->RixBedrijfDatabase, db());
        // Collecting all texts makes the comparison cover their number and order, so an extra
        // message fails the case too.
        QStringList teksten;
        for (const SelectieMelding& m : u.meldingen)
            teksten << m.tekst;
        EXPECT_EQ(teksten, g.meldingen) << g.jaar;
        EXPECT_EQ(u.doorgaan, g.doorgaan) << g.jaar;
        EXPECT_EQ(u.focus, g.focus) << g.jaar;
    }
}

TEST_F(AfschriftTest, JournalListHoldsTheBookTypeWithoutTelebanking)
{
    // Journal 21 is also a bank journal but has a TelRek, so it is left out. The type is matched
    // as a whole and without regard to case: "bank" finds the same journals as "Bank", and neither
    // finds the Postbank journal 40.
    struct Geval {
        const char* type;
        QList<int> kodes;
    } gevallen[] = {{"Bank", {20, 22}}, {"bank", {20, 22}}, {"Postbank", {40}}, {"Kas", {50}}};
    for (const Geval& g : gevallen) {
        rix::db::Table t(&db(), QStringLiteral("dagbkn"));
        // The filter is set and switched on before Open, so the loop below sees only the rows that
        // pass it.
        t.SetFilter(DagboekFilter(QString::fromLatin1(g.type)));
        t.SetFiltered(true);
        t.Open();
        QList<int> kodes;
        for (t.First(); !t.Eof(); t.Next())
            kodes << t.FieldByName(QStringLiteral("Kode"))->AsInteger();
        EXPECT_EQ(kodes, g.kodes) << g.type;
    }
}

// ---------------------------------------------------------------- save scans and passes

class AfschriftScanTest : public AfschriftTest
{
protected:
    // The lines of bank statement n, as the save reads them.
    std::unique_ptr<rix::db::Table> regels(int n)
    {
        // The filter looks at the statement number alone, not at journal or period. Within a test
        // each statement therefore needs a number of its own, or its lines would be mixed with
        // those of another.
        auto t = std::make_unique<rix::db::Table>(&db(), QStringLiteral("bnkbkrg"));
        t->SetFilter(rix::db::F(QStringLiteral("Afschriftnr")) == n);
        t->SetFiltered(true);
        t->Open();
        return t;
    }
};

TEST_F(AfschriftScanTest, ScansRefuseInTheirOrderOnTheFirstOffendingLine)
{
    using rix::test::Velden;
    const QDate d(2026, 3, 2);
    // Returns the builder, so that the lines chained to the call belong to statement n.
    auto afschrift = [&](int n) {
        return b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, n, "1100", 0, 0);
    };
    // The scan looks for an amount in OntvangstV and UitGaveV, not in the two amounts passed
    // before the fields. A line without both is refused; statement 7 has OntvangstV at 0.0 and
    // passes.
    const Velden ok{{"OntvangstV", 10.0}};
    afschrift(1).grootboek(d, "4000", 0, 10, ok).grootboek(d, QString(), 0, 0);
    afschrift(2)
        .grootboek(d, "4000", 0, 10, {{"OntvangstV", 10.0}, {"BtwKode", 9}})
        .grootboek(d, "4000", 0, 10, {});
    afschrift(3).grootboek(d, "4000", 0, 10, ok).grootboek(d, "4000", 0, 0, {});
    afschrift(4).grootboek(d, "4000", 0, 10, ok).debiteur(d, 9999, 1, 0, 10, ok);
    afschrift(5).crediteur(d, 9999, 1, 10, 0, {{"UitGaveV", 10.0}});
    afschrift(6).grootboek(d, "7777", 0, 10, ok);
    afschrift(7).grootboek(d, "4000", 0, 0, {{"OntvangstV", 0.0}});
    // Line numbers count from 1. kolom is where the cursor should go: the faulty column itself, or
    // Datum when something is missing and no single column is to blame.
    struct Geval {
        int afschrift;
        QString melding;
        int regel, kolom;
    } gevallen[] = {
        {1, "Vul alsnog op regel 2 een debiteurnummer of rekeningnummer of crediteurnummer in !! ",
         2, AlgKolom::Datum},
        // the VAT code is checked before the missing amount of line 2
        {2, "U heeft een niet bestaand BTW-Kode ingevoerd op regel 1", 1, AlgKolom::BtwKode},
        {3, "Vul alsnog op regel 2 een ontvangs- of uitgavebedrag in !! ", 2, AlgKolom::Datum},
        {4, "U heeft een niet bestaand debiteurnummer ingevoerd op regel 2", 2, AlgKolom::Debnr},
        {5, "U heeft een niet bestaand crediteurnummer ingevoerd op regel 1", 1, AlgKolom::Crednr},
        {6, "U heeft een niet bestaand rekeningnummer ingevoerd op regel 1", 1,
         AlgKolom::Rekeningnummer},
    };
    for (const Geval& g : gevallen) {
        // The table from regels is a temporary that lives until the end of this statement. That is
        // long enough for the scan, and the result is used on its own afterwards.
        const auto w = ScanRegels(*regels(g.afschrift), AfschriftScans(db()));
        // An ASSERT, because the lines below dereference w.
        ASSERT_TRUE(w) << g.afschrift;
        EXPECT_EQ(w->melding, g.melding + KanNietOpslaan);
        EXPECT_EQ(w->regel, g.regel);
        EXPECT_EQ(w->kolom, g.kolom);
    }
    // an amount of 0 counts as filled
    EXPECT_FALSE(ScanRegels(*regels(7), AfschriftScans(db())));
}

TEST_F(AfschriftScanTest, InvoicePassWarnsAndStillRefusesALaterUnknownInvoice)
{
    // The open amounts are the limits for the two statements: 100.00 for creditor invoice 70 and
    // 50.00 for debtor invoice 80.
    credop(500, 70, 100.00);
    debop(1200, 80, 50.00);
    const QDate d(2026, 3, 2);
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 1, "1100", 0, 0)
        .crediteur(d, 500, 70, 120, 0, {{"UitGaveV", 120.0}})
        .debiteur(d, 1200, 80, 0, 50, {{"OntvangstV", 50.0}});
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 2, "1100", 0, 0)
        .debiteur(d, 1200, 80, 0, 60, {{"OntvangstV", 60.0}})
        .debiteur(d, 1200, 999, 0, 10, {{"OntvangstV", 10.0}});
    // A pass is made for one side. Here 120.00 on an open 100.00 gives a warning without a
    // refusal, so the statement can still be saved.
    PassUitkomst cred = ControleerFakturen(db(), *regels(1), AfschriftPass(Zijde::Crediteur));
    EXPECT_FALSE(cred.weigering);
    EXPECT_EQ(
        cred.waarschuwing,
        QStringLiteral("Het uitgavebedrag is groter dan het openstaand bedrag!\rzie regel 1"));
    EXPECT_FALSE(ControleerFakturen(db(), *regels(1), AfschriftPass(Zijde::Debiteur)).weigering);

    PassUitkomst deb = ControleerFakturen(db(), *regels(2), AfschriftPass(Zijde::Debiteur));
    EXPECT_EQ(deb.waarschuwing, QStringLiteral("Het ontvangstbedrag is groter dan het openstaand "
                                               "bedrag!\rzie regel 1"));
    // Warning and refusal are kept apart in the result, so both can be filled after one pass.
    ASSERT_TRUE(deb.weigering);
    EXPECT_EQ(deb.weigering->melding,
              QStringLiteral("U heeft een niet bestaand faktuurnummer ingevoerd op regel 2") +
                  KanNietOpslaan);
    EXPECT_EQ(deb.weigering->kolom, AlgKolom::Faktnr);
}

// ---------------------------------------------------------------- write-off: fill and spread

TEST_F(AfschriftTest, FillListsWhatIsLeftAfterPaidAndInTransit)
{
    debop(1200, 1, 200.00, 150.00); // 50,00 in transit: nothing left
    debop(1200, 2, 200.00, 150.00); // 20,00 in transit: 30,00 left
    debop(1200, 3, 80.00);
    debop(1200, 4, -30.00); // a credit note
    debop(1300, 5, 99.00);  // another debtor
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 2}, 1, "1100", 0, 0)
        .debiteur(QDate(2026, 2, 2), 1200, 1, 0, 50)
        .onderwegDebiteur(1200, 1, 50.00, {{"DmValBedr", 50.0}})
        .debiteur(QDate(2026, 2, 2), 1200, 2, 0, 20)
        .onderwegDebiteur(1200, 2, 20.00, {{"DmValBedr", 20.0}});
    // An empty result means there is nothing to report. The rows themselves go to a temporary
    // table, from which LeesAfbRijen and AfbTotaal read.
    EXPECT_TRUE(VulTmpAfbOp(*Hoofddatamodule, Zijde::Debiteur, 1200).isEmpty());
    const QList<AfbRij> rijen = LeesAfbRijen(db());
    // Left are invoices 2, 3 and 4: invoice 1 has nothing open any more and invoice 5 belongs to
    // another debtor. The credit note stays, although its open amount is negative.
    ASSERT_EQ(rijen.size(), 3);
    EXPECT_EQ(rijen[0].faktnr, 2);
    // What is in transit counts as paid: 150.00 + 20.00 = 170.00, which leaves 30.00 of the
    // 200.00.
    EXPECT_EQ(rijen[0].betaald, euro(170));
    EXPECT_EQ(rijen[0].openstaand, euro(30));
    EXPECT_EQ(rijen[0].naam, QStringLiteral("Jansen BV"));
    EXPECT_EQ(rijen[0].valutaAfkorting, QStringLiteral("EURO"));
    EXPECT_EQ(rijen[0].valutakoers, 1.0);
    EXPECT_EQ(rijen[2].openstaand, euro(-30));
    // The credit note lowers the totals: 200 + 80 - 30 = 250 invoiced and 30 + 80 - 30 = 80 open.
    const AfbTotalen t = AfbTotaal(db());
    EXPECT_EQ(t.faktbedrag, euro(250));
    EXPECT_EQ(t.openstaand, euro(80));
    EXPECT_EQ(t.teBetalen, euro(80));
}

TEST_F(AfschriftTest, FillListsAForeignItemInItsOwnCurrency)
{
    // 1.000 USD at 0,9 per 1 was 900,00; 400 USD paid, 100 USD in transit
    debop(1200, 7, 900.00, 360.00,
          {{"DmValKode", 2},
           {"DmValBedr", 1000.0},
           {"DmValBetBedr", 400.0},
           {"DmValKoers", 0.9},
           {"DmValPer", 1}});
    // a code without a currency row keeps its own rate and unit
    debop(1200, 8, 100.00, 0,
          {{"DmValKode", 7}, {"DmValBedr", 125.0}, {"DmValKoers", 0.8}, {"DmValPer", 100}});
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 2}, 1, "1100", 0, 0)
        .debiteur(QDate(2026, 2, 2), 1200, 7, 0, 90)
        .onderwegDebiteur(1200, 7, 90.00, {{"DmValBedr", 100.0}});
    VulTmpAfbOp(*Hoofddatamodule, Zijde::Debiteur, 1200);
    QList<AfbRij> rijen = LeesAfbRijen(db());
    ASSERT_EQ(rijen.size(), 2);
    // The row is in dollars and not in the home amount of 900.00. Paid is 400 plus 100 in transit,
    // so 500 of the 1000 is still open.
    EXPECT_EQ(rijen[0].faktbedrag, euro(1000));
    EXPECT_EQ(rijen[0].betaald, euro(500));
    EXPECT_EQ(rijen[0].openstaand, euro(500));
    // Currency 2 has a row, but the fixture gives it no abbreviation, so the text is empty. Code 7
    // has no row at all and shows EURO, while its rate of 0.8 per 100 comes from the item.
    EXPECT_EQ(rijen[0].valutaAfkorting, QString());
    EXPECT_EQ(rijen[0].valutakoers, 0.9);
    EXPECT_EQ(rijen[0].valutaPer, 1.0);
    EXPECT_EQ(rijen[1].openstaand, euro(125));
    EXPECT_EQ(rijen[1].valutaAfkorting, QStringLiteral("EURO"));
    EXPECT_EQ(rijen[1].valutakoers, 0.8);
    EXPECT_EQ(rijen[1].valutaPer, 100.0);

    // Ticks both rows and pays them in full, then writes them back. LeesGekozen has to return them
    // with the rate and unit intact, since the payment is in the currency of the item.
    for (AfbRij& r : rijen) {
        r.selecteren = true;
        r.betaling = r.openstaand;
    }
    SchrijfAfbRijen(db(), rijen);
    const QList<AfgevinkteFaktuur> gekozen = LeesGekozen(db());
    ASSERT_EQ(gekozen.size(), 2);
    EXPECT_EQ(gekozen[0].valutakoers, 0.9);
    EXPECT_EQ(gekozen[1].valutaPer, 100.0);
    EXPECT_EQ(gekozen[0].betaling, euro(500));
}

TEST(AfbSpreiding, TotalIsSpreadInDateOrderAndRefusedWhenWrong)
{
    // dag is a day in January 2026. The numbers and the days run in a different order, so sorting
    // by invoice number would give another spread.
    auto rij = [](int faktnr, int dag, double bedrag, double open) {
        AfbRij r;
        r.faktnr = faktnr;
        r.faktdat = QDate(2026, 1, dag);
        r.faktbedrag = euro(bedrag);
        r.openstaand = euro(open);
        return r;
    };
    // invoice 2 is the older one: it is paid first
    const QList<AfbRij> basis{rij(1, 9, 80, 80), rij(2, 3, 100, 100), rij(3, 5, -30, -30),
                              rij(4, 4, 50, 0)};
    // The most that can be spread is the sum of the positive open amounts, 100 + 80 = 180; the
    // credit note does not lower it. From 150, invoice 2 gets 100, invoice 4 has nothing open,
    // credit note 3 is skipped and invoice 1 gets the remaining 50. With credit notes on, the -30
    // is taken in full but not passed on to invoice 1. Comma and point both work as decimal sign,
    // though not together, and 100,004 counts as 100.
    struct Geval {
        const char* totaal;
        bool creditnotas;
        SpreidFout fout;
        QList<double> betaling; // in date order: 2, 4, 3, 1
        QList<bool> gekozen;
    } gevallen[] = {
        {"150,00", false, SpreidFout::Geen, {100, 0, 0, 50}, {true, false, false, true}},
        {"150.00", false, SpreidFout::Geen, {100, 0, 0, 50}, {true, false, false, true}},
        {"1,000.00", false, SpreidFout::Ongeldig, {}, {}},
        {"180,01", false, SpreidFout::TeHoog, {}, {}},
        {"180", false, SpreidFout::Geen, {100, 0, 0, 80}, {true, false, false, true}},
        {"-1", false, SpreidFout::Negatief, {}, {}},
        {"abc", false, SpreidFout::Ongeldig, {}, {}},
        {"0,00", false, SpreidFout::Geen, {0, 0, 0, 0}, {false, false, false, false}},
        {"0,00", true, SpreidFout::Geen, {0, 0, -30, 0}, {false, true, true, false}},
        {"100,004", false, SpreidFout::Geen, {100, 0, 0, 0}, {true, false, false, false}},
    };
    for (const Geval& g : gevallen) {
        // The calls below reorder and fill the list, so each case needs a fresh copy of basis.
        QList<AfbRij> rijen = basis;
        const SpreidControle c = ControleerTotaal(QString::fromLatin1(g.totaal), rijen);
        EXPECT_EQ(c.fout, g.fout) << g.totaal;
        // A refused total is not spread, which is why those cases have empty lists.
        if (c.fout != SpreidFout::Geen)
            continue;
        Spreid(rijen, c.totaal, g.creditnotas);
        QList<double> betaling;
        QList<bool> gekozen;
        for (const AfbRij& r : rijen) {
            betaling << r.betaling.toDouble();
            gekozen << r.selecteren;
        }
        EXPECT_EQ(betaling, g.betaling) << g.totaal;
        EXPECT_EQ(gekozen, g.gekozen) << g.totaal;
    }
}

// Statement entry takes the periods 1 to 12 only, as the invoice run; the memorial has no bound.
TEST_F(AfschriftTest, SelectionRefusesAPeriodAfterTwelveForStatements)
{
    // All accounts are valid here, so a refusal can only come from the period.
    Hoofddatamodule->RixBedrijfDatabase->Execute(QStringLiteral(
        "UPDATE bdrksn SET RekeningDebiteur = '1300', RekeningCrediteur = '1600', "
        "RekeningKoersVerschil = '8900', RekeningBetKort = '8900' WHERE Nummer = 1"));
    // hoogste is the highest period allowed, itself included: 12 passes and 13 does not. With 0
    // there is no upper bound, so the same 13 is accepted.
    const struct {
        const char* periode;
        int hoogste;
        bool doorgaan;
    } gevallen[] = {{"12", 12, true}, {"13", 12, false}, {"99", 12, false}, {"13", 0, true}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.periode);
        BoekenInvoer in{"20", "2026", QString::fromLatin1(g.periode), 2026, 1};
        in.koersVerschil = true;
        in.hoogstePeriode = g.hoogste;
        const BoekenUitkomst u = ControleerBoeken(in, *Hoofddatamodule->RixBedrijfDatabase, db());
        EXPECT_EQ(u.doorgaan, g.doorgaan);
        // A refused period gives one message and puts the focus on the period field.
        if (!g.doorgaan) {
            EXPECT_EQ(u.focus, rix::entry::SelectieFocus::Periode);
            ASSERT_EQ(u.meldingen.size(), 1);
            EXPECT_EQ(u.meldingen[0].tekst, "Periode moet liggen tussen 1 en 12!");
        }
    }
}

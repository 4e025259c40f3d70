// Settling open items and bank, cash, giro and memorial processing on seeded companies.
#include "platform/db/backend.h"
#include "processing/verwalg_regels.h"
#include "processing/verwerkbedrijf.h"
#include "support/bedrijf.h"

#include <QSqlQuery>

using namespace rix::processing;
using rix::sys::Money;
using rix::test::Batch;
using rix::test::Bedrijf;
using rix::test::DagboekSoort;
using rix::test::VerwerkBedrijf;

namespace
{

// Four different days in March for the line, the statement and the two kinds of relation, so that
// a mutation's date tells where it was taken from. The processing moment falls in April, which
// keeps the processing date apart from all of them.
const QDate Lijndatum(2024, 3, 12);
const QDate Afschriftdatum(2024, 3, 31);
const QDate Debiteurendatum(2024, 3, 30);
const QDate Crediteurendatum(2024, 3, 29);
const QDateTime Moment(QDate(2024, 4, 2), QTime(10, 15, 30));
const Batch Bank{30, 2024, 3};
const Batch Mem{40, 2024, 3};

// In order the accounts for debtors, creditors, payment discount and rate differences; the last
// test of the file blanks them by position.
const Bedrijfsrekeningen Rekeningen{"1300", "1600", "8950", "8900"};

// Runs a period through the kernel, answering each date box by its kind.
struct Ronde {
    QStringList meldingen;
    QList<Datumvraag> vragen;
    // The callbacks write into this object through its pointer, so the Ronde must outlive the run
    // and must not be moved while they are in use. Its lists keep growing when it serves several
    // runs.
    Vragen kernvragen()
    {
        return {[this](const Melding& m) { meldingen << m.tekst; },
                [this](const Journaalperiode&, const Datumvraag& d) {
                    vragen << d;
                    // The statement's date is told by its kind; the collective dates differ only
                    // by the relation text, with anything but debiteuren taken as creditors.
                    if (d.soort == Datumvraag::Afschrift)
                        return Afschriftdatum;
                    return d.relatie == QLatin1String("debiteuren") ? Debiteurendatum
                                                                    : Crediteurendatum;
                },
                [] { return Moment; }};
    }
};

} // namespace

// Seeds the company and, after each test, checks that the ledger balances. A test that leaves
// one-sided mutations therefore fails in TearDown even if its own checks pass.
class Afschriften : public VerwerkBedrijf
{
protected:
    void SetUp() override
    {
        VerwerkBedrijf::SetUp();
        afschriftBedrijf();
    }
    void TearDown() override
    {
        // Runs before the base class tears down, while the database is still there. It is an
        // expectation, not an assertion, so the rest of the teardown goes on after a failure.
        EXPECT_EQ(saldoCenten(), 0) << "debits differ from credits";
        VerwerkBedrijf::TearDown();
    }

    Bedrijf b() { return Bedrijf(db()); }

    static AfschriftVerwerking::Instelling bank()
    {
        return AfschriftVerwerking::algemeen(
            rix::data::algemeenTabelSet(rix::data::AlgemeenBoek::Bank, true));
    }

    // Sends one period straight through the kernel, without the list of periods still to process,
    // so the tests need not mark a batch as printed. Each call makes a new AfschriftVerwerking, so
    // nothing held in it passes to the next run.
    void verwerk(Ronde& ronde, const AfschriftVerwerking::Instelling& inst, Batch batch)
    {
        AfschriftVerwerking v(db(), inst, Rekeningen);
        verwerkPeriode(db(), v, {batch.dagboek, batch.boekjaar, batch.periode, inst.dagboekType},
                       ronde.kernvragen());
    }

    // "rekening type bedrag" of every mutation, in key order of gmmut's rows as written
    QStringList mutaties(const QString& waar = {})
    {
        // a bare query: the row id column is each engine's own, no text of the program
        QStringList uit;
        QSqlQuery q(db().connection());
        // Sorting on the row id gives the rows in the order they were written, which the expected
        // lists rely on. Amounts pass through Money so that they compare as text with two
        // decimals.
        q.exec("SELECT Rekeningnummer, Type, BedragNL FROM gmmut" +
               (waar.isEmpty() ? QString() : " WHERE " + waar) + " ORDER BY " +
               rix::db::Backend::current().rowIdColumn());
        while (q.next())
            uit << q.value(0).toString() + ' ' + q.value(1).toString() + ' ' +
                       Money::fromDouble(q.value(2).toDouble()).toString();
        return uit;
    }
};

// ---------------------------------------------------------------- SettleOpenItem

namespace
{

// One settlement: an open item, a payment line on it and what must come out. Amounts are seen from
// the paying side, so the same numbers serve a debtor's receipt and a creditor's expense.
struct Geval {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* naam;
    bool memoriaal;
    Relatiekant kant;
    // True when the line books on a contra account of its own; the amount then goes there instead
    // of into the collective total.
    bool welTegenrekening;
    int afbKode; // -1: blank
    // the item: home and foreign amount, paid so far (both), currency, rate
    double bedr, valBedr, betaald;
    // An empty value seeds an item without a currency.
    QVariant valKode;
    double valKoers;
    // the line: paying side home and foreign, other side home/foreign, rate, VAT
    double p, pv, tegen;
    double koers;
    QVariant btwKode;
    double btw;
    // expected
    bool gevonden;
    QStringList mutaties; // "rekening type bedrag"
    QStringList historie; // "bedrag/vreemd omschrijving"
    QString post;         // "weg" or "betaald/vreemd betaald"
    // What is left to book on the collective account. It is 0 when the line has its own contra
    // account, and in the memorial, which books 1300 or 1600 line by line.
    double verzameld;
};

// Lets the test framework print the case by name instead of as raw bytes.
void PrintTo(const Geval& g, std::ostream* os)
{
    *os << g.naam;
}

QString txt(double d)
{
    return Money::fromDouble(d).toString();
}

} // namespace

class Vereffenen : public Afschriften, public ::testing::WithParamInterface<Geval>
{
};

// Seeds the item, builds the line, settles it and compares mutations, history, the collected
// amount and the item. In the case Afboeken 98 is paid on 100 with code 1: 8950 is debited for the
// remaining 2, the contra account gets the full 100, the history has -98 and -2, and the item
// goes.
TEST_P(Vereffenen, Regel)
{
    const Geval& g = GetParam();
    const bool deb = g.kant == Relatiekant::Debiteur;
    const int relatie = deb ? 500 : 700;
    // The column names of the two tables differ in this prefix, so the same code can build them
    // for a debtor and a creditor.
    const QString p = deb ? "Dm" : "Cm";
    // A case that expects no item seeds none; its end state is then also "weg".
    if (g.gevonden)
        b().rij(deb ? "Debop" : "Credop", {{p + (deb ? "Debnr" : "Crednr"), relatie},
                                           {p + "Faktnr", 4711},
                                           {p + "Bedr", g.bedr},
                                           {p + "ValBedr", g.valBedr},
                                           {p + "BetBedr", g.betaald},
                                           {p + "ValBetBedr", g.betaald},
                                           {p + "ValKode", g.valKode},
                                           {p + "ValKoers", g.valKoers},
                                           {p + "ValPer", 1}});

    Betaalregel r;
    r.dagboekkode = g.memoriaal ? 40 : 30;
    r.boekjaar = 2024;
    r.periode = 3;
    r.datum = Lijndatum;
    // A line without its own contra account carries the collective account of its side.
    r.rekeningnummer = g.welTegenrekening ? "1310" : (deb ? "1300" : "1600");
    (deb ? r.debnr : r.crednr) = relatie;
    r.faktnr = 4711;
    r.koers = g.koers;
    r.per = 1;
    r.btwKode = g.btwKode;
    r.btwBedrag = Money::fromDouble(g.btw);
    r.omschrijving = "Betaling";
    r.afbKode = g.afbKode < 0 ? std::nullopt : std::optional<int>(g.afbKode);
    r.welTegenrekening = g.welTegenrekening;
    // the paying side is receipt (credit) for a debtor, expense (debit) for a creditor
    (deb ? r.in : r.uit) = Money::fromDouble(g.p);
    (deb ? r.inV : r.uitV) = Money::fromDouble(g.pv);
    // The refund case is the one that fills the other side: 70 received and 30 paid back count as
    // a payment of 40.
    if (g.tegen != 0) {
        (deb ? r.uit : r.in) = Money::fromDouble(g.tegen);
        (deb ? r.uitV : r.inV) = Money::fromDouble(g.tegen);
    }

    RekeningCache rekeningen(db());
    BtwCodes btw(db());
    OpenPosten posten(db());
    Vereffening v(rekeningen, btw, posten,
                  {g.memoriaal, g.memoriaal ? "memoriaal" : "bankboek", "BNK", Rekeningen});
    Boekingen uit;
    QList<Melding> meldingen;
    Money verzameld;
    ASSERT_EQ(v.SettleOpenItem(r, g.kant, uit, meldingen, verzameld), g.gevonden);

    QStringList m, h;
    for (const Grootboekmutatie& x : uit.mutaties)
        m << x.rekeningnummer + ' ' + x.type + ' ' + txt(x.bedragNL.value_or(Money()).toDouble());
    for (const auto& [soort, x] : uit.historie) {
        EXPECT_EQ(soort, deb ? HistorieSchrijver::Debiteur : HistorieSchrijver::Crediteur);
        h << txt(x.bedr.toDouble()) + '/' + txt(x.valBedr.toDouble()) + ' ' + x.omschr.toString();
    }
    // Rate differences go to 8900 and leave the relation at the item's value. Paying 100 foreign
    // at 1,1 on an item of 100 gives 110: 10 credit on 8900 and 100 on 1310. With VAT, -21 on an
    // item at 1,2 paid at 1 gives 25,20 on 1500 and 4,20 on 8900, next to 20 for the item itself.
    EXPECT_EQ(m, g.mutaties);
    // History holds what was really paid, negated: 105 on an item of 100 with code 1 gives -105
    // and a correction of +5, which together settle exactly 100.
    EXPECT_EQ(h, g.historie);
    // With 90 received on an item of 100 and no contra account, the collected amount is 100, not
    // 90: the other 10 is already debited to 8900.
    EXPECT_EQ(verzameld, Money::fromDouble(g.verzameld));

    // The settlement records the payment in posten; this call brings it to the table, so the item
    // is read back only after it.
    posten.schrijf();
    const QVariantList k{relatie, 4711};
    // An item overpaid with code 0 is not removed: 105 on 100 stays as 105,00/105,00. The reads
    // without a WHERE count on this being the only open item of its side.
    const QString post =
        tel(deb ? "Debop" : "Credop",
            p + (deb ? "Debnr" : "Crednr") + " = ? AND " + p + "Faktnr = ?", k) == 0
            ? QString("weg")
            : txt(waarde("SELECT " + p + "BetBedr FROM " + (deb ? "Debop" : "Credop")).toDouble()) +
                  '/' +
                  txt(waarde("SELECT " + p + "ValBetBedr FROM " + (deb ? "Debop" : "Credop"))
                          .toDouble());
    EXPECT_EQ(post, g.post);
    db().Execute("DELETE FROM gmmut"); // the balance of a single line is not the point here
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Gevallen, Vereffenen,
    ::testing::Values(
        Geval{"Volledig", false, Relatiekant::Debiteur, true, -1, 100, 100, 0, {}, 1, 100, 100, 0, 1, {}, 0,
              true, {"1310 C 100,00"}, {"-100,00/-100,00 Betaling"}, "weg", 0},
        Geval{"Deel", false, Relatiekant::Debiteur, true, -1, 100, 100, 0, {}, 1, 40, 40, 0, 1, {}, 0,
              true, {"1310 C 40,00"}, {"-40,00/-40,00 Betaling"}, "40,00/40,00", 0},
        Geval{"DeelDieAfmaaktZonderTegenrekening", false, Relatiekant::Debiteur, false, -1, 100, 100, 60, {}, 1, 40, 40, 0, 1, {}, 0,
              true, {}, {"-40,00/-40,00 Betaling"}, "weg", 40},
        Geval{"Afboeken", false, Relatiekant::Debiteur, true, 1, 100, 100, 0, {}, 1, 98, 98, 0, 1, {}, 0,
              true, {"8950 D 2,00", "1310 C 100,00"},
              {"-98,00/-98,00 Betaling", "-2,00/-2,00 Betalingskorting"}, "weg", 0},
        Geval{"TeveelMetAfboeken", false, Relatiekant::Debiteur, true, 1, 100, 100, 0, {}, 1, 105, 105, 0, 1, {}, 0,
              true, {"8950 D -5,00", "1310 C 100,00"},
              {"-105,00/-105,00 Betaling", "5,00/5,00 Betalingskorting"}, "weg", 0},
        Geval{"TeveelZonderAfboeken", false, Relatiekant::Debiteur, true, 0, 100, 100, 0, {}, 1, 105, 105, 0, 1, {}, 0,
              true, {"1310 C 105,00"}, {"-105,00/-105,00 Betaling"}, "105,00/105,00", 0},
        Geval{"HogereKoersDebiteur", false, Relatiekant::Debiteur, true, -1, 100, 100, 0, 2, 1, 110, 100, 0, 1.1, {}, 0,
              true, {"8900 C 10,00", "1310 C 100,00"}, {"-110,00/-100,00 Betaling"}, "weg", 0},
        Geval{"HogereKoersCrediteur", false, Relatiekant::Crediteur, true, -1, 100, 100, 0, 2, 1, 110, 100, 0, 1.1, {}, 0,
              true, {"8900 D 10,00", "1310 D 100,00"}, {"-110,00/-100,00 Betaling"}, "weg", 0},
        Geval{"LagereKoersDebiteurZonderTegenrekening", false, Relatiekant::Debiteur, false, -1, 100, 100, 0, 2, 1, 90, 100, 0, 0.9, {}, 0,
              true, {"8900 D 10,00"}, {"-90,00/-100,00 Betaling"}, "weg", 100},
        Geval{"BtwHerwaardering", false, Relatiekant::Debiteur, true, -1, 120, 100, 0, 2, 1.2, 100, 100, 0, 1, 2, -21,
              true, {"8900 D 4,20", "1500 C 25,20", "8900 D 20,00", "1310 C 120,00"},
              {"-100,00/-100,00 Betaling"}, "weg", 0},
        Geval{"BtwZonderRekening", false, Relatiekant::Debiteur, true, -1, 100, 100, 0, {}, 1, 100, 100, 0, 1, 3, -21,
              true, {"1310 C 100,00"}, {"-100,00/-100,00 Betaling"}, "weg", 0},
        Geval{"TerugbetalingTelt", false, Relatiekant::Debiteur, true, -1, 100, 100, 0, {}, 1, 70, 70, 30, 1, {}, 0,
              true, {"1310 C 40,00"}, {"-40,00/-40,00 Betaling"}, "40,00/40,00", 0},
        Geval{"NietGevonden", false, Relatiekant::Crediteur, true, -1, 0, 0, 0, {}, 1, 0, 0, 0, 1, {}, 0,
              false, {}, {}, "weg", 0},
        Geval{"MemoriaalKoersverschilZonderValuta", true, Relatiekant::Debiteur, false, 1, 100, 100, 0, {}, 1, 110, 100, 0, 1.1, {}, 0,
              true, {"8900 C 10,00", "1300 C 100,00"}, {"-110,00/-100,00 Betaling"}, "weg", 0},
        Geval{"MemoriaalDeelCrediteurZonderTegenrekening", true, Relatiekant::Crediteur, false, -1, 100, 80, 0, 2, 1.25, 50, 40, 0, 1.25, {}, 0,
              true, {"1600 D 50,00"}, {"-50,00/-40,00 Betaling"}, "50,00/40,00", 0}),
    [](const ::testing::TestParamInfo<Geval>& i) { return std::string(i.param.naam); });
// clang-format on

// A not-open item seeded under another relation is not touched.
TEST_F(Afschriften, AndereRelatieMetZelfdeFactuurWordtNietGeraakt)
{
    b().openPostDebiteur(501, 4711, Lijndatum, 100, {{"DmValBedr", 100}});
    OpenPosten posten(db());
    // Relation and invoice number are looked up together; 4711 being open for 501 says nothing
    // about 500.
    EXPECT_EQ(posten.zoek(Relatiekant::Debiteur, 500, 4711), nullptr);
    EXPECT_NE(posten.zoek(Relatiekant::Debiteur, 501, 4711), nullptr);
}

// ---------------------------------------------------------------- statements

namespace
{
// the foreign amounts of a line at rate 1, as entry leaves them
rix::test::Velden thuis(double uitgave, double ontvangst, rix::test::Velden v = {})
{
    v.insert("UitGaveV", uitgave);
    v.insert("OntvangstV", ontvangst);
    return v;
}
} // namespace

// The line is booked for itself and the bank account for the statement: 1000 + 500 = 1500 gives
// 500 credit on 8000 and 500 debit on 1100. With no relation line there is one date to ask.
TEST_F(Afschriften, OntvangstOpGrootboekrekening)
{
    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 1000, 1500)
        .grootboek(Lijndatum, "8000", 0, 500, thuis(0, 500, {{"Omschrijving", "Kasstorting"}}));
    Ronde ronde;
    verwerk(ronde, bank(), Bank);

    ASSERT_EQ(ronde.vragen.size(), 1);
    EXPECT_EQ(ronde.vragen[0].soort, Datumvraag::Afschrift);
    EXPECT_EQ(ronde.vragen[0].volgnr.toInt(), 1);
    EXPECT_EQ(mutaties(), QStringList({"8000 C 500,00", "1100 D 500,00"}));
    // The bank mutation takes its date from the box, while the line's mutation keeps the line's
    // date.
    EXPECT_EQ(waarde("SELECT Boekstukdatum FROM gmmut WHERE Rekeningnummer = '1100'").toString(),
              "2024-03-31");
    EXPECT_EQ(waarde("SELECT Boekstukdatum FROM gmmut WHERE Rekeningnummer = '8000'").toString(),
              "2024-03-12");
    EXPECT_EQ(waarde("SELECT VerdichtingsKode FROM gmmut WHERE Rekeningnummer = '8000'").toInt(),
              80);
    EXPECT_EQ(waarde("SELECT Boeksoort FROM gmmut WHERE Rekeningnummer = '8000'").toString(),
              "BNK");
    // The history keeps both balances and takes its processing date from Moment, not from the
    // statement.
    EXPECT_EQ(tel("HmHFbkmg", "Type = 'B' AND BeginSaldo = 1000 AND EindSaldo = 1500 AND Status "
                              "= 20 AND DatumVerwerking = '2024-04-02'"),
              1);
    EXPECT_EQ(tel("HmRGbkmg", "Type = 'B' AND Ontvangst = 500 AND OntvangstV = 500 AND "
                              "Omschrijving = 'Kasstorting' AND Status = 20"),
              1);
    EXPECT_EQ(tel("bnkboek") + tel("bnkbkrg") + tel("bnkhfd"), 0);
}

// Home VAT is the entered VAT at the line's rate, in cents: the ledger stays in balance.
TEST_F(Afschriften, GrootboekregelMetBtwTegenEenKoers)
{
    // 100 foreign at 1,23456 = 123,46; VAT -21 foreign = -25,93 home
    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 0, 149.39)
        .grootboek(Lijndatum, "8000", 0, 123.46,
                   {{"OntvangstV", 100},
                    {"Koers", 1.23456},
                    {"Per", 1},
                    {"BtwKode", 2},
                    {"BtwBedrag", -21}});
    Ronde ronde;
    verwerk(ronde, bank(), Bank);
    // 123,46 + 25,93 = 149,39, so the bank's debit meets both credits to the cent.
    EXPECT_EQ(mutaties(), QStringList({"8000 C 123,46", "1500 C 25,93", "1100 D 149,39"}));
    // Entered as -21 but stored as 21: the sign has turned into the credit side.
    EXPECT_EQ(waarde("SELECT BedragV FROM gmmut WHERE Rekeningnummer = '1500'").toDouble(), 21);
    EXPECT_EQ(waarde("SELECT Kostenplaats FROM gmmut WHERE Rekeningnummer = '8000'").isNull(),
              true);
}

// Two debtor receipts are gathered into one credit on 1300. The first pays 98 on 100 with code 1,
// so 98 + 50 and the discount of 2 make 150, against 148 on the bank.
TEST_F(Afschriften, TweeOntvangstenZonderTegenrekeningEenVerzamelmutatie)
{
    b().openPostDebiteur(500, 101, Lijndatum, 100, {{"DmValBedr", 100}})
        .openPostDebiteur(501, 102, Lijndatum, 50, {{"DmValBedr", 50}});
    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 0, 148)
        .debiteur(Lijndatum, 500, 101, 0, 98, thuis(0, 98, {{"AfbKode", 1}}))
        .onderwegDebiteur(500, 101, 98)
        .debiteur(Lijndatum, 501, 102, 0, 50, thuis(0, 50))
        .onderwegDebiteur(501, 102, 50);
    // Adds an open invoice with a payment in transit in period 4; processing period 3 must touch
    // neither.
    b().openPostDebiteur(501, 103, Lijndatum, 10, {{"DmValBedr", 10}});
    b().rij("BowDeb", {{"Dagboekkode", 30},
                       {"Boekjaar", 2024},
                       {"Periode", 4},
                       {"Afschriftnr", 1},
                       {"Afschriftvolgnr", 1},
                       {"DmDebnr", 501},
                       {"DmFaktnr", 103},
                       {"DmBedr", 10}});
    Ronde ronde;
    verwerk(ronde, bank(), Bank);

    ASSERT_EQ(ronde.vragen.size(), 2);
    EXPECT_EQ(ronde.vragen[1].relatie, "debiteuren");
    EXPECT_EQ(mutaties(), QStringList({"8950 D 2,00", "1100 D 148,00", "1300 C 150,00"}));
    EXPECT_EQ(waarde("SELECT Boekstukdatum FROM gmmut WHERE Rekeningnummer = '1300'").toString(),
              "2024-03-30");
    EXPECT_EQ(tel("Debop"), 1); // only the invoice nobody paid
    // Two payments and the discount of 2, which gets a history row of its own.
    EXPECT_EQ(tel("DebHist"), 3);
    EXPECT_EQ(tel("BowDeb"), 1); // the payment of another period stays
}

// The line's own contra account 1610 takes the debit, so 1600 gets no mutation.
TEST_F(Afschriften, UitgaveVoorCrediteurMetTegenrekening)
{
    b().openPostCrediteur(700, 9001, Lijndatum, 250, {{"CmValBedr", 250}});
    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 500, 250)
        .crediteur(Lijndatum, 700, 9001, 250, 0,
                   thuis(250, 0, {{"Rekeningnummer", "1610"}, {"WelTegenrekening", true}}))
        .onderwegCrediteur(700, 9001, 250);
    Ronde ronde;
    verwerk(ronde, bank(), Bank);
    EXPECT_EQ(mutaties(), QStringList({"1610 D 250,00", "1100 C 250,00"}));
    EXPECT_EQ(tel("Credop") + tel("BowCred"), 0);
    EXPECT_EQ(tel("CredHist", "HcBedr = -250 AND HcFaktnr = 9001"), 1);
}

// The items paid in full go many to a delete: around the group's size, on both sides, exactly
// those go; an item paid in part and one not paid stay, with what was paid on them.
struct Wisgroep {
    const char* naam;
    int debiteuren, crediteuren; // items paid in full
};

void PrintTo(const Wisgroep& g, std::ostream* os)
{
    *os << g.naam;
}

class BetaaldePosten : public Afschriften, public ::testing::WithParamInterface<Wisgroep>
{
};

TEST_P(BetaaldePosten, AlleenDeBetaaldeGaan)
{
    const Wisgroep& g = GetParam();
    b().openPostDebiteur(501, 98, Lijndatum, 50, {{"DmValBedr", 50}})
        .openPostDebiteur(501, 99, Lijndatum, 10, {{"DmValBedr", 10}})
        .openPostCrediteur(701, 99, Lijndatum, 10, {{"CmValBedr", 10}});
    // The numbers from 1000 and 5000 on stay clear of invoices 98 and 99, which must be left.
    for (int i = 0; i < g.debiteuren; ++i)
        b().openPostDebiteur(500, 1000 + i, Lijndatum, 1, {{"DmValBedr", 1}});
    for (int i = 0; i < g.crediteuren; ++i)
        b().openPostCrediteur(700, 5000 + i, Lijndatum, 2, {{"CmValBedr", 2}});
    // Kept by name because lines are added to its statement over several loops below.
    Bedrijf s = b();
    // The closing balance follows the lines: 20 for the part payment, 1 in for each debtor invoice
    // and 2 out for each creditor invoice. For 1 debtor and no creditors that is 1021.
    rix::test::Afschrift a = s.afschrift(DagboekSoort::Bank, Bank, 1, "1100", 1000,
                                         1000 + 20 + g.debiteuren - 2 * g.crediteuren);
    a.debiteur(Lijndatum, 501, 98, 0, 20, thuis(0, 20));
    for (int i = 0; i < g.debiteuren; ++i)
        a.debiteur(Lijndatum, 500, 1000 + i, 0, 1, thuis(0, 1));
    for (int i = 0; i < g.crediteuren; ++i)
        a.crediteur(Lijndatum, 700, 5000 + i, 2, 0, thuis(2, 0));
    Ronde ronde;
    verwerk(ronde, bank(), Bank);

    EXPECT_TRUE(ronde.meldingen.isEmpty()) << ronde.meldingen.join(' ').toStdString();
    EXPECT_EQ(kolom("SELECT DmFaktnr FROM Debop ORDER BY DmFaktnr"), QStringList({"98", "99"}));
    EXPECT_EQ(waarde("SELECT DmBetBedr FROM Debop WHERE DmFaktnr = 98").toDouble(), 20);
    EXPECT_TRUE(waarde("SELECT DmBetBedr FROM Debop WHERE DmFaktnr = 99").isNull());
    EXPECT_EQ(kolom("SELECT CmFaktnr FROM Credop"), QStringList{"99"});
    // One more than the invoices paid in full, for the part payment on 98.
    EXPECT_EQ(tel("DebHist"), g.debiteuren + 1);
    EXPECT_EQ(tel("CredHist"), g.crediteuren);
    EXPECT_EQ(tel("bnkbkrg") + tel("bnkboek"), 0);
}

// Covers a single item, exactly a full group, one more than a group, and two full groups with
// three left over; a slip at a group's edge would leave a paid item or delete too many.
INSTANTIATE_TEST_SUITE_P(
    Afschriften, BetaaldePosten,
    ::testing::Values(Wisgroep{"Een", 1, 0}, Wisgroep{"EenGroep", OpenPosten::WisGroep, 1},
                      Wisgroep{"GroepEnEen", OpenPosten::WisGroep + 1, OpenPosten::WisGroep},
                      Wisgroep{"TweeGroepenEnMeer", 2 * OpenPosten::WisGroep + 3, 0}),
    [](const ::testing::TestParamInfo<Wisgroep>& i) { return std::string(i.param.naam); });

// A statement paying an invoice that is not open stays whole with its payments in transit;
// the next statement is processed and the period row stays.
TEST_F(Afschriften, NietOpenFactuurLaatHetAfschriftStaan)
{
    b().openPostDebiteur(500, 101, Lijndatum, 100, {{"DmValBedr", 100}});
    // The line on 8000 could be booked by itself, but invoice 999 holds up the whole statement:
    // one line without the other would not match the bank's 300.
    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 0, 300)
        .grootboek(Lijndatum, "8000", 0, 200, thuis(0, 200))
        .debiteur(Lijndatum, 500, 999, 0, 100, thuis(0, 100))
        .onderwegDebiteur(500, 999, 100);
    b().afschrift(DagboekSoort::Bank, Bank, 2, "1100", 300, 400)
        .debiteur(Lijndatum, 500, 101, 0, 100, thuis(0, 100))
        .onderwegDebiteur(500, 101, 100);
    // paid in full by statement 3 already: not open any more for statement 4
    b().afschrift(DagboekSoort::Bank, Bank, 3, "1100", 400, 500)
        .debiteur(Lijndatum, 500, 101, 0, 100, thuis(0, 100));
    Ronde ronde;
    verwerk(ronde, bank(), Bank);

    // The second message arises within the run: statement 2 has just settled 101, so statement 3
    // finds it no longer open.
    EXPECT_EQ(ronde.meldingen, QStringList({"Factuurnummer 999 is al betaald!",
                                            "Factuurnummer 101 is al betaald!"}));
    EXPECT_EQ(mutaties(), QStringList({"1100 D 100,00", "1300 C 100,00"}));
    // Statements 1 and 3 stay, and with them the period's header row checked below.
    EXPECT_EQ(tel("bnkboek"), 2);
    EXPECT_EQ(tel("bnkbkrg", "Afschriftnr = 1"), 2);
    EXPECT_EQ(tel("BowDeb", "DmFaktnr = 999"), 1);
    EXPECT_EQ(tel("bnkhfd"), 1);
    EXPECT_EQ(tel("HmHFbkmg"), 1);
}

// A period longer than a block of lines: a statement with more lines than a block is planned
// alone and pays invoice 101; the next block meets 101 again, no longer open, and leaves that
// statement whole while the statement beside it in the same block is processed.
TEST_F(Afschriften, PeriodeOverMeerdereBlokken)
{
    constexpr int blok = int(AfschriftVerwerking::Blok);
    b().openPostDebiteur(500, 101, Lijndatum, 100, {{"DmValBedr", 100}});
    Bedrijf s = b();
    // One debtor line and blok ledger lines, thus one more than a block; 100 and blok times 1 give
    // the closing balance.
    rix::test::Afschrift eerste = s.afschrift(DagboekSoort::Bank, Bank, 1, "1100", 0, blok + 100);
    eerste.debiteur(Lijndatum, 500, 101, 0, 100, thuis(0, 100)).onderwegDebiteur(500, 101, 100);
    for (int i = 0; i < blok; ++i)
        eerste.grootboek(Lijndatum, "8000", 0, 1, thuis(0, 1));
    b().afschrift(DagboekSoort::Bank, Bank, 2, "1100", blok + 100, blok + 200)
        .debiteur(Lijndatum, 500, 101, 0, 100, thuis(0, 100))
        .onderwegDebiteur(500, 101, 100);
    b().afschrift(DagboekSoort::Bank, Bank, 3, "1100", blok + 200, blok + 205)
        .grootboek(Lijndatum, "8000", 0, 5, thuis(0, 5));
    Ronde ronde;
    verwerk(ronde, bank(), Bank);

    EXPECT_EQ(ronde.meldingen, QStringList{"Factuurnummer 101 is al betaald!"});
    // Statements 1 and 3 share one bank mutation: blok + 100 and 5. The second payment on 101 adds
    // nothing to 1300.
    EXPECT_EQ(mutaties("Rekeningnummer <> '8000'"),
              QStringList({"1100 D " + txt(blok + 105), "1300 C 100,00"}));
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '8000'"), blok + 1);
    // blok lines of 1 and one of 5. The sum comes back as a double, so it is compared through
    // Money.
    EXPECT_EQ(
        Money::fromDouble(
            waarde("SELECT SUM(BedragNL) FROM gmmut WHERE Rekeningnummer = '8000'").toDouble())
            .toString(),
        txt(blok + 5));
    EXPECT_EQ(tel("Debop"), 0);
    EXPECT_EQ(tel("DebHist", "HdFaktnr = 101 AND HdBedr = -100"), 1);
    EXPECT_EQ(tel("DebHist"), 1);
    EXPECT_EQ(tel("HmHFbkmg"), 2);
    // The blok + 1 lines of statement 1 and the single line of statement 3.
    EXPECT_EQ(tel("HmRGbkmg"), blok + 2);
    EXPECT_EQ(tel("bnkboek", "Afschriftnr = 2"), 1);
    EXPECT_EQ(tel("bnkboek") + tel("bnkbkrg"), 2);
    EXPECT_EQ(tel("BowDeb", "Afschriftnr = 2"), 1);
    EXPECT_EQ(tel("BowDeb"), 1);
}

TEST_F(Afschriften, FoutBijDeHistorieRoltDePeriodeTerug)
{
    b().openPostDebiteur(500, 101, Lijndatum, 100, {{"DmValBedr", 100}});
    b().afschrift(DagboekSoort::Bank, Bank, 1, "1100", 0, 100)
        .debiteur(Lijndatum, 500, 101, 0, 100, thuis(0, 100))
        .onderwegDebiteur(500, 101, 100);
    // Makes inserts into the line history fail with this text, so the error arises inside the
    // period's run and everything written by then must be taken back.
    weigerInvoer("HmRGbkmg", "Schijf vol");
    Ronde ronde;
    // Caught by hand to look into the message, which holds the database's text and ends with the
    // program's own sentence. Getting past the run without an exception counts as a failure.
    try {
        verwerk(ronde, bank(), Bank);
        ADD_FAILURE() << "no error";
    } catch (const VerwerkFout& e) {
        EXPECT_TRUE(e.melding().contains("Schijf vol"));
        EXPECT_TRUE(e.melding().endsWith(
            "Kan huidige record niet wegschrijven naar het historische mutatiebestand!"));
    }
    EXPECT_EQ(tel("gmmut") + tel("DebHist") + tel("HmHFbkmg"), 0);
    // Null shows that the payment on the item was undone as well, not set to 0.
    EXPECT_EQ(tel("Debop", "DmBetBedr IS NULL"), 1);
    // One line, one payment in transit and one period row, just as seeded.
    EXPECT_EQ(tel("bnkbkrg") + tel("BowDeb") + tel("bnkhfd"), 3);
}

// The giro list holds only "Postbank" journals; its history rows are type "P".
TEST_F(Afschriften, GiroboekAlleenPostbank)
{
    const auto giro = AfschriftVerwerking::algemeen(
        rix::data::algemeenTabelSet(rix::data::AlgemeenBoek::Giro, true));
    b().afschrift(DagboekSoort::Postbank, {31, 2024, 3}, 1, "1200", 0, 20)
        .grootboek(Lijndatum, "8000", 0, 20, thuis(0, 20));
    // This one is in the giro tables but under journal 30. It appears in the list, which goes by
    // tables, and is passed over when the periods are processed by kind of journal.
    b().afschrift(DagboekSoort::Postbank, Bank, 1, "1100", 0, 20) // a bank journal's code
        .grootboek(Lijndatum, "8000", 0, 20, thuis(0, 20));
    db().Execute("UPDATE Girohfd SET Afgedrukt = 'J'");
    const auto lijst = nogTeVerwerken(db(), giro.tabellen);
    ASSERT_EQ(lijst.size(), 2);
    Ronde ronde;
    AfschriftVerwerking v(db(), giro, Rekeningen);
    verwerkPerioden(db(), v, giro.tabellen, giro.dagboekSoort(), lijst, ronde.kernvragen());
    EXPECT_EQ(tel("HmHFbkmg", "Type = 'P' AND Dagboekkode = 31"), 1);
    EXPECT_EQ(tel("Giroboek"), 1); // the bank journal's statement stays
    EXPECT_EQ(mutaties(), QStringList({"8000 C 20,00", "1200 D 20,00"}));
}

// ---------------------------------------------------------------- memorial

TEST_F(Afschriften, MemoriaalGrootboekEnRelatieregels)
{
    // The booking below balances at 605: 250 + 52,50 + 302,50 debit against twice 302,50 credit.
    b().openPostCrediteur(700, 9001, Lijndatum, 302.5, {{"CmValBedr", 302.5}});
    // 100 foreign at 2,5 with 21 VAT: 250 + 52,50 on the debit side
    b().memoriaal(Mem, 1)
        .grootboek(Lijndatum, "4000", 250, 0,
                   {{"DebetV", 100},
                    {"Koers", 2.5},
                    {"Per", 1},
                    {"BtwKode", 2},
                    {"BtwBedrag", 21},
                    {"Kostenplaats", 3},
                    {"AANTAL", 4}})
        .grootboek(Lijndatum, "1600", 0, 302.5, {{"CreditV", 302.5}})
        .crediteur(Lijndatum, 700, 9001, 302.5, 0, {{"DebetV", 302.5}, {"Rekeningnummer", "1600"}})
        .onderwegCrediteur(700, 9001, 302.5)
        .grootboek(Lijndatum, "8000", 0, 302.5, {{"CreditV", 302.5}});
    Ronde ronde;
    verwerk(ronde, AfschriftVerwerking::memoriaal(), Mem);

    // The memorial asks for no dates.
    EXPECT_TRUE(ronde.vragen.isEmpty());
    // The creditor line books its own debit of 302,50 on 1600 beside the credit of the ledger
    // line; no total is added at the end.
    EXPECT_EQ(mutaties(), QStringList({"4000 D 250,00", "1500 D 52,50", "1600 C 302,50",
                                       "1600 D 302,50", "8000 C 302,50"}));
    EXPECT_EQ(waarde("SELECT Kostenplaats FROM gmmut WHERE Rekeningnummer = '4000'").toInt(), 3);
    EXPECT_EQ(waarde("SELECT Aantal FROM gmmut WHERE Rekeningnummer = '4000'").toInt(), 4);
    EXPECT_EQ(waarde("SELECT Boeksoort FROM gmmut WHERE Rekeningnummer = '4000'").toString(),
              "MEM");
    // A memorial has no opening or closing balance, so the history leaves them null.
    EXPECT_EQ(tel("HmHFbkmg", "Type = 'M' AND BeginSaldo IS NULL AND EindSaldo IS NULL"), 1);
    EXPECT_EQ(tel("HmRGbkmg", "Type = 'M' AND Aantal = 4 AND Debet = 250 AND DebetV = 100"), 1);
    EXPECT_EQ(tel("Credop") + tel("BowCred") + tel("Memboek") + tel("Memrg") + tel("Memhfd"), 0);
}

TEST_F(Afschriften, MemoriaalBoekingMetBetaaldeFactuurBlijftStaan)
{
    // The test opens no item for 4711. An invoice that is not found gives the same message as one
    // already paid, and the line on 8000 stays unbooked with it.
    b().memoriaal(Mem, 1)
        .debiteur(Lijndatum, 500, 4711, 0, 100, {{"CreditV", 100}, {"Rekeningnummer", "1300"}})
        .grootboek(Lijndatum, "8000", 100, 0, {{"DebetV", 100}});
    Ronde ronde;
    verwerk(ronde, AfschriftVerwerking::memoriaal(), Mem);
    EXPECT_EQ(ronde.meldingen, QStringList{"Factuurnummer 4711 is al betaald!"});
    EXPECT_EQ(tel("gmmut"), 0);
    EXPECT_EQ(tel("Memrg"), 2);
}

// One run takes every booking of the period, whatever it looks up and writes meanwhile (on the
// server a look-up during the read once ended the run after the first booking).
TEST_F(Afschriften, MemoriaalHonderdBoekingenInEenRonde)
{
    Bedrijf s = b();
    // Booking n holds n on both sides, so each balances by itself. The hundred lines on an account
    // share their date and have no invoice number, so the key also demands a hundred different
    // Volgnr values.
    for (int n = 1; n <= 100; ++n)
        s.memoriaal(Mem, n).grootboek(Lijndatum, "4000", n, 0).grootboek(Lijndatum, "8000", 0, n);
    Ronde ronde;
    verwerk(ronde, AfschriftVerwerking::memoriaal(), Mem);
    EXPECT_EQ(tel("HmHFbkmg"), 100);
    EXPECT_EQ(tel("HmRGbkmg"), 200);
    EXPECT_EQ(tel("gmmut"), 200);
    EXPECT_EQ(tel("Memboek") + tel("Memrg") + tel("Memhfd"), 0);
}

// A line without an invoice number is document 0 in the ledger, never empty: two on one account
// and date are Volgnr 0 and 1, and a later run goes on after them instead of writing the key
// again.
TEST_F(Afschriften, RegelZonderFactuurnummerIsBoekstukNul)
{
    b().memoriaal(Mem, 1)
        .grootboek(Lijndatum, "4000", 10, 0)
        .grootboek(Lijndatum, "4000", 5, 0)
        .grootboek(Lijndatum, "8000", 0, 15);
    Ronde ronde;
    verwerk(ronde, AfschriftVerwerking::memoriaal(), Mem);
    EXPECT_EQ(kolom("SELECT Volgnr FROM gmmut WHERE Rekeningnummer = '4000' AND Boekstuknr = 0 "
                    "ORDER BY Volgnr"),
              QStringList({"0", "1"}));

    // The April booking keeps the same line date, so its line on 4000 falls under the same
    // account, date and document as the two of March; the numbering must go on at 2.
    const Batch april{40, 2024, 4};
    b().memoriaal(april, 1).grootboek(Lijndatum, "4000", 7, 0).grootboek(Lijndatum, "8000", 0, 7);
    verwerk(ronde, AfschriftVerwerking::memoriaal(), april);
    EXPECT_EQ(kolom("SELECT Volgnr FROM gmmut WHERE Rekeningnummer = '4000' AND Boekstuknr = 0 "
                    "ORDER BY Volgnr"),
              QStringList({"0", "1", "2"}));
    EXPECT_EQ(tel("gmmut", "Boekstuknr IS NULL"), 0);
}

// The check returns an empty text when the accounts it needs are filled, otherwise the message to
// show. Which accounts are needed depends on the kind of run.
TEST(AfschriftVoorwaarden, OntbrekendeBedrijfsrekeningen)
{
    EXPECT_TRUE(
        AfschriftVerwerking::ontbrekendeRekeningen(AfschriftVerwerking::Algemeen, Rekeningen)
            .isEmpty());
    // Only the creditors' account is blank, yet the message names both of the pair.
    EXPECT_TRUE(AfschriftVerwerking::ontbrekendeRekeningen(AfschriftVerwerking::Algemeen,
                                                           {"1300", "", "8950", "8900"})
                    .contains("rekening debiteuren en rekening crediteuren"));
    // The discount and the rate differences account form a group in the general run, so the
    // message for a blank 8950 also names the other, though 8900 is filled.
    EXPECT_TRUE(AfschriftVerwerking::ontbrekendeRekeningen(AfschriftVerwerking::Algemeen,
                                                           {"1300", "1600", "", "8900"})
                    .contains("Bet.korting"));
    // the memorial has no payment discount
    EXPECT_TRUE(AfschriftVerwerking::ontbrekendeRekeningen(AfschriftVerwerking::Memoriaal,
                                                           {"1300", "1600", "", "8900"})
                    .isEmpty());
    EXPECT_EQ(AfschriftVerwerking::ontbrekendeRekeningen(AfschriftVerwerking::Memoriaal,
                                                         {"1300", "1600", "8950", ""}),
              "U moet eerst in de bedrijfskonstanten de rekening voor koersverschillen opgeven "
              "voordat we verder kunnen gaan !");
    // all that is missing in one message, not one after the other
    EXPECT_EQ(AfschriftVerwerking::ontbrekendeRekeningen(AfschriftVerwerking::Algemeen,
                                                         {"1300", "", "", "8900"}),
              "U moet eerst in de bedrijfskonstanten rekening debiteuren en rekening crediteuren "
              "opgeven voordat we verder kunnen gaan !\rU moet eerst in de bedrijfskonstanten de "
              "rekening voor koersverschillen en grootboekrekening Bet.korting opgeven voordat we "
              "verder kunnen gaan !");
}

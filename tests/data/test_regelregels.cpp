// The memorial and statement rules on the module's own components, with a fake screen.
#include "data/boekingopslag.h"
#include "data/invoerstatus.h"
#include "data/myerrors.h"
#include "data/regelregels.h"
#include "invoer_fixture.h"
#include "platform/db/backend.h"
#include "platform/sys/clock.h"
#include "support/testresponder.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using rix::data::InvoerLid;
using rix::data::RegelBedragen;
using rix::data::Zijde;
using rix::sys::Money;
using rix::ui::Button;

namespace
{

// Plays the entry screen for the rules. They work on its amounts and call it back to recalculate,
// and the tests read the outcome from its public members. It keeps a reference to the lines, so
// the data set must outlive it.
class NepScherm : public rix::data::RegelInvoerScherm
{
public:
    NepScherm(rix::db::DataSet& regels, InvoerLid lid) : regels_(regels), lid_(lid) {}
    bool InvoegModus() const override { return invoeg; }
    bool WijzigModus() const override { return false; }
    // Returned by reference: what the rules write into the slots is what Berekentotaal adds up and
    // the tests inspect.
    RegelBedragen& Bedragen() override { return bedragen; }
    void Initbedrag() override
    {
        // Reloading comes first, because the totals are sums over bedragen and would otherwise be
        // those of the lines before.
        rix::data::HerlaadRegelBedragen(regels_, lid_, bedragen);
        Berekentotaal();
    }
    void Berekentotaal() override
    {
        crediteur = bedragen.Totaal(Zijde::Crediteur);
        debiteur = bedragen.Totaal(Zijde::Debiteur);
    }
    bool invoeg = true;
    RegelBedragen bedragen;
    Money crediteur, debiteur;

private:
    rix::db::DataSet& regels_;
    InvoerLid lid_;
};

// Runs the same tests on the memorial and on the statement tables. SetUp picks the tables and the
// column names for the member under test, so the test bodies speak only of a creditor and a debtor
// side.
class RegelRegelsTest : public InvoerTest, public ::testing::WithParamInterface<InvoerLid>
{
protected:
    void SetUp() override
    {
        InvoerTest::SetUp();
        dm = Hoofddatamodule;
        lid = GetParam();
        const bool mem = lid == InvoerLid::Memoriaal;
        // The statement components are shared by several tables and get their names here, before
        // they are opened below. The memorial components need no such step.
        if (!mem) {
            AlgemeenHoofdPerDagboekTabel = QStringLiteral("bnkhfd");
            AlgemeenHoofdTabel = QStringLiteral("bnkboek");
            AlgemeenRegelTabel = QStringLiteral("bnkbkrg");
            dm->InbAlgemeenperdagboektabel->SetTableName(AlgemeenHoofdPerDagboekTabel);
            dm->InboekenAlgemeenhoofdtabel->SetTableName(AlgemeenHoofdTabel);
            dm->InboekenAlgemeenRegeltabel->SetTableName(AlgemeenRegelTabel);
        }
        periodes = mem ? dm->InbMemperdagboektabel : dm->InbAlgemeenperdagboektabel;
        hoofd = mem ? dm->InboekenMemhoofdtabel : dm->InboekenAlgemeenhoofdtabel;
        regels = mem ? dm->InboekenMemRegeltabel : dm->InboekenAlgemeenRegeltabel;
        // The sides carry different names: the creditor side is DebetV in the memorial and
        // UitGaveV in a statement. The Thuis names are the matching columns in home currency.
        cred = mem ? "DebetV" : "UitGaveV";
        deb = mem ? "CreditV" : "OntvangstV";
        credThuis = mem ? "Debet" : "Uitgave";
        debThuis = mem ? "Credit" : "Ontvangst";

        // Journal 20 numbers automatically with its counter at 41, so its first booking becomes
        // 42. Journal 21 has no counter and covers the other way of numbering.
        dagboek(20, true, 41, QStringLiteral("Kas januari"));
        dagboek(21, false, QVariant());
        // The data are chosen to differ: account 8000 brings VAT code 1 and cost centre 5 while
        // 4000 brings neither, the debtor has the inclusive code 2, and creditor 500 has its own
        // counter account 1600.
        b->btwKode(1, "Hoog exclusief", 21, "Exclusief")
            .btwKode(2, "Hoog inclusief", 21, "Inclusief")
            .btwKode(3, "Nul", 0, "Exclusief")
            .kostenplaats(5, "Kantoor")
            .grootboek("8000", "Omzet",
                       {{"BTWKode", 1}, {"Kostenplaatsrekening", "J"}, {"Kostenplaats", 5}})
            .grootboek("4000", "Kosten", {{"Kostenplaatsrekening", "N"}})
            .debiteur(1200, "Jansen BV", {{"BTW-kode", 2}})
            .crediteur(500, "Smit", {{"Tegenrekening", "1600"}});
        // The company's control accounts. A debtor line ends up on 1300, while creditor 500 goes
        // to its own 1600 and not to 1400.
        dm->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = '1300', RekeningCrediteur = "
                           "'1400' WHERE Nummer = 1"));
        BedrijfsNummer = 1;
        for (int kode : {20, 21})
            rij(periodes->TableName(), {{"Dagboekkode", kode}, {"Boekjaar", 2024}, {"Periode", 3}});

        scherm = std::make_unique<NepScherm>(*regels, lid);
        // The clock stands still on 6 May 2024, so the date proposed for a new line is a fixed
        // text and its year agrees with the financial year 2024 of the periods.
        rix::sys::Clock::fix(QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
        registreer(scherm.get());
        // Opened from master to detail: period, booking, lines. Each detail shows only the rows of
        // the master's current row, so naarPeriode then decides what the other two contain.
        periodes->Open();
        hoofd->Open();
        regels->Open();
        naarPeriode(20);
    }
    void TearDown() override
    {
        // The module must let go of the screen while both still exist; the screen is destroyed
        // with the fixture, and a registered pointer would then dangle.
        registreer(nullptr);
        // The clock is shared by the whole program, so the fixed time is lifted for the tests that
        // follow.
        rix::sys::Clock::fix(std::nullopt);
        InvoerTest::TearDown();
    }

    rix::data::RegelRegels& regelRegels() { return dm->Regels(lid); }
    void registreer(NepScherm* s)
    {
        lid == InvoerLid::Memoriaal ? dm->RegistreerMemInvoer(s) : dm->RegistreerAlgemeenInvoer(s);
    }
    void naarPeriode(int kode)
    {
        // A failing assertion here returns from this helper only. The calling test goes on, with
        // the cursor still on the old period.
        ASSERT_TRUE(periodes->Locate(QStringLiteral("Dagboekkode"), kode));
    }
    // Looks the field up again at each call and acts on the current line. The name must exist,
    // because the result is dereferenced without a check.
    rix::db::Field& v(const char* naam) { return *regels->FieldByName(QLatin1String(naam)); }
    void nieuweBoeking()
    {
        // Append lets the rules fill in the booking number. Post keeps the header in the cache; it
        // reaches the file only through Opslaan.
        hoofd->Append();
        hoofd->Post();
    }
    // A new line with an account and an amount on one side, posted.
    void regel(const char* zijde, const char* bedrag, const char* rekening = "4000")
    {
        regels->Append();
        // The account comes before the amount because it may bring a VAT code: with 8000 a later
        // amount would be taxed under code 1, with 4000 it stays as given.
        v("Rekeningnummer").SetAsString(QString::fromUtf8(rekening));
        v(zijde).SetAsString(QString::fromUtf8(bedrag));
        regels->Post();
    }
    // A line paying invoice faktnr of a debtor ("Debnr") or creditor ("Crednr"), posted.
    void betaal(const char* relatie, int nr, const char* kant, int faktnr, double bedrag)
    {
        regels->Append();
        v("Rekeningnummer").SetAsString("4000");
        v(relatie).SetAsInteger(nr);
        // The debtor brings its own inclusive code. Clearing it after the relation and before the
        // amount keeps the amount whole, so 10 stays 10 and is not split into net and VAT.
        v("BtwKode").Clear();
        v("Faktnr").SetAsInteger(faktnr);
        v(kant).SetAsFloat(bedrag);
        regels->Post();
    }
    // A stored booking of three paying lines; beside it another booking's row on invoice 71
    // and a payment batch's row under its number that is no line of it. Returns its number.
    int opgeslagenBoekingMetRijen()
    {
        nieuweBoeking();
        const int nummer = hoofd->FieldByName(QStringLiteral("Afschriftnr"))->AsInteger();
        betaal("Debnr", 1200, deb, 71, 10);
        betaal("Debnr", 1200, deb, 72, 20);
        betaal("Crednr", 500, cred, 73, 30);
        // An expectation and not an assertion, because ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
        // Another booking pays 5 on invoice 71, on top of the 10 of this booking. Deleting by
        // invoice number instead of by booking and line would take this row along.
        rij(QStringLiteral("BowDeb"), {{"Dagboekkode", 20},
                                       {"Boekjaar", 2024},
                                       {"Periode", 3},
                                       {"Afschriftnr", nummer + 1},
                                       {"Afschriftvolgnr", 1},
                                       {"DmDebnr", 1200},
                                       {"DmFaktnr", 71},
                                       {"DmValBedr", 5}});
        rij(QStringLiteral("BowCred"), {{"Dagboekkode", 20},
                                        {"Boekjaar", 2024},
                                        {"Periode", 3},
                                        {"Afschriftnr", nummer},
                                        {"Afschriftvolgnr", 50},
                                        {"CmCrednr", 500},
                                        {"CmFaktnr", 74},
                                        {"CmValBedr", 8}});
        return nummer;
    }
    // What is left after the booking of opgeslagenBoekingMetRijen() was deleted.
    void alleenAndereRijenOver()
    {
        // Of the three debtor rows only the other booking's 5 on invoice 71 remains, and of the
        // two creditor rows only the 8 on invoice 74. Invoices 75 and 76 matter to the test that
        // changes the booking first; elsewhere they were never paid.
        EXPECT_EQ(b->aantal(QStringLiteral("BowDeb")), 1);
        EXPECT_EQ(b->aantal(QStringLiteral("BowCred")), 1);
        EXPECT_EQ(dm->BowDebiteurBedrag(71, 1200), Money::fromInt(5));
        for (int faktnr : {72, 75, 76})
            EXPECT_EQ(dm->BowDebiteurBedrag(faktnr, 1200), Money()) << faktnr;
        EXPECT_EQ(dm->BowCrediteurBedrag(73, 500), Money());
        EXPECT_EQ(dm->BowCrediteurBedrag(74, 500), Money::fromInt(8));
        EXPECT_EQ(b->aantal(regels->TableName()), 0);
        EXPECT_EQ(b->aantal(hoofd->TableName()), 0);
    }

    THoofddatamodule* dm = nullptr;
    InvoerLid lid{};
    // The tables belong to the module and are only borrowed here. The screen below is owned by the
    // fixture.
    rix::db::Table *periodes{}, *hoofd{}, *regels{};
    const char *cred{}, *deb{}, *credThuis{}, *debThuis{};
    std::unique_ptr<NepScherm> scherm;
};

} // namespace

TEST_P(RegelRegelsTest, BoekingsnummerUitDeTellerEnDeTellerAlleenBijOpslaan)
{
    // The number is the counter plus one, 41 + 1 = 42, but the counter itself moves only when the
    // booking is saved, so a cancelled booking leaves no gap.
    nieuweBoeking();
    EXPECT_EQ(hoofd->FieldByName("Afschriftnr")->AsInteger(), 42);
    EXPECT_EQ(teller(20), 41); // posting the header moves nothing
    regel(cred, "10");
    EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
    EXPECT_EQ(teller(20), 42);

    // a booking typed as 50 leaves the counter; a cancelled one moves nothing
    hoofd->Append();
    // Typed over the proposed 43. Since 50 is not the counter's next number, saving it leaves the
    // counter at 42 and the next booking is still offered 43, not 51.
    hoofd->FieldByName("Afschriftnr")->SetAsInteger(50);
    hoofd->Post();
    dm->Opslag().Opslaan(lid);
    EXPECT_EQ(teller(20), 42);
    nieuweBoeking();
    EXPECT_EQ(hoofd->FieldByName("Afschriftnr")->AsInteger(), 43);
    dm->Opslag().Annuleren(lid);
    EXPECT_EQ(teller(20), 42);

    // without automatic numbering each batch counts on from its last booking
    naarPeriode(21);
    nieuweBoeking();
    EXPECT_EQ(hoofd->FieldByName("Afschriftnr")->AsInteger(), 1);
    // The first booking has only been posted, not saved, and still counts: the next number takes
    // the cached headers into account.
    nieuweBoeking();
    EXPECT_EQ(hoofd->FieldByName("Afschriftnr")->AsInteger(), 2);
}

TEST_P(RegelRegelsTest, NieuweRegelKrijgtDatumOmschrijvingEnNummer)
{
    nieuweBoeking();
    regels->Append();
    EXPECT_EQ(v("Afschriftvolgnr").AsInteger(), 1);
    // The date comes from the fixed clock, the description from the journal, and the rate starts
    // at 1.
    EXPECT_EQ(v("DatumTemp").AsString(), QStringLiteral("06-05-2024"));
    EXPECT_EQ(v("Datum").AsDate(), QDate(2024, 5, 6));
    EXPECT_EQ(v("Omschrijving").AsString(), QStringLiteral("Kas januari"));
    EXPECT_EQ(v("Koers").AsFloat(), 1.0);
    EXPECT_TRUE(rix::data::invoerStatus().RegelToegevoegd);
    v("Rekeningnummer").SetAsString("4000");
    v("DatumTemp").SetAsString("03-02-2024");
    regels->Post();
    regels->Append();
    EXPECT_EQ(v("Afschriftvolgnr").AsInteger(), 2);
    EXPECT_EQ(v("Datum").AsDate(), QDate(2024, 2, 3));
    // The new line is counted from Append on, before it is posted, so cancelling must lower the
    // count again and reset the flag.
    EXPECT_EQ(scherm->bedragen.LaatsteRegel, 2);
    regels->Cancel();
    EXPECT_FALSE(rix::data::invoerStatus().RegelToegevoegd);
    EXPECT_EQ(scherm->bedragen.LaatsteRegel, 1);
}

TEST_P(RegelRegelsTest, DatumAanvullingEnBoekjaarvraag)
{
    nieuweBoeking();
    regels->Append();
    // A date without a year gets the booking year: 0302 becomes 03-02-2024. With another year the
    // user is asked; Yes puts in 2024 and No keeps 2023. Seven digits form no date and stay as
    // typed.
    struct Geval {
        const char* getypt;
        Button antwoord;
        const char* datum;
    } gevallen[] = {
        {"0302", Button::None, "03-02-2024"},   {"030223", Button::Yes, "03-02-2024"},
        {"03-02-23", Button::No, "03-02-2023"}, {"030299", Button::Yes, "03-02-2024"},
        {"0302202", Button::None, "0302202"},
    };
    for (const auto& g : gevallen) {
        // A new responder for each case, so an answer that was not used cannot serve the next
        // question. Button::None prepares no answer, as no question is expected.
        rix::ui::TestResponder responder;
        if (g.antwoord != Button::None)
            responder.answer(g.antwoord, QStringLiteral("Het boekingsdatum komt niet overeen"));
        try {
            v("DatumTemp").SetAsString(QString::fromUtf8(g.getypt));
        } catch (const std::exception&) {
            // a text that does not convert is reported; its Datum is emptied
        }
        EXPECT_EQ(v("DatumTemp").AsString(), QString::fromUtf8(g.datum)) << g.getypt;
    }
    // Left by the last case, 0302202: the text that did not convert stays visible while the date
    // behind it is empty, and the following Post relies on that to refuse the line.
    EXPECT_TRUE(v("Datum").IsNull());
    v("Rekeningnummer").SetAsString("4000");
    EXPECT_ANY_THROW(regels->Post()); // refused at post instead of keeping another date
    // An emptied text is allowed and empties the date as well, without an error.
    v("DatumTemp").SetAsString("");
    EXPECT_TRUE(v("Datum").IsNull());

    // a form the completion does not know goes on as typed, for the date check to judge
    v("DatumTemp").SetText("1-1-1");
    EXPECT_EQ(v("DatumTemp").AsString(), QStringLiteral("1-1-1"));
    EXPECT_EQ(v("Datum").AsDate(), QDate(2001, 1, 1));
    EXPECT_ANY_THROW(v("DatumTemp").SetText("0-0-0"));
    EXPECT_TRUE(v("Datum").IsNull());
    // a date too long for its text is refused, not cut to another date
    v("DatumTemp").SetText("01-01-2024");
    // One character longer than a full dd-mm-yyyy. Cut to that length it would read 01-01-9999,
    // which is a date too, so cutting would go unnoticed.
    EXPECT_THROW(v("DatumTemp").SetText("01-01-99999"), rix::db::ConversionError);
    EXPECT_EQ(v("DatumTemp").AsString(), QStringLiteral("01-01-2024"));
    EXPECT_EQ(v("Datum").AsDate(), QDate(2024, 1, 1));
}

TEST_P(RegelRegelsTest, OpgeslagenRegelZonderGetypteDatumHoudtZijnDatum)
{
    // a stored line whose date text is empty, as an older file holds them
    nieuweBoeking();
    regel(cred, "10");
    ASSERT_EQ(dm->Opslag().Opslaan(lid), QString());
    // Goes round the data set to make the state of an older file, so the lines must be refreshed
    // before they show it.
    QSqlQuery sql(db().connection());
    ASSERT_TRUE(sql.exec(QStringLiteral("UPDATE %1 SET DatumTemp = NULL, Datum = '2024-02-03'")
                             .arg(rix::db::Database::sqlTableName(regels->TableName()))));
    regels->Refresh();
    ASSERT_EQ(v("Datum").AsDate(), QDate(2024, 2, 3));

    regels->Edit();
    // Only the description changes. Post must not work the date out again from the empty text, or
    // the stored date would be lost.
    v("Omschrijving").SetAsString("Alleen de omschrijving");
    regels->Post();
    EXPECT_EQ(v("Datum").AsDate(), QDate(2024, 2, 3));
    ASSERT_EQ(dm->Opslag().Opslaan(lid), QString());
    // Read from the file itself, so the check does not depend on what the data set still holds.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT Datum FROM %1")
                                   .arg(rix::db::Database::sqlTableName(regels->TableName())))
                  .toString(),
              QStringLiteral("2024-02-03"));
}

// Two lines whose total no amount can hold: refused with a Dutch message, never a wrapped sum.
TEST_P(RegelRegelsTest, TotaalVoorbijHetGrootsteBedragWordtGeweigerd)
{
    nieuweBoeking();
    // A single amount of this size still fits and is totalled as usual; two of them would make
    // 1,800,000,000,000,000.
    regel(cred, "900000000000000");
    EXPECT_EQ(scherm->crediteur, Money::fromInt(900000000000000));
    regels->Append();
    v("Rekeningnummer").SetAsString("4000");
    try {
        // The refusal may come when the amount is entered or when the line is posted, so both
        // stand inside the try.
        v(cred).SetAsString("900000000000000");
        regels->Post();
        ADD_FAILURE() << "a total past the largest amount was taken";
    } catch (const std::range_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(u"Bedrag te groot")) << e.what();
    }
    // Where the exception arose decides whether a line is still being edited. Only then is there
    // something to cancel, after which the total must be that of the first line again.
    if (regels->State() != rix::db::DataSetState::Browse)
        regels->Cancel();
    EXPECT_EQ(scherm->crediteur, Money::fromInt(900000000000000));
}

TEST_P(RegelRegelsTest, BtwSplitsingEnSlots)
{
    nieuweBoeking();
    // With an exclusive code the typed amount is net: 100 gives 21 VAT and a slot of 121. With an
    // inclusive code it is gross: 121 is split into 100 and 21. On the debtor side the VAT is
    // stored negative, yet the slot stays positive.
    struct Geval {
        bool crediteurZijde;
        int kode;
        const char* getypt;
        const char* btw;
        const char* vreemd;
        const char* slot;
    } gevallen[] = {
        {true, 1, "100", "21", "100", "121"},
        {true, 2, "121", "21", "100", "121"},
        {false, 1, "100", "-21", "100", "121"},
        {false, 2, "121", "-21", "100", "121"},
    };
    // Summed from the expected slots, not from the screen, so the totals are checked
    // independently: 121 + 121 = 242 on each side.
    Money totaalCred, totaalDeb;
    int nr = 0;
    for (const auto& g : gevallen) {
        const char* zijde = g.crediteurZijde ? cred : deb;
        regels->Append();
        ++nr;
        // Setting the account later would be a risk to the case, since an account may replace the
        // VAT code chosen for it.
        v("Rekeningnummer").SetAsString("4000"); // an account without code: set first
        v("BtwKode").SetAsInteger(g.kode);
        v(zijde).SetAsString(QString::fromUtf8(g.getypt));
        EXPECT_EQ(v("BtwBedrag").AsCurrency(), geld(g.btw)) << nr;
        EXPECT_EQ(v(zijde).AsCurrency(), geld(g.vreemd)) << nr;
        EXPECT_EQ(v(g.crediteurZijde ? credThuis : debThuis).AsCurrency(), geld(g.vreemd)) << nr;
        const Zijde z = g.crediteurZijde ? Zijde::Crediteur : Zijde::Debiteur;
        EXPECT_EQ(scherm->bedragen.Slot(nr, z), geld(g.slot)) << nr;
        regels->Post();
        (g.crediteurZijde ? totaalCred : totaalDeb) += geld(g.slot);
    }
    EXPECT_EQ(scherm->crediteur, totaalCred);
    EXPECT_EQ(scherm->debiteur, totaalDeb);

    // rate 2,5 on 10 with 21 % exclusive: home 25, slot 30,25; a zero-percent code
    regels->Append();
    // The rate is set before code and amount: 10 x 2,5 = 25 at home, plus 21 % of 25 = 5,25, makes
    // the slot 30,25.
    v("Koers").SetAsFloat(2.5);
    v("BtwKode").SetAsInteger(1);
    v(cred).SetAsFloat(10);
    EXPECT_EQ(v(credThuis).AsCurrency(), Money::fromInt(25));
    EXPECT_EQ(scherm->bedragen.Slot(5, Zijde::Crediteur), geld("30,25"));
    // the rate changes: the side without amount has slot 0 and no home amount
    v("Koers").SetAsFloat(1.23456);
    // Worked out again from the foreign amount and rounded to cents: 10 x 1,23456 = 12,3456
    // becomes 12,35.
    EXPECT_EQ(v(credThuis).AsCurrency(), geld("12,35"));
    EXPECT_TRUE(v(debThuis).isEmpty());
    EXPECT_EQ(scherm->bedragen.Slot(5, Zijde::Debiteur), Money());
    regels->Cancel();

    regels->Append();
    v("BtwKode").SetAsInteger(3);
    v(cred).SetAsFloat(10);
    // The two members differ under a zero-percent code: the memorial leaves the VAT amount empty,
    // a statement stores 0.
    if (lid == InvoerLid::Memoriaal)
        EXPECT_TRUE(v("BtwBedrag").isEmpty());
    else
        EXPECT_EQ(v("BtwBedrag").AsCurrency(), Money());
    regels->Cancel();
}

TEST_P(RegelRegelsTest, InclusieveSplitsingGebeurtEenmaal)
{
    nieuweBoeking();
    regels->Append();
    v("Rekeningnummer").SetAsString("4000");
    // The amount is entered before the debtor, so the split is set off by the relation's code and
    // not by the amount: 121 becomes 100 net and -21 VAT.
    v(deb).SetAsFloat(121);
    v("Debnr").SetAsInteger(1200); // the debtor's inclusive code splits once
    EXPECT_EQ(v("BtwBedrag").AsCurrency(), Money::fromInt(-21));
    EXPECT_EQ(v(deb).AsCurrency(), Money::fromInt(100));
    // Entering the same debtor again must not split the net 100 a second time, which would leave
    // about 82,64.
    v("Debnr").SetAsInteger(1200);
    v("BtwKode").SetAsInteger(2); // the same code again: nothing
    EXPECT_EQ(v(deb).AsCurrency(), Money::fromInt(100));
    // another code starts from the gross amount
    v("BtwKode").SetAsInteger(1);
    // Changing the code first undoes the split, 100 + 21 = 121, and then applies the exclusive
    // code: 21 % of 121 is 25,41 and the slot becomes 146,41.
    EXPECT_EQ(v(deb).AsCurrency(), Money::fromInt(121));
    EXPECT_EQ(v("BtwBedrag").AsCurrency(), geld("-25,41"));
    EXPECT_EQ(scherm->bedragen.Slot(1, Zijde::Debiteur), geld("146,41"));
    regels->Cancel();
}

TEST_P(RegelRegelsTest, RelatieRekeningEnTegenrekening)
{
    nieuweBoeking();
    regels->Append();
    v("Rekeningnummer").SetAsString("8000"); // cost-centre account with VAT code 1
    EXPECT_EQ(v("BtwKode").AsInteger(), 1);
    EXPECT_EQ(v("Kostenplaats").AsInteger(), 5);
    EXPECT_TRUE(KostenplaatsVerplicht);
    v("Rekeningnummer").SetAsString("4000");
    // The cost centre and its obligation belong to the account, so both go when an account without
    // them is chosen.
    EXPECT_TRUE(v("Kostenplaats").isEmpty());
    EXPECT_FALSE(KostenplaatsVerplicht);

    v("Debnr").SetAsInteger(1200);
    v("BtwKode").Clear(); // the debtor's inclusive code would make the 50 net
    v("Faktnr").SetAsInteger(77);
    EXPECT_TRUE(rix::data::invoerStatus().FaktnrGewijzigd);
    v(deb).SetAsFloat(50);
    v("AfbKode").SetAsInteger(3);
    regels->Post();
    // Post replaces the typed 4000: a debtor line is booked on the relation's control account. The
    // flag stays false because the account comes from the company and not from the relation.
    EXPECT_EQ(v("Rekeningnummer").AsString(), QStringLiteral("1300")); // company's control
    EXPECT_FALSE(v("WelTegenrekening").AsBoolean());
    EXPECT_EQ(v("AfbKode").AsInteger(), 3);
    // The payment in transit exists as soon as the line is posted, before the booking is saved.
    EXPECT_EQ(dm->BowDebiteurBedrag(77, 1200), Money::fromInt(50));

    // a zero amount on an invoice line is refused and the invoice emptied
    regels->Edit();
    // The exception does not only refuse the 0: it keeps the 50 and empties the invoice number,
    // which is why 77 is entered again below.
    EXPECT_THROW(v(deb).SetAsFloat(0), EMyIsAfgeboekt);
    EXPECT_TRUE(v("Faktnr").isEmpty());
    EXPECT_EQ(v(deb).AsCurrency(), Money::fromInt(50));
    v("Faktnr").SetAsInteger(77);

    // emptying the debtor empties the debtor side and its row of payments in transit
    v("Koers").SetAsFloat(2);
    v("Debnr").Clear();
    EXPECT_TRUE(v(deb).isEmpty());
    EXPECT_TRUE(v("Faktnr").isEmpty());
    EXPECT_TRUE(v("BtwKode").isEmpty());
    EXPECT_EQ(v("Koers").AsFloat(), 1.0);
    EXPECT_TRUE(v("Rekeningnummer").isEmpty());
    EXPECT_EQ(dm->BowDebiteurBedrag(77, 1200), Money());

    // a creditor with its own counter account
    v("Crednr").SetAsInteger(500);
    v(cred).SetAsFloat(20);
    regels->Post();
    EXPECT_EQ(v("Rekeningnummer").AsString(), QStringLiteral("1600"));
    EXPECT_TRUE(v("WelTegenrekening").AsBoolean());

    // a ledger line loses its write-off code
    regels->Edit();
    v("Crednr").Clear();
    v("Rekeningnummer").SetAsString("4000");
    v(cred).SetAsFloat(20);
    // The same code 3 survived on the invoice line above. Here the line has no relation any more,
    // so Post drops it.
    v("AfbKode").SetAsInteger(3);
    regels->Post();
    EXPECT_TRUE(v("AfbKode").isEmpty());
}

TEST_P(RegelRegelsTest, VerwijderenHernummertEnAnnulerenZetAllesTerug)
{
    nieuweBoeking();
    for (int i = 1; i <= 3; ++i) {
        regels->Append();
        v("Rekeningnummer").SetAsString("4000");
        v("Debnr").SetAsInteger(1200);
        v("BtwKode").Clear();
        v("Faktnr").SetAsInteger(70 + i);
        v(deb).SetAsFloat(10 * i);
        regels->Post();
    }
    EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
    EXPECT_EQ(scherm->debiteur, Money::fromInt(60));

    // delete line 2: line 3 becomes 2 with its row
    ASSERT_TRUE(regels->Locate("Afschriftvolgnr", 2));
    regels->Delete();
    EXPECT_EQ(regels->RecordCount(), 2);
    EXPECT_EQ(scherm->bedragen.LaatsteRegel, 2);
    EXPECT_EQ(scherm->debiteur, Money::fromInt(40));
    EXPECT_EQ(dm->BowDebiteurBedrag(72, 1200), Money());
    EXPECT_EQ(dm->BowDebiteurBedrag(73, 1200), Money::fromInt(30));

    // cancel: line and row come back
    dm->Opslag().Annuleren(lid);
    regels->Refresh();
    EXPECT_EQ(regels->RecordCount(), 3);
    EXPECT_EQ(dm->BowDebiteurBedrag(72, 1200), Money::fromInt(20));

    ASSERT_TRUE(regels->Locate("Afschriftvolgnr", 2));
    regels->Delete();
    EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM BowDeb")).toInt(), 2);
    // The row in the file must carry the new line number. With the old 3 it would no longer belong
    // to the line that pays invoice 73.
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT Afschriftvolgnr FROM BowDeb WHERE DmFaktnr = 73"))
            .toInt(),
        2);

    // deleting the booking takes its lines and rows, without renumbering
    dm->Opslag().Verwijderen(lid);
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM BowDeb")).toInt(), 0);
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM %1")
                                   .arg(rix::db::Database::sqlTableName(regels->TableName())))
                  .toInt(),
              0);
}

TEST_P(RegelRegelsTest, BoekingVerwijderenNeemtAlleenDeRijenVanZijnRegels)
{
    opgeslagenBoekingMetRijen();
    // changed since: line 2 pays another invoice, a fourth line is added, both cached
    ASSERT_TRUE(regels->Locate("Afschriftvolgnr", 2));
    regels->Edit();
    v("Faktnr").SetAsInteger(75);
    regels->Post();
    betaal("Debnr", 1200, deb, 76, 40);
    EXPECT_EQ(dm->BowDebiteurBedrag(75, 1200), Money::fromInt(20));

    dm->Opslag().Verwijderen(lid);
    // A change still waiting here would be written by the next save and bring back a row of a
    // deleted booking.
    EXPECT_FALSE(dm->BowDebTable->UpdatesPending());
    EXPECT_FALSE(dm->BowCredTable->UpdatesPending());
    alleenAndereRijenOver();
}

// A booking held by "&Wijzigen" that another workstation changed meanwhile is not deleted;
// held again as it is stored now, it is.
TEST_P(RegelRegelsTest, VerwijderenWeigertEenBoekingDieIntussenVeranderde)
{
    opgeslagenBoekingMetRijen();
    // From here the booking is held as it is stored now; deletion compares with this state before
    // it touches anything.
    dm->Opslag().BeginWijzigen(lid);
    // A second connection to the same folder plays the other workstation, so the module's tables
    // do not notice the change.
    rix::db::Database ander;
    ander.SetPath(db().Path());
    ander.Open();
    const QString regelTabel = rix::db::Database::sqlTableName(regels->TableName());
    ander.Execute(
        QStringLiteral("UPDATE %1 SET Faktnr = 75 WHERE Afschriftvolgnr = 2").arg(regelTabel));
    try {
        dm->Opslag().Verwijderen(lid);
        ADD_FAILURE() << "verwijderd";
    } catch (const rix::data::BoekingVerouderd& e) {
        // weg() is false because the booking was changed and not removed; the two cases share one
        // exception type.
        EXPECT_FALSE(e.weg());
    }
    // The refusal also ends the hold, so the user has to take the booking up again and then sees
    // the changed version.
    EXPECT_FALSE(dm->Opslag().InBewerking(lid));
    EXPECT_EQ(b->aantal(regels->TableName()), 3);
    EXPECT_EQ(b->aantal(hoofd->TableName()), 1);
    // Two rows of the booking and one of another booking: the refusal came before anything was
    // deleted.
    EXPECT_EQ(b->aantal(QStringLiteral("BowDeb")), 3);

    ander.Close();
    dm->Opslag().BeginWijzigen(lid);
    dm->Opslag().Verwijderen(lid);
    EXPECT_EQ(b->aantal(regels->TableName()), 0);
    EXPECT_EQ(b->aantal(hoofd->TableName()), 0);
    EXPECT_EQ(b->aantal(QStringLiteral("BowDeb")), 1);
}

TEST_P(RegelRegelsTest, OpgeslagenBoekingVerwijderenIsEenEenheid)
{
    opgeslagenBoekingMetRijen();
    dm->BowDebTable->Last(); // every row held, so a row deleted in the file would show
    dm->BowCredTable->Last();

    // the header's delete fails: lines and rows stay in the file
    QSqlQuery sql(db().connection());
    const QString kop = rix::db::Database::sqlTableName(hoofd->TableName());
    // The test runs on two kinds of database, and the trigger that refuses the delete is written
    // differently for each: a PL/pgSQL function with a trigger on the server, and otherwise a
    // temporary trigger with RAISE.
    const bool server = rix::db::Backend::onServer();
    if (server)
        ASSERT_TRUE(sql.exec(QStringLiteral("CREATE FUNCTION weiger() RETURNS trigger LANGUAGE "
                                            "plpgsql AS $$BEGIN RAISE EXCEPTION 'geweigerd'; "
                                            "END$$")) &&
                    sql.exec(QStringLiteral("CREATE TRIGGER weiger BEFORE DELETE ON %1 FOR EACH "
                                            "ROW EXECUTE FUNCTION weiger()")
                                 .arg(kop)));
    else
        ASSERT_TRUE(sql.exec(QStringLiteral("CREATE TEMP TRIGGER weiger BEFORE DELETE ON %1 BEGIN "
                                            "SELECT RAISE(ABORT, 'geweigerd'); END")
                                 .arg(kop)));
    // The header's refusal must undo the deletion of lines and rows as well. The counts below are
    // the full ones: 3, 2, 3 and 1.
    EXPECT_THROW(dm->Opslag().Verwijderen(lid), rix::db::DatabaseError);
    EXPECT_EQ(b->aantal(QStringLiteral("BowDeb")), 3);
    EXPECT_EQ(b->aantal(QStringLiteral("BowCred")), 2);
    EXPECT_EQ(b->aantal(regels->TableName()), 3);
    EXPECT_EQ(b->aantal(hoofd->TableName()), 1);
    EXPECT_EQ(dm->BowDebiteurBedrag(72, 1200), Money::fromInt(20));
    ASSERT_TRUE(sql.exec(server ? QStringLiteral("DROP TRIGGER weiger ON %1").arg(kop)
                                : QStringLiteral("DROP TRIGGER weiger")));
    // Takes the data sets back to what is stored after the failed attempt, so the second deletion
    // starts from a whole booking.
    dm->Opslag().Annuleren(lid);
    hoofd->Refresh();
    regels->Refresh();
    EXPECT_EQ(regels->RecordCount(), 3);

    dm->Opslag().Verwijderen(lid);
    alleenAndereRijenOver();
    EXPECT_TRUE(regels->IsEmpty());
    EXPECT_TRUE(hoofd->IsEmpty());
    // the tables no longer hold the deleted rows
    EXPECT_FALSE(dm->BowDebTable->Locate(QStringLiteral("DmFaktnr"), 72));
    EXPECT_FALSE(dm->BowCredTable->Locate(QStringLiteral("CmFaktnr"), 73));
    EXPECT_EQ(dm->BowDebTable->RecordCount(), 1);

    // nothing is left to cancel
    dm->Opslag().Annuleren(lid);
    alleenAndereRijenOver();
}

// Rows another workstation wrote while this one held every row in transit: after a stored
// booking is deleted, the sums and the next saved booking start from what is stored.
TEST_P(RegelRegelsTest, VerwijderenNaWijzigingenVanEenAndereWerkplek)
{
    // The number is kept because the other workstation's rows are placed relative to it, at +1 and
    // +7.
    const int nummer = opgeslagenBoekingMetRijen();
    dm->BowDebTable->Last(); // every row held
    dm->BowCredTable->Last();
    {
        rix::db::Database ander;
        ander.SetPath(db().Path());
        ander.Open();
        // another booking's row deleted, one added on another invoice; the payment batch's row
        // deleted: the booking's invoices keep no other row, so the held rows are kept
        ander.Execute(QStringLiteral("DELETE FROM BowDeb WHERE Afschriftnr = ?"), {nummer + 1});
        ander.Execute(QStringLiteral("INSERT INTO BowDeb (Dagboekkode, Boekjaar, Periode, "
                                     "Afschriftnr, Afschriftvolgnr, DmDebnr, DmFaktnr, "
                                     "DmValBedr) VALUES (20, 2024, 3, ?, 2, 1200, 77, 6)"),
                      {nummer + 7});
        ander.Execute(QStringLiteral("DELETE FROM BowCred WHERE CmFaktnr = 74"));
        ander.Close();
    }

    dm->Opslag().Verwijderen(lid);
    EXPECT_EQ(b->aantal(QStringLiteral("BowDeb")), 1);
    EXPECT_EQ(b->aantal(QStringLiteral("BowCred")), 0);
    // Zero and not 5: the other booking's row on invoice 71 was deleted by the other workstation,
    // and the sum must not use the copy still held here.
    EXPECT_EQ(dm->BowDebiteurBedrag(71, 1200), Money());
    EXPECT_EQ(dm->BowDebiteurBedrag(72, 1200), Money());
    EXPECT_EQ(dm->BowDebiteurBedrag(77, 1200), Money::fromInt(6));
    EXPECT_EQ(dm->BowCrediteurBedrag(73, 500), Money());
    EXPECT_EQ(dm->BowCrediteurBedrag(74, 500), Money());
    // the deleted rows are no longer held
    EXPECT_FALSE(dm->BowDebTable->Locate(QStringLiteral("DmFaktnr"), 72));
    EXPECT_FALSE(dm->BowCredTable->Locate(QStringLiteral("CmFaktnr"), 73));

    // a new booking paying the same invoices: its rows join the stored ones
    nieuweBoeking();
    betaal("Debnr", 1200, deb, 71, 4);
    betaal("Debnr", 1200, deb, 77, 1);
    // Before saving, the sum already contains the cached 4 of the new booking.
    EXPECT_EQ(dm->BowDebiteurBedrag(71, 1200), Money::fromInt(4));
    EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
    EXPECT_EQ(b->aantal(QStringLiteral("BowDeb")), 3);
    EXPECT_EQ(dm->BowDebiteurBedrag(71, 1200), Money::fromInt(4));
    // The other booking's 6 plus the new 1. Both rows exist side by side, so the file has three
    // rows: one for 71 and two for 77.
    EXPECT_EQ(dm->BowDebiteurBedrag(77, 1200), Money::fromInt(7));

    // held for a change, the other workstation's booking's rows read as stored
    dm->BowDebTable->Refresh();
    ASSERT_TRUE(dm->BowDebTable->Locate(QStringLiteral("DmFaktnr;Afschriftnr"),
                                        QVariantList{77, nummer + 7}));
    // The row of the other booking keeps its own 6; the 1 was stored as a separate row and not
    // added to it.
    EXPECT_EQ(dm->BowDebTable->FieldByName(QStringLiteral("DmValBedr"))->AsCurrency(),
              Money::fromInt(6));
}

TEST_P(RegelRegelsTest, EenMisluktOpslaanHoudtAllesEnSchrijftNiets)
{
    nieuweBoeking();
    regel(cred, "10");
    regels->Append(); // a line paying an invoice keeps a payment in transit
    v("Rekeningnummer").SetAsString("4000");
    v("Debnr").SetAsInteger(1200);
    v("BtwKode").Clear();
    v("Faktnr").SetAsInteger(71);
    v(deb).SetAsFloat(10);
    regels->Post();
    // another workstation stores a booking under the same number first
    rij(hoofd->TableName(),
        {{"Dagboekkode", 20}, {"Boekjaar", 2024}, {"Periode", 3}, {"Afschriftnr", 42}});
    // The header of 42 collides with the stored one. The save is one whole, so the counter stays
    // at 41, no line reaches the file, and the changes remain waiting for a second attempt.
    EXPECT_THROW(dm->Opslag().Opslaan(lid), rix::db::KeyViolationError);
    EXPECT_EQ(teller(20), 41);
    EXPECT_TRUE(regels->UpdatesPending());
    EXPECT_TRUE(hoofd->UpdatesPending());
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM %1")
                                   .arg(rix::db::Database::sqlTableName(regels->TableName())))
                  .toInt(),
              0);

    // the user gives the booking another number and saves again: lines and rows follow
    hoofd->Edit();
    // Changing the number in the header must carry over to the cached lines and their row in
    // transit; otherwise the lines would drop out of the detail and be left under 42.
    hoofd->FieldByName(QStringLiteral("Afschriftnr"))->SetAsInteger(43);
    hoofd->Post();
    EXPECT_EQ(regels->RecordCount(), 2);
    EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
    const QString tabel = rix::db::Database::sqlTableName(regels->TableName());
    EXPECT_EQ(db().SelectValue(
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Afschriftnr = 43").arg(tabel))
                  .toInt(),
              2);
    // The same count without the condition on 43 proves that no line was also stored under the old
    // number.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabel)).toInt(), 2);
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT Afschriftnr FROM BowDeb WHERE DmFaktnr = 71"))
                  .toInt(),
              43);
    // 42 was taken by the booking that refused the first save: the counter follows 42 and 43
    EXPECT_EQ(teller(20), 43);
}

TEST_P(RegelRegelsTest, KostenplaatsControleVanAfschriften)
{
    nieuweBoeking();
    regels->Append();
    // Only a statement checks the cost centre on entry: 9 does not exist, so it is refused and the
    // field emptied. The memorial takes the same value. The existing 5 is accepted by both.
    if (lid == InvoerLid::Algemeen) {
        EXPECT_THROW(v("Kostenplaats").SetAsInteger(9), EMyErrorInboekenAlgemeen);
        EXPECT_TRUE(v("Kostenplaats").isEmpty());
    } else {
        EXPECT_NO_THROW(v("Kostenplaats").SetAsInteger(9));
    }
    v("Kostenplaats").SetAsInteger(5);
    regels->Cancel();
}

INSTANTIATE_TEST_SUITE_P(Leden, RegelRegelsTest,
                         ::testing::Values(InvoerLid::Memoriaal, InvoerLid::Algemeen),
                         [](const auto& info) {
                             // The text becomes the end of the test name, so a failure shows which
                             // member it concerns. The two names must differ and may hold letters
                             // and digits only.
                             return info.param == InvoerLid::Memoriaal ? "Memoriaal" : "Algemeen";
                         });

// Runs on the memorial alone and registers no screen, so the limit must hold without one.
TEST_F(InvoerTest, DuizendEnEersteRegelWordtGeweigerd)
{
    auto* dm = Hoofddatamodule;
    rij("Memhfd", {{"Dagboekkode", 20}, {"Boekjaar", 2024}, {"Periode", 3}});
    dm->InbMemperdagboektabel->Open();
    dm->InboekenMemhoofdtabel->Open();
    dm->InboekenMemRegeltabel->Open();
    dm->InboekenMemhoofdtabel->Append();
    dm->InboekenMemhoofdtabel->Post();
    auto& r = *dm->InboekenMemRegeltabel;
    // Keeps a thousand appended lines from notifying connected controls one by one; it is paired
    // with EnableControls at the end.
    r.DisableControls();
    for (int i = 0; i < rix::data::MaxRegels; ++i) {
        r.Append();
        r.FieldByName("Rekeningnummer")->SetAsString("4000");
        r.Post();
    }
    // The last line carries number 1000, so the limit itself is still allowed and only the line
    // after it is refused.
    EXPECT_EQ(r.FieldByName("Afschriftvolgnr")->AsInteger(), 1000);
    try {
        r.Append();
        FAIL() << "line 1001 accepted";
    } catch (const EMyMelding& e) {
        EXPECT_EQ(e.code(), QStringLiteral("Een boeking kan niet meer dan 1000 regels bevatten!"));
    }
    // The refused Append must leave no half-made line open, or the next move or Post would trip
    // over it.
    EXPECT_EQ(r.State(), rix::db::DataSetState::Browse);
    r.EnableControls();
}

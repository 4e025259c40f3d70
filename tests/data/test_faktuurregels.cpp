// The sales and purchase rules on the module's own components, with a fake screen.
#include "data/boekingopslag.h"
#include "data/faktuurregels.h"
#include "data/invoerstatus.h"
#include "data/myerrors.h"
#include "invoer_fixture.h"
#include "platform/sys/clock.h"
#include "support/testresponder.h"

#include <gtest/gtest.h>

using rix::data::InvoerLid;
using rix::data::RegelBedragen;
using rix::sys::Money;

namespace
{

// Runs the rules for entering sales and purchase invoices on the tables of the data module, once
// for each of the two kinds. A fake screen stands in for the form: the module asks it for the line
// amounts and reports totals, deletions and renumbering to it, and it records what the tests
// check. The fixture stores a journal, accounts and a period, fixes the clock, registers the
// screen and opens periods, headers and lines in that order. The tests then set fields as a user
// would and look at proposals, totals, counters and stored rows.
class NepFaktuurScherm : public rix::data::FaktuurInvoerScherm
{
public:
    NepFaktuurScherm(rix::db::DataSet& regels, InvoerLid lid) : regels_(regels), lid_(lid) {}
    // Handed out by reference, so that what the module changes ends up in the amounts
    // Berekentotaal adds up.
    RegelBedragen& Bedragen() override { return bedragen; }
    bool RegelsWissen() const override { return wissen; }
    void Initbedrag() override
    {
        // The amounts are rebuilt from the lines first; a total taken before that would still rest
        // on the old ones.
        rix::data::HerlaadRegelBedragen(regels_, lid_, bedragen);
        Berekentotaal();
    }
    void Berekentotaal() override { totaal = bedragen.Totaal(); }
    void VoorRegelVerwijderen(rix::db::DataSet& r) override
    {
        verwijderd << r.FieldByName("Mutatievolgnr")->AsInteger();
    }
    void RegelHernummerd(rix::db::DataSet&, int oud, int nieuw) override
    {
        hernummerd << qMakePair(oud, nieuw);
    }
    RegelBedragen bedragen;
    Money totaal;
    // Set to true by a test to act as a screen that is deleting all lines of a booking, in which
    // case no renumbering should follow.
    bool wissen = false;
    QList<int> verwijderd;
    // Pairs of old and new line number, in the order in which they were reported.
    QList<QPair<int, int>> hernummerd;

private:
    rix::db::DataSet& regels_;
    InvoerLid lid_;
};

class FaktuurRegelsTest : public InvoerTest, public ::testing::WithParamInterface<InvoerLid>
{
protected:
    void SetUp() override
    {
        InvoerTest::SetUp();
        dm = Hoofddatamodule;
        lid = GetParam();
        const bool verkoop = lid == InvoerLid::Verkoop;
        periodes = verkoop ? dm->Inbverkperdagboektabel : dm->Inbinkperdagboektabel;
        hoofd = verkoop ? dm->Inboekenverkoophoofdtabel : dm->Inboekeninkoophoofdtabel;
        regels = verkoop ? dm->InboekenverkoopRegeltabel : dm->InboekeninkoopRegeltabel;
        // The cost centre field is spelled differently in the two line tables; the tests use this
        // name instead of a literal.
        kp = verkoop ? "KostenPlaats" : "Kostenplaats";
        // The counter stands at 41, so the first new booking gets 42.
        dagboek(10, true, 41, QStringLiteral("Verkopen"));
        // The accounts cover three cases: 8000 has an existing cost centre, 8100 points to cost
        // centre 9, which is not created, and 4000 does not take one.
        b->kostenplaats(5, "Kantoor")
            .grootboek("8000", "Omzet", {{"Kostenplaatsrekening", "J"}, {"Kostenplaats", 5}})
            .grootboek("8100", "Omzet laag", {{"Kostenplaatsrekening", "J"}, {"Kostenplaats", 9}})
            .grootboek("4000", "Kosten", {{"Kostenplaatsrekening", "N"}});
        // The only period in the table. The tests do not fill in journal, year or period on a new
        // booking themselves.
        rij(periodes->TableName(), {{"Dagboekkode", 10}, {"Boekjaar", 2024}, {"Periode", 3}});
        scherm = std::make_unique<NepFaktuurScherm>(*regels, lid);
        // A fixed clock makes the proposed invoice date predictable.
        rix::sys::Clock::fix(QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
        registreer(scherm.get());
        periodes->Open();
        hoofd->Open();
        regels->Open();
    }
    void TearDown() override
    {
        // The screen dies with the fixture, so the module must let go of its pointer first. The
        // clock is global and would otherwise stay fixed for later tests.
        registreer(nullptr);
        rix::sys::Clock::fix(std::nullopt);
        InvoerTest::TearDown();
    }
    void registreer(NepFaktuurScherm* s)
    {
        lid == InvoerLid::Verkoop ? dm->RegistreerVerkoopInvoer(s) : dm->RegistreerInkoopInvoer(s);
    }
    rix::db::Field& h(const char* n) { return *hoofd->FieldByName(QLatin1String(n)); }
    rix::db::Field& r(const char* n) { return *regels->FieldByName(QLatin1String(n)); }
    void regel(double bedrag)
    {
        regels->Append();
        r("RekeningNummer").SetAsString("4000");
        // Replaces the amount that a new line may already have been given as a proposal.
        r("BedragV").SetAsFloat(bedrag);
        regels->Post();
    }

    THoofddatamodule* dm = nullptr;
    InvoerLid lid{};
    rix::db::Table *periodes{}, *hoofd{}, *regels{};
    const char* kp{};
    std::unique_ptr<NepFaktuurScherm> scherm;
};

} // namespace

TEST_P(FaktuurRegelsTest, NummerDatumEnDeTellersBijOpslaan)
{
    hoofd->Append();
    EXPECT_EQ(h("Mutatienr").AsInteger(), 42);
    EXPECT_EQ(h("Faktuurdatum").AsDate(), QDate(2024, 5, 6));
    EXPECT_EQ(h("Omschrijving").AsString(), QStringLiteral("Verkopen"));
    h("Faktuurnummer").SetAsInteger(42);
    h("BedragV").SetAsFloat(100);
    // Without a currency on the booking, the home amount equals the amount typed.
    EXPECT_EQ(h("BedragNL").AsCurrency(), Money::fromInt(100));
    regel(100);
    // An empty string means that the save succeeded. Only then do both counters move from 41 to
    // 42.
    EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
    EXPECT_EQ(teller(10), 42);
    EXPECT_EQ(teller(10, "LaatsteFaktuurnummer"), 42);

    // the next number already in the batch: the message, then the batch's last + 1
    rij(hoofd->TableName(), {{"Dagboekkode", 10},
                             {"Boekjaar", 2024},
                             {"Periode", 3},
                             {"Mutatienr", 43},
                             {"Faktuurdatum", QDate(2024, 4, 1)}});
    // The row was written straight to the database, so the open table has to read it again before
    // the new number can take it into account.
    hoofd->Refresh();
    rix::ui::TestResponder responder;
    // The expected message and its answer are set up before Append, because Append brings up the
    // message.
    responder.answer(rix::ui::Button::OK, QStringLiteral("Volgnummer 43 wordt al keer eerder"));
    hoofd->Append();
    EXPECT_EQ(h("Mutatienr").AsInteger(), 44);
    // stored, the counter follows the numbers the batch holds: the message does not come back
    h("Faktuurnummer").SetAsInteger(44);
    h("BedragV").SetAsFloat(100);
    regel(100);
    EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
    // The counter runs on from 42 over the stored 43 to 44. Had it stayed at 42, the next Append
    // would propose 43 and give the message again.
    EXPECT_EQ(teller(10), 44);
    hoofd->Append();
    EXPECT_EQ(h("Mutatienr").AsInteger(), 45);
    hoofd->Cancel();
}

TEST_P(FaktuurRegelsTest, NieuweRegelStelResterendBedragVoor)
{
    hoofd->Append();
    h("BedragV").SetAsFloat(1000);
    hoofd->Post();
    hoofd->Edit();
    regel(600);
    EXPECT_EQ(scherm->totaal, Money::fromInt(600));
    regels->Append();
    EXPECT_EQ(r("Mutatievolgnr").AsInteger(), 2);
    // The proposal is what the lines leave uncovered: 1000 - 600 = 400.
    EXPECT_EQ(r("BedragV").AsCurrency(), Money::fromInt(400));
    EXPECT_EQ(r("Omschrijving").AsString(), QStringLiteral("Verkopen"));
    // The proposed amount counts in the total before the line is posted, so Cancel has to take it
    // out again, together with its line number.
    EXPECT_EQ(scherm->totaal, Money::fromInt(1000));
    regels->Cancel();
    EXPECT_EQ(scherm->totaal, Money::fromInt(600));
    EXPECT_EQ(scherm->bedragen.LaatsteRegel, 1);
}

TEST_P(FaktuurRegelsTest, RegelZonderRekeningVervaltBijDeVolgende)
{
    hoofd->Append();
    h("BedragV").SetAsFloat(1000);
    hoofd->Post();
    hoofd->Edit();
    regel(600);
    regels->Append(); // proposes 400, but no account is typed
    // Posting a line without an account is allowed; it is only dropped when the next line is
    // started.
    regels->Post();
    EXPECT_EQ(regels->RecordCount(), 2);
    regels->Append(); // the line without account goes; the proposal is 400 again
    EXPECT_EQ(regels->RecordCount(), 1);
    // The dropped line gives its number back, so the new one is 2 and not 3.
    EXPECT_EQ(r("Mutatievolgnr").AsInteger(), 2);
    EXPECT_EQ(r("BedragV").AsCurrency(), Money::fromInt(400));
    r("RekeningNummer").SetAsString("4000");
    regels->Post();
    EXPECT_EQ(scherm->totaal, Money::fromInt(1000));
    EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
    const QString tabel = lid == InvoerLid::Verkoop ? "vrkpbkrg" : "inkpbkrg";
    EXPECT_EQ(db().SelectValue("SELECT COUNT(*) FROM " + tabel).toInt(), 2);
}

TEST_P(FaktuurRegelsTest, AnderNummerNaGeweigerdOpslaanNeemtDeRegelsMee)
{
    hoofd->Append();
    h("BedragV").SetAsFloat(300);
    hoofd->Post();
    regel(100);
    regel(200);
    // another workstation stored booking 42 first
    rij(hoofd->TableName(),
        {{"Dagboekkode", 10}, {"Boekjaar", 2024}, {"Periode", 3}, {"Mutatienr", 42}});
    // Number 42 was free when it was proposed but is taken at the save. The exception must leave
    // the cached booking and its lines intact, so that a new number is enough to try again.
    EXPECT_THROW(dm->Opslag().Opslaan(lid), rix::db::KeyViolationError);
    hoofd->Edit();
    h("Mutatienr").SetAsInteger(43);
    // Posting the new number has to carry the unsaved lines along; otherwise they would stay
    // behind under booking 42.
    hoofd->Post();
    EXPECT_EQ(regels->RecordCount(), 2);
    EXPECT_EQ(dm->Opslag().Opslaan(lid), QString());
    const QString tabel = lid == InvoerLid::Verkoop ? "vrkpbkrg" : "inkpbkrg";
    EXPECT_EQ(db().SelectValue("SELECT COUNT(*) FROM " + tabel + " WHERE Mutatienr = 43").toInt(),
              2);
    // The total is also 2, so no line was stored under the refused number.
    EXPECT_EQ(db().SelectValue("SELECT COUNT(*) FROM " + tabel).toInt(), 2);
}

TEST_P(FaktuurRegelsTest, ValutaOmrekeningVanBoekingEnRegels)
{
    hoofd->Append();
    h("ValutaKode").SetAsInteger(1);
    h("Valutakoers").SetAsFloat(2.5);
    h("ValutaPer").SetAsFloat(100);
    regel(1000);
    // The line takes rate and unit from the booking: 1000 x 2.5 / 100 = 25.
    EXPECT_EQ(r("BedragNL").AsCurrency(), Money::fromInt(25));
    // a new unit converts the line again
    h("ValutaPer").SetAsFloat(0);
    // Unit 0 counts as 1, so 1000 x 2.5 = 2500. The line had already been posted and is still
    // converted again.
    EXPECT_EQ(r("BedragNL").AsCurrency(), Money::fromInt(2500));
    h("Valutakoers").SetAsFloat(1.23456);
    EXPECT_EQ(r("BedragNL").AsCurrency(), Money::fromDouble(1234.56));
    h("BedragV").SetAsFloat(1000);
    EXPECT_EQ(h("BedragNL").AsCurrency(), Money::fromDouble(1234.56));
    // Clearing the currency puts the rate out of play, although 1.23456 is still filled in.
    h("ValutaKode").Clear(); // home currency: the amounts are the home amounts
    EXPECT_EQ(r("BedragNL").AsCurrency(), Money::fromInt(1000));
    hoofd->Cancel();
}

TEST_P(FaktuurRegelsTest, KostenplaatsVanDeRekening)
{
    hoofd->Append();
    regels->Append();
    r("RekeningNummer").SetAsString("8000");
    EXPECT_EQ(r(kp).AsInteger(), 5);
    r("RekeningNummer").SetAsString("8100"); // its cost centre does not exist: kept
    EXPECT_EQ(r(kp).AsInteger(), 5);
    r("RekeningNummer").SetAsString("4000");
    // Choosing an account that takes no cost centre empties the field instead of keeping the 5 of
    // the previous account.
    EXPECT_TRUE(r(kp).isEmpty());
    try {
        // Code G is the refusal of a cost centre on an account that takes none; code N further
        // down refuses one that does not exist.
        r(kp).SetAsInteger(5);
        FAIL();
    } catch (const EMyErrorSecond& e) {
        EXPECT_EQ(e.code(), QStringLiteral("G"));
    }
    r("RekeningNummer").SetAsString("8000");
    try {
        r(kp).SetAsInteger(9);
        FAIL();
    } catch (const EMyErrorSecond& e) {
        EXPECT_EQ(e.code(), QStringLiteral("N"));
    }
    // The refused 9 does not remain in the field: the earlier value is still there.
    EXPECT_EQ(r(kp).AsInteger(), 5);
    r(kp).SetAsString("");
    regels->Cancel();
    hoofd->Cancel();
}

TEST_P(FaktuurRegelsTest, VerwijderenHernummertDeRegels)
{
    hoofd->Append();
    regel(10);
    regel(20);
    regel(30);
    ASSERT_TRUE(regels->Locate("Mutatievolgnr", 2));
    regels->Delete();
    EXPECT_EQ(scherm->verwijderd, QList<int>{2});
    EXPECT_EQ(scherm->hernummerd, (QList<QPair<int, int>>{{3, 2}}));
    EXPECT_EQ(scherm->totaal, Money::fromInt(40));
    EXPECT_EQ(scherm->bedragen.Slot(1), Money::fromInt(30));
    // Each kind of entry has its own flag for a deleted line, so the check follows the parameter.
    EXPECT_TRUE(lid == InvoerLid::Verkoop ? rix::data::invoerStatus().VerkoopRegelVerwijderd
                                          : rix::data::invoerStatus().InkoopRegelVerwijderd);

    scherm->wissen = true; // deleting all lines: no renumbering
    regels->First();
    regels->Delete();
    // Still the one pair from the first deletion, so the second reported no renumbering.
    EXPECT_EQ(scherm->hernummerd.size(), 1);
    // The booking was never saved; this drops its cached header and lines before the fixture is
    // taken down.
    dm->Opslag().Annuleren(lid);
}

// Runs each test above for both kinds; the function gives the runs a readable name instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Leden, FaktuurRegelsTest,
                         ::testing::Values(InvoerLid::Verkoop, InvoerLid::Inkoop),
                         [](const auto& info) {
                             return info.param == InvoerLid::Verkoop ? "Verkoop" : "Inkoop";
                         });

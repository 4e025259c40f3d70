// Rules of the debtor and creditor windows: bank-account check, the save in its order as one
// unit of work, the own ledger account and the delete.
#include "masterdata/onddeb_regels.h"
#include "relatiefixture.h"

#include "platform/sys/ini.h"

#include <QFile>

using namespace rix::masterdata;
using rix::db::DataSetState;
using rix::db::Table;

// Two checks share one account rule. The check on leaving the field answers with a text and
// whether focus must go back to it; the check on saving answers with a full Weigering that also
// names the page and the field. In both an empty optional means the number is accepted.
TEST(Rekeningcontrole, VeldEnOpslaanModus)
{
    // An empty number passes, so the field is optional. 123456789 passes the 11-test: weighted 9
    // down to 1 its digits give 9+16+21+24+25+24+21+16+9 = 165, which is 15 times 11.
    EXPECT_FALSE(rekeningVeldcontrole(QString()));
    EXPECT_FALSE(rekeningVeldcontrole(QStringLiteral("123456789")));
    // A blank between the digits already counts as "not only digits". This refusal sets
    // focusTerug, while the well-formed number that fails the 11-test below does not.
    const auto geenCijfers = rekeningVeldcontrole(QStringLiteral("12 34"));
    ASSERT_TRUE(geenCijfers);
    EXPECT_EQ(geenCijfers->tekst, QStringLiteral("Rekeningnummer bestaat niet!!!"));
    EXPECT_TRUE(geenCijfers->focusTerug);
    // The last digit weighs 1, so 123456788 gives 164 instead of 165, and 164 is not a multiple of
    // 11.
    const auto ongeldig = rekeningVeldcontrole(QStringLiteral("123456788"));
    ASSERT_TRUE(ongeldig);
    EXPECT_FALSE(ongeldig->focusTerug);

    // The caller supplies page and field name, and both come back unchanged in the refusal. The
    // creditor rows get the same field name but a different wording, so the text depends on the
    // RelatieKenmerken and not on this argument.
    const QString bank = QStringLiteral("Banknummer");
    struct Case {
        const RelatieKenmerken& k;
        const char* tekst;
        const char* melding;
    } cases[] = {
        {RelatieKenmerken::debiteur(), "12a", "Bankrekening moet alleen uit cijfers bestaan."},
        {RelatieKenmerken::crediteur(), "12a", "Banknummer moet alleen uit cijfers bestaan"},
        {RelatieKenmerken::debiteur(), "123456788", "Bankrekening bestaat niet!!"},
        {RelatieKenmerken::crediteur(), "123456788", "Bankrekening bestaat niet!!"},
    };
    for (const Case& c : cases) {
        const auto w =
            rekeningOpslaancontrole(c.k, QString::fromUtf8(c.tekst), Pagina::Financieel, bank);
        ASSERT_TRUE(w) << c.tekst;
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced initialiser at its commas into several macro arguments.
        EXPECT_EQ(*w, (Weigering{QString::fromUtf8(c.melding), Meldingsoort::Gewoon,
                                 Pagina::Financieel, bank}));
    }
}

// These rules work on the text alone, without a table or window. A Keuze carries the text that
// must stay in the field and, when the choice is wrong, the message to show.
TEST(Veldregels, KeuzesBijVerlaten)
{
    // An accepted choice is not always left as typed: "Kas" and "bank" keep their case, whereas
    // "incasso" and "PostBank" turn into capitals. The unknown "giro" is also put in capitals and
    // brings a message; an empty field is left alone without one.
    struct Case {
        const char* getypt;
        const char* blijft;
        bool melding;
    } betaal[] = {{"Kas", "Kas", false},         {"bank", "bank", false},
                  {"incasso", "INCASSO", false}, {"PostBank", "POSTBANK", false},
                  {"giro", "GIRO", true},        {"", "", false}};
    for (const Case& c : betaal) {
        const Keuze k = betaalwijzeBijVerlaten(QString::fromUtf8(c.getypt));
        EXPECT_EQ(k.tekst, QString::fromUtf8(c.blijft)) << c.getypt;
        EXPECT_EQ(k.melding.has_value(), c.melding) << c.getypt;
    }
    EXPECT_EQ(*betaalwijzeBijVerlaten("giro").melding,
              QStringLiteral("Ongeldige keuze, probeer opnieuw (\"KAS\", \"BANK\", POSTBANK of "
                             "INCASSO s.v.p.)!"));
    // Here the known "nooit" keeps its lower case, and the unknown "soms" comes back in capitals
    // with a message.
    EXPECT_EQ(factuurverzamelenBijVerlaten("nooit").tekst, QStringLiteral("nooit"));
    EXPECT_EQ(factuurverzamelenBijVerlaten("soms").tekst, QStringLiteral("SOMS"));
    EXPECT_TRUE(factuurverzamelenBijVerlaten("soms").melding);
    // The second argument lists the letters allowed, one character each. The empty text is
    // accepted although it is not in the list.
    EXPECT_FALSE(eenLetterMelding("J", "JN"));
    EXPECT_FALSE(eenLetterMelding("", "JN"));
    // The message is built from the same list, so "JN" names two letters and "MVO" names three,
    // joined by "of".
    EXPECT_EQ(*eenLetterMelding("X", "JN"),
              QStringLiteral("Ongeldige keuze, probeer opnieuw (\"J\" of \"N\" s.v.p.)!"));
    EXPECT_EQ(*eenLetterMelding("J", "MVO"),
              QStringLiteral("Ongeldige keuze, probeer opnieuw (\"M\" of \"V\" of \"O\" s.v.p.)!"));
    // The search field is the name in capitals cut to six characters, where the blank counts too:
    // N, A, A, M, blank, B.
    EXPECT_EQ(zoekveldVan("Naam Bedrijf"), QStringLiteral("NAAM B"));
}

// Fixture for saving through RelatieOpslag. It works on the tables of the data module rather than
// on private copies, so the dataset state one case leaves behind is what the next case starts
// from. Loops over refused saves therefore cancel the record before going on.
class RelatieOpslagTest : public RelatieTest
{
protected:
    Table& debiteuren() { return *Hoofddatamodule->DebiteurenTabel; }
    Table& crediteuren() { return *Hoofddatamodule->CrediteurenTabel; }

    // A new relation as the window starts it, with the fields given.
    void nieuw(Table& t, const QVariantMap& velden)
    {
        // Called again and again within one test, so Open also runs on a table that is open
        // already. Append then leaves the table in Insert, the state a refused save must keep.
        t.Open();
        t.Append();
        // A QVariantMap runs through its keys in sorted order, so Banknummer is set before Naam1
        // however the braces list them. No test may count on the order in which its fields are
        // written.
        for (auto it = velden.begin(); it != velden.end(); ++it)
            t.FieldByName(it.key())->SetValue(it.value());
    }
    // Writes the setting behind afwijkendeGrootboekrekeningSchakelaar(). A written "0" and an
    // absent file are separate cases, and this method can only produce the first; for the second
    // the test removes the file.
    void schakelaar(bool aan)
    {
        rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")))
            .writeString(QStringLiteral("Afwijkende grootboekrekening"), QStringLiteral("Kode"),
                         aan ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

// Each row passes the checks before the one it is about, and some rows carry a later mistake as
// well. The refusal returned then proves the order: a missing name wins from a wrong bank number,
// and "80a" wins from the bank number "x".
TEST_F(RelatieOpslagTest, EersteWeigeringInVolgorde)
{
    // The only ledger account present. It lets "8000" get past the own-account check in the giro
    // row, while "4000" has the right form but is unknown.
    rij(QStringLiteral("Grtbkrk"), {{"RekeningNummer", "8000"}});
    const QString naam = QStringLiteral("Jansen");
    struct Case {
        const char* wat;
        QVariantMap velden;
        Weigering verwacht;
    } cases[] = {
        {"empty Naam1 before a wrong bank number",
         {{"Banknummer", "123456788"}},
         {"U moet naam1 invullen!", Meldingsoort::Waarschuwing, Pagina::Algemeen, "Naam1"}},
        {"own account not digits",
         {{"Naam1", naam}, {"Tegenrekening", "80a"}, {"Banknummer", "x"}},
         {"Tegenrekening moet alleen uit cijfers bestaan.", Meldingsoort::Gewoon,
          Pagina::Financieel, "Tegenrekening"}},
        {"own account unknown",
         {{"Naam1", naam}, {"Tegenrekening", "4000"}},
         {"Tegenrekening bestaat niet!", Meldingsoort::Waarschuwing, Pagina::Financieel,
          "Tegenrekening"}},
        {"giro",
         {{"Naam1", naam}, {"Tegenrekening", "8000"}, {"Postbanknummer", "12-3"}},
         {"Postbanknummer moet alleen uit cijfers bestaan.", Meldingsoort::Gewoon,
          Pagina::Financieel, "Postbanknummer"}},
        {"bank number with a blank",
         {{"Naam1", naam}, {"Banknummer", "1234 5678"}},
         {"Bankrekening moet alleen uit cijfers bestaan.", Meldingsoort::Gewoon, Pagina::Financieel,
          "Banknummer"}},
        {"bank number failing the 11-test",
         {{"Naam1", naam}, {"Banknummer", "123456788"}},
         {"Bankrekening bestaat niet!!", Meldingsoort::Gewoon, Pagina::Financieel, "Banknummer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wat);
        // Appends a fresh record per row, which is why the previous one must be gone by now.
        nieuw(debiteuren(), c.velden);
        RelatieOpslag opslag(RelatieKenmerken::debiteur(), debiteuren());
        // The number "5" is free and filled in, so it cannot cause the refusal, and false keeps
        // the creation of an own ledger account out of it.
        const auto w = opslag.opslaan(QStringLiteral("5"), false);
        // A filled result means refused. The assertion has to come first, because the next line
        // dereferences the optional.
        ASSERT_TRUE(w);
        EXPECT_EQ(*w, c.verwacht);
        // A refusal leaves the record in Insert so that the user can correct it and save again.
        EXPECT_EQ(debiteuren().State(), DataSetState::Insert);
        debiteuren().Cancel();
    }
    // None of the six refused saves may have left a row behind.
    EXPECT_EQ(aantal(QStringLiteral("SELECT COUNT(*) FROM Debprs")), 0);

    nieuw(debiteuren(), {{"Naam1", naam}});
    // A number of blanks only counts as not filled in. The name is given here, so the check on
    // Naam1 cannot answer first.
    const auto leeg =
        RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren()).opslaan("  ", false);
    ASSERT_TRUE(leeg);
    EXPECT_EQ(*leeg, (Weigering{"U moet een debiteurnummer invullen!", Meldingsoort::Informatie,
                                Pagina::Algemeen, "ZoekEdit"}));
}

// The counterpart of the refusals: numbers that look doubtful but must be stored.
TEST_F(RelatieOpslagTest, BankEnNummersDieWelWordenOpgeslagen)
{
    int nr = 0;
    // 12345678 weighs 8+14+18+20+20+18+14+8 = 120, no multiple of 11, and is stored all the same,
    // so this eight-digit number is not held to the 11-test. The empty number is stored too.
    for (const char* bank : {"123456789", "12345678", ""}) {
        SCOPED_TRACE(bank);
        nieuw(debiteuren(), {{"Naam1", "Jansen"}, {"Banknummer", QString::fromUtf8(bank)}});
        // No refusal means stored. The counter rises inside the call, so the three saves use the
        // numbers 1, 2 and 3, and the checks below read the value after the increase.
        EXPECT_FALSE(RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren())
                         .opslaan(QString::number(++nr), false));
        EXPECT_EQ(debiteuren().State(), DataSetState::Browse);
        // After the save the cursor stands on the stored record, and the number handed over as
        // text has replaced whatever number the new record had.
        EXPECT_EQ(debiteuren().FieldByName("DebiteurNummer")->AsInteger(), nr);
    }
    // One row for each of the three bank numbers.
    EXPECT_EQ(aantal(QStringLiteral("SELECT COUNT(*) FROM Debprs")), 3);
}

TEST_F(RelatieOpslagTest, DubbelNummerEnVerplichtVeld)
{
    // Number 7 is taken on both sides, so the debtor and the creditor window each run into their
    // own duplicate.
    debiteur(7, QStringLiteral("Bestaat"));
    crediteur(7, QStringLiteral("Bestaat"));
    struct Case {
        const RelatieKenmerken& k;
        Table& t;
        const char* naam;
        const char* melding;
    } cases[] = {
        {RelatieKenmerken::debiteur(), debiteuren(), "Nieuw",
         "De opgegeven debiteurnummer bestaat reeds."},
        {RelatieKenmerken::crediteur(), crediteuren(), "Nieuw",
         "De opgegeven CrediteurNummer bestaat reeds."},
        // The creditor window has no Naam1 check of its own: the table refuses it.
        {RelatieKenmerken::crediteur(), crediteuren(), "", "Field 'Naam1' must have a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.melding);
        nieuw(c.t, {{"Naam1", QString::fromUtf8(c.naam)}});
        // The row with the empty name gets the free number 8; with 7 the duplicate could hide the
        // refusal it is about. The condition looks at the first character, which is the terminator
        // for an empty literal.
        const QString nummer = *c.naam ? QStringLiteral("7") : QStringLiteral("8");
        const auto w = RelatieOpslag(c.k, c.t).opslaan(nummer, false);
        ASSERT_TRUE(w);
        // In all three rows the refusal points to ZoekEdit on the general page as Fout, even where
        // Naam1 is the field that lacks a value.
        EXPECT_EQ(*w, (Weigering{QString::fromUtf8(c.melding), Meldingsoort::Fout, Pagina::Algemeen,
                                 "ZoekEdit"}));
        EXPECT_EQ(c.t.State(), DataSetState::Insert);
        // What was typed must survive the refused save.
        EXPECT_EQ(c.t.FieldByName("Naam1")->AsString(), QString::fromUtf8(c.naam));
        c.t.Cancel();
    }
}

// Whether a relation gets a ledger account of its own depends on its kind, the variant and the
// switch. Variant 1 gives one without any switch; under variant 2 a debtor gets one only with the
// switch on, and a creditor gets none even then.
TEST_F(RelatieOpslagTest, EigenGrootboekrekeningPerVariantEnSchakelaar)
{
    struct Case {
        Relatiesoort soort;
        const char* variant;
        int schakelaar; // -1: no Rix5.ini
        bool rekening;
    } cases[] = {
        {Relatiesoort::Debiteur, "1", -1, true},  {Relatiesoort::Debiteur, "2", 1, true},
        {Relatiesoort::Debiteur, "2", 0, false},  {Relatiesoort::Debiteur, "2", -1, false},
        {Relatiesoort::Crediteur, "1", -1, true}, {Relatiesoort::Crediteur, "2", 1, false},
    };
    // Each case takes the next number, from 101 up, so the count per account number below cannot
    // pick up an account made by an earlier case.
    int nr = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 variant %2 switch %3")
                         .arg(int(c.soort))
                         .arg(QString::fromUtf8(c.variant))
                         .arg(c.schakelaar)
                         .toStdString());
        // Removes what the previous case wrote. For -1 the file then stays away, which must work
        // out the same as a switch that is off.
        QFile::remove(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")));
        if (c.schakelaar >= 0)
            schakelaar(c.schakelaar == 1);
        const auto& k = RelatieKenmerken::van(c.soort);
        Table& t = c.soort == Relatiesoort::Debiteur ? debiteuren() : crediteuren();
        const QString nummer = QString::number(++nr);
        nieuw(t, {{"Naam1", "Een heel lange naam die langer is dan dertig tekens"},
                  {"Zoekveld1", "EEN HE"},
                  {"BTW-kode", 2}});
        // The decision is taken outside RelatieOpslag and handed to opslaan as its second
        // argument; the save itself is not told the variant.
        const bool eigen = eigenRekeningNodig(k, QString::fromUtf8(c.variant),
                                              afwijkendeGrootboekrekeningSchakelaar());
        EXPECT_EQ(eigen, c.rekening);
        ASSERT_FALSE(RelatieOpslag(k, t).opslaan(nummer, eigen));
        EXPECT_EQ(aantal("SELECT COUNT(*) FROM Grtbkrk WHERE RekeningNummer = ?", {nummer}),
                  c.rekening ? 1 : 0);
        // The own account carries the relation's number and is noted in Tegenrekening. Without one
        // the field stays empty; a null QString compares equal to an empty one.
        EXPECT_EQ(t.FieldByName("Tegenrekening")->AsString(), c.rekening ? nummer : QString());
    }
    Table rek(&db(), QStringLiteral("Grtbkrk"));
    rek.Open();
    // 101 is the first case, the debtor under variant 1. The name is longer than the description
    // may be and is cut after thirty characters, at the end of "langer".
    ASSERT_TRUE(rek.FindKey({QStringLiteral("101")}));
    EXPECT_EQ(rek.FieldByName("Omschrijving")->AsString(),
              QStringLiteral("Een heel lange naam die langer"));
    // The search code comes from Zoekveld1 and the VAT code from BTW-kode, while "Balans" was not
    // among the fields given.
    EXPECT_EQ(rek.FieldByName("ZoekKode")->AsString(), QStringLiteral("EEN HE"));
    EXPECT_EQ(rek.FieldByName("Balanswinstverlies")->AsString(), QStringLiteral("Balans"));
    EXPECT_EQ(rek.FieldByName("BTWKode")->AsInteger(), 2);
}

// A typed own account gives way to the relation's number while no account has that number.
// Where an account has it (here one of the chart), the typed one is kept and the account is
// left alone; without a typed one the save is refused and nothing is stored.
TEST_F(RelatieOpslagTest, GetypteTegenrekeningWijktAlleenVoorEenVrijNummer)
{
    // 8000 stands for an account of the chart and 123 for an account that exists before a debtor
    // of that number does.
    rij(QStringLiteral("Grtbkrk"), {{"RekeningNummer", "8000"}, {"Omschrijving", "Omzet"}});
    rij(QStringLiteral("Grtbkrk"), {{"RekeningNummer", "123"}, {"Omschrijving", "Al daar"}});
    nieuw(debiteuren(), {{"Naam1", "Pieters"}, {"Tegenrekening", "8000"}});
    // 122 is free, so the account is created under that number with the debtor's name, and it
    // replaces the typed 8000.
    ASSERT_FALSE(RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren()).opslaan("122", true));
    EXPECT_EQ(debiteuren().FieldByName("Tegenrekening")->AsString(), QStringLiteral("122"));
    EXPECT_EQ(db().SelectValue("SELECT Omschrijving FROM Grtbkrk WHERE RekeningNummer = '122'")
                  .toString(),
              QStringLiteral("Pieters"));

    nieuw(debiteuren(), {{"Naam1", "Jansen"}, {"Tegenrekening", "8000"}});
    ASSERT_FALSE(RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren()).opslaan("123", true));
    EXPECT_EQ(debiteuren().FieldByName("Tegenrekening")->AsString(), QStringLiteral("8000"));
    EXPECT_EQ(db().SelectValue("SELECT Omschrijving FROM Grtbkrk WHERE RekeningNummer = '123'")
                  .toString(),
              QStringLiteral("Al daar"));

    // Changing an existing debtor never creates an account.
    debiteuren().Edit();
    // The cursor is still on debtor 123. The field is emptied and true is passed, so only the fact
    // that this is a change keeps an account from being made.
    debiteuren().FieldByName("Tegenrekening")->Clear();
    ASSERT_FALSE(RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren()).opslaan("123", true));
    EXPECT_TRUE(debiteuren().FieldByName("Tegenrekening")->isEmpty());
    // The two accounts inserted at the start plus 122.
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Grtbkrk"), 3);

    nieuw(debiteuren(), {{"Naam1", "Omzet BV"}});
    const auto w = RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren()).opslaan("8000", true);
    ASSERT_TRUE(w);
    EXPECT_EQ(*w, (Weigering{"Grootboekrekening 8000 \"Omzet\" bestaat al en is geen rekening "
                             "van deze debiteur.\rKies een ander debiteurnummer, of vul bij "
                             "\"Afwijkende grootboekrekening\" de rekening in waarop deze "
                             "debiteur moet boeken.",
                             Meldingsoort::Waarschuwing, Pagina::Algemeen, "ZoekEdit"}));
    EXPECT_EQ(debiteuren().State(), DataSetState::Insert);
    EXPECT_TRUE(debiteuren().FieldByName("Tegenrekening")->isEmpty());
    debiteuren().Cancel();
    // Debtors 122 and 123; the refused 8000 is not among them.
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Debprs"), 2);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Grtbkrk"), 3);
}

// Adds the detail table AanvDebp, linked to the debtors on DebiteurNummer, under variant 9. Handed
// to RelatieOpslag as third argument, it is saved in the same unit of work as the debtor.
class GroothandelTest : public RelatieOpslagTest
{
protected:
    void SetUp() override
    {
        RelatieOpslagTest::SetUp();
        // The variant is held twice, as text and as number, and both are set so that they agree.
        VariantKode = QStringLiteral("9");
        VariantNummer = 9;
        aanv = std::make_unique<Table>(&db(), QStringLiteral("AanvDebp"));
        // The link is laid before the detail is opened, and the master is opened first, so the
        // detail has a current debtor to follow from the start.
        aanv->SetMasterSource(&debiteuren());
        aanv->SetMasterFields(QStringLiteral("DebiteurNummer"));
        debiteuren().Open();
        aanv->Open();
    }
    void TearDown() override
    {
        // The detail table refers to the database and to the debtor table, so it goes before the
        // base fixture is taken down.
        aanv.reset();
        RelatieOpslagTest::TearDown();
    }
    std::unique_ptr<Table> aanv;
};

TEST_F(GroothandelTest, RijOnderOpgeslagenNummerOokNaOverschrijven)
{
    debiteur(4, QStringLiteral("Vier"));
    // The row was put in outside the open table. After the refresh the new record is offered 5,
    // one above the highest number 4.
    debiteuren().Refresh();
    nieuw(debiteuren(), {{"Naam1", "Nieuw"}});
    EXPECT_EQ(debiteuren().FieldByName("DebiteurNummer")->AsInteger(), 5);
    aanv->Append(); // entering the group
    aanv->FieldByName("Aktief")->SetAsString("J");
    // The detail row was begun while the debtor still had the offered number 5. Saving under 12
    // has to take it along, and the total of one shows that nothing stays behind under 5.
    ASSERT_FALSE(
        RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren(), aanv.get()).opslaan("12", true));
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM AanvDebp WHERE DebiteurNummer = 12 AND Aktief = 'J'"),
              1);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM AanvDebp"), 1);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Debprs WHERE DebiteurNummer = 12"), 1);
}

// The direct-debit account is checked only when Incasso says so, in either case of the letter.
// Number 20 can serve all three rounds because the two refused ones store nothing.
TEST_F(GroothandelTest, OngeldigeIncassorekeningWeigert)
{
    for (const char* incasso : {"J", "j", "N"}) {
        SCOPED_TRACE(incasso);
        nieuw(debiteuren(), {{"Naam1", "Nieuw"}});
        aanv->Append();
        aanv->FieldByName("Incasso")->SetAsString(QString::fromUtf8(incasso));
        aanv->FieldByName("RekeningNummerIncasso")->SetAsString("123456788");
        const auto w = RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren(), aanv.get())
                           .opslaan("20", false);
        if (QString::fromUtf8(incasso).toUpper() == "J") {
            ASSERT_TRUE(w);
            EXPECT_EQ(*w, (Weigering{"Bankrekening bestaat niet!!", Meldingsoort::Gewoon,
                                     Pagina::Facturering, "RekeningNummerIncasso"}));
            // After a refusal both records are still being edited; the detail is dropped before
            // the debtor it belongs to.
            aanv->Cancel();
            debiteuren().Cancel();
        } else {
            EXPECT_FALSE(w); // without direct debit the account is not used
        }
    }
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM AanvDebp"), 1);
}

TEST_F(GroothandelTest, MisluktOpslaanLaatNietsAchter)
{
    VariantKode = QStringLiteral("1"); // with an own ledger account
    nieuw(debiteuren(), {{"Naam1", "Nieuw"}, {"Woonplaats", "Ede"}});
    aanv->Append();
    aanv->FieldByName("Aktief")->SetAsString("J");
    // The last step of the unit of work fails.
    debiteuren().AfterPost = [](rix::db::DataSet&) {
        // AfterPost runs once the debtor has been posted, so the error arrives when there is
        // already something to roll back.
        throw rix::db::DatabaseError(QStringLiteral("Schijf vol"));
    };
    const auto w =
        RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren(), aanv.get()).opslaan("30", true);
    // Taken off before the assertions: ASSERT_TRUE leaves the test at once, and the hook would
    // then stay on the table.
    debiteuren().AfterPost = nullptr;
    ASSERT_TRUE(w);
    // The text of the database error reaches the user unchanged.
    EXPECT_EQ(*w, (Weigering{"Schijf vol", Meldingsoort::Fout, Pagina::Algemeen, "ZoekEdit"}));
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Debprs"), 0);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM AanvDebp"), 0);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Grtbkrk"), 0);
    // Still editing, with what was typed.
    EXPECT_EQ(debiteuren().State(), DataSetState::Insert);
    EXPECT_EQ(debiteuren().FieldByName("Woonplaats")->AsString(), QStringLiteral("Ede"));
    EXPECT_EQ(aanv->State(), DataSetState::Insert);
    EXPECT_EQ(aanv->FieldByName("Aktief")->AsString(), QStringLiteral("J"));

    // Saving again once the fault is gone stores everything.
    ASSERT_FALSE(
        RelatieOpslag(RelatieKenmerken::debiteur(), debiteuren(), aanv.get()).opslaan("30", true));
    // The second save works on the same two records without anything being typed again.
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Debprs"), 1);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM AanvDebp WHERE DebiteurNummer = 30"), 1);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Grtbkrk WHERE RekeningNummer = '30'"), 1);
}

TEST_F(GroothandelTest, VerwijderenWeigertRelatieInGebruik)
{
    // Three relations for three outcomes: debtor 1 has only a row in AanvDebp, debtor 2 has an
    // entry in Debop and creditor 3 occurs only in BowCred.
    debiteur(1, QStringLiteral("Vrij"));
    debiteur(2, QStringLiteral("Met post"));
    rij(QStringLiteral("AanvDebp"), {{"DebiteurNummer", 1}});
    rij(QStringLiteral("Debop"), {{"DmDebnr", 2}, {"DmFaktnr", 77}});
    crediteur(3, QStringLiteral("In transit"));
    rij(QStringLiteral("BowCred"), {{"Dagboekkode", 1},
                                    {"Boekjaar", 2026},
                                    {"Periode", 1},
                                    {"Afschriftnr", 1},
                                    {"Afschriftvolgnr", 1},
                                    {"CmCrednr", 3},
                                    {"CmFaktnr", 5}});

    debiteuren().Refresh();
    ASSERT_TRUE(debiteuren().Locate("DebiteurNummer", 2));
    const auto w = verwijderRelatie(RelatieKenmerken::debiteur(), debiteuren(), true);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tekst,
              QStringLiteral("Nummer 2 is nog in gebruik en kan niet worden verwijderd."));
    crediteuren().Open();
    ASSERT_TRUE(crediteuren().Locate("CrediteurNummer", 3));
    // A row in BowCred alone is enough to count as in use.
    EXPECT_TRUE(verwijderRelatie(RelatieKenmerken::crediteur(), crediteuren(), false));

    ASSERT_TRUE(debiteuren().Locate("DebiteurNummer", 1));
    // The AanvDebp row does not count as use. It belongs to the debtor and disappears with it, as
    // the count of zero below shows.
    EXPECT_FALSE(verwijderRelatie(RelatieKenmerken::debiteur(), debiteuren(), true));
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Debprs"), 1);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM AanvDebp"), 0);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Credprs"), 1);
}

// A debtor who pays by direct debit can say so under every variant that invoices (its runs
// carry the choice into the invoice), and under none that does not.
TEST(GroothandelstoepassingTest, EveryVariantThatInvoices)
{
    // Runs one past either end of the range: 0, 4 and 10 must give false, and 1 to 3 and 5 to 9
    // true.
    for (int v = 0; v <= 10; ++v)
        EXPECT_EQ(groothandelstoepassing(v), v >= 1 && v <= 9 && v != 4) << "variant " << v;
}

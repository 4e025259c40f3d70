// The plain rules of the master data: bank-account check, journal save checks, delete check.
#include "data/verwijdercontrole.h"
#include "fixture.h"
#include "masterdata/masterdata.h"
#include "masterdata/onddgb_regels.h"
#include "support/testresponder.h"

#include <gtest/gtest.h>

using rix::masterdata::CheckRekeningnummer;
using rix::masterdata::ControleerDagboek;
using rix::masterdata::DagboekInvoer;
using rix::masterdata::DagboekWeigering;
using rix::masterdata::RekeningnummerUitkomst;

using U = RekeningnummerUitkomst;
using rix::data::VerwijderControle;

// Characters are judged before length: "1.2" is reported as not numeric, not as too short to test.
// Of the all-digit texts, those up to eight digits come back untested, nine and ten digits are
// weighed, and longer ones are invalid.
TEST(CheckRekeningnummer, FiveOutcomes)
{
    // The weights run from 10 for the first of ten digits down to 1 for the last, and the sum must
    // divide by 11. Nine digits get a leading zero. For 1000000001 that is 10 + 1 = 11; 1234567890
    // gives 210, which leaves 1. Fifteen zeros would add up to 0, so it is their length that makes
    // them invalid.
    const struct {
        const char* tekst;
        U uitkomst;
    } gevallen[] = {
        {"", U::Leeg},
        {"123456789", U::Geldig},    // 0123456789 weighs 165 = 15 x 11
        {"123456788", U::Ongeldig},  // 164
        {"1000000001", U::Geldig},   // 11
        {"1234567890", U::Ongeldig}, // 210
        {"9999999999", U::Geldig},   // 495
        {"12345678", U::Ongetest},
        {"1234567", U::Ongetest},
        {"7", U::Ongetest},
        {"1234 56789", U::GeenCijfers},
        {"12-34", U::GeenCijfers},
        {"1.2", U::GeenCijfers},
        {"12a", U::GeenCijfers},
        {" 123456789", U::GeenCijfers}, // blanks are not trimmed
        {"12345678901", U::Ongeldig},   // more than ten digits cannot be weighed
        {"000000000000000", U::Ongeldig},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(CheckRekeningnummer(QString::fromLatin1(g.tekst)), g.uitkomst) << g.tekst;
}

// The check returns the first problem it meets, so the test fills in one field at a time and
// expects the next complaint: the account for money under way, then the kind, then the bank
// account.
TEST(DagboekControle, TelebankingFieldsOneAtATimeThenBankAccount)
{
    using V = DagboekWeigering::Veld;
    // The members are set by position, with the journal type first and TelRek last, so reordering
    // the struct changes what this means.
    DagboekInvoer d{QStringLiteral("telebankieren"), {}, {}, {}};
    auto w = ControleerDagboek(d);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Tekst, QStringLiteral("U moet \"rekeningnummer onderweg\" nog invullen!"));
    EXPECT_EQ(w->Focus, V::VoorOnderweg);
    EXPECT_EQ(w->Vorm, DagboekWeigering::Soort::Waarschuwing);
    d.GBRvooronderweg = QStringLiteral("1950");
    w = ControleerDagboek(d);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Tekst, QStringLiteral("U moet de het veld \"soort\" nog invullen!"));
    EXPECT_EQ(w->Focus, V::Soort);
    d.TelSoort = QStringLiteral("BGC");
    // For this journal type a bank account of blanks counts as not filled in. For a "Bank" journal
    // a blank is refused as a non-digit instead.
    d.TelRek = QStringLiteral("   ");
    w = ControleerDagboek(d);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Tekst, QStringLiteral("U moet de bankrekening nog invullen!"));
    d.TelRek = QStringLiteral("123456789");
    // An empty result means there is no objection and the journal may be saved.
    EXPECT_FALSE(ControleerDagboek(d));
}

// Other journal types may leave the bank account empty, and the two other telebanking fields are
// not asked for. Once something is entered it must be a valid number, so the short numbers that
// CheckRekeningnummer leaves untested are refused as well.
TEST(DagboekControle, BankAccountOfEveryJournalType)
{
    const struct {
        const char* type;
        const char* telRek;
        const char* melding; // nullptr: saves
    } gevallen[] = {
        {"Bank", "", nullptr},
        {"Bank", "123456789", nullptr},
        {"Kas", "9999999999", nullptr},
        {"Bank", "123456780", "Bankrekening bestaat niet!!"}, // 156
        {"Bank", "12345678", "Bankrekening bestaat niet!!"},  // short: refused here
        {"Memoriaal", "1234567", "Bankrekening bestaat niet!!"},
        {"Bank", "12345678901", "Bankrekening bestaat niet!!"},
        {"Bank", "1234 56789", "Banknummer moet alleen uit cijfers bestaan"},
        {"Bank", " ", "Banknummer moet alleen uit cijfers bestaan"},
    };
    for (const auto& g : gevallen) {
        const auto w =
            ControleerDagboek({QString::fromLatin1(g.type), {}, {}, QString::fromLatin1(g.telRek)});
        // Rows that should save stop here, because there is no refusal to look into.
        if (!g.melding) {
            EXPECT_FALSE(w) << g.telRek;
            continue;
        }
        // ASSERT leaves the test on failure, so the lines below do not read an empty optional.
        ASSERT_TRUE(w) << g.telRek;
        EXPECT_EQ(w->Tekst, QString::fromLatin1(g.melding)) << g.telRek;
        EXPECT_EQ(w->Focus, DagboekWeigering::Veld::TelRek);
        // These refusals are of the kind Melding, whereas a missing telebanking field gives a
        // Waarschuwing.
        EXPECT_EQ(w->Vorm, DagboekWeigering::Soort::Melding);
    }
}

// Adds nothing to the company fixture; it gives these tests a suite name of their own.
class VerwijderControleTest : public CompanyTest
{
};

TEST_F(VerwijderControleTest, AccountNamedByLinesJournalsOrVatCodesIsInUse)
{
    // The account's own row in the ledger table does not count as use.
    rij(QStringLiteral("Grtbkrk"), {{"RekeningNummer", "8000"}});
    EXPECT_FALSE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("Grtbkrk"),
                                                         QStringLiteral("8000")));

    rij(QStringLiteral("Memrg"), {{"Dagboekkode", 1},
                                  {"Boekjaar", 2026},
                                  {"Periode", 1},
                                  {"Afschriftnr", 1},
                                  {"Afschriftvolgnr", 1},
                                  {"Rekeningnummer", "8000"}});
    // The table name may carry a ".db" suffix; it leads to the same references as the bare name.
    auto v = rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("Grtbkrk.db"),
                                                     QStringLiteral("8000"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Tabel, QStringLiteral("Memrg"));
    // Text keys compare as text: 800 is another account.
    EXPECT_FALSE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("Grtbkrk"),
                                                         QStringLiteral("800")));

    // 1510 has no row in Grtbkrk. The check looks for references to the key, not for the account
    // itself.
    rij(QStringLiteral("Btwcd"), {{"Kode", 2},
                                  {"Omschrijving", "Hoog"},
                                  {"Percentage", 21.0},
                                  {"Soort", "Exclusief"},
                                  {"Rekinkoop", "1510"}});
    v = rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("Grtbkrk"),
                                                QStringLiteral("1510"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Veld, QStringLiteral("Rekinkoop"));

    // dagbkn plays two parts: here it refers to an account, while elsewhere its own codes are
    // checked for use.
    rij(QStringLiteral("dagbkn"), {{"Kode", 7}, {"GBRnummer", "1100"}});
    EXPECT_TRUE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("Grtbkrk"),
                                                        QStringLiteral("1100")));
}

// Processing books to these accounts: deleting one would leave bookings on a missing account.
TEST_F(VerwijderControleTest, AccountNamedByARelationOrTheCompanyIsInUse)
{
    // Debtors and creditors each name an account in Tegenrekening, so both tables need a row.
    rij(QStringLiteral("Debprs"),
        {{"DebiteurNummer", 10}, {"Naam1", "Jansen"}, {"Tegenrekening", "8100"}});
    rij(QStringLiteral("Credprs"),
        {{"CrediteurNummer", 20}, {"Naam1", "Smit"}, {"Tegenrekening", "4100"}});
    const struct {
        const char* veld;
        const char* rekening;
    } bedrijf[] = {{"RekeningDebiteur", "1300"},      {"RekeningCrediteur", "1600"},
                   {"RekeningKoersVerschil", "8900"}, {"RekeningBetKort", "8910"},
                   {"GBNummerBTWHoog", "1510"},       {"GBNummerBTWLaag", "1520"}};
    // A column name cannot be bound as a parameter, so it is put into the statement text while the
    // account is bound. The row lives in the database of Hoofddatamodule, not in db(), yet
    // InGebruik is given db() alone and has to find it too.
    for (const auto& r : bedrijf)
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET %1 = ? WHERE Nummer = 1").arg(r.veld),
            {QString::fromLatin1(r.rekening)});

    // 1530 lies next to the two VAT accounts but is named nowhere, which shows that the check does
    // not simply refuse every account.
    const struct {
        const char* rekening;
        const char* tabel; // nullptr: free to delete
        const char* veld;
    } gevallen[] = {
        {"8100", "Debprs", "Tegenrekening"},
        {"4100", "Credprs", "Tegenrekening"},
        {"1300", "bdrksn", "RekeningDebiteur"},
        {"1600", "bdrksn", "RekeningCrediteur"},
        {"8900", "bdrksn", "RekeningKoersVerschil"},
        {"8910", "bdrksn", "RekeningBetKort"},
        {"1510", "bdrksn", "GBNummerBTWHoog"},
        {"1520", "bdrksn", "GBNummerBTWLaag"},
        {"1530", nullptr, nullptr},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.rekening);
        const auto v =
            VerwijderControle::InGebruik(db(), QStringLiteral("Grtbkrk"), QString(g.rekening));
        // Works both ways: an unexpected hit fails just as a missing one does. ASSERT also keeps a
        // null table name from being used below.
        ASSERT_EQ(v.has_value(), g.tabel != nullptr);
        if (v) {
            EXPECT_EQ(v->Tabel, QString(g.tabel));
            EXPECT_EQ(v->Veld, QString(g.veld));
        }
    }
    // an account the company no longer names may go
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = '1400' WHERE Nummer = 1"));
    // The answer follows the row as it is now: once the company names 1400, account 1300 is free
    // again.
    EXPECT_FALSE(
        VerwijderControle::InGebruik(db(), QStringLiteral("Grtbkrk"), QStringLiteral("1300")));
}

TEST_F(VerwijderControleTest, JournalAndVatCodeInUseByEntryTables)
{
    // One entry header that names journal 4 is enough to keep that journal.
    rij(QStringLiteral("Girohfd"), {{"Dagboekkode", 4}, {"Boekjaar", 2026}, {"Periode", 3}});
    EXPECT_TRUE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("dagbkn"), 4));
    // A number and its text form find the same journal, because the code column is numeric.
    // Account numbers are text keys, where 800 and 8000 stay apart.
    EXPECT_TRUE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("dagbkn"),
                                                        QStringLiteral("4")));
    EXPECT_FALSE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("dagbkn"), 5));

    // This row also carries journal 5, so the check above that 5 is free belongs before this
    // insert.
    rij(QStringLiteral("vrkpbkrg"), {{"Dagboekkode", 5},
                                     {"Boekjaar", 2026},
                                     {"Periode", 1},
                                     {"Mutatienr", 1},
                                     {"Mutatievolgnr", 1},
                                     {"BTWKode", 3}});
    EXPECT_TRUE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("Btwcd"), 3));
    // VAT code 1 is named by no row here, so the hit on 3 comes from its value and not from the
    // mere presence of a line.
    EXPECT_FALSE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("Btwcd"), 1));
    // Code tables outside the list are never refused.
    EXPECT_FALSE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("Talen"),
                                                         QStringLiteral("NL")));
}

TEST_F(VerwijderControleTest, TablesTheCompanyLacksAreSkippedAndPairsCanBeAdded)
{
    // A table made for this test, with one row that refers to language NL.
    db().Execute(QStringLiteral("CREATE TABLE Proefverw (Taal TEXT)"));
    db().Execute(QStringLiteral("INSERT INTO Proefverw (Taal) VALUES ('NL')"));
    // No table Ontbreekt is created here, so the lookup has to pass over it and go on to the next
    // pair. VoegToe is called without an object, and nothing here takes the added pairs out again.
    rix::data::VerwijderControle::VoegToe(QStringLiteral("Talen.DB"), QStringLiteral("Ontbreekt"),
                                          QStringLiteral("Taal"));
    rix::data::VerwijderControle::VoegToe(QStringLiteral("talen"), QStringLiteral("Proefverw"),
                                          QStringLiteral("Taal"));
    rix::data::VerwijderControle::VoegToe(QStringLiteral("Talen"), QStringLiteral("proefverw"),
                                          QStringLiteral("TAAL"));
    // Three calls leave two pairs. "Talen.DB", "talen" and "Talen" are one table, and the third
    // call repeats the second in different case, so it adds nothing.
    EXPECT_EQ(rix::data::VerwijderControle::Verwijzingen(QStringLiteral("Talen")).size(), 2);
    EXPECT_TRUE(rix::data::VerwijderControle::InGebruik(db(), QStringLiteral("Talen"),
                                                        QStringLiteral("NL")));

    rix::ui::TestResponder responder;
    // The message names the code being deleted, so the user sees which one was refused.
    responder.answer(rix::ui::Button::OK,
                     QStringLiteral("Kode NL is nog in gebruik en kan niet worden verwijderd."));
    // MagVerwijderen goes beyond InGebruik: it turns a hit into a message for the user and returns
    // false.
    EXPECT_FALSE(rix::data::VerwijderControle::MagVerwijderen(db(), QStringLiteral("Talen"),
                                                              QStringLiteral("NL")));
    // No row refers to EN, so deletion is allowed, and no answer is queued for this call.
    EXPECT_TRUE(rix::data::VerwijderControle::MagVerwijderen(db(), QStringLiteral("Talen"),
                                                             QStringLiteral("EN")));
    EXPECT_EQ(responder.messages()[0].type, rix::ui::MsgType::Warning);
}

/*
 * Checks how typed fields take, convert, store and give back values. The fixture leaves a table in
 * Insert on a new row with number 1; a test sets fields on it, and a helper posts the row and
 * reads it through a second table, so that what is compared has been stored. Covered are cutting
 * text, nulls, dates, large amounts, and texts that cannot be converted. The last tests check what
 * a post refuses and the state it leaves.
 */
#include "dbfixture.h"
#include "platform/db/backend.h"
#include "platform/sys/money.h"

namespace rix::db::test
{

using rix::sys::Money;

class FieldTest : public DbTest
{
protected:
    // Only the number is filled in, the field a post requires, and the row is not posted yet. A
    // test can set other fields straight away.
    void SetUp() override
    {
        DbTest::SetUp();
        t = std::make_unique<Table>(db.get(), "Debprs");
        t->Open();
        t->Append();
        t->FieldByName("Debiteurnummer")->SetAsInteger(1);
    }
    // Posts the row and reads it back through a second cursor.
    Field* reread(const QString& field)
    {
        // Makes repeated calls possible: once the row is posted there is nothing left to post.
        if (t->State() != DataSetState::Browse)
            t->Post();
        // Each call replaces the second table, so a Field from an earlier call must not be used
        // any more.
        other = std::make_unique<Table>(db.get(), "Debprs");
        other->Open();
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
        EXPECT_TRUE(other->Locate("Debiteurnummer", 1));
        return other->FieldByName(field);
    }
    std::unique_ptr<Table> t, other;
};

TEST_F(FieldTest, TextIsCutToItsSize)
{
    t->FieldByName("Naam")->SetAsString("Jansen en Zonen");
    // The cut falls after ten characters, and the tenth is a space, which is kept in the field and
    // in storage. The name is also found in another letter case.
    EXPECT_EQ(t->FieldByName("naam")->AsString(), "Jansen en ");
    EXPECT_EQ(reread("NAAM")->AsString(), "Jansen en ");
}

TEST_F(FieldTest, NullBlankAndZero)
{
    // An empty text becomes null for each field it is tried on, while a single space, "0", 0 and
    // false are values. A null reads as an empty string.
    struct Case {
        const char* field;
        QVariant value;
        bool isNull;
        bool isEmpty;
        const char* asString;
    } cases[] = {
        {"Naam", QVariant(), true, true, ""},      {"Naam", QString(""), true, true, ""},
        {"Naam", QString(" "), false, false, " "}, {"Naam", QString("0"), false, false, "0"},
        {"Klasse", QVariant(), true, true, ""},    {"Klasse", 0, false, false, "0"},
        {"Saldo", QString(""), true, true, ""},    {"Saldo", 0.0, false, false, "0"},
        {"Betalen", false, false, false, "False"}, {"Datum", QString(""), true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString());
        // The first case still finds the insert from SetUp; later ones find the row posted by
        // reread and have to open an edit.
        if (t->State() == DataSetState::Browse)
            t->Edit();
        t->FieldByName(c.field)->SetValue(c.value);
        Field* f = reread(c.field);
        EXPECT_EQ(f->IsNull(), c.isNull);
        EXPECT_EQ(f->isEmpty(), c.isEmpty);
        EXPECT_EQ(f->AsString(), c.asString);
        // Naam is skipped because its texts need not be numbers. The other fields hold null, zero
        // or false here, and each of these reads as 0.
        if (QString(c.field) != "Naam") {
            EXPECT_EQ(f->AsInteger(), 0);
        }
    }
}

TEST_F(FieldTest, TypedAccessRoundTrips)
{
    t->FieldByName("Saldo")->SetAsCurrency(Money::fromCents(123456));
    t->FieldByName("Datum")->SetAsString("05-01-2024");
    t->FieldByName("Gewijzigd")->SetAsDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7)));
    t->FieldByName("Tijd")->SetAsString("9:30");
    t->FieldByName("Betalen")->SetAsBoolean(true);
    t->FieldByName("Bedrag betaling")->SetAsString("12,5");
    t->FieldByName("BTW-kode")->SetAsString("H");
    t->Post();
    // This call creates the second table, which the lines below go on using, so it has to come
    // first.
    EXPECT_EQ(reread("Saldo")->AsCurrency(), Money::fromCents(123456));
    EXPECT_EQ(other->FieldByName("Saldo")->AsString(), "1234,56");
    EXPECT_EQ(other->FieldByName("Datum")->AsDateTime().date(), QDate(2024, 1, 5));
    EXPECT_EQ(other->FieldByName("Datum")->AsString(), "05-01-2024");
    EXPECT_EQ(other->FieldByName("Datum")->Value().toString(), "2024-01-05"); // stored ISO
    EXPECT_EQ(other->FieldByName("Gewijzigd")->AsString(), "29-02-2024 13:05:07");
    // "9:30" was typed; reading back pads the hour and adds the seconds.
    EXPECT_EQ(other->FieldByName("Tijd")->AsString(), "09:30:00");
    EXPECT_TRUE(other->FieldByName("Betalen")->AsBoolean());
    EXPECT_DOUBLE_EQ(other->FieldByName("bedrag betaling")->AsFloat(), 12.5);
    EXPECT_EQ(other->FieldByName("btw-KODE")->AsString(), "H");

    // The format changes DisplayText, not AsString. In the pattern the comma groups and the point
    // marks decimals, but the text shown has them the Dutch way round.
    other->FieldByName("Saldo")->DisplayFormat = "#,##0.00";
    EXPECT_EQ(other->FieldByName("Saldo")->DisplayText(), "1.234,56");
}

// Amounts past 9 x 10^11 with odd cents come back to the ten-thousandth: through a table, a
// query and a bound parameter. An SQLite REAL holds 15 significant digits, the server's
// numeric every amount; a value the driver gives as text or integer reads exactly on both.
TEST_F(FieldTest, LargeAmountsReadBackExactly)
{
    struct Case {
        const char* plain;
        const char* shown;
        // Set for amounts of more than 15 digits: 98765432109876.5437 has 18, while
        // 987654321098.77 has 14 and must be exact on SQLite too.
        bool serverOnly;
    } cases[] = {
        {"987654321098.77", "987654321098,77", false},
        {"-912345678901.23", "-912345678901,23", false},
        {"98765432109876.5437", "98765432109876,5437", true},
        {"922337203685477.5807", "922337203685477,5807", true},
    };
    // Drops the row SetUp began. Left in place, it would be posted by the first Append and take
    // number 1, which the loop gives out itself.
    t->Cancel();
    int nummer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        const Money bedrag = *moneyFromPlain(QString::fromLatin1(c.plain));
        const bool exact = onTestServer() || !c.serverOnly;
        t->Append();
        t->FieldByName("Debiteurnummer")->SetAsInteger(++nummer);
        t->FieldByName("Saldo")->SetAsCurrency(bedrag);
        // Before the post the amount is exact on either database, as it has not been stored yet.
        EXPECT_EQ(t->FieldByName("Saldo")->AsCurrency(), bedrag);
        t->Post();
        Field* f = reread("Saldo");
        // reread stops at number 1, so the second table is moved on to this case's row. The field
        // belongs to the table and reads whichever record is current.
        ASSERT_TRUE(other->Locate("Debiteurnummer", nummer));
        if (!exact)
            continue;
        EXPECT_EQ(f->AsCurrency(), bedrag);
        EXPECT_EQ(f->AsString(), c.shown);
        EXPECT_EQ(other->Lookup("Debiteurnummer", nummer, "Saldo").value<Money>(), bedrag);

        // Finds the row by comparing the stored amount with the bound one, so a difference in
        // either would leave no row.
        Query q(db.get(), "SELECT Debiteurnummer, Saldo FROM Debprs WHERE Saldo = :Bedrag");
        q.ParamByName("Bedrag")->SetAsCurrency(bedrag);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("Debiteurnummer")->AsInteger(), nummer);
        EXPECT_EQ(q.FieldByName("Saldo")->AsCurrency(), bedrag);
    }
    Query tekst(db.get(), "SELECT '98765432109876.5437' AS Bedrag, 98765432109876 AS Heel");
    // The types are set before Open, so that a text and an integer column are read as Money.
    tekst.SetFieldType("Bedrag", FieldType::Money);
    tekst.SetFieldType("Heel", FieldType::Money);
    tekst.Open();
    // The raw value counts ten-thousandths: 98765432109876.5437 times 10000.
    EXPECT_EQ(tekst.FieldByName("Bedrag")->AsCurrency(), Money::fromRaw(987654321098765437));
    EXPECT_EQ(tekst.FieldByName("Heel")->AsCurrency(), Money::fromInt(98765432109876));
}

// Every form a date is set in is stored as yyyy-mm-dd, with its leading zeros, and reads back
// as that day.
TEST_F(FieldTest, DatesAreStoredIso)
{
    // Typed text is read day first, so "7-3-2024" is 7 March, and a QDateTime loses its time in a
    // date field.
    struct Case {
        QVariant value;
        const char* stored;
        QDate day;
    } cases[] = {
        {QDate(2024, 1, 5), "2024-01-05", QDate(2024, 1, 5)},
        {QDate(999, 12, 31), "0999-12-31", QDate(999, 12, 31)},
        {QDate(9999, 12, 31), "9999-12-31", QDate(9999, 12, 31)},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 59)), "2024-02-29", QDate(2024, 2, 29)},
        {QString("7-3-2024"), "2024-03-07", QDate(2024, 3, 7)},
        {QString("2024-11-30"), "2024-11-30", QDate(2024, 11, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (t->State() == DataSetState::Browse)
            t->Edit();
        t->FieldByName("Datum")->SetValue(c.value);
        // The value is already in ISO form in the edit buffer, before anything is posted.
        EXPECT_EQ(t->FieldByName("Datum")->Value().toString(), c.stored);
        Field* back = reread("Datum");
        EXPECT_EQ(back->Value().toString(), c.stored);
        EXPECT_EQ(back->AsDateTime().date(), c.day);
    }
}

TEST_F(FieldTest, WrongValuesRaiseConversionErrors)
{
    // 922337203685477,9999 differs only in its decimals from 922337203685477,5807, which the test
    // of large amounts stores, so the check has to look at the fraction as well.
    struct Case {
        const char* field;
        const char* text;
    } cases[] = {{"Klasse", "abc"},
                 {"Saldo", "12x"},
                 {"Datum", "31-02-2024"},
                 {"Betalen", "misschien"},
                 // Amounts no field can hold are refused where they are typed, never wrapped.
                 {"Saldo", "922337203685477,9999"},
                 {"Saldo", "922337203685478"},
                 {"Saldo", "1,5E20"},
                 {"Saldo", "-99999999999999999999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_THROW(t->FieldByName(c.field)->SetAsString(c.text), ConversionError);
    }
    // The loop has already shown that this write throws; here the text shown to the user is
    // compared.
    try {
        t->FieldByName("Klasse")->SetAsString("abc");
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "'abc' is geen geldige numerieke waarde");
    }
}

TEST_F(FieldTest, UnknownFieldAndWritesOutsideEdit)
{
    EXPECT_THROW(t->FieldByName("Bestaatniet"), FieldNotFoundError);
    EXPECT_EQ(t->FindField("Bestaatniet"), nullptr);
    // After the post the table browses, and a field can no longer be written.
    t->Post();
    EXPECT_THROW(t->FieldByName("Naam")->SetAsString("x"), DatabaseError);
}

TEST_F(FieldTest, RequiredFieldMustHaveAValue)
{
    t->FieldByName("Debiteurnummer")->Clear();
    try {
        t->Post();
        // Reached only when Post returns normally; otherwise the exception skips it.
        FAIL() << "posted without the required field";
    } catch (const RequiredFieldError& e) {
        EXPECT_EQ(e.message(), "Field 'Debiteurnummer' must have a value");
    }
    EXPECT_EQ(t->State(), DataSetState::Insert); // the user can still fill it in
}

TEST_F(FieldTest, DuplicateKeyIsAKeyViolation)
{
    t->Post();
    t->Append();
    t->FieldByName("Debiteurnummer")->SetAsInteger(1);
    try {
        t->Post();
        FAIL() << "posted a duplicate key";
    } catch (const KeyViolationError& e) {
        // The message is a fixed text, and the table's name travels separately in the exception.
        EXPECT_EQ(e.message(), "Key violation.");
        EXPECT_EQ(e.table(), "Debprs");
    }
    // The refused row is still being inserted; it has to be dropped before the count can be that
    // of the stored row.
    t->Cancel();
    EXPECT_EQ(t->RecordCount(), 1);
}

} // namespace rix::db::test

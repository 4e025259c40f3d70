/*
 * Checks that one Filter selects the same rows wherever it is evaluated. The fixture stores five
 * relations and offers three ways to apply a filter: on an open table, on rows held in a change
 * set, and as the selection of DeleteWhere. Tests run lists of filters through all three and
 * compare the numbers found. Another test turns filters into SQL directly, with callbacks for
 * column names and stored values. The rest cover switching a filter on and off, unknown fields and
 * letter case beyond plain ASCII.
 */
#include "dbfixture.h"
#include "platform/db/statement.h"

namespace rix::db::test
{

class FilterTest : public DbTest
{
protected:
    // The rows differ where filters tend to go wrong: two names alike but for case and ending, a
    // quote, a negative and a zero amount, an empty name, and number 3 without a BTW-kode.
    void SetUp() override
    {
        DbTest::SetUp();
        addRelation(1, "Jansen", 10.0, "H");
        addRelation(2, "jansma", 20.0, "L");
        addRelation(3, "O'Brien", 30.0);
        addRelation(4, "Pietersen", -5.0, "H");
        addRelation(5, "", 0.0, "N");
        t = std::make_unique<Table>(db.get(), "Debprs");
        t->Open();
    }
    QStringList numbersWith(const Filter& f)
    {
        // The filter stays on after the call; the next call replaces it.
        t->SetFilter(f);
        t->SetFiltered(true);
        return column(*t, "Debiteurnummer");
    }
    // The same filter tested row by row on rows held in memory (a change set).
    QStringList numbersInMemory(const Filter& f)
    {
        Table cached(db.get(), "Debprs");
        cached.SetCachedUpdates(true);
        cached.Open();
        for (cached.First(); !cached.Eof(); cached.Next()) {
            cached.Edit();
            // Klasse can be overwritten because none of the filters passed in here tests it.
            cached.FieldByName("Klasse")->SetAsInteger(1); // every row now lives in the change set
            cached.Post();
        }
        // Set after the loop, so that every row gets into the change set and not just the matching
        // ones.
        cached.SetFilter(f);
        cached.SetFiltered(true);
        return column(cached, "Debiteurnummer");
    }
    // The same filter as a clean-up's selection (DeleteWhere): the rows it takes out.
    QStringList numbersDeletedWhere(const Filter& f)
    {
        Table cached(db.get(), "Debprs");
        cached.SetCachedUpdates(true);
        cached.Open();
        // DeleteWhere does not say which rows it took, so they follow from the lists before and
        // after. The deletion stays in the cached table, and the next case finds all rows again.
        const QStringList all = column(cached, "Debiteurnummer");
        cached.DeleteWhere(f);
        const QStringList kept = column(cached, "Debiteurnummer");
        QStringList gone;
        for (const QString& n : all)
            if (!kept.contains(n))
                gone << n;
        return gone;
    }
    std::unique_ptr<Table> t;
};

TEST_F(FilterTest, EveryComparisonInSqlAndInMemory)
{
    // A blank compared with a number means null. No Saldo is null, so == "" finds nothing and !=
    // "" finds all five, the 0.0 of number 5 included. A != also keeps nulls, unlike plain SQL:
    // BTW-kode != "H" gives 3 as well as 2 and 5.
    struct Case {
        const char* name;
        Filter filter;
        QStringList numbers;
    } cases[] = {
        {"eq", F("Saldo") == 20.0, {"2"}},
        {"ne", F("Saldo") != 20.0, {"1", "3", "4", "5"}},
        {"lt", F("Saldo") < 10.0, {"4", "5"}},
        {"le", F("Saldo") <= 10.0, {"1", "4", "5"}},
        {"gt", F("Saldo") > 10.0, {"2", "3"}},
        {"ge", F("Saldo") >= 10.0, {"1", "2", "3"}},
        {"text eq", F("Naam") == "Jansen", {"1"}},
        {"text nocase", F("Naam").EqualsNoCase("JANSEN"), {"1"}},
        {"blank equals null", F("Naam") == "", {"5"}},
        {"blank not", F("Naam") != "", {"1", "2", "3", "4"}},
        {"null field", F("BTW-kode").IsNull(), {"3"}},
        {"blank number", F("Saldo") == "", {}},
        {"blank number not", F("Saldo") != "", {"1", "2", "3", "4", "5"}},
        {"null number", F("Saldo").IsNull(), {}},
        {"ne keeps nulls", F("BTW-kode") != "H", {"2", "3", "5"}},
        {"prefix", Filter::Pattern("Naam", "Jans*"), {"1"}},
        {"prefix nocase", Filter::Pattern("Naam", "jans*", CaseInsensitive), {"1", "2"}},
        {"pattern without star", Filter::Pattern("Naam", "jansma"), {"2"}},
        {"quote", F("Naam") == "O'Brien", {"3"}},
        {"quote prefix", F("Naam").StartsWith("O'"), {"3"}},
        {"and", F("BTW-kode") == "H" && F("Saldo") > 0.0, {"1"}},
        {"or", F("Debiteurnummer") == 1 || F("Debiteurnummer") == 5, {"1", "5"}},
        {"not", !(F("BTW-kode") == "H"), {"2", "3", "5"}},
        {"injection stays a value", F("Naam") == "x' OR '1'='1", {}},
        {"empty filter", Filter(), {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbersWith(c.filter), c.numbers);
        EXPECT_EQ(numbersInMemory(c.filter), c.numbers);
        EXPECT_EQ(numbersDeletedWhere(c.filter), c.numbers);
    }
}

// A filter turned into SQL by a caller that knows only the catalogue (a print selection, a
// counter's row): a blank compared with a number, date or flag column tests for null, never
// for '' (which the server refuses there); a text column still finds an empty text.
TEST_F(FilterTest, BlankOnAColumnThatHoldsNoTextWithoutTheCallersHelp)
{
    // Numbers 1 and 2 get a date and a flag; 3, 4 and 5 keep null in both columns, which the cases
    // below count on.
    db->Execute("UPDATE Debprs SET Datum = '2024-03-01', Betalen = 1 WHERE Debiteurnummer < 3");
    const TableDef& def = *Catalogue::find("Debprs");
    const auto numbers = [&](const Filter& f) {
        QVariantList binds;
        // The first callback gives the quoted column, the second the form in which a value is
        // stored. The values themselves end up in binds and go to exec with the statement.
        const QString where =
            f.toSql([&](const QString& veld) { return Database::quoteName(def.field(veld)->name); },
                    [&](const QString& veld, const QVariant& v) {
                        return Field::toStorage(*def.field(veld), v);
                    },
                    binds);
        QStringList out;
        Statement s(*db, "SELECT Debiteurnummer FROM Debprs WHERE " + where +
                             " ORDER BY Debiteurnummer");
        for (s.exec(binds); s.next();)
            out << s.value(0).toString();
        return out;
    };
    // Klasse and "Bedrag betaling" are filled for no row, so their null tests find all five. In
    // "both" the name rules out 5 and the date rules out 1 and 2, leaving 3 and 4.
    struct Case {
        const char* name;
        Filter filter;
        QStringList numbers;
    } cases[] = {
        {"integer", F("Debiteurnummer") == "", {}},
        {"integer not", F("Debiteurnummer") != "", {"1", "2", "3", "4", "5"}},
        {"money", F("Saldo") == QString(), {}},
        {"small integer", F("Klasse") == "", {"1", "2", "3", "4", "5"}},
        {"float null", F("Bedrag betaling").IsNull(), {"1", "2", "3", "4", "5"}},
        {"date", F("Datum") == "", {"3", "4", "5"}},
        {"date not", F("Datum") != "", {"1", "2"}},
        {"flag", F("Betalen") == "", {"3", "4", "5"}},
        {"text keeps its empty text", F("Naam") == "", {"5"}},
        {"both", F("Naam") != "" && F("Datum") == "", {"3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbers(c.filter), c.numbers);
    }
}

TEST_F(FilterTest, FilteredSwitchesTheFilterOnAndOff)
{
    // Setting a filter changes nothing until it is switched on: the count stays 5, then becomes 2
    // for the amounts 20 and 30.
    t->SetFilter(F("Saldo") > 15.0);
    EXPECT_EQ(t->RecordCount(), 5);
    t->SetFiltered(true);
    EXPECT_EQ(t->RecordCount(), 2);
    t->SetFiltered(false);
    EXPECT_EQ(t->RecordCount(), 5);
}

TEST_F(FilterTest, UnknownFieldIsRefused)
{
    // The filter is accepted as it stands; its names are checked when it is switched on, also in
    // the second half of an "or".
    t->SetFilter(F("Naam") == "x" || F("Bestaatniet") == 1);
    EXPECT_THROW(t->SetFiltered(true), FieldNotFoundError);
}

TEST_F(FilterTest, CaseInsensitiveMatchingFoldsEveryLetter)
{
    addRelation(6, "Café Zon");
    addRelation(7, "één");
    // The table was opened in SetUp, before these two rows were added, and has to reread to show
    // them.
    t->Refresh();
    // SQLite's own NOCASE folds only A to Z, so these cases turn on É matching é.
    struct Case {
        const char* name;
        Filter filter;
        QStringList numbers;
    } cases[] = {
        {"equal", F("Naam").EqualsNoCase("CAFÉ ZON"), {"6"}},
        {"typed upper case", Filter::Pattern("Naam", "CAFÉ*", CaseInsensitive), {"6"}},
        {"accent first", F("Naam").StartsWith("ÉÉ", CaseInsensitive), {"7"}},
        {"still exact without the option", F("Naam").StartsWith("ÉÉ"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbersWith(c.filter), c.numbers);
        EXPECT_EQ(numbersInMemory(c.filter), c.numbers);
        EXPECT_EQ(numbersDeletedWhere(c.filter), c.numbers);
    }
    // The last case matches no row, so with its filter still on Locate would have nothing to
    // search.
    t->SetFiltered(false);
    EXPECT_TRUE(t->Locate("Naam", "ÉÉN", loCaseInsensitive));
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 7);
    // The partial key lets "CAFÉ" match the start of "Café Zon"; without it the whole name would
    // have to match.
    EXPECT_TRUE(t->Locate("Naam", "CAFÉ", loCaseInsensitive | loPartialKey));
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 6);
    // Without options the case counts, so "één" is not found.
    EXPECT_FALSE(t->Locate("Naam", "ÉÉN", 0));
}

} // namespace rix::db::test

// Layout and narrowing rules of the generic search.
#include "dialogs/zknalg_regels.h"

#include "platform/sys/errors.h"

#include <gtest/gtest.h>

using namespace rix::dialogs;

namespace
{

using Soort = ZoekConditie::Soort;

// The wanted width is 30 plus, for each column, its width and 2 more. Below 354 it is raised to
// 354 and up to 500 it is kept, but from 501 on it goes straight to 600: columns of 250 - 2 and
// 200 - 2 give 30 + 250 + 200 = 480, while one of 471 - 2 gives 501 and so 600. The form is 26
// wider than the layout in all cases.
TEST(ZoekenLayout, WidthIsKeptBetween354And600)
{
    struct Case {
        QList<int> columns; // 30 + sum(width + 2)
        int layout;
        int form;
    } cases[] = {
        {{288 - 2}, 354, 380},                                          // 320
        {{100 - 2, 222 - 2}, 354, 380},                                 // 352
        {{324 - 2}, 354, 380},                                          // exactly 354
        {{448 - 2}, 478, 504},          {{250 - 2, 200 - 2}, 480, 506}, // 480
        {{470 - 2}, 500, 526},          {{471 - 2}, 600, 626},          // 501
        {{870 - 2}, 600, 626},                                          // 900
    };
    for (const Case& c : cases) {
        const ZoekenLayout l = ZoekenLayout::compute(c.columns, false, {60}, c.columns);
        EXPECT_EQ(l.LayoutWidth, c.layout);
        EXPECT_EQ(l.FormWidth, c.form);
    }
}

TEST(ZoekenLayout, OneFieldTakesTheRestOfTheRowAndShowsOneRow)
{
    // The row is 30 + 102 + 252 = 384 wide. The single edit starts after the margin of 12, the
    // label of 70 and a gap of 5, so at 87, and takes the 297 that remain, whatever the widths of
    // the columns.
    const ZoekenLayout l = ZoekenLayout::compute({100, 250}, false, {70}, {100, 250});
    EXPECT_EQ(l.LayoutWidth, 384);
    ASSERT_EQ(l.EditLeft.size(), 1);
    EXPECT_EQ(l.EditLeft[0], 12 + 70 + 5);
    EXPECT_EQ(l.EditWidth[0], 384 - 87);
    EXPECT_EQ(l.PanelKnopHeight, 31);
}

TEST(ZoekenLayout, SeveralFieldsTakeTheirColumnWidthsAndShowOneRowEach)
{
    // With several fields an edit is as wide as its own column instead of filling the row. Each
    // field after the first adds 23 to the height of 31 for one row: two give 54, four give 31 + 3
    // * 23 = 100.
    const ZoekenLayout two = ZoekenLayout::compute({80, 150}, true, {30, 40}, {80, 150});
    EXPECT_EQ(two.EditWidth, (QList<int>{80, 150}));
    EXPECT_EQ(two.EditLeft, (QList<int>{90, 90})); // short labels: the edits start at 90
    EXPECT_EQ(two.PanelKnopHeight, 54);

    // Each edit is placed by its own label, at 12 + label + 5 but not before 90. A label of 73
    // ends exactly at 90, one of 74 gives 91 and one of 120 gives 137, so the edits need not line
    // up.
    const ZoekenLayout four =
        ZoekenLayout::compute({50, 60, 70, 80}, true, {10, 74, 73, 120}, {50, 60, 70, 80});
    EXPECT_EQ(four.EditLeft, (QList<int>{90, 91, 90, 137}));
    EXPECT_EQ(four.PanelKnopHeight, 100);
}

TEST(ZoekenFilterBouwer, BuildsOneConditionPerTypedField)
{
    using V = ZoekenFilterBouwer::Veld;
    // typed runs parallel to fields, one text per field, while templates may be left empty. The
    // several flag changes a numeric field from AtLeast to Equal; a text field is a prefix search
    // either way. A template adds only its characters past the typed length: "0000" with "1" keeps
    // the 1 and appends the last three zeros.
    struct Case {
        const char* name;
        QList<V> fields;
        bool several;
        QStringList templates;
        QStringList typed;
        QList<ZoekConditie> expected;
    } cases[] = {
        {"nothing typed", {{"Omschrijving", false}}, false, {}, {""}, {}},
        {"text prefix",
         {{"Omschrijving", false}},
         false,
         {},
         {"AB"},
         {{"Omschrijving", Soort::BeginsWith, QString("AB")}}},
        {"numeric single field: at or above",
         {{"Nummer", true}},
         false,
         {},
         {"12"},
         {{"Nummer", Soort::AtLeast, qlonglong(12)}}},
        {"numeric among several: equal",
         {{"Kode", false}, {"Nummer", true}},
         true,
         {"", ""},
         {"A", "7"},
         {{"Kode", Soort::BeginsWith, QString("A")}, {"Nummer", Soort::Equal, qlonglong(7)}}},
        {"empty edits give no condition",
         {{"Zoekveld1", false}, {"Zoekveld2", false}},
         true,
         {},
         {"", "B"},
         {{"Zoekveld2", Soort::BeginsWith, QString("B")}}},
        {"padding template fills beyond the typed text",
         {{"Kode", false}},
         false,
         {"0000"},
         {"1"},
         {{"Kode", Soort::BeginsWith, QString("1000")}}},
        {"a quote and a percent sign are plain characters",
         {{"Omschrijving", false}},
         false,
         {},
         {"O'B%"},
         {{"Omschrijving", Soort::BeginsWith, QString("O'B%")}}},
    };
    for (const Case& c : cases) {
        const ZoekenFilterBouwer b(c.fields, c.several, c.templates);
        EXPECT_EQ(b.build(c.typed), c.expected) << c.name;
    }
}

TEST(ZoekenFilterBouwer, ANumericFieldRefusesText)
{
    // Text that merely starts with a digit must not be read as 1 or silently dropped: build
    // throws, so the caller has to be ready for a ConversionError on typed input.
    const ZoekenFilterBouwer b({{"Nummer", true}}, false, {});
    EXPECT_THROW(b.build({"1x"}), rix::sys::ConversionError);
}

TEST(ZoekenVeldsoorten, NumericComparisonAndDigitOnlyEditsFollowTheFieldType)
{
    using rix::db::FieldType;
    // The two answers are independent. A Logical field is compared as a number yet its edit takes
    // more than digits, while dates, times and AutoInc take digits only but are not compared as
    // numbers.
    struct Case {
        FieldType type;
        bool numeric;
        bool digitsOnly;
    } cases[] = {
        {FieldType::Text, false, false},   {FieldType::Memo, false, false},
        {FieldType::Integer, true, true},  {FieldType::SmallInt, true, true},
        {FieldType::Float, true, true},    {FieldType::Money, true, true},
        {FieldType::Logical, true, false}, {FieldType::Date, false, true},
        {FieldType::Time, false, true},    {FieldType::DateTime, false, true},
        {FieldType::AutoInc, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isNumeriekZoekveld(c.type), c.numeric) << int(c.type);
        EXPECT_EQ(alleenCijfersInZoekveld(c.type), c.digitsOnly) << int(c.type);
    }
}

TEST(SqlMetTabelnamen, OldTableNamesBecomeTheNamesTheDatabaseKnows)
{
    // The extension goes whatever its case, and the name it was on becomes lower case. Quotes
    // disappear unless the name needs them for a space. A name without extension stays as written,
    // as do string literals, even with a doubled quote inside, and a.dbx, which only begins like
    // the extension.
    struct Case {
        const char* written;
        const char* expected;
    } cases[] = {
        {"Select Kode, Omschrijving From zkrts.db Order by omschrijving",
         "Select Kode, Omschrijving From zkrts Order by omschrijving"},
        {"Select Kode, Omschrijving,Percentage,Soort From ZKBTW.DB Order by Kode",
         "Select Kode, Omschrijving,Percentage,Soort From zkbtw Order by Kode"},
        {"Select * From \"Zkkost.DB\" k Where k.Kode <> 'a.db' Order by 1",
         "Select * From zkkost k Where k.Kode <> 'a.db' Order by 1"},
        {"Select * From \"Mijn tabel.db\"", "Select * From \"mijn tabel\""},
        {"Select * From Vertegnw  Order by Naam", "Select * From Vertegnw  Order by Naam"},
        {"Select 'it''s x.db', a.dbx From t.db", "Select 'it''s x.db', a.dbx From t"},
    };
    // Names the catalogue does not hold: other tests register the program's own tables.
    for (const Case& c : cases)
        EXPECT_EQ(sqlMetTabelnamen(QString::fromUtf8(c.written)), QString::fromUtf8(c.expected))
            << c.written;
}

TEST(SqlMetTabelnamen, ACatalogueTableKeepsItsOwnSpelling)
{
    // With the table registered, the spelling of the catalogue wins over the lower-case rule:
    // ritten.db becomes Ritten.
    rix::db::Catalogue::add(
        rix::db::TableDef{"Ritten", {rix::db::textField("Kode", 3)}, {"Kode"}, {}});
    EXPECT_EQ(sqlMetTabelnamen(QStringLiteral("Select Kode From ritten.db")),
              QStringLiteral("Select Kode From Ritten"));
    // The catalogue is shared by the whole test program, so the entry has to go again. The check
    // above is an EXPECT, which lets the test run on to this line even when it fails.
    rix::db::Catalogue::remove(QStringLiteral("Ritten"));
}

} // namespace

// The conversion's column rules: columns, the century window, amounts and dates, and the
// column table of each kind.
#include "maintenance/conversie_regels.h"

#include <gtest/gtest.h>

using rix::sys::Money;
using namespace rix::maintenance;

namespace
{

const QDate Vandaag(2026, 6, 15);

// A line with each text at its first column (counted from 1), blanks between.
QString regel(std::initializer_list<std::pair<int, const char*>> delen)
{
    QString r;
    for (const auto& [kolom, tekst] : delen) {
        if (r.size() < kolom - 1)
            r += QString(kolom - 1 - r.size(), u' ');
        r = r.left(kolom - 1) + QString::fromLatin1(tekst);
    }
    return r;
}

} // namespace

TEST(ConversieWaarden, KolommenCodepaginaEnGetallen)
{
    EXPECT_EQ(kolommen("abcdef", 3, 4), "cd");
    EXPECT_EQ(kolommen("abcdef", 5, 10), "ef");
    EXPECT_EQ(kolommen("abcdef", 7, 9), "");
    EXPECT_EQ(decodeerWindows1252(QByteArray("\x80 caf\xe9 \x93x\x94", 10)),
              QString::fromUtf8("€ café “x”"));
    EXPECT_EQ(getalUit("000042"), 42);
    EXPECT_EQ(getalUit(" 7 "), 7);
    for (const char* geen : {"", "  ", "4a", "-3", "1.5"})
        EXPECT_FALSE(getalUit(geen)) << geen;
}

TEST(ConversieWaarden, EeuwVenster)
{
    const std::vector<std::pair<int, int>> gevallen = {
        {99, 1999}, {6, 2006}, {0, 2000}, {26, 2026}, {75, 2075}, {76, 1976}, {77, 1977}};
    for (const auto& [jj, jaar] : gevallen)
        EXPECT_EQ(eeuwjaar(jj, Vandaag), jaar) << jj;
    EXPECT_EQ(eeuwjaar(99, QDate(2080, 1, 1)), 2099);
}

TEST(ConversieWaarden, BedragenInMoney)
{
    struct Geval {
        const char* teken;
        const char* cijfers;
        std::optional<Money> bedrag;
    };
    const std::vector<Geval> gevallen = {
        {"-", "000012345", Money::fromCents(-12345)},
        {"+", "000000100", Money::fromCents(100)},
        {" ", "12", Money::fromCents(12)},
        {"", "999999999", Money::fromCents(999999999)},
        {"x", "1", std::nullopt},
        {"-", "12a", std::nullopt},
        {"+", "", std::nullopt},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(bedragUit(g.teken, g.cijfers), g.bedrag) << g.teken << g.cijfers;
}

TEST(ConversieWaarden, DatumsJaarMaandDag)
{
    struct Geval {
        const char* tekst;
        QDate datum;
        const char* voorstel;
    };
    const std::vector<Geval> gevallen = {
        {"060315", QDate(2006, 3, 15), "15-03-2006"},
        {"991231", QDate(1999, 12, 31), "31-12-1999"},
        {"061332", QDate(), "32-13-2006"},
        {"0603", QDate(), "-03-2006"},
        {"ab0101", QDate(), "01-01-20ab"},
    };
    for (const Geval& g : gevallen) {
        const DatumUitkomst d = datumUit(g.tekst, Vandaag);
        EXPECT_EQ(d.datum.value_or(QDate()), g.datum) << g.tekst;
        EXPECT_EQ(d.voorstel, g.voorstel) << g.tekst;
        EXPECT_EQ(d.fout.isEmpty(), g.datum.isValid()) << g.tekst;
    }
}

TEST(ConversieKolommen, PerSoort)
{
    // kind 4: sign "-" and 000012345 in both amounts; a bad date named for the correction
    OmgezetteRegel r = zetRegelOm(4,
                                  regel({{3, "00042"},
                                         {11, "000123"},
                                         {17, "061332"},
                                         {23, "-000012345"},
                                         {33, "Factuur maart"},
                                         {50, "000000"},
                                         {56, "+000000000"}}),
                                  Vandaag);
    EXPECT_TRUE(r.fout.isEmpty()) << r.fout.toStdString();
    EXPECT_EQ(r.velden["DmDebnr"].toLongLong(), 42);
    EXPECT_EQ(r.velden["DmFaktnr"].toLongLong(), 123);
    EXPECT_EQ(r.velden["DmBedr"].value<Money>(), Money::fromCents(-12345));
    EXPECT_EQ(r.velden["DmValBedr"].value<Money>(), Money::fromCents(-12345));
    EXPECT_FALSE(r.velden.contains("DmDatLBet")); // "000000": no date
    ASSERT_EQ(r.datumFouten.size(), 1);
    EXPECT_EQ(r.datumFouten[0].first, "DmFaktdat");
    EXPECT_EQ(r.datumFouten[0].second.voorstel, "32-13-2006");

    // kind 6: period "00" from the date of 15 March 06, "+" is a debit
    r = zetRegelOm(6,
                   regel({{3, "8000 "},
                          {11, "060315"},
                          {17, "000077"},
                          {23, "0000000000"},
                          {33, "VK "},
                          {44, "0010"},
                          {48, "00"},
                          {52, "+"},
                          {53, "00000012100"},
                          {64, "Omzet"},
                          {84, "-0000300"}}),
                   Vandaag);
    EXPECT_TRUE(r.fout.isEmpty()) << r.fout.toStdString();
    EXPECT_EQ(r.velden["Periode"].toInt(), 3);
    EXPECT_EQ(r.velden["Boekjaar"].toInt(), 2006);
    EXPECT_EQ(r.velden["Type"].toString(), "D");
    EXPECT_EQ(r.velden["BedragNL"].value<Money>(), Money::fromCents(12100));
    EXPECT_EQ(r.velden["Aantal"].value<Money>(), Money::fromCents(-300));
    EXPECT_EQ(r.velden["Dagboekkode"].toInt(), 10);

    // kinds 10 and 11: letters as currency code leave it empty; the line still converts
    r = zetRegelOm(11,
                   regel({{1, "00020"},
                          {6, "000007"},
                          {12, "0001"},
                          {16, "060102"},
                          {22, "000007500"},
                          {31, "-"},
                          {32, "Betaling"},
                          {47, "EU"}}),
                   Vandaag);
    EXPECT_TRUE(r.fout.isEmpty());
    EXPECT_FALSE(r.velden.contains("HcValKode"));
    EXPECT_EQ(r.velden["HcBedr"].value<Money>(), Money::fromCents(-7500));
    EXPECT_EQ(r.velden["HcFaktdat"].toDate(), QDate(2006, 1, 2));

    // kind 1: the flags; kind 2: a number that is no number rejects the line
    r = zetRegelOm(1, regel({{3, "1300 "}, {10, "0"}, {11, "1"}, {12, "Debiteuren"}, {76, "1"}}),
                   Vandaag);
    EXPECT_EQ(r.velden["Balanswinstverlies"].toString(), "Winst & Verlies");
    EXPECT_EQ(r.velden["Verdichten"].toString(), "N");
    EXPECT_EQ(r.velden["SubTotaalrekening"].toString(), "J");
    r = zetRegelOm(2, regel({{3, "00X42"}, {11, "Jansen"}}), Vandaag);
    EXPECT_EQ(r.fout, "'00X42' is geen geldige numerieke waarde");
    EXPECT_EQ(conversieSoorten().size(), 11);
    EXPECT_EQ(conversieSoorten()[6].bestand, "convbdba");
}

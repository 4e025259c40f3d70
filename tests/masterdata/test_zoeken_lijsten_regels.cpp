// Narrowing of the relation searches and the selection of the relation lists, on real tables.
#include "masterdata/afddeb_regels.h"
#include "masterdata/zkndeb_regels.h"
#include "relatiefixture.h"

using namespace rix::masterdata;

// Tests the rules behind the relation searches and the relation lists without opening a window.
// The rule functions only build a filter and, for a list, the fields to sort on; nummers puts
// these on a real table and returns the numbers that remain, in order. The expected lists
// therefore check both the selection and the sorting. The seeded keys lie on the borders of a
// prefix range or differ in case, where a wrong bound shows up first.
class RelatieFilterTest : public RelatieTest
{
protected:
    // The numbers the table shows under the filter, in the order given.
    QList<int> nummers(const QString& tabel, const QString& order, const rix::db::Filter& f)
    {
        rix::db::Table t(&db(), tabel);
        t.SetIndexFieldNames(order);
        t.SetFilter(f);
        // An empty filter is not switched on, so it shows the whole table instead of nothing.
        t.SetFiltered(!f.IsEmpty());
        t.Open();
        QList<int> uit;
        for (t.First(); !t.Eof(); t.Next())
            uit << t.FieldAt(0)->AsInteger();
        return uit;
    }
};

TEST_F(RelatieFilterTest, ZoekenOpZoekveldenAlsVoorvoegsel)
{
    const auto zoek = [](const char* z1, const char* z2) {
        return QVariantMap{{"Zoekveld1", QString::fromUtf8(z1)},
                           {"Zoekveld2", QString::fromUtf8(z2)}};
    };
    debiteur(1, "a", zoek("JANSEN", "AMSTER"));
    debiteur(2, "b", zoek("JANÉ", "BREDA")); // goes on above "z"
    debiteur(3, "c", zoek("JOOST", "ALMERE"));
    // This key is found by "JAN" when case is ignored and missed when it counts; among the debtors
    // it sorts after the upper-case keys.
    debiteur(4, "d", zoek("jan", "arnhem")); // stored in lower case
    debiteur(5, "e", zoek("\u212AOK", ""));  // the Kelvin sign folds onto k
    crediteur(1, "a", zoek("JANSEN", "AMSTER"));
    crediteur(4, "d", zoek("JAN", "arnhem"));
    crediteur(5, "e", zoek("JAO", "")); // just past the range of JAN

    const QString order = QStringLiteral("Zoekveld1;Zoekveld2");
    using rix::db::CaseInsensitive;
    using rix::db::CaseSensitive;
    // One search per row, with the numbers expected in the order of both keys. Ignoring case,
    // "JAN" with "A" finds debtor 1 (JANSEN, AMSTER) and 4 (jan, arnhem), while BREDA drops debtor
    // 2. For creditors "JAN" gives 4 before 1, because the shorter key JAN sorts before JANSEN.
    struct Case {
        const char* tabel;
        const char* z1;
        const char* z2;
        rix::db::CaseOption cs;
        QList<int> verwacht;
    } cases[] = {
        {"Debprs", "", "", CaseInsensitive, {1, 2, 3, 4, 5}},
        {"Debprs", "K", "", CaseInsensitive, {5}},
        {"Debprs", "JAN", "", CaseInsensitive, {1, 2, 4}},
        {"Debprs", "JAN", "A", CaseInsensitive, {1, 4}},
        {"Debprs", "", "A", CaseInsensitive, {1, 3, 4}},
        {"Credprs", "JAN", "", CaseSensitive, {4, 1}},
        {"Credprs", "", "A", CaseSensitive, {1}}, // "arnhem" is not found by "A"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3").arg(c.tabel, c.z1, c.z2).toStdString());
        EXPECT_EQ(
            nummers(c.tabel, order,
                    zoekfilterRelatie(QString::fromUtf8(c.z1), QString::fromUtf8(c.z2), c.cs)),
            c.verwacht);
    }
    // This filter counts case: JANSEN/AMSTER and JOOST/ALMERE match, jan/arnhem does not.
    EXPECT_EQ(nummers("Debprs", "DebiteurNummer", zoekfilterFactuurdebiteur("J", "A")),
              (QList<int>{1, 3}));
    // The rule does not turn its input into upper case, so "a" misses AMSTER; in the chooser the
    // edit does that before the filter is built.
    EXPECT_EQ(nummers("Debprs", "DebiteurNummer", zoekfilterFactuurdebiteur("JAN", "a")),
              (QList<int>{}));
    // Without any search text there is no condition at all, and nummers would show every debtor.
    EXPECT_TRUE(zoekfilterFactuurdebiteur({}, {}).IsEmpty());
}

TEST_F(RelatieFilterTest, LijstSelectie)
{
    // Sorting by number gives 3, 5, 8, but both search keys give 5, 3, 8, so the print order shows
    // which index a selection chose.
    debiteur(3, "a", {{"Zoekveld1", "BAKKER"}, {"Zoekveld2", "EDE"}, {"CategorieKode", "01"}});
    debiteur(5, "b", {{"Zoekveld1", "AAP"}, {"Zoekveld2", "ARNHEM"}, {"CategorieKode", "07"}});
    debiteur(8, "c", {{"Zoekveld1", "ZWART"}, {"Zoekveld2", "ZEIST"}, {"CategorieKode", "03"}});
    crediteur(2, "x", {{"Zoekveld2", "EDE   "}});

    EXPECT_EQ(eersteEnLaatsteNummer(db(), Relatiesoort::Debiteur),
              (std::pair<QString, QString>{"3", "8"}));
    EXPECT_EQ(eersteEnLaatsteNummer(db(), Relatiesoort::Crediteur).first, QStringLiteral("2"));
    db().Execute("DELETE FROM Credprs");
    // With no relations left there is no lowest or highest number, and the widest range is offered
    // instead.
    EXPECT_EQ(eersteEnLaatsteNummer(db(), Relatiesoort::Crediteur),
              (std::pair<QString, QString>{"00000000", "99999999"}));
    EXPECT_EQ(lijstModusTeksten(Relatiesoort::Crediteur, LijstModus::OpNummer).labelVan,
              QStringLiteral("Vanaf crednr"));
    EXPECT_EQ(lijstModusTeksten(Relatiesoort::Debiteur, LijstModus::Zoekveld1).tot,
              QStringLiteral("ZZZZZZZ"));

    // One selection per row, with bounds that count as inside. A lower bound above the upper one
    // is still a valid selection that prints nothing. Categories narrow further: 01 to 05 drops
    // debtor 5, which has 07. A blank upper category leaves that side open, so from 05 onwards
    // only debtor 5 remains.
    struct Case {
        const char* wat;
        LijstModus modus;
        const char* van;
        const char* tot;
        const char* catVan;
        const char* catTot;
        QList<int> verwacht; // in print order
    } cases[] = {
        {"by number", LijstModus::OpNummer, "4", "99999999", "", "", {5, 8}},
        {"from above to", LijstModus::OpNummer, "9", "1", "", "", {}},
        {"search key 1 in its order", LijstModus::Zoekveld1, "A", "ZZZZZZZ", "", "", {5, 3, 8}},
        {"search key 2 trimmed and cut",
         LijstModus::Zoekveld2,
         " EDE",
         "ZEISTERWEG",
         "",
         "",
         {3, 8}},
        {"search key 2 with categories", LijstModus::Zoekveld2, "A", "ZZZZZZZ", "01", "05", {3, 8}},
        {"categories from only", LijstModus::OpNummer, "1", "99", "05", " ", {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wat);
        const auto s = lijstSelectie(Relatiesoort::Debiteur, c.modus, QString::fromUtf8(c.van),
                                     QString::fromUtf8(c.tot), QString::fromUtf8(c.catVan),
                                     QString::fromUtf8(c.catTot));
        // A refused selection converts to false and must not be dereferenced; each case in the
        // table has to give one, even when it selects no rows.
        ASSERT_TRUE(s);
        EXPECT_EQ(nummers("Debprs", s->indexVelden, s->filter), c.verwacht);
        // The text repeats the bounds as they were entered: " EDE" keeps its leading space here,
        // though the filter works with the trimmed value.
        EXPECT_EQ(s->selectieTekst, QStringLiteral("SELECTIE  van  %1  tot en met  %2.")
                                        .arg(QString::fromUtf8(c.van), QString::fromUtf8(c.tot)));
    }
    // Nothing prints for an empty bound or a number that is not one.
    EXPECT_FALSE(lijstSelectie(Relatiesoort::Debiteur, LijstModus::Zoekveld1, "", "ZZZZZZZ"));
    EXPECT_FALSE(lijstSelectie(Relatiesoort::Crediteur, LijstModus::OpNummer, "1.5", "9"));
    EXPECT_EQ(onjuisteSelectieTekst(), QStringLiteral("Onjuiste selectie!"));
}

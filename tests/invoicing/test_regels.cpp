// The shared rules of invoicing: order statuses, the history move, a debtor's invoicing data,
// the constants and the article store.
#include "fixture.h"
#include "invoicing/debiteurfaktuurgegevens.h"
#include "invoicing/factuurhistorie.h"
#include "invoicing/orderstatus.h"
#include "invoicing/verkoopkonstanten.h"
#include "platform/db/catalogue.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

using namespace rix::invoicing;

// Checks the rules that the invoicing screens and runs share, mostly by seeding rows, calling one
// rule and reading the tables back. Empty values are the recurring theme: a missing status, debtor
// row or constant has a fixed meaning and is not an error. The moves to history and the article
// saves touch several tables at once, so their tests count rows on all sides and also force a key
// violation to see that nothing stays behind. The history moves run inside a transaction that the
// caller opens and commits.
TEST(OrderStatus, NamesAndSelectionsReadAnEmptyStatusAsInvoer)
{
    struct Case {
        QVariant status;
        const char* variant;
        const char* naam;
        bool order;
    };
    // A null, an empty text and 0 all read as "Invoer". The name depends on the variant as well:
    // status 3 is "Te factureren" under "9", also with spaces around it, but has no name under
    // "2".
    for (const Case& c : {Case{QVariant(), "2", "Invoer", true},
                          Case{QString(), "2", "Invoer", true}, Case{0, "2", "Invoer", true},
                          Case{1, "2", "Ingevoerd", true}, Case{2, "8", "Pakbon afgedrukt", true},
                          Case{3, "2", "", false}, Case{3, "9", "Te factureren", false},
                          Case{3, " 9 ", "Te factureren", false}, Case{4, "9", "", false}}) {
        EXPECT_EQ(OrderStatus::Naam(c.status, QString::fromLatin1(c.variant)),
                  QString::fromUtf8(c.naam))
            << c.status.toString().toStdString() << " onder " << c.variant;
        // Whether a status is still an order does not depend on the variant: 3 has a name under
        // "9" and yet is no order, and 4 is none either.
        EXPECT_EQ(OrderStatus::IsOrder(c.status), c.order) << c.status.toString().toStdString();
    }
}

using Regels = FactureringTest;

TEST_F(Regels, AHeaderWithoutStatusIsInEverySelectionBelowThree)
{
    // Order 1 is given no status. By the rules of SQL a null does not satisfy "less than 3", so
    // the selection has to take in the empty status on its own account.
    seed->order(1, 10)
        .bedrijf()
        .order(2, 10, {{"Status", 2}})
        .bedrijf()
        .order(3, 10, {{"Status", 3}});
    rix::db::Table t(&db(), QStringLiteral("facthfd"));
    t.SetFilter(OrderStatus::Onder(3));
    t.SetFiltered(true);
    t.Open();
    QList<int> nummers;
    for (t.First(); !t.Eof(); t.Next())
        nummers << t.FieldByName(QStringLiteral("Nummer"))->AsInteger();
    // Status 3 itself falls outside, as the limit is exclusive.
    EXPECT_EQ(nummers, QList<int>({1, 2}));
}

TEST_F(Regels, MovingToHistoryKeepsNumbersLinesAndEveryValue)
{
    // Order 7 has two lines and order 8 has one; order 9 is not in the list to move. That leaves
    // one header and one line behind and puts two headers and three lines in the history.
    seed->order(7, 10, {{"Status", 3}, {"FactuurNummer", 2026001}, {"KopTekst", "Kop"}})
        .regel(100, 2, 12.34, {{"Tekst", "eerste"}})
        .regel(101, 1.5, 0.01);
    seed->order(8, 11, {{"Status", 3}}).regel(100, 1, 1);
    seed->order(9, 12, {{"Status", 2}}).regel(100, 1, 1);

    // The move works inside the transaction of its caller, who decides on the commit.
    rix::db::Transaction t(db());
    FactuurHistorie::Verplaats(db(), {7, 8});
    t.Commit();

    EXPECT_EQ(seed->aantal("facthfd"), 1);
    EXPECT_EQ(seed->aantal("factrgl"), 1);
    EXPECT_EQ(seed->aantal("HFacthfd"), 2);
    EXPECT_EQ(seed->aantal("HFactrgl"), 3);
    EXPECT_EQ(db().SelectValue("SELECT FactuurNummer FROM HFacthfd WHERE Nummer = 7").toInt(),
              2026001);
    EXPECT_EQ(db().SelectValue("SELECT KopTekst FROM HFacthfd WHERE Nummer = 7").toString(), "Kop");
    EXPECT_EQ(db().SelectValue("SELECT Tekst FROM HFactrgl WHERE Nummer = 7 AND VolgNummer = 1")
                  .toString(),
              "eerste");
    // The second regel call became VolgNummer 2. A quantity of 1.5 shows that the fraction
    // survives the move, as 12.34 does for the price below.
    EXPECT_DOUBLE_EQ(
        db().SelectValue("SELECT Aantal FROM HFactrgl WHERE Nummer = 7 AND VolgNummer = 2")
            .toDouble(),
        1.5);
    EXPECT_DOUBLE_EQ(
        db().SelectValue("SELECT ValutaPrijs FROM HFactrgl WHERE Nummer = 7 AND VolgNummer = 1")
            .toDouble(),
        12.34);
}

namespace
{

// A value of the field's type that no other field or row of the test holds.
QVariant eigenWaarde(const rix::db::FieldDef& f, int rij, int veld)
{
    const int n = rij * 100 + veld;
    switch (f.type) {
    case rix::db::FieldType::Integer:
    case rix::db::FieldType::SmallInt:
    case rix::db::FieldType::AutoInc:
        return n;
    case rix::db::FieldType::Float:
        return n + 0.125;
    case rix::db::FieldType::Money:
        // Four decimals, so that a copy rounding to cents would show.
        return QVariant::fromValue(rix::sys::Money::fromDouble(n + 0.4321));
    case rix::db::FieldType::Date:
        return QDate(2026, 1, 1).addDays(n % 700);
    case rix::db::FieldType::Time:
        return QTime(n % 24, n % 60, 7);
    case rix::db::FieldType::DateTime:
        return QDateTime(QDate(2026, 2, 1).addDays(n % 300), QTime(n % 24, 30, 0));
    case rix::db::FieldType::Logical:
        // Only two values exist here, so they alternate with odd and even n.
        return n % 2 == 1;
    case rix::db::FieldType::Memo:
        // The line break inside the memo has to survive the move too.
        return QStringLiteral("Memo %1\r\nregel twee").arg(n);
    case rix::db::FieldType::Text:
        break;
    }
    // Text fields keep the last digits, because these differ from field to field: 3105 in a field
    // of two characters becomes "05", where the first two would give "31" for the whole row.
    return QStringLiteral("%1").arg(n).right(f.size);
}

// Every field of every row, in key order, as a table reads them.
QList<QVariantMap> rijenVan(rix::db::Database& db, const QString& tabel)
{
    // Rows are maps by field name, so a row of an order table can be compared directly with one of
    // its history table.
    QList<QVariantMap> rijen;
    rix::db::Table t(&db, tabel);
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        QVariantMap r;
        for (int i = 0; i < t.FieldCount(); ++i)
            r.insert(t.FieldAt(i)->FieldName(), t.FieldAt(i)->Value());
        rijen << r;
    }
    return rijen;
}

} // namespace

// Orders moved in steps by one history object: every field of every header and line arrives
// as it was stored, an order left out stays where it was.
TEST_F(Regels, MovingInStepsKeepsEveryFieldOfHeadersAndLines)
{
    // The fields come from the catalogue, so a field added to the definition is filled and
    // compared without a change here.
    const rix::db::TableDef* kop = rix::db::Catalogue::find(QStringLiteral("facthfd"));
    const rix::db::TableDef* regel = rix::db::Catalogue::find(QStringLiteral("factrgl"));
    for (int nummer : {3, 5, 9}) {
        rix::test::Velden velden;
        for (int v = 0; v < kop->fields.size(); ++v)
            velden.insert(kop->fields[v].name, eigenWaarde(kop->fields[v], nummer, v));
        // Has to follow the loop, which also put a generated value in the key field.
        velden.insert(QStringLiteral("Nummer"), nummer);
        seed->rij(QStringLiteral("facthfd"), velden);
        for (int volg = 1; volg <= 2; ++volg) {
            rix::test::Velden r;
            for (int v = 0; v < regel->fields.size(); ++v)
                r.insert(regel->fields[v].name,
                         eigenWaarde(regel->fields[v], nummer * 10 + volg, v));
            // Without the real number the line would not belong to its header and would not move
            // with it.
            r.insert(QStringLiteral("Nummer"), nummer);
            r.insert(QStringLiteral("VolgNummer"), volg);
            seed->rij(QStringLiteral("factrgl"), r);
        }
    }
    // Taken before the move, as the originals disappear. In key order koppen holds orders 3, 5 and
    // 9, and regels holds two lines for each: 0 and 1 for order 3, 2 and 3 for order 5, 4 and 5
    // for order 9.
    const QList<QVariantMap> koppen = rijenVan(db(), QStringLiteral("facthfd"));
    const QList<QVariantMap> regels = rijenVan(db(), QStringLiteral("factrgl"));
    // The comparisons below index into these lists, so a wrong size must stop the test here.
    ASSERT_EQ(koppen.size(), 3);
    ASSERT_EQ(regels.size(), 6);

    rix::db::Transaction t(db());
    // One object serves both calls, so whatever it keeps from the first step must not disturb the
    // second. Order 9 goes before 3 on purpose: the result is read in key order, not in order of
    // arrival.
    FactuurHistorie historie(db());
    historie.verplaats({9});
    historie.verplaats({3});
    t.Commit();

    EXPECT_EQ(rijenVan(db(), QStringLiteral("HFacthfd")),
              (QList<QVariantMap>{koppen[0], koppen[2]}));
    EXPECT_EQ(rijenVan(db(), QStringLiteral("HFactrgl")),
              (QList<QVariantMap>{regels[0], regels[1], regels[4], regels[5]}));
    EXPECT_EQ(rijenVan(db(), QStringLiteral("facthfd")), QList<QVariantMap>{koppen[1]});
    EXPECT_EQ(rijenVan(db(), QStringLiteral("factrgl")),
              (QList<QVariantMap>{regels[2], regels[3]}));
}

// A number already in the history: the move stops and nothing of it is left half done, also
// when the caller's transaction goes on.
TEST_F(Regels, AKeyAlreadyInHistoryMovesNothing)
{
    seed->order(7, 10, {{"Status", 3}}).regel(100, 1, 1);
    seed->order(8, 10, {{"Status", 3}}).regel(100, 1, 1);
    // Only a header, without lines: the clash comes from the key of facthfd's history alone.
    seed->rij("HFacthfd", {{"Nummer", 8}, {"Status", 3}});

    rix::db::Transaction t(db());
    // Order 7 could move without trouble and stands first in the list, so it too must be back in
    // place after the failure on 8.
    EXPECT_THROW(FactuurHistorie::Verplaats(db(), {7, 8}), rix::db::KeyViolationError);
    t.Commit();
    EXPECT_EQ(seed->aantal("facthfd"), 2);
    EXPECT_EQ(seed->aantal("factrgl"), 2);
    // The one row is the seeded header 8; order 7 left neither a header nor a line here.
    EXPECT_EQ(seed->aantal("HFacthfd"), 1);
    EXPECT_EQ(seed->aantal("HFactrgl"), 0);
}

TEST_F(Regels, ADebtorWithoutRowOrWithEmptyAktiefIsActive)
{
    struct Case {
        const char* naam;
        QVariant aktief; // invalid: no AanvDebp row
        bool actief;
    };
    // An invalid variant means that no AanvDebp row is made, while an empty QString makes a row
    // with an empty Aktief. Both count as active, and so does an unknown letter such as X.
    const QList<Case> cases = {{"geen rij", QVariant(), true},
                               {"leeg", QString(), true},
                               {"J", "J", true},
                               {"N", "N", false},
                               {"n", "n", false},
                               {"X", "X", true}};
    // Raised before use, so the cases get debtors 101 to 106 in the order of the list.
    int nr = 100;
    for (const Case& c : cases) {
        ++nr;
        seed->rij("Debprs", {{"DebiteurNummer", nr}, {"Naam1", c.naam}});
        if (c.aktief.isValid())
            seed->rij("AanvDebp",
                      {{"DebiteurNummer", nr}, {"Aktief", c.aktief}, {"AantalKopieFacturen", 2}});
        const DebiteurFaktuurGegevens g = DebiteurFaktuurGegevens::Lees(db(), nr);
        EXPECT_EQ(g.actief(), c.actief) << c.naam;
        EXPECT_EQ(g.heeftRij, c.aktief.isValid()) << c.naam;
        // The 2 shows that the row was really read; without a row the number of copies falls back
        // to 0.
        EXPECT_EQ(g.aantalKopieFacturen, c.aktief.isValid() ? 2 : 0) << c.naam;
    }
    // Spaces around the letter are ignored as well.
    EXPECT_FALSE(DebiteurFaktuurGegevens::isActief(QStringLiteral(" n ")));

    // The same rule as a predicate over the table: only "N" in any case drops out.
    rix::db::Table t(&db(), QStringLiteral("AanvDebp"));
    t.SetFilter(DebiteurFaktuurGegevens::ActiefFilter());
    t.SetFiltered(true);
    t.Open();
    QStringList namen;
    for (t.First(); !t.Eof(); t.Next())
        namen << t.FieldByName(QStringLiteral("DebiteurNummer"))->AsString();
    // Debtors 104 and 105 hold N and n. Debtor 101 is active too, but has no row in this table, so
    // a filter over it cannot return that one; a selection of all active debtors has to allow for
    // this.
    EXPECT_EQ(namen, QStringList({"102", "103", "106"}));
}

TEST_F(Regels, ConstantsReadTheFirstRowOrNothing)
{
    // With no row at all the numbers read as 0 and the texts as empty, without an exception.
    const Verkoopkonstanten leeg = Verkoopkonstanten::Lees(db());
    EXPECT_EQ(leeg.korting1, 0);
    EXPECT_TRUE(leeg.rekeningNrInc.isEmpty());
    seed->rij("AanvBkn", {{"Korting1", 2.5},
                          {"Korting3", 7},
                          {"RekeningNrInc", "P1234567"},
                          {"BTWNummerEigen", "NL001234567B01"}});
    const Verkoopkonstanten k = Verkoopkonstanten::Lees(db());
    EXPECT_DOUBLE_EQ(k.korting1, 2.5);
    // Korting2 was left out of the seeded row, and an empty field reads as 0 like a missing row.
    EXPECT_DOUBLE_EQ(k.korting2, 0);
    EXPECT_DOUBLE_EQ(k.korting3, 7);
    EXPECT_EQ(k.rekeningNrInc, "P1234567");
    EXPECT_EQ(k.btwNummerEigen, "NL001234567B01");
}

// Gives the article tests a ready set of rows and a short way to read one value back as text.
class ArtikelOpslagTest : public FactureringTest
{
protected:
    // The three maps are for art, AanvArt and ArtEan, in that order. None of them holds the
    // article code or GBRKode: the code is passed to Bewaar, and GBRKode has to be filled from
    // OmzetRek.
    ArtikelRijen rijen(const QString& omschrijving, const QString& omzet, const QString& btw,
                       const QString& ean = {})
    {
        return {{{"Omschrijving", omschrijving}, {"Zoekkode", "ZK"}},
                {{"OmzetRek", omzet}, {"BTWKode", btw}, {"VerkoopPrijs", 9.95}, {"Aktief", "J"}},
                {{"EANProdKode", ean}}};
    }
    // Counts come back as text too, hence the comparisons with "1" and "0".
    QString waarde(const QString& sql) { return db().SelectValue(sql).toString(); }
};

// The revenue goes to the account the user chose: art's GBRKode and BTWKode follow AanvArt.
TEST_F(ArtikelOpslagTest, SavingKeepsTheThreeRowsTogether)
{
    ArtikelOpslag opslag(db());
    // Without a third argument this is a new article, and a code already in use is refused.
    opslag.Bewaar(10, rijen("Appels", "8010", "L", "8712345678906"));
    // The art map has no GBRKode, so 8010 must have come from OmzetRek.
    EXPECT_EQ(waarde("SELECT GBRKode FROM art WHERE Kode = 10"), "8010");
    EXPECT_EQ(waarde("SELECT BTWKode FROM art WHERE Kode = 10"), "L");
    EXPECT_EQ(waarde("SELECT Omschrijving FROM art WHERE Kode = 10"), "Appels");
    EXPECT_EQ(waarde("SELECT EANProdKode FROM ArtEan WHERE Kode = 10"), "8712345678906");

    // A change of an article kept by the simple form creates its missing rows.
    seed->rij("art", {{"Kode", 11}, {"Omschrijving", "Peren"}});
    opslag.Bewaar(11, rijen("Peren", "8020", "H"), 11);
    // One row for article 10 and one for 11. ArtEan gets its row as well, although the EAN code
    // given is empty.
    EXPECT_EQ(seed->aantal("AanvArt"), 2);
    EXPECT_EQ(seed->aantal("ArtEan"), 2);
    EXPECT_EQ(waarde("SELECT GBRKode FROM art WHERE Kode = 11"), "8020");

    // A new code for an existing article moves all of its rows.
    opslag.Bewaar(12, rijen("Peren", "8020", "H"), 11);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM AanvArt WHERE Kode = 12"), "1");
    // The old code must leave no row behind, or the EAN row would belong to an article that no
    // longer exists.
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM ArtEan WHERE Kode = 11"), "0");

    // Removes the article from all three tables; article 10 is what remains in the counts.
    opslag.Verwijder(12);
    EXPECT_EQ(seed->aantal("art"), 1);
    EXPECT_EQ(seed->aantal("AanvArt"), 1);
    EXPECT_EQ(seed->aantal("ArtEan"), 1);
}

// Whatever fails, nothing of the save is written: a taken code, a failing extension row.
TEST_F(ArtikelOpslagTest, AFailureWritesNothing)
{
    seed->rij("art", {{"Kode", 10}, {"Omschrijving", "Bestaand"}});
    ArtikelOpslag opslag(db());
    // No old code is given, so this counts as a new article and clashes with the seeded row
    // instead of overwriting it.
    EXPECT_THROW(opslag.Bewaar(10, rijen("Nieuw", "8010", "H")), rix::db::KeyViolationError);
    EXPECT_EQ(seed->aantal("AanvArt"), 0);
    EXPECT_EQ(seed->aantal("ArtEan"), 0);
    EXPECT_EQ(waarde("SELECT Omschrijving FROM art WHERE Kode = 10"), "Bestaand");

    // A client screen's own row that cannot be written takes the article with it.
    seed->rij("magz", {{"Kode", 30}});
    // The extension names no code itself; it clashes because its row gets the article's code 30,
    // which magz already has. By then the article is part of the same save and has to go back with
    // it.
    EXPECT_THROW(opslag.Bewaar(30, rijen("Kiwi", "8010", "H"), std::nullopt,
                               ArtikelExtensie{"magz", {{"Omschrijving", "dubbel"}}}),
                 rix::db::KeyViolationError);
    // The single row is still article 10, so nothing of article 30 was kept.
    EXPECT_EQ(seed->aantal("art"), 1);
    EXPECT_EQ(seed->aantal("AanvArt"), 0);
    EXPECT_EQ(seed->aantal("ArtEan"), 0);
}

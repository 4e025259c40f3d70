// The bulk-goods supplier's order rules: price from the agreements, the amounts a save stores,
// the save's one unit of work and the header's lock between two workstations.
#include "clients/stock/ondordlu_regels.h"
#include "lurvanefixture.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "support/testsupport.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using rix::clients::stock::LurvaneOrderBedragen;
using rix::clients::stock::LurvaneOrderGeweigerd;
using rix::clients::stock::LurvaneOrderOpslag;
using rix::clients::stock::LurvanePrijsRegel;
using rix::sys::Money;
using Rij = LurvaneOrderOpslag::Rij;

namespace
{

// Money::parse is given the decimal comma, so "12.50" is handed over as "12,50"; the dot in the
// literals is only for the reader. The result is dereferenced unchecked, so each literal has to be
// a well-formed amount.
Money m(const char* s)
{
    return *Money::parse(QString::fromLatin1(s).replace(u'.', u','));
}

// The rows of a query, numbers written plainly (25, 4.75) whatever the engine returns.
QList<QStringList> rijen(rix::db::Database& db, const char* sql)
{
    // Opens the query and walks it from first to last row, one string list per row in column
    // order. No rows give an empty list, so a caller that indexes the result checks its size
    // first.
    QList<QStringList> l;
    rix::db::Query q(&db, QString::fromLatin1(sql));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList r;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const QString t = q.FieldAt(i)->Value().toString().trimmed();
            bool getal = false;
            // Text that reads as a number is formatted again, which makes "25.00" and "25" compare
            // equal on either engine; other text, the empty string included, stays as trimmed.
            // QString::number keeps six significant digits, so amounts compared through this
            // helper should stay within that.
            const double d = t.toDouble(&getal);
            r << (getal ? QString::number(d) : t);
        }
        l << r;
    }
    return l;
}

// One debtor, his articles and an order store on the fixture's database. The tests type into the
// store with typOrder, save, and compare with what a second store reads back or with the raw rows.
class LurvaneOrders : public LurvaneTest
{
protected:
    void SetUp() override
    {
        LurvaneTest::SetUp();
        // The base may have skipped the test, and a skip raised in SetUp does not end this
        // override by itself. Seeding stops here, opslag stays null and TearDown can still reset
        // it.
        if (IsSkipped())
            return;
        // The two articles differ where the rules look: 10 has class H and a conversion factor, 11
        // has class L and no factor. The group code is longer than six characters, which the group
        // discount case needs.
        seed->debiteur(
                1200, QStringLiteral("Jansen BV"),
                {{"Adres1", "Dorpsstraat 1"}, {"Woonplaats", "Ede"}, {"Zoekveld1", "JANSEN"}})
            .artikelgroep(QStringLiteral("ZANDGRIND"), QStringLiteral("Zand en grind"))
            .artikel(10, QStringLiteral("Zand"), 12.50,
                     {{"ArtikelGroepKode", "ZANDGRIND"}, {"BTWKode", "H"}})
            .artikel(11, QStringLiteral("Grind"), 20.00,
                     {{"ArtikelGroepKode", "ZANDGRIND"}, {"BTWKode", "L"}})
            .artikel(12, QStringLiteral("Oude kiezel"), 5.00, {{"Aktief", "N"}})
            .rij(QStringLiteral("LurArt"),
                 {{"Kode", 10}, {"Eenheid", "m3"}, {"OmrekenFactor", 1.5}})
            .rij(QStringLiteral("LurArt"), {{"Kode", 11}, {"Eenheid", "stuks"}});
        // 19 and 6 are the high and the low VAT percentage; the expected amounts in the tests are
        // worked out with them.
        opslag = std::make_unique<LurvaneOrderOpslag>(db(), 19, 6);
    }
    void TearDown() override
    {
        // The store was built on the fixture's database, so it goes before the base takes that
        // down.
        opslag.reset();
        LurvaneTest::TearDown();
    }
    // Two article lines around a text line, an empty line after them (dropped at saving, the
    // last line renumbered).
    void typOrder(double aantal = 2.5)
    {
        // The order must already be open for input, through Nieuw in these tests. A failed ASSERT
        // only leaves this helper, not the test that called it.
        ASSERT_EQ(opslag->ZetDebiteur(1200), LurvaneOrderOpslag::Uitslag::Goed);
        EXPECT_TRUE(opslag->ArtikelGetypt(1, "10"));
        opslag->ZetRegel(1, "Aantal", aantal);
        opslag->ZetRegel(1, "Bondatum", QDate(2026, 6, 2));
        opslag->ZetRegel(1, "Bonnr", 5001);
        EXPECT_TRUE(opslag->MaakTekstRegel(2));
        opslag->ZetRegel(2, "Tekst", "gestort op het werk");
        opslag->Regel(3);
        opslag->RegelVerlaten(3);
        EXPECT_TRUE(opslag->ArtikelGetypt(4, "11"));
        opslag->ZetRegel(4, "Aantal", 3.0);
    }
    // The order shows what was stored, as a read of it gives it.
    void zoalsGelezen(qint64 nummer)
    {
        // A second store has none of the typed state, so what it shows can only come from the
        // database. The line numbers are compared before the contents, so that a missing or extra
        // line shows up as such.
        LurvaneOrderOpslag lezer(db(), 19, 6);
        EXPECT_TRUE(lezer.Lees(nummer));
        EXPECT_EQ(opslag->Kop(), lezer.Kop());
        EXPECT_EQ(opslag->Regels().keys(), lezer.Regels().keys());
        for (auto it = lezer.Regels().cbegin(); it != lezer.Regels().cend(); ++it)
            EXPECT_EQ(opslag->Regels().value(it.key()), it.value()) << "regel " << it.key();
    }
    // Every INSERT or DELETE on the table fails as a full disk would, or passes again; the
    // record locks' table has a file of its own on SQLite.
    void storing(const QString& tabel, const char* soort, bool aan)
    {
        // PostgreSQL needs a trigger function beside the trigger. CREATE OR REPLACE lets the
        // function stay behind between calls, so switching off drops the trigger alone, and there
        // the DROP has to name the table.
        if (rix::db::Backend::onServer()) {
            if (aan) {
                db().Execute(QStringLiteral("CREATE OR REPLACE FUNCTION storing() RETURNS trigger "
                                            "LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION "
                                            "'schijf vol'; END$$"));
                db().Execute(QStringLiteral("CREATE TRIGGER storing BEFORE %1 ON %2 FOR EACH ROW "
                                            "EXECUTE FUNCTION storing()")
                                 .arg(QLatin1String(soort), tabel));
            } else {
                db().Execute(QStringLiteral("DROP TRIGGER storing ON %1").arg(tabel));
            }
            return;
        }
        // SQLite takes the failing statement inside the trigger itself, and RAISE(ABORT) makes the
        // write that fired it fail. Its DROP TRIGGER goes by name alone, so one such trigger can
        // exist at a time in a database file.
        const QString sql = aan ? QStringLiteral("CREATE TRIGGER storing BEFORE %1 ON %2 BEGIN "
                                                 "SELECT RAISE(ABORT, 'schijf vol'); END")
                                      .arg(QLatin1String(soort), tabel)
                                : QStringLiteral("DROP TRIGGER storing");
        if (tabel != QLatin1String("RixLocks")) {
            db().Execute(sql);
            return;
        }
        {
            // The lock file is reached over a named connection of its own. The inner block ends
            // the query and the connection object before removeDatabase, which must not be called
            // while either is still in use; removing the name lets the next call add it again.
            QSqlDatabase sloten =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("storing"));
            sloten.setDatabaseName(
                QDir(db().Path()).filePath(QLatin1String(rix::db::Database::LockFileName)));
            ASSERT_TRUE(sloten.open());
            QSqlQuery q(sloten);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("storing"));
    }
    // The order under test. SetUp makes it, and the tests that loop over cases replace it so that
    // no typed state passes from one case to the next.
    std::unique_ptr<LurvaneOrderOpslag> opslag;
};

// Each case leaves a lower-ranking source in place or takes it away, so the table reads as the
// order of precedence: agreed price, agreed discount, group discount, the article's own price.
TEST_F(LurvaneOrders, PriceRuleTakesTheFirstAgreementThatApplies)
{
    struct Geval {
        const char* naam;
        rix::test::Velden afspraak; // empty: none
        double groepKorting;        // < 0: none
        const char* prijs;
        double korting;
    };
    // An agreed price sets the discount aside, its own included: 11.00 with 5 percent gives 11.00
    // and 0. A price of 0 still counts as agreed, so the group's 7 percent is not used. An
    // agreement with a discount only keeps the own price of 12.50 and its 10 percent wins over the
    // group's 7.
    const Geval gevallen[] = {
        {"own price", {}, -1, "12.50", 0},
        {"agreed price", {{"Prijs", 11.00}, {"Korting", 5.0}}, -1, "11.00", 0},
        {"agreed price 0", {{"Prijs", 0.0}}, 7, "0.00", 0},
        {"agreed discount", {{"Korting", 10.0}}, 7, "12.50", 10},
        {"group discount", {}, 7, "12.50", 7},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The cases share one database, so both kinds of agreement are cleared before a case adds
        // its own.
        db().Execute(QStringLiteral("DELETE FROM debkrtar"));
        db().Execute(QStringLiteral("DELETE FROM debkrtag"));
        if (!g.afspraak.isEmpty())
            seed->prijsafspraak(1200, 10, g.afspraak);
        if (g.groepKorting >= 0)
            // the group agreement names the first six characters of the article's group
            seed->groepskorting(1200, QStringLiteral("ZANDGR"), g.groepKorting);
        const LurvanePrijsRegel r = LurvanePrijsRegel::Lees(db(), 1200, 10);
        EXPECT_EQ(r.prijs(), m(g.prijs));
        EXPECT_DOUBLE_EQ(r.korting(), g.korting);
    }
}

// Works on lines in memory only, through the static Bereken, so the amounts are checked apart from
// typing, agreements and storage.
TEST_F(LurvaneOrders, SaveComputesLineAmountsGoodsAndVatPerClass)
{
    struct Regel {
        int artikel; // 0: a line without article
        const char* prijs;
        double aantal, korting;
        const char* btw;
        const char* tekst = nullptr;
    };
    // The expected amounts are goods per class, then VAT for high and low, then debit and credit.
    // In these cases a total fills at most one of the last two, and credit is written without its
    // minus sign.
    struct Geval {
        const char* naam;
        QList<Regel> regels;
        QStringList bedragen; // Totaalbedragregel per kept line
        const char *hoog, *laag, *nul, *btwHoog, *btwLaag, *debet, *credit;
    };
    // Quantity 0 at 12.50 counts as one: 19 percent is 2.375, rounded to 2.38, and the debit is
    // 14.88. With discount, 3 x 12.50 = 37.50 less 10 percent is 33.75, VAT 6.41, together 40.16.
    // Half of 0.05 is 0.025 and becomes 0.03, and its negative -0.03, so the pair cancels out. In
    // the credit case -20.00 - 3.80 + 1.00 = -22.80, stored as credit 22.80. "HL" falls under the
    // goods without VAT, while a lone letter between tabs still counts.
    const Geval gevallen[] = {
        {"quantity 0 reads as 1",
         {{10, "12.50", 0, 0, "H"}},
         {"12.50"},
         "12.50",
         "0",
         "0",
         "2.38",
         "0",
         "14.88",
         "0"},
        {"VAT per line",
         {{10, "0.10", 1, 0, "H"}, {10, "0.10", 1, 0, "H"}},
         {"0.10", "0.10"},
         "0.20",
         "0",
         "0",
         "0.04",
         "0",
         "0.24",
         "0"},
        {"agreed discount taken off",
         {{10, "12.50", 3, 10, "H"}},
         {"33.75"},
         "33.75",
         "0",
         "0",
         "6.41",
         "0",
         "40.16",
         "0"},
        {"half a cent away from zero",
         {{11, "0.05", 0.5, 0, "L"}, {11, "-0.05", 0.5, 0, "L"}},
         {"0.03", "-0.03"},
         "0",
         "0",
         "0",
         "0",
         "0",
         "0",
         "0"},
        {"below zero is credit",
         {{10, "10", -2, 0, "H"}, {11, "1", 1, 0, "N"}},
         {"-20.00", "1.00"},
         "-20.00",
         "0",
         "1.00",
         "-3.80",
         "0",
         "0",
         "22.80"},
        {"stored classes in lower case and padded",
         {{10, "10", 1, 0, "h"}, {11, "10", 1, 0, " l "}},
         {"10.00", "10.00"},
         "10.00",
         "10.00",
         "0",
         "1.90",
         "0.60",
         "22.50",
         "0"},
        {"a class of more than one letter is no class",
         {{10, "10", 1, 0, "HL"}, {11, "10", 1, 0, "\tl\t"}},
         {"10.00", "10.00"},
         "0",
         "10.00",
         "10.00",
         "0",
         "0.60",
         "20.60",
         "0"},
        {"empty lines dropped, text kept",
         {{0, "0", 0, 0, ""}, {10, "1", 2, 0, "H"}, {10, "0", 0, 0, "H", "zie bon"}},
         {"2.00", "0.00"},
         "2.00",
         "0",
         "0",
         "0.38",
         "0",
         "2.38",
         "0"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QList<Rij> regels;
        for (const Regel& r : g.regels) {
            // Every line starts with number 99, so the numbers 1, 2, 3 checked below can only come
            // from Bereken.
            Rij rij{{"ValutaPrijs", QVariant::fromValue(m(r.prijs))},
                    {"Aantal", r.aantal},
                    {"KortingsPercentage", r.korting},
                    {"BTWKode", QString::fromLatin1(r.btw)},
                    {"VolgNummer", 99}};
            // Without an article the key is left out altogether instead of being set to 0, as on a
            // line where nothing was typed.
            if (r.artikel)
                rij["ArtikelNummer"] = r.artikel;
            if (r.tekst) {
                rij["IsTekst"] = "T";
                rij["Tekst"] = QString::fromLatin1(r.tekst);
            }
            regels << rij;
        }
        // Bereken changes the list it is given: it drops the empty lines, numbers the rest from 1
        // and fills in the line amount. The totals come back apart.
        const LurvaneOrderBedragen b = LurvaneOrderOpslag::Bereken(regels, 19, 6);
        // Has to stop the test on a difference, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(regels.size(), g.bedragen.size());
        for (qsizetype i = 0; i < regels.size(); ++i) {
            EXPECT_EQ(regels[i].value("VolgNummer").toInt(), i + 1);
            EXPECT_EQ(regels[i].value("Totaalbedragregel").value<Money>(),
                      m(g.bedragen[i].toLatin1().constData()));
        }
        EXPECT_EQ(b.goederenHoog, m(g.hoog));
        EXPECT_EQ(b.goederenLaag, m(g.laag));
        EXPECT_EQ(b.goederenNul, m(g.nul));
        EXPECT_EQ(b.btwHoog, m(g.btwHoog));
        EXPECT_EQ(b.btwLaag, m(g.btwLaag));
        EXPECT_EQ(b.debet, m(g.debet));
        EXPECT_EQ(b.credit, m(g.credit));
    }
}

TEST_F(LurvaneOrders, SaveStoresLinesAmountsAndStatusTogether)
{
    seed->prijsafspraak(1200, 11, {{"Korting", 10.0}});
    const qint64 nummer = opslag->Nieuw();
    EXPECT_EQ(nummer, 1);
    // a text line under the first article, a line left empty, the VAT class read from the
    // article at saving
    typOrder(2.0);
    EXPECT_EQ(opslag->Kop().value("DebiteurNaam").toString(), "Jansen BV");
    EXPECT_EQ(opslag->Regel(1).value("Eenheid").toString(), "m3");
    EXPECT_DOUBLE_EQ(opslag->Regel(4).value("KortingsPercentage").toDouble(), 10);
    db().Execute(QStringLiteral("UPDATE AanvArt SET BTWKode = 'N' WHERE Kode = 11"));
    // The goods alone, without VAT: 2 x 12.50 = 25.00 and 3 x 20.00 less 10 percent = 54.00.
    EXPECT_EQ(opslag->BerekenOrderTotaal(), m("79.00"));

    opslag->Opslaan();
    EXPECT_EQ(opslag->toestand(), LurvaneOrderOpslag::Toestand::Bladeren);
    const auto kop = rijen(db(), "SELECT Status, GoederenBTWhoog, GoederenBtwNul, "
                                 "BedragBtwHoog, DebetBedrag, CreditBedrag FROM fachfdLu");
    ASSERT_EQ(kop.size(), 1);
    // 19 percent of 25 is 4.75 and the 54 carries no VAT, so the debit is 25 + 54 + 4.75 = 83.75.
    EXPECT_EQ(kop[0], QStringList({"2", "25", "54", "4.75", "83.75", "0"}));
    const auto regels =
        rijen(db(), "SELECT VolgNummer, ArtikelNummer, IsTekst, BTWKode, Totaalbedragregel FROM "
                    "facrglLu ORDER BY VolgNummer");
    EXPECT_EQ(regels, (QList<QStringList>{{"1", "10", "", "H", "25"},
                                          {"2", "10", "T", "H", "0"},
                                          {"3", "11", "", "N", "54"}}));
}
} // namespace

// After a save the order shows what was stored, as a read of it gives it: a new order and a
// change of it, with a text line, a discount and a line left empty.
TEST_F(LurvaneOrders, SavedOrderShowsWhatAReadGives)
{
    seed->prijsafspraak(1200, 11, {{"Korting", 10.0}});
    const qint64 nummer = opslag->Nieuw();
    typOrder();
    opslag->Opslaan();
    zoalsGelezen(nummer);

    // A save puts the order back to browsing, so a change has to be opened before the setters are
    // used again.
    opslag->BeginWijzigen();
    opslag->ZetRegel(1, "Aantal", 4.0);
    opslag->ZetKop("VerzendNaam", "Bouwplaats Noord");
    opslag->Opslaan();
    EXPECT_EQ(opslag->toestand(), LurvaneOrderOpslag::Toestand::Bladeren);
    zoalsGelezen(nummer);
}

// After a save the order shows what was stored, while a copy of its lines held elsewhere stays as
// it was typed.
TEST_F(LurvaneOrders, TheSavedOrderShowsWhatWasStoredWhileACopyOfItsLinesIsHeld)
{
    // what a screen may hold of the lines while the save runs: the copy stays as it was
    enum class Houd { Niets, EenRegel, ElkeRegel, DeRegels };
    struct Geval {
        const char* naam;
        Houd houd;
        bool legeRegel; // line 3 left empty: dropped and the rest renumbered
    };
    // Qt containers share their data until one side writes. Holding nothing, one row, every row or
    // the whole map gives the save different sharing to deal with, and an empty line decides
    // whether rows move to another number or are updated where they are.
    const Geval gevallen[] = {
        {"nothing held, renumbered", Houd::Niets, true},
        {"nothing held, in place", Houd::Niets, false},
        {"one line held, renumbered", Houd::EenRegel, true},
        {"one line held, in place", Houd::EenRegel, false},
        {"every line held", Houd::ElkeRegel, false},
        {"the lines held", Houd::DeRegels, true},
    };
    // a copy with nodes of its own, to compare the held one with
    const auto diep = [](const Rij& r) {
        // An ordinary copy would share its data with the order, so a write that slipped through to
        // the held copy would change the yardstick too and the comparison would still pass.
        // Inserting one by one, with key strings built from their characters, avoids that.
        Rij d;
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            d.insert(QString(it.key().constData(), it.key().size()), it.value());
        return d;
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        opslag = std::make_unique<LurvaneOrderOpslag>(db(), 19, 6);
        const qint64 nummer = opslag->Nieuw();
        typOrder();
        if (!g.legeRegel) {
            EXPECT_TRUE(opslag->ArtikelGetypt(3, "10"));
            opslag->ZetRegel(3, "Aantal", 1.0);
        }
        QMap<int, Rij> deRegels;
        QMap<int, Rij> gehouden;
        // Copies the map as a whole, which shares the map itself, where the loop below takes
        // single rows out of it.
        if (g.houd == Houd::DeRegels)
            deRegels = opslag->Regels();
        for (auto it = opslag->Regels().cbegin(); it != opslag->Regels().cend(); ++it)
            if (g.houd == Houd::ElkeRegel || (g.houd == Houd::EenRegel && it.key() == 1))
                gehouden.insert(it.key(), it.value());
        // Taken through diep just before the save, so this record of the typed lines adds no
        // sharing of its own to the case.
        QMap<int, Rij> zoGetypt;
        for (auto it = opslag->Regels().cbegin(); it != opslag->Regels().cend(); ++it)
            zoGetypt.insert(it.key(), diep(it.value()));

        opslag->Opslaan();
        zoalsGelezen(nummer);
        for (auto it = gehouden.cbegin(); it != gehouden.cend(); ++it)
            EXPECT_EQ(it.value(), zoGetypt.value(it.key())) << "regel " << it.key();
        if (g.houd == Houd::DeRegels) {
            EXPECT_EQ(deRegels, zoGetypt);
        }
        // The next case starts with a new store and empty order tables.
        opslag.reset();
        db().Execute(QStringLiteral("DELETE FROM facrglLu"));
        db().Execute(QStringLiteral("DELETE FROM fachfdLu"));
    }
}

// A save that fails leaves the order and its lines exactly as the clerk left them (dropped and
// renumbered lines included) and the stored order as it was, and the same save passes once the
// cause is gone; one that fails after its commit shows the order as stored.
TEST_F(LurvaneOrders, AFailedSaveLeavesTheOrderAsItWas)
{
    using Stap = std::function<void(rix::db::Database&, qint64)>;
    // A case breaks the save through another workstation's write, through a failing table, or not
    // at all beyond those two. It is saved a second time if there is a herstel to run or a storing
    // to lift.
    struct Geval {
        const char* naam;
        bool wijzigen;       // a change of a stored order, else a new one
        const char* storing; // the table whose writes fail meanwhile, or none
        const char* soort;   // of those writes
        Stap tussendoor;     // another workstation meanwhile
        Stap herstel;        // undoes it; none: not saved again
        bool naCommit = false;
    };
    // An empty std::function tests as false, so these steps are passed over below.
    const Stap geen;
    // A new order's number is not in the table until the save, so another workstation can insert
    // it first. The deleted order has no way back and is not saved again. The last case lets lines
    // and header through and fails on the lock row, when the order is already committed.
    const Geval gevallen[] = {
        {"new, its number taken meanwhile", false, nullptr, nullptr,
         [](rix::db::Database& d, qint64 n) {
             d.Execute(QStringLiteral("INSERT INTO fachfdLu (Nummer) VALUES (?)"), {n});
         },
         [](rix::db::Database& d, qint64 n) {
             d.Execute(QStringLiteral("DELETE FROM fachfdLu WHERE Nummer = ?"), {n});
         }},
        {"new, a line the engine refuses", false, "facrglLu", "INSERT", geen, geen},
        {"change, invoiced meanwhile", true, nullptr, nullptr,
         [](rix::db::Database& d, qint64 n) {
             d.Execute(QStringLiteral("UPDATE fachfdLu SET Status = 3 WHERE Nummer = ?"), {n});
         },
         [](rix::db::Database& d, qint64 n) {
             d.Execute(QStringLiteral("UPDATE fachfdLu SET Status = 2 WHERE Nummer = ?"), {n});
         }},
        {"change, deleted meanwhile", true, nullptr, nullptr,
         [](rix::db::Database& d, qint64 n) {
             d.Execute(QStringLiteral("DELETE FROM facrglLu WHERE Nummer = ?"), {n});
             d.Execute(QStringLiteral("DELETE FROM fachfdLu WHERE Nummer = ?"), {n});
         },
         geen},
        {"change, a line the engine refuses", true, "facrglLu", "INSERT", geen, geen},
        {"change, letting the lock go fails after the commit", true, "RixLocks", "DELETE", geen,
         geen, true},
    };
    const char* opgeslagen[] = {"SELECT * FROM fachfdLu ORDER BY Nummer",
                                "SELECT * FROM facrglLu ORDER BY Nummer, VolgNummer"};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        opslag = std::make_unique<LurvaneOrderOpslag>(db(), 19, 6);
        const qint64 nummer = opslag->Nieuw();
        typOrder();
        if (g.wijzigen) {
            opslag->Opslaan();
            opslag->BeginWijzigen();
            opslag->ZetRegel(1, "Aantal", 4.0);
            opslag->ZetKop("VerzendNaam", "Bouwplaats Noord");
            opslag->Regel(4);
            EXPECT_TRUE(opslag->ArtikelGetypt(5, "11"));
            opslag->ZetRegel(5, "Aantal", 1);
        }
        if (g.tussendoor)
            g.tussendoor(db(), nummer);
        if (g.storing)
            storing(QLatin1String(g.storing), g.soort, true);
        // The snapshot is taken after the other workstation's write and the trigger, so that the
        // comparison measures the failed save alone and not the disturbance set up for it.
        const auto toestand = opslag->toestand();
        const Rij kop = opslag->Kop();
        const QMap<int, Rij> regels = opslag->Regels();
        QList<QList<QStringList>> voor;
        for (const char* sql : opgeslagen)
            voor << rijen(db(), sql);

        EXPECT_THROW(opslag->Opslaan(), std::exception);
        // The trigger goes before anything else is tried, because the second save below writes to
        // the same table.
        if (g.storing)
            storing(QLatin1String(g.storing), g.soort, false);
        // The commit has gone through, so the order must show the stored state with its four
        // renumbered lines, although Opslaan threw.
        if (g.naCommit) {
            EXPECT_EQ(opslag->toestand(), LurvaneOrderOpslag::Toestand::Bladeren);
            EXPECT_EQ(opslag->Regels().keys(), (QList<int>{1, 2, 3, 4}));
            zoalsGelezen(nummer);
        } else {
            // State, header and lines are compared with what was typed, the empty line and its
            // number included; a save that renumbered before failing would show up here.
            EXPECT_EQ(opslag->toestand(), toestand);
            EXPECT_EQ(opslag->Kop(), kop);
            EXPECT_EQ(opslag->Regels(), regels);
            for (qsizetype i = 0; i < voor.size(); ++i)
                EXPECT_EQ(rijen(db(), opgeslagen[i]), voor[i]) << opgeslagen[i];
            if (g.herstel || g.storing) {
                if (g.herstel)
                    g.herstel(db(), nummer);
                // Nothing is typed again: the save has to pass on what the failed one left behind.
                opslag->Opslaan();
                zoalsGelezen(nummer);
            }
        }
        opslag.reset();
        db().Execute(QStringLiteral("DELETE FROM facrglLu"));
        db().Execute(QStringLiteral("DELETE FROM fachfdLu"));
    }
}

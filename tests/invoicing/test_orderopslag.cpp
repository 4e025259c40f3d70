// The order entry's rules: a new order, the debtor check, the lines and the save, with two
// workstations on one company.
#include "data/tables.h"
#include "fixture.h"
#include "invoicing/orderopslag.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using rix::invoicing::OrderGeweigerd;
using rix::invoicing::OrderOpslag;
using rix::sys::Money;
using Uitslag = OrderOpslag::Uitslag;
using Vervolg = OrderOpslag::Vervolg;

namespace
{

// Tests the rules of OrderOpslag without a form. Debtor 1200 is active and has a currency of its
// own, 1300 is inactive. Article 10 allows discount and has 11 as its deposit article, 12 is
// inactive and 13 is a plain article. Lines are kept in memory by line number and reach factrgl
// only with Opslaan(), which is why the tests look both at Regels() and at the table.
class Orders : public FactureringTest
{
protected:
    void SetUp() override
    {
        // The second workstation opens the database of the first and must not set up one of its
        // own.
        if (qEnvironmentVariableIsSet("RIX_ORD_CHILD"))
            GTEST_SKIP();
        FactureringTest::SetUp();
        if (IsSkipped())
            return;
        eigen = std::make_unique<OrderOpslag>(db());
        opslag = eigen.get();
        seed->valuta(2, QStringLiteral("Amerikaanse dollar"), 0.9, {{"Afkorting", "USD"}})
            .debiteur(1200, QStringLiteral("Jansen BV"),
                      {{"Adres1", "Dorpsstraat 1"},
                       {"PostKode", "1234 AB"},
                       {"Woonplaats", "Ede"},
                       {"ValutaKode", 2},
                       {"Zoekveld1", "JANSEN"}})
            .debiteur(1300, QStringLiteral("Slapers"))
            .artikel(10, QStringLiteral("Kratje bier"), 12.50,
                     {{"Korting", "J"}, {"ArtKodeEmballage", "11"}, {"BTWKode", "2"}})
            .artikel(11, QStringLiteral("Statiegeld krat"), 3.90, {{"IsEmballage", "J"}})
            .artikel(12, QStringLiteral("Oude wijn"), 8.00, {{"Aktief", "N"}})
            .artikel(13, QStringLiteral("Chips"), 1.25);
        db().Execute(
            QStringLiteral("UPDATE AanvDebp SET Aktief = 'N' WHERE DebiteurNummer = 1300"));
    }

    // A new order of debtor 1200 with these article lines (row -> article, quantity).
    void TearDown() override
    {
        // The object was built on db(), so it goes before the base class takes the database down.
        eigen.reset();
        FactureringTest::TearDown();
    }

    // Follows the steps of the form for each line: the article, then its data with the quantity,
    // then leaving the line. VulRegelUitArtikel() works from the article already on the line, so
    // the order matters. Line numbers may have gaps.
    OrderOpslag& nieuweOrder(std::initializer_list<std::pair<int, std::pair<int, double>>> regels)
    {
        opslag->Nieuw(21, 9);
        EXPECT_EQ(opslag->ZetDebiteur(1200), Uitslag::Goed);
        for (const auto& [rij, art] : regels) {
            opslag->ZetRegel(rij, QStringLiteral("ArtikelNummer"), art.first);
            opslag->VulRegelUitArtikel(rij, art.second);
            opslag->RegelVerlaten(rij);
        }
        return *opslag;
    }

    // The lines of one order as they are in the table: line number, article, quantity and kind
    // letter, with an empty letter for an article line.
    QList<QVariantList> regels(qint64 nummer)
    {
        QList<QVariantList> l;
        rix::db::Query q(&db(),
                         QStringLiteral("SELECT VolgNummer, ArtikelNummer, Aantal, IsTekst "
                                        "FROM factrgl WHERE Nummer = :n ORDER BY VolgNummer"));
        q.ParamByName(QStringLiteral("n"))->SetValue(nummer);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            l << QVariantList{q.FieldByName("VolgNummer")->AsInteger(),
                              q.FieldByName("ArtikelNummer")->AsInteger(),
                              q.FieldByName("Aantal")->AsFloat(),
                              q.FieldByName("IsTekst")->AsString()};
        return l;
    }

    std::unique_ptr<OrderOpslag> eigen;
    // Borrowed from eigen, which owns the object, so it is not to be deleted and is of no use
    // after TearDown.
    OrderOpslag* opslag = nullptr;
};

} // namespace

TEST_F(Orders, NewOrderTakesTheNextNumberAndACancelledOneLeavesItsGap)
{
    EXPECT_EQ(opslag->Nieuw(21, 9), 1);
    EXPECT_EQ(opslag->Kop().value("FactuurDatum").toDate(), vandaag);
    EXPECT_EQ(opslag->Kop().value("Afleverdatum").toDate(), vandaag);
    EXPECT_EQ(opslag->Kop().value("Aflevercondities").toInt(), 1);
    EXPECT_EQ(opslag->Kop().value("BTWHoog").toDouble(), 21);
    // The status is decided by the save and not by the new order.
    EXPECT_FALSE(opslag->Kop().contains("Status"));
    opslag->Annuleren();
    EXPECT_EQ(seed->aantal("facthfd"), 0);
    // The number is taken when the order is begun and not given back on cancelling, so number 1
    // stays unused.
    EXPECT_EQ(opslag->Nieuw(21, 9), 2);
}

TEST_F(Orders, DebtorCheckCopiesTheDebtorAndRefusesUnknownAndInactive)
{
    opslag->Nieuw(21, 9);
    EXPECT_EQ(opslag->ZetDebiteur(999), Uitslag::Onbekend);
    // The debtor exists, but its invoicing data in AanvDebp has Aktief 'N'.
    EXPECT_EQ(opslag->ZetDebiteur(1300), Uitslag::NietAktief);
    // no row of invoicing data: active, as under variant 8
    db().Execute(QStringLiteral("DELETE FROM AanvDebp WHERE DebiteurNummer = 1200"));
    ASSERT_EQ(opslag->ZetDebiteur(1200), Uitslag::Goed);
    const auto& k = opslag->Kop();
    EXPECT_EQ(k.value("DebiteurNaam").toString(), "Jansen BV");
    EXPECT_EQ(k.value("ZoekKodeDebiteur").toString(), "JANSEN");
    EXPECT_EQ(k.value("VerzendAdres").toString(), "Dorpsstraat 1"); // no delivery address
    EXPECT_EQ(k.value("ValutaAfkorting").toString(), "USD");

    // With a delivery address on file the check takes name and place from it instead of the
    // debtor's own address. Setting the same debtor again on the same order is enough to pick it
    // up.
    seed->rij(QStringLiteral("verzadr"), {{"DebiteurNummer", 1200},
                                          {"VerzendAdresNummer", 1},
                                          {"Naam", "Jansen magazijn"},
                                          {"Adres", "Havenweg 4"},
                                          {"Plaats", "Tiel"}});
    ASSERT_EQ(opslag->ZetDebiteur(1200), Uitslag::Goed);
    EXPECT_EQ(opslag->Kop().value("VerzendNaam").toString(), "Jansen magazijn");
    EXPECT_EQ(opslag->Kop().value("VerzendPlaats").toString(), "Tiel");
}

TEST_F(Orders, LinesArePricedCheckedAndTurnedIntoTextLines)
{
    nieuweOrder({{1, {10, 2}}});
    EXPECT_EQ(opslag->Regels()[1].value("ArtikelOmschrijving").toString(), "Kratje bier");
    EXPECT_EQ(opslag->Regels()[1].value("ValutaPrijs").value<Money>(), Money::fromDouble(12.5));
    EXPECT_EQ(opslag->ControleerArtikel(99), Uitslag::Onbekend);
    EXPECT_EQ(opslag->ControleerArtikel(12), Uitslag::NietAktief);

    // the deposit of the line above, with its quantity
    EXPECT_TRUE(opslag->VulEmballage(2));
    EXPECT_EQ(opslag->Regels()[2].value("ArtikelNummer").toInt(), 11);
    EXPECT_EQ(opslag->Regels()[2].value("Aantal").toDouble(), 2);
    EXPECT_FALSE(opslag->VulEmballage(3)); // the deposit article has none

    struct Case {
        const char* naam;
        int regel;
        QChar letter;
        bool tekst;
        int artikel;
    };
    for (const Case& c :
         {Case{"T op regel 1", 1, u'T', false, 0}, Case{"t onder een artikel", 3, u't', true, 11},
          Case{"P", 4, u'P', true, 0}, Case{"T onder P", 5, u'T', false, 0},
          Case{"X", 6, u'X', false, 0}}) {
        EXPECT_EQ(opslag->MaakTekstRegel(c.regel, c.letter), c.tekst) << c.naam;
        if (c.tekst) {
            // The letter is stored as a capital, also when a small one was typed.
            EXPECT_EQ(opslag->Regels()[c.regel].value("IsTekst").toString(),
                      QString(c.letter.toUpper()))
                << c.naam;
            EXPECT_EQ(opslag->Regels()[c.regel].value("ArtikelNummer").toInt(), c.artikel)
                << c.naam;
        }
    }
    opslag->MaakArtikelRegel(4);
    EXPECT_FALSE(opslag->Regels()[4].contains("IsTekst"));
}

// Invoice discount 5: every line whose article allows discount gets 5, the others keep theirs.
TEST_F(Orders, InvoiceDiscountOfTheDebtorOnEveryLineThatAllowsDiscount)
{
    // Set before nieuweOrder() chooses the debtor and fills the lines.
    db().Execute(
        QStringLiteral("UPDATE Debprs SET Kortingspercentage = 5 WHERE DebiteurNummer = 1200"));
    nieuweOrder({{1, {10, 4}}, {2, {13, 10}}});
    EXPECT_DOUBLE_EQ(opslag->Regels()[1].value("KortingsPercentage").toDouble(), 5);
    EXPECT_DOUBLE_EQ(opslag->Regels()[2].value("KortingsPercentage").toDouble(), 0);
    // 4 x 12,50 x 0,95 + 10 x 1,25
    EXPECT_EQ(opslag->BerekenOrderTotaal(), Money::fromDouble(60));
    // a line without article loses price, quantity and discount when left
    opslag->ZetRegel(3, "ValutaPrijs", 2.0);
    opslag->ZetRegel(3, "Aantal", 1.0);
    opslag->RegelVerlaten(3);
    EXPECT_FALSE(opslag->Regels()[3].contains("ValutaPrijs"));
    EXPECT_EQ(opslag->BerekenOrderTotaal(), Money::fromDouble(60));
}

TEST_F(Orders, SaveDropsEmptyLinesRenumbersAndSetsTheStatus)
{
    nieuweOrder({{1, {10, 2}}, {3, {13, 1}}, {5, {13, 6}}, {6, {13, 1}}});
    opslag->ZetRegel(6, "Aantal", QVariant());    // article with emptied quantity
    ASSERT_TRUE(opslag->MaakTekstRegel(7, u'P')); // empty text line: kept
    const auto uit = opslag->Opslaan(QStringLiteral("3"), false);
    EXPECT_EQ(uit.status, 1);
    EXPECT_EQ(uit.vervolg, Vervolg::Geen);
    EXPECT_EQ(regels(uit.nummer),
              (QList<QVariantList>{
                  {1, 10, 2.0, ""}, {2, 13, 1.0, ""}, {3, 13, 6.0, ""}, {4, 0, 0.0, "P"}}));
    EXPECT_EQ(opslag->toestand(), OrderOpslag::Toestand::Bladeren);
    EXPECT_EQ(opslag->Regels().size(), 4);

    // changed: line 2 emptied, the rest closes up
    opslag->BeginWijzigen();
    opslag->ZetRegel(2, "Aantal", QVariant());
    opslag->Opslaan(QStringLiteral("3"), false);
    EXPECT_EQ(regels(uit.nummer),
              (QList<QVariantList>{{1, 10, 2.0, ""}, {2, 13, 6.0, ""}, {3, 0, 0.0, "P"}}));
}

TEST_F(Orders, StatusAfterSavingByVariantAndCondition)
{
    // What a save leads to: the status, and what has to follow it, a slip question, a cash invoice
    // or nothing.
    struct Case {
        const char* variant;
        bool v259;
        int condities;
        const char* pakbon;
        int status;
        Vervolg vervolg;
    };
    // Variant "8" gives Status 2 even for a cash order. Variant "2" asks about the slip when
    // Pakbon is "J" in either case, and otherwise goes to 2. Variant "3" stays at 1 for conditions
    // 1 and 4, goes to 2 for 9, and goes to 2 with a cash invoice to follow for 8.
    for (const Case& c :
         {Case{"8", false, 1, "J", 2, Vervolg::Geen}, Case{"8", false, 8, "J", 2, Vervolg::Geen},
          Case{"2", true, 1, "J", 1, Vervolg::PakbonVraag},
          Case{"2", true, 2, "j", 1, Vervolg::PakbonVraag},
          Case{"2", true, 1, "N", 2, Vervolg::Geen}, Case{"2", true, 1, "", 2, Vervolg::Geen},
          Case{"3", false, 1, "J", 1, Vervolg::Geen},
          Case{"3", false, 8, "", 2, Vervolg::ContanteFactuur},
          Case{"3", false, 9, "", 2, Vervolg::Geen}, Case{"3", false, 4, "", 1, Vervolg::Geen}}) {
        Vervolg v = Vervolg::Geen;
        EXPECT_EQ(OrderOpslag::StatusNaOpslaan(QString::fromLatin1(c.variant), c.v259, c.condities,
                                               QString::fromLatin1(c.pakbon), &v),
                  c.status)
            << c.variant << " " << c.condities;
        EXPECT_EQ(v, c.vervolg) << c.variant << " " << c.condities;
    }
}

// A save that fails at its fifth line writes nothing and keeps the new order with its lines.
TEST_F(Orders, AFailedSaveWritesNothingAndKeepsTheEdits)
{
    nieuweOrder({{1, {13, 1}}, {2, {13, 2}}, {3, {13, 3}}, {4, {13, 4}}, {5, {13, 5}}});
    // The text is accepted on the line and only fails when it is written as a quantity. By then
    // the header and four lines have gone before it, so the empty tables below show that they were
    // rolled back.
    opslag->ZetRegel(5, "Aantal", QStringLiteral("vijf"));
    EXPECT_THROW(opslag->Opslaan(QStringLiteral("3"), false), std::exception);
    EXPECT_EQ(seed->aantal("facthfd"), 0);
    EXPECT_EQ(seed->aantal("factrgl"), 0);
    // Still a new order with all its lines, so correcting the quantity and saving again is enough.
    EXPECT_EQ(opslag->toestand(), OrderOpslag::Toestand::Nieuw);
    EXPECT_EQ(opslag->Regels().size(), 5);
    opslag->ZetRegel(5, "Aantal", 5.0);
    opslag->Opslaan(QStringLiteral("3"), false);
    EXPECT_EQ(seed->aantal("factrgl"), 5);
}

// Another workstation's invoice run set Status 3 meanwhile: the save is refused, nothing written.
TEST_F(Orders, ASaveAfterTheOrderWasInvoicedElsewhereIsRefused)
{
    seed->order(7, 1200, {{"Status", 1}}).regel(13, 1, 1.25);
    ASSERT_TRUE(opslag->Lees(7));
    opslag->BeginWijzigen();
    opslag->ZetRegel(1, "Aantal", 9.0);

    // A second connection to the same company plays the other workstation. Its plain UPDATE gets
    // through although this order is being changed, so the save has to look at the status again
    // itself.
    rix::db::Database ander;
    ander.SetPath(db().Path());
    ander.Open();
    ander.Execute(QStringLiteral("UPDATE facthfd SET Status = 3 WHERE Nummer = 7"));

    // Caught by hand, because the code in the exception is checked and not only its type.
    try {
        opslag->Opslaan(QStringLiteral("3"), false);
        FAIL() << "saved";
    } catch (const OrderGeweigerd& e) {
        EXPECT_EQ(e.code(), OrderOpslag::WijzigenGeweigerd);
    }
    EXPECT_EQ(regels(7), (QList<QVariantList>{{1, 13, 1.0, ""}}));
    // The refused save leaves the change open, so it has to be cancelled before anything else is
    // tried.
    EXPECT_EQ(opslag->toestand(), OrderOpslag::Toestand::Wijzigen);
    opslag->Annuleren();
    // and neither changed nor deleted from then on
    EXPECT_THROW(opslag->BeginWijzigen(), OrderGeweigerd);
    try {
        opslag->Verwijderen();
        FAIL() << "deleted";
    } catch (const OrderGeweigerd& e) {
        EXPECT_EQ(e.code(), OrderOpslag::VerwijderenGeweigerd);
    }
}

TEST_F(Orders, DeleteTakesLinesAndHeaderTogether)
{
    seed->order(7, 1200, {{"Status", 2}}).regel(13, 1, 1.25).regel(10, 2, 12.5);
    seed->order(8, 1200).regel(13, 1, 1.25);
    ASSERT_TRUE(opslag->Lees(7));
    opslag->Verwijderen();
    // Order 8 with its one line is what remains: the delete takes both lines of order 7 and
    // nothing of another order.
    EXPECT_EQ(seed->aantal("facthfd"), 1);
    EXPECT_EQ(seed->aantal("factrgl"), 1);
}

// The second workstation: holds the lock of an order until told to stop.
TEST(OrdersKind, HoudtOrderVast)
{
    // Runs only in the process started by the test below; in a normal run it is skipped.
    if (!qEnvironmentVariableIsSet("RIX_ORD_CHILD"))
        GTEST_SKIP();
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::db::Database db;
    db.SetPath(qEnvironmentVariable("RIX_ORD_CHILD"));
    db.Open();
    OrderOpslag opslag(db);
    ASSERT_TRUE(opslag.Lees(7));
    opslag.BeginWijzigen();
    const QString klaar = qEnvironmentVariable("RIX_ORD_KLAAR");
    // An empty file is the signal. It is made after BeginWijzigen(), so once it exists the order
    // is held.
    QFile(klaar).open(QIODevice::WriteOnly);
    // Holds on until the stop file appears, but at most 600 x 100 ms, a minute, so that it ends by
    // itself when nobody stops it.
    for (int i = 0; i < 600 && !QFile::exists(klaar + QStringLiteral(".stop")); ++i)
        QThread::msleep(100);
}

TEST_F(Orders, ChangingAnOrderAnotherWorkstationChangesGivesItsLock)
{
    seed->order(7, 1200, {{"Status", 1}}).regel(13, 1, 1.25);
    rix::test::TempFolder tijdelijk;
    const QString klaar = tijdelijk.file(QStringLiteral("klaar"));
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("RIX_ORD_CHILD", db().Path());
    env.insert("RIX_ORD_KLAAR", klaar);
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OrdersKind.*"});
    // Gives the other process the same minute to start up and take the order.
    for (int i = 0; i < 600 && !QFile::exists(klaar); ++i)
        QThread::msleep(100);
    ASSERT_TRUE(QFile::exists(klaar)) << kind.readAllStandardError().toStdString();

    ASSERT_TRUE(opslag->Lees(7));
    EXPECT_THROW(opslag->BeginWijzigen(), rix::db::RecordLockedError);
    // The refused change leaves the order in browsing, so it can be tried again later.
    EXPECT_EQ(opslag->toestand(), OrderOpslag::Toestand::Bladeren);
    // Deleting needs the same lock, so an order being changed elsewhere cannot disappear under its
    // user.
    EXPECT_THROW(opslag->Verwijderen(), rix::db::RecordLockedError);
    EXPECT_EQ(seed->aantal("facthfd"), 1);

    QFile(klaar + QStringLiteral(".stop")).open(QIODevice::WriteOnly);
    // The lock is held until the other process is done, so the last try has to wait for its end
    // and not only for the stop file.
    EXPECT_TRUE(kind.waitForFinished(60000));
    EXPECT_EQ(kind.exitCode(), 0) << kind.readAllStandardError().toStdString();
    opslag->BeginWijzigen(); // free again
    opslag->Annuleren();
}

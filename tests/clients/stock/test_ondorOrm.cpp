// The wholesaler's order entry: the order store (save by delivery condition, lines dropped and
// renumbered, a cancel's gap, a save that cannot be stored), the form driven through its
// components (a delivery with its slip, a pick-up not today, a cash sale with two copies, an
// order another workstation holds) and an entry beside a running invoice run.
#include "clients/stock/AfdFacOm_regels.h"
#include "clients/stock/ondorOrm.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/ui/orderregelvenster.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/testsupport.h"
#include "support/typen.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using rix::clients::stock::OrmvaleOrderOpslag;
using rix::test::typ;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Tests order entry at three levels: the order store called directly, the form driven by keys and
// clicks, and a second process of this same test program acting as another workstation. The
// fixture fixes the rates, one article and the last used numbers, so the first order is 1 and the
// first invoice 501. The store saves and reports which follow-up is due; the form carries it out
// by asking, printing or invoicing. The two processes share the database file, and in the lock
// test they keep in step through marker files. These texts are the questions the scripted answers
// wait for.
const QString pakbonVraag = QStringLiteral("Wilt u nu de pakbon afdrukken?");
const QString doorboeken = QStringLiteral("Wilt u doorboeken?");

class OrmvaleOrder : public OrmvaleTest
{
protected:
    void SetUp() override
    {
        // The variable is set only in the environment of the process that holds the lock. A
        // fixture test started there stops here, before it builds a database or starts a process
        // itself.
        if (qEnvironmentVariableIsSet("RIX_ORMORD_KIND"))
            GTEST_SKIP();
        OrmvaleTest::SetUp();
        // The base may have skipped, which ends only its own SetUp; nothing may be seeded after
        // that.
        if (IsSkipped())
            return;
        // The rates stand in the company database, not in db(). With 19 for code H, 3 x 10.00
        // becomes 30.00 + 5.70 = 35.70, the amount the cash sale checks. The store tests pass the
        // same rates to Nieuw themselves.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET BTWHoog = 19, BTWLaag = 6, GBNummerBTWHoog = 1600, "
                           "GBNummerBTWLaag = 1610, RekeningDebiteur = '1300' WHERE Nummer = ?"),
            {BedrijfsNummer});
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(1200, QStringLiteral("Jansen BV"), {{"Woonplaats", "Ede"}})
            .artikelgroep(QStringLiteral("FRUIT"), QStringLiteral("Fruit"))
            .artikel(10, QStringLiteral("Appels"), 10.0,
                     {{"BTWKode", "H"},
                      {"OmzetRek", "8000"},
                      {"ArtikelGroepKode", "FRUIT"},
                      {"Eenheid", "kist"}});
        // Conditions that are already in the table are left alone, so no number is inserted twice.
        for (int n = 1; n <= 3; ++n)
            if (waarde(QStringLiteral("SELECT COUNT(*) AS n FROM AflCond WHERE Nummer = ?"), {n})
                    .toInt() == 0)
                seed->rij(QStringLiteral("AflCond"),
                          {{"Nummer", n}, {"Omschrijving", QStringLiteral("Conditie %1").arg(n)}});
        seed->rij(QStringLiteral("OrmVerZC"), {{"Kode", 1}, {"Omschrijving", "Eigen vervoer"}})
            .rij(QStringLiteral("OrmVerZC"), {{"Kode", 2}, {"Omschrijving", "Post"}});
        // Numbers are handed out as last used plus one, which makes the literal order and invoice
        // numbers in the tests predictable.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 500, LaatsteOrdNr = 0"));
    }
    TOnderhoudOrdersOrm* venster() { return open<TOnderhoudOrdersOrm>(); }
    // Lines count from 1, as in the store and in VolgNummer.
    static QLineEdit* cel(TOnderhoudOrdersOrm* f, int rij, const char* veld)
    {
        return f->RegelVenster->Edit(rij, QString::fromLatin1(veld));
    }
    QString lees(const QString& sql) { return waarde(sql).toString(); }
    // A new order for debtor 1200 with one line of 3 x article 10, typed in the form.
    void typOrder(TOnderhoudOrdersOrm* f, int condities)
    {
        f->NieuwBitBtn->click();
        typ(f->DebiteurEdit, QStringLiteral("1200"));
        QTest::keyClick(f->DebiteurEdit, Qt::Key_Tab);
        // The lines open only after the debtor has been left with Tab. A failed ASSERT leaves just
        // this helper; the calling test runs on.
        ASSERT_TRUE(f->RegelVenster->isEnabled());
        f->AfleverconditiesComboBox->setCurrentIndex(
            f->AfleverconditiesComboBox->findData(condities));
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand to let the form react to the condition.
        emit f->AfleverconditiesComboBox->activated(f->AfleverconditiesComboBox->currentIndex());
        typ(cel(f, 1, "ArtikelNummer"), QStringLiteral("10"));
        // The description must be there while the cell still has the focus, before Tab leaves it.
        EXPECT_EQ(cel(f, 1, "ArtikelOmschrijving")->text(), QStringLiteral("Appels"));
        QTest::keyClick(cel(f, 1, "ArtikelNummer"), Qt::Key_Tab);
        typ(cel(f, 1, "Aantal"), QStringLiteral("3"));
        QTest::keyClick(cel(f, 1, "Aantal"), Qt::Key_Tab);
    }
    // A member of the fixture, so it is in place before a test opens its form and starts empty for
    // each test.
    rix::test::PrintCapture prints;
};

} // namespace

// Lines without quantity go, a text line stays, the rest is numbered 1, 2, 3; the status by
// condition is written with the lines; a cancelled order keeps its number used and its code.
TEST_F(OrmvaleOrder, SaveDropsEmptyLinesAndWritesTheStatusWithThem)
{
    OrmvaleOrderOpslag o(db());
    // LaatsteOrdNr is 0, so the first number is 1; the shipping code starts at 1 as well.
    EXPECT_EQ(o.Nieuw(19, 6), 1);
    EXPECT_EQ(o.Verzendkode(), 1);
    // Cancelling leaves no order header, but the AanVerzP row written for number 1 stays. The loop
    // below therefore goes by the number Nieuw returns.
    o.order().Annuleren();
    EXPECT_EQ(seed->aantal("facthfd"), 0);
    EXPECT_EQ(lees(QStringLiteral("SELECT Verzendkode FROM AanVerzP WHERE Nummer = 1")), "1");

    struct Geval {
        int condities;
        int status;
        OrmvaleOrderOpslag::Vervolg vervolg;
    };
    // Conditions 1 and 2 both give status 1 and differ only in the follow-up; condition 3 gives
    // status 3 and leads to a cash invoice. Opslaan merely reports the follow-up, so nothing is
    // printed here.
    for (const Geval& g : {Geval{1, 1, OrmvaleOrderOpslag::Vervolg::PakbonBezorgen},
                           Geval{2, 1, OrmvaleOrderOpslag::Vervolg::PakbonAfhalen},
                           Geval{3, 3, OrmvaleOrderOpslag::Vervolg::ContanteFactuur}}) {
        SCOPED_TRACE(g.condities);
        const qint64 nr = o.Nieuw(19, 6);
        ASSERT_EQ(o.order().ZetDebiteur(1200), OrmvaleOrderOpslag::Uitslag::Goed);
        o.order().ZetKop(QStringLiteral("Aflevercondities"), g.condities);
        // Differs from the default 1, so the 2 read back at the end must come from this call.
        o.ZetVerzendkode(2);
        o.order().ZetRegel(1, QStringLiteral("ArtikelNummer"), 10);
        o.VulRegelUitArtikel(1, 2);
        o.order().ZetRegel(2, QStringLiteral("ArtikelNummer"), 10); // no quantity: dropped
        o.order().MaakTekstRegel(4, u'P');
        o.order().ZetRegel(4, QStringLiteral("Tekst"), QStringLiteral("bel aan"));
        const auto uit = o.Opslaan();
        EXPECT_EQ(uit.status, g.status);
        EXPECT_EQ(uit.vervolg, g.vervolg);
        EXPECT_EQ(lees(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = %1").arg(nr)),
                  QString::number(g.status));
        EXPECT_EQ(
            waarde(QStringLiteral("SELECT COUNT(*) AS n FROM factrgl WHERE Nummer = %1").arg(nr))
                .toInt(),
            2);
        EXPECT_EQ(lees(QStringLiteral("SELECT IsTekst FROM factrgl WHERE Nummer = %1 AND "
                                      "VolgNummer = 2")
                           .arg(nr)),
                  "P");
        // The article's unit is kept in the column Fabrikant of the order line.
        EXPECT_EQ(lees(QStringLiteral("SELECT Fabrikant FROM factrgl WHERE Nummer = %1 AND "
                                      "VolgNummer = 1")
                           .arg(nr)),
                  "kist");
        EXPECT_EQ(
            lees(QStringLiteral("SELECT Verzendkode FROM AanVerzP WHERE Nummer = %1").arg(nr)),
            "2");
    }
}

// A save that cannot be stored (another workstation stored the number meanwhile) stores
// nothing and keeps the order as typed.
TEST_F(OrmvaleOrder, AFailedSaveStoresNothingAndKeepsTheEdits)
{
    OrmvaleOrderOpslag o(db());
    const qint64 nr = o.Nieuw(19, 6);
    o.order().ZetDebiteur(1200);
    o.order().ZetRegel(1, QStringLiteral("ArtikelNummer"), 10);
    o.VulRegelUitArtikel(1, 2);
    // Nieuw has handed out the number but written no header yet, so a row with the same number can
    // be put in its place. Debtor 1300 tells that row apart from the order being typed.
    seed->order(int(nr), 1300, {{"Status", 1}});
    EXPECT_ANY_THROW(o.Opslaan());
    EXPECT_EQ(o.toestand(), OrmvaleOrderOpslag::Toestand::Nieuw);
    // State and lines are still those from before the attempt, so the typed order is not lost.
    EXPECT_EQ(o.order().Regels().size(), 1);
    // The single header is the one of the other workstation, and no line of the refused order was
    // left behind under it.
    EXPECT_EQ(lees(QStringLiteral("SELECT DebiteurNummer FROM facthfd")), "1300");
    EXPECT_EQ(seed->aantal("factrgl"), 0);
}

// A delivery: the slip at once on "PakbonnenBezorgen", the order at Status 2. A pick-up whose
// delivery date is not today prints nothing and says so; it stays at Status 1.
TEST_F(OrmvaleOrder, DeliverySlipAtOnceAndPickUpNotTodaySaysSo)
{
    auto* f = venster();
    typOrder(f, 1);
    {
        TestResponder r;
        r.answer(Button::Yes, pakbonVraag);
        f->OpslaanBitBtn->click();
        // Exactly one message: after the answer the slip is printed without further questions.
        EXPECT_EQ(r.messages().size(), 1);
    }
    ASSERT_EQ(prints.jobs().size(), 1);
    // Saving with condition 1 gives status 1; printing the slip raises it to 2 and gives the order
    // its slip number.
    EXPECT_EQ(lees(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = 1")), "2");
    EXPECT_EQ(lees(QStringLiteral("SELECT PakbonNummer FROM facthfd WHERE Nummer = 1")), "1");
    EXPECT_EQ(f->StatusLabel->text(), QStringLiteral("Pakbon afgedrukt"));
    EXPECT_EQ(lees(QStringLiteral("SELECT Aantal FROM factrgl WHERE Nummer = 1")).toDouble(), 3);

    typOrder(f, 2);
    // The date is moved after the order is typed and before it is saved, because the save decides
    // whether a slip may be printed.
    f->LeverdatumEdit->setDate(vandaag.addDays(1));
    {
        TestResponder r;
        r.answer(Button::Yes, pakbonVraag)
            .answer(Button::OK, QStringLiteral("Er is geen pakbon afgedrukt: de leverdatum van "
                                               "deze order is niet vandaag."));
        f->OpslaanBitBtn->click();
        EXPECT_EQ(r.messages().size(), 2);
    }
    // Still the one job of the first order, although the question was answered with Yes.
    EXPECT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(lees(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = 2")), "1");
    f->close();
}

// A cash sale of a debtor with two copies: invoiced at once on "Faktuurcontant" without a
// credit restriction, then two copies of that number; the order leaves the form.
TEST_F(OrmvaleOrder, CashOrderIsInvoicedAtOnceWithItsCopies)
{
    // Two copies on top of the invoice make the three print jobs expected below, the invoice
    // first.
    db().Execute(QStringLiteral("UPDATE AanvDebp SET AantalKopieFacturen = 2 WHERE "
                                "DebiteurNummer = 1200"));
    auto* f = venster();
    typOrder(f, 3);
    {
        TestResponder r;
        r.answer(Button::Yes, doorboeken);
        f->OpslaanBitBtn->click();
    }
    ASSERT_EQ(prints.jobs().size(), 3);
    EXPECT_TRUE(prints.jobs()[0].document.pages[0].texts().contains(QStringLiteral("FAKTUUR")));
    for (int i = 1; i <= 2; ++i)
        EXPECT_TRUE(
            prints.jobs()[i].document.pages[0].texts().contains(QStringLiteral("KOPIE FAKTUUR")));
    // Invoicing moves the order from facthfd to HFacthfd with status 4 and gives it the number
    // after 500.
    EXPECT_EQ(lees(QStringLiteral("SELECT Status FROM HFacthfd WHERE Nummer = 1")), "4");
    EXPECT_EQ(lees(QStringLiteral("SELECT FactuurNummer FROM HFacthfd WHERE Nummer = 1")), "501");
    EXPECT_EQ(seed->aantal("facthfd"), 0);
    // 3 x 10.00 = 30.00, plus 19% = 5.70, makes 35.70.
    EXPECT_DOUBLE_EQ(
        waarde(QStringLiteral("SELECT BedrInclBtw FROM DoorbDeb WHERE Faktnr = 501")).toDouble(),
        35.70);
    EXPECT_TRUE(f->NummerEdit->text().isEmpty());
    f->close();
}

// The other workstation: holds order 7 for a change until told to stop.
TEST(OrmvaleOrderKind, HoudtOrderVast)
{
    // In a normal run the variable is absent and this test skips; it works only in the process
    // started by the lock test.
    if (!qEnvironmentVariableIsSet("RIX_ORMORD_KIND"))
        GTEST_SKIP();
    // This process runs without the fixture, so it registers the tables and opens the database
    // file by itself.
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::stock::registerTables();
    rix::db::Database db;
    db.SetPath(qEnvironmentVariable("RIX_ORMORD_KIND"));
    db.Open();
    OrmvaleOrderOpslag opslag(db);
    ASSERT_TRUE(opslag.order().Lees(7));
    opslag.order().BeginWijzigen();
    const QString klaar = qEnvironmentVariable("RIX_ORMORD_KLAAR");
    // Opening for writing creates the empty file, and its existence is the signal. It comes after
    // BeginWijzigen, so the other process goes on only when the order is really held.
    QFile(klaar).open(QIODevice::WriteOnly);
    // At most 600 x 100 ms, one minute, so this process ends even if the stop file never comes.
    for (int i = 0; i < 600 && !QFile::exists(klaar + QStringLiteral(".stop")); ++i)
        QThread::msleep(100);
}

// The other workstation's entry: a new order saved while the invoice run waits for its answer.
TEST(OrmvaleOrderKind, SlaatOrderOp)
{
    if (!qEnvironmentVariableIsSet("RIX_ORMORD_INVOER"))
        GTEST_SKIP();
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::stock::registerTables();
    rix::db::Database db;
    db.SetPath(qEnvironmentVariable("RIX_ORMORD_INVOER"));
    db.Open();
    OrmvaleOrderOpslag opslag(db);
    // Takes the next number from the shared database: 6 in the run test, where 5 was the last.
    opslag.Nieuw(19, 6);
    ASSERT_EQ(opslag.order().ZetDebiteur(1200), OrmvaleOrderOpslag::Uitslag::Goed);
    opslag.order().ZetKop(QStringLiteral("Aflevercondities"), 3);
    opslag.order().ZetRegel(1, QStringLiteral("ArtikelNummer"), 10);
    opslag.VulRegelUitArtikel(1, 1);
    // Condition 3 gives status 3. The store does not invoice by itself, so the order stays open in
    // facthfd.
    EXPECT_EQ(opslag.Opslaan().status, 3);
}

TEST_F(OrmvaleOrder, AnOrderAnotherWorkstationChangesIsLocked)
{
    seed->order(7, 1200, {{"Status", 1}}).regel(10, 2, 10.0);
    rix::test::TempFolder tijdelijk;
    const QString klaar = tijdelijk.file(QStringLiteral("klaar"));
    QProcess kind;
    // Starts from the current environment, so the child keeps the settings this program needs to
    // run, with two variables added.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("RIX_ORMORD_KIND", db().Path());
    env.insert("RIX_ORMORD_KLAAR", klaar);
    kind.setProcessEnvironment(env);
    // The same program with a filter that selects only the lock holder.
    kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OrmvaleOrderKind.Houdt*"});
    for (int i = 0; i < 600 && !QFile::exists(klaar); ++i)
        QThread::msleep(100);
    ASSERT_TRUE(QFile::exists(klaar)) << kind.readAllStandardError().toStdString();

    auto* f = venster();
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("7"));
    {
        TestResponder r;
        // Changing is refused at once; deleting first asks for confirmation and is refused after
        // the Yes. The text is given up to the colon, without the name that follows.
        r.answer(Button::OK, QStringLiteral("Scherm is in gebruik door: "))
            .answer(Button::Yes, QStringLiteral("Weet u zeker dat u deze order wilt verwijderen?"))
            .answer(Button::OK, QStringLiteral("Scherm is in gebruik door: "));
        f->WijzigenBitBtn->click();
        EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(seed->aantal("facthfd"), 1);
    EXPECT_EQ(seed->aantal("factrgl"), 1);

    // The stop file must exist before the wait, or the child would first sit out its full minute.
    QFile(klaar + QStringLiteral(".stop")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(kind.waitForFinished(60000));
    // The exit code is 0 only if the child's own checks passed too.
    EXPECT_EQ(kind.exitCode(), 0) << kind.readAllStandardError().toStdString();
    f->close();
}

// An entry on another workstation while the run waits for "Wilt u doorboeken?": its order
// number is its own, the run applies what it computed, and the new cash order stays waiting
// for the next run.
TEST_F(OrmvaleOrder, AnEntryBesideTheRunKeepsItsOwnNumberAndOrder)
{
    seed->order(5, 1200, {{"Status", 3}, {"Afleverdatum", vandaag}}).regel(10, 1, 10.0);
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteOrdNr = 5"));
    // Runs a piece of work at the moment the question appears and before it is answered, so the
    // other entry falls between the run's calculation and its storing.
    class Tussendoor : public TestResponder
    {
    public:
        std::function<void()> f;
        Button message(const rix::ui::MessageRecord& m) override
        {
            // exchange empties f before calling it, so the entry is made once even if the same
            // question returns.
            if (f && m.text == QLatin1String("Wilt u doorboeken?"))
                std::exchange(f, nullptr)();
            return TestResponder::message(m);
        }
    } r;
    r.f = [this] {
        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RIX_ORMORD_INVOER", db().Path());
        kind.setProcessEnvironment(env);
        kind.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_filter=OrmvaleOrderKind.Slaat*"});
        // The run stands still in its question until the child has saved and ended.
        ASSERT_TRUE(kind.waitForFinished(120000));
        const QByteArray uit = kind.readAllStandardOutput();
        EXPECT_EQ(kind.exitCode(), 0) << uit.toStdString();
        // A skipped test also ends with exit code 0, so the output must show that one test really
        // passed.
        EXPECT_TRUE(uit.contains("[  PASSED  ] 1 test")) << uit.toStdString();
    };
    r.answer(Button::Yes, doorboeken);
    rix::clients::stock::OrmvaleFactuurParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = vandaag;
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 7;
    // Only order 5 is invoiced; order 6 was saved after the run had made its selection.
    EXPECT_EQ(rix::clients::stock::OrmvaleFactuurRun(db(), p), QList<qint64>{501});
    // The run must not write back the 5 it started with, or number 6 would be handed out a second
    // time.
    EXPECT_EQ(lees(QStringLiteral("SELECT LaatsteOrdNr FROM LstNum")), "6");
    EXPECT_EQ(lees(QStringLiteral("SELECT LaatsteFactNr FROM LstNum")), "501");
    EXPECT_EQ(lees(QStringLiteral("SELECT Nummer FROM HFacthfd")), "5");
    EXPECT_EQ(lees(QStringLiteral("SELECT Nummer FROM facthfd")), "6");
    EXPECT_EQ(lees(QStringLiteral("SELECT Status FROM facthfd")), "3");
}

// The price rule through the window: the debtor's flag read in any case, and the group's
// discount before a running promotion.
TEST_F(OrmvaleOrder, TheGroupsDiscountGoesBeforeARunningPromotion)
{
    TestResponder responder;
    db().Execute(
        QStringLiteral("UPDATE AanvDebp SET HeeftKorting = 'j' WHERE DebiteurNummer = 1200"));
    // The promotion runs from yesterday to tomorrow, so it is valid today and would give a price
    // of 8,00 if it went first.
    db().Execute(QStringLiteral("UPDATE AanvArt SET AktieVan = ?, AktieTot = ?, AktiePrijs = 8, "
                                "Korting = 'J' WHERE Kode = 10"),
                 {vandaag.addDays(-1), vandaag.addDays(1)});
    seed->groepskorting(1200, QStringLiteral("FRUIT"), 7.5);
    auto* f = venster();
    typOrder(f, 1);
    // The normal price stands, with the 7,50 of the debtor's FRUIT group as discount.
    EXPECT_EQ(cel(f, 1, "ValutaPrijs")->text(), QStringLiteral("10,00"));
    EXPECT_EQ(cel(f, 1, "KortingsPercentage")->text(), QStringLiteral("7,50"));
    responder.answerAlways(Button::OK);
    f->AnnulerenBitBtn->click();
    f->close();
}

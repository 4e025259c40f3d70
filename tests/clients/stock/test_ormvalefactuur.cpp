// The wholesaler's collective invoice run: one invoice per debtor over the orders marked "Te
// factureren", the credit restriction, VAT per rate, rows that balance, and a confirmation that
// applies numbers, Status 4, rows and the history move together or not at all.
#include "clients/stock/AfdFacOm.h"
#include "clients/stock/AfdFacOm_regels.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "support/factuurrun.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace rix::clients::stock;
using rix::clients::layouts::KlantBedrijf;
using rix::clients::layouts::KlantRunParameters;
using rix::invoicing::FactuurRunModus;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Runs the invoice run on seeded orders and compares what it prints, asks and writes.
// OrmvaleFactuurTest seeds the master data and sets the invoice counter to 500; a test adds
// orders, queues the answers in a responder and starts the run, directly or through the form. The
// run prints first, then asks whether to post, and only a yes writes ledger rows, moves the orders
// to the history and raises the counter. One test starts this same program again as a second
// process, to move the counter while the question is open.
const QString doorboeken = QStringLiteral("Wilt u doorboeken?");
const QString nietVerwerkt = QStringLiteral("De facturen zijn NIET verwerkt.");
// Names the environment variable that carries the database path to the second process. Its
// presence is also what tells that process to do its work.
const char* const TellerKind = "RIX_ORMTELLER_KIND";

// Runs something while the run asks "Wilt u doorboeken?", then answers.
class TussendoorResponder : public TestResponder
{
public:
    std::function<void()> tussendoor;
    Button message(const rix::ui::MessageRecord& m) override
    {
        if (tussendoor && m.text == doorboeken) {
            // The function is taken out and the member emptied before the call, so it runs once
            // even if the question comes again meanwhile.
            auto f = std::move(tussendoor);
            tussendoor = nullptr;
            f();
        }
        // The answer itself still comes from the queue, so a test has to queue one as usual.
        return TestResponder::message(m);
    }
};

class OrmvaleFactuurTest : public OrmvaleTest
{
protected:
    void SetUp() override
    {
        OrmvaleTest::SetUp();
        // A skip in the base SetUp leaves only that function. Without this check the seeding below
        // would go on without what the base should have prepared.
        if (IsSkipped())
            return;
        // The two articles differ in revenue account, VAT code and purchase price, so their
        // amounts can be told apart in the rows. Ten of article 10 leave a margin of 100,00 -
        // 60,00 = 40,00; one of article 20 leaves 10,00 - 1,00 = 9,00.
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .debiteur(1300, QStringLiteral("Pietersen"), {{"BTW-plichtig", "J"}})
            .artikelgroep(QStringLiteral("FRUIT"), QStringLiteral("Fruit"))
            .artikel(10, QStringLiteral("Appels"), 10.0,
                     {{"OmzetRek", "8000"},
                      {"ArtikelGroepKode", "FRUIT"},
                      {"InkoopPrijs", 6.0},
                      {"BTWKode", "H"}})
            .artikel(20, QStringLiteral("Boeken"), 10.0,
                     {{"OmzetRek", "8100"},
                      {"ArtikelGroepKode", "FRUIT"},
                      {"InkoopPrijs", 1.0},
                      {"BTWKode", "L"}});
        // The first invoice of a test therefore gets number 501.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 500"));
    }
    static KlantBedrijf bedrijf()
    {
        KlantBedrijf b;
        b.tariefHoog = 19;
        b.tariefLaag = 6;
        b.gbBtwHoog = QStringLiteral("1600");
        b.gbBtwLaag = QStringLiteral("1610");
        // This 1300 is a ledger account; debtor 1300 in the orders has nothing to do with it.
        b.rekeningDebiteur = QStringLiteral("1300");
        b.faktuurTekst1 = QStringLiteral("Levering volgens onze voorwaarden");
        b.faktuurTekst2 = QStringLiteral("Bank 12.34.56.789");
        return b;
    }
    rix::test::Order order(int nummer, int debnr, int pakbon, const rix::test::Velden& extra = {})
    {
        // Status 3 marks the order "Te factureren". Rate and unit of 1 keep the amounts in home
        // currency unless a test gives others.
        rix::test::Velden v{{"Status", 3},
                            {"Afleverdatum", vandaag},
                            {"PakbonNummer", pakbon},
                            {"DebiteurNaam", QStringLiteral("Debiteur %1").arg(debnr)},
                            {"DebiteurPlaats", QStringLiteral("Utrecht")},
                            {"ValutaKoopKoers", 1.0},
                            {"ValutaPer", 1.0}};
        // Fields from the test replace the defaults of the same name, such as Status 2 for an
        // order that must stay out of the run.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        return seed->order(nummer, debnr, v);
    }
    OrmvaleFactuurParameters definitief()
    {
        // A final run, dated today, over orders up to and including today. It is returned by
        // value, so a test can change its date or make it a copy without touching another run.
        auto p = rix::test::definitieveRun<OrmvaleFactuurParameters>(vandaag);
        p.ordersTm = vandaag;
        p.bedrijf = bedrijf();
        return p;
    }
    QStringList kolom(const QString& sql)
    {
        // Each row becomes one text with its columns joined by colons, so order 1 with Status 3
        // reads "1:3". The rows come in the order of the query; a test that expects more than one
        // different row has to sort them in its SQL.
        QStringList l;
        rix::db::Statement q(db(), sql);
        for (q.exec(); q.next();) {
            QStringList rij;
            for (int i = 0; i < q.columnCount(); ++i)
                rij << q.value(i).toString();
            l << rij.join(u':');
        }
        return l;
    }
    // The ledger rows: account, side, amount in cents.
    QStringList gbr()
    {
        QStringList l;
        // Sorted by account and side, because the expected lists are compared row by row. Money
        // gives the amount two decimals, such as "121,00".
        rix::db::Statement q(db(), QStringLiteral("SELECT Rekeningnummer, Type, Bedrag FROM "
                                                  "DoorbGbr ORDER BY Rekeningnummer, Type"));
        for (q.exec(); q.next();)
            l << QStringLiteral("%1 %2 %3")
                     .arg(q.value(0).toString(), q.value(1).toString(),
                          rix::sys::Money::fromDouble(q.value(2).toDouble()).toString());
        return l;
    }
    qint64 teller() { return rix::invoicing::FaktuurTellers::Lees(db()).laatsteFactuurNummer; }
    int rijen()
    {
        // The sum over the posting, statistics and history tables. A count cannot be negative, so
        // 0 means that all six are empty.
        return seed->aantal("DoorbDeb") + seed->aantal("DoorbGbr") + seed->aantal("OSDEBAR") +
               seed->aantal("OSDEBAG") + seed->aantal("HFacthfd") + seed->aantal("HFactrgl");
    }
    QList<qint64> ja(const OrmvaleFactuurParameters& p)
    {
        TestResponder responder;
        // Just the question is answered here, and the responder lives no longer than the run. The
        // result is the list of invoice numbers that were given out.
        responder.answer(Button::Yes, doorboeken);
        return OrmvaleFactuurRun(db(), p);
    }
    // Collects the print jobs of the whole test, so a second run adds to those of the first.
    rix::test::PrintCapture prints;
};

QString alleTeksten(const rix::report::Page& p)
{
    // Joined into one text so that a test can look for part of a printed item as well as a whole
    // one.
    return p.texts().join(u'|');
}

} // namespace

// The worked invoice: 100.00 at 19 %, its cash variant, a low-rate line and a debtor without
// VAT; the rows balance and BtwL is written.
TEST_F(OrmvaleFactuurTest, TotalsAndRowsOfOneInvoice)
{
    struct Geval {
        const char* naam;
        int condities;
        const char* btwPlichtig;
        bool laag;
        QStringList rijen;
        const char* doorbDeb; // BedrExclBtw:BtwH:BtwL:BedrInclBtw
        const char* totaal;
    };
    // Ten at 10,00 make 100,00. Delivery condition 1 adds a 2 % credit restriction of 2,00, posted
    // to 83090, and condition 3 adds none. VAT is taken over the goods without that surcharge:
    // 100,00 + 2,00 + 19,00 = 121,00. With the low-rate line the goods are 110,00, the surcharge
    // 2,20 and the VAT 19,00 + 0,60, together 131,80. The first field of doorbDeb includes the
    // surcharge, hence 102 and 112.2. Rows without an amount are written too, with 0,00.
    const QList<Geval> gevallen = {
        {"levering",
         1,
         "J",
         false,
         {"1300 D 121,00", "1600 C 19,00", "1610 C 0,00", "8000 C 100,00", "83090 C 2,00"},
         "102:19:0:121",
         "121,00"},
        {"contant",
         3,
         "J",
         false,
         {"1300 D 119,00", "1600 C 19,00", "1610 C 0,00", "8000 C 100,00", "83090 C 0,00"},
         "100:19:0:119",
         "119,00"},
        {"laag tarief",
         1,
         "J",
         true,
         {"1300 D 131,80", "1600 C 19,00", "1610 C 0,60", "8000 C 100,00", "8100 C 10,00",
          "83090 C 2,20"},
         "112.2:19:0.6:131.8",
         "131,80"},
        {"niet btw-plichtig",
         1,
         "N",
         false,
         {"1300 D 102,00", "1600 C 0,00", "1610 C 0,00", "8000 C 100,00", "83090 C 2,00"},
         "102:0:0:102",
         "102,00"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each case uses order number 1 again. The history has to be emptied as well, since an
        // order number already there makes the move fail. The counter is left alone.
        for (const char* t : {"facthfd", "factrgl", "HFacthfd", "HFactrgl", "DoorbDeb", "DoorbGbr",
                              "OSDEBAR", "OSDEBAG"})
            db().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The column name contains a hyphen and has to be quoted to be read as one name.
        db().Execute(QStringLiteral("UPDATE Debprs SET %1 = ? WHERE DebiteurNummer = 1200")
                         .arg(rix::db::Database::quoteName(QStringLiteral("BTW-plichtig"))),
                     {QString::fromLatin1(g.btwPlichtig)});
        auto o = order(1, 1200, 11, {{"Aflevercondities", g.condities}});
        o.regel(10, 10, 10.0, {{"BTWKode", "H"}});
        if (g.laag)
            o.regel(20, 1, 10.0, {{"BTWKode", "L"}});
        // The counter runs on from case to case, so the expected number is one more than it was
        // just before the run. The print jobs are counted in the same way.
        const qint64 eerder = teller();
        const qsizetype afgedrukt = prints.jobs().size();
        EXPECT_EQ(ja(definitief()), QList<qint64>{eerder + 1});
        EXPECT_EQ(gbr(), g.rijen);
        const QStringList deb = kolom(QStringLiteral("SELECT BedrExclBtw, BtwH, BtwL, "
                                                     "BedrInclBtw FROM DoorbDeb"));
        ASSERT_EQ(deb.size(), 1);
        // Expected and stored amounts both go through a double and back to text, so a difference
        // in notation such as 112.20 and 112.2 does not count.
        QStringList verwacht;
        for (const QString& d : QString::fromLatin1(g.doorbDeb).split(u':'))
            verwacht << QString::number(d.toDouble());
        QStringList gelezen;
        for (const QString& d : deb.first().split(u':'))
            gelezen << QString::number(d.toDouble());
        EXPECT_EQ(gelezen, verwacht);
        // 10 bought at 6,00 and 1 at 1,00: the purchase price of the quantity sold
        EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT SUM(MargeBedrag) AS m FROM OSDEBAR")),
                  rix::sys::Money::fromDouble(g.laag ? 49 : 40));
        ASSERT_EQ(prints.jobs().size(), afgedrukt + 1);
        // The totals are looked for on the last page, where the run prints them.
        const QString laatste = alleTeksten(prints.jobs().last().document.pages.back());
        EXPECT_TRUE(laatste.contains(QString::fromLatin1(g.totaal))) << laatste.toStdString();
        EXPECT_TRUE(laatste.contains(QStringLiteral("Tarief laag")));
    }
}

// An invoice in another currency posts at home value (buying rate per unit, a unit of 0 read
// as 1) while BedragV and BedrVreemdeVal keep the invoice's own amounts.
TEST_F(OrmvaleFactuurTest, ForeignInvoicePostsAtHomeValue)
{
    // The invoice is 100 goods, 2 credit restriction and 19 VAT, so 121 in its own currency. At a
    // rate of 2 the home amounts double to 200 and 242. The second case has unit 0 and must give
    // the same as unit 1; in the third, rate 1 leaves both amounts equal.
    struct Geval {
        double koers, per;
        const char* omzet;    // Bedrag:BedragV of the revenue row
        const char* debiteur; // BedrInclBtw:BedrVreemdeVal
    };
    for (const Geval& g : {Geval{2, 1, "200:100", "242:121"}, Geval{2, 0, "200:100", "242:121"},
                           Geval{1, 1, "100:100", "121:121"}}) {
        SCOPED_TRACE(g.per);
        // Order number 1 is used again in each round, so the rows of the previous one have to go
        // first.
        for (const char* t : {"facthfd", "factrgl", "HFacthfd", "HFactrgl", "DoorbDeb", "DoorbGbr",
                              "OSDEBAR", "OSDEBAG"})
            db().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        order(1, 1200, 11, {{"ValutaKode", 3}, {"ValutaKoopKoers", g.koers}, {"ValutaPer", g.per}})
            .regel(10, 10, 10.0, {{"BTWKode", "H"}});
        EXPECT_EQ(ja(definitief()).size(), 1);
        // Rewrites each number through a double, so the comparison does not depend on how the
        // database gives its decimals.
        auto getallen = [](const QStringList& rijen) {
            QStringList l;
            for (const QString& r : rijen) {
                QStringList d;
                for (const QString& v : r.split(u':'))
                    d << QString::number(v.toDouble());
                l << d.join(u':');
            }
            return l;
        };
        EXPECT_EQ(getallen(kolom(QStringLiteral("SELECT Bedrag, BedragV FROM DoorbGbr WHERE "
                                                "Rekeningnummer = '8000'"))),
                  QStringList{QString::fromLatin1(g.omzet)});
        EXPECT_EQ(getallen(kolom(QStringLiteral("SELECT BedrInclBtw, BedrVreemdeVal FROM "
                                                "DoorbDeb"))),
                  QStringList{QString::fromLatin1(g.debiteur)});
        // debit and credit of the home amounts balance
        EXPECT_DOUBLE_EQ(
            waarde(QStringLiteral("SELECT SUM(CASE WHEN Type = 'D' THEN Bedrag ELSE -Bedrag END) "
                                  "AS s FROM DoorbGbr"))
                .toDouble(),
            0.0);
    }
}

// Two orders of one debtor from 500: one invoice 501 with two slip headings; "&Nee" leaves the
// counter at 500 and the orders at Status 3; "&Ja" moves both into the history at Status 4.
TEST_F(OrmvaleFactuurTest, OneInvoicePerDebtorNumberedOnYesOnly)
{
    // Orders 1 and 2 belong together on one invoice; order 3 is for another debtor and gets the
    // next number.
    order(1, 1200, 11).regel(10, 1, 10.0);
    order(2, 1200, 12).regel(10, 2, 10.0);
    order(3, 1300, 13).regel(10, 3, 10.0);
    order(4, 1300, 14, {{"Status", 2}}).regel(10, 3, 10.0); // not marked "Te factureren"
    {
        TestResponder responder;
        // A no is followed by the notice that nothing was processed, so two answers are queued, in
        // the order in which the messages come.
        responder.answer(Button::No, doorboeken).answer(Button::OK, nietVerwerkt);
        EXPECT_TRUE(OrmvaleFactuurRun(db(), definitief()).isEmpty());
    }
    EXPECT_EQ(teller(), 500);
    EXPECT_EQ(kolom(QStringLiteral("SELECT Nummer, Status FROM facthfd ORDER BY Nummer")),
              (QStringList{"1:3", "2:3", "3:3", "4:2"}));
    EXPECT_EQ(rijen(), 0);
    // Both invoices are in one print job, a page each. They were printed before the question, so
    // 501 and 502 stand on paper although the counter is still at 500.
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& pagina = prints.jobs()[0].document.pages;
    ASSERT_EQ(pagina.size(), 2u);
    EXPECT_EQ(pagina[0].texts().count(QStringLiteral("Geleverd volgens pakbonnummer:")), 2);
    EXPECT_TRUE(pagina[0].texts().contains(QStringLiteral("501")));
    EXPECT_TRUE(pagina[1].texts().contains(QStringLiteral("502")));

    // The refused run used up no numbers, so the same two are given out again.
    EXPECT_EQ(ja(definitief()), (QList<qint64>{501, 502}));
    EXPECT_EQ(teller(), 502);
    // Invoiced orders leave the open table; the order that was not marked remains there unchanged.
    EXPECT_EQ(kolom(QStringLiteral("SELECT Nummer, Status FROM facthfd")), QStringList{"4:2"});
    EXPECT_EQ(kolom(QStringLiteral("SELECT Nummer, Status, FactuurNummer FROM HFacthfd ORDER BY "
                                   "Nummer")),
              (QStringList{"1:4:501", "2:4:501", "3:4:502"}));
    EXPECT_EQ(seed->aantal("HFactrgl"), 3);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 2);
    // statistics keep the exact quantities
    EXPECT_EQ(kolom(QStringLiteral("SELECT Debnr, Aantal FROM OSDEBAR ORDER BY Debnr")),
              (QStringList{"1200:3", "1300:3"}));
    // The run books no stock: both stock tables stay empty.
    EXPECT_EQ(seed->aantal("VoOrm") + seed->aantal("VoTot"), 0);
}

// An order's text line prints on a line of its own under the article above it.
TEST_F(OrmvaleFactuurTest, TextLinesPrintOnTheInvoice)
{
    // A line of kind T belongs on the invoice, one of kind P only on the packing slip. Both have
    // article number 0 and no amount.
    order(1, 1200, 11)
        .regel(10, 1, 10.0, {{"ArtikelOmschrijving", "Appels"}})
        .regel(0, 0, 0, {{"IsTekst", "T"}, {"Tekst", "Levering achterom"}})
        .regel(0, 0, 0, {{"IsTekst", "P"}, {"Tekst", "Alleen op de pakbon"}});
    {
        // Answering no is enough here, because the pages have been printed before the question
        // comes.
        TestResponder responder;
        responder.answer(Button::No, doorboeken).answer(Button::OK, nietVerwerkt);
        EXPECT_TRUE(OrmvaleFactuurRun(db(), definitief()).isEmpty());
    }
    ASSERT_EQ(prints.jobs().size(), 1);
    const QStringList teksten = prints.jobs()[0].document.pages.at(0).texts();
    EXPECT_TRUE(teksten.contains(QStringLiteral("Levering achterom")));
    EXPECT_FALSE(teksten.contains(QStringLiteral("Alleen op de pakbon")));
    // the text line shows no article fields of its own: one line's amount
    EXPECT_EQ(teksten.count(QStringLiteral("Appels")), 1);
}

// A failure while applying, or a counter another workstation moved meanwhile: every table and
// the counter as before the run.
TEST_F(OrmvaleFactuurTest, ApplyFailureOrMovedCounterWritesNothing)
{
    // Nothing stands in the way of order 1; order 2 alone cannot be moved. Finding order 1
    // unchanged too shows that the run is undone as a whole.
    order(1, 1200, 11).regel(10, 1, 10.0);
    order(2, 1300, 12).regel(10, 1, 10.0);
    // an order number already in the history makes the move fail
    seed->historieOrder(2, 1300, {{"Status", 4}, {"FactuurNummer", 77}});
    {
        TestResponder responder;
        responder.answer(Button::Yes, doorboeken).answer(Button::OK, nietVerwerkt);
        EXPECT_TRUE(OrmvaleFactuurRun(db(), definitief()).isEmpty());
        ASSERT_EQ(responder.messages().size(), 2);
        // The text before this ending names the cause and may differ, so just the ending is
        // compared.
        EXPECT_TRUE(responder.messages()[1].text.endsWith(nietVerwerkt));
    }
    EXPECT_EQ(teller(), 500);
    // An order without an invoice number has NULL there, read as 0. The numbers must not remain on
    // the orders after the failure.
    EXPECT_EQ(kolom(QStringLiteral("SELECT Nummer, Status, COALESCE(FactuurNummer, 0) AS f FROM "
                                   "facthfd ORDER BY Nummer")),
              (QStringList{"1:3:0", "2:3:0"}));
    EXPECT_EQ(rijen(), 1); // the seeded history order and nothing else
    // Removes the history row that caused the clash, so that the moved counter is the one thing
    // left to stop the second run.
    db().Execute(QStringLiteral("DELETE FROM HFacthfd"));

    {
        // Another workstation's run takes number 501 while this one asks.
        TussendoorResponder responder;
        // Runs while the question is open, when this run has already worked with 501 as its first
        // number. A process of its own has its own connection to the database, as another
        // workstation would.
        responder.tussendoor = [&] {
            QProcess kind;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(TellerKind, db().Path());
            kind.setProcessEnvironment(env);
            // The program starts itself with a filter that leaves one test to run.
            kind.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=OrmvaleTellerKind.*")});
            ASSERT_TRUE(kind.waitForStarted());
            // Waits until the other process has ended, so the counter has been moved before the
            // question is answered. Two minutes is the limit.
            ASSERT_TRUE(kind.waitForFinished(120000));
            const QByteArray uit = kind.readAllStandardOutput();
            ASSERT_EQ(kind.exitCode(), 0) << uit.toStdString();
            // A skipped test also ends with exit code 0. The output has to show that one test
            // really passed, or the counter may not have moved at all.
            EXPECT_TRUE(uit.contains("[  PASSED  ] 1 test")) << uit.toStdString();
        };
        responder.answer(Button::Yes, doorboeken)
            .answer(Button::OK, QStringLiteral("De factuurnummers zijn intussen door een ander "
                                               "werkstation gebruikt. De facturen zijn NIET "
                                               "verwerkt."));
        EXPECT_TRUE(OrmvaleFactuurRun(db(), definitief()).isEmpty());
    }
    // The 501 is the other process's number; this run has added nothing to it.
    EXPECT_EQ(teller(), 501);
    EXPECT_EQ(kolom(QStringLiteral("SELECT Status FROM facthfd")), (QStringList{"3", "3"}));
    EXPECT_EQ(rijen(), 0);
}

// ---- the other workstation of the test above (skipped in a normal run)
TEST(OrmvaleTellerKind, NeemtFactuurnummer501)
{
    if (!qEnvironmentVariableIsSet(TellerKind))
        GTEST_SKIP();
    // This process does not use the fixture, so it registers the tables and opens the database
    // itself. The path has to be set before Open.
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::stock::registerTables();
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(qEnvironmentVariable(TellerKind));
    db.Open();
    rix::db::Transaction t(db);
    // Takes the number expected in the counter and the new one, 500 and 501. The waiting run,
    // which also started from 500, then finds its starting number out of date.
    ASSERT_TRUE(rix::invoicing::FaktuurTellers::ZetLaatsteFactuurNummer(db, 500, 501));
    // The waiting process can see the new number only once it is committed.
    t.Commit();
}

// A posting that cannot be made ends the run before the question, listing what failed.
TEST_F(OrmvaleFactuurTest, PostingFailuresCancelBeforeTheQuestion)
{
    // No ArtikelGroepKode is given for this article, unlike the two of SetUp, and the posting
    // needs one.
    seed->artikel(30, QStringLiteral("Zonder groep"), 5.0,
                  {{"OmzetRek", "8000"}, {"Zoekkode", "ZG"}});
    order(1, 1200, 11).regel(30, 1, 5.0);
    TestResponder responder;
    // One message holds the list of failures, with carriage returns between its parts, and the
    // closing notice. No answer to the question is queued, since the run should not get that far.
    responder.answer(Button::OK, QStringLiteral("FOUT! Geen artikelgroep opgegeven voor, \r30: "
                                                "Zonder groep\rZoekkode: ZG.\r") +
                                     nietVerwerkt);
    EXPECT_TRUE(OrmvaleFactuurRun(db(), definitief()).isEmpty());
    EXPECT_FALSE(responder.messages().isEmpty());
    // The failure is found before printing, so no pages with unused numbers come out.
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_EQ(teller(), 500);
    EXPECT_EQ(rijen(), 0);
}

// A three-page invoice carries its transport over and shows its totals on the last page only;
// a copy prints the stored invoice date, not the run form's.
TEST_F(OrmvaleFactuurTest, MultiPageInvoiceAndCopyOfTheStoredDate)
{
    auto o = order(1, 1200, 11);
    for (int i = 0; i < 80; ++i)
        o.regel(10, 1, 1.0, {{"ArtikelOmschrijving", QStringLiteral("Regel %1").arg(i + 1)}});
    OrmvaleFactuurParameters p = definitief();
    // Differs from today and from the date of the copy below, so the printed date shows where it
    // was taken from.
    p.factuurDatum = QDate(2026, 6, 1);
    EXPECT_EQ(ja(p), QList<qint64>{501});
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& paginas = prints.jobs()[0].document.pages;
    ASSERT_EQ(paginas.size(), 3u);
    // The carry-over names the page that follows: 2 at the foot of page 1, 3 at the foot of page
    // 2.
    EXPECT_TRUE(paginas[0].texts().contains(QStringLiteral("Transporteren naar blad 2")));
    EXPECT_TRUE(paginas[1].texts().contains(QStringLiteral("Transporteren naar blad 3")));
    EXPECT_FALSE(paginas[2].texts().join(u'|').contains(QStringLiteral("Transporteren")));
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(paginas[i].texts().contains(QStringLiteral("Totaal Goederen")));
    EXPECT_TRUE(paginas[2].texts().contains(QStringLiteral("Totaal Goederen")));
    EXPECT_TRUE(paginas[2].texts().contains(QStringLiteral("81,60"))); // 80 + 1.60
    EXPECT_TRUE(paginas[2].texts().contains(QStringLiteral("3")));

    // The first run has moved the order to the history, so the copy is made from what is stored
    // there under number 501.
    OrmvaleFactuurParameters k = definitief();
    k.factuurDatum = QDate(2026, 7, 15);
    k.kopie = true;
    k.kopieNummer = 501;
    k.aantalKopien = 2;
    {
        // No answers are queued: a copy asks nothing, posts nothing and returns no new numbers.
        TestResponder responder;
        EXPECT_TRUE(OrmvaleFactuurRun(db(), k).isEmpty());
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    // One job from the invoice itself and one for each of the two copies.
    ASSERT_EQ(prints.jobs().size(), 3);
    const auto& kopie = prints.jobs()[2].document.pages[0].texts();
    EXPECT_TRUE(kopie.contains(QStringLiteral("KOPIE FAKTUUR")));
    EXPECT_TRUE(kopie.contains(QStringLiteral("01-06-2026")));
    EXPECT_FALSE(kopie.contains(QStringLiteral("15-07-2026")));
    EXPECT_EQ(teller(), 501);
}

// The form: a concept previews without numbers and changes nothing; "&Ja" through the button.
TEST_F(OrmvaleFactuurTest, FormRunsThroughItsButton)
{
    // The form reads the company's VAT rates and accounts from the database, where the other tests
    // pass them through bedrijf(). They have to be stored before the form runs.
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET BTWHoog = 19, BTWLaag = 6, GBNummerBTWHoog = 1600, "
                       "GBNummerBTWLaag = 1610, RekeningDebiteur = '1300' WHERE Nummer = ?"),
        {BedrijfsNummer});
    order(1, 1200, 11).regel(10, 10, 10.0);
    auto* form = open<TFormAfdrukkenFactuurOrmvale>();
    auto* afdruk = form->findChild<QPushButton*>(QStringLiteral("AfdrukBitBtn"));
    ASSERT_NE(afdruk, nullptr);
    form->findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("7"));
    {
        TestResponder responder;
        // The preview is a modal dialog; the handler closes it at once, so that the click returns
        // and the test goes on.
        responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        afdruk->click(); // concept
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    EXPECT_EQ(teller(), 500);
    EXPECT_EQ(rijen(), 0);
    // The choice for the printer turns the next click into a final run, which does ask the
    // question.
    form->findChild<QRadioButton*>(QStringLiteral("PrinterRadioButton"))->setChecked(true);
    {
        TestResponder responder;
        responder.answer(Button::Yes, doorboeken);
        afdruk->click();
    }
    EXPECT_EQ(teller(), 501);
    // 2 % of the 100,00 in goods: the credit restriction is posted when the run is started from
    // the form too.
    EXPECT_EQ(kolom(QStringLiteral("SELECT Rekeningnummer, Bedrag FROM DoorbGbr WHERE "
                                   "Rekeningnummer = '83090'")),
              QStringList{"83090:2"});
    form->close();
}

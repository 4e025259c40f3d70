// The invoice run's steps, the same for every run kind on the run frame: a moved counter, a
// changed order, "&Nee", a print that did not go out and an impossible booking write nothing;
// an empty selection says the kind's text; and what a confirmed run posts balances.
#include "clients/layouts/collectieverun.h"
#include "clients/layouts/layouts.h"
#include "clients/layouts/nobrandklantrun.h"
#include "clients/layouts/tarvklantrun.h"
#include "clients/layouts/wexholtklantrun.h"
#include "clients/offers/AfdFacHo_regels.h"
#include "clients/offers/offers.h"
#include "clients/stock/AfdFacOm_regels.h"
#include "clients/stock/afdfaclu_regels.h"
#include "clients/stock/stock.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "support/factuurrun.h"
#include "support/printcapture.h"
#include "support/proefbedrijf.h"

#include <gtest/gtest.h>

using rix::invoicing::FactuurRunModus;
using rix::invoicing::FactuurRunParameters;
using rix::invoicing::RunVragen;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Each kind picks its seed data in order() and its run in run(), and SetUp derives the global
// variant settings from it. A new kind needs a row in soorten and a case in run(). It also needs
// one in order(), unless the default order on facthfd suits it.
enum class Soort { Standaard, Tarvelo, Calvora, Nobrand, Wexholt, Ormvale, Hostrel, Lurvane };

// The test parameter: what differs between kinds, so that each test body can stay the same for all
// of them. kopTabel is put into the SQL text with arg(), because a table name cannot be bound as a
// parameter; it must therefore be a plain table name.
struct Kenmerk {
    Soort soort;
    const char* naam;
    const char* variant;
    const char* kopTabel;
    // Read only by the default branch of order(). The Hostrel and Lurvane orders are seeded with a
    // literal 2, so changing the value in their rows has no effect on the seed.
    int klaar;              // the Status of an order ready to invoice
    const char* geenOrders; // said when nothing is selected; empty: nothing
};

// The name of a row becomes the last part of the test name, so it must be unique and hold only
// letters, digits or underscores, as GoogleTest requires.
const Kenmerk soorten[] = {
    {Soort::Standaard, "Standaard", "1", "facthfd", 2, "Er zijn geen orders om te factureren."},
    {Soort::Tarvelo, "Tarvelo", "7", "facthfd", 2, ""},
    {Soort::Calvora, "Calvora", "2", "facthfd", 2, "Er zijn geen orders om te factureren."},
    {Soort::Nobrand, "Nobrand", "3", "facthfd", 2, "Er zijn geen orders om te factureren."},
    {Soort::Wexholt, "Wexholt", "8", "facthfd", 2, ""},
    {Soort::Ormvale, "Ormvale", "9", "facthfd", 3, "Er zijn geen orders om te factureren."},
    {Soort::Hostrel, "Hostrel", "5", "fcthfdHo", 2, ""},
    {Soort::Lurvane, "Lurvane", "6", "fachfdLu", 2, ""},
};

// What the run said and asked; "&Ja" unless told otherwise, with something another
// workstation does while the question is open.
struct Gesprek {
    // The texts are kept in the order they came, and the tests mostly compare a whole list, so an
    // extra or repeated message fails as well as a missing one.
    QStringList fouten, meldingen, vragen;
    bool ja = true;
    // Runs inside the question, before the answer is returned: the run has done its preparation
    // but has not yet heard whether it may write.
    std::function<void()> tussendoor;
    // The callbacks hold a pointer to this object, so it must stay in place and outlive the run
    // that uses them. The tests keep it as a local variable around the call to run().
    RunVragen vragen_()
    {
        RunVragen v;
        v.fout = [this](const QString& t) { fouten << t; };
        v.melding = [this](const QString& t) { meldingen << t; };
        v.vraag = [this](const QString& t) {
            vragen << t;
            // The exchange empties the member before the call, so the interruption happens once,
            // even if the run were to ask a second question.
            if (tussendoor)
                std::exchange(tussendoor, nullptr)();
            return ja;
        };
        return v;
    }
};

// Seeds a company with two orders ready to invoice for the kind under test. The tests then start
// the run through run() and compare what geschreven() and teller() report before and after.
class RunStappen : public ProefbedrijfTest, public ::testing::WithParamInterface<Kenmerk>
{
protected:
    // The tables of all modules are registered for every kind, so the company has the same set
    // whichever run is tested.
    void registreerTabellen() override
    {
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::layouts::registerTables();
        rix::clients::stock::registerTables();
        rix::clients::offers::registerTables();
    }
    void SetUp() override
    {
        ProefbedrijfTest::SetUp();
        // A skip in the base SetUp only returns from that function; without this check the seeding
        // below would go on without a prepared company.
        if (IsSkipped())
            return;
        const Kenmerk& k = GetParam();
        VariantKode = QString::fromLatin1(k.variant);
        CalvoraActief = k.soort == Soort::Calvora;
        // The same rates and accounts that run() and klantRun() put in the parameters. Keep them
        // equal, so that the result does not depend on whether a run takes them from the company
        // record or from its parameters.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET BTWHoog = 21, BTWLaag = 9, GBNummerBTWHoog = 1600, "
                           "GBNummerBTWLaag = 1610, RekeningDebiteur = '1300', "
                           "RekeningKoersVerschil = '8900' WHERE Nummer = ?"),
            {BedrijfsNummer});
        // All kinds invoice the same debtor, 1200, and their articles are in the group FRUIT, so
        // both must exist before the orders are made.
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .artikelgroep(QStringLiteral("FRUIT"), QStringLiteral("Fruit"));
        // Order 1 has to come first, because order() creates the shared article only for that
        // number.
        for (int n = 1; n <= 2; ++n)
            order(n);
        // With the last number used at 100, the first invoice must get 101. The tests that expect
        // nothing to be written check that the counter is still 100.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 100"));
    }
    void TearDown() override
    {
        // The flag is global and outlives the fixture; left on after a Calvora test it would also
        // hold for tests of other fixtures in the same program.
        CalvoraActief = false;
        ProefbedrijfTest::TearDown();
    }

    // An order ready to invoice: 4 x 2,50 at the high rate.
    void order(int nummer)
    {
        const Kenmerk& k = GetParam();
        switch (k.soort) {
        case Soort::Hostrel:
            // Both orders have a line for article 10, so it is added once, with the first order; a
            // second insert would repeat its key.
            if (nummer == 1)
                seed->hostrelArtikel(10, QStringLiteral("Plaat"), 2.50,
                                     {{"ArtikelGroepKode", "FRUIT"},
                                      {"OmzetRek", "8000"},
                                      {"InkoopPrijs", 1.0},
                                      {"BTWKode", "H"}});
            seed->hostrelOrder(nummer, 1200,
                               {{"Status", 2},
                                {"Afleverdatum", vandaag},
                                {"DebiteurNaam", "Jansen"},
                                {"BTWHoog", 21.0},
                                {"BTWLaag", 9.0}})
                .regel(10, 4, 2.50,
                       {{"PrijsEenheid", "Stuks"},
                        {"BTWKode", "H"},
                        {"ArtikelOmschrijving", "Plaat"}});
            return;
        case Soort::Lurvane:
            if (nummer == 1)
                seed->artikel(
                        10, QStringLiteral("Zand"), 2.50,
                        {{"ArtikelGroepKode", "FRUIT"}, {"OmzetRek", "8000"}, {"InkoopPrijs", 1.0}})
                    .rij(QStringLiteral("LurArt"), {{"Kode", 10}, {"Eenheid", "ton"}});
            // This header carries its totals ready-made, and they have to agree with the line: 4 x
            // 2.50 = 10.00 goods, 21% of that is 2.10 VAT, together 12.10 to debit. Change the
            // quantity, price or rate and all of these must change too. The day is in FactuurDatum
            // here, where the other kinds fill Afleverdatum.
            seed->lurvaneOrder(nummer, 1200,
                               {{"Status", 2},
                                {"FactuurDatum", vandaag},
                                {"DebiteurNaam", "Jansen"},
                                {"BTWHoog", 21.0},
                                {"GoederenBTWhoog", 10.0},
                                {"BedragBtwHoog", 2.10},
                                {"DebetBedrag", 12.10}})
                .regel(10, 4, 2.50,
                       {{"Eenheid", "ton"}, {"Totaalbedragregel", 10.0}, {"BTWKode", "H"}});
            return;
        // The six kinds on facthfd share this order. Only the ready status differs: 3 for Ormvale,
        // 2 for the others. The slip numbers are 501 and 502, so no two orders share one, and the
        // currency is the euro at rate 1, which leaves the amounts as they are.
        default:
            if (nummer == 1)
                seed->artikel(10, QStringLiteral("Appels"), 2.50,
                              {{"GBRKode", "8000"},
                               {"OmzetRek", "8000"},
                               {"ArtikelGroepKode", "FRUIT"},
                               {"InkoopPrijs", 1.0},
                               {"BTWKode", "H"}});
            seed->order(nummer, 1200,
                        {{"Status", k.klaar},
                         {"Afleverdatum", vandaag},
                         {"PakbonNummer", 500 + nummer},
                         {"TaalKode", "Ned"},
                         {"BTWHoog", 21.0},
                         {"BTWLaag", 9.0},
                         {"DebiteurNaam", "Jansen"},
                         {"ValutaAfkorting", "EUR"},
                         {"ValutaKoopKoers", 1.0},
                         {"ValutaVerkoopKoers", 1.0},
                         {"ValutaPer", 1.0}})
                .regel(10, 4, 2.50, {{"BTWKode", "H"}, {"ArtikelOmschrijving", "Appels"}});
            return;
        }
    }

    // The selection runs up to today, the very date order() gives the orders, so both are
    // included. A test that wants another selection or booking changes its own copy.
    FactuurRunParameters definitief() const
    {
        auto p = rix::test::definitieveRun(vandaag);
        p.ordersTm = vandaag;
        return p;
    }

    // Shared by the kinds whose run is a class V passed to KlantRun; V must be default
    // constructible. The assignment through the base reference copies just the general parameters,
    // after which the company data are filled in separately.
    template <class V> QList<qint64> klantRun(const FactuurRunParameters& p, const RunVragen& v)
    {
        rix::clients::layouts::KlantRunParameters k;
        static_cast<FactuurRunParameters&>(k) = p;
        rix::clients::layouts::KlantBedrijf b;
        b.tariefHoog = 21;
        b.tariefLaag = 9;
        b.gbBtwHoog = QStringLiteral("1600");
        b.gbBtwLaag = QStringLiteral("1610");
        b.rekeningDebiteur = QStringLiteral("1300");
        b.rekeningKoersVerschil = QStringLiteral("8900");
        k.bedrijf = b;
        V run;
        return rix::clients::layouts::KlantRun(db(), k, run, v);
    }

    // The run of the kind, with the company's accounts in its parameters.
    QList<qint64> run(const FactuurRunParameters& p, Gesprek& g)
    {
        // The callbacks write into g, which belongs to the test, so the test can read the messages
        // after the run has returned.
        const RunVragen v = g.vragen_();
        rix::invoicing::FactuurBedrijf bedrijf;
        bedrijf.woonplaats = QStringLiteral("Utrecht");
        bedrijf.rekeningDebiteur = QStringLiteral("1300");
        bedrijf.rekeningKoersVerschil = QStringLiteral("8900");
        bedrijf.gbBtwHoog = QStringLiteral("1600");
        bedrijf.gbBtwLaag = QStringLiteral("1610");
        bedrijf.tariefHoog = 21;
        bedrijf.tariefLaag = 9;
        QList<qint64> nummers;
        // There is no default: a kind without a case here would return an empty list, which the
        // tests that expect nothing written would accept.
        switch (GetParam().soort) {
        case Soort::Standaard: {
            // A copy, because p is const and the variant and company data still have to be added.
            FactuurRunParameters q = p;
            q.variantKode = QStringLiteral("1");
            q.bedrijf = bedrijf;
            nummers = rix::invoicing::FactuurRun(db(), q, v);
            break;
        }
        case Soort::Tarvelo:
            nummers = klantRun<rix::clients::layouts::TarvKlantRun>(p, v);
            break;
        case Soort::Calvora:
            nummers = klantRun<rix::clients::layouts::CollectieveRun>(p, v);
            break;
        case Soort::Nobrand:
            nummers = klantRun<rix::clients::layouts::NobrandKlantRun>(p, v);
            break;
        case Soort::Wexholt:
            nummers = klantRun<rix::clients::layouts::WexholtKlantRun>(p, v);
            break;
        case Soort::Ormvale:
            nummers = klantRun<rix::clients::stock::OrmvaleKlantRun>(p, v);
            break;
        // This run has its own parameter and company types. The general part is copied through the
        // base reference as in klantRun, but the company gets a rekeningBetKort and no VAT rates;
        // the seeded order header does hold the rates.
        case Soort::Hostrel: {
            rix::clients::offers::HostrelFactuurParameters h;
            static_cast<FactuurRunParameters&>(h) = p;
            rix::clients::offers::HostrelBedrijf b;
            b.gbBtwHoog = QStringLiteral("1600");
            b.gbBtwLaag = QStringLiteral("1610");
            b.rekeningDebiteur = QStringLiteral("1300");
            b.rekeningBetKort = QStringLiteral("8400");
            h.bedrijf = b;
            nummers = rix::clients::offers::HostrelFactuurRun(db(), h, v);
            break;
        }
        case Soort::Lurvane: {
            FactuurRunParameters q = p;
            q.bedrijf = bedrijf;
            nummers = rix::clients::stock::LurvaneFactuurRun(db(), q, v);
            break;
        }
        }
        // Whatever a run posts, both sides are equal.
        EXPECT_EQ(som("D"), som("C"));
        return nummers;
    }

    // SUM over no rows gives NULL, which becomes a zero amount here. The balance check in run()
    // therefore also holds after a run that posted nothing: zero on both sides.
    rix::sys::Money som(const char* kant)
    {
        return db()
            .SelectMoney(QStringLiteral("SELECT SUM(Bedrag) AS s FROM DoorbGbr WHERE Type = ?"),
                         {QString::fromLatin1(kant)})
            .value_or(rix::sys::Money());
    }

    // The orders' numbers and status and every row a run writes; without the counter.
    QString geschreven()
    {
        // Builds one line of text to compare before and after. An order 2 with Status 2 and
        // invoice number 101 reads "2:2:101", and each posting table adds its row count, such as
        // "DoorbGbr=4". Sorting by Nummer keeps the text the same for the same data.
        QStringList l;
        rix::db::Statement q(db(),
                             QStringLiteral("SELECT Nummer, Status, FactuurNummer FROM %1 ORDER "
                                            "BY Nummer")
                                 .arg(QString::fromLatin1(GetParam().kopTabel)));
        for (q.exec(); q.next();)
            l << QStringLiteral("%1:%2:%3")
                     .arg(q.value(0).toLongLong())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toLongLong());
        // For these tables only the number of rows counts; a changed amount in an existing row
        // would not show in the text.
        for (const char* t : {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG", "HFacthfd"})
            l << QStringLiteral("%1=%2")
                     .arg(QString::fromLatin1(t))
                     .arg(seed->aantal(QString::fromLatin1(t)));
        return l.join(u' ');
    }
    // Read apart from geschreven(), because one test moves the counter on purpose while everything
    // else must stay as it was.
    qint64 teller()
    {
        return db().SelectValue(QStringLiteral("SELECT LaatsteFactNr FROM LstNum")).toLongLong();
    }

    // Catches the print jobs, so a test can make printing fail or see that nothing was printed.
    rix::test::PrintCapture prints;
};

// The run gives this same message when the user says no and when the print fails.
const QString nietVerwerkt = QStringLiteral("De facturen zijn NIET verwerkt.");

} // namespace

TEST_P(RunStappen, YesNumbersBothOrdersAndPostsInBalance)
{
    Gesprek g;
    const QList<qint64> nummers = run(definitief(), g);
    EXPECT_TRUE(g.fouten.isEmpty()) << g.fouten.join(u'|').toStdString();
    // Comparing the whole list also proves that the question was asked just once.
    EXPECT_EQ(g.vragen, QStringList{QStringLiteral("Wilt u doorboeken?")});
    ASSERT_FALSE(nummers.isEmpty());
    EXPECT_EQ(nummers.first(), 101);
    // Holds for one invoice as well as for several: the counter ends at the last number handed
    // out, for instance 102 after 101 and 102.
    EXPECT_EQ(teller(), nummers.last());
    // The balance check in run() is also satisfied by an empty ledger, so this and the next line
    // make sure that something was really posted.
    EXPECT_GT(seed->aantal("DoorbGbr"), 0);
    EXPECT_NE(som("D"), rix::sys::Money());
}

TEST_P(RunStappen, ACounterMovedMeanwhileWritesNothing)
{
    const QString voor = geschreven();
    Gesprek g;
    // Another workstation hands out numbers up to 150 after this run started from 100. The run has
    // to notice it although the user answers yes.
    g.tussendoor = [&] { db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 150")); };
    EXPECT_TRUE(run(definitief(), g).isEmpty());
    EXPECT_EQ(g.fouten, QStringList{rix::invoicing::factuurnummersGebruiktTekst()});
    // The other workstation's value stays: the run neither puts back 100 nor goes on numbering
    // from 150.
    EXPECT_EQ(teller(), 150);
    EXPECT_EQ(geschreven(), voor);
}

TEST_P(RunStappen, AnOrderChangedMeanwhileWritesNothing)
{
    Gesprek g;
    QString voor;
    // The snapshot is taken inside the question, after the change, so it shows what the other
    // workstation left. It does not hold DebiteurNaam; it is there to show that no status, number
    // or posting was touched.
    g.tussendoor = [&] {
        db().Execute(QStringLiteral("UPDATE %1 SET DebiteurNaam = 'Anders' WHERE Nummer = 2")
                         .arg(QString::fromLatin1(GetParam().kopTabel)));
        voor = geschreven();
    };
    EXPECT_TRUE(run(definitief(), g).isEmpty());
    // Only order 2 was changed, yet order 1 is not invoiced either: the run writes all orders or
    // none, and the message names the order that stopped it.
    EXPECT_EQ(g.fouten, QStringList{rix::invoicing::OrderGewijzigd::Tekst(2)});
    EXPECT_EQ(teller(), 100);
    EXPECT_EQ(geschreven(), voor);
}

TEST_P(RunStappen, NoOrAPrintThatDidNotGoOutWritesNothing)
{
    const QString voor = geschreven();
    {
        Gesprek g;
        g.ja = false;
        EXPECT_TRUE(run(definitief(), g).isEmpty());
        EXPECT_EQ(g.meldingen, QStringList{nietVerwerkt});
    }
    // No directory or file can be created under /proc, not even by root, so saving the PDF fails
    // on any account the tests run under.
    const QString onschrijfbaar = QStringLiteral("/proc/rix-runstappen/facturen.pdf");
    // With no printer the run falls back on a PDF file. The empty name stands for choosing no
    // file, the other for a file that cannot be saved.
    for (const QString& pdf : {QString(), onschrijfbaar}) {
        SCOPED_TRACE(pdf.toStdString());
        prints.failWith(rix::report::PrintResult::NoPrinter);
        TestResponder responder;
        responder.chooseFile(pdf);
        // Only the failed save shows an error box; without a chosen file there is nothing to
        // answer.
        if (!pdf.isEmpty())
            responder.answer(Button::OK,
                             QStringLiteral("Het PDF-bestand kon niet worden opgeslagen:\r") + pdf);
        Gesprek g;
        EXPECT_TRUE(run(definitief(), g).isEmpty());
        // The question comes after the print, so when the print fails the user is not asked to
        // post at all.
        EXPECT_TRUE(g.vragen.isEmpty());
        EXPECT_EQ(g.meldingen, QStringList{nietVerwerkt});
    }
    EXPECT_EQ(teller(), 100);
    EXPECT_EQ(geschreven(), voor);
}

TEST_P(RunStappen, AnImpossibleBookingIsRefusedBeforeAnythingIsRead)
{
    const QString voor = geschreven();
    // the header table unreadable: a run that read it would fail otherwise
    db().Execute(QStringLiteral("ALTER TABLE %1 RENAME TO weg")
                     .arg(QString::fromLatin1(GetParam().kopTabel)));
    FactuurRunParameters p = definitief();
    // Year 0 makes the booking impossible, while the orders themselves are still fine to invoice.
    p.boekjaar = 0;
    Gesprek g;
    EXPECT_TRUE(run(p, g).isEmpty());
    // An ASSERT, because the next check reads the first element. Exactly one error also shows that
    // the missing table was never reached.
    ASSERT_EQ(g.fouten.size(), 1);
    EXPECT_TRUE(g.fouten[0].startsWith(QStringLiteral("Geef een geldig boekjaar op!\r")))
        << g.fouten[0].toStdString();
    EXPECT_TRUE(g.vragen.isEmpty());
    EXPECT_TRUE(prints.jobs().isEmpty());
    // The table gets its name back first, since geschreven() reads the orders from it.
    db().Execute(QStringLiteral("ALTER TABLE weg RENAME TO %1")
                     .arg(QString::fromLatin1(GetParam().kopTabel)));
    EXPECT_EQ(teller(), 100);
    EXPECT_EQ(geschreven(), voor);
}

TEST_P(RunStappen, AnEmptySelectionSaysTheKindsText)
{
    const QString voor = geschreven();
    FactuurRunParameters p = definitief();
    // The orders are dated today, so a selection that ends 30 days earlier finds neither of them.
    p.ordersTm = vandaag.addDays(-30);
    Gesprek g;
    EXPECT_TRUE(run(p, g).isEmpty());
    EXPECT_TRUE(g.fouten.isEmpty()) << g.fouten.join(u'|').toStdString();
    const QString tekst = QString::fromLatin1(GetParam().geenOrders);
    // For a kind with an empty text the list must be empty: it ends in silence, which differs from
    // giving an empty message.
    EXPECT_EQ(g.meldingen, tekst.isEmpty() ? QStringList() : QStringList{tekst});
    EXPECT_TRUE(g.vragen.isEmpty());
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_EQ(teller(), 100);
    EXPECT_EQ(geschreven(), voor);
}

// Runs every test above once for each row of soorten. The kind's name ends the test name, as in
// ElkeRun/RunStappen.AnEmptySelectionSaysTheKindsText/Tarvelo, so one kind can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(ElkeRun, RunStappen, ::testing::ValuesIn(soorten),
                         [](const ::testing::TestParamInfo<Kenmerk>& i) {
                             return std::string(i.param.naam);
                         });

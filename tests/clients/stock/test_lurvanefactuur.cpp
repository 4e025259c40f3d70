// The bulk-goods supplier's invoice run: numbering, the transfer and statistics rows, the one
// transaction of "&Ja", "&Nee" and a counter moved by another workstation, and the stationery.
#include "clients/stock/afdfaclu_regels.h"
#include "clients/stock/onwfaclu.h"
#include "lurvanefixture.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "support/printcapture.h"

#include <gtest/gtest.h>

using rix::clients::stock::lurvaneFactuurDocument;
using rix::clients::stock::LurvaneFactuurPlan;
using rix::clients::stock::LurvaneFactuurRun;
using rix::clients::stock::LurvaneLayout;
using rix::clients::stock::LurvanePlan;
using rix::clients::stock::lurvaneStatistiekAantal;
using rix::clients::stock::pasLurvanePlanToe;
using rix::invoicing::FactuurRunModus;
using rix::invoicing::FactuurRunParameters;
using rix::ui::Button;

namespace
{

// Reads a result as plain texts so that a test can compare whole tables at once. Dates become ISO
// texts, nulls become empty texts, and numbers lose trailing zeros, whatever type the engine
// returned.
QList<QStringList> rijen(rix::db::Database& db, const QString& sql)
{
    QList<QStringList> l;
    rix::db::Query q(&db, sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList r;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const QVariant v = q.FieldAt(i)->Value();
            const QString t = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                             : v.toString().trimmed();
            bool getal = false;
            // Decides on the text, not the column type, so an account number kept as text passes
            // through here too: "1300" stays "1300" and "19.00" becomes "19". QString::number
            // keeps six significant digits, so expected values have to stay within that.
            const double d = t.toDouble(&getal);
            r << (getal ? QString::number(d) : t);
        }
        l << r;
    }
    return l;
}

class LurvaneFacturen : public LurvaneTest
{
protected:
    void SetUp() override
    {
        LurvaneTest::SetUp();
        // After a skip in the base SetUp nothing may be seeded.
        if (IsSkipped())
            return;
        // The two debtors and two articles differ on purpose. Debtor 1300 has a contra account of
        // its own, 1310, while 1200 uses the company's. Article 10 has a revenue account, a
        // purchase price and a factor; article 11 has a purchase price of zero and is given no
        // factor.
        seed->debiteur(
                1200, QStringLiteral("Jansen BV"),
                {{"Adres1", "Dorpsstraat 1"}, {"PostKode", "6711 AA"}, {"Woonplaats", "Ede"}})
            .debiteur(1300, QStringLiteral("Bouwbedrijf De Wit"), {{"Tegenrekening", "1310"}})
            .artikelgroep(QStringLiteral("ZAND"), QStringLiteral("Zand"))
            .artikel(10, QStringLiteral("Zand"), 12.50,
                     {{"ArtikelGroepKode", "ZAND"}, {"OmzetRek", "8000"}, {"InkoopPrijs", 4.00}})
            .artikel(11, QStringLiteral("Kraanuur"), 60, {{"InkoopPrijs", 0.0}})
            .rij(QStringLiteral("LurArt"),
                 {{"Kode", 10}, {"Eenheid", "ton"}, {"OmrekenFactor", 1.5}})
            .rij(QStringLiteral("LurArt"), {{"Kode", 11}, {"Eenheid", "uur"}});
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 700"));
        // The default for each test is a definitive run; a test that needs a concept, a date limit
        // or another account changes p before it runs.
        p.modus = FactuurRunModus::Definitief;
        p.factuurDatum = QDate(2026, 6, 20);
        p.periode = 6;
        p.boekjaar = 2026;
        p.dagboek = 10;
        rix::invoicing::FactuurBedrijf b;
        b.rekeningDebiteur = QStringLiteral("1300");
        b.gbBtwHoog = QStringLiteral("1600");
        b.gbBtwLaag = QStringLiteral("1610");
        p.bedrijf = b;
    }

    // An order saved with one line: quantity in a unit, amount, high VAT 19 %.
    void order(int nummer, int debnr, int artikel, double aantal, const char* eenheid,
               double bedrag, const QDate& datum = QDate(2026, 6, 1))
    {
        // The amount times 19 is the VAT in cents, rounded there and then divided by 100. For
        // -42.02 that is -798.38, so -798 cents and -7.98.
        const double btw = std::round(bedrag * 19) / 100;
        // Its sign decides which header field is filled: 119 goes to DebetBedrag, while -50 is
        // stored as a positive 50 in CreditBedrag. The other field is 0.
        const double totaal = bedrag + btw;
        // The line's price is worked back from the amount, so 100 for 2 pieces gives 50. A
        // quantity of zero divides by 1 to avoid a division by zero.
        seed->lurvaneOrder(nummer, debnr,
                           {{"Status", 2},
                            {"FactuurDatum", datum},
                            {"DebiteurNaam", "Klant"},
                            {"BTWHoog", 19.0},
                            {"GoederenBTWhoog", bedrag},
                            {"BedragBtwHoog", btw},
                            {"DebetBedrag", totaal >= 0 ? totaal : 0},
                            {"CreditBedrag", totaal < 0 ? -totaal : 0}})
            .regel(artikel, aantal, bedrag / (aantal == 0 ? 1 : aantal),
                   {{"Eenheid", eenheid}, {"Totaalbedragregel", bedrag}, {"BTWKode", "H"}});
    }

    // Reads the counter from the database at each call, so it shows what is stored and not what a
    // plan intended.
    qint64 teller()
    {
        return db().SelectValue(QStringLiteral("SELECT LaatsteFactNr FROM LstNum")).toLongLong();
    }

    FactuurRunParameters p;
    rix::test::PrintCapture prints;
};

TEST_F(LurvaneFacturen, StatisticsQuantityConvertsOnlyFromAnotherUnitOfTonOrM3)
{
    // Quantity 2 throughout. An article in ton sold in m3 at factor 1.5 gives 3, and one in m3
    // sold in ton at factor 2 gives 4. The quantity stays 2 when the units are equal, when the
    // line is in kilo with factor 0, when the article is in stuks, or when both units are empty.
    struct Geval {
        const char *artikel, *regel;
        double factor, verwacht;
    } gevallen[] = {{"ton", "m3", 1.5, 3}, {"ton", "ton", 1.5, 2}, {"m3", "kilo", 0, 2},
                    {"m3", "ton", 2, 4},   {"stuks", "ton", 3, 2}, {"", "", 5, 2}};
    for (const Geval& g : gevallen)
        EXPECT_DOUBLE_EQ(lurvaneStatistiekAantal(2, g.artikel, g.regel, g.factor), g.verwacht)
            << g.artikel << " / " << g.regel;
}

TEST_F(LurvaneFacturen, YesNumbersPostsAndMarksTheOrders)
{
    // The orders are entered with the debtors mixed, so that numbering by debtor gives another
    // result than numbering by order.
    order(1, 1200, 10, 2, "m3", 100);
    order(2, 1300, 10, 2, "ton", 50);
    order(3, 1200, 11, 1, "uur", 60);
    order(4, 1200, 11, 1, "uur", 60, QDate(2026, 6, 30)); // after "Orders t/m"
    // The limit works on the order's own date: the first three are of 1 June, the fourth is of 30
    // June and falls outside.
    p.ordersTm = QDate(2026, 6, 20);
    rix::ui::TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    // FactuurIndex order: debtor, then order number
    EXPECT_EQ(LurvaneFactuurRun(db(), p), (QList<qint64>{701, 702, 703}));
    // Three invoices from 700 on; order 4 has used no number.
    EXPECT_EQ(teller(), 703);
    ASSERT_EQ(prints.jobs().size(), 1);
    // One job for the whole run, with a page for each invoice.
    EXPECT_EQ(prints.jobs()[0].document.pages.size(), 3);
    // Order 3 gets 702 ahead of order 2 because its debtor, 1200, comes before 1300. Order 4 keeps
    // its status, its date and an empty invoice number.
    EXPECT_EQ(rijen(db(), "SELECT Nummer, FactuurNummer, Status, FactuurDatum FROM fachfdLu "
                          "ORDER BY Nummer"),
              (QList<QStringList>{{"1", "701", "3", "2026-06-20"},
                                  {"2", "703", "3", "2026-06-20"},
                                  {"3", "702", "3", "2026-06-20"},
                                  {"4", "", "2", "2026-06-30"}}));
    // The last invoice shows the debtor's own contra account 1310, the other two the company's
    // 1300. VAT is 19 % of each amount, so 60 gives 11.4 and 71.4.
    EXPECT_EQ(rijen(db(), "SELECT Faktnr, Debnr, BedrExclBtw, BtwH, BedrInclBtw, TegenRekening, "
                          "ValutaKode, Koers FROM DoorbDeb ORDER BY Faktnr"),
              (QList<QStringList>{{"701", "1200", "100", "19", "119", "1300", "1", "1"},
                                  {"702", "1200", "60", "11.4", "71.4", "1300", "1", "1"},
                                  {"703", "1300", "50", "9.5", "59.5", "1310", "1", "1"}}));
    // VAT rows apart per invoice from Volgnr 0; revenue added up per account on Volgnr 0 with
    // the quantity converted from m3 (2 x 1.5) and not from ton
    EXPECT_EQ(rijen(db(), "SELECT Rekeningnummer, Volgnr, Type, Bedrag, Omschrijving, Aantal "
                          "FROM DoorbGbr WHERE Rekeningnummer IN ('1600', '8000') "
                          "ORDER BY Rekeningnummer, Volgnr"),
              (QList<QStringList>{{"1600", "0", "C", "19", "Faktuurnummer 701", ""},
                                  {"1600", "1", "C", "11.4", "Faktuurnummer 702", ""},
                                  {"1600", "2", "C", "9.5", "Faktuurnummer 703", ""},
                                  {"8000", "0", "C", "150", "Fakturering", "5"}}));
    // margin on the quantity as entered: 150 - (2 + 2) x 4.00
    EXPECT_EQ(rijen(db(), "SELECT Debnr, ArtKode, Bedrag, MargeBedrag, Aantal FROM OSDEBAR "
                          "ORDER BY Debnr, ArtKode"),
              (QList<QStringList>{{"1200", "10", "100", "92", "3"},
                                  {"1200", "11", "60", "60", "1"},
                                  {"1300", "10", "50", "42", "2"}}));
}

TEST_F(LurvaneFacturen, NoAndConceptLeaveEverythingAsItWas)
{
    order(1, 1200, 10, 2, "m3", 100);
    order(2, 1200, 10, 2, "m3", 100);
    order(3, 1300, 11, 1, "uur", 60);
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, QStringLiteral("De facturen zijn NIET verwerkt."));
        // An empty list is how the run reports that nothing was invoiced, both after a refusal and
        // for a concept.
        EXPECT_TRUE(LurvaneFactuurRun(db(), p).isEmpty());
    }
    p.modus = FactuurRunModus::Concept;
    {
        rix::ui::TestResponder responder;
        // A concept goes to the preview and not to the question about posting, so this dialog is
        // the only one prepared; returning 0 closes it.
        responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        EXPECT_TRUE(LurvaneFactuurRun(db(), p).isEmpty());
    }
    // Checked after both runs together: neither may have taken a number.
    EXPECT_EQ(teller(), 700);
    EXPECT_EQ(rijen(db(), "SELECT COUNT(*) AS n FROM fachfdLu WHERE Status = 2 AND "
                          "FactuurNummer IS NULL"),
              (QList<QStringList>{{"3"}}));
    // The transfer tables and the two statistics tables must be empty, since none of them is
    // seeded.
    for (const char* tabel : {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG"})
        EXPECT_EQ(seed->aantal(QString::fromLatin1(tabel)), 0) << tabel;
}

TEST_F(LurvaneFacturen, ApplyFailuresWriteNothing)
{
    struct Geval {
        const char* naam;
        // Runs between making the plan and applying it, in the place of another workstation.
        std::function<void(rix::db::Database&)> tussendoor;
        QString melding;
    };
    // Apart from the first, the cases touch order 2 alone. Order 1 remains fit to invoice, so
    // finding it without a number afterwards shows that one refusal stops the whole plan.
    const Geval gevallen[] = {
        {"counter moved",
         [](rix::db::Database& db) {
             // The plan was made at 700 and counts on 701 and 702, which the moved counter shows
             // as used.
             db.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 705"));
         },
         rix::invoicing::factuurnummersGebruiktTekst()},
        {"order invoiced meanwhile",
         [](rix::db::Database& db) {
             // Changes the status and leaves FactuurNummer empty, so the count of orders without a
             // number below holds for this case as well.
             db.Execute(QStringLiteral("UPDATE fachfdLu SET Status = 3 WHERE Nummer = 2"));
         },
         rix::invoicing::OrderGewijzigd::Tekst(2)},
        {"line changed meanwhile",
         [](rix::db::Database& db) {
             db.Execute(QStringLiteral("UPDATE facrglLu SET Aantal = 7 WHERE Nummer = 2"));
         },
         rix::invoicing::OrderGewijzigd::Tekst(2)},
        // fields the invoice does not print count too, an empty text apart from none
        {"unprinted line field changed",
         [](rix::db::Database& db) {
             db.Execute(
                 QStringLiteral("UPDATE facrglLu SET KortingsPercentage = 5 WHERE Nummer = 2"));
         },
         rix::invoicing::OrderGewijzigd::Tekst(2)},
        {"header memo emptied",
         [](rix::db::Database& db) {
             db.Execute(QStringLiteral("UPDATE fachfdLu SET KopTekst = '' WHERE Nummer = 2"));
         },
         rix::invoicing::OrderGewijzigd::Tekst(2)},
        {"line added",
         [](rix::db::Database& db) {
             db.Execute(QStringLiteral("INSERT INTO facrglLu (Nummer, VolgNummer, "
                                       "ArtikelNummer, Aantal) VALUES (2, 99, 11, 1)"));
         },
         rix::invoicing::OrderGewijzigd::Tekst(2)},
        {"lines removed",
         [](rix::db::Database& db) {
             db.Execute(QStringLiteral("DELETE FROM facrglLu WHERE Nummer = 2"));
         },
         rix::invoicing::OrderGewijzigd::Tekst(2)},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The cases share one database, so orders, lines and counter are put back before each. The
        // transfer tables need no clearing because no case may write to them.
        db().Execute(QStringLiteral("DELETE FROM fachfdLu"));
        db().Execute(QStringLiteral("DELETE FROM facrglLu"));
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 700"));
        order(1, 1200, 10, 2, "m3", 100);
        order(2, 1300, 11, 1, "uur", 60);
        const LurvanePlan plan = LurvaneFactuurPlan(db(), p);
        // Both orders must be in the plan, or the change to order 2 would have nothing to clash
        // with.
        ASSERT_EQ(plan.facturen.size(), 2);
        g.tussendoor(db());
        // Read after the change in between, because the first case moves the counter itself: there
        // the value to keep is 705, in the others 700.
        const qint64 voor = teller();
        // Caught by hand instead of with EXPECT_THROW because the text is compared too: it has to
        // name the reason, and for a changed order its number.
        try {
            pasLurvanePlanToe(db(), plan);
            ADD_FAILURE() << "applied";
        } catch (const rix::db::DatabaseError& e) {
            EXPECT_EQ(e.message(), g.melding);
        }
        EXPECT_EQ(teller(), voor);
        // Both orders are still without an invoice number, including the one nobody touched.
        EXPECT_EQ(rijen(db(), "SELECT COUNT(*) AS n FROM fachfdLu WHERE FactuurNummer IS NULL"),
                  (QList<QStringList>{{"2"}}));
        for (const char* tabel : {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG"})
            EXPECT_EQ(seed->aantal(QString::fromLatin1(tabel)), 0) << tabel;
    }
}

TEST_F(LurvaneFacturen, AnOrderWrittenAgainUnchangedIsInvoiced)
{
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 700"));
    order(1, 1200, 10, 2, "m3", 100);
    order(2, 1300, 11, 1, "uur", 60);
    const LurvanePlan plan = LurvaneFactuurPlan(db(), p);
    ASSERT_EQ(plan.facturen.size(), 2);
    // another workstation changed order 2 and changed it back, header and lines
    db().Execute(QStringLiteral("UPDATE facrglLu SET Aantal = Aantal + 1 WHERE Nummer = 2"));
    // The quantity is back at 1, as the plan read it, though the row has been written twice.
    db().Execute(QStringLiteral("UPDATE facrglLu SET Aantal = Aantal - 1 WHERE Nummer = 2"));
    db().Execute(QStringLiteral("UPDATE fachfdLu SET DebiteurNaam = 'X' WHERE Nummer = 2"));
    // "Klant" is the name order() stored. The apply step must compare what the rows hold, not
    // whether they were written, or this order would be refused.
    db().Execute(QStringLiteral("UPDATE fachfdLu SET DebiteurNaam = 'Klant' WHERE Nummer = 2"));
    pasLurvanePlanToe(db(), plan);
    EXPECT_EQ(rijen(db(), "SELECT COUNT(*) AS n FROM fachfdLu WHERE Status = 3"),
              (QList<QStringList>{{"2"}}));
}

TEST_F(LurvaneFacturen, CreditOrderAndFallbackAccount)
{
    // no revenue account, no exchange-difference account, no debtor account: "9999" for all;
    // the debit keeps Volgnr 0 and the revenue takes the next free one
    p.bedrijf->rekeningDebiteur.clear();
    // VAT on -42.02 is -7.98, which brings the total to exactly -50.
    order(1, 1200, 11, 1, "uur", -42.02);
    // Planning and applying are called directly, without the run around them, so there is no print
    // and no question to answer.
    const LurvanePlan plan = LurvaneFactuurPlan(db(), p);
    pasLurvanePlanToe(db(), plan);
    // Debtor 1200 has no contra account and the company's was cleared above, so the contra account
    // falls through to 9999.
    EXPECT_EQ(rijen(db(), "SELECT BedrInclBtw, TegenRekening FROM DoorbDeb"),
              (QList<QStringList>{{"-50", "9999"}}));
    // A credit order keeps the same D and C sides as an ordinary one and carries the minus in the
    // amounts: -50 against -42.02 and -7.98.
    EXPECT_EQ(rijen(db(), "SELECT Rekeningnummer, Volgnr, Type, Bedrag FROM DoorbGbr "
                          "ORDER BY Volgnr"),
              (QList<QStringList>{{"1600", "0", "C", "-7.98"},
                                  {"9999", "0", "D", "-50"},
                                  {"9999", "1", "C", "-42.02"}}));
}

} // namespace

// An order in another currency at an odd rate (two lines of 10,05 at 1,5): the run books the
// amounts the save stored, without converting, and the debtor row equals revenue and VAT.
TEST_F(LurvaneFacturen, AnOrderAtAnOddRateBalances)
{
    // as the save stores it: VAT per line, 1,91 twice
    seed->lurvaneOrder(1, 1200,
                       {{"Status", 2},
                        {"FactuurDatum", QDate(2026, 6, 1)},
                        {"DebiteurNaam", "Klant"},
                        {"ValutaKode", 3},
                        {"ValutaVerkoopKoers", 1.5},
                        {"ValutaPer", 1.0},
                        {"BTWHoog", 19.0},
                        {"GoederenBTWhoog", 20.10},
                        {"BedragBtwHoog", 3.82},
                        {"DebetBedrag", 23.92}})
        .regel(10, 1, 10.05, {{"Eenheid", "ton"}, {"Totaalbedragregel", 10.05}, {"BTWKode", "H"}})
        .regel(10, 1, 10.05, {{"Eenheid", "ton"}, {"Totaalbedragregel", 10.05}, {"BTWKode", "H"}});
    const LurvanePlan plan = LurvaneFactuurPlan(db(), p);
    // The plan's own errors are shown in the failure text, and the test stops before applying a
    // plan that has them.
    ASSERT_TRUE(plan.fouten.isEmpty()) << plan.fouten.join(u'|').toStdString();
    pasLurvanePlanToe(db(), plan);
    // Debit 23.92 equals 20.10 + 3.82. Had the rate of 1.5 been applied again, the revenue would
    // not be 20.1 but 30.15 or 13.4.
    EXPECT_EQ(
        rijen(db(), "SELECT Rekeningnummer, Type, Bedrag FROM DoorbGbr ORDER BY "
                    "Rekeningnummer"),
        (QList<QStringList>{{"1300", "D", "23.92"}, {"1600", "C", "3.82"}, {"8000", "C", "20.1"}}));
    // The debtor row repeats the header amounts, so it agrees to the cent with the three ledger
    // rows above.
    EXPECT_EQ(rijen(db(), "SELECT BedrExclBtw, BtwH, BedrInclBtw FROM DoorbDeb"),
              (QList<QStringList>{{"20.1", "3.82", "23.92"}}));
}

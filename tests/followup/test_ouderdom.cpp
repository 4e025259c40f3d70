#include "fixture.h"
#include "followup/afdouddeb_regels.h"
#include "support/overlap.h"

using namespace rix::followup;
using rix::sys::Money;

namespace
{

Money euro(const char* tekst)
{
    return *Money::parse(QString::fromLatin1(tekst));
}

} // namespace

TEST(Leeftijdsklasse, BoundariesOfTheFourBuckets)
{
    const struct {
        qint64 dagen;
        Leeftijd klasse;
    } gevallen[] = {
        {-5, Leeftijd::Onder30},    {0, Leeftijd::Onder30},     {29, Leeftijd::Onder30},
        {30, Leeftijd::Van30Tot60}, {59, Leeftijd::Van30Tot60}, {60, Leeftijd::Van60Tot90},
        {90, Leeftijd::Van60Tot90}, {91, Leeftijd::Boven90},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(LeeftijdsKlasse(g.dagen), g.klasse) << g.dagen;
}

TEST(Leeftijdsklasse, TypedNumberBounds)
{
    EXPECT_FALSE(LeesNummerGrens(QString()).waarde.has_value());
    EXPECT_TRUE(LeesNummerGrens(QStringLiteral("  ")).ok);
    EXPECT_EQ(LeesNummerGrens(QStringLiteral(" 1200 ")).waarde, 1200);
    // Text that is not a whole number selects nothing, rather than reaching the query.
    EXPECT_FALSE(LeesNummerGrens(QStringLiteral("12' OR 1=1")).ok);
    EXPECT_FALSE(LeesNummerGrens(QStringLiteral("12.5")).ok);
}

using OuderdomTest = OpvolgingTest;

TEST_F(OuderdomTest, ItemsLandInTheBucketOfTheirAgeToToday)
{
    seed->debiteur(1200, QStringLiteral("Jansen BV"));
    const int dagen[] = {29, 30, 59, 60, 90, 91, -3};
    int faktnr = 1;
    for (int d : dagen)
        seed->openPostDebiteur(1200, faktnr++, vandaag.addDays(-d), 10.0);
    const QList<OuderdomRij> rijen = OuderdomsRijen(db(), {}, vandaag);
    const Leeftijd verwacht[] = {Leeftijd::Onder30,    Leeftijd::Van30Tot60, Leeftijd::Van30Tot60,
                                 Leeftijd::Van60Tot90, Leeftijd::Van60Tot90, Leeftijd::Boven90,
                                 Leeftijd::Onder30};
    ASSERT_EQ(rijen.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rijen[i].klasse, verwacht[i]) << dagen[i];
        EXPECT_EQ(rijen[i].saldo, euro("10"));
        EXPECT_EQ(rijen[i].naam, QStringLiteral("Jansen BV"));
    }
}

TEST_F(OuderdomTest, PartPaymentAddsANegativeRowInTheInvoicesBucket)
{
    seed->debiteur(1200, QStringLiteral("Jansen BV"));
    seed->openPostDebiteur(1200, 7, vandaag.addDays(-45), 100.0,
                           {{"DmBetBedr", 40.0}, {"DmDatLBet", vandaag.addDays(-2)}});
    // Paid above the invoice: the balance turns negative; nothing paid in the foreign amount.
    seed->openPostDebiteur(1200, 8, vandaag.addDays(-100), 50.0,
                           {{"DmBetBedr", 70.0}, {"DmValBedr", 55.0}, {"DmValBetBedr", 0.0}});
    const QList<OuderdomRij> r = OuderdomsRijen(db(), {}, vandaag);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].volgnr, 0);
    EXPECT_EQ(r[0].bedrag, euro("100"));
    EXPECT_FALSE(r[0].saldo.has_value());
    EXPECT_EQ(r[1].volgnr, 1);
    EXPECT_EQ(r[1].oms, QStringLiteral("Deelbetaling"));
    EXPECT_EQ(r[1].faktdat, vandaag.addDays(-2));
    EXPECT_EQ(r[1].klasse, Leeftijd::Van30Tot60);
    EXPECT_EQ(r[1].bedrag, euro("-40"));
    EXPECT_EQ(r[1].saldo, euro("60"));

    EXPECT_EQ(r[3].klasse, Leeftijd::Boven90);
    EXPECT_EQ(r[3].saldo, euro("-20"));
    EXPECT_EQ(r[2].saldoV, euro("55"));
    EXPECT_EQ(r[3].saldoV, euro("55"));
}

TEST_F(OuderdomTest, SelectionByDateNumberAndZoekveld2)
{
    seed->debiteur(1200, QStringLiteral("Jansen BV"), {{"Zoekveld2", "AMS"}})
        .debiteur(1300, QStringLiteral("Pietersen"), {{"Zoekveld2", "ams"}})
        .openPostDebiteur(1200, 1, QDate(2026, 5, 1), 10.0)
        .openPostDebiteur(1200, 2, QDate(2026, 6, 1), 20.0)
        .openPostDebiteur(1300, 3, QDate(2026, 6, 1), 30.0)
        .openPostDebiteur(1400, 4, QDate(2026, 6, 1), 40.0); // no relation row
    auto faktnrs = [&](const OuderdomSelectie& s) {
        QList<qint64> l;
        for (const auto& r : OuderdomsRijen(db(), s, vandaag))
            l << r.faktnr;
        return l;
    };
    OuderdomSelectie s;
    EXPECT_EQ(faktnrs(s), (QList<qint64>{1, 2, 3, 4}));
    s.vanafDatum = QDate(2026, 5, 2);
    EXPECT_EQ(faktnrs(s), (QList<qint64>{2, 3, 4}));
    s.vanafNummer = 1250;
    s.totenmetNummer = 1300;
    EXPECT_EQ(faktnrs(s), (QList<qint64>{3}));
    // Exact and case-sensitive; an item without relation row is then left out.
    OuderdomSelectie z;
    z.zoekveld2 = QStringLiteral("AMS");
    EXPECT_EQ(faktnrs(z), (QList<qint64>{1, 2}));
    // The creditor member reads its own tables.
    seed->crediteur(500, QStringLiteral("Leverancier"))
        .openPostCrediteur(500, 9, QDate(2026, 1, 1), 5.0);
    OuderdomSelectie c;
    c.soort = OuderdomSoort::Crediteuren;
    EXPECT_EQ(faktnrs(c), (QList<qint64>{9}));
}

TEST_F(OuderdomTest, ForeignLineOnlyForAKnownCurrencyOtherThanEuro)
{
    seed->valuta(1, QStringLiteral("Euro"), 1.0, {{"Afkorting", " euro "}})
        .valuta(2, QStringLiteral("Dollar"), 1.1, {{"Afkorting", "USDOLLAR"}})
        .debiteur(1200, QStringLiteral("Jansen BV"))
        .openPostDebiteur(1200, 1, QDate(2026, 6, 1), 10.0, {{"DmValKode", 1}})
        .openPostDebiteur(1200, 2, QDate(2026, 6, 1), 10.0, {{"DmValKode", 2}})
        .openPostDebiteur(1200, 3, QDate(2026, 6, 1), 10.0, {{"DmValKode", 9}});
    const QList<OuderdomRij> r = OuderdomsRijen(db(), {}, vandaag);
    ASSERT_EQ(r.size(), 3);
    EXPECT_FALSE(ValutaRegel(r[0]));
    EXPECT_TRUE(ValutaRegel(r[1]));
    EXPECT_EQ(r[1].valutaAfkorting, QStringLiteral("USDOLL"));
    EXPECT_FALSE(r[2].welValuta);
    EXPECT_FALSE(ValutaRegel(r[2]));
}

TEST_F(OuderdomTest, PrintedAnalysisWithPartPaymentForeignLineAndSums)
{
    seed->valuta(2, QStringLiteral("Dollar"), 1.1, {{"Afkorting", "USD"}})
        .debiteur(1200, QStringLiteral("Jansen BV"))
        .debiteur(1300, QStringLiteral("Pietersen"))
        .openPostDebiteur(1200, 7, vandaag.addDays(-45), 100.0,
                          {{"DmBetBedr", 40.0}, {"DmDatLBet", vandaag.addDays(-2)}})
        .openPostDebiteur(1300, 8, vandaag.addDays(-100), 20.0,
                          {{"DmValKode", 2}, {"DmValBedr", 22.0}});
    const auto doc = OuderdomsRapport(OuderdomsRijen(db(), {}, vandaag), OuderdomSoort::Debiteuren,
                                      QStringLiteral("Bedrijf  1  Proefbedrijf BV"), vandaag);
    ASSERT_EQ(doc.pages.size(), 1);
    auto teksten = [&doc](const char* element) { return ::teksten(doc.pages[0], element); };
    EXPECT_EQ(teksten("Titel"), QStringList{QStringLiteral("**  Debiteuren ouderdomsanalyse  **")});
    EXPECT_EQ(teksten("Oms"), QStringList{QStringLiteral("Deelbetaling")});
    // The invoice line prints its full amount with an empty balance, the payment line the
    // negated payment in the same bucket and the remaining balance.
    EXPECT_EQ(teksten("Bedrag3060"), (QStringList{"100,00", "-40,00"}));
    EXPECT_EQ(teksten("Saldo"), (QStringList{"60,00", "20,00"}));
    EXPECT_EQ(teksten("VBedragV90g"), QStringList{QStringLiteral("22,00")});
    EXPECT_EQ(teksten("ValutaAfkorting"), QStringList{QStringLiteral("USD")});
    EXPECT_EQ(teksten("RelatieSaldo"), (QStringList{"60,00", "20,00"}));
    EXPECT_EQ(teksten("RelatieBedrag3060"), (QStringList{"60,00"}));
    EXPECT_EQ(teksten("TotaalSaldo"), QStringList{QStringLiteral("80,00")});
    EXPECT_EQ(teksten("TotaalBedrag90g"), QStringList{QStringLiteral("20,00")});
}

TEST_F(OuderdomTest, NoTwoTextsOfALineTouch)
{
    // the column heads and the largest amounts each keep their own place
    seed->debiteur(1200, QStringLiteral("Jansen BV met een lange naam"))
        .openPostDebiteur(1200, 7, vandaag.addDays(-45), 999999.99)
        .openPostDebiteur(1200, 8, vandaag.addDays(-100), 999999.99)
        .openPostDebiteur(1200, 9, vandaag.addDays(-10), 999999.99)
        .openPostDebiteur(1200, 10, vandaag.addDays(-70), 999999.99);
    const auto doc = OuderdomsRapport(OuderdomsRijen(db(), {}, vandaag), OuderdomSoort::Debiteuren,
                                      QStringLiteral("Bedrijf  1  Proefbedrijf BV"), vandaag);
    ASSERT_FALSE(doc.pages.empty());
    for (const auto& p : doc.pages)
        EXPECT_EQ(rix::test::overlappingTexts(p).join(u';').toStdString(), "");
}

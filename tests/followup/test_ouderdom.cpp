/*
 * Checks how open items are put into four age buckets, narrowed by a selection and printed as an
 * analysis. OuderdomsRijen turns the seeded items into rows, with their age counted back from the
 * day passed in, and OuderdomsRapport lays those rows out on pages. The small tests look at single
 * rows or at the texts of one named page element. The long test at the end compares a hash of the
 * complete document, for each kind of analysis and for both ways of calling the report.
 */
#include "fixture.h"
#include "followup/afdouddeb_regels.h"
#include "support/overlap.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace rix::followup;
using rix::sys::Money;

namespace
{

// The result of the parse is used unchecked, so pass only text that Money::parse accepts.
Money euro(const char* tekst)
{
    return *Money::parse(QString::fromLatin1(tekst));
}

} // namespace

// The limits are not symmetrical: day 30 and day 60 each open a new bucket, but day 90 still
// belongs to the third and the last one starts at 91. A negative age, an invoice dated after
// today, counts as the youngest.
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
    // Three outcomes are kept apart: blank text is ok without a value and so sets no limit, a
    // whole number is ok with a value, and other text is not ok. Callers have to look at ok before
    // treating a missing value as no limit.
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
    // Invoice numbers run up in the order of the ages, and the rows are expected back in that
    // order; the comparison by index below depends on it.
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

// An unpaid item gives one row; a part-paid one gives two, first the invoice and then the payment
// as a negative amount. The balance stands on the last of the two, here 100 - 40 = 60, so that
// adding up balances does not count the item twice.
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
    // The invoice row leaves its balance empty, because the payment row that follows carries it.
    EXPECT_FALSE(r[0].saldo.has_value());
    EXPECT_EQ(r[1].volgnr, 1);
    EXPECT_EQ(r[1].oms, QStringLiteral("Deelbetaling"));
    EXPECT_EQ(r[1].faktdat, vandaag.addDays(-2));
    // The payment is two days old but goes into the bucket of the 45-day-old invoice. Otherwise
    // the -40 would lower the youngest bucket while the 100 stayed in full in this one.
    EXPECT_EQ(r[1].klasse, Leeftijd::Van30Tot60);
    EXPECT_EQ(r[1].bedrag, euro("-40"));
    EXPECT_EQ(r[1].saldo, euro("60"));

    EXPECT_EQ(r[3].klasse, Leeftijd::Boven90);
    EXPECT_EQ(r[3].saldo, euro("-20"));
    // The foreign balance is worked out apart from the home amount. As nothing was paid in the
    // foreign currency it is 55 - 0 = 55, and it is filled on the invoice row as well as on the
    // payment row.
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
    // Returns just the invoice numbers, in row order, for one selection.
    auto faktnrs = [&](const OuderdomSelectie& s) {
        QList<qint64> l;
        for (const auto& r : OuderdomsRijen(db(), s, vandaag))
            l << r.faktnr;
        return l;
    };
    OuderdomSelectie s;
    // The item of 1400 is listed although no debtor row exists for it, so a missing relation does
    // not hide an open amount.
    EXPECT_EQ(faktnrs(s), (QList<qint64>{1, 2, 3, 4}));
    s.vanafDatum = QDate(2026, 5, 2);
    EXPECT_EQ(faktnrs(s), (QList<qint64>{2, 3, 4}));
    s.vanafNummer = 1250;
    s.totenmetNummer = 1300;
    // The limits work together: the date drops invoice 1, the numbers 1250 to 1300 drop 1200 and
    // 1400, and the upper limit itself is included.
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
    // The abbreviation is compared without surrounding spaces and without regard to case, so "
    // euro " counts as the euro and gets no foreign line.
    EXPECT_FALSE(ValutaRegel(r[0]));
    EXPECT_TRUE(ValutaRegel(r[1]));
    // The abbreviation is cut off at six characters: USDOLLAR becomes USDOLL.
    EXPECT_EQ(r[1].valutaAfkorting, QStringLiteral("USDOLL"));
    // Code 9 has no currency row. The item itself is still listed, but without a foreign line.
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
    // Each relation closes with its own sums: 100.00 - 40.00 = 60.00 for 1200 and 20.00 for 1300.
    // A bucket without an amount gives no text, which is why the 30 to 60 sum appears once and not
    // a second time as 0,00.
    EXPECT_EQ(teksten("RelatieSaldo"), (QStringList{"60,00", "20,00"}));
    EXPECT_EQ(teksten("RelatieBedrag3060"), (QStringList{"60,00"}));
    EXPECT_EQ(teksten("TotaalSaldo"), QStringList{QStringLiteral("80,00")});
    EXPECT_EQ(teksten("TotaalBedrag90g"), QStringList{QStringLiteral("20,00")});
}

// Puts 999999.99 in each of the four buckets of one relation, so all amount columns are at their
// widest and the sum, 3999999.96, is wider still. The long name does the same for the text column.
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
    // The overlapping texts are joined into one string, so a failure shows which ones touch.
    for (const auto& p : doc.pages)
        EXPECT_EQ(rix::test::overlappingTexts(p).join(u';').toStdString(), "");
}

namespace
{

// Every item of every page as text: what it is, where it stands, in which font, so two
// documents that differ anywhere differ here.
QString documentTekst(const rix::report::PageDocument& doc)
{
    // Each page starts with its number and size, followed by one line per item with its fields
    // between bars. The stored hashes are taken over this text, so another field, order or
    // notation here changes them all even when the printed pages stay the same.
    QString uit;
    // Four fixed decimals give the same text for the same position and hide rounding noise in the
    // last digits of a double.
    const auto getal = [](double d) { return QString::number(d, 'f', 4); };
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const auto& pagina = doc.pages[p];
        uit += QStringLiteral("blad %1 %2 %3\n")
                   .arg(p)
                   .arg(getal(pagina.size.width()), getal(pagina.size.height()));
        for (const auto& it : pagina.items)
            uit += QStringList{QString::number(int(it.kind)),
                               it.element,
                               it.text,
                               getal(it.rect.x()),
                               getal(it.rect.y()),
                               getal(it.rect.width()),
                               getal(it.rect.height()),
                               getal(it.from.x()),
                               getal(it.from.y()),
                               getal(it.to.x()),
                               getal(it.to.y()),
                               getal(it.penWidth),
                               it.font.family,
                               getal(it.font.pointSize),
                               QString::number(int(it.font.bold)) +
                                   QString::number(int(it.font.italic)) +
                                   QString::number(int(it.font.underline)),
                               QString::number(int(it.alignment))}
                       .join(u'|') +
                   u'\n';
    }
    return uit;
}

} // namespace

// The data follows from the counters alone, without chance or clock, so each run gives the same
// text and the same hash. Changing a seeded value, the order of seeding or anything in the layout
// changes the hashes.
TEST_F(OuderdomTest, LongAnalysisPrintsTheSameDocumentInEachMember)
{
    // Many pages: relations whose items run over a page end, part payments, foreign and euro
    // lines, items without a relation row, representatives, a name with accents and amounts
    // up to the largest a column shows.
    seed->valuta(1, QStringLiteral("Euro"), 1.0, {{"Afkorting", "EURO"}})
        .valuta(2, QStringLiteral("Dollar"), 1.1, {{"Afkorting", "USD"}})
        .vertegenwoordiger(1, QStringLiteral("Van Dijk"))
        .vertegenwoordiger(2, QStringLiteral("Çelik"));
    const double bedragen[] = {100.10, 999999.99, 12.5, -40.05, 0.0, 7531.42, 250.0};
    // Debtor and creditor items share one running number, so where both are seeded their invoice
    // numbers alternate.
    int faktnr = 1000;
    for (int d = 1; d <= 36; ++d) {
        const int nummer = 1000 + d * 10;
        // Numbers 1090, 1180, 1270 and 1360 get no debtor row but do get items, which covers the
        // lines without a relation. The representative code d % 3 also yields 0, for which no
        // representative is seeded.
        if (d % 9 != 0)
            seed->debiteur(nummer,
                           d % 5 == 0 ? QStringLiteral("Société Générale %1").arg(d)
                                      : QStringLiteral("Debiteur %1").arg(d),
                           {{"Adres1", QStringLiteral("Straat %1").arg(d)},
                            {"PostKode", "1234AB"},
                            {"Woonplaats", "Plaats"},
                            {"Vertegenwoordigerkode", d % 3}});
        if (d % 4 == 0)
            seed->crediteur(nummer, QStringLiteral("Crediteur %1").arg(d));
        // Two to six items per relation, 143 for the debtors together, so that page breaks fall at
        // different places within a relation.
        for (int i = 0; i < 2 + d % 5; ++i) {
            // The remainders of n decide which features an item gets, so descriptions, payments
            // and currencies occur in many combinations. As n % 7 equals i, each relation begins
            // with 100.10 followed by 999999.99.
            const int n = d * 7 + i;
            rix::test::Velden velden;
            if (n % 2 == 0)
                velden["DmOmschr"] = QStringLiteral("Factuur %1 Wijnhandel").arg(n);
            if (n % 3 == 0) {
                velden["DmBetBedr"] = 40.05;
                velden["DmDatLBet"] = vandaag.addDays(-(n % 40));
            }
            // Remainder 1 gives a dollar item, in half of the cases with 20.00 paid in dollars.
            // Remainder 2 gives a euro item that has a foreign amount filled in, which must not
            // lead to a foreign line.
            if (n % 4 == 1) {
                velden["DmValKode"] = 2;
                velden["DmValBedr"] = 110.11;
                velden["DmValBetBedr"] = n % 8 == 1 ? 20.0 : 0.0;
            } else if (n % 4 == 2) {
                velden["DmValKode"] = 1;
                velden["DmValBedr"] = 5.0;
            }
            // The expression comes down to 13 * (n % 10) - 2 days ago, so the ages are -2, 11, 24,
            // 37 and so on up to 115. That reaches all four buckets, including an invoice dated
            // after today.
            const QDate datum = vandaag.addDays(-((n * 13) % 130) + 2);
            const double bedrag = bedragen[n % 7];
            seed->openPostDebiteur(nummer, faktnr++, datum, bedrag, velden);
            // Every fourth number is a creditor too, with the same dates and amounts but without
            // payments or foreign amounts.
            if (d % 4 == 0)
                seed->openPostCrediteur(nummer, faktnr++, datum, bedrag);
        }
    }
    const struct {
        OuderdomSoort soort;
        const char* verwacht; // the SHA-256 of the document's text
    } gevallen[] = {
        {OuderdomSoort::Debiteuren,
         "beb2595e28fdcfba11d70adb4e9fa3d2daf9e026d44fa0ea42f22bee2726e2cc"},
        {OuderdomSoort::Crediteuren,
         "2c6a2d1aea6203ea92004609732fc9062f724108aca9f67d7ba2fcc6d776c391"},
        {OuderdomSoort::DebiteurenPerVertegenwoordiger,
         "5d943ae4c7b1340626bc91f9fe926c81dea8d90c39e1eb96a326f9caf1856ca3"},
    };
    const QString kop = QStringLiteral("Bedrijf  1  Proefbedrijf BV");
    for (const auto& g : gevallen)
        for (const bool uitLijst : {true, false}) {
            OuderdomSelectie s;
            s.soort = g.soort;
            // from the rows read first, and straight from the query as the form prints it
            const auto doc =
                uitLijst ? OuderdomsRapport(OuderdomsRijen(db(), s, vandaag), g.soort, kop, vandaag)
                         : OuderdomsRapport(db(), s, kop, vandaag);
            const QString tekst = documentTekst(doc);
            const QByteArray hash =
                QCryptographicHash::hash(tekst.toUtf8(), QCryptographicHash::Sha256).toHex();
            if (hash != g.verwacht) {
                // beside the test's temporary files, to compare with the text of an older build
                QFile f(QDir::temp().filePath(QStringLiteral("ouderdom-%1.txt").arg(int(g.soort))));
                // When the file cannot be opened the text is skipped; the check below reports the
                // difference all the same.
                if (f.open(QIODevice::WriteOnly))
                    f.write(tekst.toUtf8());
            }
            EXPECT_EQ(hash.toStdString(), g.verwacht)
                << int(g.soort) << (uitLijst ? " uit de lijst, " : " uit de query, ")
                << doc.pageCount();
        }
}

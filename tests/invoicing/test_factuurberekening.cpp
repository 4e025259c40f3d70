// The amounts of a standard invoice and the rows it posts, to the cent, without a database.
#include "invoicing/prtfact_regels.h"

#include <gtest/gtest.h>

using rix::invoicing::BerekendeFactuur;
using rix::invoicing::FactuurBedrijf;
using rix::invoicing::FactuurBerekening;
using rix::invoicing::FactuurBoeking;
using rix::invoicing::FactuurKop;
using rix::invoicing::FactuurRegel;
using rix::sys::Money;

namespace
{

// Checks the invoice arithmetic on headers, lines and company accounts built in memory. The small
// builders below supply valid defaults, so a test case spells out just what it varies;
// FactuurBerekening::Bereken turns them into totals, ledger postings, a debtor row and a list of
// failures. The postings are flattened to text, so that one comparison covers account, side, both
// amounts and their order. Expected amounts go through the same Money conversion as the input and
// are compared as Money, not as doubles.
Money geld(double d)
{
    return Money::fromDouble(d);
}

// An article line that can be posted: found, in group FRUIT and with revenue account 8000. The
// discount is a percentage, and an empty `gbr` makes a line without a revenue account.
FactuurRegel artikel(double aantal, double prijs, const QString& btw, double korting = 0,
                     const QString& gbr = QStringLiteral("8000"))
{
    FactuurRegel r;
    r.aantal = aantal;
    r.valutaPrijs = geld(prijs);
    r.btwKode = btw;
    r.kortingsPercentage = korting;
    // Needed for the line's own account to be used: with false the revenue goes to 89999, even
    // when gbrKode is filled.
    r.artikelGevonden = true;
    r.artKode = 10;
    r.gbrKode = gbr;
    r.artikelGroep = QStringLiteral("FRUIT");
    return r;
}

// A line whose isTekst is filled; it adds nothing to the totals and gets no posting.
FactuurRegel tekstRegel(const QString& soort)
{
    FactuurRegel r;
    r.isTekst = soort;
    r.tekst = QStringLiteral("Bezorgd op dinsdag");
    return r;
}

// Amounts are converted by koers / per, so 250 per 100 is a factor 2,5. The defaults give a factor
// 1.
FactuurKop kop(bool plichtig, double koers = 1, double per = 1)
{
    FactuurKop k;
    k.nummer = 1;
    k.debiteurNummer = 1200;
    k.naam = QStringLiteral("Jansen");
    k.btwPlichtig = plichtig;
    // The rates are filled for a debtor who is not liable for VAT too, so zero VAT in that case
    // comes from the flag and not from a missing rate.
    k.btwHoog = 21;
    k.btwLaag = 9;
    k.koers = koers;
    k.per = per;
    return k;
}

// Every account has a number of its own, so a posting can be recognised by its account alone.
FactuurBedrijf bedrijf()
{
    FactuurBedrijf b;
    b.rekeningDebiteur = QStringLiteral("1300");
    b.rekeningKoersVerschil = QStringLiteral("8900");
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    return b;
}

// Passing this booking makes Bereken produce postings: invoice date, period 6, book year 2026,
// journal 7.
const FactuurBoeking boeking{QDate(2026, 6, 15), 6, 2026, 7};

// "rekening type bedrag bedragV" per posting, in posting order.
QStringList posten(const BerekendeFactuur& f)
{
    // Four decimals, because converted revenue is not rounded to cents: 0,03 x 1,1 must show as
    // 0,0330.
    QStringList l;
    for (const auto& p : f.posten)
        l << QStringLiteral("%1 %2 %3 %4")
                 .arg(p.rekening, p.type, p.bedrag.toString(4), p.bedragV.toString(4));
    return l;
}

} // namespace

TEST(FactuurBerekening, LineAmountIsExactToTheCentHalvesAwayFromZero)
{
    // Price and quantity are optional: if either is missing the line has no amount at all, which
    // differs from an amount of 0.
    struct Case {
        std::optional<double> prijs, aantal;
        double korting;
        std::optional<double> verwacht;
    };
    // Rounding comes last, after the discount: 3 x 1,99 = 5,97 less 10 % is 5,373, so 5,37; 2,5 x
    // 19,99 = 49,975 less 12,5 % is 43,728125, so 43,73.
    for (const Case& c :
         {Case{2.50, 4, 0, 10.00}, Case{0.125, 1, 0, 0.13}, Case{0.125, -1, 0, -0.13},
          Case{1.99, 3, 10, 5.37}, Case{19.99, 2.5, 12.5, 43.73}, Case{3.3333, 3, 0, 10.00},
          // 0.7 x 0.5 = 0.35 exactly, where a double reads 0.34999...
          Case{0.7, 0.5, 0, 0.35}, Case{10, 1, 100, 0}, Case{std::nullopt, 1, 0, std::nullopt},
          Case{1, std::nullopt, 0, std::nullopt}}) {
        const auto l = FactuurBerekening::Totprijs(
            c.prijs ? std::optional<Money>(geld(*c.prijs)) : std::nullopt, c.aantal, c.korting);
        // Both sides must agree on having an amount before either one is dereferenced.
        ASSERT_EQ(l.has_value(), c.verwacht.has_value());
        if (l) {
            EXPECT_EQ(*l, geld(*c.verwacht))
                << c.prijs.value_or(0) << " x " << c.aantal.value_or(0) << " -" << c.korting;
        }
    }
}

// Subtotal, VAT per class and the total the debtor owes: the printed VAT lines rounded and
// added, so the printed total is the receivable.
TEST(FactuurBerekening, TotalsAndPostingsPerCase)
{
    struct Case {
        const char* naam;
        FactuurKop kop;
        QList<FactuurRegel> regels;
        double subtotaal, btwLaag, btwHoog, totaal;
        QStringList posten;
    };
    FactuurRegel zonderRekening = artikel(1, 5, QStringLiteral("N"), 0, QString());
    // This line does carry account 8000; only the cleared artikelGevonden sends it to 89999.
    FactuurRegel onbekend = artikel(1, 5, QStringLiteral("N"));
    onbekend.artikelGevonden = false;
    // Postings come as revenue per line, VAT high, VAT low, debtor and then any exchange
    // difference; VAT of zero is not posted. In the first case 10,00 + 5,37 = 15,37, VAT is 2,10
    // and 0,4833 rounded to 0,48, together 17,95.
    const QList<Case> cases = {
        {"binnenland, hoog en laag",
         kop(true),
         {artikel(4, 2.50, "H"), artikel(3, 1.99, "L", 10), tekstRegel("T"), tekstRegel("P")},
         15.37,
         0.48,
         2.10,
         17.95,
         {"8000 C 10,0000 10,0000", "8000 C 5,3700 5,3700", "1600 C 2,1000 2,1000",
          "1610 C 0,4800 0,4800", "1300 D 17,9500 17,9500"}},
        // 9% of 0,05 + 9% of 0,05 separately would be 0,00 + 0,00; the base is summed first.
        {"btw over de som van de grondslag",
         kop(true),
         {artikel(1, 0.05, "L"), artikel(1, 0.05, "L"), artikel(1, 0.05, "L"),
          artikel(1, 0.05, "L"), artikel(1, 0.05, "L"), artikel(1, 0.05, "L")},
         0.30,
         0.03,
         0,
         0.33,
         {"8000 C 0,0500 0,0500", "8000 C 0,0500 0,0500", "8000 C 0,0500 0,0500",
          "8000 C 0,0500 0,0500", "8000 C 0,0500 0,0500", "8000 C 0,0500 0,0500",
          "1610 C 0,0300 0,0300", "1300 D 0,3300 0,3300"}},
        {"niet btw-plichtig met H-regels",
         kop(false),
         {artikel(4, 2.50, "H")},
         10,
         0,
         0,
         10,
         {"8000 C 10,0000 10,0000", "1300 D 10,0000 10,0000"}},
        {"koers en eenheid 0: factor 1, geen koersverschil",
         kop(true, 0, 0),
         {artikel(1, 100, "H")},
         100,
         0,
         21,
         121,
         {"8000 C 100,0000 100,0000", "1600 C 21,0000 21,0000", "1300 D 121,0000 121,0000"}},
        {"zonder omzetrekening en onbekend artikel: 89999",
         kop(true),
         {zonderRekening, onbekend},
         10,
         0,
         0,
         10,
         {"89999 C 5,0000 5,0000", "89999 C 5,0000 5,0000", "1300 D 10,0000 10,0000"}},
        // 0,03 x 1,1 twice is 0,066 of revenue; the debtor owes 0,06 x 1,1 = 0,07.
        {"vreemde valuta: afrondingsverschil op koersverschil",
         kop(false, 1.1, 1),
         {artikel(3, 0.01, "N"), artikel(3, 0.01, "N")},
         0.06,
         0,
         0,
         0.06,
         {"8000 C 0,0330 0,0300", "8000 C 0,0330 0,0300", "1300 D 0,0700 0,0600",
          "8900 C 0,0040 0,0040"}},
        {"vreemde valuta met btw, koers per 100",
         kop(true, 250, 100),
         {artikel(1, 10, "H")},
         10,
         0,
         2.10,
         12.10,
         {"8000 C 25,0000 10,0000", "1600 C 5,2500 2,1000", "1300 D 30,2500 12,1000"}},
    };
    for (const Case& c : cases) {
        const BerekendeFactuur f =
            FactuurBerekening::Bereken(c.kop, c.regels, bedrijf(), boeking, 1001);
        EXPECT_TRUE(f.fouten.isEmpty()) << c.naam << f.fouten.join(u'|').toStdString();
        EXPECT_EQ(f.subtotaal, geld(c.subtotaal)) << c.naam;
        EXPECT_EQ(f.btwLaag, geld(c.btwLaag)) << c.naam;
        EXPECT_EQ(f.btwHoog, geld(c.btwHoog)) << c.naam;
        EXPECT_EQ(f.totaal, geld(c.totaal)) << c.naam;
        EXPECT_EQ(f.debiteur.bedrVreemdeVal, geld(c.totaal)) << c.naam;
        EXPECT_EQ(posten(f), c.posten) << c.naam;
        // Debit and credit of every invoice are equal.
        Money saldo;
        // Debits count up and credits down. In the case with the exchange difference: 0,07 - 0,033
        // - 0,033 - 0,004 = 0.
        for (const auto& p : f.posten)
            saldo += p.type == QLatin1String("D") ? p.bedrag : -p.bedrag;
        EXPECT_TRUE(saldo.isZero()) << c.naam;
    }
}

// The debtor row holds converted amounts: at 1,1 the 10,00, 2,10 and 12,10 become 11,00, 2,31 and
// 13,31. Its control account is the company's, unless the header names one.
TEST(FactuurBerekening, DebtorRowAndItsControlAccount)
{
    FactuurKop k = kop(true, 1.1, 1);
    BerekendeFactuur f =
        FactuurBerekening::Bereken(k, {artikel(1, 10, "H")}, bedrijf(), boeking, 1001);
    EXPECT_EQ(f.debiteur.faktnr, 1001);
    EXPECT_EQ(f.debiteur.bedrExclBtw, geld(11));
    EXPECT_EQ(f.debiteur.btwH, geld(2.31));
    EXPECT_EQ(f.debiteur.bedrInclBtw, geld(13.31));
    EXPECT_EQ(f.debiteur.tegenRekening, QStringLiteral("1300"));
    EXPECT_EQ(f.debiteur.faktDatum, QDate(2026, 6, 15));

    // The header's own account wins over the company's 1300, in the debtor row and in the debit
    // posting alike.
    k.tegenrekening = QStringLiteral("1310");
    f = FactuurBerekening::Bereken(k, {artikel(1, 10, "H")}, bedrijf(), boeking, 1001);
    EXPECT_EQ(f.debiteur.tegenRekening, QStringLiteral("1310"));
    EXPECT_EQ(posten(f).last(), QStringLiteral("1310 D 13,3100 12,1000"));

    // Without booking nothing is posted: a concept.
    f = FactuurBerekening::Bereken(k, {artikel(1, 10, "H")}, bedrijf());
    // The totals are still worked out without a booking, so a concept can show them.
    EXPECT_TRUE(f.posten.isEmpty());
    EXPECT_EQ(f.totaal, geld(12.10));
}

// A posting that cannot be made is listed with the text the run shows, so it stops.
TEST(FactuurBerekening, MissingAccountsAreListedAsFailures)
{
    // The one line is at the high rate, so it needs exactly the two accounts cleared here.
    FactuurBedrijf leeg = bedrijf();
    leeg.gbBtwHoog.clear();
    leeg.rekeningDebiteur.clear();
    const BerekendeFactuur f =
        FactuurBerekening::Bereken(kop(true), {artikel(1, 10, "H")}, leeg, boeking, 1001);
    // Both failures are collected in one pass, the VAT account before the control account. The
    // assert guards the indexing below.
    ASSERT_EQ(f.fouten.size(), 2);
    EXPECT_TRUE(f.fouten[0].startsWith(QStringLiteral("FOUT! RekNrBTWHoog: ")));
    EXPECT_TRUE(f.fouten[1].startsWith(QStringLiteral("FOUT! Tegenrekening: ")));
}

// A firm's month on each invoicing variant, from the articles to the overviews, on a machine
// without a printer: every step must go through, and the books must come out to the cent as
// worked by hand below.
#include "maandfixture.h"

#include "platform/db/database.h"

using namespace flows;

TEST_P(MaandTest, VanArtikelTotSaldilijst)
{
    const Variant& v = GetParam();
    facturenInvoeren();

    const QList<qint64> nummers = factuurRun();
    ASSERT_EQ(nummers, (QList<qint64>{2026001, 2026002})) << "the invoice run applied nothing";
    // The run carries the direct-debit choice and account of Jansen into his transfer row.
    EXPECT_EQ(tekstVan(QStringLiteral("SELECT KodeInk FROM DoorbDeb WHERE Debnr = ?"), {Incassant}),
              QStringLiteral("J"));
    EXPECT_EQ(bedrag(*db().SelectMoney(QStringLiteral("SELECT BedrInclBtw FROM DoorbDeb WHERE "
                                                      "Debnr = ?"),
                                       {Incassant})),
              QString::fromLatin1(v.totaalIncasso));
    EXPECT_EQ(bedrag(*db().SelectMoney(QStringLiteral("SELECT BedrInclBtw FROM DoorbDeb WHERE "
                                                      "Debnr = ?"),
                                       {Overmaker})),
              QString::fromLatin1(v.totaalBank));

    // Before the import, which empties the transfer rows the direct debit reads.
    incasso(nummers[0]);
    importeren();
    EXPECT_EQ(seed->aantal("DoorbDeb") + seed->aantal("DoorbGbr"), 0);
    EXPECT_EQ(seed->aantal("Debop"), 2);

    bankafschrift(nummers[1]);
    EXPECT_EQ(seed->aantal("bnkboek") + seed->aantal("bnkbkrg") + seed->aantal("BowDeb"), 0);

    EXPECT_EQ(proefbalans(), v.proefbalans);
    EXPECT_EQ(btwOverzicht(), v.btw);
    EXPECT_EQ(saldilijst(), v.saldilijst);
    EXPECT_EQ(aktivaPassiva(), v.aktivaPassiva);
    pdfsGeschreven();
}

// Jansen: 10 x 2,50 = 25,00 high + 5,25 VAT, 3 x 10,00 = 30,00 low + 2,70 VAT: 62,95.
// Pietersen: 8 x 2,50 = 20,00 high + 4,20 VAT: 24,20, paid on the bank statement.
// Revenue 45,00 high and 30,00 low, VAT 9,45 high and 2,70 low; the debtors' account has both
// invoices (87,15) less Pietersen's payment, which the bank received.
const QStringList standaardBalans{
    "1100 24,20 0,00", "1300 87,15 24,20", "1600 0,00 9,45",
    "1610 0,00 2,70",  "8000 0,00 45,00",  "8010 0,00 30,00",
};
const QStringList standaardBtw{"1600 -9,45", "1610 -2,70"};
const QStringList standaardSaldi{"1200 62,95"};
// Under "1" each debtor is booked on the account of its own number.
const QStringList eigenRekeningBalans{
    "1100 24,20 0,00", "1200 62,95 0,00", "1250 24,20 24,20", "1600 0,00 9,45",
    "1610 0,00 2,70",  "8000 0,00 45,00", "8010 0,00 30,00",
};
// Assets: the bank 24,20 and Jansen's open 62,95; liabilities: the VAT 12,15; the month's
// result is the revenue, 75,00.
const QStringList standaardAktivaPassiva{"11000 24,20", "13000 62,95", "22000 12,15",
                                         "resultaat 75,00"};

// The wholesaler adds a credit restriction of 2 % on the goods, on its own account, outside
// the VAT: Jansen 55,00 + 1,10 + 7,95 = 64,05, Pietersen 20,00 + 0,40 + 4,20 = 24,60.
const QStringList ormvaleBalans{
    "1100 24,60 0,00", "1300 88,65 24,60", "1600 0,00 9,45",  "1610 0,00 2,70",
    "8000 0,00 45,00", "8010 0,00 30,00",  "83090 0,00 1,50",
};
const QStringList ormvaleAktivaPassiva{"11000 24,60", "13000 64,05", "22000 12,15",
                                       "resultaat 76,50"};

INSTANTIATE_TEST_SUITE_P(
    Varianten, MaandTest,
    ::testing::Values(
        // typed invoices through the standard run
        Variant{"Standaard", "1", Run::Standaard, false, true, "62,95", "24,20",
                eigenRekeningBalans, standaardBtw, standaardSaldi, standaardAktivaPassiva},
        // delivered orders through the collective run, one invoice per debtor
        Variant{"Tarvelo", "2", Run::Standaard, false, false, "62,95", "24,20", standaardBalans,
                standaardBtw, standaardSaldi, standaardAktivaPassiva},
        Variant{"TarveloCalvora", "2", Run::Standaard, true, false, "62,95", "24,20",
                standaardBalans, standaardBtw, standaardSaldi, standaardAktivaPassiva},
        // made-to-measure orders whose slips were printed
        Variant{"Hostrel", "5", Run::Hostrel, false, false, "62,95", "24,20", standaardBalans,
                standaardBtw, standaardSaldi, standaardAktivaPassiva},
        // bulk goods, invoiced from the amounts the order save stored
        Variant{"Lurvane", "6", Run::Lurvane, false, false, "62,95", "24,20", standaardBalans,
                standaardBtw, standaardSaldi, standaardAktivaPassiva},
        // the wholesaler's collective run over orders to invoice
        Variant{"Ormvale",
                "9",
                Run::Ormvale,
                false,
                false,
                "64,05",
                "24,60",
                ormvaleBalans,
                standaardBtw,
                {"1200 64,05"},
                ormvaleAktivaPassiva}),
    [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.naam); });

// The sales statistics of a month under "1": per debtor and article the amount, the quantity
// and the margin, the amount less the quantity at the purchase price.
class MaandStatistiekTest : public MaandTest
{
};

TEST_P(MaandStatistiekTest, MargeIsBedragMinAantalMaalInkoopprijs)
{
    seed->artikel(30, QStringLiteral("Tegels"), 12.35,
                  {{"GBRKode", "8000"},
                   {"OmzetRek", "8000"},
                   {"ArtikelGroepKode", "ALG"},
                   {"BTWKode", "H"},
                   {"InkoopPrijs", 8.00}});
    seed->order(1, Incassant,
                {{"DebiteurNaam", "Jansen"},
                 {"BTWHoog", 21.0},
                 {"BTWLaag", 9.0},
                 {"Status", 2},
                 {"TaalKode", "Ned"},
                 {"ValutaAfkorting", "EUR"}})
        .regel(30, 7, 12.35, {{"BTWKode", "H"}, {"ArtikelOmschrijving", "Tegels"}});
    ASSERT_EQ(factuurRun(), QList<qint64>{2026001});
    importeren();
    // 7 x 12,35 = 86,45, bought at 7 x 8,00 = 56,00
    EXPECT_EQ(tekstVan(QStringLiteral("SELECT Aantal FROM OSDEBAR WHERE Debnr = ? AND ArtKode = 30 "
                                      "AND BoekJaar = 2026 AND Periode = 6"),
                       {Incassant}),
              QStringLiteral("7"));
    EXPECT_EQ(bedrag(*db().SelectMoney(QStringLiteral("SELECT Bedrag FROM OSDEBAR WHERE ArtKode = "
                                                      "30"))),
              QStringLiteral("86,45"));
    EXPECT_EQ(bedrag(*db().SelectMoney(QStringLiteral("SELECT MargeBedrag FROM OSDEBAR WHERE "
                                                      "ArtKode = 30"))),
              QStringLiteral("30,45"));
}

INSTANTIATE_TEST_SUITE_P(
    Varianten, MaandStatistiekTest,
    ::testing::Values(Variant{
        "Standaard", "1", Run::Standaard, false, true, "", "", {}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.naam); });

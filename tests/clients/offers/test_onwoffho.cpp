// The offer as printed: the addressee, the lines of each kind, the fax block, and the totals on
// the offer's last page with VAT only where the debtor owes it.
#include "clients/offers/onwoffho.h"
#include "fixture.h"

#include <gtest/gtest.h>

namespace
{

QString tekstVan(const rix::report::Page& p, const QString& element)
{
    const QStringList l = teksten(p, element);
    return l.isEmpty() ? QStringLiteral("<geen>") : l.join(u'|');
}

} // namespace

using OfferteAfdrukTest = HostrelTest;

// Debtor 60000 is addressed at the offer's delivery address, a debtor with a post-office box
// there, any other at the offer's own address.
TEST_F(OfferteAfdrukTest, TheAddresseeFollowsTheDebtorsRules)
{
    const QVariantMap kop{{"debiteurnummer", 1200},        {"debiteurnaam", "Bouwbedrijf Noord"},
                          {"debiteuradres", "Kade 4"},     {"debiteurpostkode", "9711 AA"},
                          {"debiteurplaats", "Groningen"}, {"verzendnaam", "Bouwplaats Oost"},
                          {"verzendadres", "Steeg 9"},     {"verzendpostkode", "9999 ZZ"},
                          {"verzendplaats", "Delfzijl"}};
    struct Geval {
        const char* naam;
        int debiteur;
        QVariant postbus;
        QString regel1, regel2, regel3;
    };
    const Geval gevallen[] = {
        {"gewoon", 1200, {}, "Bouwbedrijf Noord", "Kade 4", "9711 AA  Groningen"},
        {"postbus", 1200, 123, "Bouwbedrijf Noord", "Postbus 123", "9700 AB  Groningen"},
        {"60000", 60000, 123, "Bouwplaats Oost", "Steeg 9", "9999 ZZ  Delfzijl"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QVariantMap k = kop;
        k["debiteurnummer"] = g.debiteur;
        const QVariantMap deb{
            {"postbus", g.postbus}, {"postkodepostbus", "9700 AB"}, {"plaatspostbus", "Groningen"}};
        const auto a = TQuickReportOfferteHostrel::Adres(k, deb);
        EXPECT_EQ(a.naam, g.regel1);
        EXPECT_EQ(a.adres, g.regel2);
        EXPECT_EQ(a.postkodePlaats, g.regel3);
    }
}

// Lines 100,00 "H" and 50,00 "L" at 19 and 6: VAT 22,00, to pay 172,00 for a liable debtor. A
// debtor not liable owes no VAT at all (the printed amount to pay no longer adds it), nor does a
// reverse-charged offer.
TEST_F(OfferteAfdrukTest, TheTotalsCountVatOnlyWhereTheDebtorOwesIt)
{
    struct Geval {
        const char* naam;
        QString plichtig;
        bool verlegd;
        QString btw, teBetalen;
    };
    const Geval gevallen[] = {
        {"plichtig", "J", false, "22,00", "172,00"},
        {"niet plichtig", "N", false, "<geen>", "150,00"},
        {"verlegd", "J", true, "<geen>", "150,00"},
    };
    int nummer = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ++nummer;
        seed->debiteur(1000 + nummer, QStringLiteral("Klant"), {{"BTW-plichtig", g.plichtig}});
        const double hoog = g.verlegd ? 0 : 19, laag = g.verlegd ? 0 : 6;
        seed->hostrelOfferte(
                nummer, 1000 + nummer,
                {{"Status", 1}, {"BTWHoog", hoog}, {"BTWLaag", laag}, {"BTWVerlegd", g.verlegd}})
            .regel(10, 1, 100, {{"BTWKode", "H"}, {"PrijsEenheid", "Stuks"}})
            .regel(11, 1, 0, {{"BTWKode", "l"}, {"RegelPrijs", 50}});
        TQuickReportOfferteHostrel rapport;
        const auto doc = rapport.Maak(db(), nummer);
        ASSERT_EQ(doc.pages.size(), 1u);
        const auto& p = doc.pages[0];
        EXPECT_EQ(tekstVan(p, "QRExprTotaal"), "150,00");
        EXPECT_EQ(tekstVan(p, "QRExprBTW"), g.btw);
        EXPECT_EQ(tekstVan(p, "QRLabelBTW"), g.btw == "<geen>" ? "<geen>" : "B.T.W.");
        EXPECT_EQ(tekstVan(p, "QRExprTeBetalen"), g.teBetalen);
    }
}

// Article lines print their columns, "T" and "L" lines their text, "P" lines nothing; the fax
// block only when asked; a long offer shows its totals on its last page only.
TEST_F(OfferteAfdrukTest, LinesFaxBlockAndLastPageTotals)
{
    seed->debiteur(1200, QStringLiteral("Bouwbedrijf Noord"),
                   {{"BTW-plichtig", "J"}, {"DebiteurTelefoonnummer", "050-1234567"}});
    auto offerte = seed->hostrelOfferte(7, 1200,
                                        {{"Status", 1},
                                         {"BTWHoog", 19.0},
                                         {"BTWLaag", 6.0},
                                         {"OrderDatum", QDate(2026, 6, 12)},
                                         {"BestemdVoor", "Kantoor"},
                                         {"AlgOmschrijving", "Glaswerk"}});
    offerte
        .regel(10, 2, 50,
               {{"BTWKode", "H"},
                {"PrijsEenheid", "m2"},
                {"Lengte", 120.5},
                {"Breedte", 80},
                {"ArtikelOmschrijving", "Floatglas 4 mm"}})
        .regel(0, 0, 0, {{"IsTekst", "T"}, {"Tekst", "Gehard glas"}, {"Aantal", QVariant()}})
        .regel(0, 0, 0, {{"IsTekst", "P"}, {"Tekst", "Alleen pakbon"}, {"Aantal", QVariant()}})
        .regel(0, 0, 0, {{"IsTekst", "L"}, {"Tekst", "Levering franco"}, {"Aantal", QVariant()}});

    TQuickReportOfferteHostrel rapport;
    rapport.Briefhoofd.naam = QStringLiteral("Glashandel Hostrel");
    auto doc = rapport.Maak(db(), 7);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& p = doc.pages[0];
    EXPECT_EQ(tekstVan(p, "QRLabelTitel"), "OFFERTE");
    EXPECT_EQ(tekstVan(p, "QRDBTextDatum"), "12-06-2026");
    EXPECT_EQ(tekstVan(p, "QRDBTextKopTelefoon"), "050-1234567");
    EXPECT_EQ(tekstVan(p, "QRDBTextKopBestemdVoor"), "Kantoor");
    EXPECT_EQ(tekstVan(p, "QRDBTextAantal"), "2");
    EXPECT_EQ(tekstVan(p, "QRDBTextOmschrijving"), "Floatglas 4 mm");
    EXPECT_EQ(tekstVan(p, "QRDBTextLengte"), "120,5");
    EXPECT_EQ(tekstVan(p, "QRDBTextPrijs"), "50,00");
    EXPECT_EQ(tekstVan(p, "QRDBTextBedrag"), "97,00"); // 0,97 m2 x 50 x 2
    EXPECT_EQ(tekstVan(p, "QRDBTextTekst"), "Gehard glas|Levering franco");
    EXPECT_EQ(p.findText("Alleen pakbon"), nullptr);
    EXPECT_EQ(tekstVan(p, "QRLabelFaxNaam"), "<geen>");
    EXPECT_EQ(tekstVan(p, "QRLabelFirma"), "Glashandel Hostrel");
    EXPECT_EQ(tekstVan(p, "QRExprTeBetalen"), "115,43"); // 97,00 + 18,43

    rapport.MetFaxhoofd = true;
    doc = rapport.Maak(db(), 7);
    EXPECT_EQ(tekstVan(doc.pages[0], "QRLabelFaxNaam"), "Glashandel Hostrel");

    for (int i = 0; i < 80; ++i)
        offerte.regel(11, 1, 1, {{"BTWKode", "H"}, {"PrijsEenheid", "Stuks"}});
    doc = rapport.Maak(db(), 7);
    ASSERT_GE(doc.pages.size(), 2u);
    EXPECT_EQ(tekstVan(doc.pages[0], "QRExprTotaal"), "<geen>");
    EXPECT_EQ(tekstVan(doc.pages.back(), "QRExprTotaal"), "177,00");
    EXPECT_EQ(tekstVan(doc.pages.back(), "QRLabelTitel"), "OFFERTE");
}

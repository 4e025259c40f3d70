// The offers' unit of work: numbering at the save, the lines a save keeps, change and delete
// against other workstations, and the conversion into an order with the order counter. The
// second workstation of the numbering test is this program run again with RIX_OFFERTE_KIND set.
#include "clients/offers/ondofhos_regels.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

using rix::clients::offers::OfferteGeweigerd;
using rix::clients::offers::OfferteNaarOrder;
using rix::clients::offers::OfferteOpslag;
using Toestand = OfferteOpslag::Toestand;

namespace
{

const char* const KindVariabele = "RIX_OFFERTE_KIND";

QList<qint64> nummers(rix::db::Database& db, const QString& tabel)
{
    QList<qint64> l;
    rix::db::Table t(&db, tabel);
    t.SetIndexFieldNames(QStringLiteral("Nummer"));
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        l << t.FieldByName("Nummer")->AsInteger();
    return l;
}

// Every stored field of a table's rows with this Nummer, in key order, Nummer left out.
QList<QVariantMap> rijen(rix::db::Database& db, const QString& tabel, qint64 nummer)
{
    QList<QVariantMap> l;
    rix::db::Table t(&db, tabel);
    if (tabel.endsWith(QLatin1String("rglHo"), Qt::CaseInsensitive))
        t.SetIndexFieldNames(QStringLiteral("Nummer;VolgNummer"));
    t.SetFilter(rix::db::F(QStringLiteral("Nummer")) == nummer);
    t.SetFiltered(true);
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        QVariantMap r;
        for (int i = 0; i < t.FieldCount(); ++i)
            if (t.FieldAt(i)->FieldName().compare(QLatin1String("Nummer"), Qt::CaseInsensitive))
                r.insert(t.FieldAt(i)->FieldName(), t.FieldAt(i)->Value());
        l << r;
    }
    return l;
}

void nieuweOfferte(OfferteOpslag& o, int debiteur)
{
    o.Nieuw(19, 6);
    o.ZetKop(QStringLiteral("DebiteurNummer"), debiteur);
    o.ZetRegel(1, QStringLiteral("ArtikelNummer"), 10);
    o.ZetRegel(1, QStringLiteral("Aantal"), 2);
}

} // namespace

// ---- the second workstation (skipped in a normal run)
TEST(OfferteKind, SlaatTwintigOffertesOp)
{
    if (!qEnvironmentVariableIsSet(KindVariabele))
        GTEST_SKIP();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::offers::registerTables();
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(qEnvironmentVariable(KindVariabele));
    db.Open();
    OfferteOpslag o(db);
    for (int i = 0; i < 20; ++i) {
        nieuweOfferte(o, 1200);
        o.Opslaan(19, 6);
    }
}

class OfferteTest : public HostrelTest
{
protected:
    void SetUp() override
    {
        HostrelTest::SetUp();
        if (qEnvironmentVariableIsSet(KindVariabele))
            GTEST_SKIP();
        seed->debiteur(1200, QStringLiteral("Bouwbedrijf Noord"));
    }
    // A second workstation on the same company.
    std::unique_ptr<rix::db::Database> tweede()
    {
        auto d = std::make_unique<rix::db::Database>(QStringLiteral("RIX2"));
        d->SetPath(rix::sys::Paths::companyFolder(1));
        d->Open();
        return d;
    }
    void laatsteOrder(qint64 n)
    {
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteOrdNr = ?"), {n});
    }
    qint64 laatsteOrder() { return rix::invoicing::FaktuurTellers::Lees(db()).laatsteOrderNummer; }
    // The articles the offers' lines name: a save refuses an article that is not there.
    void artikelen()
    {
        seed->artikel(10, "Floatglas", 50).artikel(11, "Spiegel", 80).artikel(12, "Draadglas", 60);
    }
};

// A new offer has no number until it is saved: the highest stored one plus one, decided by
// the order in which workstations save (reverses the number taken at "&Nieuw" with dirty reads).
TEST_F(OfferteTest, ANewOfferIsNumberedWhenSavedInTheOrderOfSaving)
{
    artikelen();
    OfferteOpslag eerste(db());
    nieuweOfferte(eerste, 1200);
    EXPECT_FALSE(eerste.Kop().contains("Nummer"));
    EXPECT_EQ(eerste.Opslaan(19, 6), 1) << "an empty table starts at 1";

    for (int n = 2; n <= 5; ++n)
        seed->hostrelOfferte(n, 1200, {{"Status", 1}});
    auto ander = tweede();
    OfferteOpslag hier(db()), daar(*ander);
    nieuweOfferte(daar, 1200); // started first, saved last
    nieuweOfferte(hier, 1200);
    EXPECT_EQ(hier.Opslaan(19, 6), 6);
    EXPECT_EQ(daar.Opslaan(19, 6), 7);

    // a cancelled new offer leaves no trace: the next one takes the number it would have had
    nieuweOfferte(hier, 1200);
    hier.Annuleren();
    EXPECT_EQ(hier.toestand(), Toestand::Bladeren);
    nieuweOfferte(hier, 1200);
    EXPECT_EQ(hier.Opslaan(19, 6), 8);
    EXPECT_EQ(nummers(db(), "offhfdHo"), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(OfferteTest, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    artikelen();
    QList<QProcess*> kinderen;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(KindVariabele, rix::sys::Paths::companyFolder(1));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=OfferteKind.*")});
        kinderen << p;
    }
    OfferteOpslag o(db());
    for (int i = 0; i < 20; ++i) {
        nieuweOfferte(o, 1200);
        o.Opslaan(19, 6);
    }
    for (QProcess* p : kinderen) {
        EXPECT_TRUE(p->waitForFinished(120000));
        const QByteArray uit = p->readAllStandardOutput();
        EXPECT_EQ(p->exitCode(), 0) << uit.toStdString();
        EXPECT_TRUE(uit.contains("[  PASSED  ] 1 test")) << uit.toStdString();
        delete p;
    }
    QList<qint64> verwacht;
    for (int n = 1; n <= 60; ++n)
        verwacht << n;
    EXPECT_EQ(nummers(db(), "offhfdHo"), verwacht);
    EXPECT_EQ(rijen(db(), "offrglHo", 60).size(), 1);
}

// Save: the company's rates (0 reverse-charged), Status 1, lines without quantity and kind
// dropped, the rest renumbered; the offer stays shown in browse state.
TEST_F(OfferteTest, SavingStoresRatesStatusAndTheLinesThatCount)
{
    artikelen();
    struct Geval {
        const char* naam;
        bool verlegd;
        double hoog, laag;
    };
    for (const Geval& g : {Geval{"gewoon", false, 21, 9}, Geval{"verlegd", true, 0, 0}}) {
        SCOPED_TRACE(g.naam);
        OfferteOpslag o(db());
        o.Nieuw(19, 6); // the rates at the save count
        o.ZetKop("DebiteurNummer", 1200);
        o.ZetKop("BTWVerlegd", g.verlegd);
        o.ZetRegel(1, "ArtikelNummer", 10);
        o.ZetRegel(1, "Aantal", 2);
        o.ZetRegel(2, "ArtikelNummer", 11); // no quantity: dropped
        ASSERT_TRUE(o.MaakTekstRegel(4, 'L', false));
        o.ZetRegel(4, "Tekst", "Levering franco");
        o.ZetRegel(7, "ArtikelNummer", 12);
        o.ZetRegel(7, "Aantal", 0.5);
        const qint64 n = o.Opslaan(21, 9);
        EXPECT_EQ(o.toestand(), Toestand::Bladeren);
        EXPECT_EQ(o.Kop().value("Nummer").toLongLong(), n);
        const QList<QVariantMap> kop = rijen(db(), "offhfdHo", n);
        ASSERT_EQ(kop.size(), 1);
        EXPECT_EQ(kop[0]["Status"].toInt(), 1);
        EXPECT_EQ(kop[0]["BTWHoog"].toDouble(), g.hoog);
        EXPECT_EQ(kop[0]["BTWLaag"].toDouble(), g.laag);
        EXPECT_EQ(kop[0]["KredietBeperking"].toDouble(), 1.0);
        EXPECT_EQ(kop[0]["Aflevercondities"].toInt(), 1);
        EXPECT_EQ(kop[0]["OrderDatum"].toDate(), vandaag);
        const QList<QVariantMap> r = rijen(db(), "offrglHo", n);
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(r[0]["VolgNummer"].toInt(), 1);
        EXPECT_EQ(r[1]["VolgNummer"].toInt(), 2);
        EXPECT_EQ(r[1]["IsTekst"].toString(), "L");
        EXPECT_EQ(r[1]["Tekst"].toString(), "Levering franco");
        EXPECT_TRUE(r[1]["Aantal"].isNull()) << "a text line without quantity stays";
        EXPECT_EQ(r[2]["VolgNummer"].toInt(), 3);
        EXPECT_EQ(r[2]["ArtikelNummer"].toInt(), 12);
    }
}

// A failing save writes nothing and keeps the state and every edit, so the user can try again
// (reverses the silent rollback).
TEST_F(OfferteTest, AFailedSaveKeepsTheEditStateAndEveryLine)
{
    artikelen();
    OfferteOpslag o(db());
    nieuweOfferte(o, 1200);
    o.ZetRegel(2, "ArtikelNummer", 11);
    o.ZetRegel(2, "Aantal", 1);
    o.ZetRegel(2, "Lengte", QStringLiteral("twee meter")); // no number: the line cannot be stored
    EXPECT_ANY_THROW(o.Opslaan(19, 6));
    EXPECT_EQ(o.toestand(), Toestand::Nieuw);
    EXPECT_EQ(o.Regels().size(), 2);
    EXPECT_EQ(nummers(db(), "offhfdHo"), QList<qint64>{});
    EXPECT_EQ(db().SelectValue("SELECT COUNT(*) AS n FROM offrglHo").toInt(), 0);

    o.ZetRegel(2, "Lengte", 200);
    EXPECT_EQ(o.Opslaan(19, 6), 1);
    EXPECT_EQ(rijen(db(), "offrglHo", 1).size(), 2);
}

// Change and delete against what another workstation did meanwhile; a delete takes lines and
// header together.
TEST_F(OfferteTest, ChangeAndDeleteRefuseAnOfferGoneOrConverted)
{
    seed->hostrelOfferte(3, 1200, {{"Status", 1}}).regel(10, 1, 5).regel(11, 2, 6);
    seed->hostrelOfferte(4, 1200, {{"Status", 1}}).regel(10, 1, 5);

    OfferteOpslag o(db());
    ASSERT_TRUE(o.Lees(3));
    o.BeginWijzigen();
    EXPECT_EQ(o.toestand(), Toestand::Wijzigen);
    o.ZetRegel(1, "Aantal", 7);
    db().Execute("UPDATE offhfdHo SET Status = 2 WHERE Nummer = 3"); // converted elsewhere
    try {
        o.Opslaan(19, 6);
        ADD_FAILURE() << "saved a converted offer";
    } catch (const OfferteGeweigerd& e) {
        EXPECT_EQ(e.code(), OfferteOpslag::AlOmgezet(3));
    }
    EXPECT_EQ(o.toestand(), Toestand::Wijzigen);
    EXPECT_EQ(o.Regel(1).value("Aantal").toInt(), 7);
    EXPECT_EQ(rijen(db(), "offrglHo", 3)[0]["Aantal"].toInt(), 1);
    o.Annuleren();
    EXPECT_THROW(o.BeginWijzigen(), OfferteGeweigerd);
    EXPECT_THROW(o.Verwijderen(), OfferteGeweigerd);
    EXPECT_EQ(rijen(db(), "offrglHo", 3).size(), 2);

    ASSERT_TRUE(o.Lees(4));
    o.Verwijderen();
    EXPECT_EQ(nummers(db(), "offhfdHo"), QList<qint64>{3});
    EXPECT_TRUE(rijen(db(), "offrglHo", 4).isEmpty());
    EXPECT_TRUE(o.Kop().isEmpty());
}

// "P" and "L" on every line, "T" only below the first line and the window's first row, and
// not under a "P" line; "P" takes article 0, the others the article above ("L" on the first
// row of the window none).
TEST_F(OfferteTest, TextLinesFollowTheOffersOwnKindRules)
{
    struct Geval {
        const char* naam;
        int volgnr;
        char soort;
        bool eersteRij;
        QVariant artikelBoven; // ArtikelNummer of the line above; invalid: no line
        bool aanvaard;
        QVariant artikel;
    };
    const Geval gevallen[] = {
        {"P op regel 1", 1, 'p', true, {}, true, 0},
        {"L op regel 1", 1, 'L', true, {}, true, {}},
        {"T op regel 1", 1, 'T', true, {}, false, {}},
        {"T op eerste rij", 5, 'T', true, 10, false, {}},
        {"T onder artikel", 5, 't', false, 10, true, 10},
        {"T onder P", 5, 'T', false, 0, false, {}},
        {"L onder P", 5, 'L', false, 0, true, 0},
        {"L op eerste rij", 5, 'L', true, 10, true, {}},
        {"L onder artikel", 5, 'L', false, 10, true, 10},
        {"X", 5, 'X', false, 10, false, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        OfferteOpslag o(db());
        o.Nieuw(19, 6);
        if (g.artikelBoven.isValid()) {
            o.ZetRegel(g.volgnr - 1, "ArtikelNummer", g.artikelBoven);
            o.ZetRegel(g.volgnr - 1, "MagazijnLocatie", 3);
        }
        o.ZetRegel(g.volgnr, "ArtikelOmschrijving", "Glas");
        o.ZetRegel(g.volgnr, "Aantal", 4);
        EXPECT_EQ(o.MaakTekstRegel(g.volgnr, QChar(g.soort), g.eersteRij), g.aanvaard);
        const auto r = o.Regel(g.volgnr);
        if (!g.aanvaard) {
            EXPECT_EQ(r.value("ArtikelOmschrijving").toString(), "Glas");
            continue;
        }
        EXPECT_EQ(r.value("IsTekst").toString(), QString(QChar(g.soort).toUpper()));
        EXPECT_FALSE(r.contains("ArtikelOmschrijving"));
        EXPECT_FALSE(r.contains("Aantal"));
        EXPECT_EQ(r.value("ArtikelNummer"), g.artikel);
        o.MaakArtikelRegel(g.volgnr);
        EXPECT_FALSE(o.Regel(g.volgnr).contains("IsTekst"));
    }
}

// Offer 12 at LaatsteOrdNr 340 becomes order 341 with every header field and line; the offer
// gets Status 2. A failure at the last line leaves the counter, the orders and the offer as
// they were.
TEST_F(OfferteTest, ConversionCopiesEverythingInOneUnitOfWork)
{
    const rix::test::Velden kop{{"Status", 1},
                                {"DebiteurNaam", "Bouwbedrijf Noord"},
                                {"VerzendNaam", "Bouwplaats Oost"},
                                {"ValutaKode", 2},
                                {"ValutaVerkoopKoers", 1.0825},
                                {"BTWHoog", 21.0},
                                {"BTWLaag", 9.0},
                                {"BTWVerlegd", true},
                                {"KredietBeperking", 1.0},
                                {"BestemdVoor", "Kantoor 2e etage"},
                                {"UwBonNr", "B-771"},
                                {"WerkNr", "W12"},
                                {"AlgOmschrijving", "Glaswerk"},
                                {"OrderDatum", QDate(2026, 6, 1)},
                                {"Afleverdatum", QDate(2026, 7, 1)},
                                {"KortingFactuur", 2.5}};
    const rix::test::Velden maten{{"PrijsEenheid", "m2"}, {"Lengte", 120.5}, {"Breedte", 80},
                                  {"Dikte", 0.4},         {"Kenmerk", "A1"}, {"BTWKode", "H"},
                                  {"RegelPrijs", 97}};
    for (bool mislukt : {true, false}) {
        SCOPED_TRACE(mislukt ? "mislukt" : "gelukt");
        db().Execute("DELETE FROM offhfdHo");
        db().Execute("DELETE FROM offrglHo");
        db().Execute("DELETE FROM fctrglHo");
        seed->hostrelOfferte(12, 1200, kop)
            .regel(10, 2, 50, maten)
            .regel(0, 0, 0, {{"IsTekst", "T"}, {"Tekst", "Gehard"}, {"Aantal", QVariant()}})
            .regel(11, 2.5, 4, {{"PrijsEenheid", "Stuks"}});
        laatsteOrder(340);
        if (mislukt) // a stray line of order 341 makes the last line's insert fail
            seed->rij("fctrglHo", {{"Nummer", 341}, {"VolgNummer", 3}});
        const auto offerteKop = rijen(db(), "offhfdHo", 12);
        const auto offerteRegels = rijen(db(), "offrglHo", 12);

        if (mislukt) {
            EXPECT_THROW(OfferteNaarOrder::Omzetten(db(), 12), rix::db::KeyViolationError);
            EXPECT_EQ(laatsteOrder(), 340);
            EXPECT_EQ(nummers(db(), "fcthfdHo"), QList<qint64>{});
            EXPECT_EQ(rijen(db(), "fctrglHo", 341).size(), 1);
            EXPECT_EQ(rijen(db(), "offhfdHo", 12), offerteKop);
            continue;
        }
        EXPECT_EQ(OfferteNaarOrder::Omzetten(db(), 12), 341);
        EXPECT_EQ(laatsteOrder(), 341);
        EXPECT_EQ(rijen(db(), "fcthfdHo", 341), offerteKop);
        EXPECT_EQ(rijen(db(), "fctrglHo", 341), offerteRegels);
        EXPECT_EQ(rijen(db(), "offhfdHo", 12)[0]["Status"].toInt(), 2);
        // converted once only
        EXPECT_THROW(OfferteNaarOrder::Omzetten(db(), 12), OfferteGeweigerd);
        EXPECT_EQ(laatsteOrder(), 341);
    }
}

// The price rule of a line: the selling price; agreements, group discount, promotion and the
// delivery condition's discount only for a debtor and article that both take discount. Leaving
// a line gives an article that takes discount the offer's own discount, also when that is 0.
TEST_F(OfferteTest, ArticleLinesTakeTheirPriceAndTheOffersDiscount)
{
    seed->artikelgroep("GLAS", "Glas")
        .artikel(10, "Floatglas", 50, {{"Korting", "J"}, {"ArtikelGroepKode", "GLAS"}})
        .artikel(11, "Spiegel", 80, {{"Korting", "N"}, {"ArtikelGroepKode", "GLAS"}})
        .artikel(12, "Draadglas", 60,
                 {{"Korting", "J"},
                  {"AktieVan", QDate(2026, 6, 1)},
                  {"AktieTot", QDate(2026, 7, 1)},
                  {"AktiePrijs", 45}})
        .artikel(13, "Glaslat", 5, {{"Korting", "J"}})
        .debiteur(1300, "Zonder korting")
        .prijsafspraak(1200, 10, {{"Prijs", 42}})
        .groepskorting(1200, "GLAS", 7)
        .debiteur(1400, "Nul korting", {{"Kortingspercentage", 0}});
    db().Execute("UPDATE AanvDebp SET HeeftKorting = 'J' WHERE DebiteurNummer IN (1200, 1400)");
    db().Execute("DELETE FROM AanvBkn");
    seed->rij("AanvBkn", {{"Korting1", 3}, {"Korting2", 4}, {"Korting3", 5}});
    struct Geval {
        const char* naam;
        int debiteur, artikel;
        double prijs, korting;
    };
    const Geval gevallen[] = {
        {"afspraak", 1200, 10, 42, 0},        {"geen artikelkorting", 1200, 11, 80, 0},
        {"actie", 1200, 12, 45, 0},           {"leveringsconditie 1", 1200, 13, 5, 3},
        {"debiteur zonder", 1300, 10, 50, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        OfferteOpslag o(db());
        o.Nieuw(19, 6);
        ASSERT_EQ(o.ZetDebiteur(g.debiteur), OfferteOpslag::Uitslag::Goed);
        EXPECT_TRUE(o.ArtikelGetypt(1, QString::number(g.artikel)));
        o.VulArtikelRegel(1);
        EXPECT_DOUBLE_EQ(o.Regel(1).value("ValutaPrijs").toDouble(), g.prijs);
        EXPECT_DOUBLE_EQ(o.Regel(1).value("KortingsPercentage").toDouble(), g.korting);
        EXPECT_EQ(o.Regel(1).value("Aantal").toDouble(), 1.0) << "an empty quantity is 1";
    }
    // a debtor without discount of its own (0) overrides the condition's 3 on leaving the line
    OfferteOpslag o(db());
    o.Nieuw(19, 6);
    o.ZetDebiteur(1400);
    o.ArtikelGetypt(1, "13");
    o.VulArtikelRegel(1);
    EXPECT_DOUBLE_EQ(o.Regel(1).value("KortingsPercentage").toDouble(), 3);
    o.RegelVerlaten(1);
    EXPECT_DOUBLE_EQ(o.Regel(1).value("KortingsPercentage").toDouble(), 0);
    EXPECT_DOUBLE_EQ(o.Regel(1).value("RegelPrijs").toDouble(), 5);
    EXPECT_EQ(o.ControleerArtikel(99), OfferteOpslag::Uitslag::Onbekend);
    EXPECT_FALSE(o.ArtikelGetypt(2, "99"));
}

// A deposit article follows its article on the next empty line with the same quantity; the
// totals text adds VAT only for a debtor liable to it and shows no credit restriction.
TEST_F(OfferteTest, DepositLinesAndTheTotalsText)
{
    seed->artikel(20, "Glasbok", 0, {{"BTWKode", "L"}})
        .artikel(10, "Floatglas", 100, {{"BTWKode", "H"}, {"ArtKodeEmballage", "20"}})
        .debiteur(1500, "Plichtig", {{"BTW-plichtig", "J"}})
        .debiteur(1600, "Niet plichtig", {{"BTW-plichtig", "N"}});
    for (int debiteur : {1500, 1600}) {
        SCOPED_TRACE(debiteur);
        OfferteOpslag o(db());
        o.Nieuw(19, 6);
        o.ZetDebiteur(debiteur);
        EXPECT_EQ(o.TotaalTekst(), "0,00");
        o.ArtikelGetypt(1, "10");
        o.ZetRegel(1, "Aantal", 3);
        o.VulArtikelRegel(1);
        o.RegelVerlaten(1);
        ASSERT_TRUE(o.Emballage(2));
        EXPECT_EQ(o.Regel(2).value("ArtikelNummer").toInt(), 20);
        EXPECT_EQ(o.Regel(2).value("Aantal").toInt(), 3);
        EXPECT_FALSE(o.Emballage(2)) << "only on an empty line";
        o.ZetRegel(2, "RegelPrijs", 50); // typed amount, no unit price
        EXPECT_EQ(o.TotaalTekst(), debiteur == 1500 ? "350,00 (BTW= 60,00) => 410,00" : "350,00");
    }
}

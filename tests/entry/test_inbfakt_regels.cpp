// The rules of sales and purchase invoice entry without a screen: totals, VAT, the default
// line, duplicate invoice numbers, the save's checks, rounding and store.
#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "entry/inbfakt1_regels.h"
#include "entry/inbfakt2_regels.h"
#include "inbfakt_fixture.h"
#include "platform/db/database.h"

using rix::entry::ControleerSelectie;
using rix::entry::FaktuurSelectie;
using rix::entry::FaktuurSelectieMelding;

using rix::sys::Money;

namespace
{

// Each box function takes the text or amount as it stands and gives back text with a decimal
// comma, so no screen or database is needed here.
TEST(Faktuurtotalen, DeDrieVakken)
{
    EXPECT_EQ(Faktuurtotalen::Fakt(QStringLiteral("121,00")), QStringLiteral("121,00"));
    // An empty box and text that is not a number both count as zero, so the caller gets a
    // printable amount either way.
    EXPECT_EQ(Faktuurtotalen::Fakt(QString()), QStringLiteral("0,00"));
    EXPECT_EQ(Faktuurtotalen::Fakt(QStringLiteral("x")), QStringLiteral("0,00"));
    // typed as "100" or with the thousands point: two decimals as the other two boxes
    EXPECT_EQ(Faktuurtotalen::Fakt(QStringLiteral("100")), QStringLiteral("100,00"));
    // The point is read as a thousands separator, not as a decimal sign: "1.000" is one thousand.
    // It is not put back in the result.
    EXPECT_EQ(Faktuurtotalen::Fakt(QStringLiteral("1.000")), QStringLiteral("1000,00"));
    // The format's width sets the padding: "100,00" takes six characters, so %12.2f puts six
    // blanks before it and %10.2f four.
    EXPECT_EQ(Faktuurtotalen::Uitspl(QStringLiteral("%12.2f"), geld("100")),
              QStringLiteral("      100,00"));
    EXPECT_EQ(Faktuurtotalen::Uitspl(QStringLiteral("%10.2f"), geld("100")),
              QStringLiteral("    100,00"));
    // The padded text of the lines box must be readable as an amount again: 121,00 less 100,00
    // gives 21,00, right-aligned over 12 characters.
    EXPECT_EQ(Faktuurtotalen::Verschil(QStringLiteral("121,00"), QStringLiteral("    100,00")),
              QStringLiteral("       21,00"));
    // When a box can't be read, the difference falls back to a plain "0,00" without the padding of
    // a calculated one.
    EXPECT_EQ(Faktuurtotalen::Verschil(QStringLiteral("abc"), QStringLiteral("100,00")),
              QStringLiteral("0,00"));
}

TEST(FaktuurSelectie, MeldingenVanBoekenInVolgorde)
{
    // One selection with the complete list of messages it must give. The field is compared with
    // the last message only, since that is where the cursor has to end up.
    struct Geval {
        bool gekozen;
        const char* jaar;
        const char* periode;
        bool inkoop;
        QStringList teksten;
        FaktuurSelectieMelding::Veld veld;
    };
    const QString invullen = QStringLiteral(
        "Voordat u kunt gaan boeken, moet u eerst alle gegevens op dit formulier invullen !");
    const QString verkeerd = QStringLiteral("U heeft een verkeerde waarde ingevuld in dit veld !");
    const QString jaarTekst =
        QStringLiteral("Ingevoerde boekjaar komt niet overeen met huidige boekjaar");
    using V = FaktuurSelectieMelding::Veld;
    // The year is compared only for purchase: 2023 against the current 2024 gives a message there
    // and none for sales. A year of "." gives two messages, first the mismatch and then the wrong
    // value. "0", "00" and "." are all refused as a period, while 13 passes.
    const Geval gevallen[] = {
        {false, "2024", "3", false, {invullen}, V::Geen},
        {true, "", "3", false, {invullen}, V::Geen},
        {true, "2024", "0", false, {verkeerd}, V::Periode},
        {true, "2024", "00", false, {verkeerd}, V::Periode},
        {true, "2024", ".", false, {verkeerd}, V::Periode},
        {true, "2024", "13", false, {}, V::Geen},
        {true, "2024", "3", true, {}, V::Geen},
        {true, "2023", "3", true, {jaarTekst}, V::Geen},
        {true, "2023", "3", false, {}, V::Geen},
        {true, ".", "3", true, {jaarTekst, verkeerd}, V::Boekjaar},
    };
    for (const Geval& g : gevallen) {
        const QList<FaktuurSelectieMelding> m = ControleerSelectie(
            {g.gekozen, QLatin1String(g.jaar), QLatin1String(g.periode), g.inkoop, 2024});
        QStringList teksten;
        for (const FaktuurSelectieMelding& s : m)
            teksten << s.tekst;
        EXPECT_EQ(teksten, g.teksten) << g.jaar << "/" << g.periode;
        // A selection without messages has no last element, and calling last() on an empty list is
        // not allowed.
        if (!m.isEmpty()) {
            EXPECT_EQ(m.last().veld, g.veld) << g.periode;
            // The mismatching year is the one message that lets the user go on; the others stop
            // the booking.
            EXPECT_EQ(m.last().stop, m.last().tekst != jaarTekst);
        }
    }
    EXPECT_EQ(ControleerSelectie({false, {}, {}, false, 2024}).first().knoppen,
              rix::ui::Buttons::Yes);
}

// Runs each rule twice, with the parameter choosing sales or purchase. A test works on an open
// batch and leaves the header unposted until it saves or cancels, while lines are posted at once.
class FaktuurRegelsTest : public FaktuurTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because openBatch works on what it has prepared.
        FaktuurTest::SetUp();
        openBatch();
    }
    // A new booking of relation 1200 with invoice number and amount.
    void nieuweBoeking(double bedrag, int faktuurnummer = 500)
    {
        // The header is deliberately not posted: the tests change its fields afterwards and end
        // with a save or a Cancel.
        hoofd().Append();
        h(lid->relatieVeld).SetAsInteger(1200);
        h("Faktuurnummer").SetAsInteger(faktuurnummer);
        h("BedragV").SetAsFloat(bedrag);
    }
    void regel(const char* rekening, double bedrag)
    {
        regels().Append();
        r("RekeningNummer").SetAsString(QLatin1String(rekening));
        r("BedragV").SetAsFloat(bedrag);
        regels().Post();
    }
    // The header as the boxes show it, apart from the dataset's own fields. The defaults pass the
    // header checks and match nieuweBoeking(121), so a case needs to spell out only the values up
    // to the one it spoils.
    FaktuurKop kop(const char* relatie = "1200", const char* faktuur = "500",
                   const char* datum = "01-03-2024", const char* valuta = "",
                   const char* bedrag = "121,00")
    {
        return {QLatin1String(relatie), QLatin1String(faktuur), QLatin1String(datum),
                QLatin1String(valuta), QLatin1String(bedrag)};
    }
    // Walks the lines from first to last and leaves the cursor past the last one, so a test that
    // goes on with a particular line must position again.
    QList<Money> regelsNL()
    {
        QList<Money> uit;
        for (regels().First(); !regels().Eof(); regels().Next())
            uit << r("BedragNL").AsCurrency();
        return uit;
    }
};

TEST_P(FaktuurRegelsTest, ValutaVanDeRelatieEnDeKoersVanDeSoort)
{
    // The two rates differ on purpose, so that a mix-up of buying and selling shows: sales must
    // find 2.25 and purchase 2.5, both per 100.
    b->valuta(2, QStringLiteral("Pond"), 0,
              {{"KoopKoers", 2.5}, {"VerkoopKoers", 2.25}, {"Per", 100}});
    // The relation is made on the side under test only, as debtor for sales and as creditor for
    // purchase.
    lid->verkoop ? b->debiteur(1400, QStringLiteral("Engeland"), {{"ValutaKode", 2}})
                 : b->crediteur(1400, QStringLiteral("Engeland"), {{"ValutaKode", 2}});
    rix::db::Database& db = *dm->RixDatabase;
    // The result 0 stands for a relation without a currency as well as for an unknown relation; a
    // caller can't tell the two apart by it.
    EXPECT_EQ(rix::entry::RelatieValuta(db, *lid, 1400), 2);
    EXPECT_EQ(rix::entry::RelatieValuta(db, *lid, 1200), 0) << "no currency of its own";
    EXPECT_EQ(rix::entry::RelatieValuta(db, *lid, 999), 0) << "no such relation";

    const rix::entry::FaktuurValuta pond = rix::entry::ValutaVan(db, *lid, 2);
    EXPECT_TRUE(pond.bestaat);
    EXPECT_DOUBLE_EQ(pond.koers.toDouble(), lid->verkoop ? 2.25 : 2.5);
    EXPECT_DOUBLE_EQ(pond.per.toDouble(), 100);
    // An unknown currency is reported through bestaat, which has to be looked at before the rate
    // is used.
    EXPECT_FALSE(rix::entry::ValutaVan(db, *lid, 7).bestaat);
}

// Two workstations opening the same new period: the second finds the batch row the first
// made meanwhile instead of failing on its key.
TEST_P(FaktuurRegelsTest, EenBatchVanEenAnderWerkstationWordtGevonden)
{
    const QString batchTabel = tabel("vrkphfd", "inkphfd");
    batch().Last(); // every row read: the other's row is not among them
    {
        // A second connection to the same database file plays the other workstation. It lives in
        // this block only, so it is gone before the search below starts.
        rix::db::Database ander;
        ander.SetPath(db().Path());
        ander.Open();
        ander.Execute(QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode) VALUES "
                                     "(?, 2024, 4)")
                          .arg(batchTabel),
                      {dagboekkode});
    }
    // The new row is not among the rows this dataset has read, so looking there alone would lead
    // to an insert on a key that is taken. The count of 1 below shows that the existing row was
    // used.
    ZoekOfMaakBatch(batch(), dagboekkode, 2024, 4);
    EXPECT_EQ(batch().FieldByName(QStringLiteral("Periode"))->AsInteger(), 4);
    EXPECT_EQ(
        db().SelectValue(
                QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Periode = 4").arg(batchTabel))
            .toInt(),
        1);
}

TEST_P(FaktuurRegelsTest, OpslaanControleertInVolgorde)
{
    nieuweBoeking(121);
    regel("8000", 100);
    regel("9999", 0);
    regel("4000", 21);
    FaktuurOpslag opslag(*dm, *lid);
    const QString soort =
        lid->verkoop ? QStringLiteral("debiteurnummer") : QStringLiteral("crediteurnummer");
    struct Geval {
        FaktuurKop kop;
        QString begin;
        KopVeld veld;
        rix::ui::MsgType type;
    };
    // The cases follow the order of the checks. The first one lacks both relation and invoice
    // number and must name the relation. A blank invoice number counts as empty, an unfilled date
    // mask and 31 February are both incorrect dates, and only the unknown relation is reported as
    // Information instead of Warning.
    const Geval gevallen[] = {
        {kop("", ""), QStringLiteral("U moet een ") + soort, KopVeld::Relatie,
         rix::ui::MsgType::Warning},
        {kop("999"), QStringLiteral("U heeft een niet bestaand ") + soort, KopVeld::Relatie,
         rix::ui::MsgType::Information},
        {kop("1200", " "), QStringLiteral("U moet een faktuurnummer"), KopVeld::Faktuurnummer,
         rix::ui::MsgType::Warning},
        {kop("1200", "500", "  -  -    "), QStringLiteral("U moet een correcte faktuurdatum"),
         KopVeld::Datum, rix::ui::MsgType::Warning},
        {kop("1200", "500", "31-02-2024"), QStringLiteral("U moet een correcte faktuurdatum"),
         KopVeld::Datum, rix::ui::MsgType::Warning},
        {kop("1200", "500", "01-03-2024", "7"), QStringLiteral("U heeft een niet bestaande valuta"),
         KopVeld::Valuta, rix::ui::MsgType::Warning},
        {kop("1200", "500", "01-03-2024", "1", ""), QStringLiteral("U heeft geen faktuur bedrag"),
         KopVeld::Bedrag, rix::ui::MsgType::Warning},
    };
    for (const Geval& g : gevallen) {
        const std::optional<Weigering> w = opslag.Controleer(g.kop);
        // Stops the test here when nothing was refused, because the lines below read through the
        // optional.
        ASSERT_TRUE(w) << g.begin.toStdString();
        EXPECT_TRUE(w->tekst.startsWith(g.begin)) << w->tekst.toStdString();
        EXPECT_EQ(w->veld, g.veld) << g.begin.toStdString();
        EXPECT_EQ(w->soort, g.type) << g.begin.toStdString();
    }
    // the box shows a number the field did not take: the field decides
    h("Faktuurnummer").Clear();
    std::optional<Weigering> leeg = opslag.Controleer(kop());
    ASSERT_TRUE(leeg);
    EXPECT_EQ(leeg->tekst, QStringLiteral("U moet een faktuurnummer invullen !"));
    EXPECT_EQ(leeg->veld, KopVeld::Faktuurnummer);
    // The number is put back, otherwise the check would stop at the header again and never reach
    // the lines.
    h("Faktuurnummer").SetAsInteger(500);
    // every header field right: the account of line 2 of 3
    std::optional<Weigering> w = opslag.Controleer(kop());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tekst, QStringLiteral("U heeft een niet bestaand rekeningnummer ingevoerd op "
                                       "regnr 2\rKan de gegevens niet opslaan!"));
    EXPECT_EQ(w->veld, KopVeld::Regel);
    // The refusal carries the line number as well as the text, so the caller can go to the line
    // without reading the message.
    EXPECT_EQ(w->regel, 2);
    regels().First();
    regels().Next();
    regels().Edit();
    // Only the account changes. With 100 + 0 + 21 against 121 there is no difference left, so the
    // empty result below means the booking may be saved.
    r("RekeningNummer").SetAsString("4000");
    regels().Post();
    EXPECT_FALSE(opslag.Controleer(kop()));

    // a difference, in money whatever the boxes show
    regels().Last();
    regels().Edit();
    // The lines now add up to 120.99 while the header still says 121, which leaves a difference of
    // one cent.
    r("BedragV").SetAsFloat(20.99);
    regels().Post();
    w = opslag.Controleer(kop());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tekst, FaktuurOpslag::RestbedragNietNul);
    // The difference is the invoice less the lines, so it is positive when the lines fall short.
    EXPECT_EQ(opslag.Verschil(), geld("0,01"));
    hoofd().Cancel();
}

TEST_P(FaktuurRegelsTest, DeLaatsteRegelNeemtDeCentenOp)
{
    nieuweBoeking(100);
    // At 1.95 per 1 the invoice of 100 becomes 195,00.
    h("ValutaKode").SetAsInteger(1);
    h("Valutakoers").SetAsFloat(1.95);
    h("ValutaPer").SetAsFloat(1);
    EXPECT_EQ(h("BedragNL").AsCurrency(), geld("195"));
    regel("8000", 33.33);
    regel("8000", 33.33);
    regel("8000", 33.34);
    // Each line is rounded by itself: 33.33 x 1.95 = 64.9935 becomes 64,99 and 33.34 x 1.95 =
    // 65.013 becomes 65,01. Together that is 194,99, one cent short of the 195,00 in the header.
    EXPECT_EQ(regelsNL(), (QList<Money>{geld("64,99"), geld("64,99"), geld("65,01")}));
    FaktuurOpslag opslag(*dm, *lid);
    opslag.RondAf();
    // Only the last line moves, from 65,01 to 65,02, and the total is 195,00.
    EXPECT_EQ(regelsNL(), (QList<Money>{geld("64,99"), geld("64,99"), geld("65,02")}));

    // a new rate converts the lines again; they add up and nothing moves
    h("Valutakoers").SetAsFloat(2);
    // The conversion starts again from the amounts in foreign currency, so the cent added earlier
    // does not linger: 33.34 x 2 = 66,68. The lines total 200,00, as does the header.
    EXPECT_EQ(regelsNL(), (QList<Money>{geld("66,66"), geld("66,66"), geld("66,68")}));
    opslag.RondAf();
    EXPECT_EQ(regelsNL(), (QList<Money>{geld("66,66"), geld("66,66"), geld("66,68")}));
    hoofd().Cancel();
}

TEST_P(FaktuurRegelsTest, BezetMutatienrSlaatNietsOpEnEenNieuwNummerWel)
{
    nieuweBoeking(121);
    // Append has already given the booking its number; it is kept so that the other workstation
    // can take the same one.
    const int nummer = h("Mutatienr").AsInteger();
    // 100 and 21 make up the invoice of 121, so the refusal below can only come from the number
    // that is taken.
    regel("8000", 100);
    regel("1600", 21);
    // another workstation stores the same booking number first
    rij(tabel("vrkpboek", "inkpboek"), {{"Dagboekkode", dagboekkode},
                                        {"Boekjaar", 2024},
                                        {"Periode", 3},
                                        {"Mutatienr", nummer},
                                        {relatieVeld(), 1300}});
    rij(tabel("vrkpbkrg", "inkpbkrg"), {{"Dagboekkode", dagboekkode},
                                        {"Boekjaar", 2024},
                                        {"Periode", 3},
                                        {"Mutatienr", nummer},
                                        {"Mutatievolgnr", 2},
                                        {"RekeningNummer", "4000"}});
    FaktuurOpslag opslag(*dm, *lid);
    FaktuurOpslag::Uitkomst u = opslag.Opslaan();
    EXPECT_FALSE(u.opgeslagen);
    EXPECT_EQ(u.melding, FaktuurOpslag::MutatienrBezet);
    // One booking and one line are those of the other workstation: a failed save leaves no part of
    // ours behind.
    EXPECT_EQ(rijen("vrkpboek", "inkpboek"), 1);
    EXPECT_EQ(rijen("vrkpbkrg", "inkpbkrg"), 1);
    // The booking is still held as pending changes, so the user can choose another number without
    // typing it again.
    EXPECT_TRUE(hoofd().UpdatesPending());
    EXPECT_EQ(regels().RecordCount(), 2);

    // a new number: the cached lines follow it and all is stored together
    hoofd().Edit();
    h("Mutatienr").SetAsInteger(nummer + 5);
    hoofd().Post();
    EXPECT_EQ(regels().RecordCount(), 2);
    u = opslag.Opslaan();
    EXPECT_TRUE(u.opgeslagen);
    EXPECT_EQ(u.melding, QString());
    // Both lines must be stored under the new number; a line left on the old one would belong to
    // the other booking.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Mutatienr = ?")
                                   .arg(tabel("vrkpbkrg", "inkpbkrg")),
                               {nummer + 5})
                  .toInt(),
              2);
    EXPECT_EQ(rijen("vrkpboek", "inkpboek"), 2);
}

TEST_P(FaktuurRegelsTest, FaktuurtellerAlleenBijHetVolgendeNummer)
{
    struct Geval {
        int faktuurnummer;
        bool opslaan;
        int teller;
    };
    // The order matters, because the counter carries over from one case to the next. It starts at
    // 120: 125 is not the next number and leaves it, 121 is next but is cancelled, and 121 saved
    // moves it to 121.
    for (const Geval g : {Geval{125, true, 120}, Geval{121, false, 120}, Geval{121, true, 121}}) {
        nieuweBoeking(100, g.faktuurnummer);
        regel("8000", 100);
        if (g.opslaan)
            EXPECT_TRUE(FaktuurOpslag(*dm, *lid).Opslaan().opgeslagen);
        else
            dm->Opslag().Annuleren(lid->lid);
        // Read back from the journal after each case, so a cancelled booking must leave the
        // counter untouched too.
        EXPECT_EQ(teller(dagboekkode, "LaatsteFaktuurnummer"), g.teller) << g.faktuurnummer;
    }
}

TEST_P(FaktuurRegelsTest, BtwBedragEnBtwRegel)
{
    BtwRegel btw(db(), *lid);
    struct Geval {
        const char* kode;
        const char* bedrag;
        const char* btw; // nullptr: left as it is
        const char* omschrijving;
    };
    // Code 2 adds 19% on top: 100,00 gives 19,00. Code 3 takes it out of the amount: 119,00 x 19 /
    // 119 = 19,00 and 100 x 19 / 119 = 15,97. An unknown or empty code clears amount and
    // description, and a known code with an empty amount gives 0,00.
    for (const Geval& g :
         {Geval{"2", "100,00", "19,00", "Hoog"}, Geval{"3", "119,00", "19,00", "Hoog in"},
          Geval{" 3 ", "100", "15,97", "Hoog in"}, Geval{"9", "100", "", ""},
          Geval{"", "100", "", ""}, Geval{"2", "", "0,00", "Hoog"}}) {
        const BtwRegel::Wijziging w = btw.KodeGewijzigd(QLatin1String(g.kode), g.bedrag);
        // An empty text is still a value here and tells the caller to clear the box, which differs
        // from having no value at all.
        ASSERT_TRUE(w.bedrag) << g.kode;
        EXPECT_EQ(*w.bedrag, QLatin1String(g.btw)) << g.kode << " " << g.bedrag;
        EXPECT_EQ(w.omschrijving, QLatin1String(g.omschrijving));
        EXPECT_EQ(w.waarschuwing, QString());
    }
    const BtwRegel::Wijziging zonder = btw.KodeGewijzigd(QStringLiteral("4"), "100");
    EXPECT_EQ(zonder.waarschuwing, lid->geenBtwRekening);
    // Pins the two blanks in the message, which are part of its text.
    EXPECT_TRUE(zonder.waarschuwing.contains(QStringLiteral("BTW\"  voor")));

    // Exclusief on 100,00: the invoice becomes 119,00 once, with one VAT line
    nieuweBoeking(100);
    // The blanks around the description are there to show that the VAT line gets it trimmed.
    h("Omschrijving").SetAsString(QStringLiteral(" Levering "));
    // The flag remembers across calls that the VAT line has been made. The second call sees it and
    // returns false, so the invoice is raised once and not to 138,00.
    bool gemaakt = false;
    const BtwKode hoog = *btw.Kode(QStringLiteral("2"));
    EXPECT_TRUE(btw.MaakRegel(hoofd(), regels(), hoog, geld("19"), gemaakt));
    EXPECT_FALSE(btw.MaakRegel(hoofd(), regels(), hoog, geld("19"), gemaakt));
    EXPECT_EQ(h("BedragV").AsCurrency(), geld("119"));
    ASSERT_EQ(regels().RecordCount(), 1);
    EXPECT_EQ(r("RekeningNummer").AsString(), QStringLiteral("1600"));
    EXPECT_EQ(r("Rekoms").AsString(), QStringLiteral("Btw"));
    EXPECT_EQ(r("Omschrijving").AsString(), QStringLiteral("Levering"));
    EXPECT_EQ(r("BTWKode").AsInteger(), 2);
    EXPECT_EQ(r("BedragV").AsCurrency(), geld("19"));
    EXPECT_EQ(r("BTWBedrag").AsCurrency(), geld("19"));
    EXPECT_EQ(r("Mutatievolgnr").AsInteger(), 1);

    // the default line: the invoice less the VAT, on the relation's Tegenrek2
    EXPECT_TRUE(StandaardRegel(db(), *lid).Maak(hoofd(), regels(), QStringLiteral("2"), "19,00"));
    // The default line comes after the VAT line and takes what is left: 119 - 19 = 100.
    EXPECT_EQ(r("Mutatievolgnr").AsInteger(), 2);
    EXPECT_EQ(r("RekeningNummer").AsString(), lid->verkoop ? "8000" : "4000");
    // Unlike the VAT line, the default line does not take over the description of the header.
    EXPECT_EQ(r("Omschrijving").AsString(), QStringLiteral("Jansen BV"));
    EXPECT_EQ(r("BedragV").AsCurrency(), geld("100"));
    EXPECT_TRUE(FaktuurOpslag(*dm, *lid).Verschil().isZero());
    hoofd().Cancel();

    // Inclusief leaves the invoice as typed; a relation without Tegenrek2 gets no default line
    nieuweBoeking(119);
    h(lid->relatieVeld).SetAsInteger(1300);
    // The flag belongs to one booking; left at true it would keep the VAT line out of this new
    // one.
    gemaakt = false;
    // The amount handed over is used as it is: 18,95 goes into the line although the code would
    // work out at 19,00 on 119.
    EXPECT_TRUE(btw.MaakRegel(hoofd(), regels(), *btw.Kode("3"), geld("18,95"), gemaakt));
    EXPECT_EQ(h("BedragV").AsCurrency(), geld("119"));
    EXPECT_EQ(r("BedragV").AsCurrency(), geld("18,95"));
    EXPECT_FALSE(StandaardRegel(db(), *lid).Maak(hoofd(), regels(), QStringLiteral("3"), "18,95"));
    hoofd().Cancel();
}

TEST_P(FaktuurRegelsTest, DubbeleFaktuurnummers)
{
    // Each side gets an open item with a number of its own, so a search on the wrong side would
    // show.
    b->openPostDebiteur(1300, 700, QDate(2024, 1, 5), 50)
        .openPostCrediteur(1300, 701, QDate(2024, 1, 5), 50);
    // a booking in another journal and year
    rij(tabel("vrkpboek", "inkpboek"), {{"Dagboekkode", 99},
                                        {"Boekjaar", 2023},
                                        {"Periode", 1},
                                        {"Mutatienr", 1},
                                        {"Faktuurnummer", 800}});
    FaktuurnummerControle c(db(), *lid);
    const int open = lid->verkoop ? 700 : 701;
    EXPECT_EQ(c.Waarschuwingen(QString::number(open)), QStringList{lid->dubbelOpenPost});
    // The booking sits in journal 99 and year 2023 and is found all the same: the search is not
    // limited to the current journal or year. The blanks around the number are ignored.
    EXPECT_EQ(c.Waarschuwingen(QStringLiteral(" 800 ")), QStringList{lid->dubbelBoeking});
    // The number of the other side's open item is no duplicate here.
    EXPECT_EQ(c.Waarschuwingen(QString::number(lid->verkoop ? 701 : 700)), QStringList());
    EXPECT_EQ(c.Waarschuwingen(QString()), QStringList());
    // Now 800 is both an open item and a booking. Both warnings must come, the open item first.
    rij(lid->openPostTabel,
        {{lid->verkoop ? "DmDebnr" : "CmCrednr", 1200}, {lid->openPostFaktnr, 800}});
    EXPECT_EQ(c.Waarschuwingen(QStringLiteral("800")),
              (QStringList{lid->dubbelOpenPost, lid->dubbelBoeking}));
}

// Bool runs the suite with false for purchase and true for sales; the name function puts that word
// in the test name instead of a number.
INSTANTIATE_TEST_SUITE_P(VerkoopEnInkoop, FaktuurRegelsTest, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "Verkoop" : "Inkoop");
                         });

} // namespace

// Address export for mail merge: the range test, the selection list and SELECTIE.TXT.
#include "masterdata/afdetdeb_regels.h"
#include "relatiefixture.h"

#include <QFile>

using namespace rix::masterdata;

namespace
{

// Reads the raw bytes, so line ends and code page are compared exactly. A file that cannot be
// opened is recorded as a failure and gives an empty result, after which the test goes on.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
    return f.readAll();
}

QByteArray golden(const char* naam)
{
    // The macro has to expand to a string literal, because it is joined to the "/" when compiling.
    return lees(QStringLiteral(RIX_MASTERDATA_GOLDEN "/") + QString::fromUtf8(naam));
}

} // namespace

TEST(Selectiebereik, OptiesEnBereiktest)
{
    const auto zoek = selectieOptie(Relatiesoort::Crediteur, SelectieOp::Zoekveld1);
    EXPECT_EQ(zoek.omschrijving, QStringLiteral("Zoekveld1 van de Crediteur"));
    // Ten spaces sort before letters and digits, so this lower bound lets through a key that has
    // text in it.
    EXPECT_EQ(zoek.van, QString(10, ' '));
    EXPECT_EQ(zoek.tot, QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_TRUE(zoek.hoofdletters);
    EXPECT_EQ(selectieOptie(Relatiesoort::Debiteur, SelectieOp::Postcode).van,
              QStringLiteral("0000 AA"));

    ExportRelatie r;
    // Changes a copy of the empty relation, so a case sets just the fields it is about and cannot
    // affect the next one.
    auto met = [&r](auto wijzig) {
        ExportRelatie x = r;
        wijzig(x);
        return x;
    };
    // The bounds are text, as they come from the edit fields. For numbers they are converted: " 4"
    // with its leading space counts as 4, which puts 5 above it.
    struct Case {
        const char* wat;
        SelectieOp op;
        const char* van;
        const char* tot;
        ExportRelatie relatie;
        bool past;
    } cases[] = {
        {"number inside", SelectieOp::Nummer, "1", "99999999", met([](auto& x) { x.nummer = 5; }),
         true},
        {"number above", SelectieOp::Nummer, "1", " 4", met([](auto& x) { x.nummer = 5; }), false},
        {"inactive debtor", SelectieOp::Nummer, "1", "9", met([](auto& x) {
             x.nummer = 5;
             // Number 5 lies between 1 and 9, so the flag alone causes the rejection; a small "n"
             // counts as well.
             x.aktief = "n";
         }),
         false},
        {"post code inside", SelectieOp::Postcode, "1000 AA", "1999 ZZ",
         met([](auto& x) { x.postkode = "1234 AB"; }), true},
        {"post code outside", SelectieOp::Postcode, "1000 AA", "1999 ZZ",
         met([](auto& x) { x.postkode = "2000 AA"; }), false},
        {"post code case counts", SelectieOp::Postcode, "1234 AA", "1234 ZZ",
         met([](auto& x) { x.postkode = "1234 ab"; }), false},
        {"empty key under the defaults", SelectieOp::Zoekveld1, "          ", "ZZZZZZZZZZ",
         met([](auto&) {}), false},
        {"AB under the defaults", SelectieOp::Zoekveld1, "          ", "ZZZZZZZZZZ",
         met([](auto& x) { x.zoekveld1 = "AB"; }), true},
        {"ABC from A to B", SelectieOp::Zoekveld1, "A", "B",
         met([](auto& x) { x.zoekveld1 = "ABC"; }), true},
        {"bzz from a to b", SelectieOp::Zoekveld1, "a", "b",
         met([](auto& x) { x.zoekveld1 = "bzz"; }), true},
        {"CAB from A to B", SelectieOp::Zoekveld1, "A", "B",
         met([](auto& x) { x.zoekveld1 = "CAB"; }), false},
        {"second key", SelectieOp::Zoekveld2, "E", "E", met([](auto& x) { x.zoekveld2 = "EDE"; }),
         true},
    };
    // The key cases fix how bounds work: an upper bound includes whatever begins with it. "bzz"
    // fits in a to b and "EDE" in E to E, although plain text comparison puts both after the
    // bound. An empty key sorts before the ten spaces of the default and is left out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wat);
        const Selectiebereik b(Relatiesoort::Debiteur, c.op, QString::fromUtf8(c.van),
                               QString::fromUtf8(c.tot));
        EXPECT_EQ(b.past(c.relatie), c.past);
    }
    // A creditor has no active flag.
    EXPECT_TRUE(
        Selectiebereik(Relatiesoort::Crediteur, SelectieOp::Nummer, "1", "9").past(met([](auto& x) {
            x.nummer = 5;
            x.aktief = "N";
        })));
    // The bounds are converted in the constructor, so a number with a decimal comma throws before
    // any relation is tested.
    EXPECT_THROW(Selectiebereik(Relatiesoort::Debiteur, SelectieOp::Nummer, "1,5", "9"),
                 rix::db::ConversionError);
}

TEST(Selectielijst, UniekGesorteerdAlsTekst)
{
    Selectielijst l;
    // The result tells whether the number was new; adding "9" again gives false and changes
    // nothing.
    EXPECT_TRUE(l.voegToe("9"));
    EXPECT_TRUE(l.voegToe("100"));
    EXPECT_FALSE(l.voegToe("9"));
    // 100 is already there and is passed over; 10 and 2 are added.
    l.voegToe(QStringList{"10", "100", "2"});
    // Sorted as text and not as numbers, so "100" stands before "2".
    EXPECT_EQ(l.nummers(), (QStringList{"10", "100", "2", "9"}));
    EXPECT_EQ(l.aantalTekst(), QStringLiteral("4 geselecteerd"));
    // A number that is not in the list, here 3, is ignored.
    l.haalWeg(QStringList{"2", "3"});
    EXPECT_TRUE(l.haalWeg("10"));
    EXPECT_FALSE(l.haalWeg("10"));
    EXPECT_EQ(l.nummers(), (QStringList{"100", "9"}));
    // Exporting needs both a letter and a selection; each is left out once.
    EXPECT_FALSE(exporterenMogelijk(l, {}));
    EXPECT_TRUE(exporterenMogelijk(l, "brief.doc"));
    EXPECT_FALSE(exporterenMogelijk(Selectielijst{}, "brief.doc"));
}

TEST_F(RelatieTest, SelectieErbijEnErafOverAlleDebiteuren)
{
    for (int nr : {9, 10, 100, 11})
        debiteur(nr, QStringLiteral("D%1").arg(nr));
    // Debtor 11 is inactive and 10 is active. Debtors 9 and 100 have no row in this table and
    // count as active.
    rij("AanvDebp", {{"DebiteurNummer", 11}, {"Aktief", "n"}});
    rij("AanvDebp", {{"DebiteurNummer", 10}, {"Aktief", "J"}});

    Selectielijst l;
    const Selectiebereik alles(Relatiesoort::Debiteur, SelectieOp::Nummer, "1", "99999999");
    // Packs both progress numbers into one: 3 done out of 4 becomes 304. The total of 4 includes
    // the inactive debtor, so progress counts the relations examined and not those selected.
    QList<int> voortgang;
    pasSelectieToe(db(), Relatiesoort::Debiteur, alles, l, true,
                   [&](int gedaan, int totaal) { voortgang << gedaan * 100 + totaal; });
    EXPECT_EQ(l.nummers(), (QStringList{"10", "100", "9"}));
    EXPECT_EQ(voortgang, (QList<int>{104, 204, 304, 404}));
    // Repeating the selection adds no duplicates, and the progress function may be left out.
    pasSelectieToe(db(), Relatiesoort::Debiteur, alles, l, true);
    EXPECT_EQ(l.aantal(), 3);
    // With false as last argument the same range test removes instead of adds; 10 to 10 takes away
    // one number.
    pasSelectieToe(db(), Relatiesoort::Debiteur,
                   Selectiebereik(Relatiesoort::Debiteur, SelectieOp::Nummer, "10", "10"), l,
                   false);
    EXPECT_EQ(l.nummers(), (QStringList{"100", "9"}));
    pasSelectieToe(db(), Relatiesoort::Debiteur, alles, l, false);
    EXPECT_EQ(l.aantal(), 0);
}

TEST_F(RelatieTest, SelectieTxtDebiteurenEnCrediteuren)
{
    rij("Landen", {{"Kode", 31}, {"Omschrijving", "Nederland"}});
    // Country 31 exists in Landen, while the 44 used below does not, so the export meets both a
    // known and an unknown country.
    const QVariantMap hoek{
        {"Adres1", "Markt 1"}, {"PostKode", "1234 AB"}, {"Woonplaats", "Ede"}, {"LandKodeA", 31}};
    const QVariantMap dorp{{"Adres1", "Dorp 2"},
                           {"PostKode", "9999 ZZ"},
                           {"Woonplaats", "Gorinchem"},
                           {"LandKodeA", 44}};
    // The names contain quotes, an accent and a semicolon, which is also the separator of the
    // file. The reference files hold the expected spelling.
    debiteur(10, QString::fromUtf8("Café \"De Hoek\""), hoek);
    debiteur(100, QStringLiteral("Bakker; zn"));
    debiteur(9, QStringLiteral("Zeeman"), dorp);
    debiteur(11, QStringLiteral("Later inaktief"));
    debiteur(12, QStringLiteral("Later weg"));
    crediteur(10, QString::fromUtf8("Café Ede"), hoek);
    crediteur(100, QStringLiteral("Bakker; zn"));
    crediteur(9, QStringLiteral("Cr \"Q\" BV"), dorp);

    const QString pad = selectieBestand();
    // Both kinds write to the same path, so the second export has to replace the first completely.
    for (auto soort : {Relatiesoort::Debiteur, Relatiesoort::Crediteur}) {
        Selectielijst l;
        pasSelectieToe(db(), soort, Selectiebereik(soort, SelectieOp::Nummer, "1", "99999999"), l,
                       true);
        if (soort == Relatiesoort::Debiteur) {
            EXPECT_EQ(l.aantal(), 5);
            // Changed after the selection was made: the list still holds 11 and 12, but one is now
            // inactive and the other deleted, and the export has to deal with that.
            rij("AanvDebp", {{"DebiteurNummer", 11}, {"Aktief", "N"}});
            db().Execute("DELETE FROM Debprs WHERE DebiteurNummer = 12");
        }
        ASSERT_EQ(schrijfSelectie(db(), soort, l, pad), ExportResultaat::Geschreven);
        EXPECT_EQ(lees(pad), golden(soort == Relatiesoort::Debiteur ? "selectie_deb.txt"
                                                                    : "selectie_cred.txt"));
    }
    EXPECT_TRUE(pad.endsWith("/EXPORT/SELECTIE.TXT"));
}

// A value with a character Windows-1252 holds outside Latin-1 (the euro sign, 0x80) is
// written in that code page, in its place in the list's text order beside plain lines; a
// number in the list that no relation has writes nothing.
TEST_F(RelatieTest, SelectieTxtEuroTekenOpZijnPlek)
{
    rij("Landen", {{"Kode", 31}, {"Omschrijving", "Nederland"}});
    const QVariantMap ede{
        {"Adres1", "Markt 1"}, {"PostKode", "1234 AB"}, {"Woonplaats", "Ede"}, {"LandKodeA", 31}};
    crediteur(8, QString::fromUtf8("Prijs \u20ac 5"), ede);
    crediteur(70, QString::fromUtf8("Caf\u00e9 Ede"), ede);
    crediteur(9, QStringLiteral("Laatste"), ede);
    Selectielijst l;
    // As text the order is 65, 70, 8, 9. 65 has no creditor, so the lines are those of 70, 8 and
    // 9.
    l.voegToe(QStringList{"9", "8", "70", "65"});
    const QString pad = selectieBestand();
    ASSERT_EQ(schrijfSelectie(db(), Relatiesoort::Crediteur, l, pad), ExportResultaat::Geschreven);
    // A hex escape takes in all hex digits that follow it, so the space after \xe9 and \x80 is
    // what ends it.
    EXPECT_EQ(lees(pad), QByteArray("Naam;Adres;PostKode;Plaats;Land\r\n"
                                    "Caf\xe9 Ede;Markt 1;1234 AB;Ede;Nederland\r\n"
                                    "Prijs \x80 5;Markt 1;1234 AB;Ede;Nederland\r\n"
                                    "Laatste;Markt 1;1234 AB;Ede;Nederland\r\n"));
}

TEST_F(RelatieTest, SelectieTxtInGebruik)
{
    // A folder in the file's place stands for a file another program holds open.
    QDir().mkpath(selectieBestand());
    Selectielijst l;
    // No creditor is stored in this test; the outcome depends on the file alone.
    l.voegToe("1");
    // A file that cannot be written is reported through the result and not by an exception, so the
    // caller has to check it and show the message below.
    EXPECT_EQ(schrijfSelectie(db(), Relatiesoort::Crediteur, l, selectieBestand()),
              ExportResultaat::InGebruik);
    EXPECT_EQ(inGebruikMelding(),
              QStringLiteral("Het uitvoerbestand voor uw selectie is in gebruik. Waarschijnlijk "
                             "moet u eerst uw tekstverwerker sluiten."));
}

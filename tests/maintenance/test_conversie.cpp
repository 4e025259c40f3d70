// The conversion's column rules: columns, the century window, amounts and dates, and the
// column table of each kind.
#include "fixture.h"
#include "maintenance/conversie.h"
#include "maintenance/conversie_regels.h"
#include "maintenance/logregel.h"
#include "maintenance/zknbron.h"
#include "platform/db/catalogue.h"
#include "platform/db/table.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using rix::sys::Money;
using rix::test::Bedrijf;
using rix::ui::Button;
using namespace rix::maintenance;

namespace
{

// A fixed day for the conversion rules, since the century given to a two-digit year depends on it.
const QDate Vandaag(2026, 6, 15);

// A line with each text at its first column (counted from 1), blanks between.
QString regel(std::initializer_list<std::pair<int, const char*>> delen)
{
    QString r;
    for (const auto& [kolom, tekst] : delen) {
        // Columns count from 1, so a text for column 11 needs 10 characters before it: "00042" at
        // 3 ends at 7 and blanks fill 8 to 10.
        if (r.size() < kolom - 1)
            r += QString(kolom - 1 - r.size(), u' ');
        // Whatever already stands at this column or beyond is cut off. The parts must therefore
        // come in ascending order, and a text that is too long loses its end to the next one.
        r = r.left(kolom - 1) + QString::fromLatin1(tekst);
    }
    return r;
}

} // namespace

TEST(ConversieWaarden, KolommenCodepaginaEnGetallen)
{
    // First and last column are both included: 3 to 4 of "abcdef" is "cd". A last column past the
    // end is cut to the line, and a first column past the end gives an empty text.
    EXPECT_EQ(kolommen("abcdef", 3, 4), "cd");
    EXPECT_EQ(kolommen("abcdef", 5, 10), "ef");
    EXPECT_EQ(kolommen("abcdef", 7, 9), "");
    // The byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so
    // reading the bytes as Latin-1 would fail here. The é is the same in both.
    EXPECT_EQ(decodeerWindows1252(QByteArray("\x80 caf\xe9 \x93x\x94", 10)),
              QString::fromUtf8("€ café “x”"));
    // Blanks around the digits and leading zeros are accepted. A sign, a point, a letter or an
    // empty field gives no number at all, not zero.
    EXPECT_EQ(getalUit("000042"), 42);
    EXPECT_EQ(getalUit(" 7 "), 7);
    for (const char* geen : {"", "  ", "4a", "-3", "1.5"})
        EXPECT_FALSE(getalUit(geen)) << geen;
}

TEST(ConversieWaarden, EeuwVenster)
{
    // Seen from 2026 the window runs from 1976 to 2075: 75 still becomes 2075, while 76 falls back
    // to 1976.
    const std::vector<std::pair<int, int>> gevallen = {
        {99, 1999}, {6, 2006}, {0, 2000}, {26, 2026}, {75, 2075}, {76, 1976}, {77, 1977}};
    for (const auto& [jj, jaar] : gevallen)
        EXPECT_EQ(eeuwjaar(jj, Vandaag), jaar) << jj;
    // The window moves with the day passed in: the same 99 that gave 1999 above gives 2099 in
    // 2080.
    EXPECT_EQ(eeuwjaar(99, QDate(2080, 1, 1)), 2099);
}

TEST(ConversieWaarden, BedragenInMoney)
{
    struct Geval {
        const char* teken;
        const char* cijfers;
        std::optional<Money> bedrag;
    };
    // Sign and digits arrive as separate fields and the digits are cents: "-" with "000012345" is
    // -123,45. A blank or missing sign counts as plus; another sign, a letter among the digits or
    // no digits at all gives no amount.
    const std::vector<Geval> gevallen = {
        {"-", "000012345", Money::fromCents(-12345)},
        {"+", "000000100", Money::fromCents(100)},
        {" ", "12", Money::fromCents(12)},
        {"", "999999999", Money::fromCents(999999999)},
        {"x", "1", std::nullopt},
        {"-", "12a", std::nullopt},
        {"+", "", std::nullopt},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(bedragUit(g.teken, g.cijfers), g.bedrag) << g.teken << g.cijfers;
}

TEST(ConversieWaarden, DatumsJaarMaandDag)
{
    struct Geval {
        const char* tekst;
        QDate datum;
        const char* voorstel;
    };
    // The text is year, month, day in two digits each. The proposal turns it round even when it is
    // no date, so that there is something to correct: "061332" becomes "32-13-2006", and "0603"
    // leaves the day empty. Where the year is no number, "20" is put before it.
    const std::vector<Geval> gevallen = {
        {"060315", QDate(2006, 3, 15), "15-03-2006"},
        {"991231", QDate(1999, 12, 31), "31-12-1999"},
        {"061332", QDate(), "32-13-2006"},
        {"0603", QDate(), "-03-2006"},
        {"ab0101", QDate(), "01-01-20ab"},
    };
    for (const Geval& g : gevallen) {
        const DatumUitkomst d = datumUit(g.tekst, Vandaag);
        // A missing date becomes an invalid QDate, so one table column covers the good and the bad
        // cases.
        EXPECT_EQ(d.datum.value_or(QDate()), g.datum) << g.tekst;
        EXPECT_EQ(d.voorstel, g.voorstel) << g.tekst;
        // The error text must be filled exactly when there is no valid date.
        EXPECT_EQ(d.fout.isEmpty(), g.datum.isValid()) << g.tekst;
    }
}

TEST(ConversieKolommen, PerSoort)
{
    // kind 4: sign "-" and 000012345 in both amounts; a bad date named for the correction
    OmgezetteRegel r = zetRegelOm(4,
                                  regel({{3, "00042"},
                                         {11, "000123"},
                                         {17, "061332"},
                                         {23, "-000012345"},
                                         {33, "Factuur maart"},
                                         {50, "000000"},
                                         {56, "+000000000"}}),
                                  Vandaag);
    EXPECT_TRUE(r.fout.isEmpty()) << r.fout.toStdString();
    EXPECT_EQ(r.velden["DmDebnr"].toLongLong(), 42);
    EXPECT_EQ(r.velden["DmFaktnr"].toLongLong(), 123);
    // One field of the line fills two amounts: the sign in column 23 and the digits after it go to
    // both DmBedr and DmValBedr.
    EXPECT_EQ(r.velden["DmBedr"].value<Money>(), Money::fromCents(-12345));
    EXPECT_EQ(r.velden["DmValBedr"].value<Money>(), Money::fromCents(-12345));
    EXPECT_FALSE(r.velden.contains("DmDatLBet")); // "000000": no date
    // A bad date does not reject the line: fout stays empty, and the field name goes with its
    // proposal into datumFouten, which lets the run ask for a correction and still store the line.
    ASSERT_EQ(r.datumFouten.size(), 1);
    EXPECT_EQ(r.datumFouten[0].first, "DmFaktdat");
    EXPECT_EQ(r.datumFouten[0].second.voorstel, "32-13-2006");

    // kind 6: period "00" from the date of 15 March 06, "+" is a debit
    r = zetRegelOm(6,
                   regel({{3, "8000 "},
                          {11, "060315"},
                          {17, "000077"},
                          {23, "0000000000"},
                          {33, "VK "},
                          {44, "0010"},
                          {48, "00"},
                          {52, "+"},
                          {53, "00000012100"},
                          {64, "Omzet"},
                          {84, "-0000300"}}),
                   Vandaag);
    EXPECT_TRUE(r.fout.isEmpty()) << r.fout.toStdString();
    EXPECT_EQ(r.velden["Periode"].toInt(), 3);
    EXPECT_EQ(r.velden["Boekjaar"].toInt(), 2006);
    EXPECT_EQ(r.velden["Type"].toString(), "D");
    EXPECT_EQ(r.velden["BedragNL"].value<Money>(), Money::fromCents(12100));
    // In this field the sign stands in front of the digits; 300 hundredths negative is -3,00.
    EXPECT_EQ(r.velden["Aantal"].value<Money>(), Money::fromCents(-300));
    EXPECT_EQ(r.velden["Dagboekkode"].toInt(), 10);

    // kinds 10 and 11: letters as currency code leave it empty; the line still converts
    r = zetRegelOm(11,
                   regel({{1, "00020"},
                          {6, "000007"},
                          {12, "0001"},
                          {16, "060102"},
                          {22, "000007500"},
                          {31, "-"},
                          {32, "Betaling"},
                          {47, "EU"}}),
                   Vandaag);
    EXPECT_TRUE(r.fout.isEmpty());
    EXPECT_FALSE(r.velden.contains("HcValKode"));
    // In this kind the sign follows the digits: "000007500" at 22 and "-" at 31 give -75,00.
    EXPECT_EQ(r.velden["HcBedr"].value<Money>(), Money::fromCents(-7500));
    EXPECT_EQ(r.velden["HcFaktdat"].toDate(), QDate(2006, 1, 2));

    // kind 1: the flags; kind 2: a number that is no number rejects the line
    r = zetRegelOm(1, regel({{3, "1300 "}, {10, "0"}, {11, "1"}, {12, "Debiteuren"}, {76, "1"}}),
                   Vandaag);
    // Column 11 decides here: "1" gives "Winst & Verlies", while the ledger line of alleSoorten
    // further down has "0" there and is stored as "Balans".
    EXPECT_EQ(r.velden["Balanswinstverlies"].toString(), "Winst & Verlies");
    EXPECT_EQ(r.velden["Verdichten"].toString(), "N");
    EXPECT_EQ(r.velden["SubTotaalrekening"].toString(), "J");
    r = zetRegelOm(2, regel({{3, "00X42"}, {11, "Jansen"}}), Vandaag);
    // The message quotes the field as it stands in the line, including the leading zeros.
    EXPECT_EQ(r.fout, "'00X42' is geen geldige numerieke waarde");
    EXPECT_EQ(conversieSoorten().size(), 11);
    // The list counts from 0 and the kinds from 1, so index 6 is kind 7.
    EXPECT_EQ(conversieSoorten()[6].bestand, "convbdba");
}

// ---------------------------------------------------------------- the run

namespace
{

// The lines of an export file as Windows-1252 bytes (a header line first).
QByteArray exportBestand(const QList<QByteArray>& regels)
{
    // Error messages count from the line after this header: the second line passed in is reported
    // as "regel 2", though it is the third of the file.
    QByteArray uit = "KOPREGEL\r\n";
    for (const QByteArray& r : regels)
        uit += r + "\r\n";
    return uit;
}

QByteArray b(std::initializer_list<std::pair<int, const char*>> delen)
{
    // regel() reads its texts as Latin-1, so turning the result back gives the same bytes. That
    // way \x80 reaches the file as a single byte, to be read there as Windows-1252.
    return regel(delen).toLatin1();
}

} // namespace

// Runs the conversion on export files in a temporary folder and compares what it reports, stores
// in the company and writes to its logs. A test first writes the files it needs with bestand;
// files it leaves out only lead to a result line. It then queues the answers to the boxes and
// starts the run. The log files end up in the same folder as the exports.
class ConversieRun : public OnderhoudTest
{
protected:
    void SetUp() override
    {
        OnderhoudTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be looked at
        // again here.
        if (IsSkipped())
            return;
        bron = dir.file(QStringLiteral("bron"));
        QDir().mkpath(bron);
    }
    void bestand(const char* naam, const QList<QByteArray>& regels)
    {
        QFile f(QDir(bron).filePath(QString::fromLatin1(naam)));
        // Returns from this helper only; the test itself goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(exportBestand(regels));
    }
    QByteArray log(const char* naam)
    {
        QFile f(QDir(bron).filePath(QString::fromLatin1(naam)));
        // The text "(geen)" keeps a log that was not made apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(geen)");
    }
    QVariant waarde(const QString& sql, const QVariantList& binds = {})
    {
        return db().SelectValue(sql, binds);
    }
    // A log line as RecordValuesLine gives it: the table's fields in order, these filled.
    static QString logregel(const char* tabel, const QMap<QString, QString>& gevuld)
    {
        QStringList delen;
        // value() gives an empty text for a field that is not filled, so each field keeps its
        // place between the semicolons.
        for (const rix::db::FieldDef& f : rix::db::Catalogue::find(tabel)->fields)
            delen << gevuld.value(f.name);
        return delen.join(u';');
    }
    static QString kopregel(const char* tabel)
    {
        // Taken from the same catalogue as logregel, so names and values stand in the same order.
        QStringList delen;
        for (const rix::db::FieldDef& f : rix::db::Catalogue::find(tabel)->fields)
            delen << f.name;
        return delen.join(u';');
    }
    // Every kind one good line, and the lines that make a run go wrong.
    void alleSoorten()
    {
        bestand(
            "convbgrb",
            {b({{3, "1300 "}, {10, "0"}, {11, "0"}, {12, "Debiteuren"}, {68, "DEB"}, {76, "1"}})});
        // Three lines: a good one, one with a letter in its number, and one that repeats key 42.
        // Only the first can be stored; the others each raise a box.
        bestand("convbdeb", {b({{3, "00042"},
                                {11, "Caf\xe9 \x80 Zon"},
                                {42, "Dorpsstraat 1"},
                                {65, "1234 AB"},
                                {72, "Utrecht"},
                                {132, "CAFE"}}),
                             b({{3, "00X43"}, {11, "Fout"}}), b({{3, "00042"}, {11, "Dubbel"}})});
        bestand("convbkre", {b({{3, "00020"}, {11, "Leverancier"}, {72, "Zeist"}, {162, "LEV"}})});
        // The date "000000" means none, and "+000000001" is a paid amount of one cent.
        bestand("convbdbm", {b({{3, "00042"},
                                {11, "000123"},
                                {17, "060315"},
                                {23, "-000012345"},
                                {33, "Factuur maart"},
                                {50, "000000"},
                                {56, "+000000001"}})});
        // The rate "000150" is in hundredths and is stored as 1,50.
        bestand("convbkrm", {b({{3, "00020"},
                                {11, "000007"},
                                {17, "060102"},
                                {23, "+000007500"},
                                {35, "Inkoop"},
                                {72, "000150"}})});
        // Period "00" has to be taken from the date, here March 2006. The key is free in an empty
        // table, so the Volgnr 4 of the line is kept.
        bestand("convbgrm", {b({{3, "8000 "},
                                {11, "060315"},
                                {17, "000077"},
                                {23, "0000000004"},
                                {33, "VK "},
                                {44, "0010"},
                                {48, "00"},
                                {52, "+"},
                                {53, "00000012100"},
                                {64, "Omzet"},
                                {84, "-0000300"}})});
        // The first line completes debtor 42 from convbdeb, so that file has to be handled
        // earlier. Debtor 99 is not there and raises a box.
        bestand("convbdba",
                {b({{1, "00042"}, {6, "NL001B01"}, {20, "Postbus 7"}, {90, "030-1234567"}}),
                 b({{1, "00099"}, {6, "NL999"}})});
        bestand("convbkba", {b({{1, "00020"}, {105, "030-7654321"}})});
        // Completes the open item of convbdbm: its amount of 100,00 negative replaces the 123,45
        // negative that was first put in DmValBedr, and "02" becomes the currency code.
        bestand(
            "convbdbv",
            {b({{1, "00042"}, {6, "000123"}, {12, "-000010000"}, {22, "+000000000"}, {32, "02"}})});
        bestand("convbhd", {b({{1, "00042"},
                               {6, "000123"},
                               {12, "0001"},
                               {16, "060315"},
                               {22, "000012345"},
                               {31, "-"},
                               {32, "Factuur maart"},
                               {47, "EU"}})});
        // convbhk is missing
    }
    // A debtor from before the run, with a key that the debtor file does not use.
    void seedBestaand() { Bedrijf(db()).debiteur(7, QStringLiteral("Bestaand")); }
    bool converteer(Conversie& c) { return c.voerUit(); }

    QString bron;
};

TEST_F(ConversieRun, ElkeSoortOpgeslagenMetResultaatEnLogs)
{
    alleSoorten();
    rix::ui::TestResponder responder;
    // The three answers stand in the order in which the run raises its boxes. OK skips the line
    // and goes on.
    responder.answer(Button::OK, "'00X43' is geen geldige numerieke waarde\rDe regel wordt niet "
                                 "geconverteerd!\rDebiteurNummer: 00X43");
    responder.answer(Button::OK, "Key violation.");
    responder.answer(Button::OK, "Kan debiteur 00099 niet vinden");
    Conversie c(db(), bron, rix::sys::Clock::today());
    // The run counts as done in spite of the rejected lines and the file that is not there; those
    // show up in the result lines only.
    ASSERT_TRUE(c.voerUit());

    const QString deb = QStringLiteral("convbdeb -> Debprs.DB");
    // A file without errors gives one "...Ok" line. A file with errors gives a line for each of
    // them and a warning to close with. The debtor lines repeat the text of their box, with " -> "
    // where the box breaks the line.
    EXPECT_EQ(c.resultaat(),
              QStringList({
                  "convbgrb -> Grtbkrk.DB ...Ok",
                  deb + " ! ERROR fout op regel 2 : '00X43' is geen geldige numerieke waarde -> "
                        "De regel wordt niet geconverteerd! -> DebiteurNummer: 00X43",
                  deb + " ! ERROR fout op regel 3 : Key violation. -> De regel wordt niet "
                        "geconverteerd! -> DebiteurNummer: 00042",
                  deb + " ! Er zaten fouten in dit bestand, controleer uw nieuwe gegevens!",
                  "convbkre -> Credprs.DB ...Ok",
                  "convbdbm -> Debop.DB ...Ok",
                  "convbkrm -> Credop.DB ...Ok",
                  "convbgrm -> gmmut.DB ...Ok",
                  "convbdba -> Debprs.DB ! ERROR fout op regel 2 : Kan debiteur 00099 niet vinden",
                  "convbdba -> Debprs.DB ! Er zaten fouten in dit bestand, controleer uw nieuwe "
                  "gegevens!",
                  "convbkba -> Credprs.DB ...Ok",
                  "convbdbv -> Debop.DB ...Ok",
                  "convbhd -> DebHist.db ...Ok",
                  "convbhk -> CredHist.db ! ERROR #2 bij het openen",
                  "Conversie voltooid.",
              }));

    // what each kind stored, field by field (kinds 7-9 completed the rows of kinds 2-4)
    struct Veld {
        const char* sql;
        QVariant verwacht;
    };
    // Amounts are read as rounded cents, so that the way a fraction is stored does not disturb the
    // comparison. Two fields are sometimes joined in one value: period 3 and year 2006 give 3 *
    // 10000 + 2006 = 32006. "Utrech" is the town cut to six characters.
    const std::vector<Veld> velden = {
        {"SELECT Omschrijving FROM Grtbkrk WHERE RekeningNummer = '1300'", "Debiteuren"},
        {"SELECT Balanswinstverlies FROM Grtbkrk", "Balans"},
        {"SELECT Verdichten || SubTotaalrekening || Aantallen FROM Grtbkrk", "NJN"},
        {"SELECT Naam1 FROM Debprs WHERE DebiteurNummer = 42", QString::fromUtf8("Café € Zon")},
        {"SELECT Zoekveld2 FROM Debprs WHERE DebiteurNummer = 42", "Utrech"},
        {"SELECT Aanmanen FROM Debprs WHERE DebiteurNummer = 42", "J"},
        {"SELECT \"BTW-nummer\" FROM Debprs WHERE DebiteurNummer = 42", "NL001B01"},
        {"SELECT Adres2 FROM Debprs WHERE DebiteurNummer = 42", "Postbus 7"},
        {"SELECT DebiteurTelefoonnummer FROM Debprs WHERE DebiteurNummer = 42", "030-1234567"},
        {"SELECT COUNT(*) AS n FROM Debprs", 1},
        {"SELECT CrediteurFaxnummer FROM Credprs WHERE CrediteurNummer = 20", "030-7654321"},
        {"SELECT DmFaktdat FROM Debop", "2006-03-15"},
        {"SELECT ROUND(DmBedr * 100) AS c FROM Debop", -12345},
        {"SELECT ROUND(DmValBedr * 100) AS c FROM Debop", -10000}, // kind 9
        {"SELECT ROUND(DmBetBedr * 100) AS c FROM Debop", 1},
        {"SELECT DmValKode FROM Debop", 2},
        {"SELECT COUNT(*) AS n FROM Debop WHERE DmDatLBet IS NULL", 1},
        {"SELECT ROUND(CmValKoers * 100) AS c FROM Credop", 150},
        {"SELECT ROUND(CmBedr * 100) AS c FROM Credop", 7500},
        {"SELECT Periode * 10000 + Boekjaar AS p FROM gmmut", 32006},
        {"SELECT Type || Rekeningnummer FROM gmmut", "D8000"},
        {"SELECT Volgnr FROM gmmut", 4},
        {"SELECT ROUND(BedragNL * 100) AS c FROM gmmut", 12100},
        {"SELECT ROUND(Aantal * 100) AS c FROM gmmut", -300},
        {"SELECT ROUND(HdBedr * 100) AS c FROM DebHist", -12345},
        {"SELECT COUNT(*) AS n FROM DebHist WHERE HdValKode IS NULL", 1},
        {"SELECT COUNT(*) AS n FROM CredHist", 0},
    };
    // Both sides are compared as text, which lets one table hold names, dates and numbers.
    for (const Veld& v : velden)
        EXPECT_EQ(waarde(QString::fromLatin1(v.sql)).toString(), v.verwacht.toString()) << v.sql;

    // the logs: every one made anew; the debtors' with its header and both rejected lines
    const QByteArray debLog =
        (kopregel("Debprs") + "\r\n" + logregel("Debprs", {{"Naam1", "Fout"}, {"Aanmanen", "J"}}) +
         "\r\n" +
         logregel("Debprs", {{"DebiteurNummer", "42"}, {"Naam1", "Dubbel"}, {"Aanmanen", "J"}}) +
         "\r\n")
            .toUtf8();
    EXPECT_EQ(log("LogDeb.txt"), debLog);
    // Without rejected lines the log still exists, with its header only. That also goes for
    // CredHist, whose export file is not there.
    EXPECT_EQ(log("LogRek.txt"), (kopregel("Grtbkrk") + "\r\n").toUtf8());
    EXPECT_EQ(log("LogCredHist.txt"), (kopregel("CredHist") + "\r\n").toUtf8());
}

TEST_F(ConversieRun, DatumCorrectieEnVolgnummerBijBestaandeSleutel)
{
    // kind 4's date 061332 corrected to 31-12-2006; kind 6's key taken: the first free Volgnr
    Bedrijf(db()).rij("gmmut", {{"Rekeningnummer", "8000"},
                                {"Boekstukdatum", QDate(2006, 3, 15)},
                                {"Boekstuknr", 77},
                                {"Volgnr", 0},
                                {"Type", "C"}});
    Bedrijf(db()).rij("gmmut", {{"Rekeningnummer", "8000"},
                                {"Boekstukdatum", QDate(2006, 3, 15)},
                                {"Boekstuknr", 77},
                                {"Volgnr", 2},
                                {"Type", "C"}});
    // Asks for Volgnr 2, which is taken, and the same line goes into the file twice. The second
    // copy therefore meets the number given to the first.
    const QByteArray mutatie = b({{3, "8000 "},
                                  {11, "060315"},
                                  {17, "000077"},
                                  {23, "0000000002"},
                                  {44, "0010"},
                                  {48, "00"},
                                  {53, "00000000100"},
                                  {84, "+0000000"}});
    bestand("convbgrm", {mutatie, mutatie});
    seedBestaand(); // debtor 7, completed by kind 7 as a stored row
    bestand("convbdba", {b({{1, "00007"}, {20, "Postbus 9"}})});
    bestand("convbdbm", {b({{3, "00042"},
                            {11, "000123"},
                            {17, "061332"},
                            {23, " 000000100"},
                            {50, "000000"},
                            {56, "+000000000"}})});
    // The returns on both sides make sure that the table has a line of its own in the question,
    // with the two rows booked above.
    EXPECT_TRUE(
        conversietekst::gevuldVraag(gevuldeDoeltabellen(db())).contains("\rgmmut.DB: 2 regels\r"));
    rix::ui::TestResponder responder;
    // The first box offers the proposal made from "061332". The handler changes the day only, so
    // month 13 is still wrong and the correction has to be refused.
    responder.onModal(QStringLiteral("InputBox"), [](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("Edit"));
        EXPECT_EQ(edit->text(), "32-13-2006");
        edit->setText(QStringLiteral("31-13-2006"));
        return int(QDialog::Accepted);
    });
    // After the refused correction comes this message, and then the input box opens again for the
    // date typed below.
    responder.answer(Button::OK, "'31-13-2006' is geen geldige datum\rDe regel wordt niet "
                                 "geconverteerd!");
    responder.typeInput(QStringLiteral("31-12-2006"));
    Conversie c(db(), bron, rix::sys::Clock::today());
    ASSERT_TRUE(c.voerUit());
    // The line is reported under the date from the file, not under the failed attempt in between.
    EXPECT_TRUE(c.resultaat().contains(
        "convbdbm -> Debop.DB ! ERROR fout op regel 1 : '32-13-2006' is geen geldige datum -> "
        "DebiteurNummer: 00042 -> Gecorrigeerd"))
        << c.resultaat().join(u'\n').toStdString();
    EXPECT_EQ(waarde("SELECT DmFaktdat FROM Debop").toString(), "2006-12-31");
    EXPECT_EQ(waarde("SELECT Adres2 FROM Debprs WHERE DebiteurNummer = 7").toString(), "Postbus 9");
    // Volgnr 2 was taken: 1, the first free from 0; the second line then 3
    const QVariant nummers =
        waarde("SELECT SUM(Volgnr * Volgnr) AS s FROM gmmut WHERE Boekstuknr = 77");
    // The squares tell more than a plain sum: next to the existing 0 and 2, the pairs 1 and 3, 0
    // and 4, and 2 and 2 each add up to 4, but only 1 and 3 have squares that make 10.
    EXPECT_EQ(nummers.toInt(), 0 + 4 + 1 + 9);
}

TEST_F(ConversieRun, AnnulerenOfEenMisluktSchrijvenSlaatNietsOp)
{
    alleSoorten();
    seedBestaand();
    struct Geval {
        const char* naam;
        bool annuleren;      // Cancel in the box of the rejected debtor line
        const char* mislukt; // the table whose write fails
        const char* laatste; // the last result line
    };
    // The first case stops at the first rejected line; the second lets the run go on and fails
    // while the tables are being written, after some of them have been filled.
    const Geval gevallen[] = {
        {"annuleren", true, nullptr, "CONVERSIE AFGEBROKEN!"},
        {"mislukt", false, "gmmut.DB", "CONVERSIE MISLUKT! Er is niets opgeslagen: Schijf vol"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        rix::ui::TestResponder responder;
        responder.answer(g.annuleren ? Button::Cancel : Button::OK, "00X43");
        if (!g.annuleren) {
            // The box about debtor 99 belongs to kind 7, yet it is answered before the failure on
            // the table of kind 6: writing starts only when the lines have been read.
            responder.answer(Button::OK, "Key violation.");
            responder.answer(Button::OK, "Kan debiteur 00099");
            responder.answer(Button::OK, "Schijf vol\rDe conversie is niet opgeslagen");
        }
        Conversie c(db(), bron, rix::sys::Clock::today());
        // Called with the name of a table once it is written; the exception plays a full disk at
        // that point.
        c.naSchrijven = [&](const QString& tabel) {
            if (g.mislukt && tabel == QLatin1String(g.mislukt))
                throw rix::db::DatabaseError(QStringLiteral("Schijf vol"));
        };
        EXPECT_FALSE(c.voerUit());
        EXPECT_EQ(c.resultaat().last(), g.laatste);
        // Holds for both cases, so the tables written before the failure must have been undone
        // too. The second case also counts on the first having stored nothing, as they share one
        // database.
        for (const char* tabel :
             {"Grtbkrk", "Credprs", "Debop", "Credop", "gmmut", "DebHist", "CredHist"})
            EXPECT_EQ(Bedrijf(db()).aantal(tabel), 0) << tabel;
        EXPECT_EQ(Bedrijf(db()).aantal("Debprs"), 1); // only the one there before
        // The log is a file and no part of what is undone: it is there even when nothing was
        // stored.
        EXPECT_TRUE(log("LogDeb.txt").startsWith(kopregel("Debprs").toUtf8()));
    }
}

TEST_F(ConversieRun, FormulierKiestBronVraagtEerstEnConverteert)
{
    bestand("convbdeb", {b({{3, "00042"}, {11, "Jansen"}})});
    seedBestaand();
    rix::ui::TestResponder responder;
    const auto kies = [](const QString& map) {
        // The folder is captured by value, because the handler runs later, when the parameter of
        // kies is gone.
        return [map](QDialog* d) {
            auto* kiezer = static_cast<TZoekenBronForm*>(d);
            kiezer->SetDirectory(map);
            kiezer->SelecterenBitBtn->click();
            return int(QDialog::Accepted);
        };
    };
    // Queued before the form is made, since creating it already opens the folder dialog.
    responder.onModal(QStringLiteral("ZoekenBronForm"), kies(bron));
    auto* form = new TConversieForm;
    // Compared in canonical form, as a temporary folder can be reached through a symbolic link and
    // then has two spellings.
    EXPECT_EQ(QFileInfo(BronDirectory).canonicalFilePath(), QFileInfo(bron).canonicalFilePath());

    // a company that holds rows already: asked first; "Nee" converts nothing
    responder.answer(Button::No, "Debprs.DB: 1 regel\r");
    form->Button1->click();
    EXPECT_TRUE(form->ConversieMemo->toPlainText().isEmpty());
    EXPECT_EQ(Bedrijf(db()).aantal("Debprs"), 1);

    // The first click left the company as it was, so the same question with the same count comes
    // back.
    responder.answer(Button::Yes, "Debprs.DB: 1 regel\r");
    form->Button1->click();
    const QStringList regels = form->ConversieMemo->toPlainText().split(u'\n');
    EXPECT_TRUE(regels.contains("convbdeb -> Debprs.DB ...Ok"));
    EXPECT_EQ(regels.last(), "Conversie voltooid.");
    EXPECT_EQ(form->ProgressBar1->value(), 100);
    // The box keeps the last file name handled, even though convbhk is not in the folder.
    EXPECT_EQ(form->Edit1->text(), "convbhk");
    // The debtor from before the run and the converted 42: existing rows are added to, not
    // replaced.
    EXPECT_EQ(Bedrijf(db()).aantal("Debprs"), 2);

    // "Log opslaan": the result lines, ".txt" added
    responder.chooseFile(dir.file("resultaat"));
    form->Logopslaan1->trigger();
    QFile opgeslagen(dir.file("resultaat.txt"));
    ASSERT_TRUE(opgeslagen.open(QIODevice::ReadOnly));
    // logBytes gives the bytes for the lines shown in the memo, so screen and file must hold the
    // same text.
    EXPECT_EQ(opgeslagen.readAll(), logBytes(regels));

    // the close box keeps the folder; "Annuleren" leaves none, and then nothing runs
    const QString gekozen = BronDirectory;
    responder.onModal(QStringLiteral("ZoekenBronForm"), [](QDialog* d) {
        d->close();
        return int(QDialog::Rejected);
    });
    form->Bron1->trigger();
    EXPECT_EQ(BronDirectory, gekozen);
    responder.onModal(QStringLiteral("ZoekenBronForm"), [](QDialog* d) {
        // Esc is "Annuleren"
        QTest::keyClick(static_cast<TZoekenBronForm*>(d)->DirectoryListBox1, Qt::Key_Escape);
        // The same result as for the close box above, so the difference between keeping and
        // clearing the folder has to come from the form itself.
        return int(QDialog::Rejected);
    });
    form->Bron1->trigger();
    EXPECT_TRUE(BronDirectory.isEmpty());
    // An empty folder is noticed before anything else: the question about existing rows is not
    // expected here, although the company does hold rows.
    responder.answer(Button::OK, "Er is geen bronmap gekozen.");
    form->Button1->click();
    EXPECT_EQ(Bedrijf(db()).aantal("Debprs"), 2);
    form->close();
}

// The second workstation of the test below: books a ledger mutation in company 7 meanwhile.
TEST(ConversieTweedeWerkplek, BoektMutatie)
{
    // The variable is set only by the test that starts this program a second time; in an ordinary
    // run this test skips itself.
    const QString map = qEnvironmentVariable("RIX_CONVERSIE_TWEEDE");
    if (map.isEmpty())
        GTEST_SKIP() << "alleen als tweede programma van ConversieRun";
    // A separate process without the fixture, so it registers the tables and opens the database of
    // company 7 itself.
    rix::processing::registerTables();
    rix::db::Database db;
    db.SetPath(map + QStringLiteral("/rix/Data/7"));
    db.Open();
    // The same account, date, entry number and Volgnr as the line being converted. Type "C" tells
    // this row from the "D" of the run.
    Bedrijf(db).rij("gmmut", {{"Rekeningnummer", "8000"},
                              {"Boekstukdatum", QDate(2006, 3, 15)},
                              {"Boekstuknr", 77},
                              {"Volgnr", 0},
                              {"Type", "C"}});
}

TEST_F(ConversieRun, VolgnummerBesluitBijHetSchrijvenNaastEenAndereWerkplek)
{
    // while the run asks for a date, another workstation takes the Volgnr the line asks for
    bestand("convbgrm", {b({{3, "8000 "},
                            {11, "060315"},
                            {17, "000077"},
                            {23, "0000000000"},
                            {44, "0010"},
                            {48, "03"},
                            {52, "+"},
                            {53, "00000000100"},
                            {84, "+0000000"}})});
    // Day 45 does not exist, so this file makes the run stop and ask. It comes after convbgrm,
    // which means that the mutation has been read by then but not yet written.
    bestand("convbhd", {b({{1, "00042"},
                           {6, "000123"},
                           {12, "0001"},
                           {16, "060345"},
                           {22, "000012345"},
                           {32, "Factuur"}})});
    rix::ui::TestResponder responder;
    // The other program does its work while this box is open. The run may not hold a write lock at
    // that moment, or the booking would fail.
    responder.onModal(QStringLiteral("InputBox"), [&](QDialog* d) {
        QProcess tweede;
        // Brings the error output into the same text, so that a failure in the other program can
        // be read in the message below.
        tweede.setProcessChannelMode(QProcess::MergedChannels);
        // setProcessEnvironment replaces the whole environment, so the new variable is added to a
        // copy of the current one.
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert("RIX_CONVERSIE_TWEEDE", dir.path());
        tweede.setProcessEnvironment(omgeving);
        // Starts this same test program again, limited to the one test above.
        tweede.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=ConversieTweedeWerkplek.*"});
        EXPECT_TRUE(tweede.waitForFinished(60000));
        const QByteArray uitvoer = tweede.readAll();
        EXPECT_EQ(tweede.exitCode(), 0) << uitvoer.toStdString();
        // A skipped test also ends with exit code 0; only this line in the output proves that the
        // mutation was booked.
        EXPECT_TRUE(uitvoer.contains("[       OK ] ConversieTweedeWerkplek"))
            << uitvoer.toStdString();
        d->findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(QStringLiteral("15-03-2006"));
        return int(QDialog::Accepted);
    });
    Conversie c(db(), bron, rix::sys::Clock::today());
    ASSERT_TRUE(c.voerUit()) << c.resultaat().join(u'\n').toStdString();
    // The other workstation keeps the 0 it took; the converted line, which asked for 0 as well,
    // gets 1, the first number free at the time of writing.
    EXPECT_EQ(waarde("SELECT Volgnr FROM gmmut WHERE Type = 'C'").toInt(), 0);
    EXPECT_EQ(waarde("SELECT Volgnr FROM gmmut WHERE Type = 'D'").toInt(), 1);
}

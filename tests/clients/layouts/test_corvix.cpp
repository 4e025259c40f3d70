// The Corvix import: the file rules, reading into the work tables and the two overviews, the
// processing into Debprs, DoorbDeb and DoorbGbr in one transaction, its refusals, a second
// import before posting, and the form.
#include "clients/layouts/inlcorvx.h"
#include "clients/layouts/inlcorvx_regels.h"
#include "clients/layouts/onwinldb.h"
#include "clients/layouts/onwinlfk.h"
#include "data/globals.h"
#include "dialogs/screenregistry.h"
#include "fixture.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/sys/errors.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "processing/processing.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::sys::Money;
using rix::ui::Button;

namespace
{

// A mutation-file line: fields 0 to 21, each followed by its comma.
QByteArray mutatie(std::initializer_list<std::pair<int, const char*>> velden)
{
    // Fields left unset stay empty, so a test names just the ones that matter. A number above 21
    // would index past the list.
    QList<QByteArray> v(22);
    for (const auto& [n, tekst] : velden)
        v[n] = tekst;
    // join puts 21 commas between the 22 fields, and the extra one closes field 21. Without it the
    // reader would drop that field, which is where regel puts its VAT amount.
    return v.join(',') + ",\r\n";
}

// Field 0 holds "0", which is what makes the line an invoice header; regel puts its line number
// there. Fields 3 and 4 are fixed at 6 and 2026, so a valid date passed in should lie in June
// 2026.
QByteArray kop(const char* factNr, const char* debNr, const char* bedrag,
               const char* datum = "15062026")
{
    return mutatie(
        {{0, "0"}, {3, "6"}, {4, "2026"}, {5, factNr}, {7, datum}, {9, debNr}, {12, bedrag}});
}

// A line carries no debtor number. It is tied to its header by the invoice number in field 5, and
// the debtor is taken from that header. The code in field 20 decides where the VAT of field 21
// goes: in these tests 2 and 19 count as high VAT and 17 as low.
QByteArray regel(const char* nr, const char* factNr, const char* grb, const char* bedrag,
                 const char* code, const char* btw, const char* datum = "15062026")
{
    return mutatie({{0, nr},
                    {3, "6"},
                    {4, "2026"},
                    {5, factNr},
                    {7, datum},
                    {8, grb},
                    {12, bedrag},
                    {20, code},
                    {21, btw}});
}

} // namespace

TEST(CorvixBestanden, FieldsDatesAndAmounts)
{
    // a field counts only when a comma follows it
    EXPECT_EQ(CorvixVelden("1002,Jansen,Laan 2,,5678 CD,Zeist"),
              (QStringList{"1002", "Jansen", "Laan 2", "", "5678 CD"}));
    // Spaces around a field survive the split, so trimming is left to whoever uses the field.
    EXPECT_EQ(CorvixVelden(" a , b,"), (QStringList{" a ", " b"}));
    // Text without a comma has no fields at all, not one field holding the whole text.
    EXPECT_TRUE(CorvixVelden("geen komma").isEmpty());
    // An index past the last field gives an empty text, so a short line can be read without
    // checking its length first.
    EXPECT_EQ(CorvixVeld(CorvixVelden("a,b,"), 5), QString());

    // Seven digits mean a day without its leading zero: 5032024 is read as 5, 03, 2024. The month
    // does need both digits, which is why 532024 is refused below.
    EXPECT_EQ(CorvixDatum("5032024"), QDate(2024, 3, 5));
    EXPECT_EQ(CorvixDatum("31122026"), QDate(2026, 12, 31));
    // In turn: empty, six digits, nine digits, a day 32, and letters where the day should be. The
    // text streamed after the check tells which one failed.
    for (const char* fout : {"", "532024", "123456789", "32132024", "ab032024"})
        EXPECT_THROW(CorvixDatum(QString::fromLatin1(fout)), rix::sys::ConversionError) << fout;

    // Spaces around the parts are dropped, so " 7 . 5 " becomes 7,5. The last pair compares with
    // what Money::parse makes of 0,125, so a third decimal must be treated the same way in both.
    const std::pair<const char*, Money> bedragen[] = {
        {"1234.56", Money::fromCents(123456)}, {"-0.05", Money::fromCents(-5)},
        {"12", Money::fromCents(1200)},        {" 7 . 5 ", Money::fromCents(750)},
        {"0.125", *Money::parse(u"0,125")},
    };
    for (const auto& [tekst, bedrag] : bedragen)
        EXPECT_EQ(CorvixBedrag(QString::fromLatin1(tekst)), bedrag) << tekst;
    // Points are turned into commas before the number is read, so 1.234.56 becomes 1,234,56 and
    // fails on its second comma; a thousands point is not accepted.
    for (const char* fout : {"1.234.56", "", "abc", "1.2x"})
        EXPECT_THROW(CorvixBedrag(QString::fromLatin1(fout)), rix::sys::ConversionError) << fout;
    // The parts are trimmed one by one and joined with the new separator; this is the step that
    // turns a decimal point into a comma.
    EXPECT_EQ(SplitTrimJoin(" 1 . 2 .3", ".", ","), QStringLiteral("1,2,3"));
}

// Both inputs are checked in memory by LeesCorvix, so duplicate keys are reported here too, before
// anything reaches a table.
TEST(CorvixBestanden, AReadingErrorNamesFileAndLine)
{
    const QByteArray deb = "1001,Jansen,Laan 1,,1234 AB,Zeist,\r\n";
    const QByteArray goed = kop("1", "1001", "10.00") + regel("1", "1", "8000", "10.00", "3", "0");
    struct Geval {
        QByteArray debiteuren, mutaties;
        const char* melding;
    };
    // a damaged file's field of any length is quoted in part only
    const QByteArray lang(100000, '9');
    // The quote stops after 30 characters and three dots. This string has to outlive the cases
    // below, because one of them keeps only a pointer to its text.
    const std::string langKort =
        "Debitr.csv, regel 1: '" + std::string(30, '9') + "...' is geen geldige integerwaarde";
    // Each case spoils one line and gives the full message. Amounts are quoted after the point has
    // become a comma, so '1,234,56' stands for 1.234.56 in the file. A key violation comes from a
    // repeated debtor number, a repeated header with the same invoice and debtor, or a repeated
    // line number within an invoice.
    const Geval gevallen[] = {
        {deb + "\r\n", goed, "Debitr.csv, regel 2: '' is geen geldige integerwaarde"},
        {lang + ",Jansen,Laan 1,,1234 AB,Zeist,\r\n", goed, langKort.c_str()},
        {deb + deb, goed, "Debitr.csv, regel 2: Key violation."},
        {deb, goed + kop("2", "1001", "1.234.56"),
         "Amuta.csv, regel 3: '1,234,56' is geen geldige numerieke waarde"},
        {deb, goed + kop("2", "1001", "1.00", "152026"),
         "Amuta.csv, regel 3: '152026' is geen geldige datum"},
        {deb, goed + "zonder komma\r\n", "Amuta.csv, regel 3: '' is geen geldige integerwaarde"},
        {deb, goed + kop("1", "1001", "1.00"), "Amuta.csv, regel 3: Key violation."},
        {deb, goed + regel("1", "1", "8000", "1.00", "3", "0"),
         "Amuta.csv, regel 3: Key violation."},
        {deb, goed + regel("2", "1", "80X", "1.00", "3", "0"),
         "Amuta.csv, regel 3: '80X' is geen geldige integerwaarde"},
        {deb, goed + regel("2", "1", "8000", "1.00", "3", ""),
         "Amuta.csv, regel 3: '' is geen geldige numerieke waarde"},
    };
    for (const Geval& g : gevallen) {
        // EXPECT_THROW would check only the type, and the message matters here. ADD_FAILURE does
        // not end the test, so the remaining cases still run.
        try {
            LeesCorvix(g.debiteuren, g.mutaties);
            ADD_FAILURE() << "no error: " << g.melding;
        } catch (const CorvixLeesFout& e) {
            EXPECT_EQ(e.melding(), QString::fromUtf8(g.melding));
        }
    }
}

namespace
{

// Shared base for the database tests. Work goes in two steps: inlezen fills the work tables from
// file contents, then VerwerkCorvix turns those tables into transfer rows. The helpers below
// render tables as text, so whole results can be compared at once.
class Corvix : public KlantTest
{
protected:
    void registreerTabellen() override
    {
        KlantTest::registreerTabellen();
        rix::processing::registerTables();
    }

    // In order: the daybook code, the debtors account, low VAT and high VAT. They return in the
    // expected rows, where 12000 is debited and 16210 and 16220 are credited.
    const CorvixRekeningen rekeningen{60, "12000", "16210", "16220"};

    // Debtor 1002 has no town: it is the last text, without a comma after it.
    const QByteArray debiteuren = "1001,Jansen BV,Laan 2,x,1234 AB,Zeist,,,,030-1234567,\r\n"
                                  "1002,Caf\xE9 Zo\xEB,Dorpsstraat 1,,5678 CD,Utrecht\n";
    // 501 with both rates and a line of 0,00; 502 only high VAT, dated with seven digits, on
    // no account; 503 of 0,00 whose lines net 0, debtor only in Debprs.
    const QByteArray mutaties =
        kop("501", "1001", "130.00") + regel("1", "501", "8000", "100.00", "2", "21.00") +
        regel("2", "501", "8100", "8.26", "17", ".74") +
        regel("3", "501", "8000", "0.00", "2", "0") + kop("502", "1002", "121.00", "5062026") +
        regel("1", "502", "", "100.00", "19", "21.00", "5062026") + kop("503", "1003", "0.00") +
        regel("1", "503", "8000", "10.00", "3", "0") +
        regel("2", "503", "8000", "-10.00", "3", "0");

    // Together with the files this gives three kinds of debtor: 1001 is known under an old name
    // and must be updated, 1002 is new and must be added, and 1003 is in Debprs but not in the
    // debtor file and must stay as it is.
    void SetUp() override
    {
        KlantTest::SetUp();
        seed->debiteur(1001, QStringLiteral("Oud"), {{"Woonplaats", "Ergens"}});
        seed->debiteur(1003, QStringLiteral("Stam BV"),
                       {{"Adres1", "Stamweg 3"}, {"PostKode", "9999 ZZ"}, {"Woonplaats", "Assen"}});
    }

    // Reading is finished before the write starts, so a reading error leaves the work tables
    // untouched. Writing replaces what the tables held; rows of an earlier import do not stay
    // behind.
    void inlezen(const QByteArray& deb, const QByteArray& mut)
    {
        SchrijfCorvixWerktabellen(db(), LeesCorvix(deb, mut));
    }

    // The rows as text; the columns from geld on are amounts ("0.00").
    QStringList rijen(const QString& sql, int geld = 99)
    {
        // The default of 99 lies beyond the columns of these queries, so without geld no column is
        // formatted as an amount. Columns are joined with a bar, and an empty one shows as two
        // bars in a row.
        QStringList l;
        rix::db::Statement q(db(), sql);
        for (q.exec(); q.next();) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i)
                r << (i >= geld ? rix::sys::formatMoney("0.00", q.money(i))
                                : q.value(i).toString());
            l << r.join(u'|');
        }
        return l;
    }
    QStringList gbr()
    {
        // Account numbers sort as text, so 8000 comes after 16220. Within an account the date goes
        // before the sequence number, which is why number 4 of 5 June can stand above number 1 of
        // 15 June.
        QStringList l;
        rix::db::Statement q(db(), "SELECT Rekeningnummer, Volgnr, Faktdatum, Type, Bedrag, "
                                   "Omschrijving, Dagboekkode, DagboekSoort FROM DoorbGbr ORDER "
                                   "BY Rekeningnummer, Faktdatum, Volgnr");
        for (q.exec(); q.next();)
            l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), rix::sys::formatMoney("0.00", q.money(4)),
                          q.value(5).toString(), q.value(6).toString(), q.value(7).toString());
        return l;
    }
    // Every insert into DoorbGbr fails from now on.
    void doorbGbrWeigert()
    {
        // The two databases need different trigger syntax. On the server the function must exist
        // before the trigger that calls it, and it needs no RETURN because it raises first.
        if (rix::db::Backend::onServer()) {
            db().Execute("CREATE FUNCTION rix_weiger() RETURNS trigger AS $$ BEGIN RAISE "
                         "EXCEPTION 'geweigerd'; END $$ LANGUAGE plpgsql");
            db().Execute("CREATE TRIGGER weiger BEFORE INSERT ON doorbgbr FOR EACH ROW EXECUTE "
                         "FUNCTION rix_weiger()");
        } else {
            // ABORT undoes the failing statement only and leaves the transaction open. Rows
            // written earlier in it disappear only if the processing rolls back itself, and that
            // is what the tests using this trigger look for.
            db().Execute("CREATE TRIGGER weiger BEFORE INSERT ON DoorbGbr BEGIN SELECT "
                         "RAISE(ABORT, 'geweigerd'); END");
        }
    }
    // A snapshot of the three tables that processing writes, taken before and after a call that
    // must change nothing. The fixed order of the rows makes two snapshots comparable.
    QStringList alles()
    {
        return gbr() + rijen("SELECT Faktnr, Debnr, BedrInclBtw FROM DoorbDeb ORDER BY Faktnr") +
               rijen("SELECT DebiteurNummer, Naam1, Adres1, Woonplaats FROM Debprs ORDER BY "
                     "DebiteurNummer");
    }
};

} // namespace

TEST_F(Corvix, ReadsBothFilesIntoTheWorkTablesAndTheOverviews)
{
    // The files hold bytes E9 and EB for é and ë, so the reader must decode a single-byte
    // character set. The second debtor line also ends in a bare line feed, where the first has a
    // carriage return as well.
    inlezen(debiteuren, mutaties);
    EXPECT_EQ(rijen("SELECT DebNr, Naam, Adres, PC, Plaats, TelNr FROM TempDeb ORDER BY DebNr"),
              (QStringList{"1001|Jansen BV|Laan 2|1234 AB|Zeist|030-1234567",
                           QString::fromUtf8("1002|Café Zoë|Dorpsstraat 1|5678 CD||")}));
    // Built by hand, because rijen formats every column from geld on as an amount, and here name
    // and town follow the amounts.
    QStringList facturen;
    rix::db::Statement q(db(), "SELECT DebNr, FactNr, Datum, Bedrag, BedrExcl, BedrBtwL, "
                               "BedrBtwH, Naam, Plaats FROM TempDbm ORDER BY DebNr, FactNr");
    for (q.exec(); q.next();)
        facturen << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             rix::sys::formatMoney("0.00", q.money(3)),
                             rix::sys::formatMoney("0.00", q.money(4)),
                             rix::sys::formatMoney("0.00", q.money(5)),
                             rix::sys::formatMoney("0.00", q.money(6)), q.value(7).toString(),
                             q.value(8).toString());
    EXPECT_EQ(facturen,
              (QStringList{"1001 501 2026-06-15 130,00 108,26 0,74 21,00 Jansen BV Zeist",
                           QString::fromUtf8("1002 502 2026-06-05 121,00 100,00 0,00 21,00 Café "
                                             "Zoë "),
                           "1003 503 2026-06-15 0,00 0,00 0,00 0,00 Stam BV Assen"}));
    // Row 3, counted from 0, follows the three lines of 501. It shows that a line without an
    // account is put on 89997, and that the debtor number comes from the header.
    EXPECT_EQ(rijen("SELECT FactNr, RegelNr, GrbNr, Datum, DebNr, Bedrag FROM TempGrm ORDER BY "
                    "FactNr, RegelNr, GrbNr",
                    5)
                  .at(3),
              QStringLiteral("502|1|89997|2026-06-05|1002|100,00"));
    // An empty list means the import may be processed. Invoice 503 passes although its debtor is
    // missing from the file, because Debprs knows him.
    EXPECT_TRUE(CorvixWeigeringen(db()).isEmpty());

    // This overview is built from the debtors read from the file, so 1003 is not on it.
    const auto deb = TDebiteurenMutatiesQuickReport(db()).maak("Proefbedrijf BV");
    EXPECT_EQ(teksten(deb, "Naam"), (QStringList{"Jansen BV", QString::fromUtf8("Café Zoë")}));
    EXPECT_EQ(teksten(deb, "Titel"), QStringList{"Debiteuren mutaties vanuit Corvix"});
    EXPECT_EQ(teksten(deb, "Pagina"), QStringList{"Pagina 1"});
    const auto fak = TFakturenCorvixQuickReport(db()).maak("Proefbedrijf BV");
    EXPECT_EQ(teksten(fak, "Bedrag"), (QStringList{"130,00", "121,00", "0,00"}));
    // The first text named Datum does not belong to an invoice, so it is skipped.
    EXPECT_EQ(teksten(fak, "Datum").mid(1),
              (QStringList{"15-06-2026", "05-06-2026", "15-06-2026"}));
    // 130,00 + 121,00 + 0,00.
    EXPECT_EQ(teksten(fak, "Totaal"), QStringList{"251,00"});
    EXPECT_EQ(teksten(fak, "Bedrijf"), QStringList{"Proefbedrijf BV"});

    // empty files: the work tables empty, no overview at all
    inlezen({}, {});
    EXPECT_TRUE(TDebiteurenMutatiesQuickReport(db()).maak("x").pages.empty());
    EXPECT_TRUE(TFakturenCorvixQuickReport(db()).maak("x").pages.empty());
}

TEST_F(Corvix, ProcessesDebtorsAndTransferRowsAndRefusesTheSameFilesAgain)
{
    inlezen(debiteuren, mutaties);
    // Numbers are used up even by rows that are left out. 501 takes 1 to 3 for debtor, low and
    // high VAT, 502 takes 4 and 5, and 503 takes 6. Revenue counts separately: 501 has 1 and 2,
    // its line of 0,00 uses 3, 502 gets 4 and 503 gets 5 and 6.
    VerwerkCorvix(db(), rekeningen);

    // The existing debtor 1001 gets the name, address and telephone number from the file, but his
    // other columns stay empty. Only the new debtor 1002 receives defaults: J, J, Nooit, and a
    // search field of the first six characters of his name in capitals, "CAFÉ Z".
    EXPECT_EQ(rijen("SELECT DebiteurNummer, Naam1, Adres1, PostKode, Woonplaats, "
                    "DebiteurTelefoonnummer, Zoekveld1, Zoekveld2, Aanmanen, \"BTW-plichtig\", "
                    "Factuurverzamelen FROM Debprs ORDER BY DebiteurNummer"),
              (QStringList{"1001|Jansen BV|Laan 2|1234 AB|Zeist|030-1234567|||||",
                           QString::fromUtf8("1002|Café Zoë|Dorpsstraat 1|5678 CD|||CAFÉ Z||J|J|"
                                             "Nooit"),
                           "1003|Stam BV|Stamweg 3|9999 ZZ|Assen||||||"}));
    // no row for the invoice of 0,00
    EXPECT_EQ(rijen("SELECT Faktnr, Debnr, FaktDatum, Periode, Jaar, Naam, Woonplaats, "
                    "Omschrijving, BedrExclBtw, BtwL, BtwH, BedrInclBtw, BedrVreemdeVal FROM "
                    "DoorbDeb ORDER BY Faktnr",
                    8),
              (QStringList{"501|1001|2026-06-15|6|2026|Jansen BV|Zeist|Jansen BV|108,26|0,74|"
                           "21,00|130,00|130,00",
                           QString::fromUtf8("502|1002|2026-06-05|6|2026|Café Zoë||Café Zoë|"
                                             "100,00|0,00|21,00|121,00|121,00")}));
    // Invoice rows numbered 1 to 6 (503's debtor row is left out, its number used; 502 has
    // no low VAT), revenue numbered from 1 again (501's line of 0,00 left out).
    EXPECT_EQ(gbr(), (QStringList{
                         "12000 4 2026-06-05 D 121,00 CORVIX Factuurnr.: 502 60 CVX",
                         "12000 1 2026-06-15 D 130,00 CORVIX Factuurnr.: 501 60 CVX",
                         "16210 2 2026-06-15 C 0,74 CORVIX Factuurnr.: 501 60 CVX",
                         "16220 5 2026-06-05 C 21,00 CORVIX Factuurnr.: 502 60 CVX",
                         "16220 3 2026-06-15 C 21,00 CORVIX Factuurnr.: 501 60 CVX",
                         "8000 1 2026-06-15 C 100,00 CORVIX Factuurnr.: 501 60 CVX",
                         "8000 5 2026-06-15 C 10,00 CORVIX Factuurnr.: 503 60 CVX",
                         "8000 6 2026-06-15 C -10,00 CORVIX Factuurnr.: 503 60 CVX",
                         "8100 2 2026-06-15 C 8,26 CORVIX Factuurnr.: 501 60 CVX",
                         "89997 4 2026-06-05 C 100,00 CORVIX Factuurnr.: 502 60 CVX",
                     }));

    // the same files again: every invoice is known (503 by its transfer rows), nothing changes
    const QStringList voor = alles();
    inlezen(debiteuren, mutaties);
    // The refusals are sorted by debtor and then by invoice number.
    const QStringList verwacht{"Factuur 501, debiteur 1001: al ingelezen",
                               "Factuur 502, debiteur 1002: al ingelezen",
                               "Factuur 503, debiteur 1003: al ingelezen"};
    EXPECT_EQ(CorvixWeigeringen(db()), verwacht);
    // VerwerkCorvix checks for refusals itself, so a caller that skips CorvixWeigeringen still
    // cannot process an import twice. The message joins the refusals with carriage returns.
    try {
        VerwerkCorvix(db(), rekeningen);
        ADD_FAILURE() << "processed twice";
    } catch (const CorvixGeweigerd& e) {
        EXPECT_EQ(e.melding(),
                  "Verwerken geweigerd, er is niets verwerkt:\r" + verwacht.join('\r'));
    }
    EXPECT_EQ(alles(), voor);
}

TEST_F(Corvix, RefusesTheWholeImportListingItsInvoices)
{
    // Invoice 601 is an open item and 602 is in the history, both of debtor 2000. The file gives
    // them to debtor 1001 and they are refused all the same: the invoice number alone decides
    // whether an invoice is known.
    seed->openPostDebiteur(2000, 601, QDate(2026, 5, 1), 10);
    seed->debiteurHistorie(2000, 602, 1, QDate(2025, 5, 1), 10);
    const QByteArray mut =
        regel("1", "600", "8000", "1.00", "3", "0") + // before any header
        kop("601", "1001", "1.00") + regel("1", "601", "8000", "1.00", "3", "0") +
        kop("602", "1001", "1.00") + regel("1", "602", "8000", "1.00", "3", "0") +
        kop("603", "1001", "0.00") + kop("603", "1002", "0.00") + kop("604", "1001", "121.00") +
        regel("1", "604", "8000", "100.00", "3", "21.00") +
        regel("1", "607", "8000", "5.00", "2", "1.05") + // 607 has no header
        kop("605", "4444", "0.00");
    // Reading accepts this file. The two headers of 603 have different debtors, so they do not
    // clash as keys, and lines without a header are stored and reported afterwards.
    inlezen(debiteuren, mut);
    // Headers come first, by debtor and then invoice, followed by the lines without a header. 604
    // is out of balance because its 21,00 VAT stands under code 3 and is not counted, which leaves
    // 100,00 against 121,00. 603 and 605 have no lines and an amount of 0,00, so they do balance.
    EXPECT_EQ(CorvixWeigeringen(db()),
              (QStringList{"Factuur 601, debiteur 1001: al ingelezen",
                           "Factuur 602, debiteur 1001: al ingelezen",
                           "Factuur 603, debiteur 1001: komt twee keer voor",
                           "Factuur 604, debiteur 1001: niet in evenwicht",
                           "Factuur 603, debiteur 1002: komt twee keer voor",
                           "Factuur 605, debiteur 4444: debiteur onbekend",
                           "Factuur 600, regel 1: geen factuurkop",
                           "Factuur 607, regel 1: geen factuurkop"}));
    const QStringList voor = alles();
    // One refused invoice is enough to stop the whole import, so correct debtors are not written
    // either.
    EXPECT_THROW(VerwerkCorvix(db(), rekeningen), CorvixGeweigerd);
    EXPECT_EQ(alles(), voor);

    // the unknown debtor's invoice has no name
    EXPECT_EQ(rijen("SELECT DebNr, Naam FROM TempDbm WHERE FactNr = 605"), QStringList{"4444|"});
}

TEST_F(Corvix, AFailureHalfWayWritesNothing)
{
    // the debtors and DoorbDeb are written before the ledger rows fail
    inlezen(debiteuren, mutaties);
    // Set after reading, so the only thing it can hit is the processing.
    doorbGbrWeigert();
    const QStringList voor = alles();
    // The database error reaches the caller as it is; it is not turned into a refusal.
    EXPECT_THROW(VerwerkCorvix(db(), rekeningen), rix::db::DatabaseError);
    // Debtor 1001 would be renamed before the failure, so the old name in the snapshot shows that
    // the debtor changes were rolled back as well.
    EXPECT_EQ(alles(), voor);
}

TEST_F(Corvix, ASecondImportBeforePostingTakesTheNextFreeNumbers)
{
    inlezen(debiteuren,
            kop("501", "1001", "121.00") + regel("1", "501", "8000", "100.00", "2", "21.00"));
    VerwerkCorvix(db(), rekeningen);
    // This reading replaces 501 in the work tables. If it were still there, the second processing
    // would refuse it as already read.
    inlezen(debiteuren,
            kop("511", "1001", "60.50") + regel("1", "511", "8000", "50.00", "2", "10.50") +
                kop("512", "1002", "12.10") + regel("1", "512", "8000", "10.00", "2", "2.10"));
    VerwerkCorvix(db(), rekeningen);
    // A number has to be free within its own account. 12000 already has 1, so 511 gets 2 there;
    // 16220 already has 2, so 511 gets 3. Then 512 gets 3 and 4. The two rows of an invoice
    // therefore need not have consecutive numbers.
    EXPECT_EQ(gbr(), (QStringList{
                         "12000 1 2026-06-15 D 121,00 CORVIX Factuurnr.: 501 60 CVX",
                         "12000 2 2026-06-15 D 60,50 CORVIX Factuurnr.: 511 60 CVX",
                         "12000 3 2026-06-15 D 12,10 CORVIX Factuurnr.: 512 60 CVX",
                         "16220 2 2026-06-15 C 21,00 CORVIX Factuurnr.: 501 60 CVX",
                         "16220 3 2026-06-15 C 10,50 CORVIX Factuurnr.: 511 60 CVX",
                         "16220 4 2026-06-15 C 2,10 CORVIX Factuurnr.: 512 60 CVX",
                         "8000 1 2026-06-15 C 100,00 CORVIX Factuurnr.: 501 60 CVX",
                         "8000 2 2026-06-15 C 50,00 CORVIX Factuurnr.: 511 60 CVX",
                         "8000 3 2026-06-15 C 10,00 CORVIX Factuurnr.: 512 60 CVX",
                     }));
}

// ---- two workstations: the second is this program run again with RIX_CORVIX_KIND set to the
// company folder; it reads and processes files of its own while the first has read its files
namespace
{
const char* const CorvixKind = "RIX_CORVIX_KIND";
}

// A plain TEST, because the fixture would prepare a database of its own while this one has to work
// in the folder of the first workstation. In a normal run the variable is not set and the test is
// skipped.
TEST(CorvixKind, VerwerktFactuur700)
{
    if (!qEnvironmentVariableIsSet(CorvixKind))
        GTEST_SKIP();
    // There is no fixture to do it, so the tables are registered here before the database is
    // opened.
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::processing::registerTables();
    rix::clients::layouts::registerTables();
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(qEnvironmentVariable(CorvixKind));
    db.Open();
    SchrijfCorvixWerktabellen(db,
                              LeesCorvix("1001,Jansen BV,Laan 2,,1234 AB,Zeist,\r\n",
                                         kop("700", "1001", "121.00") +
                                             regel("1", "700", "8000", "100.00", "2", "21.00")));
    // The same accounts as the fixture uses, so that both workstations compete for the same
    // sequence numbers.
    VerwerkCorvix(db, {60, "12000", "16210", "16220"});
}

TEST_F(Corvix, TwoWorkstationsKeepTheirFilesAndNumbersApart)
{
    // Keeps the second program from starting a third if it is ever run without the filter.
    if (qEnvironmentVariableIsSet(CorvixKind))
        GTEST_SKIP();
    // Read before the other program starts: if the work tables were shared, its import would
    // overwrite 501.
    inlezen(debiteuren,
            kop("501", "1001", "121.00") + regel("1", "501", "8000", "100.00", "2", "21.00"));

    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable does two things: it switches the other test on and tells it which company
    // folder to open.
    env.insert(CorvixKind, rix::sys::Paths::companyFolder(1));
    kind.setProcessEnvironment(env);
    // The filter must match the name of the test suite above; if that is renamed, this has to
    // follow.
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=CorvixKind.*")});
    ASSERT_TRUE(kind.waitForStarted());
    // Waits at most two minutes. ASSERT is used because the checks after this mean nothing without
    // a finished process.
    ASSERT_TRUE(kind.waitForFinished(120000));
    const QByteArray uit = kind.readAllStandardOutput();
    ASSERT_EQ(kind.exitCode(), 0) << uit.toStdString();
    // An exit code of 0 is not enough: a run that skips the test or matches none also ends with 0.
    // Only a test that really ran is counted as passed.
    EXPECT_TRUE(uit.contains("[  PASSED  ] 1 test")) << uit.toStdString();

    // our work tables still hold our file; our rows follow the other workstation's
    EXPECT_EQ(rijen("SELECT FactNr FROM TempDbm"), QStringList{"501"});
    // Invoice 700 has taken 1 on 12000, 2 on 16220 and 1 on 8000, so 501 gets 2, 3 and 2. The
    // numbers are thus determined while processing, not while reading.
    VerwerkCorvix(db(), rekeningen);
    EXPECT_EQ(gbr(), (QStringList{
                         "12000 1 2026-06-15 D 121,00 CORVIX Factuurnr.: 700 60 CVX",
                         "12000 2 2026-06-15 D 121,00 CORVIX Factuurnr.: 501 60 CVX",
                         "16220 2 2026-06-15 C 21,00 CORVIX Factuurnr.: 700 60 CVX",
                         "16220 3 2026-06-15 C 21,00 CORVIX Factuurnr.: 501 60 CVX",
                         "8000 1 2026-06-15 C 100,00 CORVIX Factuurnr.: 700 60 CVX",
                         "8000 2 2026-06-15 C 100,00 CORVIX Factuurnr.: 501 60 CVX",
                     }));
}

// ---- the form
namespace
{

// Adds what the form needs around the database: a folder with both files, the ini entry pointing
// to it, and the global account settings. The tests then work through the buttons and the
// messages.
class CorvixForm : public Corvix
{
protected:
    QString map;
    void SetUp() override
    {
        Corvix::SetUp();
        map = QDir(rix::sys::Paths::baseFolder()).filePath("corvix");
        QDir().mkpath(map);
        // names in another case than the program asks for
        schrijf("DEBITR.CSV", debiteuren);
        schrijf("amuta.CSV", mutaties);
        // Must be in place before the form reads its files, since this entry is how it finds the
        // folder.
        rix::sys::IniFile(rix::sys::Paths::iniFile("Rix.ini")).writeString("Key", "CORVIXMAP", map);
        // Globals from which the form fills its edits. They are set again for each test, so a
        // value from an earlier test does not carry over.
        ImportDagboek = "60";
        ImportRekeningDebiteuren = "12000";
        ImportRekeningBtwLaag = "16210";
        ImportRekeningBtwHoog = "16220";
    }
    // Returns nothing because ASSERT_TRUE leaves the function with a plain return. Opening for
    // writing empties an existing file, and the file is closed on return, so the form sees the
    // complete new contents.
    void schrijf(const QString& naam, const QByteArray& inhoud)
    {
        QFile f(QDir(map).filePath(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    int aantal(const char* tabel) { return seed->aantal(QString::fromLatin1(tabel)); }
};

} // namespace

TEST_F(CorvixForm, PrintsBothOverviewsAndProcessesOnRequest)
{
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    auto* f = new TInlezenCorvixForm;
    f->show();
    // A widget reports focus only inside the active window, and the focus check below depends on
    // that.
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->RekNrBtwLEdit->text(), QStringLiteral("16210"));

    // the edits are checked in order; the empty one gets the focus
    f->RekNrBtwLEdit->clear();
    // Both VAT accounts are empty now, but only the low one is reported: the check stops at the
    // first empty edit.
    f->RekNrBtwHEdit->clear();
    // Answers are set up before the click, because click() returns only after the dialogs have
    // been dealt with.
    responder.answer(Button::OK, "Vul eerst een rekeningnummer Btw-laag in!");
    f->PrintenBitBtn->click();
    EXPECT_TRUE(f->RekNrBtwLEdit->hasFocus());
    // The edits are checked before printing, so a missing account costs no paper.
    EXPECT_TRUE(prints.jobs().isEmpty());
    f->RekNrBtwLEdit->setText("16210");
    f->RekNrBtwHEdit->setText("16220");

    // the preview never asks
    responder.onModal("PreviewDialog", [](QDialog*) { return 0; })
        .onModal("PreviewDialog", [](QDialog*) { return 0; });
    // Two previews are expected, one for each overview, and no question is set up.
    f->ConceptBitBtn->click();
    EXPECT_EQ(aantal("DoorbGbr"), 0);

    // Answering No still leaves both overviews printed; only the processing is skipped.
    responder.answer(Button::No, "Verwerken?");
    f->PrintenBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 2);
    // The second job is the invoice overview, so the debtors are printed first.
    EXPECT_EQ(teksten(prints.jobs()[1].document, "Totaal"), QStringList{"251,00"});
    EXPECT_EQ(aantal("DoorbGbr"), 0);

    responder.answer(Button::Yes, "Verwerken?");
    f->PrintenBitBtn->click();
    EXPECT_EQ(aantal("DoorbDeb"), 2);
    // Five invoice rows, as 503 has no debtor row and 502 no low VAT, and five revenue rows, as
    // the line of 0,00 is left out.
    EXPECT_EQ(aantal("DoorbGbr"), 10);
    EXPECT_TRUE(f->PrintenBitBtn->isEnabled());

    // again: refused before the question
    responder.answer(Button::OK, "Verwerken geweigerd, er is niets verwerkt:\rFactuur 501, "
                                 "debiteur 1001: al ingelezen\r");
    // The text set up above is only the start of the message, which goes on with 502 and 503.
    f->PrintenBitBtn->click();
    EXPECT_EQ(aantal("DoorbGbr"), 10);

    // closing writes the edits to Rix.ini only
    f->DagboekEdit->setText("61");
    f->close();
    EXPECT_EQ(rix::sys::IniFile(rix::sys::Paths::iniFile("Rix.ini")).readString("Key", "DAGBOEK"),
              QStringLiteral("61"));
    // The global keeps its value, so the changed daybook does not affect the settings already
    // loaded in this run.
    EXPECT_EQ(ImportDagboek, QStringLiteral("60"));
}

// An overview that did not go out asks nothing: the first failing stops the second too.
TEST_F(CorvixForm, AskToProcessOnlyAfterBothOverviewsWentOut)
{
    // 0 lets the first overview fail, 1 the second. Each round has its own capture and form, so
    // the job count starts at 0 again.
    for (int mislukt : {0, 1}) {
        SCOPED_TRACE(mislukt);
        rix::test::PrintCapture prints;
        rix::ui::TestResponder responder;
        auto* f = new TInlezenCorvixForm;
        f->show();
        // Results are used up in order: this one lets the first overview succeed, and the failure
        // set next then falls on the second.
        if (mislukt == 1)
            prints.failWith(rix::report::PrintResult::Printed);
        prints.failWith(rix::report::PrintResult::Failed);
        responder.answer(Button::OK, "Afdrukken is mislukt.");
        f->PrintenBitBtn->click();
        // The failed job is counted too: one job when the first overview fails, since the second
        // is not tried, and two when the second fails. No answer to "Verwerken?" is set up, as
        // that question must not come.
        EXPECT_EQ(prints.jobs().size(), mislukt + 1);
        EXPECT_EQ(aantal("DoorbGbr"), 0);
        EXPECT_TRUE(f->PrintenBitBtn->isEnabled());
        f->close();
    }
}

TEST_F(CorvixForm, AFailureShowsItsMessageAndWritesNothing)
{
    // The trigger leaves reading and printing alone, so the form gets as far as the question and
    // fails only after Yes.
    doorbGbrWeigert();
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    auto* f = new TInlezenCorvixForm;
    f->show();
    responder.answer(Button::Yes, "Verwerken?").answer(Button::OK, "\rEr is niets verwerkt.");
    f->PrintenBitBtn->click();
    EXPECT_EQ(aantal("DoorbGbr"), 0);
    // Processing would have renamed 1001 to Jansen BV; the old name shows that the debtor changes
    // were undone too.
    EXPECT_EQ(db().SelectValue("SELECT Naam1 FROM Debprs WHERE DebiteurNummer = 1001").toString(),
              QStringLiteral("Oud"));

    // a reading error: its message, nothing printed
    schrijf("amuta.CSV", mutaties + kop("9", "1001", "1.2.3"));
    responder.answer(Button::OK, "amuta.CSV, regel 10: '1,2,3' is geen geldige numerieke waarde");
    f->PrintenBitBtn->click();
    // Still the two jobs of the first click: both files are read completely before anything is
    // printed.
    EXPECT_EQ(prints.jobs().size(), 2);

    // a file that is not there, or a folder in its place: said in Dutch, nothing printed
    QFile::remove(QDir(map).filePath("amuta.CSV"));
    // With no file on disk to take the name from, the message uses the program's own spelling,
    // with the separators of the platform.
    const QString amuta = QDir::toNativeSeparators(QDir(map).filePath("Amuta.csv"));
    responder.answer(Button::OK,
                     "Het bestand " + amuta + " kan niet gelezen worden: het bestand bestaat niet");
    f->PrintenBitBtn->click();
    // A folder with the file's name does exist, so it needs its own message instead of the one for
    // a missing file.
    QDir().mkpath(QDir(map).filePath("Amuta.csv"));
    responder.answer(Button::OK,
                     "Het bestand " + amuta + " kan niet gelezen worden: het is geen bestand");
    f->PrintenBitBtn->click();
    EXPECT_EQ(prints.jobs().size(), 2);
    f->close();
}

TEST_F(CorvixForm, TheMenuItemOpensTheFormUnderEveryVariant)
{
    rix::dialogs::ScreenRegistry registry;
    rix::clients::layouts::registerScreens(registry);
    for (const char* code : {"1", "2", "9"}) {
        // The result is a pointer to the function that opens the screen, null if the variant has
        // none. The ASSERT stops the test before that would be called.
        const auto* open =
            registry.find(QStringLiteral("InlezenCorvix1"), QString::fromLatin1(code));
        ASSERT_NE(open, nullptr) << code;
        rix::ui::TestResponder responder;
        // The form is shown modally and this closes it at once, so the call below returns. It also
        // ties the menu item to the form by its object name.
        responder.onModal("InlezenCorvixForm", [](QDialog*) { return int(QDialog::Rejected); });
        (*open)();
    }
}

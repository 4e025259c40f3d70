/*
 * Turns two comma-separated Corvix files into debtors, invoice headers and ledger lines, and posts
 * them to the bookkeeping. LeesCorvix parses both files fully in memory, SchrijfCorvixWerktabellen
 * puts the result in three work tables, and the overviews, CorvixWeigeringen and VerwerkCorvix go
 * on from those tables. InlezenCorvix must therefore run before a check or a posting. Parse errors
 * stop the reading with file name and line, while errors in the bookkeeping sense are gathered as
 * a list of reasons. Processing repeats that check inside its own transaction and commits at the
 * very end.
 */
#include "clients/layouts/inlcorvx_regels.h"

#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/codepage.h"
#include "platform/sys/errors.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <set>
#include <tuple>
#include <utility>

namespace rix::clients::layouts
{

using namespace rix::db;
using rix::sys::Money;

namespace
{

// The widths of the work tables' texts, which Debprs and DoorbDeb share.
constexpr int NaamLengte = 40;
constexpr int PcLengte = 7;
constexpr int TelLengte = 20;

// Marks a definition as a work table, so the three definitions below cannot differ in that.
TableDef werktabel(TableDef t)
{
    t.workTable = true;
    return t;
}

} // namespace

// One row per debtor in the file. LeesCorvix refuses a second line with the same number, so the
// key cannot clash when the rows are inserted.
TableDef TempDebWerktabel()
{
    return werktabel({"TempDeb",
                      {intField("DebNr", true), textField("Naam", NaamLengte),
                       textField("Adres", NaamLengte), textField("PC", PcLengte),
                       textField("Plaats", NaamLengte), textField("TelNr", TelLengte)},
                      {"DebNr"},
                      {}});
}

// The key is debtor plus invoice, so one invoice number can stand here under two debtors;
// CorvixWeigeringen refuses that case later.
TableDef TempDbmWerktabel()
{
    return werktabel({"TempDbm",
                      {intField("DebNr", true), intField("FactNr", true), dateField("Datum"),
                       intField("Periode"), intField("Boekjaar"), moneyField("Bedrag"),
                       moneyField("BedrExcl"), moneyField("BedrBtwL"), moneyField("BedrBtwH"),
                       textField("Naam", NaamLengte), textField("Adres", NaamLengte),
                       textField("PC", PcLengte), textField("Plaats", NaamLengte)},
                      {"DebNr", "FactNr"},
                      {}});
}

// The debtor is not part of the key and may be NULL: a ledger line standing before the first
// header has none.
TableDef TempGrmWerktabel()
{
    return werktabel({"TempGrm",
                      {intField("FactNr", true), intField("RegelNr", true), intField("GrbNr", true),
                       intField("Periode"), intField("Boekjaar"), dateField("Datum"),
                       moneyField("Bedrag"), intField("DebNr")},
                      {"FactNr", "RegelNr", "GrbNr"},
                      {}});
}

// Each piece is trimmed before joining, so spaces around the separator vanish too: " 12 . 50" with
// "." and "," gives "12,50".
QString SplitTrimJoin(const QString& text, const QString& separator, const QString& joiner)
{
    QStringList stukken = text.split(separator);
    for (QString& s : stukken)
        s = s.trimmed();
    return stukken.join(joiner);
}

// A field counts only when a comma closes it: "0,7,x" gives "0" and "7". Splitting yields at least
// one piece, so removeLast also works on an empty line, which then has no fields. Quotes have no
// special meaning, so a comma inside a text starts a new field.
QStringList CorvixVelden(const QString& regel)
{
    QStringList velden = regel.split(u',');
    velden.removeLast(); // the text after the last comma
    return velden;
}

// A field beyond the end reads as empty text, so a short line does not index outside the list.
QString CorvixVeld(const QStringList& velden, int n)
{
    return n < velden.size() ? velden[n] : QString();
}

// Accepts day, month and year without separators. A date that lost its leading zero has seven
// characters and gets it back: "1022024" becomes "01022024" and is read as "01-02-2024". Any other
// length is an error that quotes the text as it stood in the file.
QDate CorvixDatum(const QString& tekst)
{
    QString t = tekst;
    if (t.size() == 7)
        t.prepend(u'0');
    if (t.size() != 8)
        throw rix::sys::ConversionError(QStringLiteral("'%1' is geen geldige datum").arg(tekst));
    return rix::sys::strToDate(t.mid(0, 2) + u'-' + t.mid(2, 2) + u'-' + t.mid(4, 4));
}

// The files use a decimal point and strToMoney gets a comma: "12.50" is passed on as "12,50".
Money CorvixBedrag(const QString& tekst)
{
    return rix::sys::strToMoney(SplitTrimJoin(tekst, QStringLiteral("."), QStringLiteral(",")));
}

// Keeps the message as QString next to the standard exception text, so it can be shown without
// converting it back.
CorvixLeesFout::CorvixLeesFout(const QString& melding)
    : std::runtime_error(melding.toStdString()), melding_(melding)
{
}

namespace
{

// The field a conversion error quotes between its quotes, cut to a short piece: a damaged
// file may hold a field of any length.
QString kortAangehaald(const QString& melding)
{
    // Measured between the first and the last quote. With 50 characters there, the first 30 stay,
    // followed by "..." and the closing quote with the rest of the message. A message with one
    // quote or none is returned unchanged.
    constexpr qsizetype Max = 30;
    const qsizetype open = melding.indexOf(u'\'');
    const qsizetype dicht = melding.lastIndexOf(u'\'');
    if (open < 0 || dicht - open - 1 <= Max)
        return melding;
    return melding.left(open + 1 + Max) + QStringLiteral("...") + melding.mid(dicht);
}

// Where a file is read: a conversion error there gets the file's name and the line in front.
struct Plek {
    QString bestand;
    // Counts from 1 in messages: the reading loops raise it before they touch the line.
    int regel = 0;

    [[noreturn]] void fout(const QString& melding) const
    {
        throw CorvixLeesFout(
            QStringLiteral("%1, regel %2: %3").arg(bestand).arg(regel).arg(melding));
    }
    // Runs one conversion and rethrows its error with the place in front. Only ConversionError is
    // caught; other exceptions pass unchanged. The catch branch needs no return value because fout
    // never returns.
    template <class F> auto lees(F&& f) const
    {
        try {
            return f();
        } catch (const rix::sys::ConversionError& e) {
            fout(kortAangehaald(e.message()));
        }
    }
    int heel(const QString& tekst) const
    {
        return lees([&] { return rix::sys::strToInt(tekst); });
    }
    QDate datum(const QString& tekst) const
    {
        return lees([&] { return CorvixDatum(tekst); });
    }
    Money bedrag(const QString& tekst) const
    {
        return lees([&] { return CorvixBedrag(tekst); });
    }
};

// Used for duplicates found while reading, so they are reported with file and line before any
// insert could fail on the key.
const QString sleutelFout = QStringLiteral("Key violation.");

// CorvixVeld(CorvixVelden(regel), 0) without splitting the line.
QString eersteVeld(const QString& regel)
{
    const qsizetype komma = regel.indexOf(u',');
    return komma < 0 ? QString() : regel.left(komma);
}

} // namespace

// Reads the debtors first, then the invoice file twice: once for the headers and once for the
// lines that add up into them. The debtors must come first because a header takes its name and
// address from them. Any unreadable field or duplicate key throws, so the caller gets a complete
// result or none.
CorvixInlezing LeesCorvix(const QByteArray& debiteuren, const QByteArray& mutaties,
                          const QString& debiteurenNaam, const QString& mutatiesNaam)
{
    CorvixInlezing in;
    // Maps a debtor number to its position in the list; a position stays right while the list
    // grows, where a pointer might not.
    QHash<int, qsizetype> debiteur;
    Plek plek{debiteurenNaam};
    for (const QString& regel : rix::sys::windows1252Lines(debiteuren)) {
        ++plek.regel;
        const QStringList v = CorvixVelden(regel);
        CorvixDebiteur d;
        d.debNr = plek.heel(CorvixVeld(v, 0));
        // Texts are cut to the width of the work table's column, so a longer name loses its end.
        d.naam = CorvixVeld(v, 1).left(NaamLengte);
        d.adres = CorvixVeld(v, 2).left(NaamLengte);
        d.pc = CorvixVeld(v, 4).left(PcLengte);
        d.plaats = CorvixVeld(v, 5).left(NaamLengte);
        d.telNr = CorvixVeld(v, 9).left(TelLengte);
        if (debiteur.contains(d.debNr))
            plek.fout(sleutelFout);
        debiteur.insert(d.debNr, in.debiteuren.size());
        in.debiteuren << d;
    }

    // Each line is split when it is taken, not kept split: the fields of a whole file are
    // many small strings.
    const QStringList regels = rix::sys::windows1252Lines(mutaties);

    // Headers first: a line finds its invoice wherever the header stands.
    QHash<std::pair<int, int>, qsizetype> factuur;
    // A new Plek also sets the line count back to 0 for the second file.
    plek = Plek{mutatiesNaam};
    for (const QString& regel : regels) {
        ++plek.regel;
        // A first field of 0 marks an invoice header; any other number is a ledger line and waits
        // for the second pass.
        if (plek.heel(eersteVeld(regel)) != 0)
            continue;
        const QStringList v = CorvixVelden(regel);
        CorvixFactuur f;
        f.bedrag = plek.bedrag(CorvixVeld(v, 12));
        f.datum = plek.datum(CorvixVeld(v, 7));
        f.debNr = plek.heel(CorvixVeld(v, 9));
        f.factNr = plek.heel(CorvixVeld(v, 5));
        f.periode = plek.heel(CorvixVeld(v, 3));
        f.boekjaar = plek.heel(CorvixVeld(v, 4));
        // A debtor missing from the file is no error here: name and address stay empty and
        // SchrijfCorvixWerktabellen looks for them in Debprs.
        if (const auto d = debiteur.find(f.debNr); d != debiteur.end()) {
            const CorvixDebiteur& deb = in.debiteuren[*d];
            f.naam = deb.naam;
            f.adres = deb.adres;
            f.pc = deb.pc;
            f.plaats = deb.plaats;
        }
        // The same pair as the key of TempDbm, so what passes here can be inserted there.
        if (factuur.contains({f.debNr, f.factNr}))
            plek.fout(sleutelFout);
        factuur.insert({f.debNr, f.factNr}, in.facturen.size());
        in.facturen << f;
    }

    // Holds the key of TempGrm: invoice, line number and ledger account.
    std::set<std::tuple<int, int, int>> regelSleutels;
    // The debtor of the last header passed. Ledger lines take their debtor from it, so the order
    // of lines in the file matters for them. It is empty until the first header.
    std::optional<int> huidig;
    plek.regel = 0;
    qsizetype kop = 0; // the headers read above, in the file's order
    for (const QString& regel : regels) {
        ++plek.regel;
        const int soort = plek.heel(eersteVeld(regel));
        if (soort == 0) {
            // Both passes meet the headers in the same order, so the nth header line belongs to
            // in.facturen[n], counted from 0. The first pass must add exactly one invoice per
            // header line for this to hold.
            huidig = in.facturen[kop++].debNr;
            continue;
        }
        const QStringList v = CorvixVelden(regel);
        CorvixRegel r;
        r.bedrag = plek.bedrag(CorvixVeld(v, 12));
        const Money btw = plek.bedrag(CorvixVeld(v, 21));
        r.datum = plek.datum(CorvixVeld(v, 7));
        r.factNr = plek.heel(CorvixVeld(v, 5));
        r.regelNr = soort;
        const QString rekening = CorvixVeld(v, 8);
        r.grbNr = rekening.isEmpty() ? CorvixGeenGrootboek : plek.heel(rekening);
        r.periode = plek.heel(CorvixVeld(v, 3));
        r.boekjaar = plek.heel(CorvixVeld(v, 4));
        r.debNr = huidig;
        if (!regelSleutels.insert({r.factNr, r.regelNr, r.grbNr}).second)
            plek.fout(sleutelFout);
        in.regels << r;
        // The line is already stored, without a debtor. It is not dropped, so CorvixWeigeringen
        // can report it as a line without a header.
        if (!huidig)
            continue;
        // Searched by debtor and invoice number, so a line may belong to another header of the
        // same debtor than the one just above it.
        const auto f = factuur.find({*huidig, r.factNr});
        if (f == factuur.end())
            continue;
        CorvixFactuur& kop = in.facturen[*f];
        // The net amount is added for every code, the VAT only for the four codes below. A header
        // of 121,00 with a line of 100,00 and 21,00 VAT under code 2 gets 100,00 and 21,00 and
        // balances. Under an unlisted code the 21,00 is not added, and CorvixWeigeringen finds
        // 100,00 against 121,00.
        kop.bedrExcl += r.bedrag;
        const int code = rix::sys::tryStrToInt(CorvixVeld(v, 20)).value_or(0);
        if (code == 1 || code == 17)
            kop.bedrBtwL += btw;
        else if (code == 2 || code == 19)
            kop.bedrBtwH += btw;
    }
    return in;
}

// Creates the three work tables and fills them from the parsed files. Addresses are looked up
// before the transaction starts, so it holds only the inserts, and the commit makes the three
// tables' rows final together.
void SchrijfCorvixWerktabellen(Database& db, const CorvixInlezing& in)
{
    db.CreateWorkTable(TempDebWerktabel());
    db.CreateWorkTable(TempDbmWerktabel());
    db.CreateWorkTable(TempGrmWerktabel());

    // name and address of the debtors the file lacks
    QSet<int> inBestand;
    for (const CorvixDebiteur& d : in.debiteuren)
        inBestand.insert(d.debNr);
    // One lookup per debtor, however many invoices it has. A debtor not found in Debprs is
    // remembered too, with four empty texts, and is not asked for again.
    QHash<int, QVariantList> stam;
    {
        Statement lees(db,
                       QStringLiteral("SELECT Naam1, Adres1, PostKode, Woonplaats FROM Debprs "
                                      "WHERE DebiteurNummer = ?"),
                       QStringLiteral("Debprs"));
        for (const CorvixFactuur& f : in.facturen) {
            if (inBestand.contains(f.debNr) || stam.contains(f.debNr))
                continue;
            QVariantList adres{QString(), QString(), QString(), QString()};
            if (lees.exec({f.debNr}).next())
                for (int i = 0; i < 4; ++i)
                    adres[i] = lees.value(i).toString();
            stam.insert(f.debNr, adres);
        }
    }

    Transaction t(db);
    Statement deb(db,
                  QStringLiteral("INSERT INTO TempDeb (DebNr, Naam, Adres, PC, Plaats, TelNr) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  QStringLiteral("TempDeb"));
    for (const CorvixDebiteur& d : in.debiteuren)
        deb.exec({d.debNr, d.naam, d.adres, d.pc, d.plaats, d.telNr});
    Statement dbm(db,
                  QStringLiteral("INSERT INTO TempDbm (DebNr, FactNr, Datum, Periode, Boekjaar, "
                                 "Bedrag, BedrExcl, BedrBtwL, BedrBtwH, Naam, Adres, PC, Plaats) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  QStringLiteral("TempDbm"));
    for (const CorvixFactuur& f : in.facturen) {
        QVariantList adres{f.naam, f.adres, f.pc, f.plaats};
        // The file's own address wins, even when it is empty; Debprs is used only for a debtor the
        // file does not have.
        if (!inBestand.contains(f.debNr))
            adres = stam.value(f.debNr);
        dbm.exec(QVariantList{f.debNr, f.factNr, rix::sys::dateToIso(f.datum), f.periode,
                              f.boekjaar, QVariant::fromValue(f.bedrag),
                              QVariant::fromValue(f.bedrExcl), QVariant::fromValue(f.bedrBtwL),
                              QVariant::fromValue(f.bedrBtwH)} +
                 adres);
    }
    Statement grm(db,
                  QStringLiteral("INSERT INTO TempGrm (FactNr, RegelNr, GrbNr, Periode, "
                                 "Boekjaar, Datum, Bedrag, DebNr) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  QStringLiteral("TempGrm"));
    // A missing debtor is stored as NULL and not as 0, which could be taken for a number.
    for (const CorvixRegel& r : in.regels)
        grm.exec({r.factNr, r.regelNr, r.grbNr, r.periode, r.boekjaar, rix::sys::dateToIso(r.datum),
                  QVariant::fromValue(r.bedrag), r.debNr ? QVariant(*r.debNr) : QVariant()});
    t.Commit();
}

namespace
{

const QString sleutelSectie = QStringLiteral("Key");

// Reads the whole file or throws CorvixLeesFout with the path and a reason. An empty file is no
// error and gives an empty array.
QByteArray leesBestand(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        // the system's own reason is English: say it in the program's words
        const QFileInfo info(pad);
        const QString reden = !info.exists()   ? QStringLiteral("het bestand bestaat niet")
                              : !info.isFile() ? QStringLiteral("het is geen bestand")
                                               : QStringLiteral("geen toegang tot het bestand");
        throw CorvixLeesFout(QStringLiteral("Het bestand %1 kan niet gelezen worden: %2")
                                 .arg(QDir::toNativeSeparators(pad), reden));
    }
    return f.readAll();
}

} // namespace

// The folder comes from the ini file; without a setting it is "Ostrin" under the base folder.
QString CorvixMap()
{
    return rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("Rix.ini")))
        .readString(sleutelSectie, QStringLiteral("CORVIXMAP"),
                    QDir(rix::sys::Paths::baseFolder()).filePath(QStringLiteral("Ostrin")));
}

// Finds the file whatever its case, also on a file system that tells "AMUTA.CSV" from "Amuta.csv".
// Without a match it returns the path with the asked name, so that leesBestand can report that
// file as missing.
QString CorvixBestand(const QString& map, const QString& naam)
{
    const QDir dir(map);
    for (const QString& gevonden : dir.entryList(QDir::Files))
        if (gevonden.compare(naam, Qt::CaseInsensitive) == 0)
            return dir.filePath(gevonden);
    return dir.filePath(naam);
}

// Both files are read and parsed before the first work table is created, so a read error leaves
// the tables as they were.
void InlezenCorvix(Database& db, const QString& map)
{
    const QString debiteuren = CorvixBestand(map, QStringLiteral("Debitr.csv"));
    const QString mutaties = CorvixBestand(map, QStringLiteral("Amuta.csv"));
    const CorvixInlezing in =
        LeesCorvix(leesBestand(debiteuren), leesBestand(mutaties), QFileInfo(debiteuren).fileName(),
                   QFileInfo(mutaties).fileName());
    SchrijfCorvixWerktabellen(db, in);
}

namespace
{

// Written in front of the invoice number in each ledger posting and searched for by
// CorvixWeigeringen. Changing it, or the kind below, would hide invoices already posted from that
// check.
const QString omschrijvingKop = QStringLiteral("CORVIX Factuurnr.: ");
const QString soortCorvix = QStringLiteral("CVX");

// The first column of a query as a set; duplicates fall together, which suits the membership tests
// it is used for.
QSet<int> getallen(Database& db, const QString& sql)
{
    QSet<int> s;
    Statement q(db, sql);
    for (q.exec(); q.next();)
        s.insert(q.value(0).toInt());
    return s;
}

} // namespace

// Gives all reasons why the invoices in the work tables cannot be processed; an empty list means
// they can. It changes nothing, so the form can call it before the question and VerwerkCorvix
// again before posting.
QStringList CorvixWeigeringen(Database& db)
{
    // Read in before: its open item, history or pending transfer rows are there, under any
    // debtor (an invoice of 0,00 leaves only ledger rows).
    QSet<int> ingelezen =
        getallen(db, QStringLiteral("SELECT m.FactNr FROM TempDbm m WHERE m.FactNr IN (SELECT "
                                    "Faktnr FROM DoorbDeb) OR m.FactNr IN (SELECT DmFaktnr FROM "
                                    "Debop) OR m.FactNr IN (SELECT HdFaktnr FROM DebHist)"));
    {
        Statement q(db,
                    QStringLiteral("SELECT DISTINCT Omschrijving FROM DoorbGbr WHERE "
                                   "DagboekSoort = ?"),
                    QStringLiteral("DoorbGbr"));
        for (q.exec({soortCorvix}); q.next();) {
            // The number is taken back out of the description: "CORVIX Factuurnr.: 1234" gives
            // 1234. A description with something else after the prefix is passed over.
            const QString o = q.value(0).toString();
            if (o.startsWith(omschrijvingKop))
                if (const auto n = rix::sys::tryStrToInt(o.mid(omschrijvingKop.size())))
                    ingelezen.insert(*n);
        }
    }
    // A debtor only in the file is good enough, as VerwerkCorvix adds it to Debprs before posting.
    const QSet<int> bekend = getallen(
        db, QStringLiteral("SELECT m.DebNr FROM TempDbm m WHERE m.DebNr IN (SELECT DebNr FROM "
                           "TempDeb) OR m.DebNr IN (SELECT DebiteurNummer FROM Debprs)"));

    struct Kop {
        int debNr, factNr;
        bool inEvenwicht;
    };
    QList<Kop> koppen;
    QHash<int, int> keren;
    {
        Statement q(db, QStringLiteral("SELECT DebNr, FactNr, Bedrag, BedrExcl, BedrBtwL, "
                                       "BedrBtwH FROM TempDbm ORDER BY DebNr, FactNr"));
        for (q.exec(); q.next();) {
            // The header's total must equal net plus low and high VAT as added up from the lines.
            // The comparison is exact, so a difference of 0,01 already counts.
            const Money som = q.money(3) + q.money(4) + q.money(5);
            koppen << Kop{q.value(0).toInt(), q.value(1).toInt(), q.money(2) == som};
            // Counted per invoice number over all debtors, as the table's key lets two debtors
            // share one. Each of them then gets the reason.
            ++keren[koppen.last().factNr];
        }
    }

    QStringList redenen;
    // The tests do not exclude each other: one invoice can give up to four reasons.
    for (const Kop& k : koppen) {
        const QString wie = QStringLiteral("Factuur %1, debiteur %2: ").arg(k.factNr).arg(k.debNr);
        if (ingelezen.contains(k.factNr))
            redenen << wie + QStringLiteral("al ingelezen");
        if (keren.value(k.factNr) > 1)
            redenen << wie + QStringLiteral("komt twee keer voor");
        if (!k.inEvenwicht)
            redenen << wie + QStringLiteral("niet in evenwicht");
        if (!bekend.contains(k.debNr))
            redenen << wie + QStringLiteral("debiteur onbekend");
    }
    // Ledger lines for which no header has both the same debtor and the same invoice number. A
    // NULL debtor equals nothing in SQL, so lines from before the first header turn up here as
    // well.
    Statement los(db,
                  QStringLiteral("SELECT g.FactNr, g.RegelNr FROM TempGrm g LEFT JOIN TempDbm m ON "
                                 "m.DebNr = g.DebNr AND m.FactNr = g.FactNr WHERE m.FactNr IS "
                                 "NULL ORDER BY g.FactNr, g.RegelNr, g.GrbNr"));
    for (los.exec(); los.next();)
        redenen << QStringLiteral("Factuur %1, regel %2: geen factuurkop")
                       .arg(los.value(0).toInt())
                       .arg(los.value(1).toInt());
    return redenen;
}

CorvixGeweigerd::CorvixGeweigerd(const QStringList& redenen)
    : std::runtime_error(tekst(redenen).toStdString()), melding_(tekst(redenen))
{
}

// With 32 reasons the first 30 are listed, followed by "... en nog 2"; with 30 or fewer that last
// line is left out.
QString CorvixGeweigerd::tekst(const QStringList& redenen)
{
    // A message box must fit the screen: the first ones and how many more.
    constexpr int Getoond = 30;
    QString t = QStringLiteral("Verwerken geweigerd, er is niets verwerkt:");
    for (qsizetype i = 0; i < redenen.size() && i < Getoond; ++i)
        t += u'\r' + redenen[i];
    if (redenen.size() > Getoond)
        t += QStringLiteral("\r... en nog %1").arg(redenen.size() - Getoond);
    return t;
}

// Posts the work tables: first the debtors, then a debtor row and ledger rows per invoice, then
// the ledger lines. The posting rows are gathered in memory and written together at the end. An
// exception on the way leaves before the commit.
void VerwerkCorvix(Database& db, const CorvixRekeningen& r)
{
    Transaction t(db);
    // again inside the transaction: another workstation may have read them in meanwhile
    if (const QStringList redenen = CorvixWeigeringen(db); !redenen.isEmpty())
        throw CorvixGeweigerd(redenen);

    {
        Statement lees(db, QStringLiteral("SELECT DebNr, Naam, Adres, PC, Plaats, TelNr FROM "
                                          "TempDeb ORDER BY DebNr"));
        // The update is tried first and a debtor is inserted only when it touched no row. An
        // existing debtor thus keeps its other fields, while a new one gets the fixed values in
        // the insert.
        Statement bij(db,
                      QStringLiteral("UPDATE Debprs SET Naam1 = ?, Adres1 = ?, PostKode = ?, "
                                     "Woonplaats = ?, DebiteurTelefoonnummer = ? WHERE "
                                     "DebiteurNummer = ?"),
                      QStringLiteral("Debprs"));
        Statement nieuw(
            db,
            QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1, Adres1, PostKode, "
                           "Woonplaats, DebiteurTelefoonnummer, Zoekveld1, Zoekveld2, Aanmanen, "
                           "%1, Factuurverzamelen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'J', 'J', "
                           "'Nooit')")
                .arg(Database::quoteName(QStringLiteral("BTW-plichtig"))),
            QStringLiteral("Debprs"));
        for (lees.exec(); lees.next();) {
            const int debNr = lees.value(0).toInt();
            QVariantList velden;
            // The five columns are read in the order in which both statements expect them; only
            // the place of the debtor number differs, last in the update and first in the insert.
            for (int i = 1; i <= 5; ++i)
                velden << lees.value(i).toString();
            bij.exec(velden + QVariantList{debNr});
            if (bij.numRowsAffected() > 0)
                continue;
            const QString naam = velden[0].toString();
            const QString plaats = velden[3].toString();
            // The search fields are the first six characters in capitals: "Rotterdam" becomes
            // "ROTTER".
            nieuw.exec(QVariantList{debNr} + velden +
                       QVariantList{naam.toUpper().left(6), plaats.toUpper().left(6)});
        }
    }

    rix::invoicing::DoorboekRijen rijen;
    // Fills what all ledger postings of this run have in common. Kind and description are also the
    // marks by which a later run recognises the invoice.
    const auto post = [&](const QString& rekening, const QDate& datum, int periode, int boekjaar,
                          const QString& type, Money bedrag, int factNr) {
        rix::invoicing::GbrPost p;
        p.rekening = rekening;
        p.datum = datum;
        p.periode = periode;
        p.boekjaar = boekjaar;
        p.type = type;
        p.bedrag = bedrag;
        p.bedragV = bedrag;
        p.dagboekkode = r.dagboek;
        p.dagboekSoort = soortCorvix;
        p.omschrijving = omschrijvingKop + QString::number(factNr);
        p.aantal = 0.0;
        return p;
    };

    // Runs on over all invoices and does not restart per invoice. If the first has a total and
    // high VAT only, it uses 1 and 2, and the next begins at 3.
    int volgnr = 0;
    {
        Statement q(db, QStringLiteral("SELECT DebNr, FactNr, Datum, Periode, Boekjaar, Bedrag, "
                                       "BedrExcl, BedrBtwL, BedrBtwH, Naam, Adres, PC, Plaats "
                                       "FROM TempDbm ORDER BY DebNr, FactNr"));
        for (q.exec(); q.next();) {
            const int debNr = q.value(0).toInt();
            const int factNr = q.value(1).toInt();
            const QDate datum = rix::sys::isoToDate(q.value(2).toString());
            const int periode = q.value(3).toInt();
            const int boekjaar = q.value(4).toInt();
            const Money bedrag = q.money(5);
            const Money btwL = q.money(7);
            const Money btwH = q.money(8);
            // An invoice of 0,00 gets no debtor row; its ledger rows are then the only trace that
            // it was read in.
            if (bedrag != Money()) {
                rix::invoicing::DoorbDebRij d;
                d.faktnr = factNr;
                d.debnr = debNr;
                d.faktDatum = datum;
                d.periode = periode;
                d.jaar = boekjaar;
                d.naam = q.value(9).toString();
                d.adres = q.value(10).toString();
                d.postkode = q.value(11).toString();
                d.woonplaats = q.value(12).toString();
                d.bedrExclBtw = q.money(6);
                d.btwL = btwL;
                d.btwH = btwH;
                d.bedrInclBtw = bedrag;
                d.bedrVreemdeVal = bedrag;
                d.omschrijving = d.naam;
                rijen.debiteur(d);
            }
            // a row of 0,00 is left out, its number still used
            const auto voeg = [&](const QString& rekening, const QString& type, Money b) {
                ++volgnr;
                if (b != Money())
                    rijen.grootboekApart(post(rekening, datum, periode, boekjaar, type, b, factNr),
                                         volgnr);
            };
            voeg(r.debiteuren, QStringLiteral("D"), bedrag);
            // A VAT amount of 0,00 does not reach voeg and so uses no number, unlike a total of
            // 0,00 just above.
            if (btwL != Money())
                voeg(r.btwLaag, QStringLiteral("C"), btwL);
            if (btwH != Money())
                voeg(r.btwHoog, QStringLiteral("C"), btwH);
        }
    }

    // The ledger lines are numbered from 1 again, apart from the rows made from the headers.
    volgnr = 0;
    {
        Statement q(db, QStringLiteral("SELECT FactNr, GrbNr, Datum, Periode, Boekjaar, Bedrag "
                                       "FROM TempGrm ORDER BY FactNr, RegelNr, GrbNr"));
        for (q.exec(); q.next();) {
            // Raised before the test on the amount, so a line of 0,00 leaves a gap: if the second
            // of three is zero, the rows get 1 and 3.
            ++volgnr;
            const Money bedrag = q.money(5);
            if (bedrag == Money())
                continue;
            rijen.grootboekApart(post(QString::number(q.value(1).toInt()),
                                      rix::sys::isoToDate(q.value(2).toString()),
                                      q.value(3).toInt(), q.value(4).toInt(), QStringLiteral("C"),
                                      bedrag, q.value(0).toInt()),
                                 volgnr);
        }
    }

    // Until here the postings exist only in memory. They are written in the same transaction as
    // the debtors, so the commit makes both final at once.
    rijen.pasToe(db);
    t.Commit();
}

} // namespace rix::clients::layouts

/*
 * Turns the fixed-column lines of eleven export files into table rows and stores them in one
 * transaction. Conversie::voerUit walks through conversieSoorten, decodes each line and hands it
 * to zetOm, which has zetRegelOm cut out the fields and then checks dates, required fields and
 * keys. Accepted rows wait in memory in a Doel per table; rejected ones go to the log of their
 * kind. Only when every kind has been read does schrijf send the waiting rows to the database, so
 * a stopped run stores nothing. The kinds that complete earlier rows depend on the order of the
 * list.
 */
#include "maintenance/conversie_regels.h"

#include "maintenance/logregel.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/messages.h"
#include "processing/processing.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <cerrno>
#include <functional>
#include <limits>

namespace rix::maintenance
{

using rix::sys::Money;

// One byte gives exactly one character, so the column positions used further on are the byte
// positions of the file.
QString decodeerWindows1252(const QByteArray& regel)
{
    // 0x80-0x9F differ from Latin-1; the five undefined bytes stay as their code.
    static const char16_t hoog[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString uit;
    uit.reserve(regel.size());
    for (const char c : regel) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0x80 takes hoog[0], the euro sign; 0xE9 lies outside the table and stays U+00E9, as
        // in Latin-1.
        uit += (b >= 0x80 && b <= 0x9F) ? QChar(hoog[b - 0x80]) : QChar(b);
    }
    return uit;
}

// Columns count from 1 and both ends belong to the result: columns 2 to 4 of "ABCDE" are "BCD". A
// line that ends inside the range gives the shorter rest, 4 to 9 being "DE", and one that ends
// before it gives an empty text.
QString kolommen(const QString& regel, int van, int tot)
{
    if (van < 1 || tot < van || van > regel.size())
        return {};
    return regel.mid(van - 1, tot - van + 1);
}

// Places a two-digit year in the hundred years from 50 before to 49 after the current year. In
// 2024 that is 1974 to 2073: 73 stays 2073, 74 first becomes 2074 and then 1974. The other branch
// works late in a century: in 2060, 05 gives 2005 and then 2105.
int eeuwjaar(int jj, const QDate& vandaag)
{
    int jaar = vandaag.year() / 100 * 100 + jj;
    if (jaar > vandaag.year() + 49)
        jaar -= 100;
    else if (jaar < vandaag.year() - 50)
        jaar += 100;
    return jaar;
}

// Accepts digits with blanks around them: " 0042" gives 42, while an empty text, a sign or a
// decimal point gives no value.
std::optional<qint64> getalUit(const QString& tekst)
{
    const QString t = tekst.trimmed();
    // Eighteen digits fit in a qint64 whatever they are, so the multiplication below cannot
    // overflow.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// The sign comes from its own column and the digits are cents: "-" with "000012345" is -123.45. An
// absent or blank sign counts as plus, any other character makes the amount invalid, and so do
// empty digits.
std::optional<Money> bedragUit(const QString& teken, const QString& cijfers)
{
    int factor = 1;
    if (teken == QLatin1String("-"))
        factor = -1;
    else if (!teken.isEmpty() && teken != QLatin1String("+") && teken != QLatin1String(" "))
        return std::nullopt;
    const std::optional<qint64> centen = getalUit(cijfers);
    if (!centen)
        return std::nullopt;
    return Money::fromCents(*centen * factor);
}

// Gives either a date or an error text, and in both cases a proposal in the form dd-mm-yyyy that
// corrigeerDatums can put before the user. In 2024 "991231" becomes "31-12-1999".
DatumUitkomst datumUit(const QString& jjmmdd, const QDate& vandaag)
{
    DatumUitkomst uit;
    const QString jj = kolommen(jjmmdd, 1, 2), mm = kolommen(jjmmdd, 3, 4),
                  dd = kolommen(jjmmdd, 5, 6);
    const std::optional<qint64> jaar = getalUit(jj);
    // With an unreadable or cut-off year the proposal still needs four digits to start from, so
    // "20" is put before whatever was in the columns.
    uit.voorstel = dd + u'-' + mm + u'-' +
                   (jaar && jj.size() == 2 ? QString::number(eeuwjaar(int(*jaar), vandaag))
                                           : QStringLiteral("20") + jj);
    // The lengths are checked as well, so a date from a line that was cut off is refused whatever
    // the parser makes of the shorter text.
    if (const auto d = rix::sys::tryStrToDate(uit.voorstel);
        d && jaar && jj.size() == 2 && mm.size() == 2 && dd.size() == 2)
        uit.datum = d;
    else
        uit.fout = QStringLiteral("'%1' is geen geldige datum").arg(uit.voorstel);
    return uit;
}

// The order is part of the design. Kinds 7, 8 and 9 complete the rows that kinds 2, 3 and 4 read,
// and share their table and log, so they must come later. The order of first mention also becomes
// the order in which the tables are written. The numbers select the branch in zetRegelOm.
const QList<ConversieSoort>& conversieSoorten()
{
    static const QList<ConversieSoort> soorten = {
        {1, "convbgrb", "Grtbkrk.DB", "LogRek.txt", false},
        {2, "convbdeb", "Debprs.DB", "LogDeb.txt", false},
        {3, "convbkre", "Credprs.DB", "LogCred.txt", false},
        {4, "convbdbm", "Debop.DB", "LogDebop.txt", false},
        {5, "convbkrm", "Credop.DB", "LogCredop.txt", false},
        {6, "convbgrm", "gmmut.DB", "LogGmmut.txt", false},
        {7, "convbdba", "Debprs.DB", "LogDeb.txt", true},
        {8, "convbkba", "Credprs.DB", "LogCred.txt", true},
        {9, "convbdbv", "Debop.DB", "LogDebop.txt", true},
        {10, "convbhd", "DebHist.db", "LogDebhist.txt", false},
        {11, "convbhk", "CredHist.db", "LogCredHist.txt", false},
    };
    return soorten;
}

namespace
{

// Fills the fields of one line, noting the first value that does not convert.
class Vuller
{
public:
    // The line and the result are held by reference; both must outlive this object.
    Vuller(const QString& regel, const QDate& vandaag, OmgezetteRegel& uit)
        : regel_(regel), vandaag_(vandaag), uit_(uit)
    {
    }
    QString k(int van, int tot) const { return kolommen(regel_, van, tot); }
    void tekst(const char* veld, int van, int tot)
    {
        // the blanks that pad a column to its width are no part of the value
        QString t = k(van, tot);
        // Only blanks at the end are dropped; leading blanks stay part of the text.
        while (t.endsWith(u' '))
            t.chop(1);
        uit_.velden.insert(QString::fromLatin1(veld), t);
    }
    void vast(const char* veld, const QVariant& waarde)
    {
        uit_.velden.insert(QString::fromLatin1(veld), waarde);
    }
    // A value that is not a number, or is above 2147483647, leaves the field out of the row rather
    // than setting it to zero. It is an error unless leegMag is set.
    void getal(const char* veld, int van, int tot, bool leegMag = false)
    {
        // the target fields are 32-bit integers
        if (const auto n = getalUit(k(van, tot)); n && *n <= std::numeric_limits<qint32>::max())
            vast(veld, *n);
        else if (!leegMag)
            fout(QStringLiteral("'%1' is geen geldige numerieke waarde").arg(k(van, tot)));
    }
    // Puts one amount in several fields. A sign column of 0 means the file has no sign for it, and
    // the amount is then positive. If the amount is invalid, none of the fields is set.
    void bedrag(std::initializer_list<const char*> velden, int teken, int van, int tot)
    {
        const auto m = bedragUit(teken ? k(teken, teken) : QString(), k(van, tot));
        if (!m) {
            fout(QStringLiteral("'%1%2' is geen geldig bedrag")
                     .arg(teken ? k(teken, teken) : QString(), k(van, tot)));
            return;
        }
        for (const char* v : velden)
            vast(v, QVariant::fromValue(*m));
    }
    // A bad date is kept apart from the other errors, because the user may still correct it; the
    // returned value lets the caller derive a period and year from a good one.
    std::optional<QDate> datum(const char* veld, int van, int tot)
    {
        const DatumUitkomst d = datumUit(k(van, tot), vandaag_);
        if (d.datum)
            vast(veld, *d.datum);
        else
            uit_.datumFouten.append({QString::fromLatin1(veld), d});
        return d.datum;
    }
    void fout(const QString& melding)
    {
        if (uit_.fout.isEmpty())
            uit_.fout = melding;
    }

private:
    const QString& regel_;
    QDate vandaag_;
    OmgezetteRegel& uit_;
};

// Just the one given character means "N". Anything else is "J", also the empty text of a line that
// ends before the column.
QString jn(const QString& kolom, const QChar nee)
{
    return kolom == QString(nee) ? QStringLiteral("N") : QStringLiteral("J");
}

} // namespace

// Works on the text alone, without database or dialogs. After an error the remaining columns are
// still read, so the result holds whatever could be converted and weiger can log it.
OmgezetteRegel zetRegelOm(int soort, const QString& regel, const QDate& vandaag)
{
    OmgezetteRegel uit;
    Vuller v(regel, vandaag, uit);
    switch (soort) {
    case 1:
        v.tekst("RekeningNummer", 3, 7);
        v.tekst("Omschrijving", 12, 41);
        v.tekst("ZoekKode", 68, 75);
        v.vast("Balanswinstverlies",
               v.k(11, 11) == u"1" ? QStringLiteral("Winst & Verlies") : QStringLiteral("Balans"));
        v.vast("SubTotaalrekening", jn(v.k(76, 76), u'0'));
        v.vast("Verdichten", jn(v.k(10, 10), u'0'));
        for (const char* veld : {"Aantallen", "Kostenplaatsrekening", "Kostendragerrekening"})
            v.vast(veld, QStringLiteral("N"));
        break;
    case 2:
    case 3:
        v.getal(soort == 2 ? "DebiteurNummer" : "CrediteurNummer", 3, 7);
        v.tekst("Naam1", 11, 41);
        v.tekst("Adres1", 42, 64);
        v.tekst("PostKode", 65, 71);
        v.tekst("Woonplaats", 72, 94);
        // Both files have the same layout up to this field; the search key then stands 30 columns
        // further on for creditors.
        soort == 2 ? v.tekst("Zoekveld1", 132, 137) : v.tekst("Zoekveld1", 162, 167);
        v.tekst("Zoekveld2", 72, 77);
        if (soort == 2)
            v.vast("Aanmanen", QStringLiteral("J"));
        break;
    case 4:
        v.getal("DmDebnr", 3, 7);
        v.getal("DmFaktnr", 11, 16);
        v.datum("DmFaktdat", 17, 22);
        v.bedrag({"DmBedr", "DmValBedr"}, 23, 24, 32);
        v.tekst("DmOmschr", 33, 47);
        // Six zeros stand for no payment date. The field is then left out, which spares the user a
        // question about an invalid date.
        if (v.k(50, 55) != QLatin1String("000000"))
            v.datum("DmDatLBet", 50, 55);
        v.bedrag({"DmBetBedr", "DmValBetBedr"}, 56, 57, 65);
        break;
    case 5:
        v.getal("CmCrednr", 3, 7);
        v.getal("CmFaktnr", 11, 16);
        v.datum("CmFaktdat", 17, 22);
        v.bedrag({"CmBedr", "CmValBedr"}, 23, 24, 32);
        v.tekst("CmOmschr", 35, 59);
        // Read without a sign and as hundredths, like an amount: "010000" becomes 100.00.
        v.bedrag({"CmValKoers"}, 0, 72, 77);
        break;
    case 6: {
        v.tekst("Rekeningnummer", 3, 7);
        const std::optional<QDate> datum = v.datum("Boekstukdatum", 11, 16);
        v.getal("Boekstuknr", 17, 22);
        v.getal("Volgnr", 23, 32);
        v.tekst("Boeksoort", 33, 35);
        v.getal("Dagboekkode", 44, 47);
        // Period "00" is replaced by the month of the document date, so 15 March gives 3. If that
        // date is invalid the period stays open here, and corrigeerDatums fills it from the
        // corrected date.
        if (v.k(48, 49) == QLatin1String("00")) {
            if (datum)
                v.vast("Periode", datum->month());
        } else {
            v.getal("Periode", 48, 49);
        }
        // The file's year column is not used; the book year follows the document date.
        if (datum)
            v.vast("Boekjaar", datum->year());
        // The sign decides the side of the entry: "+" is "D" and everything else "C". That is why
        // the amounts below are read without a sign.
        v.vast("Type", v.k(52, 52) == u"+" ? QStringLiteral("D") : QStringLiteral("C"));
        v.bedrag({"BedragNL", "BedragV"}, 0, 53, 63);
        v.tekst("Omschrijving", 64, 83);
        v.bedrag({"Aantal"}, 84, 85, 91);
        break;
    }
    case 7:
    case 8:
        // In the kinds from 7 on, the relation number stands in columns 1 to 5 instead of 3 to 7;
        // nummerVan follows the same division.
        v.getal(soort == 7 ? "DebiteurNummer" : "CrediteurNummer", 1, 5);
        v.tekst("BTW-nummer", 6, 19);
        v.tekst("Adres2", 20, 42);
        v.tekst(soort == 7 ? "DebiteurTelefoonnummer" : "CrediteurTelefoonnummer", 90, 104);
        v.tekst(soort == 7 ? "DebiteurFaxnummer" : "CrediteurFaxnummer", 105, 119);
        break;
    case 9:
        v.getal("DmDebnr", 1, 5);
        v.getal("DmFaktnr", 6, 11);
        // Kind 4 filled these fields with the same values as DmBedr and DmBetBedr. When this row
        // is merged into that one, the amounts here take their place.
        v.bedrag({"DmValBedr"}, 12, 13, 21);
        v.bedrag({"DmValBetBedr"}, 22, 23, 31);
        v.getal("DmValKode", 32, 33);
        break;
    case 10:
    case 11: {
        const bool deb = soort == 10;
        v.getal(deb ? "HdDebnr" : "HcCrednr", 1, 5);
        v.getal(deb ? "HdFaktnr" : "HcFaktnr", 6, 11);
        v.getal(deb ? "HdVolgNr" : "HcVolgNr", 12, 15);
        v.datum(deb ? "HdFaktdat" : "HcFaktdat", 16, 21);
        // Here the sign follows the digits: column 31 belongs to the amount in 22 to 30.
        v.bedrag({deb ? "HdBedr" : "HcBedr", deb ? "HdValBedr" : "HcValBedr"}, 31, 22, 30);
        v.tekst(deb ? "HdOmschr" : "HcOmschr", 32, 46);
        v.getal(deb ? "HdValKode" : "HcValKode", 47, 48, true); // only when it is a number
        break;
    }
    default:
        v.fout(QStringLiteral("Onbekende soort %1").arg(soort));
    }
    return uit;
}

// ---------------------------------------------------------------- the run

using rix::db::Database;
using rix::db::FieldType;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace conversietekst
{

// The lines are separated by a carriage return, as in the other dialog texts here; one row is
// counted as "1: regel" would read in Dutch, more rows take the plural.
QString gevuldVraag(const QList<QPair<QString, qint64>>& tabellen)
{
    QString t = QStringLiteral("De volgende tabellen bevatten al gegevens:");
    for (const auto& [tabel, aantal] : tabellen)
        t += QStringLiteral("\r%1: %2 %3")
                 .arg(tabel)
                 .arg(aantal)
                 .arg(aantal == 1 ? QStringLiteral("regel") : QStringLiteral("regels"));
    return t + QStringLiteral("\rDe conversie voegt haar gegevens daaraan toe; een regel met "
                              "een bestaande sleutel wordt niet geconverteerd.\rWilt u "
                              "doorgaan?");
}

QString mislukt(const QString& melding)
{
    return QStringLiteral("CONVERSIE MISLUKT! Er is niets opgeslagen: ") + melding;
}

QString misluktMelding(const QString& melding)
{
    return melding + QStringLiteral("\rDe conversie is niet opgeslagen; alle wijzigingen zijn "
                                    "teruggedraaid.");
}

} // namespace conversietekst

namespace
{

// Names are compared without regard to case, since the kinds and the catalogue may spell them
// differently. An unknown name gives null, and schrijf then leaves the field out.
const rix::db::FieldDef* veldDef(const rix::db::TableDef& def, const QString& naam)
{
    for (const rix::db::FieldDef& f : def.fields)
        if (f.name.compare(naam, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// A QVariantMap finds its keys by exact case, hence the search by hand. A field that was not
// filled gives an invalid QVariant.
QVariant veld(const QVariantMap& velden, const QString& naam)
{
    for (auto it = velden.begin(); it != velden.end(); ++it)
        if (it.key().compare(naam, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Used for the required fields: absent, null and empty text count as empty, a number 0 does not.
bool leeg(const QVariant& v)
{
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// A value as the layer stores it: dates ISO, text cut to its size, empty text as null.
QVariant opslagWaarde(const rix::db::FieldDef* f, const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (t.isEmpty())
            return {};
        // Text is cut here both for storing and for the key lookup in inDatabase, so the lookup
        // compares with the form a stored row has. Without a field definition the text keeps its
        // length.
        return f && f->type == FieldType::Text && f->size > 0 ? t.left(f->size) : t;
    }
    return v;
}

QString sleutelTekst(const QVariantList& sleutel)
{
    QStringList delen;
    for (const QVariant& v : sleutel)
        delen << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
    // The separator keeps composite keys apart: 1 with 23 and 12 with 3 would otherwise both read
    // "123".
    return delen.join(QChar(0x1e));
}

QString tabelSql(const QString& naam)
{
    return Database::quoteName(Database::sqlTableName(naam));
}

// A result is one line in the memo, while error texts may contain breaks.
QString zonderRegeleinden(QString t)
{
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

// The key name and number the messages of a kind give for a line.
QString nummerNaam(int soort)
{
    // These names serve the messages only and need not be the column's name: an open item of a
    // debtor is reported under "DebiteurNummer" although its field is DmDebnr.
    switch (soort) {
    case 1:
        return QStringLiteral("RekeningNummer");
    case 6:
        return QStringLiteral("Rekeningnummer");
    case 3:
    case 5:
    case 8:
    case 11:
        return QStringLiteral("CrediteurNummer");
    default:
        return QStringLiteral("DebiteurNummer");
    }
}

QString nummerVan(int soort, const QString& regel)
{
    // Taken from the raw line, so a number that failed to convert can still be shown.
    return soort <= 6 ? kolommen(regel, 3, 7) : kolommen(regel, 1, 5);
}

} // namespace

// Tables named by two kinds, such as Debprs, are counted once. Tables that do not exist are passed
// over and empty ones are not returned, so an empty list means there is nothing to ask.
QList<QPair<QString, qint64>> gevuldeDoeltabellen(Database& db)
{
    QList<QPair<QString, qint64>> uit;
    QSet<QString> gezien;
    for (const ConversieSoort& s : conversieSoorten()) {
        if (gezien.contains(s.tabel.toLower()))
            continue;
        gezien.insert(s.tabel.toLower());
        if (!db.TableExists(s.tabel))
            continue;
        const qint64 n =
            db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabelSql(s.tabel))
                .toLongLong();
        if (n > 0)
            uit.append({s.tabel, n});
    }
    return uit;
}

// Everything that is to happen to one table, held back until schrijf. The two indexes give the
// position of a key in their list, so rows may be appended but not removed or moved. Ledger
// entries are kept without an index.
struct Conversie::Doel {
    QString naam; // as the kinds name it
    const rix::db::TableDef* def = nullptr;
    QList<QVariantMap> nieuw;              // rows to insert, in their order
    QHash<QString, int> nieuwIndex;        // key -> row of nieuw
    QList<QVariantMap> bijwerken;          // stored rows completed: key and fields
    QHash<QString, int> bijwerkIndex;      // key -> row of bijwerken
    QHash<QString, bool> opgeslagen;       // keys looked up in the database
    std::unique_ptr<rix::db::Table> tabel; // for the log lines

    QVariantList sleutel(const QVariantMap& velden) const
    {
        QVariantList k;
        // Follows the order of the primary key in the catalogue, on which inDatabase relies when
        // it pairs names and values.
        for (const QString& f : def->primaryKey)
            k << veld(velden, f);
        return k;
    }
};

Conversie::Conversie(Database& db, const QString& bronMap, const QDate& vandaag)
    : db_(db), bron_(bronMap), vandaag_(vandaag)
{
}

Conversie::~Conversie()
{
    // The list owns the objects; doelPerNaam_ only points to them.
    qDeleteAll(doelen_);
}

Conversie::Doel& Conversie::doel(const QString& tabel)
{
    // A reference to the hash entry, so that the assignment below also registers the new object.
    // Lower case makes the spellings of a table meet in one Doel.
    Doel*& d = doelPerNaam_[tabel.toLower()];
    if (!d) {
        d = new Doel;
        d->naam = tabel;
        d->def = rix::db::Catalogue::find(tabel);
        if (!d->def)
            throw rix::db::TableMissingError(tabel);
        // The order of first use is the order of writing: relations come before their open items
        // and history.
        doelen_.append(d);
    }
    return *d;
}

void Conversie::resultaatRegel(const QString& regel)
{
    resultaat_ << regel;
    if (bijResultaat)
        bijResultaat(regel);
}

// Tells whether a key was in the table before this run's rows, which are not yet written. Answers
// are remembered, so a key that returns costs no second query; rows of the run itself must be
// looked up in nieuwIndex.
bool Conversie::inDatabase(const Doel& doel, const QVariantList& sleutel)
{
    const QString k = sleutelTekst(sleutel);
    auto it = doel.opgeslagen.find(k);
    if (it != doel.opgeslagen.end())
        return *it;
    QStringList voorwaarden;
    QVariantList binds;
    for (int i = 0; i < doel.def->primaryKey.size(); ++i) {
        voorwaarden << Database::quoteName(doel.def->primaryKey[i]) + QStringLiteral(" = ?");
        binds << opslagWaarde(veldDef(*doel.def, doel.def->primaryKey[i]), sleutel[i]);
    }
    const bool er =
        db_.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2")
                            .arg(tabelSql(doel.naam), voorwaarden.join(QStringLiteral(" AND "))),
                        binds)
            .toLongLong() > 0;
    // Remembering the answer does not change what the caller sees of the Doel, which is why it
    // goes through a const reference.
    const_cast<Doel&>(doel).opgeslagen.insert(k, er);
    return er;
}

// Reads everything first and writes afterwards; true means the transaction was committed. The
// buffers in doelen_ are not emptied at the start, so a run needs its own Conversie object, as
// Button1Click makes.
bool Conversie::voerUit()
{
    stop_ = false;
    resultaat_.clear();
    logs_.clear();
    logVolgorde_.clear();
    // Several kinds may share a log, LogDeb.txt for instance serving 2 and 7. It gets one entry,
    // and the files are written in the order of first mention.
    for (const ConversieSoort& s : conversieSoorten())
        if (!logVolgorde_.contains(s.log)) {
            logVolgorde_ << s.log;
            logs_[s.log] = {};
        }

    for (const ConversieSoort& s : conversieSoorten()) {
        if (bijSoort)
            bijSoort(s);
        Doel& d = doel(s.tabel);
        // The table stays open during the reading, because the log lines are made from its fields.
        // A completing kind finds it already open.
        if (!d.tabel) {
            d.tabel = std::make_unique<rix::db::Table>(&db_, s.tabel);
            d.tabel->Open();
        }
        // The heading of a shared log was already added by the earlier kind, so a completing kind
        // adds none.
        if (!s.aanvullend)
            logs_[s.log] << TableFieldNamesLine(*d.tabel);
        QString status = s.bestand + QStringLiteral(" -> ") + s.tabel;
        QFile bestand(QDir(bron_).filePath(s.bestand));
        // Cleared first, so that a code found after a failed open belongs to this file. If the
        // system left none, Qt's own error number is shown.
        errno = 0;
        if (!bestand.open(QIODevice::ReadOnly)) {
            const int code = errno ? errno : int(bestand.error());
            // A file that cannot be opened is reported and the run goes on with the next kind.
            status += QStringLiteral(" ! ERROR #%1 bij het openen").arg(code);
        } else {
            QList<QByteArray> regels = bestand.readAll().split('\n');
            bestand.close();
            // "a\nb\n" splits into three parts, the last of them empty; without this it would be
            // converted as a line.
            if (!regels.isEmpty() && regels.last().isEmpty())
                regels.removeLast(); // the last line's line break
            bool fouten = false;
            // The first line of the file is passed over, and the numbers in the messages count
            // from there: the second line is "regel 1". The stop flag is looked at before each
            // next line, so the line that caused the stop is still reported.
            for (int i = 1; i < regels.size() && !stop_; ++i) {
                QByteArray ruw = regels[i];
                // Lines may end in CR LF or in LF alone.
                if (ruw.endsWith('\r'))
                    ruw.chop(1);
                QString tekst;
                // False does not always mean that the line was refused: one with a corrected date
                // is kept, but is reported too.
                if (!zetOm(s, decodeerWindows1252(ruw), tekst)) {
                    fouten = true;
                    resultaatRegel(status + QStringLiteral(" ! ERROR fout op regel %1 : ").arg(i) +
                                   zonderRegeleinden(tekst));
                }
            }
            status += fouten ? QStringLiteral(" ! Er zaten fouten in dit bestand, controleer uw "
                                              "nieuwe gegevens!")
                             : QStringLiteral(" ...Ok");
        }
        resultaatRegel(status);
        // The rows waiting in memory are abandoned and schrijf is not reached. The logs are still
        // written, so the refused lines can be looked up.
        if (stop_) {
            resultaatRegel(conversietekst::Afgebroken);
            schrijfLogs();
            return false;
        }
    }

    try {
        schrijf();
    } catch (const std::exception& e) {
        // Both types carry their own message text; any other exception is shown by its what().
        const auto* fout = dynamic_cast<const rix::db::DatabaseError*>(&e);
        const auto* verwerk = dynamic_cast<const rix::processing::VerwerkFout*>(&e);
        const QString melding = fout      ? fout->message()
                                : verwerk ? verwerk->melding()
                                          : QString::fromUtf8(e.what());
        // The result line must stay on one line, while the dialog below shows the message with its
        // breaks.
        resultaatRegel(conversietekst::mislukt(zonderRegeleinden(melding)));
        schrijfLogs();
        MessageDlg(conversietekst::misluktMelding(melding), MsgType::Error);
        return false;
    }
    resultaatRegel(conversietekst::Voltooid);
    schrijfLogs();
    return true;
}

// Returns true when there is nothing to report. On false, tekst holds the message, and stop_ tells
// whether the user wants to end the run.
bool Conversie::zetOm(const ConversieSoort& soort, const QString& regel, QString& tekst)
{
    OmgezetteRegel r = zetRegelOm(soort.soort, regel, vandaag_);
    Doel& d = doel(soort.tabel);
    if (soort.aanvullend) {
        // The completing kinds read no dates, so a conversion error is the one thing to check
        // before the lookup.
        if (!r.fout.isEmpty()) {
            weiger(soort, regel, r, r.fout, tekst);
            return false;
        }
        const QVariantList sleutel = d.sleutel(r.velden);
        const QString k = sleutelTekst(sleutel);
        if (const auto it = d.nieuwIndex.find(k); it != d.nieuwIndex.end()) {
            // Fields that are already present are overwritten, the others added; the row is still
            // written as a single insert.
            d.nieuw[*it].insert(r.velden); // completes a row of this run
            return true;
        }
        // A row that exists neither in this run nor in the database cannot be completed. The line
        // is reported but not logged, and the run continues without asking.
        if (!inDatabase(d, sleutel)) {
            const QString melding =
                soort.soort == 7
                    ? QStringLiteral("Kan debiteur %1 niet vinden").arg(kolommen(regel, 1, 5))
                : soort.soort == 8
                    ? QStringLiteral("Kan crediteur %1 niet vinden").arg(kolommen(regel, 1, 5))
                    : QStringLiteral("Kan openstaande debiteur post %1:%2 niet vinden")
                          .arg(kolommen(regel, 1, 5), kolommen(regel, 6, 11));
            MessageDlg(melding, MsgType::Error);
            tekst = melding;
            return false;
        }
        // Several lines for one stored row are merged into a single update.
        auto rij = d.bijwerkIndex.find(k);
        if (rij == d.bijwerkIndex.end()) {
            rij = d.bijwerkIndex.insert(k, int(d.bijwerken.size()));
            d.bijwerken.append(QVariantMap());
        }
        d.bijwerken[*rij].insert(r.velden);
        return true;
    }

    bool goed = true;
    // a line rejected anyway asks for no date
    if (r.fout.isEmpty() && !r.datumFouten.isEmpty()) {
        // The line will be stored if the correction succeeds, yet the file has to be reported as
        // having had errors.
        goed = false;
        if (!corrigeerDatums(soort, regel, r, tekst))
            return false; // stopped
    }
    QString fout = r.fout;
    // Comes after the date correction, so a required date that was just entered counts as filled.
    // The first missing field gives the message.
    if (fout.isEmpty())
        for (const rix::db::FieldDef& f : d.def->fields)
            if (f.required && leeg(veld(r.velden, f.name))) {
                fout = rix::db::RequiredFieldError(f.name).message();
                break;
            }
    // Ledger entries are handed to GrootboekSchrijver together, and their key is not checked here.
    if (fout.isEmpty() && soort.soort != 6) {
        // a key read before in this run or stored already: the line's key violation
        const QVariantList sleutel = d.sleutel(r.velden);
        // The memory of this run is asked first, which saves a query for a repeated key.
        if (d.nieuwIndex.contains(sleutelTekst(sleutel)) || inDatabase(d, sleutel))
            fout = rix::db::KeyViolationError(d.naam).message();
    }
    if (!fout.isEmpty()) {
        weiger(soort, regel, r, fout, tekst);
        return false;
    }
    // The size before the append is the position the row is about to get; the completing kinds
    // find it through this index.
    if (soort.soort != 6)
        d.nieuwIndex.insert(sleutelTekst(d.sleutel(r.velden)), int(d.nieuw.size()));
    d.nieuw.append(r.velden);
    return goed;
}

// Asks for each invalid date until a valid one is entered, and puts it in the row. False means
// that the user ended the run; the rest of the dates then stays open.
bool Conversie::corrigeerDatums(const ConversieSoort& soort, const QString& regel,
                                OmgezetteRegel& r, QString& tekst)
{
    const QString nummer = QStringLiteral(" -> ") + nummerNaam(soort.soort) + QStringLiteral(": ") +
                           nummerVan(soort.soort, regel);
    for (const auto& [veldNaam, uitkomst] : r.datumFouten) {
        // An open item has two dates. The message for the second is added to that for the first,
        // where a plain assignment would lose it.
        if (soort.soort == 4 && veldNaam == QLatin1String("DmDatLBet"))
            tekst += QStringLiteral(" : ") + uitkomst.fout + nummer;
        else
            tekst = uitkomst.fout + nummer;
        for (;;) {
            const QString invoer =
                rix::ui::InputBox(QStringLiteral("Handmatige aanpassing"),
                                  QStringLiteral("Geef de juiste datum"), uitkomst.voorstel);
            if (const std::optional<QDate> datum = rix::sys::tryStrToDate(invoer)) {
                r.velden.insert(veldNaam, *datum);
                if (soort.soort == 6) {
                    // the year and an empty period follow the corrected document date
                    r.velden.insert(QStringLiteral("Boekjaar"), datum->year());
                    // A period that the file does give is kept, even when the corrected date falls
                    // in another month.
                    if (kolommen(regel, 48, 49) == QLatin1String("00"))
                        r.velden.insert(QStringLiteral("Periode"), datum->month());
                }
                tekst += QStringLiteral(" -> Gecorrigeerd");
                break;
            }
            // OK returns to the question with the same proposal; Cancel ends the whole run, not
            // just this line.
            if (MessageDlg(QStringLiteral("'%1' is geen geldige datum").arg(invoer) +
                               QStringLiteral("\r") + conversietekst::NietConverteren,
                           MsgType::Error, Buttons::OKCancel) != Button::OK) {
                stop_ = true;
                return false;
            }
        }
    }
    return true;
}

void Conversie::weiger(const ConversieSoort& soort, const QString& regel, const OmgezetteRegel& r,
                       const QString& fout, QString& tekst)
{
    // the record as far as it was filled goes to the kind's log
    Doel& d = doel(soort.tabel);
    rix::db::Table& t = *d.tabel;
    t.Append();
    for (auto it = r.velden.begin(); it != r.velden.end(); ++it)
        if (rix::db::Field* f = t.FindField(it.key())) {
            // A value the field refuses is left out of the log line, so that writing down one
            // error does not raise another.
            try {
                f->SetValue(it.value());
            } catch (const rix::db::DatabaseError&) {
            }
        }
    logs_[soort.log] << RecordValuesLine(t);
    // The appended record serves only to format the log line; cancelling it keeps it out of the
    // table.
    t.Cancel();

    const QString nummer = nummerVan(soort.soort, regel);
    QString achter = soort.soort == 1 ? QStringLiteral("-> ") : QStringLiteral(" -> ");
    achter += conversietekst::NietConverteren + QStringLiteral(" -> ") + nummerNaam(soort.soort) +
              QStringLiteral(": ") + nummer;
    QString kop = nummerNaam(soort.soort) + QStringLiteral(": ") + nummer;
    // Invoices are also identified by their number and date. The date is blank if it was the part
    // that could not be read.
    if (soort.soort == 4 || soort.soort == 5) {
        const QVariant datum = veld(r.velden, soort.soort == 4 ? QStringLiteral("DmFaktdat")
                                                               : QStringLiteral("CmFaktdat"));
        achter +=
            QStringLiteral(" Faktnr: ") + kolommen(regel, 11, 16) + QStringLiteral(" Fakdatum: ") +
            (datum.isValid() ? datum.toDate().toString(QStringLiteral("dd-MM-yyyy")) : QString());
    } else if (soort.soort == 9) {
        achter += QStringLiteral(" , FactuurNummer: ") + kolommen(regel, 6, 11);
        kop += QStringLiteral(" , FactuurNummer: ") + kolommen(regel, 6, 11);
    }
    // Added to the text, which may already tell of a date corrected earlier in the same line.
    tekst += fout + achter;
    // OK skips this line and goes on with the next; any other answer makes voerUit stop.
    if (MessageDlg(fout + QStringLiteral("\r") + conversietekst::NietConverteren +
                       QStringLiteral("\r") + kop,
                   MsgType::Error, Buttons::OKCancel) != Button::OK)
        stop_ = true;
}

// Stores the waiting rows in one transaction, table by table. Any exception leaves before the
// commit, and voerUit turns it into the message that nothing was saved.
void Conversie::schrijf()
{
    for (Doel* d : doelen_)
        d->tabel.reset(); // no read of the checks stays open beside the writes
    rix::db::Transaction transactie(db_);
    QHash<QString, std::shared_ptr<rix::db::Statement>> opdrachten;
    // Keeps one prepared statement per SQL text. Open items with and without a payment date have
    // different field lists, so they use two statements, each run for many rows. The number of
    // affected rows is returned for the updates.
    const auto voerUit = [&](const QString& sql, const QString& tabel, const QVariantList& binds) {
        std::shared_ptr<rix::db::Statement>& s = opdrachten[sql];
        if (!s)
            s = std::make_shared<rix::db::Statement>(db_, sql, tabel);
        s->exec(binds);
        return s->numRowsAffected();
    };
    for (Doel* d : doelen_) {
        // Ledger entries do not get a plain insert: they are built as Grootboekmutatie objects and
        // written by GrootboekSchrijver on the same database object, while the transaction is
        // open.
        if (d->def->name.compare(QLatin1String("gmmut"), Qt::CaseInsensitive) == 0) {
            QList<rix::processing::Grootboekmutatie> mutaties;
            for (const QVariantMap& v : d->nieuw) {
                rix::processing::Grootboekmutatie m;
                m.rekeningnummer = veld(v, QStringLiteral("Rekeningnummer")).toString();
                m.boekstukdatum = veld(v, QStringLiteral("Boekstukdatum")).toDate();
                m.boekstuknr = veld(v, QStringLiteral("Boekstuknr")).toLongLong();
                m.volgnr = veld(v, QStringLiteral("Volgnr")).toInt();
                m.dagboekkode = veld(v, QStringLiteral("Dagboekkode")).toInt();
                m.boekjaar = veld(v, QStringLiteral("Boekjaar")).toInt();
                m.periode = veld(v, QStringLiteral("Periode")).toInt();
                // The text is cut to its field size here, because these rows do not pass through
                // the insert below.
                m.boeksoort = rix::processing::tekstOfLeeg(
                    opslagWaarde(veldDef(*d->def, QStringLiteral("Boeksoort")),
                                 veld(v, QStringLiteral("Boeksoort"))));
                m.type = veld(v, QStringLiteral("Type")).toString();
                m.bedragNL = rix::processing::geldOfLeeg(veld(v, QStringLiteral("BedragNL")));
                m.bedragV = rix::processing::geldOfLeeg(veld(v, QStringLiteral("BedragV")));
                m.omschrijving = rix::processing::tekstOfLeeg(
                    opslagWaarde(veldDef(*d->def, QStringLiteral("Omschrijving")),
                                 veld(v, QStringLiteral("Omschrijving"))));
                m.aantal = rix::processing::getalOfLeeg(veld(v, QStringLiteral("Aantal")));
                mutaties << m;
            }
            rix::processing::GrootboekSchrijver(db_).schrijf(mutaties);
        } else {
            for (const QVariantMap& v : d->nieuw) {
                QStringList namen, vragen;
                QVariantList binds;
                // The map runs in the order of its keys, so rows with the same fields give the
                // same SQL text and share a statement.
                for (auto it = v.begin(); it != v.end(); ++it) {
                    const rix::db::FieldDef* f = veldDef(*d->def, it.key());
                    if (!f)
                        continue;
                    namen << Database::quoteName(f->name);
                    vragen << QStringLiteral("?");
                    binds << opslagWaarde(f, it.value());
                }
                voerUit(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabelSql(d->naam), namen.join(QStringLiteral(", ")),
                                 vragen.join(QStringLiteral(", "))),
                        d->naam, binds);
            }
            for (const QVariantMap& v : d->bijwerken) {
                QStringList zet, waar;
                QVariantList binds, sleutelBinds;
                for (auto it = v.begin(); it != v.end(); ++it) {
                    const rix::db::FieldDef* f = veldDef(*d->def, it.key());
                    if (!f)
                        continue;
                    // Key fields select the row and the others are set. Their values are gathered
                    // separately, since the placeholders of SET come before those of WHERE; the
                    // two lists are joined in that order.
                    const bool sleutel = d->def->primaryKey.contains(f->name, Qt::CaseInsensitive);
                    (sleutel ? waar : zet) << Database::quoteName(f->name) + QStringLiteral(" = ?");
                    (sleutel ? sleutelBinds : binds) << opslagWaarde(f, it.value());
                }
                // the row another workstation removed meanwhile is not completed silently
                if (voerUit(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(tabelSql(d->naam), zet.join(QStringLiteral(", ")),
                                     waar.join(QStringLiteral(" AND "))),
                            d->naam, binds + sleutelBinds) == 0)
                    throw rix::db::DatabaseError(QStringLiteral("Record/Key deleted."));
            }
        }
        // Called after each table but before the commit, so an exception from this callback also
        // undoes the tables already written.
        if (naSchrijven)
            naSchrijven(d->naam);
    }
    // The prepared statements are released first, so none is still open when the transaction is
    // committed.
    opdrachten.clear();
    transactie.Commit();
}

// Called at every end of voerUit, also after a stop or a failed write, since the logs stand
// outside the transaction.
void Conversie::schrijfLogs()
{
    for (const QString& naam : logVolgorde_) {
        const QString pad = QDir(bron_).filePath(naam);
        // An older log is replaced only when the new one is complete. A log that cannot be written
        // is reported as a result line, and the others still follow.
        QSaveFile f(pad);
        if (!f.open(QIODevice::WriteOnly) || f.write(logBytes(logs_.value(naam))) < 0 ||
            !f.commit())
            resultaatRegel(QStringLiteral("Het logbestand %1 kan niet worden geschreven.")
                               .arg(QDir::toNativeSeparators(pad)));
    }
}

} // namespace rix::maintenance

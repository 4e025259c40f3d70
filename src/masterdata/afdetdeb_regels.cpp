/*
 * Turns ranges of relations into a selection, and the selection into a mail merge file. A
 * Selectiebereik is built from two range texts; pasSelectieToe runs the relations past it and adds
 * the hits to a Selectielijst or takes them out. schrijfSelectie later looks the listed numbers up
 * again and writes their addresses. Both passes read through leesRelaties, whose number order the
 * writer depends on, while the list itself stays in text order. Debtors differ from creditors in
 * the test for inactive relations and in the quoting of values.
 */
#include "masterdata/afdetdeb_regels.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <vector>

namespace rix::masterdata
{

namespace
{

bool isDebiteur(Relatiesoort s)
{
    return s == Relatiesoort::Debiteur;
}

const RelatieKenmerken& kenmerken(Relatiesoort s)
{
    return RelatieKenmerken::van(s);
}

// The relations in number order with the fields `kolommen` (SQL expressions over d, the
// relation, a, its AanvDebp row, and l, its country), forward only.
rix::db::Statement leesRelaties(rix::db::Database& db, Relatiesoort soort, const QString& kolommen)
{
    const auto& k = kenmerken(soort);
    const QString nr = rix::db::Database::quoteName(k.nummerVeld);
    // The number comes first, so the fields in `kolommen` start at q.value(1).
    QString sql = QStringLiteral("SELECT d.%1, %2 FROM %3 d")
                      .arg(nr, kolommen, rix::db::Database::sqlTableName(k.tabel));
    // Joined only when a column asks for it, so a database without AanvDebp can still be read. The
    // left join keeps debtors that have no row there; their Aktief is null.
    if (kolommen.contains(QLatin1String("a.")))
        sql += QStringLiteral(" LEFT JOIN AanvDebp a ON a.DebiteurNummer = d.DebiteurNummer");
    // A relation whose country code is not in Landen stays in the result, with a null country
    // name.
    if (kolommen.contains(QLatin1String("l.")))
        sql += QStringLiteral(" LEFT JOIN Landen l ON l.Kode = d.LandKodeA");
    // schrijfSelectie walks its sorted numbers beside these rows and would miss relations in any
    // other order.
    sql += QStringLiteral(" ORDER BY d.%1").arg(nr);
    rix::db::Statement q(db, sql, k.tabel);
    q.exec();
    return q;
}

// Decides whether Aktief may be asked for. Creditors are ruled out before the database is
// consulted; without the table no debtor is seen as inactive.
bool debiteurMetAanvDebp(rix::db::Database& db, Relatiesoort soort)
{
    return isDebiteur(soort) && db.TableExists(QStringLiteral("AanvDebp"));
}

// Only N or n means inactive. An empty text, which is what a null becomes, counts as active.
bool inaktief(const QString& aktief)
{
    return aktief.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

// Spaces around the number are accepted: " 12 " gives 12. An empty text, "12a" or a value beyond
// 64 bits throws, with the text as typed in the message.
qint64 geheelGetal(const QString& tekst)
{
    bool ok = false;
    const qint64 n = tekst.trimmed().toLongLong(&ok);
    if (!ok)
        throw rix::db::ConversionError(
            QStringLiteral("'%1' is not a valid integer value").arg(tekst));
    return n;
}

// Appends one value as it goes into the file.
void voegWaardeToe(QString& uit, Relatiesoort soort, QStringView waarde)
{
    const bool aanhalingsteken = waarde.contains(QLatin1Char('"'));
    // Creditor values stay bare unless they would break the line.
    if (!isDebiteur(soort) && !aanhalingsteken && !waarde.contains(QLatin1Char(';')) &&
        !waarde.contains(QLatin1Char('\r')) && !waarde.contains(QLatin1Char('\n'))) {
        uit += waarde;
        return;
    }
    // Inner quotes are doubled: the debtor name Bar "Zon" becomes "Bar ""Zon""". A creditor called
    // Jansen; Zn is quoted for its semicolon, while plain Jansen is not. An empty debtor value
    // still gets its two quotes.
    uit += QLatin1Char('"');
    if (aanhalingsteken)
        uit += waarde.toString().replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        uit += waarde;
    uit += QLatin1Char('"');
}

} // namespace

// The positions match the SelectieOp enumerators (Postcode is 1 in both), so a change to one needs
// the same change in the other.
QStringList selectieOpItems()
{
    return {QStringLiteral("Nummer"), QStringLiteral("Postcode"), QStringLiteral("Zoekveld1"),
            QStringLiteral("Zoekveld2")};
}

SelectieOptie selectieOptie(Relatiesoort soort, SelectieOp op)
{
    const QString wie = isDebiteur(soort) ? QStringLiteral(" van de debiteur")
                                          : QStringLiteral(" van de Crediteur");
    switch (op) {
    case SelectieOp::Nummer:
        return {QStringLiteral("Nummer") + wie, QStringLiteral("1"), QStringLiteral("99999999"),
                false};
    case SelectieOp::Postcode:
        return {QStringLiteral("Postcode") + wie, QStringLiteral("0000 AA"),
                QStringLiteral("9999 ZZ"), false};
    // Ten spaces sort before digits and letters, so the range starts below any key of that length
    // made of those. Forcing upper case agrees with the comparison in Selectiebereik.
    case SelectieOp::Zoekveld1:
        return {QStringLiteral("Zoekveld1") + wie, QString(10, QLatin1Char(' ')),
                QStringLiteral("ZZZZZZZZZZ"), true};
    case SelectieOp::Zoekveld2:
        return {QStringLiteral("Zoekveld2") + wie, QString(10, QLatin1Char(' ')),
                QStringLiteral("ZZZZZZZZZZ"), true};
    }
    return {};
}

// Prepares the bounds once, so that past only has to compare. A bad number therefore throws before
// a single row is read. Postcodes stay exactly as typed.
Selectiebereik::Selectiebereik(Relatiesoort soort, SelectieOp op, const QString& van,
                               const QString& tot)
    : soort_(soort), op_(op), van_(van), tot_(tot)
{
    if (op_ == SelectieOp::Nummer) {
        vanNummer_ = geheelGetal(van);
        totNummer_ = geheelGetal(tot);
    } else if (op_ != SelectieOp::Postcode) {
        // past puts the relation's key in upper case as well; both sides must be converted for the
        // letter case not to matter.
        van_ = van_.toUpper();
        tot_ = tot_.toUpper();
    }
}

bool Selectiebereik::past(const ExportRelatie& r) const
{
    // Comes before the range test and holds for adding and removing alike, since pasSelectieToe
    // uses this one method for both.
    if (isDebiteur(soort_) && inaktief(r.aktief))
        return false;
    switch (op_) {
    case SelectieOp::Nummer:
        return vanNummer_ <= r.nummer && r.nummer <= totNummer_;
    // Whole texts are compared, unlike the search fields: with 2000 as upper bound, 2000 AB sorts
    // after it and falls outside.
    case SelectieOp::Postcode:
        // Character by character, letter case counting.
        return van_.compare(r.postkode, Qt::CaseSensitive) <= 0 &&
               r.postkode.compare(tot_, Qt::CaseSensitive) <= 0;
    case SelectieOp::Zoekveld1:
    case SelectieOp::Zoekveld2: {
        // The key is cut to the length of each bound, so a short bound works as a prefix. With B
        // to C, CORNELIS is cut to C and falls inside; compared whole it would sort after C. An
        // empty bound excludes nothing.
        const QString sleutel =
            (op_ == SelectieOp::Zoekveld1 ? r.zoekveld1 : r.zoekveld2).toUpper();
        return sleutel.left(van_.size()).compare(van_) >= 0 &&
               sleutel.left(tot_.size()).compare(tot_) <= 0;
    }
    }
    return false;
}

// The binary search gives both the duplicate test and the place to insert, which keeps the text
// order that the other methods rely on.
bool Selectielijst::voegToe(const QString& nummer)
{
    const auto it = std::lower_bound(nummers_.begin(), nummers_.end(), nummer);
    if (it != nummers_.end() && *it == nummer)
        return false;
    nummers_.insert(it, nummer);
    return true;
}

bool Selectielijst::haalWeg(const QString& nummer)
{
    const auto it = std::lower_bound(nummers_.begin(), nummers_.end(), nummer);
    if (it == nummers_.end() || *it != nummer)
        return false;
    nummers_.erase(it);
    return true;
}

bool Selectielijst::bevat(const QString& nummer) const
{
    return std::binary_search(nummers_.begin(), nummers_.end(), nummer);
}

// Sorts its own copy of the numbers and merges that with the list in one pass; std::set_union
// needs both sides in the same text order.
void Selectielijst::voegToe(QStringList nummers)
{
    std::sort(nummers.begin(), nummers.end());
    QStringList samen;
    samen.reserve(nummers_.size() + nummers.size());
    std::set_union(nummers_.begin(), nummers_.end(), nummers.begin(), nummers.end(),
                   std::back_inserter(samen));
    // set_union keeps repeats from within one input: a list holding 10 joined with 9, 9 gives 10,
    // 9, 9. Dropping equal neighbours leaves each number once.
    samen.erase(std::unique(samen.begin(), samen.end()), samen.end());
    nummers_ = std::move(samen);
}

// Numbers that are not in the list are ignored. Repeats in the argument do no harm, because the
// list holds each number once.
void Selectielijst::haalWeg(QStringList nummers)
{
    std::sort(nummers.begin(), nummers.end());
    QStringList rest;
    rest.reserve(nummers_.size());
    std::set_difference(nummers_.begin(), nummers_.end(), nummers.begin(), nummers.end(),
                        std::back_inserter(rest));
    nummers_ = std::move(rest);
}

QString Selectielijst::aantalTekst() const
{
    return QString::number(aantal()) + QStringLiteral(" geselecteerd");
}

// The range is tested here and not in SQL, so the prefix and letter case rules of past hold
// whatever sort order the database uses.
void pasSelectieToe(rix::db::Database& db, Relatiesoort soort, const Selectiebereik& bereik,
                    Selectielijst& lijst, bool erbij, const Voortgang& voortgang)
{
    const bool metAanv = debiteurMetAanvDebp(db, soort);
    const auto& k = kenmerken(soort);
    // the count only feeds the progress
    const int totaal = voortgang
                           ? db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1")
                                                .arg(rix::db::Database::sqlTableName(k.tabel)))
                                 .toInt()
                           : 0;
    rix::db::Statement q =
        leesRelaties(db, soort,
                     metAanv ? QStringLiteral("d.PostKode, d.Zoekveld1, d.Zoekveld2, "
                                              "a.Aktief")
                             : QStringLiteral("d.PostKode, d.Zoekveld1, d.Zoekveld2"));
    // Collected first: a range that cannot be read leaves the list as it was.
    QStringList getroffen;
    int gedaan = 0;
    ExportRelatie r;
    while (q.next()) {
        r.nummer = q.value(0).toInt();
        r.postkode = q.value(1).toString();
        r.zoekveld1 = q.value(2).toString();
        r.zoekveld2 = q.value(3).toString();
        // Column 4 exists only when Aktief was selected. The empty text used otherwise counts as
        // active.
        r.aktief = metAanv ? q.value(4).toString() : QString();
        if (bereik.past(r))
            getroffen << QString::number(r.nummer);
        if (voortgang)
            voortgang(++gedaan, totaal);
    }
    if (erbij)
        lijst.voegToe(std::move(getroffen));
    else
        lijst.haalWeg(std::move(getroffen));
}

bool exporterenMogelijk(const Selectielijst& lijst, const QString& brief)
{
    return lijst.aantal() > 0 && !brief.isEmpty();
}

QString selectieBestand()
{
    return QDir(rix::sys::Paths::exportFolder()).filePath(QStringLiteral("SELECTIE.TXT"));
}

// Applies the same quoting as the lines in the file, without separator, line end or encoding.
QString exportWaarde(Relatiesoort soort, const QString& waarde)
{
    QString uit;
    voegWaardeToe(uit, soort, waarde);
    return uit;
}

namespace
{

// Appends a line in Windows-1252: text that is ASCII or Latin-1 above 0x9F (nearly every
// address) is the same byte, anything else goes through the encoder.
void voegRegelToe(QByteArray& uit, QStringView regel, QStringEncoder& encoder)
{
    // 0x80 to 0x9F is left out because Windows-1252 has other characters there. é (U+00E9) is
    // copied as byte E9; one € (U+20AC) sends the whole line through the encoder.
    const bool direct = std::all_of(regel.begin(), regel.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 || (u >= 0xA0 && u <= 0xFF);
    });
    if (direct) {
        const qsizetype begin = uit.size();
        // grown by doubling: resize alone allocates no more than it is asked
        if (uit.capacity() < begin + regel.size() + 2)
            uit.reserve(2 * (begin + regel.size() + 2));
        uit.resize(begin + regel.size());
        char* p = uit.data() + begin;
        for (QChar c : regel)
            *p++ = char(c.unicode());
    } else {
        uit += encoder.encode(regel);
    }
    uit += "\r\n";
}

} // namespace

ExportResultaat schrijfSelectie(rix::db::Database& db, Relatiesoort soort,
                                const Selectielijst& lijst, const QString& pad)
{
    const bool metAanv = debiteurMetAanvDebp(db, soort);
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile bestand(pad);
    // Opened before any row is read, so a file that cannot be opened is reported without a query
    // for addresses. Opening also empties the old file.
    if (!bestand.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return ExportResultaat::InGebruik;

    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        encoder = QStringEncoder(QStringEncoder::Latin1);

    // The relations come in number order, the file follows the list (text order): each
    // selected number with its place in the list, in number order, walked beside the rows.
    // A list entry that is not a number as the relation's own text matches no relation.
    struct Plaats {
        int nummer;
        int plek;
    };
    std::vector<Plaats> gekozen;
    gekozen.reserve(size_t(lijst.aantal()));
    for (int i = 0; i < lijst.aantal(); ++i) {
        const QString& tekst = lijst.nummers().at(i);
        bool ok = false;
        const int nummer = tekst.toInt(&ok);
        // "007" parses as 7, but 7 is written back as "7", so that entry gets no line.
        if (ok && QString::number(nummer) == tekst)
            gekozen.push_back({nummer, i});
    }
    // A list of 10, 9 becomes 9 (plek 1), 10 (plek 0), the order in which the rows arrive.
    std::sort(gekozen.begin(), gekozen.end(),
              [](const Plaats& a, const Plaats& b) { return a.nummer < b.nummer; });

    // Each written line's bytes, kept in one block; per place in the list where it starts
    // (-1: no line).
    QByteArray regels;
    // Offsets and not pointers, because regels can move in memory as it grows.
    std::vector<std::pair<qsizetype, qsizetype>> waar(size_t(lijst.aantal()), {-1, 0});
    rix::db::Statement q =
        leesRelaties(db, soort,
                     QStringLiteral("d.Naam1, d.Adres1, d.PostKode, d.Woonplaats, l.Omschrijving") +
                         (metAanv ? QStringLiteral(", a.Aktief") : QString()));
    const QChar scheiding = QLatin1Char(';');
    QString regel;
    auto volgende = gekozen.cbegin();
    // The selection is tested before q.next(), so reading stops once the last chosen number has
    // been handled.
    while (volgende != gekozen.cend() && q.next()) {
        const int nummer = q.value(0).toInt();
        // Passes over chosen numbers whose relation no longer exists; their place keeps -1.
        while (volgende != gekozen.cend() && volgende->nummer < nummer)
            ++volgende;
        if (volgende == gekozen.cend() || volgende->nummer != nummer)
            continue;
        const int plek = volgende->plek;
        // Moved on before the Aktief test, so an inactive debtor uses up its entry too and its
        // place keeps -1.
        ++volgende;
        if (metAanv && inaktief(q.value(6).toString()))
            continue;
        regel.clear();
        // Values 1 to 5 follow the order of the header: name, address, postcode, town, country.
        // Value 0 is the number and 6 is Aktief, which is not written.
        for (int i = 1; i <= 5; ++i) {
            if (i > 1)
                regel += scheiding;
            voegWaardeToe(regel, soort, q.value(i).toString());
        }
        const qsizetype begin = regels.size();
        voegRegelToe(regels, regel, encoder);
        // For the list 10, 9 the line of 9 is stored first, yet the loop over waar writes it
        // second.
        waar[size_t(plek)] = {begin, regels.size() - begin};
    }

    // Quoted for debtors just as their values are, and written even when no line follows.
    const QString kop = isDebiteur(soort)
                            ? QStringLiteral("\"Naam\";\"Adres\";\"PostKode\";\"Plaats\";\"Land\"")
                            : QStringLiteral("Naam;Adres;PostKode;Plaats;Land");
    QByteArray kopRegel;
    voegRegelToe(kopRegel, kop, encoder);
    bool geschreven = bestand.write(kopRegel) == kopRegel.size();
    // the lines straight from their block (the file buffers them)
    for (const auto& [begin, lengte] : waar)
        if (geschreven && begin >= 0)
            geschreven = bestand.write(regels.constData() + begin, lengte) == lengte;
    // The file is buffered, so a full disk may show up only at the flush; without that test the
    // export could report success too early.
    if (!geschreven || !bestand.flush())
        throw rix::db::DatabaseError(bestand.errorString());
    bestand.close();
    return ExportResultaat::Geschreven;
}

QString inGebruikMelding()
{
    return QStringLiteral("Het uitvoerbestand voor uw selectie is in gebruik. Waarschijnlijk moet "
                          "u eerst uw tekstverwerker sluiten.");
}

QString briefNietGeopendMelding(const QString& brief)
{
    return QStringLiteral("De brief ") + brief + QStringLiteral(" kan niet worden geopend.");
}

} // namespace rix::masterdata

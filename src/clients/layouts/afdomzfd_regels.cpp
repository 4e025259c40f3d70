/*
 * Builds the Frendel export in a work table and turns that into a file. VulFrendel creates
 * TmpOmzFD and fills it from the current and the historical orders, with one statement per source
 * and a row by row fallback when keys clash. FrendelBestand then reads the table in key order and
 * returns the file contents as bytes, which SchrijfFrendelBestand puts on disk. The remaining
 * functions keep the file path and GrossierID in the FREN section of fac.ini.
 */
#include "clients/layouts/afdomzfd_regels.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/sys/codepage.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <QSaveFile>

namespace rix::clients::layouts
{

using namespace rix::db;

// The key is delivery date, order number and line number. An order present in both sources with
// the same date therefore clashes, which is what VulFrendel's fallback handles.
TableDef FrendelWerktabel()
{
    TableDef t{"TmpOmzFD",
               {dateField("AfleverDatum", true), intField("Ordernummer", true),
                intField("Regelnummer", true), intField("DebiteurNummer"),
                textField("DebiteurNaam", 40), textField("DebiteurAdres", 40),
                textField("DebiteurPostKode", 7), textField("DebiteurPlaats", 40),
                textField("ArtNr", 20), textField("Omschrijving", 40), textField("EANProdCode", 13),
                floatField("Aantal")},
               {"AfleverDatum", "Ordernummer", "Regelnummer"},
               {}};
    t.workTable = true;
    return t;
}

namespace
{

QString naam(const QString& tabel)
{
    return Database::quoteName(Database::sqlTableName(tabel));
}

const QString fren = QStringLiteral("FREN");

// The twelve placeholders follow the column list; schrijfEenVoorEen has to build its rows in
// exactly this order.
QString invoegen()
{
    return QStringLiteral("INSERT INTO TmpOmzFD (AfleverDatum, Ordernummer, Regelnummer, "
                          "DebiteurNummer, DebiteurNaam, DebiteurAdres, DebiteurPostKode, "
                          "DebiteurPlaats, ArtNr, Omschrijving, EANProdCode, Aantal) VALUES (?, "
                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

} // namespace

namespace
{

// The characters QString::trimmed drops: a code of only these is no code.
QString witruimte()
{
    // Handed to SQL's trim in VulFrendel, so that the single statement rejects the same blank
    // codes as the trimmed() test in schrijfEenVoorEen. A character missing here would make the
    // two ways select different lines.
    QString w = QStringLiteral(" \t\n\v\f\r");
    for (char16_t c : {0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000})
        w += QChar(c);
    // The run of eleven Unicode spaces from U+2000 up to and including U+200A.
    for (char16_t c = 0x2000; c <= 0x200A; ++c)
        w += QChar(c);
    return w;
}

// A source's lines one by one in key order, each written on its own so a row whose key is
// already there is reported and dropped, the others kept.
void schrijfEenVoorEen(Database& db, const QString& kop, const QString& regel,
                       const QVariantList& periode, const std::function<void(const QString&)>& fout,
                       const std::function<void()>& voortgang)
{
    // Everything is read before the first insert, so the query is finished by the time writing
    // starts.
    QList<QVariantList> rijen;
    // Headers with 2, 0 and 3 usable lines give 2, 2, 5. The middle one writes nothing but still
    // counts as a step.
    QList<int> kopEinden; // after which row each header ends, for the progress
    // LEFT JOINs keep headers without lines or without a product code in the result. They yield no
    // row, but progress has to count them because VulFrendel's total counts headers too.
    Statement q(db, QStringLiteral(
                        "SELECT h.Nummer, h.Afleverdatum, r.VolgNummer, h.DebiteurNummer, "
                        "h.DebiteurNaam, h.DebiteurAdres, h.DebiteurPostKode, h.DebiteurPlaats, "
                        "r.ArtikelNummer, r.ArtikelOmschrijving, e.EANProdKode, r.Aantal FROM %1 "
                        "h LEFT JOIN %2 r ON r.Nummer = h.Nummer LEFT JOIN %3 e ON e.Kode = "
                        "r.ArtikelNummer WHERE h.Afleverdatum >= ? AND h.Afleverdatum <= ? ORDER "
                        "BY h.Afleverdatum, h.DebiteurNummer, h.Nummer, r.VolgNummer")
                        .arg(naam(kop), naam(regel), naam(QStringLiteral("ArtEan"))));
    q.exec(periode);
    bool meer = q.next();
    while (meer) {
        const qint64 nummer = q.value(0).toLongLong();
        // Takes the lines of one header together: the inner loop moves on until the order number
        // changes, and meer tells the outer loop whether q already stands on the next header's
        // first line.
        do {
            // Column 10 is the product code and column 2 the line number, the same two conditions
            // as in the WHERE of VulFrendel's statement.
            if (!q.value(10).toString().trimmed().isEmpty() && !q.value(2).isNull()) {
                // the date and the number, then the columns as read, the article as text
                QVariantList rij{rix::sys::isoToDate(q.value(1).toString()), nummer};
                // The query gives number and date, the insert wants date and number, so those two
                // are placed by hand. Columns 2 to 11 already match; the article number at 8
                // becomes text, as the CAST does in the single statement.
                for (int i = 2; i < 12; ++i)
                    rij << (i == 8 ? QVariant(q.value(i).toString()) : q.value(i));
                rijen << rij;
            }
            meer = q.next();
        } while (meer && q.value(0).toLongLong() == nummer);
        kopEinden << int(rijen.size());
    }
    q.finish();

    Statement schrijf(db, invoegen(), QStringLiteral("TmpOmzFD"));
    int rij = 0;
    for (int einde : kopEinden) {
        for (; rij < einde; ++rij) {
            // Only a key violation is absorbed here. Any other error leaves the function and ends
            // VulFrendel before its commit.
            try {
                db.guardedWrite([&] { schrijf.exec(rijen[rij]); });
            } catch (const KeyViolationError& e) {
                if (fout)
                    fout(e.message());
            }
        }
        if (voortgang)
            voortgang();
    }
}

} // namespace

// Both dates are included in the period. Each callback may be empty: fout gets the message of a
// dropped line, totaal the number of headers once before filling starts, and voortgang one call
// per header.
void VulFrendel(Database& db, const QDate& vanaf, const QDate& totEnMet,
                const std::function<void(const QString&)>& fout,
                const std::function<void(int)>& totaal, const std::function<void()>& voortgang)
{
    const QVariantList periode{vanaf, totEnMet};
    const std::pair<QString, QString> bronnen[] = {
        {QStringLiteral("facthfd"), QStringLiteral("factrgl")},
        {QStringLiteral("HFacthfd"), QStringLiteral("HFactrgl")}};
    int koppen[2] = {0, 0};
    // The counts serve only the progress, so they are skipped when nobody listens. With 40 current
    // and 60 historical headers totaal gets 100, followed by 40 and then 60 steps.
    if (totaal || voortgang) {
        for (int i = 0; i < 2; ++i)
            koppen[i] = db.SelectValue(QStringLiteral("SELECT COUNT(*) AS Aantal FROM %1 WHERE "
                                                      "Afleverdatum >= ? AND Afleverdatum <= ?")
                                           .arg(naam(bronnen[i].first)),
                                       periode)
                            .toInt();
        if (totaal)
            totaal(koppen[0] + koppen[1]);
    }

    db.CreateWorkTable(FrendelWerktabel());
    // Covers both sources, so an error other than a key clash in the second also discards the
    // lines of the first.
    Transaction t(db);
    // Each source in one statement, the current orders first. A key already there (an order
    // in both) undoes that source's statement; it then goes row by row to report each one.
    for (int i = 0; i < 2; ++i) {
        const auto& [kop, regel] = bronnen[i];
        try {
            // A transaction within t for this source alone. It goes out of scope before the catch
            // block runs, so the failed insert is already undone when the row by row pass starts
            // and its own rows don't clash with leftovers.
            Transaction bron(db);
            // Inner joins suffice here because progress doesn't come from the result; lines
            // without an article code match drop out by themselves.
            db.Execute(QStringLiteral(
                           "INSERT INTO TmpOmzFD (AfleverDatum, Ordernummer, "
                           "Regelnummer, DebiteurNummer, DebiteurNaam, DebiteurAdres, "
                           "DebiteurPostKode, DebiteurPlaats, ArtNr, Omschrijving, "
                           "EANProdCode, Aantal) SELECT h.Afleverdatum, h.Nummer, r.VolgNummer, "
                           "h.DebiteurNummer, h.DebiteurNaam, h.DebiteurAdres, "
                           "h.DebiteurPostKode, h.DebiteurPlaats, CAST(r.ArtikelNummer "
                           "AS VARCHAR(20)), r.ArtikelOmschrijving, e.EANProdKode, "
                           "r.Aantal FROM %1 h JOIN %2 r ON r.Nummer = h.Nummer JOIN "
                           "%3 e ON e.Kode = r.ArtikelNummer WHERE h.Afleverdatum >= ? "
                           "AND h.Afleverdatum <= ? AND r.VolgNummer IS NOT NULL AND "
                           "trim(e.EANProdKode, ?) <> ''")
                           .arg(naam(kop), naam(regel), naam(QStringLiteral("ArtEan"))),
                       {vanaf, totEnMet, witruimte()});
            bron.Commit();
        } catch (const KeyViolationError&) {
            schrijfEenVoorEen(db, kop, regel, periode, fout, voortgang);
            // The fallback has already reported a step per header; going on to the loop below
            // would count this source twice.
            continue;
        }
        // One statement gives no progress while it runs, so the steps of its headers follow
        // together afterwards.
        if (voortgang)
            for (int k = 0; k < koppen[i]; ++k)
                voortgang();
    }
    t.Commit();
}

namespace
{

// Replaces the field separator and line breaks by spaces, so that a value can't start a new field
// or line: "A;B" becomes "A B". Without trimmen, spaces at the ends are kept.
QString schoon(QString waarde, bool trimmen)
{
    for (QChar& c : waarde)
        if (c == u';' || c == u'\r' || c == u'\n')
            c = u' ';
    return trimmen ? waarde.trimmed() : waarde;
}

// dd/mm/yyyy whatever the program's date separator
QString datum(const QDate& d)
{
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

} // namespace

// Needs the table from VulFrendel, before the form drops it. An empty table gives empty contents,
// without a header line.
QByteArray FrendelBestand(Database& db, const QString& grossierId)
{
    QString tekst;
    Statement q(db, QStringLiteral("SELECT DebiteurNummer, DebiteurNaam, DebiteurAdres, "
                                   "DebiteurPostKode, DebiteurPlaats, ArtNr, Omschrijving, "
                                   "EANProdCode, Aantal, Ordernummer, AfleverDatum FROM TmpOmzFD "
                                   "ORDER BY AfleverDatum, Ordernummer, Regelnummer"));
    for (q.exec(); q.next();) {
        // The order of these values is the column order of the file and differs from the table's.
        // The article number passes through a number, so "00123" becomes 123 and a text that isn't
        // a number becomes 0.
        const QStringList velden{
            schoon(grossierId, false),
            q.value(0).toString(),
            schoon(q.value(1).toString(), true),
            schoon(q.value(2).toString(), true),
            schoon(q.value(3).toString(), true),
            schoon(q.value(4).toString(), true),
            QString::number(q.value(5).toString().trimmed().toLongLong()),
            schoon(q.value(6).toString(), true),
            schoon(q.value(7).toString(), true),
            rix::sys::formatFloat(QStringLiteral("0"), q.value(8).toDouble()),
            q.value(9).toString(),
            datum(rix::sys::isoToDate(q.value(10).toString())),
        };
        // Each value gets a separator after it, the last one included, so a line of twelve values
        // ends in ";" before its line break.
        for (const QString& v : velden)
            tekst += v + u';';
        tekst += QStringLiteral("\r\n");
    }
    return rix::sys::toWindows1252(tekst);
}

// Without a BESTAND entry the path falls back to OOD.CSV in the export folder.
QString FrendelPad()
{
    return rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("fac.ini")))
        .readString(fren, QStringLiteral("BESTAND"),
                    QDir(rix::sys::Paths::exportFolder()).filePath(QStringLiteral("OOD.CSV")));
}

QString LeesGrossierId()
{
    return rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("fac.ini")))
        .readString(fren, QStringLiteral("GROSSIERID"));
}

void SchrijfGrossierId(const QString& id)
{
    rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("fac.ini")))
        .writeString(fren, QStringLiteral("GROSSIERID"), id);
}

// Returns nothing on success and the error text on failure; the caller tests for the presence of a
// value.
std::optional<QString> SchrijfFrendelBestand(const QString& pad, const QByteArray& inhoud)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so an existing
    // file survives a failed write.
    QSaveFile f(pad);
    // Evaluated from left to right: a failed open skips the write, and a short write skips the
    // commit.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size() || !f.commit()) {
        // Taken before cancelWriting, so that the text belongs to the step that failed.
        const QString reden = f.errorString();
        f.cancelWriting();
        return reden;
    }
    return std::nullopt;
}

} // namespace rix::clients::layouts

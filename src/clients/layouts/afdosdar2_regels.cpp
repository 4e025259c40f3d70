/*
 * Reads the turnover statistics OSDEBAR within the typed limits and sums them, either per debtor
 * and article into a list or per article into the work table Temptab. Both ways collect their
 * limits in Voorwaarden, which keeps the SQL conditions and the bound values in step. The list is
 * summed row by row here and relies on the sort order of its query. The work table is summed by
 * the engine, held in memory, filtered on brand with binnen and only then written.
 */
#include "clients/layouts/afdosdar2_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/formats.h"

#include <QHash>

namespace rix::clients::layouts
{

using namespace rix::db;
using rix::sys::Money;

namespace
{

// Table names cannot be bound as values, so each goes into the SQL text through this mapping and
// quoting.
QString naam(const QString& tabel)
{
    return Database::quoteName(Database::sqlTableName(tabel));
}

// A whole number; anything else is a conversion error.
qint64 geheel(const QString& tekst)
{
    return rix::sys::strToInt(tekst.trimmed());
}

// Gathers conditions and their values in the same order, so the nth "?" belongs to the nth entry
// of binds. Each append to delen needs its append to binds; a query that uses waar() must be run
// with the binds of the same object.
struct Voorwaarden {
    QStringList delen;
    QVariantList binds;

    // Adds up to two conditions, one for each side that is not blank: from 1999 with an empty end
    // gives "d.BoekJaar >= ?" and the value 1999. The column name is pasted into the SQL, so
    // callers pass fixed names, while the typed value is bound as a number.
    void getal(const QString& kolom, const Grenzen& g)
    {
        if (!g.vanaf.trimmed().isEmpty()) {
            delen << kolom + QStringLiteral(" >= ?");
            binds << geheel(g.vanaf);
        }
        if (!g.totEnMet.trimmed().isEmpty()) {
            delen << kolom + QStringLiteral(" <= ?");
            binds << geheel(g.totEnMet);
        }
    }
    // The same for text, compared as a whole string: an upper limit "M" lets "M" through but not
    // "MAX", which sorts after it.
    void tekst(const QString& kolom, const Grenzen& g)
    {
        if (!g.vanaf.trimmed().isEmpty()) {
            delen << kolom + QStringLiteral(" >= ?");
            binds << g.vanaf.trimmed();
        }
        if (!g.totEnMet.trimmed().isEmpty()) {
            delen << kolom + QStringLiteral(" <= ?");
            binds << g.totEnMet.trimmed();
        }
    }
    // Without conditions the result is empty and the query covers the whole table. The leading
    // blank lets callers append it straight after the FROM part.
    QString waar() const
    {
        return delen.isEmpty() ? QString()
                               : QStringLiteral(" WHERE ") + delen.join(QStringLiteral(" AND "));
    }
};

// Tests a brand in memory as tekst does in SQL, with both limits included and blank sides ignored.
// The comparison is by character code, so upper and lower case differ.
bool binnen(const QString& waarde, const Grenzen& g)
{
    const QString van = g.vanaf.trimmed(), tot = g.totEnMet.trimmed();
    if ((!van.isEmpty() || !tot.isEmpty()) && waarde.isEmpty())
        return false; // as SQL: no manufacturer meets a manufacturer limit
    return (van.isEmpty() || waarde >= van) && (tot.isEmpty() || waarde <= tot);
}

} // namespace

QString PeriodeWaarschuwing(const QString& vanaf, const QString& totEnMet)
{
    if (vanaf.trimmed().isEmpty() || totEnMet.trimmed().isEmpty())
        return {};
    // Compared as numbers because text would put "9" after "10"; equal periods are in order.
    if (geheel(vanaf) <= geheel(totEnMet))
        return {};
    return QStringLiteral("\"Vanaf periode\" mag nooit groter zijn dan \"Tot en met periode\"");
}

QList<DebiteurArtikelRegel> OmzetPerDebiteurPerArtikel(Database& db, const OmzetMerkSelectie& s)
{
    Voorwaarden v;
    v.getal(QStringLiteral("d.BoekJaar"), s.jaar);
    v.getal(QStringLiteral("d.Periode"), s.periode);
    v.getal(QStringLiteral("d.Debnr"), s.debiteur);
    // A filled brand limit also drops turnover without a brand, since a comparison with NULL is
    // not true; with both boxes blank those rows stay.
    v.tekst(QStringLiteral("v.Fabrikant"), s.merk);
    // the key of OSDEBAR makes every row distinct; left joins keep turnover whose article,
    // debtor or manufacturer is missing
    Statement q(
        db,
        QStringLiteral("SELECT d.Debnr, d.ArtKode, d.Bedrag, d.Aantal, a.Omschrijving, "
                       "p.Naam1, p.Adres1, p.Woonplaats, v.Fabrikant FROM %1 d LEFT JOIN "
                       "%2 a ON a.Kode = d.ArtKode LEFT JOIN %3 p ON p.DebiteurNummer = "
                       "d.Debnr LEFT JOIN %4 v ON v.Kode = d.ArtKode")
                .arg(naam(QStringLiteral("OSDEBAR")), naam(QStringLiteral("art")),
                     naam(QStringLiteral("Debprs")), naam(QStringLiteral("AanvArt"))) +
            v.waar() +
            QStringLiteral(
                " ORDER BY d.Debnr, COALESCE(v.Fabrikant, ''), COALESCE(a.Omschrijving, ''), "
                "d.ArtKode, "
                "d.BoekJaar, d.Periode"),
        QStringLiteral("OSDEBAR"));
    QList<DebiteurArtikelRegel> uit;
    for (q.exec(v.binds); q.next();) {
        const qint64 deb = q.value(0).toLongLong();
        const qint64 art = q.value(1).toLongLong();
        // A new line starts when the debtor or article differs from the last one, which works
        // because the ORDER BY puts the rows of one debtor and article next to each other. Rows of
        // 10.00 and 15.00 for periods 1 and 2 thus become one line of 25.00. Another sort order
        // could split an article over several lines.
        if (uit.isEmpty() || uit.last().debnr != deb || uit.last().artKode != art) {
            DebiteurArtikelRegel r;
            r.debnr = deb;
            r.artKode = art;
            r.omschrijving = q.value(4).toString();
            r.naam = q.value(5).toString();
            r.adres = q.value(6).toString();
            r.woonplaats = q.value(7).toString();
            r.fabrikant = q.value(8).toString();
            uit << r;
        }
        // Runs for the row that opened the line as well, so its amount and quantity are counted
        // too.
        uit.last().bedrag += q.money(2);
        uit.last().aantal += q.value(3).toDouble();
    }
    return uit;
}

// ArtKode is the key, so an article may be inserted once; BouwOmzetPerArtikel meets this by
// grouping on d.ArtKode.
TableDef OmzetArtikelWerktabel()
{
    TableDef t{"Temptab",
               {intField("ArtKode", true), textField("ArtOms", 40), textField("Fabrikant", 30),
                intField("Boekjaar"), intField("Periode"), moneyField("Bedrag"),
                floatField("Aantal")},
               {"ArtKode"},
               {IndexDef{"FabrikantOmschrijvingIdx", {"Fabrikant", "ArtOms"}}}};
    t.workTable = true;
    return t;
}

OmzetArtikelTotaal BouwOmzetPerArtikel(Database& db, const OmzetMerkSelectie& s,
                                       const std::function<void(int)>& totaal,
                                       const std::function<void()>& voortgang)
{
    // The brand limits are left out here and applied while writing, so the count and the progress
    // also cover articles that are dropped later. The debtor limits are not used for this report.
    Voorwaarden v;
    v.getal(QStringLiteral("d.ArtKode"), s.artikel);
    v.getal(QStringLiteral("d.Periode"), s.periode);
    v.getal(QStringLiteral("d.BoekJaar"), s.jaar);
    // Uses the same conditions and values as the main query, so the progress steps add up to this
    // number as long as an article code occurs once in each joined table.
    if (totaal)
        totaal(db.SelectValue(QStringLiteral("SELECT COUNT(*) AS Aantal FROM %1 d")
                                      .arg(naam(QStringLiteral("OSDEBAR"))) +
                                  v.waar(),
                              v.binds)
                   .toInt());

    struct Rij {
        qint64 artKode;
        QString oms, fabrikant;
        int jaar = 0, periode = 0;
        Money bedrag;
        double aantal = 0;
    };
    QList<Rij> rijen;
    {
        // Grouped by the engine: the amounts summed as whole ten-thousandths, exact on both
        // engines; an article keeps the year and period of its last row.
        Statement q(
            db,
            QStringLiteral("SELECT d.ArtKode, MAX(d.BoekJaar * 100 + d.Periode) AS "
                           "JaarPeriode, CAST(SUM(CAST(ROUND(d.Bedrag * 10000) AS BIGINT)) AS "
                           "BIGINT) AS Bedrag, "
                           "SUM(d.Aantal) AS Aantal, MAX(a.Omschrijving) AS Oms, "
                           "MAX(v.Fabrikant) AS Fabrikant, COUNT(*) AS Rijen FROM %1 d "
                           "LEFT JOIN %2 a ON a.Kode = d.ArtKode LEFT JOIN %3 v ON v.Kode "
                           "= d.ArtKode")
                    .arg(naam(QStringLiteral("OSDEBAR")), naam(QStringLiteral("art")),
                         naam(QStringLiteral("AanvArt"))) +
                v.waar() + QStringLiteral(" GROUP BY d.ArtKode ORDER BY d.ArtKode"),
            QStringLiteral("OSDEBAR"));
        for (q.exec(v.binds); q.next();) {
            // Year and period travel as one number so that MAX picks the latest pair: 199901 beats
            // 199812, while separate maxima would give 1999 and 12. Dividing 199901 by 100 gives
            // the year 1999, the remainder gives period 1.
            const int jaarPeriode = q.value(1).toInt();
            rijen << Rij{q.value(0).toLongLong(), q.value(4).toString(),
                         q.value(5).toString(),   jaarPeriode / 100,
                         jaarPeriode % 100,       Money::fromRaw(q.value(2).toLongLong()),
                         q.value(3).toDouble()};
            // One step per statistics row behind the group, so an article summed from three rows
            // moves the progress three times.
            if (voortgang)
                for (int i = q.value(6).toInt(); i > 0; --i)
                    voortgang();
        }
    }

    // The reading statement went out of scope with the block above, so the table is made and
    // filled with no query on OSDEBAR open.
    db.CreateWorkTable(OmzetArtikelWerktabel());
    OmzetArtikelTotaal t;
    Transaction tr(db);
    Statement schrijf(db,
                      QStringLiteral("INSERT INTO Temptab (ArtKode, ArtOms, Fabrikant, Boekjaar, "
                                     "Periode, Bedrag, Aantal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      QStringLiteral("Temptab"));
    for (const Rij& r : rijen) {
        // A dropped article is neither written nor added, so the returned totals match the
        // contents of Temptab.
        if (!binnen(r.fabrikant, s.merk))
            continue;
        schrijf.exec({r.artKode, r.oms, r.fabrikant, r.jaar, r.periode,
                      QVariant::fromValue(r.bedrag), r.aantal});
        t.bedrag += r.bedrag;
        t.aantal += r.aantal;
    }
    // Reached only when every insert went through; an exception on the way skips it.
    tr.Commit();
    return t;
}

} // namespace rix::clients::layouts

/*
 * Keeps the stock ledger in SQL: it reads an article's last movement, checks a typed correction
 * and books a new movement with the balance after it. Boek ties the parts together: Bijhouden
 * decides whether booking is allowed, LaatsteBeweging supplies the number and balance to continue
 * from, and one transaction writes both tables. Correctie stands apart, so a caller validates the
 * text before calling Boek.
 */
#include "clients/stock/ondvoko_regels.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"

namespace rix::clients::stock
{

VoorraadGeweigerd::VoorraadGeweigerd()
    : std::runtime_error(VoorraadBoeking::geweigerdTekst().toStdString())
{
}

QString VoorraadBoeking::geweigerdTekst()
{
    return QStringLiteral("Op dit artikel mogen geen voorraadcorrecties worden ingevoerd,\r"
                          "omdat bij onderhoud artikelen voorraadbijwerken op Nee staat.");
}

bool VoorraadBoeking::Bijhouden(rix::db::Database& db, int kode)
{
    const QVariant v =
        db.SelectValue(QStringLiteral("SELECT VrRdWelNiet FROM OrmArt WHERE Kode = ?"), {kode});
    return v.toString().trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) != 0;
}

std::optional<VoorraadBeweging> VoorraadBoeking::LaatsteBeweging(rix::db::Database& db, int kode)
{
    rix::db::Statement q(db,
                         QStringLiteral("SELECT VolgNr, VokoDat, Correct, Aantal, CorrectOms FROM "
                                        "VoOrm WHERE Kode = ? ORDER BY VolgNr DESC LIMIT 1"),
                         QStringLiteral("VoOrm"));
    q.exec({kode});
    if (!q.next())
        return std::nullopt;
    VoorraadBeweging b;
    b.volgNr = q.value(0).toInt();
    // The first ten characters are the yyyy-MM-dd part, so a value that carries a time after the
    // date still parses.
    b.datum = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
    b.correctie = q.value(2).toInt();
    b.aantal = q.value(3).toInt();
    b.omschrijving = q.value(4).toString();
    q.finish();
    return b;
}

std::optional<int> VoorraadBoeking::Correctie(const QString& tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    // Text that is no whole number, or too large for an int, leaves ok false; 30000 passes and
    // 30001 does not.
    if (!ok || n == 0 || n > Grens || n < -Grens)
        return std::nullopt;
    return n;
}

VoorraadBeweging VoorraadBoeking::Boek(rix::db::Database& db, int kode, const QDate& datum,
                                       int correctie, const QString& omschrijving)
{
    if (!Bijhouden(db, kode))
        throw VoorraadGeweigerd();
    for (int poging = 0;; ++poging) {
        try {
            // Opened inside the loop, so a retry starts a new transaction and reads the last
            // movement afresh.
            rix::db::Transaction t(db);
            const auto laatste = LaatsteBeweging(db, kode);
            VoorraadBeweging nieuw;
            nieuw.datum = datum;
            // After movement 12 with balance 40, a correction of -5 becomes movement 13 with
            // balance 35; an article without movements starts at number 1 from balance 0.
            nieuw.volgNr = (laatste ? laatste->volgNr : 0) + 1;
            nieuw.correctie = correctie;
            nieuw.aantal = (laatste ? laatste->aantal : 0) + correctie;
            nieuw.omschrijving = omschrijving.left(45);
            db.Execute(QStringLiteral("INSERT INTO VoOrm (VokoDat, Kode, VolgNr, Correct, Aantal, "
                                      "CorrectOms) VALUES (?, ?, ?, ?, ?, ?)"),
                       {datum, kode, nieuw.volgNr, correctie, nieuw.aantal,
                        nieuw.omschrijving.isEmpty() ? QVariant() : QVariant(nieuw.omschrijving)});
            // An update that touches no row means the article has no total yet, so its first one
            // is inserted.
            if (db.Execute(QStringLiteral("UPDATE VoTot SET Aantal = ? WHERE Kode = ?"),
                           {nieuw.aantal, kode}) == 0)
                db.Execute(QStringLiteral("INSERT INTO VoTot (Kode, Aantal) VALUES (?, ?)"),
                           {kode, nieuw.aantal});
            t.Commit();
            return nieuw;
        } catch (const rix::db::KeyViolationError&) {
            // Another workstation took this number first: read its movement and go on from it.
            if (poging >= 100)
                throw;
        }
    }
}

} // namespace rix::clients::stock

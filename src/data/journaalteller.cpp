/*
 * Proposes and advances the booking and invoice counters that each journal keeps in its dagbkn
 * row. Voorstel only reads, so a proposed number is not reserved. Verhoog moves a counter by
 * exactly one step, while the two Volg methods let it catch up with the numbers actually stored.
 * The updates carry their condition in the WHERE clause, so a counter that has moved meanwhile is
 * not set back.
 */
#include "data/journaalteller.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

namespace rix::data
{

namespace
{

struct Velden {
    const char* aan;
    const char* teller;
};

// Picks the on/off column and the counter column that belong together. They are put into the SQL
// text with arg because column names cannot be bound as parameters.
Velden veldenVan(JournaalTeller::Soort soort)
{
    return soort == JournaalTeller::Soort::Boeking
               ? Velden{"Autovolgnr", "Laatstevolgnr"}
               : Velden{"AutoFaktnummer", "LaatsteFaktuurnummer"};
}

} // namespace

std::optional<int> JournaalTeller::Voorstel(rix::db::Database& db, int dagboekkode, Soort soort)
{
    const Velden v = veldenVan(soort);
    // read as stored now, not through a snapshot an open cursor of this connection keeps
    rix::db::Transaction t(db);
    // One query separates three cases: no row gives null, numbering switched off or an empty
    // switch gives -1, and otherwise the next number comes back. A counter of 41 gives 42, an
    // empty one gives 1.
    const QVariant teller =
        db.SelectValue(QStringLiteral("SELECT CASE WHEN %1 <> 0 THEN COALESCE(%2, 0) + 1 "
                                      "ELSE -1 END AS volgende FROM dagbkn WHERE Kode = ?")
                           .arg(QLatin1String(v.aan), QLatin1String(v.teller)),
                       {dagboekkode});
    t.Commit();
    if (teller.isNull() || teller.toInt() < 0)
        return std::nullopt;
    return teller.toInt();
}

// Compares and sets in one statement: n = 42 is written only while the counter stands at 41, and
// an empty counter accepts n = 1. False therefore also covers a counter that another save has
// moved already.
bool JournaalTeller::Verhoog(rix::db::Database& db, int dagboekkode, int n, Soort soort)
{
    const Velden v = veldenVan(soort);
    rix::db::Transaction t(db);
    const int rijen =
        db.Execute(QStringLiteral("UPDATE dagbkn SET %2 = ? WHERE Kode = ? AND %1 <> 0 AND "
                                  "COALESCE(%2, 0) = ?")
                       .arg(QLatin1String(v.aan), QLatin1String(v.teller)),
                   {n, dagboekkode, n - 1});
    t.Commit();
    return rijen > 0;
}

int JournaalTeller::VolgBoekingnummers(rix::db::Database& db, int dagboekkode, int boekjaar,
                                       int periode, const QString& boekingTabel,
                                       const QString& nummerVeld)
{
    rix::db::Transaction t(db);
    // the journal's row first: another save of this journal that moves the counter now waits
    // for this one, and then sees the numbers this one saw and its own
    if (db.Execute(QStringLiteral("UPDATE dagbkn SET Laatstevolgnr = Laatstevolgnr WHERE Kode = ? "
                                  "AND Autovolgnr <> 0"),
                   {dagboekkode}) == 0) {
        // No row matched, so the journal does not exist or does not number automatically.
        t.Commit();
        return 0;
    }
    // Read after the update above, so the value is the one this save holds the row for.
    const int oud =
        db.SelectValue(QStringLiteral(
                           "SELECT COALESCE(Laatstevolgnr, 0) AS stand FROM dagbkn WHERE Kode = ?"),
                       {dagboekkode})
            .toInt();
    int nieuw = oud;
    {
        rix::db::Statement gebruikt(
            db,
            QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                           "Periode = ? AND %2 > ? ORDER BY %2")
                .arg(boekingTabel, nummerVeld),
            boekingTabel);
        for (gebruikt.exec({dagboekkode, boekjaar, periode, oud}); gebruikt.next();) {
            // The numbers come in ascending order and the first gap ends the walk: from 41 with
            // 42, 43 and 45 stored, the counter becomes 43 and 45 waits until 44 exists.
            if (gebruikt.value(0).toInt() != nieuw + 1)
                break;
            ++nieuw;
        }
        // The read is finished and its statement destroyed before the counter is written.
        gebruikt.finish();
    }
    if (nieuw > oud)
        db.Execute(QStringLiteral("UPDATE dagbkn SET Laatstevolgnr = ? WHERE Kode = ? AND "
                                  "COALESCE(Laatstevolgnr, 0) < ?"),
                   {nieuw, dagboekkode, nieuw});
    t.Commit();
    return nieuw;
}

// Unlike the booking counter, this one looks across all years and periods of the journal, so
// invoice numbers run on over a year change.
int JournaalTeller::VolgFaktuurnummers(rix::db::Database& db, int dagboekkode,
                                       const QString& boekingTabel)
{
    rix::db::Transaction t(db);
    const QVariant stand = db.SelectValue(
        QStringLiteral("SELECT CASE WHEN AutoFaktnummer <> 0 THEN COALESCE(LaatsteFaktuurnummer, "
                       "0) ELSE -1 END AS stand FROM dagbkn WHERE Kode = ?"),
        {dagboekkode});
    // Null means no such journal, -1 means it does not number invoices; both report 0.
    if (stand.isNull() || stand.toInt() < 0)
        return 0;
    const int oud = stand.toInt();
    int nieuw = oud;
    {
        rix::db::Statement gebruikt(
            db,
            QStringLiteral("SELECT DISTINCT Faktuurnummer FROM %1 WHERE Dagboekkode = ? AND "
                           "Faktuurnummer > ? ORDER BY Faktuurnummer")
                .arg(boekingTabel),
            boekingTabel);
        for (gebruikt.exec({dagboekkode, oud}); gebruikt.next();) {
            // DISTINCT matters here: two bookings with invoice 121 would otherwise give 121 again
            // where 122 is expected and stop the walk early.
            if (gebruikt.value(0).toInt() != nieuw + 1)
                break;
            ++nieuw;
        }
        gebruikt.finish();
    }
    // The WHERE clause repeats the comparison against the stored value, so a counter already at or
    // past nieuw is left alone.
    if (nieuw > oud)
        db.Execute(QStringLiteral("UPDATE dagbkn SET LaatsteFaktuurnummer = ? WHERE Kode = ? AND "
                                  "COALESCE(LaatsteFaktuurnummer, 0) < ?"),
                   {nieuw, dagboekkode, nieuw});
    t.Commit();
    return nieuw;
}

QString JournaalTeller::FoutMelding(const QString& fout)
{
    return QStringLiteral("Er is een fout opgetreden met de melding: \r") + fout;
}

} // namespace rix::data

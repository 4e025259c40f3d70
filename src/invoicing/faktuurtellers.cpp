#include "invoicing/faktuurtellers.h"

#include "platform/db/backend.h"
#include "platform/db/database.h"

namespace rix::invoicing
{

qint64 FaktuurTellers::VolgendOrderNummer(rix::db::Database& db)
{
    return Volgend(db, QStringLiteral("LaatsteOrdNr"));
}

qint64 FaktuurTellers::Volgend(rix::db::Database& db, const QString& teller)
{
    return db.IncrementCounter(QStringLiteral("LstNum"), teller);
}

bool FaktuurTellers::ZetLaatsteFactuurNummer(rix::db::Database& db, qint64 van, qint64 naar)
{
    if (van == naar)
        return false;
    // One statement compares and sets, so a number another workstation wrote meanwhile stays.
    if (db.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = ? "
                                  "WHERE COALESCE(LaatsteFactNr, 0) = ?"),
                   {naar, van}) > 0)
        return true;
    // A company without its counter row read 0: the row is made here, as the template has
    // it, and goes back with the caller's transaction. A row another workstation made
    // meanwhile means its run came first.
    if (van != 0)
        return false;
    rix::db::Transaction t(db);
    // Two workstations making the row wait for each other: the second one then sees the
    // first one's row. (SQLite's writers already wait for each other.)
    if (rix::db::Backend::onServer())
        db.Execute(QStringLiteral("LOCK TABLE LstNum IN SHARE ROW EXCLUSIVE MODE"));
    if (db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM LstNum")).toLongLong() != 0)
        return false;
    db.Execute(QStringLiteral("INSERT INTO LstNum (LaatsteFactNr, LaatsteOrdNr) VALUES (?, 0)"),
               {naar});
    t.Commit();
    return true;
}

FaktuurTellerStand FaktuurTellers::Lees(rix::db::Database& db)
{
    FaktuurTellerStand s;
    s.laatsteFactuurNummer =
        db.SelectValue(QStringLiteral("SELECT COALESCE(MAX(LaatsteFactNr), 0) AS n FROM LstNum"))
            .toLongLong();
    s.laatsteOrderNummer =
        db.SelectValue(QStringLiteral("SELECT COALESCE(MAX(LaatsteOrdNr), 0) AS n FROM LstNum"))
            .toLongLong();
    return s;
}

} // namespace rix::invoicing

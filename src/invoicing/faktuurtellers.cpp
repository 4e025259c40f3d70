#include "invoicing/faktuurtellers.h"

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
    return db.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = ? "
                                     "WHERE COALESCE(LaatsteFactNr, 0) = ?"),
                      {naar, van}) > 0;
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

/*
 * Reads single values from company tables, with one SELECT per call on the database it is given.
 * The general Opzoeken builds that statement; the named look-ups only choose table, key and field
 * for it, and the overload without a database uses the open company's RixDatabase. An empty key is
 * answered without a query, as null, empty text or false. Table and field names are quoted into
 * the statement because a parameter can only stand for a value; the key itself is bound.
 */
#include "data/opzoeken.h"

#include "data/hoofddm.h"
#include "platform/db/database.h"

namespace rix::data
{

using rix::db::Database;

namespace
{
// The number 0 is not empty here, since its text is "0": such a key does reach the database.
bool leeg(const QVariant& waarde)
{
    return waarde.isNull() || waarde.toString().isEmpty();
}
} // namespace

QVariant Opzoeken(const QString& tabel, const QString& sleutel, const QVariant& waarde,
                  const QString& veld)
{
    return Opzoeken(*Hoofddatamodule->RixDatabase, tabel, sleutel, waarde, veld);
}

QVariant Opzoeken(Database& db, const QString& tabel, const QString& sleutel,
                  const QVariant& waarde, const QString& veld)
{
    if (leeg(waarde))
        return {};
    return db.SelectValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(Database::quoteName(veld),
                                   Database::quoteName(Database::sqlTableName(tabel)),
                                   Database::quoteName(sleutel)),
                          {waarde});
}

// A null result turns into an empty string in toString, so an unknown number shows as a blank
// name.
QString RelatieNaam(Database& db, Relatiekant kant, const QVariant& nummer)
{
    const bool deb = kant == Relatiekant::Debiteur;
    return Opzoeken(db, deb ? QStringLiteral("Debprs") : QStringLiteral("Credprs"),
                    deb ? QStringLiteral("DebiteurNummer") : QStringLiteral("CrediteurNummer"),
                    nummer, QStringLiteral("Naam1"))
        .toString();
}

QString RekeningOmschrijving(Database& db, const QVariant& rekeningnummer)
{
    return Opzoeken(db, QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"), rekeningnummer,
                    QStringLiteral("Omschrijving"))
        .toString();
}

QString DagboekOmschrijving(Database& db, const QVariant& kode)
{
    return Opzoeken(db, QStringLiteral("dagbkn"), QStringLiteral("Kode"), kode,
                    QStringLiteral("Omschrijving"))
        .toString();
}

QVariant BedrijfsGegeven(Database& register_, int bedrijfsnummer, const QString& veld)
{
    return Opzoeken(register_, QStringLiteral("bdrksn"), QStringLiteral("Nummer"), bedrijfsnummer,
                    veld);
}

bool Bestaat(Database& db, const QString& tabel, const QString& sleutel, const QVariant& waarde)
{
    if (leeg(waarde))
        return false;
    // COUNT(*) gives a row even when nothing matches, so the result is a number to compare and not
    // a null to test for.
    return db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?")
                              .arg(Database::quoteName(Database::sqlTableName(tabel)),
                                   Database::quoteName(sleutel)),
                          {waarde})
               .toInt() > 0;
}

} // namespace rix::data

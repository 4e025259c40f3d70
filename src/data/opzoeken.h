#pragma once
// One value of a company table by its key, for description boxes and per-row look-ups;
// reads through its own statement, so no shared table is opened or moved.
#include <QString>
#include <QVariant>

namespace rix::db
{
class Database;
}

namespace rix::data
{

// Null when the key is empty or no row has it.
QVariant Opzoeken(const QString& tabel, const QString& sleutel, const QVariant& waarde,
                  const QString& veld);
// The same on a given database (a rules class's company, the company register).
QVariant Opzoeken(rix::db::Database& db, const QString& tabel, const QString& sleutel,
                  const QVariant& waarde, const QString& veld);

// The named look-ups every folder needs; empty when the key is empty or unknown.
enum class Relatiekant { Debiteur, Crediteur };
// A debtor's or creditor's name (Naam1).
QString RelatieNaam(rix::db::Database& db, Relatiekant kant, const QVariant& nummer);
// A ledger account's description.
QString RekeningOmschrijving(rix::db::Database& db, const QVariant& rekeningnummer);
// A journal's description.
QString DagboekOmschrijving(rix::db::Database& db, const QVariant& kode);
// One field of a company's row in the company register (bdrksn), by company number.
QVariant BedrijfsGegeven(rix::db::Database& register_, int bedrijfsnummer, const QString& veld);

// Whether a row of the table has the key; false for an empty key.
bool Bestaat(rix::db::Database& db, const QString& tabel, const QString& sleutel,
             const QVariant& waarde);

} // namespace rix::data

#pragma once
// The delete check of the master data: a code may not be deleted while another table still
// names it (an account with mutations or entered lines, a journal with bookings, ...).
// One list of (table, field) pairs per code table; the relation windows and later subsystems
// add their own pairs. Tables are catalogue names; a table the company lacks is skipped.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::data
{

struct Verwijzing {
    QString Tabel; // the referring table (catalogue name)
    QString Veld;  // its field that holds the code
};

class VerwijderControle
{
public:
    // Adds a pair for the code table (catalogue name, case and ".db" ignored); a pair that
    // is already listed is not added twice.
    static void VoegToe(const QString& codeTabel, const QString& tabel, const QString& veld);
    static QList<Verwijzing> Verwijzingen(const QString& codeTabel);

    // The first pair whose table holds a row naming the code, or nothing. An account is also
    // in use while the selected company names it as one of its own (bdrksn in the register).
    static std::optional<Verwijzing> InGebruik(rix::db::Database& db, const QString& codeTabel,
                                               const QVariant& kode);

    // "Kode 8000 is nog in gebruik en kan niet worden verwijderd."
    static QString Melding(const QString& kode);
    // Warns with Melding and returns false when the code is in use; true when it may go.
    static bool MagVerwijderen(rix::db::Database& db, const QString& codeTabel,
                               const QVariant& kode);

    // Holds the row whose `veld` is `kode` for the caller's transaction, false when it is not
    // there. A save holds what it names shared (a delete of it waits for the save's commit,
    // or the save for the delete's, and then finds it gone); a delete holds it exclusively.
    // On SQLite the transaction holds the file from its start, so a look is enough.
    static bool HoudVast(rix::db::Database& db, const QString& codeTabel, const QString& veld,
                         const QVariant& kode, bool exclusief = false);
    // Its statement, the code bound as its one value (a save that holds many codes prepares
    // it once).
    static QString HoudVastSql(const QString& codeTabel, const QString& veld,
                               bool exclusief = false);
    // The delete of a master row as one rule: in one transaction the row is held, its use
    // looked up and, when nothing names it, `verwijder` deletes it. The reference that keeps
    // it (nothing deleted), or nothing when it went (or was gone already).
    static std::optional<Verwijzing> VerwijderVrij(rix::db::Database& db, const QString& codeTabel,
                                                   const QString& veld, const QVariant& kode,
                                                   const std::function<void()>& verwijder);
    // "Debiteur 1200 bestaat niet meer: een ander werkstation heeft hem verwijderd.\rEr is
    // niets opgeslagen." (soort: Debiteur, Crediteur, Grootboekrekening, BTW-kode, ...)
    static QString VerwijderdTekst(const QString& soort, const QString& kode);
};

} // namespace rix::data

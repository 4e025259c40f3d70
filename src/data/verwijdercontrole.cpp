/*
 * Decides whether a code may be deleted by searching the tables that refer to it. A list built on
 * first use maps each code table to pairs of table and field; VoegToe extends it, and InGebruik
 * walks it and returns the first pair that holds the code. VerwijderVrij joins that search with a
 * row lock and the delete in one transaction. The shared form of the same lock, taken while saving
 * a record that names the code, keeps the code from vanishing before the save is complete.
 */
#include "data/verwijdercontrole.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/ui/messages.h"

#include <QHash>

#include <optional>

namespace rix::data
{

namespace
{

using rix::db::Database;

// Brings different spellings of a table name to one key, so lookups and the duplicate test ignore
// capitals: Grtbkrk and GRTBKRK meet.
QString sleutel(const QString& tabel)
{
    return Database::sqlTableName(tabel).toLower();
}

// The pairs of the master data's code tables; entered lines of the four entry kinds, the
// journal's batch and booking tables, and the tables that name an account or VAT code.
QHash<QString, QList<Verwijzing>> standaardLijst()
{
    QHash<QString, QList<Verwijzing>> lijst;
    auto voeg = [&](const char* code, const char* tabel, const char* veld) {
        lijst[sleutel(QString::fromLatin1(code))].append(
            {QString::fromLatin1(tabel), QString::fromLatin1(veld)});
    };
    for (const char* t : {"gmmut", "vrkpbkrg", "inkpbkrg", "Memrg", "bnkbkrg", "kasrg", "Girorg"})
        voeg("Grtbkrk", t, "Rekeningnummer");
    voeg("Grtbkrk", "dagbkn", "GBRnummer");
    voeg("Grtbkrk", "Btwcd", "Rekverkoop");
    voeg("Grtbkrk", "Btwcd", "Rekinkoop");
    // a relation's own counter account: processing books its lines there
    voeg("Grtbkrk", "Debprs", "Tegenrekening");
    voeg("Grtbkrk", "Credprs", "Tegenrekening");
    for (const char* t : {"vrkphfd", "inkphfd", "Memhfd", "bnkhfd", "kashfd", "Girohfd", "vrkpboek",
                          "inkpboek", "Memboek", "bnkboek", "Kasboek", "Giroboek"})
        voeg("dagbkn", t, "Dagboekkode");
    for (const char* t : {"vrkpbkrg", "inkpbkrg", "Memrg", "bnkbkrg", "kasrg", "Girorg"})
        voeg("Btwcd", t, "BTWKode");
    voeg("Vertegnw", "Debprs", "Vertegenwoordigerkode");
    // the orders, invoices and offers of the invoicing and its variants: the header names a
    // debtor, each line an article (what an order names must stay to be invoiced)
    for (const char* t : {"facthfd", "fcthfdHo", "offhfdHo", "fachfdLu"})
        voeg("Debprs", t, "DebiteurNummer");
    for (const char* t : {"factrgl", "fctrglHo", "offrglHo", "facrglLu"})
        voeg("art", t, "ArtikelNummer");
    return lijst;
}

// The accounts of the selected company that processing books to; they live in the company
// register, a database of its own.
constexpr const char* BedrijfsRekeningen[] = {"RekeningDebiteur",      "RekeningCrediteur",
                                              "RekeningKoersVerschil", "RekeningBetKort",
                                              "GBNummerBTWHoog",       "GBNummerBTWLaag"};

std::optional<Verwijzing> bedrijfsRekening(const QVariant& kode)
{
    // Without a register database or a selected company there is no row to compare with, so no
    // reference is reported.
    if (!Hoofddatamodule || !Hoofddatamodule->RixBedrijfDatabase || BedrijfsNummer == 0)
        return std::nullopt;
    Database& register_ = *Hoofddatamodule->RixBedrijfDatabase;
    if (!register_.TableExists(QStringLiteral("bdrksn")))
        return std::nullopt;
    for (const char* veld : BedrijfsRekeningen) {
        const QString sql = QStringLiteral("SELECT 1 FROM bdrksn WHERE Nummer = ? AND %1 = ?")
                                .arg(Database::quoteName(QString::fromLatin1(veld)));
        // The query gives 1 when this company's row names the account and null when no row fits.
        if (!register_.SelectValue(sql, {BedrijfsNummer, kode}).isNull())
            return Verwijzing{QStringLiteral("bdrksn"), QString::fromLatin1(veld)};
    }
    return std::nullopt;
}

QHash<QString, QList<Verwijzing>>& lijst()
{
    static QHash<QString, QList<Verwijzing>> l = standaardLijst();
    return l;
}

} // namespace

void VerwijderControle::VoegToe(const QString& codeTabel, const QString& tabel, const QString& veld)
{
    // Indexing creates an empty list for a code table that has none yet, so a new one needs no
    // separate step.
    QList<Verwijzing>& paren = lijst()[sleutel(codeTabel)];
    for (const Verwijzing& v : paren)
        if (sleutel(v.Tabel) == sleutel(tabel) && v.Veld.compare(veld, Qt::CaseInsensitive) == 0)
            return;
    paren.append({tabel, veld});
}

QList<Verwijzing> VerwijderControle::Verwijzingen(const QString& codeTabel)
{
    return lijst().value(sleutel(codeTabel));
}

std::optional<Verwijzing> VerwijderControle::InGebruik(Database& db, const QString& codeTabel,
                                                       const QVariant& kode)
{
    // An empty code counts as unused; a search for it could match records whose field was simply
    // left blank.
    if (kode.isNull() || kode.toString().isEmpty())
        return std::nullopt;
    for (const Verwijzing& v : Verwijzingen(codeTabel)) {
        // A listed table need not exist in this database, and a query on an absent one would fail.
        if (!db.TableExists(v.Tabel))
            continue;
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                .arg(Database::quoteName(Database::sqlTableName(v.Tabel)),
                                     Database::quoteName(v.Veld));
        if (!db.SelectValue(sql, {kode}).isNull())
            return v;
    }
    // The register is a database of its own, so the loop above cannot reach it through db; the
    // fields checked there hold ledger accounts only.
    if (sleutel(codeTabel) == sleutel(QStringLiteral("Grtbkrk")))
        return bedrijfsRekening(kode);
    return std::nullopt;
}

QString VerwijderControle::Melding(const QString& kode)
{
    return QStringLiteral("Kode ") + kode +
           QStringLiteral(" is nog in gebruik en kan niet worden verwijderd.");
}

// Only asks and informs; it takes no lock. Where another workstation may use the code in the
// meantime, VerwijderVrij does check and delete together.
bool VerwijderControle::MagVerwijderen(Database& db, const QString& codeTabel, const QVariant& kode)
{
    if (!InGebruik(db, codeTabel, kode))
        return true;
    rix::ui::MessageDlg(Melding(kode.toString()), rix::ui::MsgType::Warning);
    return false;
}

// On the server FOR UPDATE and FOR KEY SHARE on one row exclude each other, while shared locks go
// together: several savers can hold a code at once, but not while it is being deleted. The lock
// ends with the transaction, so the statement has to run inside one.
QString VerwijderControle::HoudVastSql(const QString& codeTabel, const QString& veld,
                                       bool exclusief)
{
    QString sql =
        QStringLiteral("SELECT 1 AS n FROM %1 WHERE %2 = ?")
            .arg(Database::quoteName(Database::sqlTableName(codeTabel)), Database::quoteName(veld));
    if (rix::db::Backend::onServer())
        sql += exclusief ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" FOR KEY SHARE");
    return sql;
}

bool VerwijderControle::HoudVast(Database& db, const QString& codeTabel, const QString& veld,
                                 const QVariant& kode, bool exclusief)
{
    return !db.SelectValue(HoudVastSql(codeTabel, veld, exclusief), {kode}).isNull();
}

// Returns the reference that blocks the delete. An empty result means the row is gone, whether
// deleted here or earlier by someone else.
std::optional<Verwijzing> VerwijderControle::VerwijderVrij(Database& db, const QString& codeTabel,
                                                           const QString& veld,
                                                           const QVariant& kode,
                                                           const std::function<void()>& verwijder)
{
    rix::db::Transaction t(db);
    // The lock comes before the search: a save that still holds the shared lock finishes first,
    // and InGebruik then finds its record. The other way round, a record could be saved between
    // search and delete.
    if (!HoudVast(db, codeTabel, veld, kode, true)) {
        t.Commit();
        return std::nullopt; // another workstation deleted it first
    }
    if (const std::optional<Verwijzing> v = InGebruik(db, codeTabel, kode))
        return v; // rolled back: nothing written
    // Runs inside this transaction, so the callback has to delete through the same db and leave
    // the commit to the next line.
    verwijder();
    t.Commit();
    return std::nullopt;
}

// Both values are filled in one pass, so a code that contains %1 is shown as it is.
QString VerwijderControle::VerwijderdTekst(const QString& soort, const QString& kode)
{
    return QStringLiteral("%1 %2 bestaat niet meer: een ander werkstation heeft hem "
                          "verwijderd.\rEr is niets opgeslagen.")
        .arg(soort, kode);
}

} // namespace rix::data

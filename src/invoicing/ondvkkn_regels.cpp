/*
 * Loads and stores one company's invoicing constants, which are split over two databases: the
 * bdrksn row found by company number and the AanvBkn row in the company's own database. Lees
 * returns both rows as maps by field name, and Bewaar takes the same pair back. Each map is turned
 * into column names and storage values through the catalogue before SQL is built from it. The
 * AanvBkn write commits after the register update has succeeded. The blanco functions hold the
 * rules of a J/N field while it is typed in, double-clicked and left.
 */
#include "invoicing/ondvkkn_regels.h"

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace rix::invoicing
{

// Lees copies just these columns out of the SELECT * result, so a field left out here does not
// reach the caller.
const QStringList registerVeldenVerkoop = {
    "Nummer",         "Naam",          "Adres",           "Woonplaats",
    "TelefoonNummer", "ReklameTekst1", "ReklameTekst2",   "FaktuurTekst1",
    "FaktuurTekst2",  "FaktuurBlanco", "FaktuurBankGiro", "FaktuurGiroBank",
    "FaktuurKvK",     "BTWHoog",       "BTWLaag",         "BovenLogo",
    "LinksLogo",      "BovenDebiteur", "LinksDebiteur"};
const QStringList aanvBknVelden = {"Korting1",
                                   "Korting2",
                                   "Korting3",
                                   "RekeningNrInc",
                                   "IncassoOpdrachtgever",
                                   "IncassoOmschrijving",
                                   "BTWNummerEigen"};

namespace
{

// Binds go by position: binds[0] fills :p0, binds[1] fills :p1. Without a row the map stays empty,
// while a row with null fields still gives a key for each name in velden.
QVariantMap eersteRij(rix::db::Database& db, const QString& sql, const QVariantList& binds,
                      const QStringList& velden)
{
    rix::db::Query q(&db, sql);
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i))->SetValue(binds[i]);
    q.Open();
    QVariantMap rij;
    if (q.IsEmpty())
        return rij;
    for (const QString& v : velden)
        rij.insert(v, q.FieldByName(v)->Value());
    return rij;
}

// The columns and bound values of a row, converted as the table stores them.
void kolommen(const QString& tabel, const QVariantMap& rij, QStringList& namen,
              QVariantList& waarden)
{
    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
    // Names and values are appended in step, so the n-th value belongs to the n-th placeholder of
    // the statement built from them.
    for (auto it = rij.cbegin(); it != rij.cend(); ++it) {
        const rix::db::FieldDef* f = def->field(it.key());
        if (!f)
            throw rix::db::FieldNotFoundError(tabel, it.key());
        namen << rix::db::Database::quoteName(f->name);
        waarden << rix::db::Field::toStorage(*f, it.value());
    }
}

} // namespace

VerkoopkonstantenRijen VerkoopkonstantenOpslag::Lees(rix::db::Database& bedrijf,
                                                     rix::db::Database& register_,
                                                     int bedrijfsNummer)
{
    VerkoopkonstantenRijen r;
    r.bedrijf = eersteRij(register_, QStringLiteral("SELECT * FROM bdrksn WHERE Nummer = :p0"),
                          {bedrijfsNummer}, registerVeldenVerkoop);
    r.aanvBkn = eersteRij(bedrijf, QStringLiteral("SELECT * FROM AanvBkn"), {}, aanvBknVelden);
    return r;
}

void VerkoopkonstantenOpslag::Bewaar(rix::db::Database& bedrijf, rix::db::Database& register_,
                                     int bedrijfsNummer, const VerkoopkonstantenRijen& rijen)
{
    QVariantMap registerRij = rijen.bedrijf;
    // The company's identity is shown, not edited here.
    for (const char* vast : {"Nummer", "Naam", "Adres", "Woonplaats", "TelefoonNummer"})
        registerRij.remove(QString::fromLatin1(vast));

    // Two databases: AanvBkn waits in its transaction until the register took its row.
    rix::db::Transaction t(bedrijf);
    QStringList namen;
    QVariantList waarden;
    kolommen(QStringLiteral("AanvBkn"), rijen.aanvBkn, namen, waarden);
    // An empty map means "leave this table alone"; without the check the SQL would have an empty
    // column list.
    if (!namen.isEmpty()) {
        const int aantal =
            bedrijf.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM AanvBkn")).toInt();
        if (aantal == 0) {
            QStringList plaatsen;
            for (qsizetype i = 0; i < namen.size(); ++i)
                plaatsen << QStringLiteral("?");
            bedrijf.Execute(QStringLiteral("INSERT INTO AanvBkn (%1) VALUES (%2)")
                                .arg(namen.join(QStringLiteral(", ")), plaatsen.join(u',')),
                            waarden);
        } else {
            // There is no WHERE because AanvBkn holds one row; the count above has already ruled
            // out an empty table.
            QStringList zet;
            for (const QString& n : namen)
                zet << n + QStringLiteral(" = ?");
            bedrijf.Execute(
                QStringLiteral("UPDATE AanvBkn SET %1").arg(zet.join(QStringLiteral(", "))),
                waarden);
        }
    }

    // The lists are used again for the register; leftovers would bind AanvBkn values to bdrksn
    // columns.
    namen.clear();
    waarden.clear();
    kolommen(QStringLiteral("bdrksn"), registerRij, namen, waarden);
    if (!namen.isEmpty()) {
        QStringList zet;
        for (const QString& n : namen)
            zet << n + QStringLiteral(" = ?");
        // The company number goes last because its placeholder follows those of SET: two fields
        // give "a = ?, b = ? WHERE Nummer = ?" with three values.
        waarden << bedrijfsNummer;
        // No row updated means the company is gone from the register; throwing here skips the
        // commit of AanvBkn.
        if (register_.Execute(QStringLiteral("UPDATE bdrksn SET %1 WHERE Nummer = ?")
                                  .arg(zet.join(QStringLiteral(", "))),
                              waarden) == 0)
            throw rix::db::DatabaseError(QStringLiteral("Record/Key deleted."));
    }
    t.Commit();
}

QString blancoInvoer(const QString& getypt)
{
    // "ja" becomes "J"; an empty text stays empty, since left(1) of it is empty.
    return getypt.left(1).toUpper();
}

QString blancoOmdraaien(const QString& waarde)
{
    // Compared in upper case, so "j" turns into "N"; a text such as "x" is returned as it was
    // typed.
    const QString w = waarde.toUpper();
    if (w == QLatin1String("J"))
        return QStringLiteral("N");
    if (w == QLatin1String("N") || w.isEmpty())
        return w.isEmpty() ? QStringLiteral("N") : QStringLiteral("J");
    return waarde;
}

bool blancoGeldig(const QString& waarde)
{
    // Blanks around the letter are ignored here, so " j " is accepted.
    const QString w = waarde.trimmed().toUpper();
    return w.isEmpty() || w == QLatin1String("J") || w == QLatin1String("N");
}

} // namespace rix::invoicing

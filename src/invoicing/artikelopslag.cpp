/*
 * Reads, saves and deletes an article whose data is spread over tables that share the key Kode.
 * Bewaar sends the values of each table through schrijf within one transaction, and schrijf
 * chooses between update and insert. Verwijder passes its deletes as a callback to the usage check
 * and throws when that reports a reference. Tables are looked up in the catalogue, so an extension
 * table has to be known there too.
 */
#include "invoicing/artikelopslag.h"

#include "data/verwijdercontrole.h"

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace rix::invoicing
{

namespace
{

const QString kodeVeld = QStringLiteral("Kode");

// Writes one row keyed on Kode: a new one, or the stored row of oudeKode (created when missing
// and mag ontbreken).
void schrijf(rix::db::Database& db, const QString& tabel, QVariantMap velden, int kode,
             std::optional<int> oudeKode, bool magOntbreken)
{
    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
    if (!def)
        throw rix::db::TableMissingError(tabel);
    // Replaces a Kode already among the values, for instance in a row that was read under the old
    // code. The map is a copy, so the caller's own row keeps its value.
    velden.insert(kodeVeld, kode);
    QStringList kolommen;
    QVariantList waarden;
    for (auto it = velden.cbegin(); it != velden.cend(); ++it) {
        // A field the catalogue lacks stops the save instead of being dropped silently. Column and
        // value are added in step, so the placeholders match the binds.
        const rix::db::FieldDef* f = def->field(it.key());
        if (!f)
            throw rix::db::FieldNotFoundError(def->name, it.key());
        kolommen << rix::db::Database::quoteName(f->name);
        waarden << rix::db::Field::toStorage(*f, it.value());
    }
    const QString naam = rix::db::Database::quoteName(def->name);
    if (oudeKode) {
        QStringList zet;
        for (const QString& k : kolommen)
            zet << k + QStringLiteral(" = ?");
        // The old code is bound last, for the WHERE. Changing article 100 to 200 sets Kode to 200
        // on the row where Kode is still 100.
        QVariantList binds = waarden;
        binds << *oudeKode;
        const int rijen = db.Execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(naam, zet.join(QStringLiteral(", ")), rix::db::Database::quoteName(kodeVeld)),
            binds);
        // No row updated means that nothing is stored under the old code: an error for art, while
        // for the other tables the insert below creates the row.
        if (rijen > 0)
            return;
        if (!magOntbreken)
            throw rix::db::DatabaseError(QStringLiteral("Record/Key deleted."));
    }
    QStringList plaatsen;
    for (qsizetype i = 0; i < kolommen.size(); ++i)
        plaatsen << QStringLiteral("?");
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(naam, kolommen.join(QStringLiteral(", ")), plaatsen.join(u',')),
               waarden);
}

} // namespace

// The keys are the field names of the catalogue, the same names that schrijf looks up, so the map
// can serve as a row for Bewaar.
QVariantMap LeesArtikelRij(rix::db::Database& db, const QString& tabel, int kode)
{
    // The table name is one of ours, never typed text.
    rix::db::Query q(&db, QStringLiteral("SELECT * FROM %1 WHERE Kode = :kode").arg(tabel));
    q.ParamByName(QStringLiteral("kode"))->SetValue(kode);
    q.Open();
    QVariantMap m;
    if (q.IsEmpty())
        return m;
    for (const rix::db::FieldDef& f : rix::db::Catalogue::find(tabel)->fields)
        m.insert(f.name, q.FieldByName(f.name)->Value());
    return m;
}

void ArtikelOpslag::Bewaar(int kode, const ArtikelRijen& rijen, std::optional<int> oudeKode,
                           const std::optional<ArtikelExtensie>& extensie)
{
    QVariantMap art = rijen.art;
    // Overrides whatever rijen.art holds for these two fields. If AanvArt has no OmzetRek or
    // BTWKode, an empty value is stored in art.
    art.insert(QStringLiteral("GBRKode"), rijen.aanvArt.value(QStringLiteral("OmzetRek")));
    art.insert(QStringLiteral("BTWKode"), rijen.aanvArt.value(QStringLiteral("BTWKode")));

    rix::db::Transaction t(db_);
    // art first: a code that is taken stops the save before the other rows.
    schrijf(db_, QStringLiteral("art"), art, kode, oudeKode, false);
    // From here on a missing row is allowed: an article may exist in art without a row in these
    // tables, and a change then adds it.
    schrijf(db_, QStringLiteral("AanvArt"), rijen.aanvArt, kode, oudeKode, true);
    schrijf(db_, QStringLiteral("ArtEan"), rijen.artEan, kode, oudeKode, true);
    if (extensie)
        schrijf(db_, extensie->tabel, extensie->velden, kode, oudeKode, true);
    // Reached only when every table was written; an exception from schrijf leaves the method
    // before the commit.
    t.Commit();
}

void ArtikelOpslag::Verwijder(int kode, const QStringList& extensieTabellen)
{
    // held, looked up and deleted in one transaction: an order saved meanwhile either came
    // first (in use) or finds the article gone
    const std::optional<rix::data::Verwijzing> inGebruik =
        rix::data::VerwijderControle::VerwijderVrij(
            db_, QStringLiteral("art"), kodeVeld, kode, [&] {
                // The article row goes last, after the rows that extend it. A table name unknown
                // to the catalogue throws from within the callback and so breaks off the delete.
                QStringList tabellen = {QStringLiteral("AanvArt"), QStringLiteral("ArtEan")};
                tabellen << extensieTabellen << QStringLiteral("art");
                for (const QString& tabel : tabellen) {
                    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
                    if (!def)
                        throw rix::db::TableMissingError(tabel);
                    db_.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                    .arg(rix::db::Database::quoteName(def->name),
                                         rix::db::Database::quoteName(kodeVeld)),
                                {kode});
                }
            });
    if (inGebruik)
        throw ArtikelInGebruik(rix::data::VerwijderControle::Melding(QString::number(kode)));
}

} // namespace rix::invoicing

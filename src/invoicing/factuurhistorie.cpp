/*
 * Moves invoice headers and lines from facthfd and factrgl to HFacthfd and HFactrgl, copying first
 * and deleting after, in batches under one Transaction. The constructor works out a column list
 * per table pair, and each batch reuses both lists. The static entry builds an object for a single
 * call; a caller with several steps keeps its own.
 */
#include "invoicing/factuurhistorie.h"

#include "platform/db/catalogue.h"
#include "platform/db/database.h"

#include <QStringList>

namespace rix::invoicing
{

namespace
{

// The fields both stored tables have, in the order of the source.
QString gedeeldeVelden(rix::db::Database& db, const QString& van, const QString& naar)
{
    const rix::db::TableDef bron = db.TableStructure(van);
    const rix::db::TableDef doel = db.TableStructure(naar);
    QStringList velden;
    // The one list serves as both INSERT columns and SELECT columns, so the two sides pair up by
    // position even where the tables order their fields differently.
    for (const rix::db::FieldDef& f : bron.fields)
        if (doel.field(f.name))
            velden << rix::db::Database::quoteName(f.name);
    return velden.join(QStringLiteral(", "));
}

// Bound lists stay well under the engines' limits on parameters.
constexpr int deelGrootte = 500;

} // namespace

void FactuurHistorie::Verplaats(rix::db::Database& db, const QList<int>& nummers)
{
    // Returning here also spares the table structure reads of the constructor.
    if (nummers.isEmpty())
        return;
    FactuurHistorie(db).verplaats(nummers);
}

FactuurHistorie::FactuurHistorie(rix::db::Database& db)
    : db_(db),
      kopVelden_(gedeeldeVelden(db, QStringLiteral("facthfd"), QStringLiteral("HFacthfd"))),
      regelVelden_(gedeeldeVelden(db, QStringLiteral("factrgl"), QStringLiteral("HFactrgl")))
{
}

void FactuurHistorie::verplaats(const QList<int>& nummers)
{
    if (nummers.isEmpty())
        return;

    // A savepoint inside the caller's transaction: a failure leaves no half move behind.
    rix::db::Transaction t(db_);
    // With 1200 numbers the batches are 500, 500 and 200, as mid() cuts the last one short. A
    // number repeated in a later batch finds no rows left to move.
    for (qsizetype begin = 0; begin < nummers.size(); begin += deelGrootte) {
        const QList<int> deel = nummers.mid(begin, deelGrootte);
        QStringList plaatsen;
        QVariantList binds;
        for (int n : deel) {
            plaatsen << QStringLiteral("?");
            binds << n;
        }
        const QString in = QStringLiteral("Nummer IN (%1)").arg(plaatsen.join(u','));
        db_.Execute(QStringLiteral("INSERT INTO HFacthfd (%1) SELECT %1 FROM facthfd WHERE %2")
                        .arg(kopVelden_, in),
                    binds);
        db_.Execute(QStringLiteral("INSERT INTO HFactrgl (%1) SELECT %1 FROM factrgl WHERE %2")
                        .arg(regelVelden_, in),
                    binds);
        // The deletes must follow both copies, which read these same rows.
        db_.Execute(QStringLiteral("DELETE FROM factrgl WHERE %1").arg(in), binds);
        db_.Execute(QStringLiteral("DELETE FROM facthfd WHERE %1").arg(in), binds);
    }
    t.Commit();
}

} // namespace rix::invoicing

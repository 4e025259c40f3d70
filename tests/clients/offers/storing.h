#pragma once
// A failure injected into a unit of work: inserts (or deletes) of a table refused by a trigger
// while a condition on the row (NEW, or OLD for a delete) holds, on either engine, until weg().
#include "platform/db/backend.h"
#include "platform/db/database.h"

#include <QString>

class Storing
{
public:
    Storing(rix::db::Database& db, const QString& tabel, const QString& voorwaarde,
            const QString& gebeurtenis = QStringLiteral("INSERT"))
        : db_(db), tabel_(tabel)
    {
        const QString melding = QStringLiteral("storing");
        if (!rix::db::Backend::onServer()) {
            db_.Execute(QStringLiteral("CREATE TRIGGER storing_%1 BEFORE %4 ON %1 WHEN %2 BEGIN "
                                       "SELECT RAISE(ABORT, '%3'); END")
                            .arg(tabel_, voorwaarde, melding, gebeurtenis));
            return;
        }
        db_.Execute(QStringLiteral("CREATE FUNCTION storing_%1() RETURNS trigger LANGUAGE plpgsql "
                                   "AS $$BEGIN IF %2 THEN RAISE EXCEPTION '%3'; END IF; IF TG_OP "
                                   "= 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END$$")
                        .arg(tabel_, voorwaarde, melding));
        db_.Execute(QStringLiteral("CREATE TRIGGER storing_%1 BEFORE %2 ON %1 FOR EACH ROW "
                                   "EXECUTE FUNCTION storing_%1()")
                        .arg(tabel_, gebeurtenis));
    }
    ~Storing() { weg(); }
    void weg()
    {
        if (weg_)
            return;
        weg_ = true;
        if (rix::db::Backend::onServer()) {
            db_.Execute(QStringLiteral("DROP TRIGGER storing_%1 ON %1").arg(tabel_));
            db_.Execute(QStringLiteral("DROP FUNCTION storing_%1()").arg(tabel_));
        } else {
            db_.Execute(QStringLiteral("DROP TRIGGER storing_%1").arg(tabel_));
        }
    }

private:
    rix::db::Database& db_;
    QString tabel_;
    bool weg_ = false;
};

#pragma once
// Compares a table in a company database with its definition in the catalogue.
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QStringList>
#include <memory>

namespace rix::test
{

// What the stored table lacks or has otherwise than the catalogue says; empty when they agree.
inline QStringList schemaVerschillen(rix::db::Database& db, const QString& tabel)
{
    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
    if (!def)
        return {tabel + " is niet gedefinieerd"};
    if (!db.TableExists(def->name))
        return {tabel + " ontbreekt"};
    const rix::db::TableDef stored = db.TableStructure(def->name);
    QStringList out;
    for (const rix::db::FieldDef& f : def->fields)
        if (!stored.field(f.name))
            out << "veld " + f.name + " ontbreekt";
    if (stored.primaryKey.join(u',').toLower() != def->primaryKey.join(u',').toLower())
        out << "sleutel " + stored.primaryKey.join(u',');
    for (const rix::db::IndexDef& ix : def->indexes) {
        const rix::db::IndexDef* s = stored.index(ix.name);
        if (!s)
            out << "index " + ix.name + " ontbreekt";
        else if (s->fields.join(u',').toLower() != ix.fields.join(u',').toLower())
            out << "index " + ix.name + " op " + s->fields.join(u',');
    }
    return out;
}

// A scratch company database with every per-company table the catalogue defines so far.
struct ScratchCompany {
    TempFolder folder;
    std::unique_ptr<rix::db::Database> db;
    ScratchCompany()
    {
        db = std::make_unique<rix::db::Database>();
        db->SetPath(folder.path());
        db->Open();
        db->CreateCompanyTables();
    }
};

} // namespace rix::test

/*
 * Keeps the program's table definitions in one process-wide registry and finds them by name.
 * Adding, finding and removing all reduce the name to the same key first, so spelling variants
 * reach one definition. The lists by kind are filtered from the full list, so they keep its order
 * of registration. A lookup sees only what was added before it.
 */
#include "platform/db/catalogue.h"
#include <QHash>
#include <map>
#include <memory>
#include <stdexcept>

namespace rix::db
{

QString canonicalTableName(const QString& name)
{
    QString n = name.trimmed();
    // Trimming comes first, or a trailing blank would hide the extension: " Debprs.DB " becomes
    // "debprs". Only one extension goes, so "a.db.db" gives "a.db".
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n.toLower();
}

int TableDef::fieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FieldDef* TableDef::field(const QString& fieldName) const
{
    int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[i];
}

bool TableDef::nullable(const QString& fieldName) const
{
    const FieldDef* f = field(fieldName);
    // An unknown field also gives false, so false alone does not mean the field is required.
    return f && !f->required && !primaryKey.contains(f->name, Qt::CaseInsensitive);
}

const IndexDef* TableDef::index(const QString& indexName) const
{
    for (const IndexDef& ix : indexes)
        if (ix.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &ix;
    return nullptr;
}

namespace
{
// Definitions keep their address once added (datasets hold pointers to them); a removed one
// is kept alive.
struct Registry {
    std::map<QString, std::shared_ptr<TableDef>> byName;
    std::vector<std::shared_ptr<TableDef>> retired;
    // Keys in order of registration, which the sorted map loses. It must match the keys of byName:
    // all() reads each with at(), which throws on a missing one.
    QStringList order;
};
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

void Catalogue::add(const TableDef& def)
{
    Registry& r = registry();
    const QString key = canonicalTableName(def.name);
    // Two owners defining one name is a programming fault: the later one would silently win.
    if (r.byName.count(key))
        throw std::logic_error("table defined twice: " + def.name.toStdString());
    r.byName.emplace(key, std::make_shared<TableDef>(def));
    r.order.append(key);
}

const TableDef* Catalogue::find(const QString& name)
{
    Registry& r = registry();
    auto it = r.byName.find(canonicalTableName(name));
    return it == r.byName.end() ? nullptr : it->second.get();
}

QList<const TableDef*> Catalogue::all()
{
    QList<const TableDef*> out;
    for (const QString& k : registry().order)
        out.append(registry().byName.at(k).get());
    return out;
}

QList<const TableDef*> Catalogue::perCompanyTables()
{
    QList<const TableDef*> out;
    for (const TableDef* d : all())
        if (d->perCompany && !d->workTable)
            out.append(d);
    return out;
}

QList<const TableDef*> Catalogue::workTables()
{
    QList<const TableDef*> out;
    for (const TableDef* d : all())
        if (d->workTable)
            out.append(d);
    return out;
}

void Catalogue::remove(const QString& name)
{
    Registry& r = registry();
    const QString key = canonicalTableName(name);
    auto it = r.byName.find(key);
    if (it == r.byName.end())
        return;
    // Kept before the erase drops the map's own reference. The name is then free for add(), which
    // makes a separate object.
    r.retired.push_back(it->second);
    r.byName.erase(it);
    r.order.removeAll(key);
}

} // namespace rix::db

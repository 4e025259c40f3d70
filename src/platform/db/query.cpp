/*
 * Turns SQL text with named parameters into positional marks and bound values, and supplies the
 * select that the dataset base opens. Setting the text parses it into three things that belong
 * together: the text with its marks, the parameter name behind each mark, and one value holder per
 * distinct name. Values are looked up only when a statement is built, so a parameter can change
 * between runs without a new parse. Result fields are worked out once per text.
 */
#include "platform/db/query.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace rix::db
{

void Param::SetAsDate(const QDate& d)
{
    value_ = d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

void Param::SetAsDateTime(const QDateTime& dt)
{
    // An invalid value binds as null; a valid one loses its fraction of a second, so 14:07:09.250
    // is bound as 14:07:09.
    value_ =
        dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))) : QVariant();
}

Query::Query(QObject* parent) : DataSet(parent)
{
    readOnly_ = true;
}

Query::Query(Database* db, const QString& sql, QObject* parent) : Query(parent)
{
    SetDatabase(db);
    SetSQL(sql);
}

Query::~Query()
{
    // An exception leaving a destructor would end the program, so a failing close is swallowed
    // here.
    try {
        Close();
    } catch (...) {
    }
}

void Query::SetSQL(const QString& sql)
{
    Close();
    sql_ = sql;
    parse();
}

// Named parameters become positional marks; quoted text and identifiers are left alone.
void Query::parse()
{
    // The old parameters live only until this function returns, long enough to hand over their
    // values; a Param pointer obtained before the text was set dangles afterwards.
    std::vector<std::unique_ptr<Param>> old;
    old.swap(params_);
    paramOrder_.clear();
    positional_.clear();
    const QString& s = sql_;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            const int end = s.indexOf(c, i + 1);
            // A quote without its partner takes the rest of the text as quoted. A doubled quote
            // needs no case of its own: 'it''s' is copied as two adjacent quoted pieces.
            const int stop = end < 0 ? int(s.size()) - 1 : end;
            positional_ += s.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        // In "x::int" neither colon starts a parameter: the first is followed by a colon, the
        // second preceded by one.
        if (c == u':' && i + 1 < s.size() && (s[i + 1].isLetter() || s[i + 1] == u'_') &&
            (i == 0 || s[i - 1] != u':')) {
            int j = i + 1;
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_'))
                ++j;
            const QString name = s.mid(i + 1, j - i - 1);
            paramOrder_.push_back(name);
            bool known = false;
            for (const auto& p : params_)
                known = known || p->Name().compare(name, Qt::CaseInsensitive) == 0;
            if (!known) {
                auto p = std::make_unique<Param>(name);
                for (const auto& o : old)
                    if (o->Name().compare(name, Qt::CaseInsensitive) == 0)
                        p->SetValue(o->Value());
                params_.push_back(std::move(p));
            }
            positional_ += u'?';
            i = j - 1;
            continue;
        }
        positional_ += c;
    }
}

Param* Query::ParamByName(const QString& name)
{
    for (const auto& p : params_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    throw DatabaseError(QStringLiteral("%1: Parameter '%2' not found").arg(Name(), name));
}

QStringList Query::ParamNames() const
{
    QStringList out;
    for (const auto& p : params_)
        out << p->Name();
    return out;
}

QString Query::positionalSql(QVariantList& binds) const
{
    // One value per mark, not per parameter: ":a, :b, :a" appends a, b, a.
    for (const QString& n : paramOrder_)
        binds << const_cast<Query*>(this)->ParamByName(n)->Value();
    return positional_;
}

void Query::SetFieldType(const QString& field, FieldType type)
{
    fieldTypes_.insert(field.toLower(), type);
}

void Query::prepareFields()
{
    // A type given through SetFieldType after this point waits until the fields are built again.
    if (preparedSql_ == positional_ && FieldCount() > 0)
        return;
    clearFields();
    QVariantList binds;
    const QString sql = Backend::current().adaptSql(positionalSql(binds));
    for (FieldDef def : Backend::current().queryFields(db_->connection(), sql, binds)) {
        auto t = fieldTypes_.constFind(def.name.toLower());
        if (t != fieldTypes_.constEnd())
            def.type = *t;
        addDataField(def);
    }
    preparedSql_ = positional_;
}

DataSet::SelectSpec Query::buildSelect()
{
    SelectSpec select;
    select.sql = positionalSql(select.binds);
    recordProgramSql(select.sql);
    if (filtered_ && !filter_.IsEmpty()) {
        const QString cond = filter_.toSql(
            [this](const QString& f) { return Database::quoteName(FieldByName(f)->FieldName()); },
            [this](const QString& f, const QVariant& v) {
                Field* fd = FieldByName(f);
                FieldDef def{fd->FieldName(), fd->DataType(), fd->Size(), false};
                return Field::toStorage(def, v);
            },
            select.binds,
            [this](const QString& f) {
                const FieldType t = FieldByName(f)->DataType();
                return t == FieldType::Text || t == FieldType::Memo;
            });
        // The query's own marks come first in the text, as its values do in binds. Wrapping it
        // lets the condition name result columns, computed ones included.
        select.sql = QStringLiteral("SELECT * FROM (%1) AS q WHERE %2").arg(select.sql, cond);
    }
    return select;
}

int Query::ExecSQL()
{
    if (!db_)
        throw DatabaseError(QStringLiteral("%1: Database not set").arg(Name()));
    QVariantList binds;
    const QString sql = positionalSql(binds);
    // If the statement throws, the previous count stays.
    rowsAffected_ = db_->Execute(sql, binds);
    return rowsAffected_;
}

} // namespace rix::db

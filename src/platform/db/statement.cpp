#include "platform/db/statement.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace rix::db
{

Statement::Statement(Database& db, const QString& sql, const QString& table)
    : db_(db), q_(db.connection()), table_(table)
{
    recordProgramSql(sql);
    q_.setForwardOnly(true);
    // the server's numeric as its text, so an amount reads exactly (see money())
    if (Backend::onServer())
        q_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q_.prepare(Backend::current().adaptSql(sql)))
        db_.raise(q_.lastError(), table_);
}

Statement& Statement::exec(const QVariantList& binds)
{
    q_.finish();
    for (int i = 0; i < binds.size(); ++i)
        q_.bindValue(i, Backend::toDriver(binds[i]));
    if (!q_.exec())
        db_.raise(q_.lastError(), table_);
    numericText_.clear();
    if (Backend::onServer()) {
        const QSqlRecord r = q_.record();
        for (int i = 0; i < r.count(); ++i)
            numericText_.push_back(r.field(i).metaType().id() == QMetaType::Double);
    }
    return *this;
}

QVariant Statement::value(int column) const
{
    QVariant v = q_.value(column);
    // a numeric the server gave as text is a number, as an SQLite REAL is
    if (column >= 0 && size_t(column) < numericText_.size() && numericText_[size_t(column)])
        return Backend::fromDriver(std::move(v), FieldType::Float);
    return Backend::fromDriver(std::move(v));
}

rix::sys::Money Statement::money(int column) const
{
    return moneyFromDriver(q_.value(column)).value_or(rix::sys::Money());
}

int Statement::columnCount() const
{
    return q_.record().count();
}

} // namespace rix::db

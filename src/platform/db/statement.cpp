#include "platform/db/statement.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace rix::db
{

Statement::Statement(Database& db, const QString& sql, const QString& table)
    : db_(db), sql_(Backend::current().adaptSql(sql)), table_(table)
{
    recordProgramSql(sql);
    prepare();
}

void Statement::prepare()
{
    q_ = QSqlQuery(db_.connection());
    connection_ = db_.ConnectionNumber();
    q_.setForwardOnly(true);
    // the server's numeric as its text, so an amount reads exactly (see money())
    if (Backend::onServer())
        q_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q_.prepare(sql_))
        db_.raise(q_.lastError(), table_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), q_(std::move(other.q_)), sql_(std::move(other.sql_)),
      connection_(other.connection_), table_(std::move(other.table_)),
      numericText_(std::move(other.numericText_)), rest_(std::move(other.rest_)),
      restAt_(other.restAt_), columns_(other.columns_)
{
    if (other.registeredAt_) {
        other.stopReading();
        registeredAt_ = &db_;
        db_.readingStatement(this, true);
    }
}

Statement::~Statement()
{
    stopReading();
}

void Statement::stopReading()
{
    if (registeredAt_)
        registeredAt_->readingStatement(this, false);
    registeredAt_ = nullptr;
}

Statement& Statement::exec(const QVariantList& binds)
{
    finish();
    db_.connection(); // other statements read their rows first; a lost connection is made again
    if (connection_ != db_.ConnectionNumber())
        prepare(); // the connection was made again after the server was lost
    for (int i = 0; i < binds.size(); ++i)
        q_.bindValue(i, Backend::toDriver(binds[i]));
    if (!q_.exec())
        db_.raise(q_.lastError(), table_);
    numericText_.clear();
    const QSqlRecord r = q_.record();
    columns_ = r.count();
    if (Backend::onServer())
        for (int i = 0; i < r.count(); ++i)
            numericText_.push_back(r.field(i).metaType().id() == QMetaType::Double);
    if (q_.isSelect()) {
        registeredAt_ = &db_;
        db_.readingStatement(this, true);
    }
    return *this;
}

bool Statement::next()
{
    if (restAt_ >= 0) {
        if (restAt_ < int(rest_.size()))
            ++restAt_;
        return restAt_ < int(rest_.size());
    }
    if (q_.next())
        return true;
    const QSqlError e = q_.lastError();
    stopReading();
    if (e.isValid())
        db_.raise(e, table_);
    return false;
}

void Statement::readRest()
{
    if (restAt_ >= 0 || !registeredAt_)
        return;
    rest_.clear();
    const auto take = [this] {
        std::vector<QVariant> row(static_cast<size_t>(columns_));
        for (int i = 0; i < columns_; ++i)
            row[size_t(i)] = q_.value(i);
        rest_.push_back(std::move(row));
    };
    // slot 0 is the row the caller stands on (empty before the first): next() moves past it
    if (q_.isValid())
        take();
    else
        rest_.emplace_back();
    while (q_.next())
        take();
    const QSqlError e = q_.lastError();
    stopReading();
    q_.finish();
    restAt_ = 0;
    if (e.isValid())
        db_.raise(e, table_);
}

void Statement::finish()
{
    stopReading();
    rest_.clear();
    restAt_ = -1;
    q_.finish();
}

QVariant Statement::raw(int column) const
{
    if (restAt_ < 0)
        return q_.value(column);
    if (restAt_ >= int(rest_.size()) || column < 0 ||
        size_t(column) >= rest_[size_t(restAt_)].size())
        return {};
    return rest_[size_t(restAt_)][size_t(column)];
}

QVariant Statement::value(int column) const
{
    QVariant v = raw(column);
    // a numeric the server gave as text is a number, as an SQLite REAL is
    if (column >= 0 && size_t(column) < numericText_.size() && numericText_[size_t(column)])
        return Backend::fromDriver(std::move(v), FieldType::Float);
    return Backend::fromDriver(std::move(v));
}

rix::sys::Money Statement::money(int column) const
{
    return moneyFromDriver(raw(column)).value_or(rix::sys::Money());
}

int Statement::columnCount() const
{
    return columns_;
}

} // namespace rix::db

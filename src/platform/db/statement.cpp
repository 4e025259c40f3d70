#include "platform/db/statement.h"

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/directreader.h"
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <stdexcept>

namespace rix::db
{

Statement::Statement(Database& db, const QString& sql, const QString& table)
    : db_(db), owner_(&db), sql_(Backend::current().adaptSql(sql)), table_(table)
{
    recordProgramSql(sql);
    prepare();
}

void Statement::prepare()
{
    bound_.clear();
    db_.connection(); // a lost connection is made again
    direct_.reset();
    direct_ = DirectReader::prepare(db_, sql_, table_);
    // the server's numeric as its text, so an amount reads exactly (see money())
    if (!direct_)
        q_ = db_.takePrepared(sql_, true, Backend::onServer(), table_);
    connection_ = db_.ConnectionNumber();
}

namespace
{

// The same value of the same type: binding it again would change nothing.
bool zelfde(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull())
        return false;
    if (a.metaType() == QMetaType::fromType<rix::sys::Money>())
        return a.value<rix::sys::Money>() == b.value<rix::sys::Money>();
    return a == b;
}

} // namespace

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), owner_(other.owner_), q_(std::move(other.q_)), sql_(std::move(other.sql_)),
      direct_(std::move(other.direct_)), connection_(other.connection_),
      table_(std::move(other.table_)), numericText_(std::move(other.numericText_)),
      bound_(std::move(other.bound_)), rest_(std::move(other.rest_)), restAt_(other.restAt_),
      columns_(other.columns_)
{
    other.owner_ = nullptr; // its statement is this one's now
    if (other.registeredAt_) {
        other.stopReading();
        registeredAt_ = &db_;
        db_.readingStatement(this, true);
    }
}

Statement::~Statement()
{
    stopReading();
    if (owner_ && !direct_ && connection_ == owner_->ConnectionNumber())
        owner_->givePrepared(sql_, std::move(q_));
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
    if (connection_ != db_.ConnectionNumber() || (direct_ && !direct_->alive()))
        prepare(); // the connection was made again (the server was lost, the file closed)
    if (direct_ && direct_->parameterCount() != binds.size()) {
        direct_.reset(); // Qt's driver names what is wrong
        q_ = db_.takePrepared(sql_, true, Backend::onServer(), table_);
        bound_.clear();
    }
    // Qt names every positional value anew on each bind (a string and a hash look-up), a
    // processing run's largest cost: only what changed since the last run is bound
    const auto bind = [this](int i, const QVariant& v) {
        if (direct_)
            direct_->bind(i, Backend::toDriver(v));
        else
            q_.bindValue(i, Backend::toDriver(v));
    };
    if (bound_.size() != binds.size()) {
        for (int i = 0; i < binds.size(); ++i)
            bind(i, binds[i]);
        bound_ = binds;
    } else {
        for (int i = 0; i < binds.size(); ++i)
            if (!zelfde(bound_[i], binds[i])) {
                bind(i, binds[i]);
                bound_[i] = binds[i];
            }
    }
    numericText_.clear();
    if (direct_) {
        direct_->exec();
        columns_ = direct_->columnCount();
        if (direct_->readsRows()) {
            registeredAt_ = &db_;
            db_.readingStatement(this, true);
        }
        return *this;
    }
    if (!q_.exec())
        db_.raise(q_.lastError(), table_);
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

bool Statement::engineNext()
{
    if (!direct_)
        return q_.next();
    try {
        return direct_->next();
    } catch (...) {
        stopReading();
        throw;
    }
}

bool Statement::engineOnRow() const
{
    return direct_ ? direct_->onRow() : q_.isValid();
}

QVariant Statement::engineValue(int column) const
{
    return direct_ ? direct_->value(column) : q_.value(column);
}

bool Statement::next()
{
    if (restAt_ >= 0) {
        if (restAt_ < int(rest_.size()))
            ++restAt_;
        return restAt_ < int(rest_.size());
    }
    if (engineNext())
        return true;
    const QSqlError e = direct_ ? QSqlError() : q_.lastError();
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
            row[size_t(i)] = engineValue(i);
        rest_.push_back(std::move(row));
    };
    // slot 0 is the row the caller stands on (empty before the first): next() moves past it
    if (engineOnRow())
        take();
    else
        rest_.emplace_back();
    while (engineNext())
        take();
    const QSqlError e = direct_ ? QSqlError() : q_.lastError();
    stopReading();
    if (direct_)
        direct_->finish();
    else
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
    if (direct_)
        direct_->finish();
    else
        q_.finish();
}

int Statement::numRowsAffected() const
{
    return direct_ ? direct_->rowsAffected() : q_.numRowsAffected();
}

QVariant Statement::raw(int column) const
{
    if (restAt_ < 0)
        return engineValue(column);
    if (restAt_ >= int(rest_.size()) || column < 0 ||
        size_t(column) >= rest_[size_t(restAt_)].size())
        return {};
    return rest_[size_t(restAt_)][size_t(column)];
}

QVariant Statement::value(int column) const
{
    // SQLite's values come in the stored forms already (no date, time or flag types): a long
    // read takes each as it is
    if (direct_)
        return raw(column);
    QVariant v = raw(column);
    // a numeric the server gave as text is a number, as an SQLite REAL is
    if (column >= 0 && size_t(column) < numericText_.size() && numericText_[size_t(column)])
        return Backend::fromDriver(std::move(v), FieldType::Float);
    return Backend::fromDriver(std::move(v));
}

rix::sys::Money Statement::money(int column) const
{
    QVariant v = raw(column);
    // an SQLite REAL, read row after row by a long list: straight to an amount (an amount put
    // in a variant still converts, as one read the long way does)
    registerMoneyConversions();
    if (v.typeId() == QMetaType::Double) {
        try {
            return rix::sys::Money::fromDouble(v.toDouble());
        } catch (const std::range_error&) {
        }
    }
    return moneyFromDriver(std::move(v)).value_or(rix::sys::Money());
}

std::optional<qint64> Statement::int64(int column) const
{
    std::optional<qint64> n;
    if (direct_ && restAt_ < 0 && direct_->integer(column, n))
        return n;
    const QVariant v = value(column);
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

bool Statement::isNull(int column) const
{
    if (direct_ && restAt_ < 0)
        return direct_->isNull(column);
    return value(column).isNull();
}

int Statement::columnCount() const
{
    return columns_;
}

} // namespace rix::db

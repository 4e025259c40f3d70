#pragma once
// A read-only SQL query as a dataset. Named parameters (":Nummer") are bound as values;
// nothing from outside is ever spliced into the text. Keep to SQL that SQLite and
// PostgreSQL both accept: single-quoted literals, dates as parameters, an alias for every
// aggregate ("SUM(BedragNL) AS Totaal").
#include "platform/db/dataset.h"
#include <QStringList>

namespace rix::db
{

class Param
{
public:
    explicit Param(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    QVariant Value() const { return value_; }
    void SetValue(const QVariant& v) { value_ = v; }
    void SetAsString(const QString& v) { value_ = v; }
    void SetAsInteger(qint64 v) { value_ = v; }
    void SetAsFloat(double v) { value_ = v; }
    void SetAsCurrency(rix::sys::Money v) { value_ = QVariant::fromValue(v); }
    void SetAsBoolean(bool v) { value_ = v ? 1 : 0; }
    void SetAsDate(const QDate& d); // bound as ISO text
    void SetAsDateTime(const QDateTime& dt);
    void Clear() { value_ = QVariant(); }
    bool IsNull() const { return value_.isNull(); }

private:
    QString name_;
    QVariant value_;
};

class Query : public DataSet
{
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    Query(Database* db, const QString& sql, QObject* parent = nullptr);
    ~Query() override;

    // Setting the text closes the query and keeps the values of parameters of the same name.
    void SetSQL(const QString& sql);
    QString SQL() const { return sql_; }
    Param* ParamByName(const QString& name); // throws DatabaseError when the text has none
    QStringList ParamNames() const;
    int ParamCount() const { return int(params_.size()); }

    // Runs a statement that returns no rows (INSERT, UPDATE, DELETE); the count of rows.
    int ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    // A result column's type is taken from the table column it comes from; computed
    // columns can be given one here (before Open).
    void SetFieldType(const QString& field, FieldType type);

protected:
    void prepareFields() override;
    SelectSpec buildSelect() override;

private:
    QString positionalSql(QVariantList& binds) const;
    QString sql_;
    std::vector<std::unique_ptr<Param>> params_;
    std::vector<QString> paramOrder_; // names in order of appearance (repeats included)
    QString positional_;
    int rowsAffected_ = 0;
    QHash<QString, FieldType> fieldTypes_;
    QString preparedSql_;
    void parse();
};

} // namespace rix::db

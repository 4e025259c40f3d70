#pragma once
// What a report reads: a forward cursor over records with field values by name. The
// report moves it (first, next); a sub-detail source follows its master by itself, as a
// detail dataset follows its master link. MemoryDataSource serves tests and reports
// built from computed rows.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace rix::report
{

class DataSource
{
public:
    virtual ~DataSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Field value of the current record, matched without regard to case; invalid when
    // the field does not exist or the cursor is at the end.
    virtual QVariant value(const QString& field) const = 0;
    // The same field of the record after the current one (invalid at the last record),
    // so group footers print while the group's last record is still current.
    virtual QVariant peekValue(const QString& field) const = 0;
    // Whether a record follows the current one.
    virtual bool hasNext() const = 0;
    // Number of records when known (for progress), else -1.
    virtual int recordCount() const { return -1; }
};

class MemoryDataSource : public DataSource
{
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(QStringList fields) : fields_(std::move(fields)) {}

    void setFields(const QStringList& fields)
    {
        fields_ = fields;
        asked_.clear();
    }
    const QStringList& fields() const { return fields_; }
    void append(const QVariantList& row) { rows_.push_back(row); }
    void clear() { rows_.clear(); }
    int rowCount() const { return int(rows_.size()); }

    // Only the rows whose detailField equals the master's current masterField.
    void setMaster(DataSource* master, const QString& masterField, const QString& detailField);

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;
    QVariant peekValue(const QString& field) const override;
    bool hasNext() const override;
    int recordCount() const override;

private:
    int column(const QString& field) const;
    int nextVisible(int from) const;

    QStringList fields_;
    // the columns of the names asked so far: a report asks the same few names, the same
    // strings, for every row, so a name is found by its text's address before any compare
    struct Asked {
        QString name; // keeps the text, and so its address, alive
        int column;
    };
    mutable std::vector<Asked> asked_;
    std::vector<QVariantList> rows_;
    int pos_ = -1;
    DataSource* master_ = nullptr;
    QString masterField_, detailField_;
    QVariant masterValue_;
};

} // namespace rix::report

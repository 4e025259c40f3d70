#pragma once
// A report reads a dataset of the data layer (table or query) through this adapter. A
// detail table linked to its master (MasterSource/MasterFields) follows the master by
// itself, so it serves a sub-detail band as it is.
#include "platform/report/datasource.h"

namespace rix::db
{
class DataSet;
}

namespace rix::report
{

class DataSetSource : public DataSource
{
public:
    explicit DataSetSource(rix::db::DataSet& dataSet) : ds_(dataSet) {}

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;
    QVariant peekValue(const QString& field) const override;
    bool hasNext() const override;
    int recordCount() const override;

    rix::db::DataSet& dataSet() const { return ds_; }

private:
    rix::db::DataSet& ds_;
};

} // namespace rix::report

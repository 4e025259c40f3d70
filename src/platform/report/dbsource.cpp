#include "platform/report/dbsource.h"

#include "platform/db/dataset.h"

namespace rix::report
{

void DataSetSource::first()
{
    if (ds_.Active())
        ds_.First();
}

void DataSetSource::next()
{
    if (ds_.Active())
        ds_.Next();
}

bool DataSetSource::eof() const
{
    return !ds_.Active() || ds_.Eof() || ds_.RecNo() == 0;
}

QVariant DataSetSource::value(const QString& field) const
{
    if (eof())
        return {};
    const rix::db::Field* f = ds_.FindField(field);
    return f ? f->Value() : QVariant();
}

QVariant DataSetSource::peekValue(const QString& field) const
{
    if (eof())
        return {};
    for (int i = 0; i < ds_.FieldCount(); ++i)
        if (ds_.FieldAt(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0)
            return ds_.ValueAt(ds_.RecNo() + 1, i);
    return {};
}

bool DataSetSource::hasNext() const
{
    return !eof() && ds_.RecNo() < ds_.RecordCount();
}

int DataSetSource::recordCount() const
{
    return ds_.Active() ? ds_.RecordCount() : -1;
}

} // namespace rix::report

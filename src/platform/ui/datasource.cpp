/*
 * Passes the events of one dataset on to the controls and the screen's own handlers, and passes
 * requests to edit back. The dataset's signals enter in setDataSet and leave as this class's
 * signals. OnDataChange and OnStateChange run after the signal, when directly connected controls
 * have already reacted.
 */
#include "platform/ui/datasource.h"

#include "platform/ui/application.h"

namespace rix::ui
{

using rix::db::DataSet;
using rix::db::DataSetState;
using rix::db::Field;

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(DataSet* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(DataSet* dataSet)
{
    // Without this the old dataset would go on driving the controls.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    dataSet_ = dataSet;
    if (dataSet) {
        connections_ << connect(dataSet, &DataSet::dataSetChanged, this, &DataSource::wholeRecord)
                     << connect(dataSet, &DataSet::scrolled, this, &DataSource::wholeRecord)
                     << connect(dataSet, &DataSet::recordChanged, this,
                                [this](Field* f) {
                                    // A null field means that the whole record changed.
                                    if (!f) {
                                        wholeRecord();
                                        return;
                                    }
                                    emit fieldChanged(f);
                                    if (OnDataChange)
                                        OnDataChange(*this, f);
                                })
                     << connect(dataSet, &DataSet::stateChanged, this, [this](DataSetState s) {
                            emit stateChanged(s);
                            if (OnStateChange)
                                OnStateChange(*this);
                        });
        // The dataset asks for the controls' pending edits before it posts.
        connections_ << connect(dataSet, &DataSet::updateRecord, this, &DataSource::UpdateRecord);
    }
    // Controls reload at once, also with a null dataset, so no old values stay on screen.
    wholeRecord();
}

void DataSource::wholeRecord()
{
    emit recordChanged();
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

DataSetState DataSource::state() const
{
    // dataSet_ becomes null by itself when the dataset is destroyed; the source then reads as
    // inactive.
    return dataSet_ ? dataSet_->State() : DataSetState::Inactive;
}

bool DataSource::editing() const
{
    const DataSetState s = state();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

Field* DataSource::field(const QString& name) const
{
    if (!dataSet_ || !dataSet_->Active() || name.isEmpty())
        return nullptr;
    return dataSet_->FindField(name);
}

bool DataSource::edit()
{
    if (!dataSet_ || !dataSet_->Active())
        return false;
    // A record already being edited accepts input even with AutoEdit off.
    if (editing())
        return true;
    if (!AutoEdit || !dataSet_->CanModify())
        return false;
    dataSet_->Edit();
    // The state is read again: the answer is what Edit achieved, not that it was called.
    return editing();
}

void DataSource::UpdateRecord()
{
    emit updateRecordRequested();
}

} // namespace rix::ui

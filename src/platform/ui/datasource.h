#pragma once
// The link between a dataset and the controls that show it: state changes, scrolls and
// field changes reach the controls; an edit in a control reaches the field.
#include "platform/db/dataset.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace rix::ui
{

class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(rix::db::DataSet* dataSet, QObject* parent = nullptr);

    void setDataSet(rix::db::DataSet* dataSet);
    rix::db::DataSet* dataSet() const { return dataSet_; }

    // Typing in a control puts a browsing dataset in edit (on by default).
    bool AutoEdit = true;

    rix::db::DataSetState state() const;
    bool editing() const; // Edit or Insert
    // The field named, or nullptr when there is no open dataset or no such field.
    rix::db::Field* field(const QString& name) const;
    // Makes the current record editable for a control: Edit when browsing and AutoEdit.
    // Returns whether the record can now take the control's value. Errors (a locked
    // record) propagate.
    bool edit();

    // The screen's own handlers (Delphi OnDataChange / OnStateChange).
    std::function<void(DataSource&, rix::db::Field*)> OnDataChange;
    std::function<void(DataSource&)> OnStateChange;

public slots:
    // Writes the pending text of every control into its field (before a post).
    void UpdateRecord();

signals:
    // Record moved or the row set changed: controls reload everything.
    void recordChanged();
    // One field of the current record changed.
    void fieldChanged(rix::db::Field* field);
    void stateChanged(rix::db::DataSetState state);
    // Controls write their pending edits now.
    void updateRecordRequested();

private:
    void wholeRecord();
    QPointer<rix::db::DataSet> dataSet_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace rix::ui

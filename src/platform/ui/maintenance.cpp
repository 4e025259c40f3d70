#include "platform/ui/maintenance.h"

#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"

#include <QAbstractButton>

namespace rix::ui
{

MaintenanceForm::MaintenanceForm(QWidget* parent) : Form(parent) {}

rix::db::DataSet* MaintenanceForm::maintained() const
{
    return source_ ? source_->dataSet() : nullptr;
}

void MaintenanceForm::setControls(const MaintenanceControls& controls)
{
    controls_ = controls;
    auto wire = [this](QAbstractButton* button, void (MaintenanceForm::*step)()) {
        if (button)
            connect(button, &QAbstractButton::clicked, this,
                    [this, step] { guarded(this, [&] { (this->*step)(); }); });
    };
    wire(controls_.search, &MaintenanceForm::SearchClick);
    wire(controls_.insert, &MaintenanceForm::InsertClick);
    wire(controls_.change, &MaintenanceForm::ChangeClick);
    wire(controls_.save, &MaintenanceForm::SaveClick);
    wire(controls_.cancel, &MaintenanceForm::CancelClick);
    wire(controls_.remove, &MaintenanceForm::DeleteClick);
    wire(controls_.close, &MaintenanceForm::CloseClick);
    if (controls_.navigator) {
        controls_.navigator->setDataSource(source_);
        controls_.navigator->OnClick = [this](DBNavigator::NavigateBtn) { RecordMoved(); };
    }
    setMode(EditMode::Browse);
}

void MaintenanceForm::setMode(EditMode mode)
{
    mode_ = mode;
    const bool edit = editing();
    for (QWidget* w : controls_.dataWidgets)
        w->setEnabled(edit);
    QList<QWidget*> browse = controls_.browseWidgets;
    for (QWidget* w :
         {static_cast<QWidget*>(controls_.search), static_cast<QWidget*>(controls_.insert),
          static_cast<QWidget*>(controls_.change), static_cast<QWidget*>(controls_.remove),
          static_cast<QWidget*>(controls_.close), static_cast<QWidget*>(controls_.navigator)})
        if (w)
            browse << w;
    for (QWidget* w : browse)
        w->setEnabled(!edit);
    for (QAbstractButton* b : {controls_.save, controls_.cancel})
        if (b)
            b->setEnabled(edit);
    // The key of an existing record cannot change.
    if (controls_.searchEdit)
        controls_.searchEdit->setEnabled(mode != EditMode::Change);
    ModeChanged();
}

void MaintenanceForm::beginNew(bool append)
{
    rix::db::DataSet* ds = maintained();
    if (!ds)
        return;
    if (!ds->Active())
        ds->Open();
    setMode(EditMode::New);
    if (append)
        ds->Append();
    else
        ds->Insert();
}

bool MaintenanceForm::beginChange()
{
    rix::db::DataSet* ds = maintained();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    ds->Edit();
    setMode(EditMode::Change);
    return true;
}

bool MaintenanceForm::save()
{
    rix::db::DataSet* ds = maintained();
    if (!editing() || !ds)
        return false;
    try {
        source_->UpdateRecord();
        ds->Post();
    } catch (const rix::db::AbortError&) {
        return false;
    } catch (const std::exception& e) {
        SaveFailed(e);
        return false;
    }
    setMode(EditMode::Browse);
    return true;
}

void MaintenanceForm::SaveFailed(const std::exception& error)
{
    MessageDlg(dynamic_cast<const rix::db::KeyViolationError*>(&error)
                   ? maintenance::DuplicateKey
                   : QString::fromUtf8(error.what()),
               MsgType::Error);
}

void MaintenanceForm::cancelEdit()
{
    if (!editing())
        return;
    if (rix::db::DataSet* ds = maintained(); ds && ds->Active())
        ds->Cancel();
    setMode(EditMode::Browse);
}

bool MaintenanceForm::deleteRecord(const QString& question, MsgType type)
{
    rix::db::DataSet* ds = maintained();
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        MessageDlg(maintenance::NoRecords, MsgType::Information);
        return false;
    }
    if (!question.isEmpty() && MessageDlg(question, type, Buttons::YesNo) != Button::Yes)
        return false;
    ds->Delete();
    ds->Refresh();
    if (!ds->IsEmpty())
        ds->First();
    return true;
}

void MaintenanceForm::moveBy(bool forward)
{
    rix::db::DataSet* ds = maintained();
    if (!ds || !ds->Active())
        return;
    if (forward != reverseArrows)
        ds->Next();
    else
        ds->Prior();
    RecordMoved();
}

void MaintenanceForm::FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (editing()) {
        if (key != Qt::Key_Escape)
            return;
        key = 0;
        if (escCancelsAtOnce ||
            MessageDlg(cancelQuestion, cancelQuestionType, Buttons::YesNo) == Button::Yes)
            CancelClick();
        return;
    }
    switch (key) {
    case Qt::Key_F2:
        key = 0;
        if (controls_.search)
            SearchClick();
        break;
    case Qt::Key_Up:
        key = 0;
        moveBy(false);
        break;
    case Qt::Key_Down:
        key = 0;
        moveBy(true);
        break;
    case Qt::Key_Insert:
        key = 0;
        InsertClick();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        ChangeClick();
        break;
    default:
        break;
    }
}

bool MaintenanceForm::FormCloseQuery()
{
    if (!editing())
        return true;
    if (refuseCloseWhileEditing) {
        MessageDlg(maintenance::NotSaved, MsgType::Information);
        return false;
    }
    cancelEdit();
    return true;
}

} // namespace rix::ui

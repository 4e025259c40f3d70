/*
 * Drives a window that browses a dataset or edits one record of it, with at most one edit running
 * at a time. beginNew and beginChange start an edit, save and cancelEdit end it, and setMode
 * switches the widgets to match. Buttons arrive through the connections made in setControls, keys
 * through the preview in FormKeyDown, and both lead to the same click methods. The data source
 * must be in place before setControls, which hands it to the navigator, and the controls before
 * the first show, which fixes the Tab order.
 */
#include "platform/ui/maintenance.h"

#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>

namespace rix::ui
{

MaintenanceForm::MaintenanceForm(QWidget* parent) : Form(parent) {}

// Null without a data source; the callers test for it before touching the dataset.
rix::db::DataSet* MaintenanceForm::maintained() const
{
    return source_ ? source_->dataSet() : nullptr;
}

namespace
{

// Declared ahead because the two overloads call each other: layouts hold widgets, and widgets hold
// layouts.
void collectFocusable(QWidget* w, QList<QWidget*>& out);

void collectFocusable(QLayout* layout, QList<QWidget*>& out)
{
    auto item = [&out](QLayoutItem* i) {
        if (!i)
            return;
        // Spacers are neither widget nor layout and drop out here.
        if (i->widget())
            collectFocusable(i->widget(), out);
        else if (i->layout())
            collectFocusable(i->layout(), out);
    };
    // a grid's items in reading order: row by row, left to right
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                // A widget at row 0, column 0 that spans two columns is found at (0,0) and again
                // at (0,1); its start column 0 differs from 1, so the second find is skipped.
                int row = 0, col = 0, rows = 0, cols = 0;
                QLayoutItem* i = grid->itemAtPosition(r, c);
                if (!i)
                    continue;
                const int index = grid->indexOf(i);
                if (index >= 0)
                    grid->getItemPosition(index, &row, &col, &rows, &cols);
                if (row == r && col == c) // a spanning item once, at its start
                    item(i);
            }
        return;
    }
    for (int i = 0; i < layout->count(); ++i)
        item(layout->itemAt(i));
}

void collectFocusable(QWidget* w, QList<QWidget*>& out)
{
    // The list holds each widget once, at the place where it was first met. This lets containers
    // be walked repeatedly, as the second pass over direct children below does.
    if (out.contains(w) || qobject_cast<QLabel*>(w))
        return;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // Pages that are not in front are walked too, since the order is set only once.
        for (int i = 0; i < tabs->count(); ++i)
            collectFocusable(tabs->widget(i), out);
        return;
    }
    if (w->layout()) {
        collectFocusable(w->layout(), out);
        // fields placed without the layout follow in the order they were made
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            collectFocusable(c, out);
        return;
    }
    // A bit test: StrongFocus contains TabFocus and passes, ClickFocus does not.
    if (w->focusPolicy() & Qt::TabFocus)
        out << w;
}

} // namespace

void MaintenanceForm::orderTabs()
{
    QList<QWidget*> chain;
    if (controls_.searchEdit)
        collectFocusable(controls_.searchEdit, chain);
    for (QWidget* w : controls_.dataWidgets)
        collectFocusable(w, chain);
    for (QWidget* w : controls_.browseWidgets)
        collectFocusable(w, chain);
    // A button that is also listed among the browse widgets keeps its earlier place.
    for (QAbstractButton* b : {controls_.search, controls_.insert, controls_.change,
                               controls_.remove, controls_.save, controls_.cancel, controls_.close})
        if (b && !chain.contains(b))
            chain << b;
    if (controls_.navigator)
        collectFocusable(controls_.navigator, chain);
    // Links neighbours pairwise: A, B, C gives A to B, then B to C. With fewer than two widgets
    // nothing is linked.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MaintenanceForm::showEvent(QShowEvent* event)
{
    // Runs on the first show only, and before the base class calls FormShow, so an order set there
    // is not overwritten.
    if (!tabsOrdered_) {
        tabsOrdered_ = true;
        orderTabs();
    }
    Form::showEvent(event);
}

// Call it once per window: each call adds connections, and a second one would make a click run its
// step twice.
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
    // A copy, so the buttons added below do not pile up in controls_ with every mode change.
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
    // Comes last, so what it enables or disables overrides the settings above.
    ModeChanged();
}

void MaintenanceForm::beginNew(bool append)
{
    rix::db::DataSet* ds = maintained();
    if (!ds)
        return;
    if (!ds->Active())
        ds->Open();
    // The mode changes before the record is added, so whatever the insertion triggers already
    // finds the window in New.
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
    // Edit comes before the mode change: if it throws, the window stays in browse.
    ds->Edit();
    setMode(EditMode::Change);
    return true;
}

// True only once the record is posted. After a failure the window stays in edit mode with the
// input, except when the stored row had changed.
bool MaintenanceForm::save()
{
    rix::db::DataSet* ds = maintained();
    if (!editing() || !ds)
        return false;
    try {
        source_->UpdateRecord();
        ds->Post();
    } catch (const rix::db::AbortError&) {
        // An abort ends the save without a message, so it is caught ahead of the general handler.
        return false;
    } catch (const std::exception& e) {
        SaveFailed(e);
        // another workstation changed or deleted the record since it was read: nothing was
        // written, and the window shows the record as it is stored now (a second save of what
        // was typed would be refused again)
        if (dynamic_cast<const rix::db::RowChangedError*>(&e)) {
            // The edit has to end before the refresh rereads the records.
            cancelEdit();
            ds->Refresh();
        }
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
    // the edit is over before the cancel moves the record: what that move triggers must not
    // write into a record in browse
    mode_ = EditMode::Browse;
    if (rix::db::DataSet* ds = maintained(); ds && ds->Active())
        ds->Cancel();
    // Assigning mode_ above touched no widget; this call switches them.
    setMode(EditMode::Browse);
}

// An empty question deletes without asking. Errors from the deletion go to the caller.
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
    // Down passes true and moves to the next record, or to the prior one when reverseArrows is
    // set; Up does the opposite.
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
        // Consumed whatever the answer, so Esc does not also reach the focused edit, where it
        // would undo the typing.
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
        // Zero marks the key as handled, so Enter does not go on to click the form's default
        // button.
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
    // Without the refusal, closing discards the edit without asking.
    cancelEdit();
    return true;
}

} // namespace rix::ui

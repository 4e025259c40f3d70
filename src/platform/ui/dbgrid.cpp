/*
 * Shows a dataset as a table whose cells are read live: the model holds just a line count and asks
 * the dataset or its current record's fields when the view paints. Signals from the data source
 * refresh the model and then move the view's cursor; a cursor move by the user goes the other way
 * and sets the dataset's record number, with syncing_ keeping the two from chasing each other.
 * Typed text stays in the in-place editor, with the record in edit, until a commit carries it
 * through the delegate to setData(). Refusals met on that path are parked in commitError_ and
 * either rethrown or reported.
 */
#include "platform/ui/dbgrid.h"

#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QAction>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace rix::ui
{

using rix::db::DataSet;
using rix::db::DataSetState;
using rix::db::Field;
using rix::db::FieldType;

namespace
{

// Decides the right alignment in data(). The field is dereferenced unchecked, so callers pass a
// non-null one.
bool isNumeric(const Field* f)
{
    switch (f->DataType()) {
    case FieldType::Float:
    case FieldType::Money:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- model

class DBGridModel : public QAbstractTableModel
{
public:
    // The grid is the model's parent, and so its owner, and also where columns, data source and
    // editing state are read from. The model's own state is rows_, the line count last announced
    // to the view.
    explicit DBGridModel(DBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    // Null without a source and also when the dataset is closed, so the rest of the model treats a
    // closed dataset as an empty table.
    DataSet* dataSet() const
    {
        DataSet* ds = grid_->source_ ? grid_->source_->dataSet() : nullptr;
        return ds && ds->Active() ? ds : nullptr;
    }
    bool inserting() const
    {
        DataSet* ds = dataSet();
        return ds && ds->State() == DataSetState::Insert;
    }
    // Line of the record being inserted (shown before the current record, or at the end
    // for an append).
    int insertRow() const
    {
        // Lines count from 0 and record numbers from 1. The result is -1 when nothing is being
        // inserted.
        DataSet* ds = dataSet();
        if (!ds || !inserting())
            return -1;
        // Where the dataset shows its new record, when it says so; otherwise before the
        // current record, or at the end after the grid's own append.
        const int position = ds->InsertRecNo();
        if (position > 0)
            return position - 1;
        if (grid_->appendPending_)
            return ds->RowsRead();
        return qMax(ds->RecNo() - 1, 0);
    }
    int currentRow() const
    {
        DataSet* ds = dataSet();
        if (!ds)
            return -1;
        if (inserting())
            return insertRow();
        return ds->RecNo() - 1;
    }
    // Record number of a line that is not the inserted one.
    int recNoOf(int row) const
    {
        const int ins = insertRow();
        return ins >= 0 && row > ins ? row : row + 1;
    }
    // Lines for the rows read so far; the first block is read at once, the rest as the
    // view scrolls (fetchMore), so a large table is not read whole to be shown.
    int computeRows() const
    {
        DataSet* ds = dataSet();
        if (!ds)
            return 0;
        // Tops the rows up to one block: with 100 read it asks for 156 more. Once 256 are in, or
        // the table is exhausted, counting reads nothing further.
        if (const int read = ds->RowsRead(); read < BlockSize && !ds->AllRowsRead())
            ds->ReadMoreRows(BlockSize - read);
        // The record being inserted is not among the rows read, so it adds a line of its own.
        return ds->RowsRead() + (inserting() ? 1 : 0);
    }

    // A valid parent is a cell, and the cells of a table have no children to fetch.
    bool canFetchMore(const QModelIndex& parent) const override
    {
        DataSet* ds = dataSet();
        return !parent.isValid() && ds && !ds->AllRowsRead();
    }
    void fetchMore(const QModelIndex& parent) override
    {
        DataSet* ds = dataSet();
        if (parent.isValid() || !ds)
            return;
        // called from the view's own events: a read error goes to the exception handler
        guarded(grid_, [&] {
            ds->ReadMoreRows(BlockSize);
            // Counting again, rather than adding a block, handles a short last block and keeps the
            // line of a running insert in the total.
            grow(computeRows());
        });
    }

    // Gives null for a column out of range as well as for a name the dataset does not have; such a
    // column shows empty cells. The field is looked up by name at each call, so no field pointer
    // outlives a change of dataset.
    Field* fieldOf(int column) const
    {
        DataSet* ds = dataSet();
        if (!ds || column < 0 || column >= grid_->columns_.size())
            return nullptr;
        return ds->FindField(grid_->columns_[column].FieldName);
    }

    QVariant rowValue(int row, const QString& name) const
    {
        DataSet* ds = dataSet();
        Field* f = ds ? ds->FindField(name) : nullptr;
        if (!f)
            return {};
        // The current line comes from the live field, so changes not yet posted are visible. This
        // also keeps the inserted line away from recNoOf(), which has no record number for it.
        if (row == currentRow())
            return f->Value();
        return ds->ValueAt(recNoOf(row), f->Index());
    }
    // Same choice of source as rowValue(), but formatted: the field formats its own value for the
    // current line and a value handed to it for other lines.
    QString rowText(int row, const QString& name) const
    {
        DataSet* ds = dataSet();
        Field* f = ds ? ds->FindField(name) : nullptr;
        if (!f)
            return {};
        if (row == currentRow())
            return f->DisplayText();
        return f->DisplayTextOf(ds->ValueAt(recNoOf(row), f->Index()));
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(grid_->columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        Field* f = fieldOf(index.column());
        if (!f || index.row() >= rows_)
            return {};
        const Column& col = grid_->columns_[index.column()];
        switch (role) {
        case Qt::DisplayRole:
            // A check box column paints the box from CheckStateRole and no text beside it.
            if (col.CheckBox)
                return {};
            return rowText(index.row(), col.FieldName);
        case Qt::EditRole:
            // The current line gives the field's text for editing, which is what setData()
            // compares with and writes back. Other lines cannot be written, so their display text
            // will do.
            return index.row() == currentRow() ? f->Text() : rowText(index.row(), col.FieldName);
        case Qt::CheckStateRole: {
            if (!col.CheckBox)
                return {};
            const QVariant v = rowValue(index.row(), col.FieldName);
            // A logical field is on for a non-zero value. Other types compare their text without
            // regard to case: with ValueChecked "J", a stored "j" is checked and an "N" is not.
            const bool on = f->DataType() == FieldType::Logical
                                ? v.toLongLong() != 0
                                : v.toString().compare(col.ValueChecked, Qt::CaseInsensitive) == 0;
            return on ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::TextAlignmentRole:
            return isNumeric(f) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            const CellColors c = colors(index);
            const QColor& color = role == Qt::BackgroundRole ? c.background : c.font;
            // An invalid colour means the screen chose none; the empty value then leaves the
            // view's own palette in force.
            return color.isValid() ? QVariant(color) : QVariant();
        }
        default:
            return {};
        }
    }

    CellColors colors(const QModelIndex& index) const
    {
        // The screen's handler is run for each colour role asked, so several times for one painted
        // cell, and should be quick and free of side effects. It is guarded because it runs inside
        // painting; after an error the cell takes whatever colours were set before it.
        CellColors c;
        if (grid_->OnDrawCell) {
            const bool selected =
                index.row() == currentRow() && index.column() == grid_->selectedIndex_;
            guarded(grid_, [&] {
                grid_->OnDrawCell(GridRow(this, index.row()), index.column(), selected, c);
            });
        }
        return c;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal) {
            if (section < 0 || section >= grid_->columns_.size())
                return {};
            const Column& col = grid_->columns_[section];
            return col.Title.isEmpty() ? col.FieldName : col.Title;
        }
        // Indicator: the current line, and whether it is being edited or inserted.
        if (section != currentRow())
            return QString();
        DataSet* ds = dataSet();
        if (ds && ds->State() == DataSetState::Insert)
            return QStringLiteral("*");
        if (ds && ds->State() == DataSetState::Edit)
            return QStringLiteral("I");
        return QStringLiteral("\u25B6");
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // A check box column is made checkable instead of editable, so it is toggled in place and
        // gets no text editor.
        if (canEdit(index.column())) {
            fl |= grid_->columns_[index.column()].CheckBox ? Qt::ItemIsUserCheckable
                                                           : Qt::ItemIsEditable;
        }
        return fl;
    }

    bool canEdit(int column) const
    {
        Field* f = fieldOf(column);
        DataSet* ds = dataSet();
        // The order of the tests matters: fieldOf() has checked the column's range, and only after
        // its result is known to be non-null may columns_ be indexed.
        return f && ds && grid_->editing_ && !grid_->columns_[column].ReadOnly && !f->ReadOnly &&
               f->Kind() == rix::db::FieldKind::Data && ds->CanModify();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        Field* f = fieldOf(index.column());
        // Fields hold the current record, so writing for another line would change the wrong
        // record. Such a call is turned down.
        if (!f || !canEdit(index.column()) || index.row() != currentRow())
            return false;
        const Column& col = grid_->columns_[index.column()];
        bool ok = false;
        // A cell's text refused is reported by whoever committed it (UpdateData, or the view
        // on a focus change); a check box's change is reported here.
        try {
            // The record must be in edit before a field is set; when the source refuses, nothing
            // is written.
            if (!grid_->source_->edit())
                return false;
            f = fieldOf(index.column());
            if (role == Qt::CheckStateRole && col.CheckBox) {
                const bool on = value.toInt() == Qt::Checked;
                if (f->DataType() == FieldType::Logical)
                    f->SetAsBoolean(on);
                else
                    f->SetAsString(on ? col.ValueChecked : col.ValueUnchecked);
                ok = true;
            } else if (role == Qt::EditRole) {
                // Equal text is not written, so the field's SetText() and whatever it sets off do
                // not run for a cell whose text came back the same.
                if (f->Text() != value.toString())
                    f->SetText(value.toString());
                ok = true;
            }
        } catch (...) {
            // During commitCell() the error is parked instead of thrown, because Qt's own view
            // code lies between here and the caller that wants it.
            if (grid_->committing_)
                grid_->commitError_ = std::current_exception();
            else
                handleException(grid_, std::current_exception());
        }
        return ok;
    }

    // Brings the announced line count in step with the dataset and repaints. Growing is announced
    // as an insertion so the view keeps its cursor and editor.
    void refresh()
    {
        const int rows = computeRows();
        if (rows > rows_) {
            // More rows read (a move past the lines shown, a post): new lines at the end;
            // the model keeps no values, so the lines above are simply redrawn.
            grow(rows);
            redrawShown();
        } else if (rows != rows_) {
            // Fewer lines, as after a delete or a cancelled insert, are announced as a reset. That
            // clears the view's current index, and the handler in setDataSource() puts it back
            // with syncCursor().
            beginResetModel();
            rows_ = rows;
            endResetModel();
        } else {
            redrawShown();
        }
    }
    // Only the lines on screen are redrawn: announcing every read line on each move made a
    // walk through thousands of lines quadratic (the header visits each announced section).
    void redrawShown()
    {
        if (rows_ <= 0)
            return;
        // rowAt() gives -1 where no line is. With 10 lines ending halfway down the viewport, the
        // bottom edge gives -1 and the last line becomes 9; a viewport without height announces
        // just the first line.
        const int first = qMax(0, grid_->rowAt(0));
        const int height = grid_->viewport()->height();
        int last = height > 0 ? grid_->rowAt(height - 1) : first;
        if (last < 0 || last >= rows_)
            last = rows_ - 1; // the lines end above the bottom edge
        if (columnCount() > 0)
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
        // The indicator sits in the vertical header, which does not listen to dataChanged, so it
        // needs its own signal to follow the current line.
        emit headerDataChanged(Qt::Vertical, first, last);
    }
    // For a new source or new columns: the number of columns may differ too, which an insertion of
    // lines would not tell the view.
    void resetAll()
    {
        beginResetModel();
        rows_ = computeRows();
        endResetModel();
    }

private:
    static constexpr int BlockSize = 256;

    void grow(int rows)
    {
        if (rows <= rows_)
            return;
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }

    DBGrid* grid_;
    int rows_ = 0;
};

// The value is looked up at the moment of the call, so it is the field's live value when this is
// the current line.
QVariant GridRow::value(const QString& field) const
{
    return model_->rowValue(row_, field);
}

QString GridRow::text(const QString& field) const
{
    return model_->rowText(row_, field);
}

bool GridRow::isCurrent() const
{
    return row_ == model_->currentRow();
}

// ---- cell editor

class DBGridDelegate : public QStyledItemDelegate
{
public:
    explicit DBGridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        // Builds the line edit for one cell. Opening it changes nothing in the dataset; the record
        // goes into edit at the first typed character or picked value.
        const Column& col = grid_->columns_[index.column()];
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("InplaceEditor"));
        editor->setFrame(false);
        Field* f = grid_->model_->fieldOf(index.column());
        // The column's own limit wins over the field's: MaxLength 5 on a text field of size 30
        // allows 5 characters. With neither, the line edit keeps its default limit.
        if (col.MaxLength > 0)
            editor->setMaxLength(col.MaxLength);
        else if (f && f->DataType() == FieldType::Text && f->Size() > 0)
            editor->setMaxLength(f->Size());
        if (col.Keys != KeyFilter::None)
            setKeyFilter(editor, col.Keys);
        if (col.EllipsisButton) {
            QAction* button =
                editor->addAction(QStringLiteral("\u2026"), QLineEdit::TrailingPosition);
            button->setText(QStringLiteral("\u2026"));
            connect(button, &QAction::triggered, grid_, &DBGrid::EditButtonClick);
        }
        if (!col.PickList.isEmpty()) {
            // Owned by the editor, so it goes when the cell closes. handleGridKey() finds it as
            // the editor's child to open the list on Alt+Down.
            auto* keuze = new QCompleter(col.PickList, editor);
            keuze->setCaseSensitivity(Qt::CaseInsensitive);
            keuze->setMaxVisibleItems(7);
            // Not the editor's own completer: that one writes the choice as untyped text.
            keuze->setWidget(editor);
            // As the completer is not attached to the editor as its own, the prefix has to be
            // passed on by hand. An emptied cell hides the list instead of offering everything.
            connect(editor, &QLineEdit::textEdited, keuze, [keuze](const QString& tekst) {
                keuze->setCompletionPrefix(tekst);
                if (keuze->completionCount() > 0 && !tekst.isEmpty())
                    keuze->complete();
                else
                    keuze->popup()->hide();
            });
            QAction* button =
                editor->addAction(QStringLiteral("\u25BE"), QLineEdit::TrailingPosition);
            button->setText(QStringLiteral("\u25BE"));
            button->setObjectName(QStringLiteral("PickListButton"));
            connect(button, &QAction::triggered, grid_, [keuze] { DBGrid::openPickList(keuze); });
            // A chosen value is typed text: it marks the cell and puts the line in edit.
            connect(keuze, qOverload<const QString&>(&QCompleter::activated), grid_,
                    [this, editor](const QString& waarde) {
                        // setText() clears the modified flag and does not emit textEdited. The
                        // flag is therefore set after it, or setModelData() would skip the choice,
                        // and the source is put in edit here explicitly.
                        editor->setText(waarde);
                        editor->setModified(true);
                        guarded(grid_, [this] {
                            if (grid_->source_)
                                grid_->source_->edit();
                        });
                    });
        }
        // Typing in a cell puts the line in edit.
        connect(editor, &QLineEdit::textEdited, grid_, [this] {
            // Putting the record in edit makes the source signal and the grid refresh while the
            // user types; setEditorData() leaves modified text alone, so the typed character
            // survives that.
            guarded(grid_, [this] {
                if (grid_->source_)
                    grid_->source_->edit();
            });
        });
        editor->installEventFilter(grid_);
        // Remembered for InplaceEditor(), which also checks the view's state before handing it
        // out.
        grid_->editor_ = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        // The view calls this again when the cell's data is announced as changed. Text the user
        // has typed but not committed must not be overwritten by the field's old value.
        if (!line->isModified())
            line->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        // setData() puts the record in edit, so passing on untouched text would do that just by
        // opening and leaving a cell.
        if (line->isModified())
            model->setData(index, line->text(), Qt::EditRole);
    }

    // Keys in the cell editor are the grid's business (screen first), not the delegate's.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The view installs this filter after createEditor() installed the grid's, so this one
        // sees the key first. Returning false passes it on to DBGrid::eventFilter(); the base
        // class would handle Tab, Enter and Escape itself.
        if (event->type() == QEvent::KeyPress)
            return false;
        // A message or pop-up taking the focus for a while neither commits nor closes the
        // cell: the message may be about this very cell's text.
        if (event->type() == QEvent::FocusOut) {
            if (focusTakenForAWhile(static_cast<QFocusEvent*>(event)->reason()))
                return false;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A colour chosen by the screen also holds for the selected cell.
        if (index.data(Qt::BackgroundRole).isValid())
            option->state &= ~QStyle::State_Selected;
    }

private:
    DBGrid* grid_;
};

// ---- grid

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DBGridModel(this))
{
    // The view needs its model before columns or a cursor can be set. Both model and delegate are
    // children of the grid and are deleted with it.
    setModel(model_);
    setItemDelegate(new DBGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // the grid opens editors itself
    // handleGridKey() moves the cursor on Tab, skipping hidden columns and wrapping to the next
    // record.
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(fontMetrics().height() + 4);
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(DataSource* source)
{
    // Without dropping these first, the former source would go on moving this grid's cursor.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        auto refresh = [this] {
            // Must come before the refresh: insertRow() reads the flag, and one left over from an
            // earlier append would put a later insert at the bottom.
            if (source_ && source_->state() != DataSetState::Insert)
                appendPending_ = false;
            // Refreshing first announces newly read lines, so that syncCursor() finds the
            // dataset's line in the model.
            model_->refresh();
            syncCursor();
        };
        // The connections are kept so that the next call can drop them. A field change redraws the
        // current line alone, and a request to update the record goes to UpdateData(), which
        // rethrows a refusal instead of showing it.
        connections_ << connect(source, &DataSource::recordChanged, this, refresh)
                     << connect(source, &DataSource::stateChanged, this, refresh)
                     << connect(source, &DataSource::fieldChanged, this,
                                [this] {
                                    const int row = model_->currentRow();
                                    if (row >= 0 && row < model_->rowCount())
                                        emit model_->dataChanged(
                                            model_->index(row, 0),
                                            model_->index(row, model_->columnCount() - 1));
                                })
                     << connect(source, &DataSource::updateRecordRequested, this,
                                &DBGrid::UpdateData);
    }
    model_->resetAll();
    syncCursor();
}

void DBGrid::setColumns(const QList<Column>& columns)
{
    columns_ = columns;
    // The reset comes before the loop because hiding and sizing work on header sections, and those
    // exist only once the view knows the new column count.
    model_->resetAll();
    for (int i = 0; i < columns_.size(); ++i) {
        setColumnHidden(i, !columns_[i].Visible);
        // a column without a width of its own is at least as wide as its head, so the head
        // is read whole ("Openstaand bedrag", not "penstaand bedra")
        setColumnWidth(i, columns_[i].Width > 0 ? columns_[i].Width
                                                : std::max(horizontalHeader()->defaultSectionSize(),
                                                           horizontalHeader()->sectionSizeHint(i)));
    }
    // A cursor on a column that is gone or hidden moves to the first visible one, or to 0 when
    // there is none. The range is tested first, so a stale index is not used on the new list.
    if (selectedIndex_ >= columns_.size() ||
        (!columns_.isEmpty() && !columns_[selectedIndex_].Visible))
        selectedIndex_ = qMax(nextVisibleColumn(-1, 1), 0);
    syncCursor();
}

void DBGrid::setEditing(bool on)
{
    // The open cell is committed while editing_ is still on, since canEdit() would otherwise turn
    // its text down. A refusal propagates and leaves editing on.
    if (!on && EditorMode())
        UpdateData();
    editing_ = on;
    model_->refresh();
}

Field* DBGrid::SelectedField() const
{
    return model_->fieldOf(selectedIndex_);
}

bool DBGrid::EditorMode() const
{
    return state() == QAbstractItemView::EditingState && editor_;
}

void DBGrid::openPickList(QCompleter* keuze)
{
    // An empty prefix matches the whole pick list, whatever text the cell holds.
    keuze->setCompletionPrefix(QString());
    keuze->complete();
}

QLineEdit* DBGrid::InplaceEditor() const
{
    // A closed editor can still exist for a while because Qt deletes it later, so the pointer
    // alone does not prove that a cell is open.
    return state() == QAbstractItemView::EditingState ? editor_.data() : nullptr;
}

// Runs Qt's commit, which ends in setData() by way of the delegate, and leaves a refusal in
// commitError_. The caller has to take it out and either rethrow or report it.
void DBGrid::commitCell(QWidget* editor)
{
    committing_ = true;
    commitError_ = nullptr;
    QTableView::commitData(editor);
    committing_ = false;
}

// Writes the open cell's text into the field and keeps the editor open; without an open cell it
// does nothing. Throws when the text is refused.
void DBGrid::UpdateData()
{
    QLineEdit* editor = InplaceEditor();
    if (!editor || state() != QAbstractItemView::EditingState)
        return;
    commitCell(editor);
    // Taking the error out while clearing it makes sure that it is raised once.
    if (std::exception_ptr refused = std::exchange(commitError_, nullptr))
        std::rethrow_exception(refused);
    // Reached only when nothing was thrown, so refused text stays marked as typed and is offered
    // again at the next commit.
    editor->setModified(false);
}

bool DBGrid::commitOrStay()
{
    // True when nothing is left to commit, including when no cell is open. On false the error has
    // already been reported, and callers give up the move they were about to make.
    QLineEdit* editor = InplaceEditor();
    if (guarded(this, [this] { UpdateData(); }))
        return true;
    // The user corrects the text where it was typed.
    if (editor)
        editor->setFocus();
    return false;
}

void DBGrid::commitData(QWidget* editor)
{
    // The view commits by itself when the cell editor loses the focus.
    commitCell(editor);
    // Reported here rather than rethrown, because the caller is Qt's event handling and not code
    // that could deal with the exception.
    if (std::exception_ptr refused = std::exchange(commitError_, nullptr))
        handleException(this, refused);
}

// The starting column itself is not considered, so -1 with step 1 finds the first visible column
// and the column count with step -1 the last. With column 1 of three hidden, going right from 0
// gives 2, and from 2 gives -1.
int DBGrid::nextVisibleColumn(int from, int step) const
{
    for (int c = from + step; c >= 0 && c < columns_.size(); c += step)
        if (columns_[c].Visible)
            return c;
    return -1;
}

void DBGrid::SetSelectedIndex(int index)
{
    // Choosing the present column again is ignored, so the exit and enter handlers do not run
    // without a move.
    if (index < 0 || index >= columns_.size() || index == selectedIndex_)
        return;
    moveToColumn(index);
}

void DBGrid::moveToColumn(int column)
{
    // Text has to be accepted before the column is left; a refusal ends the move before a handler
    // has run or the selection has changed.
    if (QLineEdit* editor = InplaceEditor()) {
        if (!commitOrStay())
            return;
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    guarded(this, [&] {
        // Runs while selectedIndex_ still names the old column, so SelectedField() gives the field
        // being left; OnColEnter runs after the change and sees the new one. An error in either
        // handler is reported and the move goes on.
        if (OnColExit)
            OnColExit();
    });
    selectedIndex_ = column;
    syncCursor();
    guarded(this, [&] {
        if (OnColEnter)
            OnColEnter();
    });
    viewport()->update();
}

// Puts the view's cursor on the dataset's line and the selected column. Setting it calls
// currentChanged(), which would take it for a user's move and position the dataset again; syncing_
// stops that and nested calls.
void DBGrid::syncCursor()
{
    if (syncing_)
        return;
    syncing_ = true;
    const int row = model_->currentRow();
    // A line not yet announced to the view has no valid index, so the cursor is then left where it
    // is.
    if (row >= 0 && row < model_->rowCount() && selectedIndex_ < model_->columnCount()) {
        const QModelIndex target = model_->index(row, selectedIndex_);
        if (currentIndex() != target)
            setCurrentIndex(target);
    }
    model_->refresh();
    syncing_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moves made by syncCursor() already match the dataset, so just the user's own moves go
    // further.
    if (syncing_ || !current.isValid())
        return;
    // The user moved the cursor: the dataset follows the line, the screen the column.
    const int column = current.column();
    guarded(this, [&] {
        DataSet* ds = model_->dataSet();
        if (ds && current.row() != model_->currentRow()) {
            // Worked out before CheckBrowseMode(), while the new line still counts in the
            // numbering. Afterwards the insert may be over and the same line would translate
            // differently.
            int target = model_->recNoOf(current.row());
            if (model_->inserting() && current.row() > model_->insertRow())
                target = current.row(); // the new line goes away or is posted first
            ds->CheckBrowseMode();
            // Capped at the rows read, as the line clicked can lie past the end once a new line
            // has gone.
            ds->SetRecNo(qMin(target, ds->RowsRead()));
        }
    });
    // The column step follows the record step, so the column handlers run with the dataset on the
    // new line. In the same column, syncCursor() takes the view back if the dataset could not
    // move.
    if (column != selectedIndex_)
        moveToColumn(column);
    else
        syncCursor();
}

bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The view also hands mouse clicks to the delegate through here, so with editing off this
    // keeps check boxes from toggling as well as editors from opening.
    if (!editing_)
        return false;
    return QTableView::edit(index, trigger, event);
}

void DBGrid::startEditing(const QString& firstText)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !model_->canEdit(index.column()) || columns_[index.column()].CheckBox)
        return;
    // AllEditTriggers forces the editor open despite the NoEditTriggers set in the constructor.
    // The base version is called directly, as canEdit() has already looked at editing_.
    if (!QTableView::edit(index, QAbstractItemView::AllEditTriggers, nullptr))
        return;
    if (QLineEdit* editor = InplaceEditor()) {
        editor->setFocus();
        if (!firstText.isEmpty()) {
            // The first character replaces the old content: typing 5 on a cell holding 120 leaves
            // 5. It is sent as a key rather than set as text, so the length limit applies and
            // textEdited puts the record in edit.
            editor->selectAll();
            QKeyEvent key(QEvent::KeyPress, keyOf(firstText[0]), Qt::NoModifier, firstText);
            QCoreApplication::sendEvent(editor, &key);
        }
    }
}

void DBGrid::EditButtonClick()
{
    guarded(this, [&] {
        if (OnEditButtonClick)
            OnEditButtonClick();
    });
}

bool DBGrid::previewKey(QObject* target, QKeyEvent* event)
{
    // A key met while replaying_ is set has had its turn with the screen's handlers and is not
    // offered to them again.
    if (replaying_)
        return false;
    bool consumed = false;
    guarded(this,
            [&] { consumed = runKeyHandlers(target, event, replaying_, OnKeyDown, OnKeyPress); });
    return consumed;
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Keys typed in the cell editor reach the screen's handlers first, then the grid.
    if (event->type() == QEvent::KeyPress && watched == InplaceEditor()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (previewKey(watched, key))
            return true;
        // False lets the line edit have the key, as for letters and for the arrows left and right.
        return handleGridKey(key);
    }
    return QTableView::eventFilter(watched, event);
}

bool DBGrid::event(QEvent* event)
{
    // Tab moves between columns, not to the next control.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The widget's own event() would use Tab to move the focus before keyPressEvent() saw it,
        // so it is caught here.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTableView::event(event);
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    if (QLineEdit* editor = InplaceEditor(); editor && !replaying_) {
        // Keys sent to the grid while its cell editor is open belong to the editor. A key the
        // editor leaves comes back here as its parent's: it is nobody's then.
        if (forwarding_) {
            event->ignore();
            return;
        }
        forwarding_ = true;
        QCoreApplication::sendEvent(editor, event);
        forwarding_ = false;
        return;
    }
    // The screen's handlers come first and can take a key away from the grid; the grid's own keys
    // come before typing, and Qt's handling is last.
    if (previewKey(this, event) || handleGridKey(event))
        return;
    // Ctrl and Alt combinations are left out so that shortcuts do not open a cell. The return
    // holds even when the cell cannot be edited, which keeps the view's search by typing from
    // moving the cursor.
    if (!event->text().isEmpty() && event->text()[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        startEditing(event->text());
        return;
    }
    QTableView::keyPressEvent(event);
}

// Keys the grid handles itself; returns true when handled.
bool DBGrid::handleGridKey(QKeyEvent* event)
{
    // True consumes the key, also when a refused text blocks the move; false leaves it to the cell
    // editor or the view. Cases that leave the cell go through commitOrStay() first.
    DataSet* ds = model_->dataSet();
    const bool inEditor = EditorMode();
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Shift+Tab arrives as Backtab or as Tab with Shift held; both go left.
        const int step =
            event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier) ? 1 : -1;
        if (!commitOrStay())
            return true;
        int next = nextVisibleColumn(selectedIndex_, step);
        // With visible columns 0 to 2, Tab on 2 goes to the next record and column 0, and Backtab
        // on 0 to the previous record and column 2. Unlike Down, Tab appends no line at the end.
        if (next < 0 && ds) {
            // Past the last column: first column of the next line (and back).
            guarded(this, [&] {
                if (step > 0) {
                    ds->CheckBrowseMode();
                    ds->Next();
                } else {
                    ds->CheckBrowseMode();
                    ds->Prior();
                }
            });
            next = step > 0 ? nextVisibleColumn(-1, 1) : nextVisibleColumn(columns_.size(), -1);
        }
        if (next >= 0)
            moveToColumn(next);
        // Closing the cell takes away the widget that had the focus, so the grid claims it for the
        // next key.
        setFocus();
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Inside a cell these keys move the caret.
        if (inEditor)
            return false;
        if (int next = nextVisibleColumn(selectedIndex_, event->key() == Qt::Key_Right ? 1 : -1);
            next >= 0)
            moveToColumn(next);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Opens the pick list of the cell; a cell without one treats the key as a plain Down.
        if (inEditor && event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
            if (auto* keuze = InplaceEditor()->findChild<QCompleter*>()) {
                openPickList(keuze);
                return true;
            }
        }
        if (!ds || !commitOrStay())
            return true;
        guarded(this, [&] {
            if (event->key() == Qt::Key_Up) {
                ds->CheckBrowseMode();
                ds->Prior();
            } else if (ds->State() == DataSetState::Insert && !ds->Modified()) {
                // An untouched new line stays the last line.
            } else {
                ds->CheckBrowseMode();
                const int before = ds->RecNo();
                ds->Next();
                // An unchanged record number after Next() means the last record was reached: on
                // record 8 of 8 it stays 8, and a new line is started if editing is allowed.
                if (ds->RecNo() == before && editing_ && ds->CanModify()) {
                    // Set before Append(), because the signals it raises already ask insertRow()
                    // where to show the new line.
                    appendPending_ = true;
                    ds->Append();
                }
            }
        });
        if (QLineEdit* editor = InplaceEditor()) {
            // The text was committed above, so the editor just closes; NoHint keeps Qt from
            // opening a neighbouring cell.
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            setFocus();
        }
        syncCursor();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Ctrl+Home/End go to the table's first and last record, not only to the lines
        // read so far.
        if (inEditor || !(event->modifiers() & Qt::ControlModifier))
            return false;
        if (ds && commitOrStay()) {
            guarded(this, [&] {
                ds->CheckBrowseMode();
                if (event->key() == Qt::Key_Home)
                    ds->First();
                else
                    ds->Last();
            });
            syncCursor();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter switches between the two modes: it commits and closes an open cell, or opens the
        // current one with its text intact.
        if (inEditor) {
            QLineEdit* editor = InplaceEditor();
            if (!commitOrStay())
                return true;
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            setFocus();
        } else {
            startEditing(QString());
        }
        return true;
    case Qt::Key_Escape:
        if (inEditor) {
            QLineEdit* editor = InplaceEditor();
            // Clearing the flag first means that a commit caused by the closing editor losing the
            // focus finds nothing to write.
            editor->setModified(false);
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            setFocus();
            return true;
        }
        // A first Escape drops the cell's text, the next one the record's changes. With neither
        // pending the key is not consumed and can reach the surrounding window.
        if (ds && (ds->State() == DataSetState::Edit || ds->State() == DataSetState::Insert)) {
            guarded(this, [&] { ds->Cancel(); });
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (!(event->modifiers() & Qt::ControlModifier))
            return false;
        // Without ConfirmDelete the question is skipped, since the first half of the condition
        // already holds.
        if (ds && editing_ && ds->CanModify() && !ds->IsEmpty()) {
            if (!ConfirmDelete ||
                MessageDlg(QStringLiteral("Record verwijderen?"), MsgType::Confirmation,
                           Buttons::OKCancel) == Button::OK)
                guarded(this, [&] {
                    // A record still being inserted is not in the table yet, so removing it means
                    // cancelling the insert.
                    if (ds->State() == DataSetState::Insert)
                        ds->Cancel();
                    else
                        ds->Delete();
                });
        }
        return true;
    default:
        return false;
    }
}

void DBGrid::mousePressEvent(QMouseEvent* event)
{
    // The base class moves the cursor and with it the dataset, so OnCellClick runs after the
    // record has followed the click. A click beside the cells gives no valid index and no call.
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    guarded(this, [&] {
        if (OnCellClick)
            OnCellClick(index.column());
    });
}

void DBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // Leaving the grid (not for its own cell editor) drops an untouched new line. Another
    // window taking the focus for a while (a dialog, a message, a pop-up) is no leaving.
    QWidget* focus = QApplication::focusWidget();
    if (!CancelOnExit || inTeardown() || (focus && isAncestorOf(focus)) ||
        focusTakenForAWhile(event->reason()))
        return;
    DataSet* ds = model_->dataSet();
    // A new line in which something was entered stays in insert when the focus leaves.
    if (ds && ds->State() == DataSetState::Insert && !ds->Modified())
        guarded(this, [&] { ds->Cancel(); });
}

} // namespace rix::ui

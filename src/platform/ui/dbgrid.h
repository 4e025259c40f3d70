#pragma once
// Data grid: one line per record of the data source's dataset, columns bound to fields.
// The screen decides cell colours, checks a line as the cursor enters a column (and may
// move it on), and sees every key before the grid acts on it.
#include "platform/ui/datasource.h"
#include "platform/ui/edits.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <exception>
#include <functional>

class QCompleter;

namespace rix::ui
{

class DBGridModel;

struct Column {
    QString FieldName;
    QString Title; // the field name when empty
    int Width = 0; // 0: default
    bool ReadOnly = false;
    bool Visible = true;
    bool EllipsisButton = false; // a search button in the cell editor
    bool CheckBox = false;       // drawn and toggled as a check box
    QString ValueChecked = QStringLiteral("J");
    QString ValueUnchecked = QStringLiteral("N");
    KeyFilter Keys = KeyFilter::None; // filter of the cell editor
    int MaxLength = 0;                // 0: the field's size
    // A drop-down of these values in the cell editor (Alt+Down or its button); typing narrows
    // it and any other text may still be typed.
    QStringList PickList = {};
};

// The values of one drawn line (not necessarily the current record).
class GridRow
{
public:
    GridRow(const DBGridModel* model, int row) : model_(model), row_(row) {}
    QVariant value(const QString& field) const;
    QString text(const QString& field) const; // as the cell shows it
    bool filled(const QString& field) const { return !text(field).trimmed().isEmpty(); }
    bool isCurrent() const;

private:
    const DBGridModel* model_;
    int row_;
};

struct CellColors {
    QColor background; // invalid: the grid's own
    QColor font;
};

class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return columns_; }
    Column& column(int index) { return columns_[index]; }

    // Options.
    void setEditing(bool on); // cells can be edited
    bool editing() const { return editing_; }
    bool ConfirmDelete = true; // Ctrl+Del asks first
    bool CancelOnExit = true;  // an untouched new line is dropped when the grid is left

    // The current column (index into columns()); setting it moves the cursor as the user
    // would: OnColExit, then OnColEnter.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    rix::db::Field* SelectedField() const;
    // The cell editor's text while a cell is edited.
    bool EditorMode() const;
    QLineEdit* InplaceEditor() const;
    // Writes the open cell editor's text into its field. Text the field refuses throws and
    // leaves the cell open with it, so no key moves on from a value that was not taken.
    void UpdateData();

    // The screen's handlers.
    std::function<void()> OnColEnter;
    std::function<void()> OnColExit;
    std::function<void(int column)> OnCellClick;
    std::function<void()> OnEditButtonClick;
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(QChar& key)> OnKeyPress;
    std::function<void(const GridRow& row, int column, bool selected, CellColors& colors)>
        OnDrawCell;

    // Runs the screen's search button handler (the ellipsis button).
    void EditButtonClick();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;

private:
    static void openPickList(QCompleter* keuze);
    friend class DBGridDelegate;
    friend class DBGridModel;
    // Screen first: returns true when the key was consumed (or replaced and re-sent).
    bool previewKey(QObject* target, QKeyEvent* event);
    bool handleGridKey(QKeyEvent* event);
    void moveToColumn(int column);
    void syncCursor();
    int nextVisibleColumn(int from, int step) const;
    void startEditing(const QString& firstText);
    // Commits the cell editor's text; a refusal is left in commitError_.
    void commitCell(QWidget* editor);
    // UpdateData for a key that leaves the cell: false (message said, cell kept open with the
    // focus) when the field refuses the text.
    bool commitOrStay();

    QPointer<DataSource> source_;
    QPointer<QLineEdit> editor_;
    DBGridModel* model_;
    QList<Column> columns_;
    QList<QMetaObject::Connection> connections_;
    bool editing_ = false;
    int selectedIndex_ = 0;
    bool syncing_ = false;
    bool replaying_ = false;
    bool appendPending_ = false;
    bool committing_ = false;
    bool forwarding_ = false;
    std::exception_ptr commitError_; // what the field said to the last cell text
};

} // namespace rix::ui

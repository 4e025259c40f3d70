#pragma once
// Data-aware controls: each shows one field of its data source's current record and
// writes what the user changes back into it.
#include "platform/ui/datasource.h"
#include "platform/ui/edits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

namespace rix::ui
{

// Common wiring of a control to one field.
class FieldLink : public QObject
{
    Q_OBJECT
public:
    FieldLink(QWidget* control, std::function<void()> load, std::function<void()> store);
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setDataField(const QString& name);
    const QString& dataField() const { return fieldName_; }
    rix::db::Field* field() const;
    // The user changed the control: put the record in edit (false: refuse the change).
    bool beginEdit();
    bool modified = false;
    bool loading = false;
    // Marks the control as loading for a scope, also when the scope ends by an error.
    class Loading
    {
    public:
        explicit Loading(FieldLink& link) : link_(link), was_(link.loading) { link.loading = true; }
        ~Loading() { link_.loading = was_; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        FieldLink& link_;
        bool was_;
    };
    void reload();
    // Writes a pending change into the field (exceptions propagate).
    void store();
    // The user typed: edit the record and keep the change pending, or undo it when refused.
    void userTyped();
    // The user picked a value: edit the record and write it at once, or undo it when refused.
    void userChose();
    // The program put a value into the control: while the record is edited or inserted it
    // is pending like typed text; in browse it is only shown.
    void programChanged();

private:
    QWidget* control_;
    std::function<void()> load_;
    std::function<void()> store_;
    QPointer<DataSource> source_;
    QString fieldName_;
    QList<QMetaObject::Connection> connections_;
};

// The binding every data-aware control offers, held once: the data source and field it
// shows, and writing a pending change into the field.
class DataBound
{
public:
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setDataField(name); }
    QString dataField() const { return link_.dataField(); }
    rix::db::Field* field() const { return link_.field(); }
    // Writes the typed text into the field now (exceptions propagate).
    void updateRecord() { link_.store(); }

protected:
    DataBound(QWidget* control, std::function<void()> load, std::function<void()> store)
        : link_(control, std::move(load), std::move(store))
    {
    }
    ~DataBound() = default;
    FieldLink link_;
};

// Data-aware edit (may carry an edit mask). Its text goes into the field when the edit
// is left or the record is posted; typing puts the record in edit. Text set from code
// while the record is edited goes into the field the same way. An amount (float or money
// field) is right-aligned.
class DBEdit : public MaskEdit, public DataBound
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    void setCharCaseUpper(bool upper) { setUpperCase(this, upper); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void store();

    int fieldMaxLength_ = 0; // the limit load() took from the field, 0 before
};

// An edit holding exactly one character gets it in upper case, caret after it. Only a
// plain line edit or the data-aware edit (exact class); anything else is left alone.
void CapitalizeFirstChar(QObject* edit);

// Shows a field's display text.
class DBText : public QLabel, public DataBound
{
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);
};

class DBMemo : public QPlainTextEdit, public DataBound
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// A check box storing ValueChecked / ValueUnchecked ("J"/"N"); on a logical field with
// both empty it stores true/false.
class DBCheckBox : public QCheckBox, public DataBound
{
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    void setValues(const QString& checked, const QString& unchecked);
    QString ValueChecked = QStringLiteral("J");
    QString ValueUnchecked = QStringLiteral("N");
};

// A combo box whose text is the field's value; with a list style only its items can be chosen.
class DBComboBox : public QComboBox, public DataBound
{
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// Lookup combo: the field holds a key of the list dataset; the list shows ListField
// ("Omschrijving" or "Naam;Plaats") of every row of the list dataset.
class DBLookupComboBox : public QComboBox, public DataBound
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    void setListSource(rix::db::DataSet* list);
    void setKeyField(const QString& field);
    void setListField(const QString& fields);
    void setDropDownRows(int rows) { setMaxVisibleItems(rows); }
    void setDropDownWidth(int width);
    // Re-reads the list dataset.
    void refreshList();
    // The key of the shown item (null when none).
    QVariant keyValue() const;

private:
    void load();
    void choose(int index);
    QPointer<rix::db::DataSet> list_;
    QString keyField_;
    QStringList listFields_;
    QMetaObject::Connection listConnection_;
};

// Radio group: Items are the captions; Values what is stored (the captions when empty).
class DBRadioGroup : public QGroupBox, public DataBound
{
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    void setItems(const QStringList& items, const QStringList& values = {});
    int itemIndex() const { return group_->checkedId(); }
    QAbstractButton* button(int index) const { return group_->button(index); }

private:
    void load();
    QButtonGroup* group_;
    QStringList items_;
    QStringList values_;
};

// Navigator with the buttons first, prior, next and last.
class DBNavigator : public QWidget
{
    Q_OBJECT
public:
    enum NavigateBtn { nbFirst, nbPrior, nbNext, nbLast };
    explicit DBNavigator(QWidget* parent = nullptr);
    void setDataSource(DataSource* source);
    QToolButton* button(NavigateBtn b) const { return buttons_[b]; }
    void BtnClick(NavigateBtn b);
    // The screen's click handler, after the move.
    std::function<void(NavigateBtn)> OnClick;

private:
    void updateButtons();
    QPointer<DataSource> source_;
    QToolButton* buttons_[4];
    QList<QMetaObject::Connection> connections_;
};

} // namespace rix::ui

/*
 * Ties Qt widgets to the fields of a dataset through a DataSource. A bound control has a FieldLink
 * with two functions: load shows the field's value, store writes the control's value back. User
 * input goes through userTyped or userChose, which first put the record in edit; typed text then
 * waits, marked by modified, until the focus leaves or the dataset asks for it before a post. The
 * loading flag keeps changes made by a load from counting as input. Errors from the user's input
 * go through guarded to the exception handler. DBNavigator has no field and only moves the
 * dataset.
 */
#include "platform/ui/dbcontrols.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace rix::ui
{

using rix::db::Field;
using rix::db::FieldType;

// ---- FieldLink

FieldLink::FieldLink(QWidget* control, std::function<void()> load, std::function<void()> store)
    : QObject(control), control_(control), load_(std::move(load)), store_(std::move(store))
{
}

void FieldLink::setDataSource(DataSource* source)
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        connections_ << connect(source, &DataSource::recordChanged, this, &FieldLink::reload)
                     << connect(source, &DataSource::fieldChanged, this,
                                [this](Field* f) {
                                    if (f == field())
                                        reload();
                                })
                     << connect(source, &DataSource::stateChanged, this,
                                [this](rix::db::DataSetState s) {
                                    // A cancelled or posted record shows its stored value.
                                    if (s != rix::db::DataSetState::Edit &&
                                        s != rix::db::DataSetState::Insert)
                                        reload();
                                })
                     << connect(source, &DataSource::updateRecordRequested, this,
                                &FieldLink::store);
    }
    reload();
}

void FieldLink::setDataField(const QString& name)
{
    fieldName_ = name;
    reload();
}

Field* FieldLink::field() const
{
    return source_ ? source_->field(fieldName_) : nullptr;
}

bool FieldLink::beginEdit()
{
    if (loading)
        return false;
    Field* f = field();
    // Only a field of kind Data that is not read-only takes input; for others the callers put the
    // shown value back.
    if (!f || f->ReadOnly || f->Kind() != rix::db::FieldKind::Data)
        return false;
    // the switch to edit must not reload what the user just typed
    const Loading scope(*this);
    return source_->edit();
}

void FieldLink::reload()
{
    if (loading || inTeardown())
        return;
    // A reload drops pending input: modified is cleared before load_ puts the field's value in the
    // control.
    modified = false;
    const Loading scope(*this);
    load_();
}

// Typed text is only marked here and reaches the field in store. When the record cannot be edited,
// reload puts the field's text back over the keystroke.
void FieldLink::userTyped()
{
    if (beginEdit())
        modified = true;
    else
        reload();
}

// A click or a choice from a list is complete at once, so it is stored right away instead of
// waiting for the focus to leave.
void FieldLink::userChose()
{
    if (!beginEdit()) {
        reload();
        return;
    }
    modified = true;
    store();
}

// Text set by code counts as pending only when the record is already being edited; unlike typing
// it never starts an edit.
void FieldLink::programChanged()
{
    if (loading || modified || !source_ || !source_->editing() || inTeardown())
        return;
    Field* f = field();
    if (f && !f->ReadOnly && f->Kind() == rix::db::FieldKind::Data)
        modified = true;
}

void FieldLink::store()
{
    if (!modified || !field() || inTeardown())
        return;
    // Cleared before store_ runs, because writing the field can send fieldChanged back here, and a
    // nested store must find nothing pending.
    modified = false;
    try {
        store_();
    } catch (...) {
        // The value was not stored: it stays pending for the next store, and the caller sees the
        // error.
        modified = true;
        throw;
    }
}

// ---- DBEdit

void CapitalizeFirstChar(QObject* edit)
{
    if (!edit)
        return;
    // The class must match exactly: a subclass of QLineEdit other than DBEdit is left alone, and
    // the check is what makes the cast below valid.
    const QMetaObject* cls = edit->metaObject();
    if (cls != &QLineEdit::staticMetaObject && cls != &DBEdit::staticMetaObject)
        return;
    auto* line = static_cast<QLineEdit*>(edit);
    // Only a text of one character is changed: "j" becomes "J", "ja" stays.
    if (line->text().size() != 1)
        return;
    line->setText(line->text().toUpper());
    line->setCursorPosition(1);
}

DBEdit::DBEdit(QWidget* parent)
    : MaskEdit(parent), DataBound(
                            this, [this] { load(); }, [this] { store(); })
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        // nothing to edit: the keystroke is refused
        guarded(this, [this] { link_.userTyped(); });
    });
    // setText from code emits textChanged but not textEdited, so this connection is the one that
    // notices text set by the program.
    connect(this, &QLineEdit::textChanged, this, [this] { link_.programChanged(); });
}

void DBEdit::load()
{
    Field* f = field();
    QString text;
    if (f) {
        text = hasFocus() ? f->Text() : f->DisplayText();
        // an amount stands to the right, as in a grid's column
        if (f->DataType() == FieldType::Float || f->DataType() == FieldType::Money)
            setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The field's size limits the edit unless the form set a limit of its own.
        constexpr int QtDefaultMaxLength = 32767;
        // A field of size 30 sets the limit to 30 and remembers it, so a later field of size 50
        // may replace it; a form's own limit of 10 matches neither value and stays.
        if (f->DataType() == FieldType::Text && f->Size() > 0 && editMask().isEmpty() &&
            (maxLength() == QtDefaultMaxLength || maxLength() == fieldMaxLength_)) {
            // Set before the text, because setText cuts the text at the limit in force.
            setMaxLength(f->Size());
            fieldMaxLength_ = f->Size();
        }
    }
    QLineEdit::setText(text);
    setModified(false);
}

void DBEdit::store()
{
    if (Field* f = field())
        f->SetText(text());
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    MaskEdit::focusInEvent(event);
    // A reload would throw away pending text, so it is done only when there is none.
    if (!link_.modified) {
        link_.reload(); // the edit text (edit format) while focused
        const Qt::FocusReason r = event->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason)
            cursorToFirstOpen(); // the reload put the cursor behind the mask
    }
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (inTeardown())
        return;
    guarded(this, [this] {
        // A throw from validateEdit skips the store and the reload, so the typed text stays in the
        // edit and stays pending.
        if (link_.modified)
            validateEdit();
        link_.store();
        if (!link_.modified)
            link_.reload(); // back to the display text
    });
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape first takes back the typing in this edit and goes no further; with nothing pending it
    // follows the normal path.
    if (event->key() == Qt::Key_Escape && link_.modified) {
        link_.reload();
        selectAll();
        event->accept();
        return;
    }
    MaskEdit::keyPressEvent(event);
}

// ---- DBText

DBText::DBText(QWidget* parent)
    : QLabel(parent), DataBound(
                          this,
                          [this] {
                              Field* f = link_.field();
                              setText(f ? f->DisplayText() : QString());
                          },
                          [] {})
{
}

// ---- DBMemo

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), DataBound(
                                  this,
                                  [this] {
                                      Field* f = link_.field();
                                      setPlainText(f ? f->AsString() : QString());
                                  },
                                  [this] { link_.field()->SetAsString(toPlainText()); })
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit emits textChanged for setPlainText as well as for typing, so loads are
        // left out here.
        if (link_.loading)
            return;
        guarded(this, [this] { link_.userTyped(); });
    });
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    guarded(this, [this] { link_.store(); });
}

// ---- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent)
    : QCheckBox(parent),
      DataBound(
          this,
          [this] {
              Field* f = link_.field();
              // No field or a null logical shows unchecked. Other types compare text without
              // regard to case: with ValueChecked "J", a field holding "j" is checked and one
              // holding "N" is not.
              if (!f)
                  setChecked(false);
              else if (f->DataType() == FieldType::Logical)
                  setChecked(!f->IsNull() && f->AsBoolean());
              else
                  setChecked(f->AsString().compare(ValueChecked, Qt::CaseInsensitive) == 0);
          },
          [this] {
              // FieldLink::store has checked that the field exists before it calls this.
              Field* f = link_.field();
              if (f->DataType() == FieldType::Logical)
                  f->SetAsBoolean(isChecked());
              else
                  f->SetAsString(isChecked() ? ValueChecked : ValueUnchecked);
          })
{
    // setChecked in a load does not emit clicked, so showing a record never counts as a choice.
    connect(this, &QAbstractButton::clicked, this,
            [this] { guarded(this, [this] { link_.userChose(); }); });
}

void DBCheckBox::setValues(const QString& checked, const QString& unchecked)
{
    ValueChecked = checked;
    ValueUnchecked = unchecked;
    link_.reload();
}

// ---- DBComboBox

DBComboBox::DBComboBox(QWidget* parent)
    : QComboBox(parent), DataBound(
                             this,
                             [this] {
                                 Field* f = link_.field();
                                 const QString value = f ? f->AsString() : QString();
                                 // A value outside the list gives -1: a fixed list then shows
                                 // nothing, while an editable box still shows the text.
                                 const int i = findText(value);
                                 if (isEditable())
                                     setEditText(value);
                                 else
                                     setCurrentIndex(i);
                             },
                             [this] { link_.field()->SetAsString(currentText()); })
{
    connect(this, &QComboBox::activated, this,
            [this] { guarded(this, [this] { link_.userChose(); }); });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (link_.loading || !hasFocus())
            return;
        guarded(this, [this] { link_.userTyped(); });
    });
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    guarded(this, [this] { link_.store(); });
}

// ---- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent),
      DataBound(
          this, [this] { load(); }, [this] { link_.field()->SetValue(keyValue()); })
{
    // refreshList casts the model to this type, so it must stay a QStandardItemModel.
    setModel(new QStandardItemModel(this));
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::choose);
}

void DBLookupComboBox::setListSource(rix::db::DataSet* list)
{
    disconnect(listConnection_);
    list_ = list;
    if (list)
        listConnection_ =
            connect(list, &rix::db::DataSet::dataSetChanged, this, &DBLookupComboBox::refreshList);
    refreshList();
}

void DBLookupComboBox::setKeyField(const QString& field)
{
    keyField_ = field;
    refreshList();
}

void DBLookupComboBox::setListField(const QString& fields)
{
    listFields_ = fields.split(u';', Qt::SkipEmptyParts);
    refreshList();
}

void DBLookupComboBox::setDropDownWidth(int width)
{
    view()->setMinimumWidth(width);
}

void DBLookupComboBox::refreshList()
{
    auto* model = static_cast<QStandardItemModel*>(this->model());
    {
        // An error while reading the list must not leave the box refusing every choice.
        const FieldLink::Loading scope(link_);
        model->clear();
        if (list_ && list_->Active() && !keyField_.isEmpty()) {
            Field* key = list_->FindField(keyField_);
            QList<Field*> shown;
            for (const QString& name : listFields_)
                if (Field* f = list_->FindField(name))
                    shown << f;
            // With no usable list field the key itself is shown. Without a key, rows is 0, so
            // items below always has a first entry.
            if (shown.isEmpty() && key)
                shown << key;
            const int rows = key ? list_->RecordCount() : 0;
            for (int r = 1; r <= rows; ++r) {
                QList<QStandardItem*> items;
                for (Field* f : shown) {
                    const QVariant v = list_->ValueAt(r, f->Index());
                    auto* item = new QStandardItem(v.toString());
                    items << item;
                }
                // The key rides on the first column, where keyValue and load look for it; itemData
                // reads the model column, 0 by default.
                items.first()->setData(list_->ValueAt(r, key->Index()), Qt::UserRole);
                model->appendRow(items);
            }
            // The standard list shows one column, so several need a table; the cast finds the
            // table of an earlier refresh and avoids making a second one.
            if (shown.size() > 1 && !qobject_cast<QTableView*>(view())) {
                auto* table = new QTableView(this);
                table->horizontalHeader()->hide();
                table->verticalHeader()->hide();
                table->setSelectionBehavior(QAbstractItemView::SelectRows);
                table->setShowGrid(false);
                setView(table);
            }
        }
    }
    // This comes after the scope has closed, because reload does nothing while loading is set. It
    // selects the field's key again in the new rows.
    link_.reload();
}

QVariant DBLookupComboBox::keyValue() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex(), Qt::UserRole);
}

void DBLookupComboBox::load()
{
    Field* f = link_.field();
    int index = -1;
    if (f && !f->IsNull()) {
        const QString value = f->AsString();
        for (int i = 0; i < count(); ++i) {
            // Keys are compared as text, so a numeric 12 in the list matches a field whose text is
            // "12"; the first match wins.
            if (itemData(i, Qt::UserRole).toString() == value) {
                index = i;
                break;
            }
        }
    }
    setCurrentIndex(index);
}

void DBLookupComboBox::choose(int)
{
    guarded(this, [this] { link_.userChose(); });
}

// ---- DBRadioGroup

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : QGroupBox(parent), DataBound(
                             this, [this] { load(); },
                             [this] {
                                 const int i = group_->checkedId();
                                 // With items Low and High and values L and H, the second button
                                 // has id 1 and stores "H"; without values it stores "High".
                                 const QStringList& v = values_.isEmpty() ? items_ : values_;
                                 // checkedId is -1 when no button is checked; nothing is written
                                 // then, nor for a button beyond the end of values.
                                 if (i >= 0 && i < v.size())
                                     link_.field()->SetAsString(v[i]);
                             }),
      group_(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(group_, &QButtonGroup::idClicked, this,
            [this] { guarded(this, [this] { link_.userChose(); }); });
}

void DBRadioGroup::setItems(const QStringList& items, const QStringList& values)
{
    // buttons() returns a copy of the list, so it can be walked while its buttons are deleted; a
    // deleted button leaves the group and the layout by itself.
    for (QAbstractButton* b : group_->buttons())
        delete b;
    items_ = items;
    values_ = values;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        layout()->addWidget(b);
    }
    link_.reload();
}

void DBRadioGroup::load()
{
    Field* f = link_.field();
    const QStringList& v = values_.isEmpty() ? items_ : values_;
    const int i = f ? int(v.indexOf(f->AsString())) : -1;
    // An exclusive group does not let its checked button be unchecked, yet a value outside the
    // list must clear them all.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(group_->id(b) == i);
    group_->setExclusive(true);
}

// ---- DBNavigator

namespace
{

// The navigator's four icons of a style, made once: the style reads each icon's pictures from
// file every time it is asked.
const QIcon& navigatorIcon(QStyle* style, int i)
{
    // The QPointer turns null when the style is destroyed, so a new style at the same address is
    // not mistaken for it.
    static QPointer<QStyle> van;
    static QIcon icons[4];
    if (van != style || icons[0].isNull()) {
        const QStyle::StandardPixmap soort[] = {
            QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
            QStyle::SP_MediaSkipForward};
        for (int k = 0; k < 4; ++k)
            icons[k] = style->standardIcon(soort[k]);
        van = style;
    }
    return icons[i];
}

} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Position i has to mean the same in this list, in navigatorIcon and in NavigateBtn, because
    // the click casts i to it.
    const char* names[] = {"nbFirst", "nbPrior", "nbNext", "nbLast"};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QToolButton(this);
        buttons_[i]->setObjectName(QString::fromLatin1(names[i]));
        buttons_[i]->setIcon(navigatorIcon(style(), i));
        layout->addWidget(buttons_[i]);
        connect(buttons_[i], &QToolButton::clicked, this,
                [this, i] { BtnClick(static_cast<NavigateBtn>(i)); });
    }
    updateButtons();
}

void DBNavigator::setDataSource(DataSource* source)
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        connections_ << connect(source, &DataSource::recordChanged, this,
                                &DBNavigator::updateButtons)
                     << connect(source, &DataSource::stateChanged, this,
                                &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::BtnClick(NavigateBtn b)
{
    guarded(this, [&] {
        rix::db::DataSet* ds = source_ ? source_->dataSet() : nullptr;
        if (!ds || !ds->Active())
            return;
        switch (b) {
        case nbFirst:
            ds->First();
            break;
        case nbPrior:
            ds->Prior();
            break;
        case nbNext:
            ds->Next();
            break;
        case nbLast:
            ds->Last();
            break;
        }
        // Runs after the move, and not at all when the move throws; updateButtons below runs in
        // both cases.
        if (OnClick)
            OnClick(b);
    });
    updateButtons();
}

void DBNavigator::updateButtons()
{
    rix::db::DataSet* ds = source_ ? source_->dataSet() : nullptr;
    const bool active = ds && ds->Active() && isEnabled();
    // Without an open dataset, or with the navigator disabled, both ends count as reached and all
    // four buttons are disabled.
    const bool atStart = !active || ds->Bof();
    const bool atEnd = !active || ds->Eof();
    buttons_[nbFirst]->setEnabled(!atStart);
    buttons_[nbPrior]->setEnabled(!atStart);
    buttons_[nbNext]->setEnabled(!atEnd);
    buttons_[nbLast]->setEnabled(!atEnd);
}

} // namespace rix::ui

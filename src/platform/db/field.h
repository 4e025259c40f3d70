#pragma once
// A field of a dataset: typed access to the value in the dataset's current record.
// Setting a value runs OnValidate (which may refuse by throwing; the old value stays)
// and then OnChange (at once; a handler may set other fields, which nests).
#include "platform/db/catalogue.h"
#include "platform/sys/money.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace rix::db
{

class DataSet;

enum class FieldKind {
    Data,       // stored in the table
    Calculated, // set by the dataset's OnCalcFields, never stored
    Lookup      // looked up in another dataset through key fields, never stored
};

// A stored date (ISO text, as a date field holds it) read as Field::AsDate reads one, for rows
// read straight from a Statement; invalid when empty. Throws ConversionError for a value that
// is no date.
QDate storedDate(const QVariant& value);

class Field
{
public:
    Field(DataSet* owner, int index, const FieldDef& def, FieldKind kind = FieldKind::Data);

    const QString& FieldName() const { return def_.name; }
    FieldType DataType() const { return def_.type; }
    int Size() const { return def_.size; }
    FieldKind Kind() const { return kind_; }
    bool Calculated() const { return kind_ != FieldKind::Data; }
    int Index() const { return index_; }
    DataSet& Owner() const { return *owner_; }

    bool Required() const { return def_.required; }
    void SetRequired(bool r) { def_.required = r; }

    // The stored value: null, qlonglong, double, or QString (dates as ISO text).
    QVariant Value() const;
    void SetValue(const QVariant& value);

    QString AsString() const;
    void SetAsString(const QString& text);
    int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value);
    double AsFloat() const;
    void SetAsFloat(double value);
    rix::sys::Money AsCurrency() const;
    void SetAsCurrency(rix::sys::Money value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);
    QDate AsDate() const;
    void SetAsDate(const QDate& value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);

    bool IsNull() const;
    // Empty text and null alike.
    bool isEmpty() const;
    void Clear();

    // Presentation. DisplayFormat/EditFormat are formatFloat masks for numbers and money;
    // dates show "dd-mm-yyyy". DisplayText is what a label or grid shows, Text what an edit
    // shows; SetText parses what the user typed.
    QString DisplayFormat;
    QString EditFormat;
    QString DisplayLabel;
    int DisplayWidth = 0;
    bool Visible = true;
    bool ReadOnly = false;
    QString DisplayText() const;
    // Text of a stored value of this field (another row's), as AsString or a grid shows it;
    // without OnGetText.
    QString TextOf(const QVariant& stored) const;
    QString DisplayTextOf(const QVariant& stored) const;
    QString Text() const;
    void SetText(const QString& text);

    std::function<void(Field&)> OnValidate;
    std::function<void(Field&)> OnChange;
    // Rewrites the shown text (displayText: for display, else for editing).
    std::function<void(Field&, QString& text, bool displayText)> OnGetText;
    // Takes the text typed in a control (SetText) in place of the plain assignment, so a rule
    // sees what was typed before the field's size cuts it.
    std::function<void(Field&, const QString& text)> OnSetText;

    // Lookup fields: the value of LookupResultField in LookupDataSet at the row whose
    // LookupKeyFields equal this dataset's KeyFields ("a;b" lists).
    QString KeyFields;
    DataSet* LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;

    // Converts a value of any supported C++ kind into the stored form of this field's type
    // (text cut to size, "" stored as null, dates as ISO). Throws ConversionError.
    static QVariant toStorage(const FieldDef& def, const QVariant& value);

private:
    friend class DataSet;
    void assign(const QVariant& stored); // validate, store, change
    DataSet* owner_;
    int index_;
    FieldDef def_;
    FieldKind kind_;
};

} // namespace rix::db

#pragma once
// Rules of the generic search: the dialog's layout and the narrowing of its rows.
// Plain classes, so the dialog only measures and applies what they decide.
#include "platform/db/catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace rix::dialogs
{

// One text, or a zero-based array of texts: the search fields and the padding templates
// of the generic search take either, and the dialog lays itself out differently for each.
struct ZoekVelden {
    ZoekVelden() = default;
    ZoekVelden(const QString& single) : Namen{single} {}
    ZoekVelden(const char* single) : Namen{QString::fromUtf8(single)} {}
    ZoekVelden(const QStringList& array) : Namen(array), IsArray(true) {}
    ZoekVelden(std::initializer_list<QString> array) : Namen(array), IsArray(true) {}

    QStringList Namen;
    bool IsArray = false;

    int count() const { return int(Namen.size()); }
    QString at(int i) const { return i >= 0 && i < Namen.size() ? Namen.at(i) : QString(); }
};

// A field of one of these types is compared as a number; every other type as text.
bool isNumeriekZoekveld(rix::db::FieldType type);
// The search edit of a field of one of these types takes only digits, Backspace and Delete.
bool alleenCijfersInZoekveld(rix::db::FieldType type);

// Where the search edits go and how wide the form becomes.
struct ZoekenLayout {
    static constexpr int LabelLeft = 12;
    static constexpr int MinimumEditLeft = 90;

    int LayoutWidth = 0;     // W
    int FormWidth = 0;       // W + 26
    int PanelKnopHeight = 0; // shows exactly as many rows of edits as there are fields
    QList<int> EditLeft;     // one per search field
    QList<int> EditWidth;

    // The width the columns ask for: 30 plus each column's width plus 2, then kept
    // to at least 354 and, above 500, set to 600.
    static int layoutWidth(const QList<int>& gridColumnWidths);

    // labelWidths: the measured width of each search label with its field name as caption.
    // columnWidths: the caller's column widths (entry i is also the width of search edit i
    // when there are several fields).
    static ZoekenLayout compute(const QList<int>& gridColumnWidths, bool severalFields,
                                const QList<int>& labelWidths, const QList<int>& columnWidths);
};

// The SQL of a search with its table names as the program writes them ("rts.db",
// "\"Kostplts.DB\"") turned into the names the database knows. Text in single quotes is
// left alone.
QString sqlMetTabelnamen(const QString& sql);

// One condition of the narrowing: a field compared with the typed value.
struct ZoekConditie {
    enum class Soort {
        BeginsWith, // text: the field begins with the value, case ignored
        AtLeast,    // numeric, one search field: the field is the value or above
        Equal       // numeric, several search fields: exactly the value
    };
    QString Veld;
    Soort Vergelijking = Soort::BeginsWith;
    QVariant Waarde; // text for BeginsWith, a number otherwise

    bool operator==(const ZoekConditie&) const = default;
};

// The search value of one field: the typed text followed by what the padding template
// holds beyond the typed length.
QString zoekWaarde(const QString& typed, const QString& template_);

// The typed text must be a number for a numeric field; ConversionError otherwise.
// Digits only reach a numeric edit by typing, but pasted text and templates do not.
QVariant numeriekeZoekWaarde(const QString& value);

// Builds the conditions for the typed texts. Each search field with text gives one
// condition; empty edits give none. The caller's base filter is not part of the result:
// it is always in force beside these conditions.
class ZoekenFilterBouwer
{
public:
    struct Veld {
        QString Naam;
        bool Numeriek = false;
    };

    // severalFields: the dialog was given an array of search fields.
    ZoekenFilterBouwer(QList<Veld> velden, bool severalFields, QStringList templates);

    QList<ZoekConditie> build(const QStringList& typedTexts) const;

private:
    QList<Veld> velden_;
    bool several_;
    QStringList templates_;
};

} // namespace rix::dialogs

#pragma once
// The table-driven layout of a window with many bound fields: a form lists its fields (field,
// label, key filter, length, the code table whose description stands beside it) and the list
// builds the label, the data-aware edit, its key filter, the search button and the look-up.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QFormLayout;
class QLabel;
class QWidget;

namespace rix::db
{
class DataSet;
}
namespace rix::ui
{
class DataSource;
class DBEdit;
} // namespace rix::ui

namespace rix::dialogs
{

namespace veld
{
// What the list does with a field; the bits not named here are the member's own marks.
enum Vlag : unsigned {
    Cijfers = 1,   // digits, full stop and Backspace only
    Hoofd = 2,     // stored in upper case
    JN = 8,        // one-letter choice J/N
    MVO = 16,      // one-letter choice M/V/O
    Postkode = 64, // post-code mask
    Zoek = 256,    // a search button beside it
};
} // namespace veld

struct VeldDef {
    const char* veld;
    const char* label;
    unsigned vlaggen = 0;
    int maxLengte = 0;
    // Description beside a code: table, key field, description field.
    const char* opzoekTabel = nullptr;
    const char* opzoekSleutel = "Kode";
    const char* opzoekVeld = "Omschrijving";
};

class VeldLijst
{
public:
    // The search buttons (veld::Zoek) call `zoeken` with the field's name, through the
    // exception guard.
    explicit VeldLijst(std::function<void(const QString& veld)> zoeken = {});

    // Adds a row to `layout` on `pagina`: the label and the edit bound to `bron`, with the
    // search button and the description beside it when the definition asks for them. Edits
    // are named after the field (without "-") + "DBEdit".
    rix::ui::DBEdit* VoegToe(QWidget* pagina, QFormLayout* layout, const VeldDef& def,
                             rix::ui::DataSource* bron);

    rix::ui::DBEdit* Veld(const QString& veld) const { return velden_.value(veld); }
    QLabel* Omschrijving(const QString& veld) const { return omschrijvingen_.value(veld); }
    // "JN" or "MVO" for a one-letter choice, empty otherwise.
    QString Keuze(QWidget* edit) const { return keuzeVelden_.value(edit); }
    // A code of one of LijstTabellen: Delete empties it.
    bool IsLijstVeld(QWidget* edit) const { return lijstVelden_.contains(edit); }
    // The code tables whose codes Delete empties.
    QStringList LijstTabellen;

    // Each description from the code in `bron`'s current record (empty when `bron` lacks the
    // field); Wis empties them all.
    void VerversOmschrijvingen(const rix::db::DataSet& bron);
    void WisOmschrijvingen();

private:
    std::function<void(const QString&)> zoeken_;
    QHash<QString, rix::ui::DBEdit*> velden_;
    QHash<QString, QLabel*> omschrijvingen_;
    QHash<QWidget*, QString> keuzeVelden_;
    QSet<QWidget*> lijstVelden_;
};

} // namespace rix::dialogs

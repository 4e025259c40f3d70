#pragma once
// The frame of the list prints: a selection form asking bounds and the destination. A list of
// a code table is the data module's table within a from/to range, listed by the frame; a list
// of its own (no table in the instelling) names its bounds and makes its document itself.
#include "data/opzoeken.h"
#include "platform/report/document.h"
#include "platform/ui/form.h"

#include <QList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QBoxLayout;
class QGridLayout;

namespace rix::db
{
class Table;
}

namespace rix::dialogs
{

inline const QString LijstRapportGroep =
    QStringLiteral("DiversenOverzichtenFinacieelAdministratie");

struct LijstKolom {
    QString Titel;
    double Links = 0;
    double Breedte = 20;
    QString Veld;                     // a field of the listed table ...
    std::function<QVariant()> Waarde; // ... or a per-row look-up
    QString Masker;
};

struct LijstInstelling {
    QString Caption;
    QString LabelVan;
    QString LabelTot;
    QString Titel;
    std::function<rix::db::Table*()> Tabel; // the data module's table
    QString Sleutel;
    QList<LijstKolom> Kolommen;
    bool Liggend = false;
    // Where the default bounds come from (the listed table's key unless set) and what an empty
    // table gives.
    QString StandaardTabel;
    QString StandaardVeld;
    QString LeegVan = QStringLiteral("00000000");
    QString LeegTot = QStringLiteral("99999999");
    // The printer and bin the list goes to.
    QString Groep = LijstRapportGroep;
};

// The list of a relation category table (debtor or creditor), two-digit codes from "00" to
// "99"; `relatie` is "debiteur" or "crediteur" as the captions name it.
LijstInstelling CategorieLijst(const QString& relatie, std::function<rix::db::Table*()> tabel);

} // namespace rix::dialogs

class TAfdrukkenLijstForm : public rix::ui::Form
{
    Q_OBJECT
public:
    TAfdrukkenLijstForm(rix::dialogs::LijstInstelling instelling, QWidget* parent);
    // A list of its own with the caption as its title, going to the printer of `groep`.
    TAfdrukkenLijstForm(const QString& caption, const QString& groep, QWidget* parent);
    ~TAfdrukkenLijstForm() override;

    // The bounds of a code-table list (none in a list of its own).
    QLabel* VanLabel = nullptr;
    QLineEdit* VanEdit = nullptr;
    QLabel* TotLabel = nullptr;
    QLineEdit* TotEdit = nullptr;
    QRadioButton* PrinterRadioButton;
    QRadioButton* SchermRadioButton;
    QPushButton* AfdrukkenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void AfdrukkenBitBtnClick();

    // Generates the list of the table as it stands (range set), with the selection text.
    rix::report::PageDocument MaakLijst(rix::db::Table& tabel, const QString& selectie) const;

    // Where a document goes: the preview ("Scherm") or the report group's printer when empty
    // (the default). Tests set it to receive the document.
    using UitvoerFunctie =
        std::function<void(const rix::report::PageDocument&, bool scherm, const QString& titel)>;
    static UitvoerFunctie& Uitvoer();

    // The selected company's name from the register.
    static QString BedrijfsNaam();

protected:
    // A labelled bound below the others, at most `lengte` characters.
    QLineEdit* Grens(const QString& naam, const QString& label, int lengte,
                     const QString& standaard = {});
    // A list of its own: the document of the member's bounds; nothing when the selection is
    // refused (the member said why).
    virtual std::optional<rix::report::PageDocument> Maak() { return std::nullopt; }
    // Sends the document to Uitvoer(); a member with a preview of its own overrides "Scherm".
    virtual void Uitvoeren(const rix::report::PageDocument& doc, bool scherm);

    // Restricts the open table to the typed bounds (neither empty) and gives the selection
    // text; nothing when the bounds make no selection. The default: a range on the key.
    virtual std::optional<QString> Selecteer(rix::db::Table& tabel, const QString& van,
                                             const QString& tot);
    // After printing, or after a refused selection: undoes what Selecteer set beyond the range.
    virtual void SelectieOpheffen(rix::db::Table&) {}
    // After the range is set, before printing; false stops without printing.
    virtual bool VoorAfdrukken() { return true; }
    QBoxLayout* OptieLayout;
    const rix::dialogs::LijstInstelling& Instelling() const { return instelling_; }

private:
    void bouw();
    rix::dialogs::LijstInstelling instelling_;
    QGridLayout* grenzen_ = nullptr;
    int grensRijen_ = 0;
};

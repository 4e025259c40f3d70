#pragma once
// The frame of the master-data list prints: a selection form asking a from and a to value
// and the destination, and a banded list of the data module's table within that range.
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

namespace rix::db
{
class Table;
}

namespace rix::dialogs
{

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
};

// The list of a relation category table (debtor or creditor), two-digit codes from "00" to
// "99"; `relatie` is "debiteur" or "crediteur" as the captions name it.
LijstInstelling CategorieLijst(const QString& relatie, std::function<rix::db::Table*()> tabel);

inline const QString LijstRapportGroep =
    QStringLiteral("DiversenOverzichtenFinacieelAdministratie");

} // namespace rix::dialogs

class TAfdrukkenLijstForm : public rix::ui::Form
{
    Q_OBJECT
public:
    TAfdrukkenLijstForm(rix::dialogs::LijstInstelling instelling, QWidget* parent);
    ~TAfdrukkenLijstForm() override;

    QLabel* VanLabel;
    QLineEdit* VanEdit;
    QLabel* TotLabel;
    QLineEdit* TotEdit;
    QRadioButton* PrinterRadioButton;
    QRadioButton* SchermRadioButton;
    QPushButton* AfdrukkenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void AfdrukkenBitBtnClick();

    // Generates the list of the table as it stands (range set), with the selection text.
    rix::report::PageDocument MaakLijst(rix::db::Table& tabel, const QString& selectie) const;

    // Where a document goes: the preview ("Scherm") or the report group's printer. Tests
    // replace it to receive the document.
    using UitvoerFunctie =
        std::function<void(const rix::report::PageDocument&, bool scherm, const QString& titel)>;
    static UitvoerFunctie& Uitvoer();

protected:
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
    rix::dialogs::LijstInstelling instelling_;
};

#pragma once
// "Afdrukken Debiteuren" and, with the creditor settings (afdcred.h), "Afdrukken
// crediteuren.": the relation list in landscape by number, by search key 1 or by search
// key 2; the debtor list also by category.
#include "dialogs/afdruklijst.h"
#include "masterdata/afddeb_regels.h"

class TAfdrukkenRelatieLijstForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    TAfdrukkenRelatieLijstForm(rix::masterdata::Relatiesoort soort, QWidget* parent);

    QRadioButton* OpNummerRadioButton;
    QRadioButton* Zoekveld1RadioButton;
    QRadioButton* Zoekveld2RadioButton;
    QLineEdit* CategorieVanEdit = nullptr; // debtors only
    QLineEdit* CategorieTotEdit = nullptr;

    // Choosing a mode: its labels and bounds.
    void KiesModus(rix::masterdata::LijstModus modus);
    rix::masterdata::LijstModus Modus() const;

protected:
    std::optional<QString> Selecteer(rix::db::Table& tabel, const QString& van,
                                     const QString& tot) override;
    void SelectieOpheffen(rix::db::Table& tabel) override;

private:
    rix::masterdata::Relatiesoort soort_;
};

class TAfDrukkenDebiteurenForm : public TAfdrukkenRelatieLijstForm
{
    Q_OBJECT
public:
    explicit TAfDrukkenDebiteurenForm(QWidget* parent = nullptr);
};

extern TAfDrukkenDebiteurenForm* AfDrukkenDebiteurenForm;

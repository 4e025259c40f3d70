/*
 * Declares a shared price list form with group and brand bounds, and two forms that each fix its
 * sorting mode.
 */
#pragma once
// The two price lists: by brand, and by article group, brand and description.
#include "dialogs/afdruklijst.h"

class TAfdrukkenPrijslijstForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    // merkTot is the starting text of the upper brand bound; perGroep chooses between the two
    // lists.
    TAfdrukkenPrijslijstForm(const QString& caption, bool perGroep, const QString& merkTot,
                             QWidget* parent);
    QLineEdit* GroepVanEdit;
    QLineEdit* GroepTotEdit;
    QLineEdit* MerkVanEdit;
    QLineEdit* MerkTotEdit;

protected:
    std::optional<rix::report::PageDocument> Maak() override;

private:
    // Set once by the constructor; Maak copies it into each selection.
    bool perGroep_;
};

class TAfdrukkenPrijslijstPerMerknaamForm : public TAfdrukkenPrijslijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenPrijslijstPerMerknaamForm(QWidget* parent = nullptr);
};

class TAfdrukkenPrijslijstPerArtikelGroepMerknaamForm : public TAfdrukkenPrijslijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenPrijslijstPerArtikelGroepMerknaamForm(QWidget* parent = nullptr);
};

extern TAfdrukkenPrijslijstPerMerknaamForm* AfdrukkenPrijslijstPerMerknaamForm;
extern TAfdrukkenPrijslijstPerArtikelGroepMerknaamForm*
    AfdrukkenPrijslijstPerArtikelGroepMerknaamForm;

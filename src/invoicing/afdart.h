#pragma once
// "Afdrukken artikelen" and "Afdrukken artikelgroepen": the article and group lists.
#include "dialogs/afdruklijst.h"

class TAfdrukkenArtikelForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenArtikelForm(QWidget* parent = nullptr);
    QLineEdit* VanafEdit;
    QLineEdit* TotEdit;

protected:
    std::optional<rix::report::PageDocument> Maak() override;
};

class TAfdrukkenArtikelgroepForm : public TAfdrukkenLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenArtikelgroepForm(QWidget* parent = nullptr);
    QLineEdit* VanafEdit;
    QLineEdit* TotEdit;

protected:
    std::optional<rix::report::PageDocument> Maak() override;
    // "Scherm" is the program's own preview window.
    void Uitvoeren(const rix::report::PageDocument& doc, bool scherm) override;
};

extern TAfdrukkenArtikelForm* AfdrukkenArtikelForm;
extern TAfdrukkenArtikelgroepForm* AfdrukkenArtikelgroepForm;

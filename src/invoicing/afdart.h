#pragma once
// "Afdrukken artikelen" and "Afdrukken artikelgroepen": the article and group lists.
#include "invoicing/afdruklijst.h"

class TAfdrukkenArtikelForm : public TAfdrukLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenArtikelForm(QWidget* parent = nullptr);
    QLineEdit* VanafEdit;
    QLineEdit* TotEdit;

protected:
    std::shared_ptr<const rix::report::PageDocument> Maak() override;
};

class TAfdrukkenArtikelgroepForm : public TAfdrukLijstForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenArtikelgroepForm(QWidget* parent = nullptr);
    QLineEdit* VanafEdit;
    QLineEdit* TotEdit;

protected:
    std::shared_ptr<const rix::report::PageDocument> Maak() override;
    // The program's own preview window.
    void Toon(std::shared_ptr<const rix::report::PageDocument> doc) override;
};

extern TAfdrukkenArtikelForm* AfdrukkenArtikelForm;
extern TAfdrukkenArtikelgroepForm* AfdrukkenArtikelgroepForm;

#pragma once
// "Artikelgroep zoeken" and "Artikel zoeken": the search frame over the group or article table,
// narrowed by the typed start of a text, returning the code of the chosen row.
#include "dialogs/zoekstam.h"

namespace rix::db
{
class Table;
}

class TZoekenArtikelBasis : public TZoekenStamForm
{
    Q_OBJECT
public:
    QString Kode; // the chosen code

    QLineEdit* ZoekEdit;
    rix::db::Table* Tabel;

    void PasFilterToe() override;

protected:
    // The table in the order of `zoekveld`, narrowed on it; the first column is the code.
    TZoekenArtikelBasis(const rix::dialogs::ZoekStamInstelling& instelling, const QString& zoekveld,
                        QWidget* parent);
    bool Teruggeven(const QVariant& kode) override;

private:
    QString zoekveld_;
};

class TZoekenArtikelGroepForm : public TZoekenArtikelBasis
{
    Q_OBJECT
public:
    explicit TZoekenArtikelGroepForm(QWidget* parent = nullptr);
};

class TZoekenArtikelForm : public TZoekenArtikelBasis
{
    Q_OBJECT
public:
    // The code column is KodeAlpha under variant codes "1" and "7".
    explicit TZoekenArtikelForm(QWidget* parent = nullptr);
};

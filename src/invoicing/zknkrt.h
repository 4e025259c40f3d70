#pragma once
// The searches over the price agreements per debtor and article and the discounts per debtor
// and article group: the rows with their debtor's search fields, narrowed on the beginning of
// "Zoekveld1" and "Zoekveld2". A choice moves the data module's table to the chosen pair.
#include "dialogs/zoekstam.h"

class TZoekenKortingBasis : public TZoekenStamForm
{
    Q_OBJECT
public:
    TZoekenKortingBasis(const rix::dialogs::ZoekStamInstelling& instelling, QWidget* parent);

    QLineEdit* Zoekveld1Edit;
    QLineEdit* Zoekveld2Edit;

    void PasFilterToe() override;
};

class TZoekenKortingPerKlantPerArtikelForm : public TZoekenKortingBasis
{
    Q_OBJECT
public:
    explicit TZoekenKortingPerKlantPerArtikelForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

class TZoekenKortingPerKlantPerArtikelgroepForm : public TZoekenKortingBasis
{
    Q_OBJECT
public:
    explicit TZoekenKortingPerKlantPerArtikelgroepForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenKortingPerKlantPerArtikelForm* ZoekenKortingPerKlantPerArtikelForm;
extern TZoekenKortingPerKlantPerArtikelgroepForm* ZoekenKortingPerKlantPerArtikelgroepForm;

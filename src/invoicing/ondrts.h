#pragma once
// "Onderhoud van de Routes": the delivery routes (rts) that debtors name in their invoicing
// data, with the search on the route's description.
#include "dialogs/onderhoudstam.h"
#include "dialogs/zoekstam.h"

class TZoekenRouteform : public TZoekenStamForm
{
    Q_OBJECT
public:
    // routes: the maintenance window's table, moved to the chosen route.
    TZoekenRouteform(rix::db::Table* routes, QWidget* parent = nullptr);

    QLineEdit* OmschrijvingEdit;

    void PasFilterToe() override;

protected:
    bool Teruggeven(const QVariant& kode) override;

private:
    rix::db::Table* routes_;
};

class TOnderhoudRoutesForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudRoutesForm(QWidget* parent = nullptr);

    void ZoekenBitBtnClick() override;
    void WijzigenBitbtnClick() override;
    void OpslaanBitBtnClick() override;

protected:
    bool MagVerwijderen() override { return true; } // debtors keep the code they name
    QString VerwijderVraag() override { return QStringLiteral("Wilt U deze Route verwijderen ?"); }
};

extern TOnderhoudRoutesForm* OnderhoudRoutesForm;
extern TZoekenRouteform* ZoekenRouteform;

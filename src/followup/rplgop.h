#pragma once
// "Raadplegen openstaande posten debiteuren" / "... crediteuren": the open items of one
// relation with their open amounts, the total open, the printed list, and for debtors the
// invoice copy on a double click.
#include "followup/followup.h"
#include "followup/rplgrelatie.h"

class TRaadplegenOpenPostenForm : public TRaadplegenRelatieForm
{
    Q_OBJECT
public:
    void PrintBitBtnClick() override;
    void DBGridDblClick();

protected:
    TRaadplegenOpenPostenForm(bool crediteuren, QWidget* parent);
    bool Narrow() override;
    rix::sys::Money Totaal() override;
};

class TRopdForm : public TRaadplegenOpenPostenForm
{
    Q_OBJECT
public:
    explicit TRopdForm(QWidget* parent = nullptr);
};

class TRopcForm : public TRaadplegenOpenPostenForm
{
    Q_OBJECT
public:
    explicit TRopcForm(QWidget* parent = nullptr);
};

extern TRopdForm* RopdForm;
extern TRopcForm* RopcForm;

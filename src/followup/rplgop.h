#pragma once
// "Raadplegen openstaande posten debiteuren" / "... crediteuren": the open items of one
// relation with their open amounts, the total open, the printed list, and for debtors the
// invoice copy on a double click.
#include "followup/rplgrelatie.h"

#include <functional>

namespace rix::followup
{

// The invoice copy a double click on a debtor's item shows (variant "1"); invoicing installs
// it. Without one the double click does nothing.
using FactuurKopieTonen = std::function<void(qint64 faktuurnummer, QWidget* parent)>;
void SetFactuurKopieTonen(FactuurKopieTonen tonen);

} // namespace rix::followup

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

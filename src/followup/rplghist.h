#pragma once
// "Raadplegen historische posten debiteuren" / "... crediteuren": the history rows of one
// relation between two invoice dates, their total and the printed list.
#include "followup/rplgrelatie.h"

namespace rix::followup
{

inline const QString BegindatumTeGrootTekst =
    QStringLiteral("De door u ingevoerde begindatum is groter dan de einddatum!\rDat kan niet! "
                   "Voer alsnog de juiste begindatum in.");

} // namespace rix::followup

class TRaadplegenHistorieForm : public TRaadplegenRelatieForm
{
    Q_OBJECT
public:
    void PrintBitBtnClick() override;

protected:
    TRaadplegenHistorieForm(bool crediteuren, QWidget* parent);
    bool Narrow() override;
    rix::sys::Money Totaal() override;
};

class TRHisDForm : public TRaadplegenHistorieForm
{
    Q_OBJECT
public:
    explicit TRHisDForm(QWidget* parent = nullptr);
};

class TRHisCForm : public TRaadplegenHistorieForm
{
    Q_OBJECT
public:
    explicit TRHisCForm(QWidget* parent = nullptr);
};

extern TRHisDForm* RHisDForm;
extern TRHisCForm* RHisCForm;

#pragma once
// The Wexholt run on the client run frame: Status 2 orders (on FactuurDatum up to "Orders t/m"),
// numbered and posted by VerwerkFacturen, printed by TWexholtFaktuurQuickReport; a confirmed
// run gives numbers, Status 3 and the run's invoice date through the frame, and the orders stay
// in facthfd.
#include "clients/layouts/afdfacwx_regels.h"
#include "clients/layouts/klantrun_regels.h"
#include "clients/layouts/onwfacwx.h"

namespace rix::clients::layouts
{

WexholtOrder wexholtOrder(const KlantOrder& order);
WexholtBedrijf wexholtBedrijf(const KlantBedrijf& bedrijf);
// "Orders t/m" selects on FactuurDatum instead of the delivery date.
KlantRunParameters wexholtParameters(const KlantRunParameters& p);

class WexholtKlantRun : public KlantRunVariant
{
public:
    rix::db::Filter statusSelectie() const override;
    void bereken(KlantPlan& plan) override;
    rix::report::PageDocument document(const KlantPlan& plan) override;
    // Without orders nothing is printed or asked; the orders stay in facthfd.
    bool vraagZonderOrders() const override { return false; }
    bool naarHistorie() const override { return false; }
    // A failure ends with "Verwerken procedure wordt afgebroken!!".
    QString afgebroken(const QString& fouten) const override
    {
        return VerwerkFacturen::afgebrokenTekst(fouten);
    }
    const WexholtPlan& plan() const { return plan_; }

private:
    QList<WexholtOrder> orders_;
    WexholtPlan plan_;
    bool genummerd_ = false;
};

} // namespace rix::clients::layouts

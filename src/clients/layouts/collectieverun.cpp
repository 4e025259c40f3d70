#include "clients/layouts/collectieverun.h"

#include "clients/layouts/onwfac3.h"

namespace rix::clients::layouts
{

rix::db::Filter CollectieveRun::statusSelectie() const
{
    return rix::db::F("Status") == 2;
}

void CollectieveRun::bereken(KlantPlan& plan)
{
    plan.rijen = rix::invoicing::DoorboekRijen(CollectieveBoeking::instellingen());
    facturen_ =
        CollectieveBoeking::Bereken(plan.orders, plan.bedrijf, plan.nummeren(), plan.teller);
    if (!plan.nummeren())
        return;
    const rix::invoicing::FactuurBoeking boeking = plan.boeking();
    for (const CollectieveFactuur& f : facturen_) {
        for (int o : f.orders)
            plan.nummering << KlantNummering{
                plan.orders[o].kop.geheel(QStringLiteral("Nummer")), f.nummer,
                int(plan.orders[o].kop.geheel(QStringLiteral("Status")))};
        CollectieveBoeking::Boek(f, plan.orders, plan.bedrijf, boeking, plan.rijen, plan.fouten);
    }
}

rix::report::PageDocument CollectieveRun::document(const KlantPlan& plan)
{
    CollectieveLayoutInvoer in;
    in.orders = &plan.orders;
    in.facturen = facturen_;
    in.bedrijf = plan.bedrijf;
    in.titel = plan.titel;
    // Copies print the stored date.
    if (!plan.p.kopie)
        in.factuurDatum = plan.p.factuurDatum;
    return TQuickReportFactuurCalvora(in, alternatief_);
}

} // namespace rix::clients::layouts

#pragma once
// The client run of the collective invoices (Calvora): orders at Status 2, one invoice per
// debtor numbered in FactuurIndex order, the postings of CollectieveBoeking, printed by the
// Calvora layout.
#include "clients/layouts/klantrun_regels.h"
#include "clients/layouts/onwfac2.h"

#include <functional>

namespace rix::clients::layouts
{

class CollectieveRun : public KlantRunVariant
{
public:
    explicit CollectieveRun(bool alternatief = false) : alternatief_(alternatief) {}
    rix::db::Filter statusSelectie() const override;
    void bereken(KlantPlan& plan) override;
    rix::report::PageDocument document(const KlantPlan& plan) override;
    bool tarievenVanBedrijf() const override { return true; }
    void voortgang(double percentage) override
    {
        if (opVoortgang)
            opVoortgang(percentage);
    }
    const QList<CollectieveFactuur>& facturen() const { return facturen_; }

    std::function<void(double)> opVoortgang;

private:
    bool alternatief_;
    QList<CollectieveFactuur> facturen_;
};

} // namespace rix::clients::layouts

#pragma once
// Nobrand's run ("3") on the client run frame: orders with Status 0 to 2 (delivered up to
// "Orders t/m"), one invoice per order printed by TQuickReportFactuurNobrand. Status 1 and 2 are
// numbered and posted by NobrandBoeking; Status 0 prints without a number and stays. A
// confirmed run moves the invoiced orders into the history with their own FactuurDatum.
#include "clients/layouts/klantrun_regels.h"
#include "clients/layouts/onwfactnb.h"

#include <functional>

namespace rix::clients::layouts
{

// The header, lines and debtor of an order as the Nobrand invoice prints them.
NobrandKop nobrandKop(const KlantOrder& order);

class NobrandKlantRun : public KlantRunVariant
{
public:
    rix::db::Filter statusSelectie() const override;
    void bereken(KlantPlan& plan) override;
    rix::report::PageDocument document(const KlantPlan& plan) override;
    // The run's invoice date goes into the postings only.
    bool factuurDatumZetten() const override { return false; }
    void voortgang(double percentage) override;

    // Progress of the history move: the share of the headers moved, the lines of the last one.
    std::function<void(double percentage, int regels)> opVoortgang;
    const QList<NobrandAfdruk>& afdruk() const { return afdruk_; }

private:
    QList<NobrandAfdruk> afdruk_;
    QList<int> regelsPerFactuur_; // lines of each numbered order, in the order of the move
};

} // namespace rix::clients::layouts

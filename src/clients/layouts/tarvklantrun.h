#pragma once
// The variant-7 run ("7") on the client run frame: every order with Status 2, whatever its
// dates, one invoice per order printed by TQuickReportFactuurTarv and posted by TarvBoeking. A
// confirmed run gives the numbers and Status 3; the orders keep their FactuurDatum and stay in
// facthfd, where the copies are printed from. Without orders nothing is printed or asked.
#include "clients/layouts/klantrun_regels.h"
#include "clients/layouts/onwfactv.h"

namespace rix::clients::layouts
{

TarvKop tarvKop(const KlantOrder& order);
// No date condition; copies and the search on facthfd.
KlantRunParameters tarvParameters(const KlantRunParameters& p);

class TarvKlantRun : public KlantRunVariant
{
public:
    rix::db::Filter statusSelectie() const override;
    void bereken(KlantPlan& plan) override;
    rix::report::PageDocument document(const KlantPlan& plan) override;
    bool vraagZonderOrders() const override { return false; }
    bool naarHistorie() const override { return false; }
    bool factuurDatumZetten() const override { return false; }
    // A failure ends with "Verwerken procedure wordt afgebroken!!".
    QString afgebroken(const QString& fouten) const override;
    const QList<TarvKop>& facturen() const { return facturen_; }

private:
    QList<TarvKop> facturen_;
};

} // namespace rix::clients::layouts

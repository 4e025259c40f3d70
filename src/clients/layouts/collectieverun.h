#pragma once
// The client run of the collective invoices (Tarvelo and Calvora): orders at Status 2, one
// invoice per debtor numbered in FactuurIndex order, the postings of CollectieveBoeking, printed
// by the Calvora layout (its own form) or the Tarvelo layout (the standard run under variant
// "2"). A confirmed run also moves the invoiced orders an earlier run left in facthfd into the
// history.
#include "clients/layouts/klantrun_regels.h"
#include "clients/layouts/onwfac2.h"

#include <functional>

namespace rix::clients::layouts
{

class CollectieveRun : public KlantRunVariant
{
public:
    explicit CollectieveRun(bool alternatief = false)
        : opmaak_(alternatief ? CollectieveOpmaak::CalvoraAlternatief : CollectieveOpmaak::Calvora)
    {
    }
    explicit CollectieveRun(CollectieveOpmaak opmaak) : opmaak_(opmaak) {}
    rix::db::Filter statusSelectie() const override;
    void bereken(KlantPlan& plan) override;
    rix::report::PageDocument document(const KlantPlan& plan) override;
    void pasToeExtra(rix::db::Database& db, const KlantPlan& plan) override;
    QList<int> achtergebleven(rix::db::Database& db) override;
    QList<int> verplaatst() const override { return verplaatst_; }
    bool tarievenVanBedrijf() const override { return true; }
    void voortgang(double percentage) override
    {
        if (opVoortgang)
            opVoortgang(percentage);
    }
    void voortgangKlaar() override
    {
        if (opKlaar)
            opKlaar();
    }
    const QList<CollectieveFactuur>& facturen() const { return facturen_; }

    std::function<void(double)> opVoortgang;
    std::function<void()> opKlaar; // the move is done

private:
    CollectieveOpmaak opmaak_;
    QList<CollectieveFactuur> facturen_;
    QList<int> verplaatst_;
};

// The standard invoice run under variant "2" (the form, the cash order and its copies): the
// collective run printing the Tarvelo layout, copies from the history. Registered with
// RegistreerFactuurRun at start-up.
QList<qint64> tarveloFactuurRun(rix::db::Database& db,
                                const rix::invoicing::FactuurRunParameters& p,
                                const rix::invoicing::RunVragen& vragen);

} // namespace rix::clients::layouts

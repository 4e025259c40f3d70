#pragma once
// Purchase and sales processing of one journal period: every booking becomes an open
// item, a relation history row, ledger mutations for its lines and its counter side, and
// history copies; then it leaves the journal. One class for both; the differences are in
// the Soort.
#include "processing/verwbasis_regels.h"

namespace rix::processing
{

class InkoopVerkoopVerwerking : public PeriodeVerwerking
{
public:
    enum Soort { Inkoop, Verkoop };
    InkoopVerkoopVerwerking(rix::db::Database& db, Soort soort, const QString& variantKode);

    static JournaalTabellen tabellen(Soort soort);
    // "INKOOP" or "VERKOOP": the journal kind of the check list lines this run takes.
    static QString dagboekSoort(Soort soort);

    std::unique_ptr<PeriodePlan> plan(const Journaalperiode& p) override;
    void schrijf(const Journaalperiode& p, PeriodePlan& plan, const Antwoorden& a) override;
    std::optional<JournaalTabellen> journaalTabellen() const override { return tabellen(soort_); }

    QString duplicaatMelding(const QVariant& dagboek, const QVariant& jaar, const QVariant& periode,
                             const QVariant& mutatienr) const;
    QString geenRekeningMelding(const QVariant& relatie) const;

private:
    struct Plan;
    rix::db::Database& db_;
    Soort soort_;
    QString variantKode_;
};

} // namespace rix::processing

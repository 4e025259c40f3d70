/*
 * Picks the orders for the collective invoices, numbers and books them, and clears invoiced orders
 * still standing in facthfd into the history. The calculation keeps its invoices in facturen_,
 * which the page document then prints, so bereken must have run before document. pasToeExtra and
 * achtergebleven both look at orders with Status 3, but only the first one moves them.
 */
#include "clients/layouts/collectieverun.h"

#include "clients/layouts/onwfac3.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QSet>

namespace rix::clients::layouts
{

rix::db::Filter CollectieveRun::statusSelectie() const
{
    return rix::db::F("Status") == 2;
}

void CollectieveRun::bereken(KlantPlan& plan)
{
    // Fresh rows for each calculation, so postings of an earlier call are not carried along.
    plan.rijen = rix::invoicing::DoorboekRijen(CollectieveBoeking::instellingen());
    facturen_ =
        CollectieveBoeking::Bereken(plan.orders, plan.bedrijf, plan.nummeren(), plan.teller);
    // Without numbering the invoices are only kept for printing: nothing is added to nummering and
    // nothing is booked.
    if (!plan.nummeren())
        return;
    const rix::invoicing::FactuurBoeking boeking = plan.boeking();
    for (const CollectieveFactuur& f : facturen_) {
        // f.orders holds positions in plan.orders, not order numbers; the order number and its
        // current Status are looked up through them.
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
    return collectieveFactuurDocument(in, opmaak_);
}

void CollectieveRun::pasToeExtra(rix::db::Database& db, const KlantPlan& plan)
{
    // Every invoiced order goes into the history, also one an earlier run left behind; the
    // frame moves this run's own orders right after.
    QSet<qint64> eigen;
    for (const KlantNummering& n : plan.nummering)
        eigen.insert(n.orderNummer);
    // held first: another workstation's run moving the same ones is waited for
    db.Execute(QStringLiteral("UPDATE facthfd SET Status = Status WHERE Status = 3"));
    QList<int> achtergebleven;
    rix::db::Statement q(db, QStringLiteral("SELECT Nummer FROM facthfd WHERE Status = 3"),
                         QStringLiteral("facthfd"));
    // With 10, 11 and 12 at Status 3 and 11 in this run's numbering, 10 and 12 are collected.
    for (q.exec(); q.next();)
        if (!eigen.contains(q.value(0).toLongLong()))
            achtergebleven << q.value(0).toInt();
    // The query is closed before Verplaats works on the orders it was reading.
    q.finish();
    if (!achtergebleven.isEmpty())
        rix::invoicing::FactuurHistorie::Verplaats(db, achtergebleven);
    verplaatst_ = achtergebleven;
}

QList<int> CollectieveRun::achtergebleven(rix::db::Database& db)
{
    QList<int> uit;
    rix::db::Statement q(db,
                         QStringLiteral("SELECT Nummer FROM facthfd WHERE Status = 3 ORDER BY "
                                        "Nummer"),
                         QStringLiteral("facthfd"));
    for (q.exec(); q.next();)
        uit << q.value(0).toInt();
    q.finish();
    return uit;
}

QList<qint64> tarveloFactuurRun(rix::db::Database& db,
                                const rix::invoicing::FactuurRunParameters& p,
                                const rix::invoicing::RunVragen& vragen)
{
    KlantRunParameters k;
    // Copies only the base part; the fields KlantRunParameters adds are set separately below.
    static_cast<rix::invoicing::FactuurRunParameters&>(k) = p;
    k.kopieUitHistorie = true;
    k.bedrijf = KlantBedrijf::Van(p.bedrijf.value_or(rix::invoicing::FactuurBedrijf()));
    CollectieveRun run(CollectieveOpmaak::Tarvelo);
    return KlantRun(db, k, run, vragen);
}

} // namespace rix::clients::layouts

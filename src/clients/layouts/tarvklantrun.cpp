/*
 * Runs the invoicing of orders with Status 2 in two steps. bereken turns each order into a
 * printable head with lines, books it and, if the run numbers, hands out invoice numbers; document
 * then prints the heads kept in facturen_. bereken must therefore come first for the same plan.
 * Its rows, numbers and errors travel back to the frame in the plan.
 */
#include "clients/layouts/tarvklantrun.h"

#include "clients/layouts/afdfacwx_regels.h"
#include "clients/layouts/onwfactv_regels.h"
#include "platform/sys/clock.h"

namespace rix::clients::layouts
{

using rix::db::F;

TarvKop tarvKop(const KlantOrder& order)
{
    const KlantRij& k = order.kop;
    TarvKop kop;
    kop.nummer = k.geheel(QStringLiteral("Nummer"));
    kop.factuurNummer = k.geheel(QStringLiteral("FactuurNummer"));
    kop.debnr = int(k.geheel(QStringLiteral("DebiteurNummer")));
    kop.naam = k.tekst(QStringLiteral("DebiteurNaam"));
    // Naam2 and the BTW number and liability come from the debtor's own record, while name and
    // address come from the order head.
    kop.naam2 = order.debiteur.tekst(QStringLiteral("Naam2"));
    kop.adres = k.tekst(QStringLiteral("DebiteurAdres"));
    kop.postkode = k.tekst(QStringLiteral("DebiteurPostKode"));
    kop.plaats = k.tekst(QStringLiteral("DebiteurPlaats"));
    kop.landOmsch = k.tekst(QStringLiteral("DebiteurLandOmsch"));
    kop.btwNummer = order.debiteur.tekst(QStringLiteral("BTW-nummer"));
    // Only J, in either case, counts as liable; an empty or other value gives false.
    kop.btwPlichtig =
        order.debiteur.tekst(QStringLiteral("BTW-plichtig")).toUpper() == QLatin1String("J");
    kop.valutaAfkorting = k.tekst(QStringLiteral("ValutaAfkorting"));
    kop.btwHoog = k.getal(QStringLiteral("BTWHoog"));
    kop.btwLaag = k.getal(QStringLiteral("BTWLaag"));
    for (const KlantRegel& r : order.regels) {
        TarvRegel l;
        l.omschrijving = r.rij.tekst(QStringLiteral("ArtikelOmschrijving"));
        l.isTekst = r.rij.tekst(QStringLiteral("IsTekst"));
        l.tekst = r.rij.waarde(QStringLiteral("Tekst")).toString();
        // Compared exactly, as the postings do.
        l.btwKode = r.rij.waarde(QStringLiteral("BTWKode")).toString();
        l.aantal = r.rij.getal(QStringLiteral("Aantal"));
        l.valutaPrijs = r.rij.bedrag(QStringLiteral("ValutaPrijs"));
        l.kortingsPercentage = r.rij.getal(QStringLiteral("KortingsPercentage"));
        kop.regels << l;
    }
    return kop;
}

KlantRunParameters tarvParameters(const KlantRunParameters& p)
{
    KlantRunParameters q = p;
    q.ordersTm.reset();
    q.kopieUitHistorie = false;
    return q;
}

rix::db::Filter TarvKlantRun::statusSelectie() const
{
    return F("Status") == 2;
}

void TarvKlantRun::bereken(KlantPlan& plan)
{
    // Cleared first, so that a second calculation does not add to the invoices of the first.
    facturen_.clear();
    plan.rijen = rix::invoicing::DoorboekRijen(NobrandBoeking::instellingen());
    TarvBoeking boeking(plan.bedrijf, plan.boeking(), plan.rijen);
    const bool nummeren = plan.nummeren();
    qint64 laatste = plan.teller;
    for (const KlantOrder& o : plan.orders) {
        TarvKop kop = tarvKop(o);
        if (nummeren) {
            // The counter is raised before use: with plan.teller at 100 the first invoice gets 101
            // and the second 102. The counting is done in laatste, a local copy.
            kop.factuurNummer = ++laatste;
            plan.nummering << KlantNummering{kop.nummer, kop.factuurNummer, 2};
        }
        // Orders that get no new number pass through here too, with the number already stored in
        // their head.
        boeking.Boek(o, kop.factuurNummer, nummeren);
        facturen_ << kop;
    }
    // Without numbering the booking is not closed and its errors are not added to the plan.
    if (!nummeren)
        return;
    boeking.Slot();
    plan.fouten << boeking.fouten();
}

rix::report::PageDocument TarvKlantRun::document(const KlantPlan& plan)
{
    TarvAfdruk afdruk;
    afdruk.facturen = facturen_;
    afdruk.definitief = plan.definitief();
    afdruk.woonplaats = plan.bedrijf.woonplaats;
    afdruk.vandaag = rix::sys::Clock::today();
    return TQuickReportFactuurTarv(afdruk);
}

QString TarvKlantRun::afgebroken(const QString& fouten) const
{
    return VerwerkFacturen::afgebrokenTekst(fouten);
}

} // namespace rix::clients::layouts

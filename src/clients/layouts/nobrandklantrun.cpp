/*
 * Turns the selected orders into printable invoices and, in a numbering run, into invoice numbers
 * and posting rows. bereken() walks the plan's orders once, filling both the plan and the run's
 * own afdruk_ and regelsPerFactuur_. document() and voortgang() read those two lists afterwards,
 * so bereken() has to run first.
 */
#include "clients/layouts/nobrandklantrun.h"

#include "clients/layouts/nobrandboeking.h"

#include <cmath>

namespace rix::clients::layouts
{

using rix::db::F;

NobrandKop nobrandKop(const KlantOrder& order)
{
    const KlantRij& k = order.kop;
    NobrandKop kop;
    kop.nummer = k.geheel(QStringLiteral("Nummer"));
    kop.status = int(k.geheel(QStringLiteral("Status")));
    kop.factuurNummer = k.geheel(QStringLiteral("FactuurNummer"));
    kop.debnr = int(k.geheel(QStringLiteral("DebiteurNummer")));
    kop.factuurDatum = k.datum(QStringLiteral("FactuurDatum"));
    kop.naam = k.tekst(QStringLiteral("DebiteurNaam"));
    kop.adres = k.tekst(QStringLiteral("DebiteurAdres"));
    kop.postkode = k.tekst(QStringLiteral("DebiteurPostKode"));
    kop.plaats = k.tekst(QStringLiteral("DebiteurPlaats"));
    kop.landOmsch = k.tekst(QStringLiteral("DebiteurLandOmsch"));
    kop.btwHoog = k.getal(QStringLiteral("BTWHoog"));
    kop.btwLaag = k.getal(QStringLiteral("BTWLaag"));
    kop.btwNummer = order.debiteur.tekst(QStringLiteral("BTW-nummer"));
    kop.btwPlichtig =
        order.debiteur.tekst(QStringLiteral("BTW-plichtig")).toUpper() == QLatin1String("J");
    kop.betaalwijze = order.debiteur.tekst(QStringLiteral("Betaalwijze"));
    for (const KlantRegel& r : order.regels) {
        NobrandRegel l;
        l.omschrijving = r.rij.tekst(QStringLiteral("ArtikelOmschrijving"));
        l.isTekst = r.rij.tekst(QStringLiteral("IsTekst"));
        l.tekst = r.rij.waarde(QStringLiteral("Tekst")).toString();
        l.btwKode = r.rij.tekst(QStringLiteral("BTWKode"));
        l.aantal = r.rij.getal(QStringLiteral("Aantal"));
        l.valutaPrijs = r.rij.bedrag(QStringLiteral("ValutaPrijs"));
        l.kortingsPercentage = r.rij.getal(QStringLiteral("KortingsPercentage"));
        kop.regels << l;
    }
    return kop;
}

rix::db::Filter NobrandKlantRun::statusSelectie() const
{
    return F("Status") <= 2;
}

void NobrandKlantRun::bereken(KlantPlan& plan)
{
    // A repeated calculation starts from empty lists, so nothing of an earlier one is printed or
    // counted again.
    afdruk_.clear();
    regelsPerFactuur_.clear();
    // The rows are replaced before boeking is built: boeking keeps a reference to plan.rijen, so a
    // reset further down would drop rows already made.
    plan.rijen = rix::invoicing::DoorboekRijen(NobrandBoeking::instellingen());
    NobrandBoeking boeking(plan.bedrijf, plan.boeking(), plan.rijen);
    const bool nummeren = plan.nummeren();
    qint64 laatste = plan.teller;
    for (const KlantOrder& o : plan.orders) {
        NobrandAfdruk a;
        a.kop = nobrandKop(o);
        // Status 0 is printed but neither numbered nor posted; a concept shows no numbers.
        const bool genummerd = nummeren && (a.kop.status == 1 || a.kop.status == 2);
        if (genummerd) {
            // Numbers stay consecutive across skipped orders: with teller 100 and Status 1, 0, 2
            // the orders get 101, none and 102.
            a.nummer = ++laatste;
            plan.nummering << KlantNummering{a.kop.nummer, a.nummer, a.kop.status};
            regelsPerFactuur_ << int(o.regels.size());
        } else if (plan.definitief() && plan.p.kopie) {
            a.nummer = a.kop.factuurNummer;
        }
        boeking.Boek(o, a.nummer, nummeren);
        afdruk_ << a;
    }
    if (!nummeren)
        return;
    // Comes after the last Boek() because it settles the run as a whole, and before fouten() is
    // read so that anything it adds is included.
    boeking.Slot();
    plan.fouten << boeking.fouten();
}

rix::report::PageDocument NobrandKlantRun::document(const KlantPlan&)
{
    return TQuickReportFactuurNobrand(afdruk_);
}

void NobrandKlantRun::voortgang(double percentage)
{
    if (!opVoortgang)
        return;
    // The header reached last, the current one included.
    const qsizetype n = regelsPerFactuur_.size();
    // Rounding up picks the header being moved: with 4 headers, 50% gives index 1 and 51% gives
    // index 2, while 0% would give -1 and is raised to 0.
    const qsizetype i =
        qBound<qsizetype>(0, qsizetype(std::ceil(percentage * double(n) / 100.0)) - 1, n - 1);
    opVoortgang(percentage, n ? regelsPerFactuur_[i] : 0);
}

} // namespace rix::clients::layouts

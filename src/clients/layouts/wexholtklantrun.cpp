#include "clients/layouts/wexholtklantrun.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"

#include <QHash>

namespace rix::clients::layouts
{

using rix::db::F;

namespace
{

// What a line takes from its article (art, AanvArt).
struct ArtikelVelden {
    int artKode = 0;
    QString artikelGroep, omzetRek;
    rix::sys::Money inkoopPrijs;
};

// The run reads a line's article by its ArtikelNummer, so lines of one article share what they
// take from it: read once per article instead of once per line.
using Artikelen = QHash<QString, ArtikelVelden>;

WexholtOrder omzetten(const KlantOrder& order, Artikelen& artikelen)
{
    const KlantRij& k = order.kop;
    WexholtOrder o;
    o.nummer = k.geheel(QStringLiteral("Nummer"));
    o.debnr = int(k.geheel(QStringLiteral("DebiteurNummer")));
    o.naam = k.tekst(QStringLiteral("DebiteurNaam"));
    o.adres = k.tekst(QStringLiteral("DebiteurAdres"));
    o.postkode = k.tekst(QStringLiteral("DebiteurPostKode"));
    o.plaats = k.tekst(QStringLiteral("DebiteurPlaats"));
    o.factuurDatum = k.datum(QStringLiteral("FactuurDatum"));
    o.btwHoog = k.getal(QStringLiteral("BTWHoog"));
    o.btwLaag = k.getal(QStringLiteral("BTWLaag"));
    o.btwNummer = order.debiteur.tekst(QStringLiteral("BTW-nummer"));
    o.tegenrekening = order.debiteur.tekst(QStringLiteral("Tegenrekening"));
    // Stored as they are.
    o.incasso = order.aanvDebp.waarde(QStringLiteral("Incasso")).toString();
    o.rekeningIncasso = order.aanvDebp.waarde(QStringLiteral("RekeningNummerIncasso")).toString();
    o.regels.reserve(order.regels.size());
    for (const KlantRegel& r : order.regels) {
        WexholtRegel l;
        l.artikelNummer = r.rij.tekst(QStringLiteral("ArtikelNummer"));
        auto a = artikelen.constFind(l.artikelNummer);
        if (a == artikelen.cend())
            a = artikelen.insert(l.artikelNummer,
                                 {int(r.art.geheel(QStringLiteral("Kode"))),
                                  r.art.tekst(QStringLiteral("ArtikelGroepKode")),
                                  r.aanvArt.tekst(QStringLiteral("OmzetRek")),
                                  r.aanvArt.bedrag(QStringLiteral("InkoopPrijs"))});
        l.artKode = a->artKode;
        l.artikelGroep = a->artikelGroep;
        l.omschrijving = r.rij.tekst(QStringLiteral("ArtikelOmschrijving"));
        l.tekst = r.rij.tekst(QStringLiteral("Tekst"));
        l.isTekst = r.rij.tekst(QStringLiteral("IsTekst"));
        l.btwKode = r.rij.tekst(QStringLiteral("BTWKode"));
        l.aantal = r.rij.getal(QStringLiteral("Aantal"));
        l.valutaPrijs = r.rij.bedrag(QStringLiteral("ValutaPrijs"));
        l.kortingsPercentage = r.rij.getal(QStringLiteral("KortingsPercentage"));
        l.omzetRek = a->omzetRek;
        l.inkoopPrijs = a->inkoopPrijs;
        o.regels << std::move(l);
    }
    return o;
}

} // namespace

WexholtOrder wexholtOrder(const KlantOrder& order)
{
    Artikelen artikelen;
    return omzetten(order, artikelen);
}

WexholtBedrijf wexholtBedrijf(const KlantBedrijf& b)
{
    return {b.gbBtwHoog, b.gbBtwLaag, b.rekeningDebiteur, b.rekeningKoersVerschil};
}

KlantRunParameters wexholtParameters(const KlantRunParameters& p)
{
    KlantRunParameters q = p;
    if (q.ordersTm) {
        const rix::db::Filter datum = F("FactuurDatum") <= *q.ordersTm;
        q.extra = q.extra.IsEmpty() ? datum : (q.extra && datum);
        q.ordersTm.reset();
    }
    q.kopieUitHistorie = false;
    return q;
}

rix::db::Filter WexholtKlantRun::statusSelectie() const
{
    return F("Status") == 2;
}

void WexholtKlantRun::bereken(KlantPlan& plan)
{
    orders_.clear();
    orders_.reserve(plan.orders.size());
    Artikelen artikelen;
    for (const KlantOrder& o : plan.orders)
        orders_ << omzetten(o, artikelen);
    genummerd_ = plan.nummeren();
    const WexholtRun run{plan.p.dagboek, plan.p.boekjaar, plan.p.periode, plan.p.factuurDatum};
    if (genummerd_) {
        plan_ = VerwerkFacturen::Bereken(orders_, wexholtBedrijf(plan.bedrijf), run, plan.teller);
        // The frame applies the rows; the numbers follow in pasToeExtra.
        plan.rijen = plan_.rijen;
    } else {
        plan_ = WexholtPlan();
        plan_.teller = plan.teller;
        for (const WexholtOrder& o : orders_) {
            WexholtFactuur f = VerwerkFacturen::bedragen(o);
            f.factuurNummer =
                plan.p.kopie
                    ? plan.orders[plan_.facturen.size()].kop.geheel(QStringLiteral("FactuurNummer"))
                    : 0;
            plan_.facturen << f;
        }
    }
}

rix::report::PageDocument WexholtKlantRun::document(const KlantPlan& plan)
{
    QList<WexholtAfdruk> afdruk;
    for (int i = 0; i < orders_.size() && i < plan_.facturen.size(); ++i)
        // The definitive print shows the invoice date the run stores; copies the stored one.
        afdruk << WexholtAfdruk{orders_[i], plan_.facturen[i],
                                genummerd_ ? plan.p.factuurDatum : orders_[i].factuurDatum};
    return TWexholtFaktuurQuickReport(afdruk);
}

void WexholtKlantRun::pasToeExtra(rix::db::Database& db, const KlantPlan& plan)
{
    if (!genummerd_)
        return;
    const WexholtRun run{plan.p.dagboek, plan.p.boekjaar, plan.p.periode, plan.p.factuurDatum};
    VerwerkFacturen::Nummer(db, plan_, run);
}

} // namespace rix::clients::layouts

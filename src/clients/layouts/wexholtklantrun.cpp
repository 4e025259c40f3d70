/*
 * Runs the Wexholt invoicing on orders with Status 2. bereken converts the frame's orders through
 * an Omzetter and has VerwerkFacturen compute either a full plan with numbers and rows or, for a
 * run that does not number, just the amounts. The converted orders, the plan and the numbering
 * flag are kept as members, and document pairs them up to print, so bereken must have run first.
 * wexholtParameters moves the date bound into the extra filter.
 */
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

// Turns the frame's orders into Wexholt's. Its fields find their place once for the rows read
// together instead of hashing their names per row; and as the run reads a line's article by its
// ArtikelNummer, lines of one article share what they take from it.
class Omzetter
{
public:
    WexholtOrder order(const KlantOrder& order);

private:
    // facthfd
    const KlantVeld nummer_{QStringLiteral("Nummer")};
    const KlantVeld debiteurNummer_{QStringLiteral("DebiteurNummer")};
    const KlantVeld naam_{QStringLiteral("DebiteurNaam")};
    const KlantVeld adres_{QStringLiteral("DebiteurAdres")};
    const KlantVeld postkode_{QStringLiteral("DebiteurPostKode")};
    const KlantVeld plaats_{QStringLiteral("DebiteurPlaats")};
    const KlantVeld btwHoog_{QStringLiteral("BTWHoog")};
    const KlantVeld btwLaag_{QStringLiteral("BTWLaag")};
    // Debprs, AanvDebp
    const KlantVeld btwNummer_{QStringLiteral("BTW-nummer")};
    const KlantVeld tegenrekening_{QStringLiteral("Tegenrekening")};
    const KlantVeld incasso_{QStringLiteral("Incasso")};
    const KlantVeld rekeningIncasso_{QStringLiteral("RekeningNummerIncasso")};
    // factrgl
    const KlantVeld artikelNummer_{QStringLiteral("ArtikelNummer")};
    const KlantVeld omschrijving_{QStringLiteral("ArtikelOmschrijving")};
    const KlantVeld tekst_{QStringLiteral("Tekst")};
    const KlantVeld isTekst_{QStringLiteral("IsTekst")};
    const KlantVeld btwKode_{QStringLiteral("BTWKode")};
    const KlantVeld aantal_{QStringLiteral("Aantal")};
    const KlantVeld valutaPrijs_{QStringLiteral("ValutaPrijs")};
    const KlantVeld korting_{QStringLiteral("KortingsPercentage")};
    // art, AanvArt
    const KlantVeld artKode_{QStringLiteral("Kode")};
    const KlantVeld artikelGroep_{QStringLiteral("ArtikelGroepKode")};
    const KlantVeld omzetRek_{QStringLiteral("OmzetRek")};
    const KlantVeld inkoopPrijs_{QStringLiteral("InkoopPrijs")};
    // Filled by the first line that names an article. It lives as long as its Omzetter, so article
    // data is shared across all orders converted by the same one.
    QHash<QString, ArtikelVelden> artikelen_;
};

WexholtOrder Omzetter::order(const KlantOrder& order)
{
    const KlantRij& k = order.kop;
    WexholtOrder o;
    o.nummer = k.geheel(nummer_);
    o.debnr = int(k.geheel(debiteurNummer_));
    o.naam = k.tekst(naam_);
    o.adres = k.tekst(adres_);
    o.postkode = k.tekst(postkode_);
    o.plaats = k.tekst(plaats_);
    o.factuurDatum = k.datum(QStringLiteral("FactuurDatum"));
    o.btwHoog = k.getal(btwHoog_);
    o.btwLaag = k.getal(btwLaag_);
    o.btwNummer = order.debiteur.tekst(btwNummer_);
    o.tegenrekening = order.debiteur.tekst(tegenrekening_);
    // Stored as they are.
    o.incasso = order.aanvDebp.waarde(incasso_).toString();
    o.rekeningIncasso = order.aanvDebp.waarde(rekeningIncasso_).toString();
    o.regels.reserve(order.regels.size());
    for (const KlantRegel& r : order.regels) {
        WexholtRegel l;
        l.artikelNummer = r.rij.tekst(artikelNummer_);
        // Looks up what an earlier line already took from this article. For later lines r.art and
        // r.aanvArt are not read, so this relies on equal numbers meaning equal article data.
        auto a = artikelen_.constFind(l.artikelNummer);
        // insert returns the position of the new entry, so a points at an entry in both cases. The
        // braces fill ArtikelVelden in the order of its members.
        if (a == artikelen_.cend())
            a = artikelen_.insert(l.artikelNummer,
                                  {int(r.art.geheel(artKode_)), r.art.tekst(artikelGroep_),
                                   r.aanvArt.tekst(omzetRek_), r.aanvArt.bedrag(inkoopPrijs_)});
        l.artKode = a->artKode;
        l.artikelGroep = a->artikelGroep;
        l.omschrijving = r.rij.tekst(omschrijving_);
        l.tekst = r.rij.tekst(tekst_);
        l.isTekst = r.rij.tekst(isTekst_);
        l.btwKode = r.rij.tekst(btwKode_);
        l.aantal = r.rij.getal(aantal_);
        l.valutaPrijs = r.rij.bedrag(valutaPrijs_);
        l.kortingsPercentage = r.rij.getal(korting_);
        l.omzetRek = a->omzetRek;
        l.inkoopPrijs = a->inkoopPrijs;
        o.regels << std::move(l);
    }
    return o;
}

} // namespace

WexholtOrder wexholtOrder(const KlantOrder& order)
{
    // Uses a fresh Omzetter, so article data is shared only among the lines of this one order.
    return Omzetter().order(order);
}

WexholtBedrijf wexholtBedrijf(const KlantBedrijf& b)
{
    return {b.gbBtwHoog, b.gbBtwLaag, b.rekeningDebiteur, b.rekeningKoersVerschil};
}

KlantRunParameters wexholtParameters(const KlantRunParameters& p)
{
    KlantRunParameters q = p;
    // With a bound of 31 March the filter keeps orders whose FactuurDatum is that day or earlier;
    // without a bound no date condition is added.
    if (q.ordersTm) {
        const rix::db::Filter datum = F("FactuurDatum") <= *q.ordersTm;
        // An existing extra filter is kept and joined with the date, so both must hold; an empty
        // one is simply replaced.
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
    // One Omzetter serves the whole run, so an article that occurs in several orders is converted
    // once.
    Omzetter omzetter;
    for (const KlantOrder& o : plan.orders)
        orders_ << omzetter.order(o);
    genummerd_ = plan.nummeren();
    const WexholtRun run{plan.p.dagboek, plan.p.boekjaar, plan.p.periode, plan.p.factuurDatum};
    if (genummerd_) {
        plan_ = VerwerkFacturen::Bereken(orders_, wexholtBedrijf(plan.bedrijf), run, plan.teller);
        // The frame applies counter, numbers, Status 3, the run's date and the rows, and
        // returns the numbers it applied.
        plan.rijen = plan_.rijen;
        for (const WexholtFactuur& f : plan_.facturen)
            plan.nummering << KlantNummering{f.orderNummer, f.factuurNummer, 2};
    } else {
        plan_ = WexholtPlan();
        // No numbers are given out in this branch, so the counter passes through unchanged and
        // plan.rijen is left alone.
        plan_.teller = plan.teller;
        for (const WexholtOrder& o : orders_) {
            WexholtFactuur f = VerwerkFacturen::bedragen(o);
            // The number of invoices appended so far is the index of the current order: at the
            // third order it is 2, which selects plan.orders[2]. This holds because orders_
            // follows plan.orders and each pass appends exactly one invoice. A copy shows its
            // stored number, another unnumbered run 0.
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
    // Order and invoice belong together by position; the second bound stops the loop if plan_
    // holds fewer invoices than there are orders.
    for (int i = 0; i < orders_.size() && i < plan_.facturen.size(); ++i)
        // The definitive print shows the invoice date the run stores; copies the stored one.
        afdruk << WexholtAfdruk{orders_[i], plan_.facturen[i],
                                genummerd_ ? plan.p.factuurDatum : orders_[i].factuurDatum};
    return TWexholtFaktuurQuickReport(afdruk);
}

} // namespace rix::clients::layouts

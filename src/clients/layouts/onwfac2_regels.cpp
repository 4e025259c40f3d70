/*
 * Gathers adjacent orders of one debtor into invoices, totals them in the invoice currency, and
 * turns a finished invoice into ledger, statistics and debtor rows at home value. Bereken runs
 * first and Boek takes its result. An invoice refers to its orders by index and to its line
 * amounts by position, so Boek needs the same order list, unchanged and in the same order, that
 * Bereken was given. What cannot be posted is reported as text in the error list, and the rest
 * goes on.
 */
#include "clients/layouts/onwfac2_regels.h"

#include "clients/layouts/nobrandboeking.h"

namespace rix::clients::layouts
{

using rix::invoicing::DoorbDebRij;
using rix::invoicing::GbrPost;
using rix::sys::Money;

namespace
{

const QString kIsTekst = QStringLiteral("IsTekst");

Money afgerond(Money m)
{
    return m.rounded(2);
}

} // namespace

std::optional<Money> CollectieveBoeking::regelBedrag(const KlantRij& regel)
{
    // A filled IsTekst makes a text line whatever its value. No amount is not the same as zero:
    // Boek skips a line without an amount, while a zero amount is still posted.
    if (!regel.leeg(kIsTekst) || regel.leeg(QStringLiteral("ValutaPrijs")) ||
        regel.leeg(QStringLiteral("Aantal")))
        return std::nullopt;
    return klantRegelBedragVier(regel.bedrag(QStringLiteral("ValutaPrijs")),
                                regel.getal(QStringLiteral("Aantal")),
                                regel.getal(QStringLiteral("KortingsPercentage")));
}

// Works in two passes: the first groups the orders and sums the lines, the second derives VAT and
// totals, which need the complete bases.
QList<CollectieveFactuur> CollectieveBoeking::Bereken(const QList<KlantOrder>& orders,
                                                      const KlantBedrijf& bedrijf, bool nummeren,
                                                      qint64 laatsteNummer)
{
    QList<CollectieveFactuur> facturen;
    for (int i = 0; i < orders.size(); ++i) {
        const KlantOrder& o = orders[i];
        const int debnr = int(o.kop.geheel(QStringLiteral("DebiteurNummer")));
        // A copy holds the orders of one number; a run one invoice per debtor.
        const qint64 opgeslagen = o.kop.geheel(QStringLiteral("FactuurNummer"));
        // Only the last invoice is compared, so a debtor's orders must be adjacent. In a numbered
        // run, debtors 5, 5, 7, 5 give three invoices, the last one again for debtor 5.
        if (facturen.isEmpty() || facturen.last().debiteurNummer != debnr ||
            (!nummeren && facturen.last().nummer != opgeslagen)) {
            CollectieveFactuur f;
            f.debiteurNummer = debnr;
            // The size is read before the append: with laatsteNummer 100 the first invoice gets
            // 101 and the second 102.
            f.nummer = nummeren ? laatsteNummer + facturen.size() + 1 : opgeslagen;
            // The debtor's settings come from the first order of the invoice. Any value but "N",
            // an empty one included, counts as liable, while the two flags below need an exact
            // "J".
            f.btwPlichtig =
                o.debiteur.tekst(QStringLiteral("BTW-plichtig")).toUpper() != QLatin1String("N");
            f.incasso = o.aanvDebp.tekst(QStringLiteral("Incasso")) == QLatin1String("J");
            f.nziOpFactuur =
                o.aanvDebp.tekst(QStringLiteral("NziKodesOpFact")) == QLatin1String("J");
            facturen << f;
        }
        // Taken after the append, because appending may move the elements and leave an earlier
        // reference dangling.
        CollectieveFactuur& f = facturen.last();
        f.orders << i;
        // Both lists get an entry for each line, an empty one too, so that a position here equals
        // the position in o.regels. Boek depends on that.
        QList<std::optional<Money>> onafgerond, bedragen;
        for (const KlantRegel& r : o.regels) {
            const double aantal = r.rij.getal(QStringLiteral("Aantal"));
            // Stands before the amount check, so a line without an amount still adds its quantity.
            f.aantal += aantal;
            const std::optional<Money> b = regelBedrag(r.rij);
            onafgerond << b;
            bedragen << (b ? std::optional<Money>(afgerond(*b)) : std::nullopt);
            if (!b)
                continue;
            // Sums are made of rounded lines, so they agree with the cents per line: three lines
            // of 1.004 give 3.00, not 3.01.
            const Money l = afgerond(*b);
            const QString klasse = r.rij.tekst(QStringLiteral("BTWKode")).toUpper();
            // A line with another code joins no VAT base, but still counts in goods or emballage
            // and so in the total.
            if (klasse == QLatin1String("H"))
                f.basisHoog += l;
            else if (klasse == QLatin1String("L"))
                f.basisLaag += l;
            else if (klasse == QLatin1String("N"))
                f.basisNul += l;
            if (r.rij.tekst(QStringLiteral("IsEmballage")) == QLatin1String("J"))
                f.emballage += l;
            else
                f.goederen += l;
            f.spaarpunten += r.rij.getal(QStringLiteral("SpaarPunten")) * aantal;
            if (!r.rij.leeg(QStringLiteral("NZIKode"))) {
                // Grouped by description, not by code, in the order in which the descriptions
                // first appear.
                auto it = std::find_if(f.nziLijst.begin(), f.nziLijst.end(),
                                       [&](const auto& p) { return p.first == r.nziOmschrijving; });
                if (it == f.nziLijst.end())
                    f.nziLijst << qMakePair(r.nziOmschrijving, l);
                else
                    it->second += l;
            }
        }
        f.onafgerond << onafgerond;
        f.bedragen << bedragen;
    }
    for (CollectieveFactuur& f : facturen) {
        // The rates are percentages, applied to the summed base and not per line. A base of 10.03
        // at 21 gives 2.1063, which becomes 2.11 as VAT but stays unrounded for incassoToets.
        const Money hoog = f.basisHoog * (bedrijf.tariefHoog / 100);
        const Money laag = f.basisLaag * (bedrijf.tariefLaag / 100);
        // For a debtor who is not liable the VAT amounts keep their initial zero, so the total is
        // goods plus emballage.
        if (f.btwPlichtig) {
            f.btwHoog = afgerond(hoog);
            f.btwLaag = afgerond(laag);
        }
        f.btwTotaal = f.btwHoog + f.btwLaag;
        f.totaal = f.btwTotaal + f.goederen + f.emballage;
        f.incassoToets = f.goederen + f.emballage + hoog + laag;
    }
    return facturen;
}

// The lines go first, because the debtor row and the contra entry need the home total that is
// built up while posting them.
void CollectieveBoeking::Boek(const CollectieveFactuur& f, const QList<KlantOrder>& orders,
                              const KlantBedrijf& bedrijf,
                              const rix::invoicing::FactuurBoeking& boeking,
                              rix::invoicing::DoorboekRijen& rijen, QStringList& fouten)
{
    if (f.orders.isEmpty())
        return;
    const KlantRij& eerste = orders[f.orders.first()].kop;
    const KlantOrder& eersteOrder = orders[f.orders.first()];
    // The rate of the first order applies to the whole invoice, later orders included.
    const double koers = eerste.getal(QStringLiteral("ValutaKoopKoers"));
    const double per = eerste.getal(QStringLiteral("ValutaPer"));
    const rix::invoicing::Valuta valuta{int(eerste.geheel(QStringLiteral("ValutaKode"))), koers,
                                        per};
    // Each amount is converted and rounded by itself; home totals are then added up from these
    // rounded parts.
    auto thuis = [&](Money m) { return afgerond(rix::sys::convertForeign(m, koers, per)); };
    auto post = [&](const QString& rekening, const char* type, Money bedrag, Money bedragV) {
        GbrPost p;
        p.rekening = rekening;
        p.datum = boeking.datum;
        p.periode = boeking.periode;
        p.boekjaar = boeking.boekjaar;
        p.dagboekkode = boeking.dagboek;
        p.type = QString::fromLatin1(type);
        p.bedrag = bedrag;
        p.bedragV = bedragV;
        p.valuta = valuta;
        rijen.grootboek(p);
    };

    Money exclThuis;
    bool geboekt = false;
    for (qsizetype oi = 0; oi < f.orders.size(); ++oi) {
        const KlantOrder& o = orders[f.orders[oi]];
        if (o.kop.geheel(QStringLiteral("Status")) != 2)
            continue;
        // Set by the order, not by its lines: an order at Status 2 with only text lines still
        // leads to a debtor row.
        geboekt = true;
        for (qsizetype ri = 0; ri < o.regels.size(); ++ri) {
            const std::optional<Money>& l = f.bedragen[oi][ri];
            if (!l)
                continue;
            const KlantRegel& r = o.regels[ri];
            const Money lt = thuis(*l);
            // Adding the rounded line amounts, rather than converting one total, keeps the
            // debtor's amount equal to the revenue posted per line, without a cent of difference
            // from rounding.
            exclThuis += lt;
            const QString omzet = r.aanvArt.tekst(QStringLiteral("OmzetRek"));
            if (omzet.isEmpty())
                fouten << QStringLiteral("FOUT! OmzetRek : ") +
                              geenOmzetrekeningTekst(r.rij.tekst(QStringLiteral("ArtikelNummer")));
            else
                post(omzet, "C", lt, *l);
            // An article that was not found has no group or code to count under, so its line gets
            // no statistics.
            if (r.art.gevonden()) {
                const int debnr = f.debiteurNummer;
                rijen.groep(debnr, r.art.tekst(QStringLiteral("ArtikelGroepKode")),
                            boeking.boekjaar, boeking.periode, lt,
                            r.rij.getal(QStringLiteral("Aantal")));
                rijen.artikel(debnr, int(r.art.geheel(QStringLiteral("Kode"))), boeking.boekjaar,
                              boeking.periode, lt, r.rij.getal(QStringLiteral("Aantal")),
                              r.aanvArt.bedrag(QStringLiteral("InkoopPrijs")));
            }
        }
    }
    // Without an order at Status 2 the invoice leaves no VAT, debtor or contra rows either.
    if (!geboekt)
        return;

    const Money btwLThuis = thuis(f.btwLaag);
    const Money btwHThuis = thuis(f.btwHoog);
    DoorbDebRij d;
    d.faktnr = f.nummer;
    d.debnr = f.debiteurNummer;
    d.faktDatum = boeking.datum;
    d.periode = boeking.periode;
    d.jaar = boeking.boekjaar;
    d.naam = eerste.tekst(QStringLiteral("DebiteurNaam"));
    d.adres = eerste.tekst(QStringLiteral("DebiteurAdres"));
    d.postkode = CollectieveBoeking::postkodePlaats(eerste).left(7);
    d.woonplaats = eerste.tekst(QStringLiteral("DebiteurPlaats"));
    d.bedrExclBtw = exclThuis;
    d.btwL = btwLThuis;
    d.btwH = btwHThuis;
    d.bedrInclBtw = exclThuis + btwLThuis + btwHThuis;
    d.bedrVreemdeVal = f.totaal;
    d.valutaKode = valuta.kode;
    d.koers = koers;
    d.koersPer = per;
    d.tegenRekening = eersteOrder.debiteur.tekst(QStringLiteral("Tegenrekening"));
    const QString incasso = eersteOrder.aanvDebp.tekst(QStringLiteral("Incasso"));
    // A zero or negative invoice, such as a credit, is marked "N" and so not collected, whatever
    // the debtor's own setting.
    d.kodeInk = f.incassoToets > Money() ? incasso : QStringLiteral("N");
    d.bankInk = eersteOrder.aanvDebp.tekst(QStringLiteral("RekeningNummerIncasso"));
    rijen.debiteur(d);

    if (bedrijf.gbBtwHoog.isEmpty())
        fouten << QStringLiteral("FOUT! RekNrBTWHoog: ") + EGeenGBRBTWHoog().tekst();
    else
        post(bedrijf.gbBtwHoog, "C", btwHThuis, f.btwHoog);
    if (bedrijf.gbBtwLaag.isEmpty())
        fouten << QStringLiteral("FOUT! RekNrBTWLaag: ") + EGeenGBRBTWLaag().tekst();
    else
        post(bedrijf.gbBtwLaag, "C", btwLThuis, f.btwLaag);
    // The debtor's own contra account goes before the company's general one; only when both are
    // empty is the debit left out and reported.
    const QString tegen = d.tegenRekening.isEmpty() ? bedrijf.rekeningDebiteur : d.tegenRekening;
    if (tegen.isEmpty())
        fouten << QStringLiteral("FOUT! Tegenrekening: ") + geenTegenrekeningTekst(d.debnr);
    else
        post(tegen, "D", d.bedrInclBtw, f.totaal);
}

QString CollectieveBoeking::postkodePlaats(const KlantRij& kop, bool aflever)
{
    const QString pc =
        kop.tekst(aflever ? QStringLiteral("VerzendPostKode") : QStringLiteral("DebiteurPostKode"));
    const QString plaats =
        kop.tekst(aflever ? QStringLiteral("VerzendPlaats") : QStringLiteral("DebiteurPlaats"));
    return pc.isEmpty() ? plaats : pc + u' ' + plaats;
}

rix::invoicing::DoorboekRijen::Instellingen CollectieveBoeking::instellingen()
{
    rix::invoicing::DoorboekRijen::Instellingen i;
    i.aantalRegel = rix::invoicing::AantalRegel::Exact;
    return i;
}

} // namespace rix::clients::layouts

/*
 * Groups orders into invoices, works out their amounts, posts them and passes them on for
 * printing. OrmvaleFactuurRun gives an OrmvaleKlantRun to the general KlantRun. Its bereken fills
 * facturen_ through Bereken and, when numbering, has Boek write the ledger, debtor and statistics
 * rows; document prints the same facturen_, so bereken has to come first. An invoice refers to its
 * orders by index into plan.orders and keeps its line amounts in the order of the lines, so
 * neither list may change between the steps.
 */
#include "clients/stock/AfdFacOm_regels.h"

#include "clients/stock/onwfacOm.h"
#include "platform/db/database.h"
#include "platform/db/filter.h"

namespace rix::clients::stock
{

using rix::clients::layouts::KlantBedrijf;
using rix::clients::layouts::KlantNummering;
using rix::clients::layouts::KlantOrder;
using rix::clients::layouts::KlantPlan;
using rix::clients::layouts::KlantRij;
using rix::clients::layouts::KlantVeld;
using rix::db::F;
using rix::invoicing::DoorbDebRij;
using rix::invoicing::GbrPost;
using rix::sys::Money;

namespace
{

Money centen(Money m)
{
    return m.rounded(2);
}

// Spaces and case do not count: " j" is yes; an empty text, like other text, is no.
bool isJ(const QString& t)
{
    return t.trimmed().toUpper() == QLatin1String("J");
}

// The fields the run reads line after line, each looked up once per table.
struct Velden {
    KlantVeld isTekst{QStringLiteral("IsTekst")};
    KlantVeld valutaPrijs{QStringLiteral("ValutaPrijs")};
    KlantVeld aantal{QStringLiteral("Aantal")};
    KlantVeld korting{QStringLiteral("KortingsPercentage")};
    KlantVeld btwKode{QStringLiteral("BTWKode")};
    KlantVeld omzetRek{QStringLiteral("OmzetRek")};
    KlantVeld groep{QStringLiteral("ArtikelGroepKode")};
    KlantVeld kode{QStringLiteral("Kode")};
    KlantVeld inkoopPrijs{QStringLiteral("InkoopPrijs")};
    // of the headers
    KlantVeld debiteurNummer{QStringLiteral("DebiteurNummer")};
    KlantVeld factuurNummer{QStringLiteral("FactuurNummer")};
    KlantVeld status{QStringLiteral("Status")};
    KlantVeld nummer{QStringLiteral("Nummer")};
};

std::optional<Money> regelBedragVan(const KlantRij& regel, const Velden& v)
{
    // A line with something in IsTekst is text and has no amount. Nothing differs from zero here:
    // a line of 0 can still be posted by Boek, a text line is skipped.
    if (!regel.leeg(v.isTekst))
        return std::nullopt;
    return rix::clients::layouts::klantRegelBedragVier(
        regel.bedrag(v.valutaPrijs), regel.getal(v.aantal), regel.getal(v.korting));
}

} // namespace

std::optional<Money> OrmvaleFactuurBerekening::regelBedrag(const KlantRij& regel)
{
    return regelBedragVan(regel, Velden());
}

QList<OrmvaleFactuur> OrmvaleFactuurBerekening::Bereken(const QList<KlantOrder>& orders,
                                                        const KlantBedrijf& bedrijf, bool nummeren,
                                                        qint64 teller)
{
    QList<OrmvaleFactuur> facturen;
    const Velden v;
    for (int i = 0; i < orders.size(); ++i) {
        const KlantOrder& o = orders[i];
        const int debnr = int(o.kop.geheel(v.debiteurNummer));
        const qint64 opgeslagen = o.kop.geheel(v.factuurNummer);
        // Only the last invoice is compared, so the orders have to come in sorted by debtor:
        // debtors 5, 5, 8 give two invoices when numbering, 5, 8, 5 give three. Without numbering,
        // a different stored invoice number starts a new one too.
        if (facturen.isEmpty() || facturen.last().debiteurNummer != debnr ||
            (!nummeren && facturen.last().nummer != opgeslagen)) {
            // What the restriction, VAT and direct debit go by is the invoice's first order.
            OrmvaleFactuur f;
            f.debiteurNummer = debnr;
            // The list does not hold the new invoice yet: with teller 100 the first becomes 101,
            // the second 102.
            f.nummer = nummeren ? teller + facturen.size() + 1 : opgeslagen;
            f.btwPlichtig =
                o.debiteur.tekst(QStringLiteral("BTW-plichtig")).toUpper() != QLatin1String("N");
            // A header with Aflevercondities 3 gets no kredietbeperking below.
            f.contant = o.kop.geheel(QStringLiteral("Aflevercondities")) == 3;
            f.incassoTekst = isJ(o.aanvDebp.tekst(QStringLiteral("Incasso")));
            f.nziOpFactuur = isJ(o.aanvDebp.tekst(QStringLiteral("NziKodesOpFact")));
            facturen << f;
        }
        OrmvaleFactuur& f = facturen.last();
        f.orders << i;
        // Text lines keep an empty place, so bedragen runs parallel to o.regels and Boek can use
        // the same index for both.
        QList<std::optional<Money>> bedragen;
        bedragen.reserve(o.regels.size());
        for (const auto& r : o.regels) {
            const std::optional<Money> b = regelBedragVan(r.rij, v);
            bedragen << b;
            if (!b)
                continue;
            // Another VAT code counts in the goods but in neither base, so it bears no VAT.
            if (r.rij.is(v.btwKode, QLatin1StringView("H")))
                f.basisHoog += *b;
            else if (r.rij.is(v.btwKode, QLatin1StringView("L")))
                f.basisLaag += *b;
            f.goederenOnafgerond += *b;
        }
        f.bedragen << bedragen;
    }
    for (OrmvaleFactuur& f : facturen) {
        // VAT is taken over the summed base and rounded once. For a debtor liable to VAT, goods of
        // 1234.56 at H with tariefHoog 21 give 259.2576, so 259.26; the 2% kredietbeperking is
        // 24.6912, so 24.69; the total is 1518.51.
        const Money hoog = f.basisHoog * (bedrijf.tariefHoog / 100);
        const Money laag = f.basisLaag * (bedrijf.tariefLaag / 100);
        if (f.btwPlichtig) {
            f.btwHoog = centen(hoog);
            f.btwLaag = centen(laag);
        }
        f.goederen = centen(f.goederenOnafgerond);
        f.kredietbeperking = f.contant ? Money() : centen(f.goederenOnafgerond * 0.02);
        // The total adds parts already rounded, so those amounts add up to it to the cent.
        f.totaal = f.kredietbeperking + f.btwLaag + f.btwHoog + f.goederen;
        // A zero or credit invoice gets no direct debit text, whatever the debtor's setting.
        f.incassoTekst = f.incassoTekst && f.goederenOnafgerond + laag + hoog > Money();
    }
    return facturen;
}

QString OrmvaleFactuurBerekening::adresDeb(const KlantOrder& o)
{
    // A PO box of the debtor goes before the address in the order header; pcPlaatsDeb makes the
    // same choice, which keeps address and postcode together.
    const QString postbus = o.debiteur.tekst(QStringLiteral("Postbus"));
    return postbus.isEmpty() ? o.kop.tekst(QStringLiteral("DebiteurAdres"))
                             : QStringLiteral("Postbus ") + postbus;
}

QString OrmvaleFactuurBerekening::pcPlaatsDeb(const KlantOrder& o)
{
    if (!o.debiteur.tekst(QStringLiteral("Postbus")).isEmpty())
        return o.debiteur.tekst(QStringLiteral("PostkodePostbus")) + QStringLiteral("  ") +
               o.debiteur.tekst(QStringLiteral("PlaatsPostbus"));
    const QString pc = o.kop.tekst(QStringLiteral("DebiteurPostKode"));
    const QString plaats = o.kop.tekst(QStringLiteral("DebiteurPlaats"));
    return pc.isEmpty() ? plaats : pc + QStringLiteral("  ") + plaats;
}

// Adds the rows of one invoice to rijen. A missing account puts a message in fouten and skips just
// that posting; the remaining rows are still made, so rijen alone does not show that something was
// left out.
void OrmvaleFactuurBerekening::Boek(const OrmvaleFactuur& f, const QList<KlantOrder>& orders,
                                    const KlantBedrijf& bedrijf,
                                    const rix::invoicing::FactuurBoeking& boeking,
                                    rix::invoicing::DoorboekRijen& rijen, QStringList& fouten)
{
    if (f.orders.isEmpty())
        return;
    // Currency, debtor and direct debit data come from the first order and hold for the whole
    // invoice.
    const KlantOrder& eerste = orders[f.orders.first()];
    const double koers = eerste.kop.getal(QStringLiteral("ValutaKoopKoers"));
    const double per = eerste.kop.getal(QStringLiteral("ValutaPer"));
    const rix::invoicing::Valuta valuta{int(eerste.kop.geheel(QStringLiteral("ValutaKode"))), koers,
                                        per};
    auto thuis = [&](Money m) { return centen(rix::sys::convertForeign(m, koers, per)); };
    // One posting filled once; each row changes only its account, side and amounts.
    GbrPost p;
    p.datum = boeking.datum;
    p.periode = boeking.periode;
    p.boekjaar = boeking.boekjaar;
    p.dagboekkode = boeking.dagboek;
    p.valuta = valuta;
    static const QString credit = QStringLiteral("C"), debet = QStringLiteral("D");
    // Sets the four changing fields together, so nothing of the previous row lingers in the shared
    // p.
    auto post = [&](const QString& rekening, const QString& type, Money bedrag, Money bedragV) {
        p.rekening = rekening;
        p.type = type;
        p.bedrag = bedrag;
        p.bedragV = bedragV;
        rijen.grootboek(p);
    };

    // Revenue per line at cents; the rest of the rounded goods goes with the last line.
    const Velden v;
    Money omzetV, omzetThuis;
    QString laatsteOmzet;
    bool geboekt = false;
    for (qsizetype oi = 0; oi < f.orders.size(); ++oi) {
        const KlantOrder& o = orders[f.orders[oi]];
        // An order with another status gets no rows; if none has status 3, the invoice leaves no
        // trace in rijen.
        if (o.kop.geheel(v.status) != 3)
            continue;
        geboekt = true;
        for (qsizetype ri = 0; ri < o.regels.size(); ++ri) {
            const std::optional<Money>& b = f.bedragen[oi][ri];
            if (!b)
                continue;
            const auto& r = o.regels[ri];
            const QString omzet = r.aanvArt.tekst(v.omzetRek);
            if (omzet.isEmpty()) {
                fouten << QStringLiteral("FOUT! OmzetRek : Artikel %1 heeft geen omzetrekening")
                              .arg(r.rij.tekst(QStringLiteral("ArtikelNummer")));
            } else {
                // Home currency is converted from the rounded amount, so the two amounts of a row
                // belong together.
                const Money c = centen(*b);
                const Money ct = thuis(c);
                post(omzet, credit, ct, c);
                omzetV += c;
                omzetThuis += ct;
                laatsteOmzet = omzet;
            }
            // Statistics need the article record; the revenue above is posted without it.
            if (!r.art.gevonden())
                continue;
            const QString groep = r.art.tekst(v.groep);
            if (groep.isEmpty()) {
                fouten << QStringLiteral("FOUT! Geen artikelgroep opgegeven voor, \r") +
                              r.art.tekst(QStringLiteral("Kode")) + QStringLiteral(": ") +
                              r.art.tekst(QStringLiteral("Omschrijving")) +
                              QStringLiteral("\rZoekkode: ") +
                              r.art.tekst(QStringLiteral("ZoekKode")) + u'.';
                continue;
            }
            // Statistics at four decimals, in home currency.
            const Money st = rix::sys::convertForeign(*b, koers, per);
            const double aantal = r.rij.getal(v.aantal);
            rijen.groep(f.debiteurNummer, groep, boeking.boekjaar, boeking.periode, st, aantal);
            rijen.artikel(f.debiteurNummer, int(r.art.geheel(v.kode)), boeking.boekjaar,
                          boeking.periode, st, aantal, r.aanvArt.bedrag(v.inkoopPrijs));
        }
    }
    if (!geboekt)
        return;
    // Two lines of 1.0040 post 1.00 each, while the goods of 2.0080 round to 2.01; the missing
    // 0.01 goes as an extra row to the last revenue account. The home amount gets its own rest,
    // from the converted rounded goods.
    if (!laatsteOmzet.isEmpty() && omzetV != f.goederen) {
        const Money rest = f.goederen - omzetV;
        const Money restThuis = thuis(f.goederen) - omzetThuis;
        post(laatsteOmzet, credit, restThuis, rest);
        omzetV += rest;
        omzetThuis += restThuis;
    }

    const Money kbThuis = thuis(f.kredietbeperking);
    const Money btwHThuis = thuis(f.btwHoog);
    const Money btwLThuis = thuis(f.btwLaag);
    DoorbDebRij d;
    d.faktnr = f.nummer;
    d.debnr = f.debiteurNummer;
    d.faktDatum = boeking.datum;
    d.periode = boeking.periode;
    d.jaar = boeking.boekjaar;
    d.naam = eerste.kop.tekst(QStringLiteral("DebiteurNaam"));
    d.adres = adresDeb(eerste);
    d.postkode = pcPlaatsDeb(eerste).left(7);
    d.woonplaats = eerste.kop.tekst(QStringLiteral("DebiteurPlaats"));
    // Home amounts are added up from the converted parts the credit rows carry, not converted from
    // f.totaal, so separate rounding opens no gap between debit and credit.
    d.bedrExclBtw = omzetThuis + kbThuis;
    d.btwH = btwHThuis;
    d.btwL = btwLThuis;
    d.bedrInclBtw = d.bedrExclBtw + btwHThuis + btwLThuis;
    d.bedrVreemdeVal = f.totaal;
    d.valutaKode = valuta.kode;
    d.koers = koers;
    d.koersPer = per;
    d.tegenRekening = eerste.debiteur.tekst(QStringLiteral("Tegenrekening"));
    // Without a positive total there is nothing to collect, so the debtor's setting gives way to
    // N.
    d.kodeInk =
        f.totaal > Money() ? eerste.aanvDebp.tekst(QStringLiteral("Incasso")) : QStringLiteral("N");
    d.bankInk = eerste.aanvDebp.tekst(QStringLiteral("RekeningNummerIncasso"));
    rijen.debiteur(d);

    if (bedrijf.gbBtwHoog.isEmpty())
        fouten << QStringLiteral("FOUT! RekNrBTWHoog: U heeft geen grootboekrekening BTW Hoog "
                                 "ingevuld bij de bedrijfsconstanten");
    else
        post(bedrijf.gbBtwHoog, credit, btwHThuis, f.btwHoog);
    if (bedrijf.gbBtwLaag.isEmpty())
        fouten << QStringLiteral("FOUT! RekNrBTWLaag: U heeft geen grootboekrekening BTW Laag "
                                 "ingevuld bij de bedrijfsconstanten");
    else
        post(bedrijf.gbBtwLaag, credit, btwLThuis, f.btwLaag);
    post(RekeningKredietbeperking, credit, kbThuis, f.kredietbeperking);
    // The debtor's own contra account goes before the company's debtor account.
    const QString tegen = d.tegenRekening.isEmpty() ? bedrijf.rekeningDebiteur : d.tegenRekening;
    if (tegen.isEmpty())
        fouten << QStringLiteral("FOUT! Tegenrekening: Debiteur %1 heeft geen tegenrekening en "
                                 "bij de bedrijfsconstanten is geen rekening debiteuren ingevuld")
                      .arg(d.debnr);
    else
        post(tegen, debet, d.bedrInclBtw, f.totaal);
}

// The same status that Boek demands of an order before it posts.
rix::db::Filter OrmvaleKlantRun::statusSelectie() const
{
    return F("Status") == 3;
}

void OrmvaleKlantRun::bereken(KlantPlan& plan)
{
    rix::invoicing::DoorboekRijen::Instellingen inst;
    inst.aantalRegel = rix::invoicing::AantalRegel::Exact;
    // Begins with a fresh set of rows, so what an earlier calculation put in the plan is dropped.
    plan.rijen = rix::invoicing::DoorboekRijen(inst);
    facturen_ =
        OrmvaleFactuurBerekening::Bereken(plan.orders, plan.bedrijf, plan.nummeren(), plan.teller);
    // Without numbering the stored numbers stand and nothing is posted; the amounts for printing
    // are ready by now.
    if (!plan.nummeren())
        return;
    const rix::invoicing::FactuurBoeking boeking = plan.boeking();
    const Velden v;
    plan.nummering.reserve(plan.orders.size());
    for (const OrmvaleFactuur& f : facturen_) {
        for (int o : f.orders)
            plan.nummering << KlantNummering{plan.orders[o].kop.geheel(v.nummer), f.nummer,
                                             int(plan.orders[o].kop.geheel(v.status))};
        OrmvaleFactuurBerekening::Boek(f, plan.orders, plan.bedrijf, boeking, plan.rijen,
                                       plan.fouten);
    }
}

rix::report::PageDocument OrmvaleKlantRun::document(const KlantPlan& plan)
{
    OrmvaleLayoutInvoer in;
    // Just a pointer goes along, so plan has to outlive the layout call.
    in.orders = &plan.orders;
    in.facturen = facturen_;
    in.bedrijf = plan.bedrijf;
    in.titel = plan.titel;
    // Copies print the date the invoice was made with.
    if (!plan.p.kopie)
        in.factuurDatum = plan.p.factuurDatum;
    return TQuickReportFactuurOrmvale(in);
}

QList<qint64> OrmvaleFactuurRun(rix::db::Database& db, const OrmvaleFactuurParameters& p,
                                const rix::invoicing::RunVragen& vragen)
{
    rix::clients::layouts::KlantRunParameters q = p;
    if (p.order) {
        const rix::db::Filter een = F("Nummer") == *p.order;
        // An existing extra condition is narrowed by the order number, not replaced.
        q.extra = q.extra.IsEmpty() ? een : (q.extra && een);
    }
    q.kopieUitHistorie = true;
    OrmvaleKlantRun v;
    v.opVoortgang = p.voortgang;
    return rix::clients::layouts::KlantRun(db, q, v, vragen);
}

} // namespace rix::clients::stock

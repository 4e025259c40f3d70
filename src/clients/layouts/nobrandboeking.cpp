/*
 * Computes an order's invoice in the order's currency and in home currency and, when posting,
 * hands its ledger, turnover and debtor rows to the row writer. Boek is called per order and adds
 * to running debit and credit totals. Slot comes after the last order and books the rounding
 * difference between the two. A posting step that throws ENobrandBoeking leaves a text in fouten_
 * and the computation goes on, so several problems can be reported together.
 */
#include "clients/layouts/nobrandboeking.h"

namespace rix::clients::layouts
{

using rix::invoicing::DoorbDebRij;
using rix::invoicing::GbrPost;
using rix::sys::Money;

// Names both accounts because Boek falls back from the debtor's to the company's; the text is
// needed only when both are empty.
QString geenTegenrekeningTekst(int debnr)
{
    return QStringLiteral("Debiteur %1 heeft geen tegenrekening en bij de bedrijfsconstanten is "
                          "geen rekening debiteuren ingevuld")
        .arg(debnr);
}

QString geenOmzetrekeningTekst(const QString& artikel)
{
    return QStringLiteral("Artikel %1 heeft geen omzetrekening").arg(artikel);
}

NobrandBoeking::NobrandBoeking(const KlantBedrijf& bedrijf,
                               const rix::invoicing::FactuurBoeking& boeking,
                               rix::invoicing::DoorboekRijen& rijen)
    : bedrijf_(bedrijf), boeking_(boeking), rijen_(rijen)
{
}

// Only "T" and "P", in either case, mark a line without an amount; a line with an empty IsTekst
// counts as an article line.
bool NobrandBoeking::artikelregel(const KlantRegel& regel) const
{
    const QString t = regel.rij.tekst(QStringLiteral("IsTekst")).toUpper();
    return t != QLatin1String("T") && t != QLatin1String("P");
}

// May return an empty account; boekRegel then throws with the text that Boek passes along.
QString NobrandBoeking::omzetRekening(const KlantRegel& regel) const
{
    return regel.aanvArt.tekst(QStringLiteral("OmzetRek"));
}

// Upper case, because Boek compares with "H" and "L". A line with another code counts in the goods
// but in neither VAT base.
QString NobrandBoeking::btwKlasse(const KlantRegel& regel) const
{
    return regel.rij.tekst(QStringLiteral("BTWKode")).toUpper();
}

void NobrandBoeking::incasso(DoorbDebRij& d, const KlantOrder& order) const
{
    if (order.aanvDebp.tekst(QStringLiteral("Incasso")) == QLatin1String("J")) {
        d.kodeInk = QStringLiteral("J");
        d.bankInk = order.aanvDebp.tekst(QStringLiteral("RekeningNummerIncasso"));
    } else {
        d.kodeInk = QStringLiteral("N");
    }
}

rix::invoicing::DoorboekRijen::Instellingen NobrandBoeking::instellingen()
{
    rix::invoicing::DoorboekRijen::Instellingen i;
    i.aantalRegel = rix::invoicing::AantalRegel::HeleGetallen;
    return i;
}

// Adds one ledger line, or throws before anything is handed to the writer. The first check that
// fails decides the text. For the VAT lines an empty account is caught by the first two checks,
// which is why Boek passes no text of its own there.
void NobrandBoeking::boekRegel(Soort soort, const QString& rekening, Money bedrag, Money bedragV,
                               const rix::invoicing::Valuta& valuta, const QString& geenRekening)
{
    if (soort == Soort::BtwLaag && bedrijf_.gbBtwLaag.isEmpty())
        throw EGeenGBRBTWLaag();
    if (soort == Soort::BtwHoog && bedrijf_.gbBtwHoog.isEmpty())
        throw EGeenGBRBTWHoog();
    if (!boeking_.datum.isValid())
        throw EGeenFactuurDatum();
    if (boeking_.periode == 0)
        throw EGeenPeriode();
    if (boeking_.boekjaar == 0)
        throw EGeenJaar();
    if (rekening.isEmpty())
        throw ENobrandBoeking(geenRekening);
    GbrPost p;
    p.rekening = rekening;
    p.datum = boeking_.datum;
    p.periode = boeking_.periode;
    p.boekjaar = boeking_.boekjaar;
    p.dagboekkode = boeking_.dagboek;
    // Only the debtor line is debit. The exchange difference is a credit line too, so a negative
    // difference is booked as a negative credit.
    p.type = soort == Soort::Debiteur ? QStringLiteral("D") : QStringLiteral("C");
    p.bedrag = bedrag;
    p.bedragV = bedragV;
    p.valuta = valuta;
    rijen_.grootboek(p);
}

// Computes the same invoice amounts whether or not it posts, so a concept shows the totals a
// definitive run would book. Rows, running totals and posting errors arise only when boeken is
// still set after the status check.
NobrandFactuur NobrandBoeking::Boek(const KlantOrder& order, qint64 nummer, bool boeken)
{
    NobrandFactuur f;
    f.nummer = nummer;
    const KlantRij& kop = order.kop;
    const double koers = kop.getal(QStringLiteral("ValutaVerkoopKoers"));
    const double per = kop.getal(QStringLiteral("ValutaPer"));
    // A rate or unit of 0 counts as 1: rate 110 per 100 gives 1.1, and an order without either
    // gives 1.
    f.factor = (koers == 0 ? 1 : koers) / (per == 0 ? 1 : per);
    const rix::invoicing::Valuta valuta{int(kop.geheel(QStringLiteral("ValutaKode"))), koers, per};
    auto thuis = [&](Money m) { return rix::sys::convertForeign(m, koers, per).rounded(2); };
    const int status = int(kop.geheel(QStringLiteral("Status")));
    boeken = boeken && boekt(status);
    const int debnr = int(kop.geheel(QStringLiteral("DebiteurNummer")));
    // Each posting step is caught on its own, so a missing account does not keep the later steps
    // from running. The prefix tells which account was involved; exceptions of other types leave
    // Boek.
    auto probeer = [&](const char* prefix, auto&& stap) {
        try {
            stap();
        } catch (const ENobrandBoeking& e) {
            fouten_ << QString::fromLatin1(prefix) + e.tekst();
        }
    };

    for (const KlantRegel& r : order.regels) {
        // Stays empty for a text line. An empty price or quantity is passed on as no value rather
        // than as 0.
        std::optional<Money> l;
        if (artikelregel(r))
            l = rix::invoicing::FactuurBerekening::Totprijs(
                r.rij.leeg(QStringLiteral("ValutaPrijs"))
                    ? std::nullopt
                    : std::optional<Money>(r.rij.bedrag(QStringLiteral("ValutaPrijs"))),
                r.rij.leeg(QStringLiteral("Aantal"))
                    ? std::nullopt
                    : std::optional<double>(r.rij.getal(QStringLiteral("Aantal"))),
                r.rij.getal(QStringLiteral("KortingsPercentage")));
        // Text lines get an empty entry too, so an amount has the same index as its line in
        // order.regels.
        f.bedragen << l;
        if (!l)
            continue;
        f.goederen += *l;
        const QString klasse = btwKlasse(r);
        if (klasse == QLatin1String("H"))
            f.basisHoog += *l;
        else if (klasse == QLatin1String("L"))
            f.basisLaag += *l;
        // The goods and VAT bases are already added at this point; only posting work follows.
        if (!boeken)
            continue;
        const Money lt = thuis(*l);
        probeer("FOUT! OmzetRek : ", [&] {
            boekRegel(Soort::Omzet, omzetRekening(r), lt, *l, valuta,
                      geenOmzetrekeningTekst(r.rij.tekst(QStringLiteral("ArtikelNummer"))));
        });
        // Counted even when the ledger line above failed. Slot relies on this sum of separately
        // rounded lines.
        f.omzetThuis += lt;
        if (zendingen() && !r.rij.leeg(QStringLiteral("ZendingNummer")))
            rijen_.zending(boeking_.boekjaar, int(r.rij.geheel(QStringLiteral("ZendingNummer"))),
                           QStringLiteral("V"), nummer, debnr, lt);
        if (r.art.gevonden() && !r.art.leeg(QStringLiteral("Kode")))
            rijen_.artikel(debnr, int(r.art.geheel(QStringLiteral("Kode"))), boeking_.boekjaar,
                           boeking_.periode, lt, r.rij.getal(QStringLiteral("Aantal")),
                           r.aanvArt.bedrag(QStringLiteral("InkoopPrijs")));
        // Tested apart from the article code, so an article without a group still gets its article
        // row.
        if (r.art.gevonden() && !r.art.leeg(QStringLiteral("ArtikelGroepKode")))
            rijen_.groep(debnr, r.art.tekst(QStringLiteral("ArtikelGroepKode")), boeking_.boekjaar,
                         boeking_.periode, lt, r.rij.getal(QStringLiteral("Aantal")));
    }

    f.btwPlichtig =
        order.debiteur.tekst(QStringLiteral("BTW-plichtig")).toUpper() == QLatin1String("J");
    if (f.btwPlichtig) {
        // VAT is rounded once over the whole base, not per line: three "H" lines of 0.12 at 21%
        // give 0.36 x 0.21 = 0.0756, so 0.08, where rounding each line would give 0.09. For a
        // debtor without VAT both amounts stay zero.
        f.btwLaag = (f.basisLaag * (kop.getal(QStringLiteral("BTWLaag")) / 100)).rounded(2);
        f.btwHoog = (f.basisHoog * (kop.getal(QStringLiteral("BTWHoog")) / 100)).rounded(2);
    }
    f.totaal = (f.goederen + f.btwLaag + f.btwHoog).rounded(2);

    // Filled in before the posting check, so the returned invoice carries its debtor data in a
    // concept as well.
    DoorbDebRij& d = f.debiteur;
    d.faktnr = nummer;
    d.debnr = debnr;
    d.naam = kop.tekst(QStringLiteral("DebiteurNaam"));
    d.adres = kop.tekst(QStringLiteral("DebiteurAdres"));
    d.postkode = kop.tekst(QStringLiteral("DebiteurPostKode"));
    d.woonplaats = kop.tekst(QStringLiteral("DebiteurPlaats"));
    d.faktDatum = boeking_.datum;
    d.periode = boeking_.periode;
    d.jaar = boeking_.boekjaar;
    // Converts the goods total at once, while the turnover lines were converted and rounded one by
    // one. Three lines of 0.333 in home currency post 0.99 together, against 1.00 here; Slot books
    // the 0.01.
    d.bedrExclBtw = thuis(f.goederen);
    if (f.btwPlichtig) {
        d.btwL = thuis(f.btwLaag);
        d.btwH = thuis(f.btwHoog);
    }
    // Adds the rounded home amounts instead of converting f.totaal, so the debtor row always adds
    // up.
    d.bedrInclBtw = d.bedrExclBtw + d.btwL + d.btwH;
    d.bedrVreemdeVal = f.totaal;
    d.valutaKode = valuta.kode;
    d.koers = koers;
    d.koersPer = per;
    const QString tegen = order.debiteur.tekst(QStringLiteral("Tegenrekening"));
    d.tegenRekening = tegen.isEmpty() ? bedrijf_.rekeningDebiteur : tegen;
    incasso(d, order);
    if (!boeken)
        return f;

    rijen_.debiteur(d);
    // A zero VAT amount gets no ledger line, so an invoice with only "H" lines does not need the
    // low-rate account.
    if (f.btwPlichtig) {
        if (!d.btwH.isZero())
            probeer("FOUT! RekNrBTWHoog: ", [&] {
                boekRegel(Soort::BtwHoog, bedrijf_.gbBtwHoog, d.btwH, f.btwHoog, valuta, {});
            });
        if (!d.btwL.isZero())
            probeer("FOUT! RekNrBTWLaag: ", [&] {
                boekRegel(Soort::BtwLaag, bedrijf_.gbBtwLaag, d.btwL, f.btwLaag, valuta, {});
            });
    }
    probeer("FOUT! Tegenrekening: ", [&] {
        boekRegel(Soort::Debiteur, d.tegenRekening, d.bedrInclBtw, d.bedrVreemdeVal, valuta,
                  geenTegenrekeningTekst(debnr));
    });
    // The VAT enters both sides with the same amounts, so a difference can come only from the
    // goods.
    debet_ += d.bedrInclBtw;
    credit_ += f.omzetThuis + d.btwL + d.btwH;
    laatsteValuta_ = valuta;
    geboekt_ = true;
    return f;
}

// Call once after the last Boek. The line carries the last posted order's currency, with the home
// difference as both amounts. With debit 99.99 and credit 100.00 it books a credit of -0.01, which
// makes both sides 99.99. Without a posted order or a difference it does nothing.
void NobrandBoeking::Slot()
{
    const Money verschil = debet_ - credit_;
    if (!geboekt_ || verschil.isZero())
        return;
    try {
        boekRegel(Soort::Koersverschil, bedrijf_.rekeningKoersVerschil, verschil, verschil,
                  laatsteValuta_,
                  QStringLiteral("Er is geen rekening koersverschil ingevuld bij de "
                                 "bedrijfsconstanten"));
    } catch (const ENobrandBoeking& e) {
        fouten_ << QStringLiteral("FOUT! Koersverschilrekening : ") + e.tekst();
    }
    // Added once: a second call adds nothing.
    debet_ = credit_ = Money();
}

} // namespace rix::clients::layouts

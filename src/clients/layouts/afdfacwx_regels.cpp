/*
 * Turns orders into numbered invoices with their ledger, debtor and statistics rows, and stores
 * the result. Bereken takes each order's sums from bedragen and gathers invoices and rows in a
 * WexholtPlan, without using the database. PasToe then applies that plan: Nummer moves the counter
 * and marks the orders, after which the collected rows are written. The plan carries the counter
 * value it was numbered from, so applying it later can detect that the counter has moved.
 */
#include "clients/layouts/afdfacwx_regels.h"

#include "clients/layouts/klantorder.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"

namespace rix::clients::layouts
{

using rix::invoicing::DoorbDebRij;
using rix::invoicing::DoorboekRijen;
using rix::invoicing::GbrPost;
using rix::sys::Money;

namespace
{

// The order of the list is the order of preference. An account of only spaces counts as missing,
// the chosen one comes back trimmed, and a list without a usable account gives an empty string.
QString eerste(std::initializer_list<QString> rekeningen)
{
    for (const QString& r : rekeningen)
        if (!r.trimmed().isEmpty())
            return r.trimmed();
    return {};
}

// tarief is a percentage, and rounding happens once over the whole base, not per line: 10.05 at 21
// gives 2.1105, so 2.11.
Money btw(Money basis, double tarief)
{
    return (basis * (tarief / 100.0)).rounded(2);
}

} // namespace

// Never blank, because the last choice is a fixed account. A list for eerste that ends with this
// value therefore yields an account too.
QString WexholtBedrijf::uitwijkRekening() const
{
    return eerste({rekeningKoersVerschil, QStringLiteral("9999")});
}

Money VerwerkFacturen::regelBedrag(const WexholtRegel& regel)
{
    return klantRegelBedrag(regel.valutaPrijs, regel.aantal, regel.kortingsPercentage);
}

// Lines of 100.00 "H", 50.00 "L" and 10.00 without a code, at 21 and 9 percent, give totaal
// 160.00, btwHoog 21.00, btwLaag 4.50 and inclBtw 185.50. The code is compared trimmed and in
// upper case, so " h" counts as "H".
WexholtFactuur VerwerkFacturen::bedragen(const WexholtOrder& order)
{
    WexholtFactuur f;
    f.orderNummer = order.nummer;
    for (const WexholtRegel& regel : order.regels) {
        const Money bedrag = regelBedrag(regel);
        f.totaal += bedrag;
        const QString kode = regel.btwKode.trimmed().toUpper();
        if (kode == QLatin1String("H"))
            f.basisH += bedrag;
        else if (kode == QLatin1String("L"))
            f.basisL += bedrag;
        else
            f.basisN += bedrag;
    }
    f.btwHoog = btw(f.basisH, order.btwHoog);
    f.btwLaag = btw(f.basisL, order.btwLaag);
    // Adds the VAT amounts already rounded, the same ones Bereken posts, so the debtor amount
    // agrees with the VAT rows to the cent.
    f.inclBtw = f.totaal + f.btwHoog + f.btwLaag;
    return f;
}

WexholtPlan VerwerkFacturen::Bereken(const QList<WexholtOrder>& orders,
                                     const WexholtBedrijf& bedrijf, const WexholtRun& run,
                                     qint64 teller)
{
    // Revenue adds up on Volgnr 0 of its account; quantities as they are.
    DoorboekRijen::Instellingen inst;
    inst.volgnrStart = 0;
    inst.aantalRegel = rix::invoicing::AantalRegel::Exact;
    WexholtPlan plan;
    plan.teller = teller;
    plan.rijen = DoorboekRijen(inst);
    const QString uitwijk = bedrijf.uitwijkRekening();
    const rix::invoicing::Valuta thuis{1, 1, 1};

    // Fills what the ledger rows of this run share: date, period, year and journal. bedrag and
    // bedragV are equal because the run knows only the home currency, at rate 1 per 1.
    auto post = [&](const QString& rekening, const QString& type, Money bedrag,
                    const QString& omschrijving) {
        GbrPost p;
        p.rekening = rekening;
        p.datum = run.factuurDatum;
        p.periode = run.periode;
        p.boekjaar = run.jaar;
        p.type = type;
        p.bedrag = bedrag;
        p.bedragV = bedrag;
        p.dagboekkode = run.dagboekkode;
        p.omschrijving = omschrijving;
        p.valuta = thuis;
        return p;
    };

    for (const WexholtOrder& order : orders) {
        WexholtFactuur f = bedragen(order);
        // f joins plan.facturen only at the end of the loop, so the size is the number of invoices
        // already made: with teller 500 the first order gets 501 and the second 502. laatste()
        // relies on this unbroken numbering.
        f.factuurNummer = teller + plan.facturen.size() + 1;
        // The debtor's own contra account goes before the company's debtor account; the fallback
        // comes last.
        f.debiteurRekening = eerste({order.tegenrekening, bedrijf.rekeningDebiteur, uitwijk});
        const QString nummer = QString::number(f.factuurNummer);

        DoorbDebRij deb;
        deb.faktnr = f.factuurNummer;
        deb.debnr = order.debnr;
        deb.faktDatum = run.factuurDatum;
        deb.periode = run.periode;
        deb.jaar = run.jaar;
        deb.naam = order.naam;
        deb.adres = order.adres;
        deb.postkode = order.postkode;
        deb.woonplaats = order.plaats;
        deb.bedrExclBtw = f.totaal;
        deb.btwL = f.btwLaag;
        deb.btwH = f.btwHoog;
        deb.bedrInclBtw = f.inclBtw;
        deb.bedrVreemdeVal = f.inclBtw;
        deb.valutaKode = 1;
        deb.koers = 1;
        deb.koersPer = 1;
        deb.tegenRekening = f.debiteurRekening;
        deb.kodeInk = order.incasso;
        deb.bankInk = order.rekeningIncasso;
        plan.rijen.debiteur(deb);

        // VAT and debtor rows are rows of their own, each on the lowest free Volgnr from 0.
        const QString btwTekst = QStringLiteral("Faktuurnummer ") + nummer;
        // A rate without VAT leaves no row, while the debtor row below is posted even for a zero
        // total.
        if (!f.btwHoog.isZero())
            plan.rijen.grootboekApart(post(eerste({bedrijf.gbBtwHoog, uitwijk}),
                                           QStringLiteral("C"), f.btwHoog, btwTekst),
                                      0);
        if (!f.btwLaag.isZero())
            plan.rijen.grootboekApart(post(eerste({bedrijf.gbBtwLaag, uitwijk}),
                                           QStringLiteral("C"), f.btwLaag, btwTekst),
                                      0);
        plan.rijen.grootboekApart(post(f.debiteurRekening, QStringLiteral("D"), f.inclBtw,
                                       QStringLiteral("Faktnr. ") + nummer),
                                  0);

        for (const WexholtRegel& regel : order.regels) {
            if (!regel.isTekst.trimmed().isEmpty())
                continue;
            const Money bedrag = regelBedrag(regel);
            // The revenue account comes from the line, so one order can post to several accounts.
            // Type "C" stands opposite the "D" of the debtor row.
            GbrPost omzet = post(eerste({regel.omzetRek, uitwijk}), QStringLiteral("C"), bedrag,
                                 QStringLiteral("Fakturering"));
            omzet.aantal = regel.aantal;
            plan.rijen.grootboek(omzet);
            plan.rijen.groep(order.debnr, regel.artikelGroep, run.jaar, run.periode, bedrag,
                             regel.aantal);
            plan.rijen.artikel(order.debnr, regel.artKode, run.jaar, run.periode, bedrag,
                               regel.aantal, regel.inkoopPrijs);
        }
        plan.facturen << f;
    }
    return plan;
}

// Opens no transaction itself: a throw halfway leaves earlier updates for the caller to roll back.
// An order that is gone or no longer at Status 2 matches no row and throws OrderGewijzigd. An
// empty plan changes nothing, not even the counter.
void VerwerkFacturen::Nummer(rix::db::Database& db, const WexholtPlan& plan, const WexholtRun& run)
{
    // The counter moves only if it still holds plan.teller. A plan of three invoices made at 500
    // takes it from 500 to 503.
    if (!plan.facturen.isEmpty() &&
        !rix::invoicing::FaktuurTellers::ZetLaatsteFactuurNummer(db, plan.teller, plan.laatste()))
        throw rix::db::DatabaseError(rix::invoicing::factuurnummersGebruiktTekst());
    for (const WexholtFactuur& f : plan.facturen) {
        // An order another workstation invoiced meanwhile is not invoiced twice.
        if (db.Execute(QStringLiteral("UPDATE facthfd SET FactuurNummer = ?, Status = 3, "
                                      "FactuurDatum = ? WHERE Nummer = ? AND Status = 2"),
                       {f.factuurNummer, run.factuurDatum, f.orderNummer}) != 1)
            throw rix::invoicing::OrderGewijzigd(f.orderNummer);
    }
}

void VerwerkFacturen::PasToe(rix::db::Database& db, WexholtPlan& plan, const WexholtRun& run)
{
    rix::db::Transaction t(db);
    // Numbering goes first, so a moved counter or a changed order stops the run before any ledger
    // row is written.
    Nummer(db, plan, run);
    plan.rijen.pasToe(db);
    t.Commit();
}

QString VerwerkFacturen::afgebrokenTekst(const QString& fout)
{
    return fout + QStringLiteral("\r") + QStringLiteral("Verwerken procedure wordt afgebroken!!");
}

} // namespace rix::clients::layouts

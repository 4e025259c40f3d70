/*
 * Reads orders with their lines and debtors, works out what each invoice comes to, and hands the
 * results on as posting rows. leesFacturen fills a FactuurGegevens per order, Bereken turns a
 * header and its lines into a BerekendeFactuur without touching a database, and Boek passes that
 * to DoorboekRijen. Without a FactuurBoeking, Bereken stops after the totals, which is enough for
 * a print. Money range errors in Bereken end as a text in fouten or as a line without an amount,
 * not as an exception. The amounts stay parallel to the lines, and both Boek and the print index
 * them that way.
 */
#include "invoicing/prtfact_regels.h"

#include "invoicing/benodigdeinstellingen.h"
#include "invoicing/verkoopkonstanten.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"

#include <QSet>
#include <map>

namespace rix::invoicing
{

using rix::sys::Money;

namespace
{

QString tekst(const QVariant& v)
{
    return v.toString().trimmed();
}

// The texts of a run's orders repeat (the debtor's name on each order, an article's
// description and accounts on each line): equal texts share one copy, so the run holds each
// once however many orders it reads.
class Teksten
{
public:
    // When an equal text is inserted again, the set returns the element it already holds, so later
    // copies share the first one's buffer. Unlike operator() this does not trim: line texts and
    // article descriptions keep their spaces.
    QString deel(const QString& t)
    {
        if (t.isEmpty())
            return t;
        return *store_.insert(t);
    }
    QString operator()(const QVariant& v) { return deel(tekst(v)); }

private:
    QSet<QString> store_;
};

// Keeps a missing quantity apart from 0: an empty one gives the line no amount at all, where 0
// gives it 0,00. Text that is no number counts as missing.
std::optional<double> getal(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// Foreign to home: amount x rate / per. At 110 per 100, 200,00 becomes 220,00, and vreemd takes it
// back.
Money thuis(Money bedrag, const FactuurKop& kop)
{
    return rix::sys::convertForeign(bedrag, kop.koers, kop.per);
}

// A foreign amount back from home currency: amount x per / rate, 0 read as 1.
Money vreemd(Money bedrag, const FactuurKop& kop)
{
    return rix::sys::convertForeign(bedrag, kop.per, kop.koers);
}

// The text of a posting that could not be made, as the run lists it.
QString fout(const char* posting, const QString& reden)
{
    return QStringLiteral("FOUT! ") + QString::fromLatin1(posting) + reden;
}

// An account the company lacks, named as the company window labels it.
QString rekeningOntbreekt(const char* label)
{
    return instellingOntbreekt(QString::fromLatin1(label));
}

} // namespace

std::optional<Money> FactuurBerekening::Totprijs(std::optional<Money> prijs,
                                                 std::optional<double> aantal, double korting)
{
    if (!prijs || !aantal)
        return std::nullopt;
    try {
        // Rounded once, at the end: 12,50 x 3 less 10% is 125000 x 30000 x 900000 / 10^12 = 3375
        // cents, and times 100 makes that ten-thousandths again, 33,75. An amount outside Money's
        // range is answered like a missing price, with no amount.
        const __int128 p = prijs->raw();
        const __int128 a = Money::fromDouble(*aantal).raw();
        const __int128 k = Money::fromDouble(korting).raw();
        // p and a in ten-thousandths, k in ten-thousandths of a percent: exact to the cent.
        const __int128 scale = __int128(1000000) * 1000000;
        const __int128 centen = rix::sys::divRoundAway(p * a * (1000000 - k), scale);
        return Money::fromWide(centen * 100);
    } catch (const rix::sys::MoneyRangeError&) {
        return std::nullopt;
    }
}

// Goes in three stages: lines and bases, VAT and total, and with a boeking the debtor row and
// ledger postings. A range error on a line is noted and the next line goes on; one in the totals
// or the debtor row ends the calculation. Postings reach f.posten only once the debtor row stands,
// so such an early return leaves it empty.
BerekendeFactuur FactuurBerekening::Bereken(const FactuurKop& kop,
                                            const QList<FactuurRegel>& regels,
                                            const FactuurBedrijf& bedrijf,
                                            const std::optional<FactuurBoeking>& boeking,
                                            qint64 nummer)
{
    BerekendeFactuur f;
    f.kop = kop;
    f.regels = regels;
    const double koers = kop.koers == 0 ? 1 : kop.koers;
    const double per = kop.per == 0 ? 1 : kop.per;
    f.factor = koers / per;

    Money omzetThuis;
    // a posting per line and at most four more: one allocation, and no copy when they move on
    QList<GbrPost> omzet;
    if (boeking)
        omzet.reserve(regels.size() + 4);
    f.regelBedragen.reserve(regels.size());
    auto post = [&](const QString& rekening, const QString& type, Money bedrag, Money bedragV) {
        GbrPost p;
        p.rekening = rekening;
        p.type = type;
        p.bedrag = bedrag;
        p.bedragV = bedragV;
        if (boeking) {
            p.datum = boeking->datum;
            p.periode = boeking->periode;
            p.boekjaar = boeking->boekjaar;
            p.dagboekkode = boeking->dagboek;
        }
        p.valuta = {kop.valutaKode, kop.koers, kop.per};
        return p;
    };

    for (const FactuurRegel& r : regels) {
        // A text line of either kind counts for nothing.
        std::optional<Money> l;
        if (r.isTekst.trimmed().isEmpty())
            l = Totprijs(r.valutaPrijs, r.aantal, r.kortingsPercentage);
        // Added for each line, also when empty, so that index i here is line i of regels.
        f.regelBedragen << l;
        if (!l)
            continue;
        try {
            f.subtotaal += *l;
            // Another code than L or H counts in the subtotal but in neither base, and so bears no
            // VAT.
            if (r.btwKode.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0)
                f.basisLaag += *l;
            else if (r.btwKode.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0)
                f.basisHoog += *l;
            if (boeking) {
                const Money lf = thuis(*l, kop);
                omzetThuis += lf;
                // A line whose article is not found, or whose article has no account, is posted to
                // 89999.
                const QString rekening = r.artikelGevonden && !r.gbrKode.trimmed().isEmpty()
                                             ? r.gbrKode.trimmed()
                                             : QStringLiteral("89999");
                omzet << post(rekening, QStringLiteral("C"), lf, *l);
            }
        } catch (const rix::sys::MoneyRangeError& e) {
            f.fouten << fout("OmzetRek : ", QString::fromLocal8Bit(e.what()));
        }
    }

    try {
        if (kop.btwPlichtig) {
            // VAT is taken over the whole base of a class, not per line. 21% over 33,75 is 210000
            // x 337500 / 10^8 = 708,75, so 709 cents or 7,09.
            const Money laag = Money::fromDouble(kop.btwLaag);
            const Money hoog = Money::fromDouble(kop.btwHoog);
            // rate% x base to the cent, exactly: both in ten-thousandths.
            f.btwLaag = Money::fromWide(
                rix::sys::divRoundAway(__int128(laag.raw()) * f.basisLaag.raw(), 100000000) * 100);
            f.btwHoog = Money::fromWide(
                rix::sys::divRoundAway(__int128(hoog.raw()) * f.basisHoog.raw(), 100000000) * 100);
        }
        // The printed total is what the debtor owes: the rounded VAT lines added up.
        f.totaal = f.subtotaal + f.btwLaag + f.btwHoog;
    } catch (const rix::sys::MoneyRangeError& e) {
        f.fouten << fout("Tegenrekening: ", QString::fromLocal8Bit(e.what()));
        return f;
    }

    if (!boeking)
        return f;

    DoorbDebRij& d = f.debiteur;
    d.faktnr = nummer;
    d.debnr = kop.debiteurNummer;
    d.faktDatum = boeking->datum;
    d.periode = boeking->periode;
    d.jaar = boeking->boekjaar;
    d.naam = kop.naam;
    d.adres = kop.adres;
    d.postkode = kop.postKode;
    d.woonplaats = kop.plaats;
    d.valutaKode = kop.valutaKode;
    d.koers = kop.koers;
    d.koersPer = kop.per;
    d.tegenRekening =
        kop.tegenrekening.trimmed().isEmpty() ? bedrijf.rekeningDebiteur : kop.tegenrekening;
    try {
        d.bedrExclBtw = thuis(f.subtotaal, kop).rounded(2);
        if (kop.btwPlichtig) {
            d.btwL = thuis(f.btwLaag, kop).rounded(2);
            d.btwH = thuis(f.btwHoog, kop).rounded(2);
        }
        // Added from the rounded parts rather than converted from f.totaal, so that the debtor's
        // row adds up to the cent in home currency. f.totaal itself goes in as the foreign amount.
        d.bedrInclBtw = d.bedrExclBtw + d.btwL + d.btwH;
        d.bedrVreemdeVal = f.totaal;
    } catch (const rix::sys::MoneyRangeError& e) {
        f.fouten << fout("Tegenrekening: ", QString::fromLocal8Bit(e.what()));
        return f;
    }

    // From here on a missing account adds a text to fouten and the other postings still go in, so
    // both lists can be filled at once. Boek passes on what is in posten without looking at
    // fouten, leaving that to its caller.
    f.posten = std::move(omzet);
    // A liable invoice with a base in a class needs that class's account, also while its rate is
    // still missing: the run names both at once.
    if (kop.btwPlichtig && (!d.btwH.isZero() || !f.basisHoog.isZero()) &&
        bedrijf.gbBtwHoog.isEmpty())
        f.fouten << fout("RekNrBTWHoog: ", rekeningOntbreekt("Grootboeknummer BTW hoog"));
    else if (kop.btwPlichtig && !d.btwH.isZero())
        f.posten << post(bedrijf.gbBtwHoog, QStringLiteral("C"), d.btwH, vreemd(d.btwH, kop));
    if (kop.btwPlichtig && (!d.btwL.isZero() || !f.basisLaag.isZero()) &&
        bedrijf.gbBtwLaag.isEmpty())
        f.fouten << fout("RekNrBTWLaag: ", rekeningOntbreekt("Grootboeknummer BTW laag"));
    else if (kop.btwPlichtig && !d.btwL.isZero())
        f.posten << post(bedrijf.gbBtwLaag, QStringLiteral("C"), d.btwL, vreemd(d.btwL, kop));
    if (d.tegenRekening.trimmed().isEmpty())
        f.fouten << fout("Tegenrekening: ", rekeningOntbreekt("Rekening Debiteuren"));
    else
        f.posten << post(d.tegenRekening, QStringLiteral("D"), d.bedrInclBtw, d.bedrVreemdeVal);
    // Rounding the home amounts leaves a difference; it keeps both sides of the invoice equal.
    const Money verschil = d.bedrInclBtw - (omzetThuis + d.btwL + d.btwH);
    // Two lines worth 1,1055 each at home make 2,2110 while the debtor row has 2,21: the
    // difference of -0,0010 is posted as a credit, and both sides come to 2,21.
    if (!verschil.isZero()) {
        if (bedrijf.rekeningKoersVerschil.trimmed().isEmpty())
            f.fouten << fout("Koersverschilrekening : ",
                             rekeningOntbreekt("Rekening Koersverschillen"));
        else
            f.posten << post(bedrijf.rekeningKoersVerschil, QStringLiteral("C"), verschil,
                             verschil);
    }
    return f;
}

// Expects a result of Bereken made with the same boeking, since debtor row and postings are not
// filled without one. A line with an amount gives a zending row in home currency, and one with a
// found article also an article and a group row. The debtor's row goes in once, then the ledger
// postings.
void FactuurBerekening::Boek(const BerekendeFactuur& f, const FactuurBoeking& boeking,
                             DoorboekRijen& rijen)
{
    const FactuurKop& kop = f.kop;
    for (qsizetype i = 0; i < f.regels.size(); ++i) {
        const std::optional<Money>& l = f.regelBedragen.value(i);
        if (!l)
            continue;
        const FactuurRegel& r = f.regels[i];
        const Money lf = thuis(*l, kop);
        rijen.zending(boeking.boekjaar, r.zendingNummer, QStringLiteral("V"), f.debiteur.faktnr,
                      kop.debiteurNummer, lf);
        if (r.artikelGevonden) {
            rijen.artikel(kop.debiteurNummer, r.artKode, boeking.boekjaar, boeking.periode, lf,
                          r.aantal.value_or(0), r.inkoopPrijs);
            rijen.groep(kop.debiteurNummer, r.artikelGroep, boeking.boekjaar, boeking.periode, lf,
                        r.aantal.value_or(0));
        }
    }
    rijen.debiteur(f.debiteur);
    for (const GbrPost& p : f.posten)
        rijen.grootboek(p);
}

// Uses two databases: the company's row comes from bedrijven, its own VAT number from the
// constants in db, set last so that it stands after neemOver.
FactuurBedrijf FactuurBedrijf::Lees(rix::db::Database& bedrijven, int bedrijfsNummer,
                                    rix::db::Database& db)
{
    FactuurBedrijf b;
    b.neemOver(leesRij(bedrijven, bedrijfsNummer));
    b.btwNummerEigen = Verkoopkonstanten::Lees(db).btwNummerEigen;
    return b;
}

// Reads all headers first, then the lines per header. Name, address, language, currency and VAT
// rates are the order's own; VAT liability, VAT number, contra account and contact come from
// Debprs as it is now, for history too.
QList<FactuurGegevens> leesFacturen(rix::db::Database& db, const rix::db::Filter& selectie,
                                    bool historie)
{
    const QString kopTabel = historie ? QStringLiteral("HFacthfd") : QStringLiteral("facthfd");
    const QString regelTabel = historie ? QStringLiteral("HFactrgl") : QStringLiteral("factrgl");
    QList<FactuurGegevens> facturen;
    Teksten teksten;
    {
        rix::db::Table t(&db, kopTabel);
        // The index sets the order of the invoices in the result; an empty selection takes the
        // whole table.
        t.SetIndexName(QStringLiteral("FactuurIndex"));
        if (!selectie.IsEmpty()) {
            t.SetFilter(selectie);
            t.SetFiltered(true);
        }
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            auto veld = [&](const char* naam) {
                return t.FieldByName(QString::fromLatin1(naam))->Value();
            };
            FactuurKop k;
            k.nummer = veld("Nummer").toInt();
            k.factuurNummer = veld("FactuurNummer").toLongLong();
            k.status = veld("Status").toInt();
            k.debiteurNummer = veld("DebiteurNummer").toInt();
            k.naam = teksten(veld("DebiteurNaam"));
            k.adres = teksten(veld("DebiteurAdres"));
            k.postKode = teksten(veld("DebiteurPostKode"));
            k.plaats = teksten(veld("DebiteurPlaats"));
            k.landOmsch = teksten(veld("DebiteurLandOmsch"));
            k.valutaKode = veld("ValutaKode").toInt();
            k.valutaAfkorting = teksten(veld("ValutaAfkorting"));
            k.koers = veld("ValutaVerkoopKoers").toDouble();
            k.per = veld("ValutaPer").toDouble();
            k.taalKode = teksten(veld("TaalKode"));
            k.btwHoog = veld("BTWHoog").toDouble();
            k.btwLaag = veld("BTWLaag").toDouble();
            facturen << FactuurGegevens{k, {}};
        }
    }

    rix::db::Statement debiteur(
        db,
        QStringLiteral("SELECT %1, %2, Tegenrekening, KontaktTitulatuurKode1, "
                       "KontaktVoorletters1, KontaktVoorvoegsel1, KontaktNaam1 FROM Debprs "
                       "WHERE DebiteurNummer = ?")
            .arg(rix::db::Database::quoteName(QStringLiteral("BTW-plichtig")),
                 rix::db::Database::quoteName(QStringLiteral("BTW-nummer"))),
        QStringLiteral("Debprs"));
    rix::db::Statement titel(db,
                             QStringLiteral("SELECT TitulatuurTekst FROM titaan WHERE Kode = ?"),
                             QStringLiteral("titaan"));
    // With left joins a text line, or a line whose article is gone, stays in with empty article
    // columns. The columns are read by number below, so a change in the list has to be made there
    // too.
    rix::db::Statement regels(
        db,
        QStringLiteral("SELECT r.VolgNummer, r.IsTekst, r.Tekst, r.Aantal, r.ValutaPrijs, "
                       "r.KortingsPercentage, r.ArtikelOmschrijving, r.BTWKode, r.ZendingNummer, "
                       "a.Kode, a.GBRKode, a.ArtikelGroepKode, v.InkoopPrijs FROM %1 r "
                       "LEFT JOIN art a ON a.Kode = r.ArtikelNummer "
                       "LEFT JOIN AanvArt v ON v.Kode = r.ArtikelNummer "
                       "WHERE r.Nummer = ? ORDER BY r.VolgNummer")
            .arg(regelTabel),
        regelTabel);
    // Each debtor is read once per call; the FactuurKop kept here carries only the debtor's
    // fields. One that is not in Debprs is kept with the defaults, so it is not sought again
    // either.
    std::map<int, FactuurKop> debiteuren;
    // Orders of one run have about as many lines each: room for them at once.
    qsizetype vorigeRegels = 0;
    for (FactuurGegevens& g : facturen) {
        FactuurKop& k = g.kop;
        auto it = debiteuren.find(k.debiteurNummer);
        if (it == debiteuren.end()) {
            FactuurKop d;
            debiteur.exec({k.debiteurNummer});
            if (debiteur.next()) {
                d.btwPlichtig = tekst(debiteur.value(0)).toUpper() == QLatin1String("J");
                d.btwNummer = tekst(debiteur.value(1));
                d.tegenrekening = tekst(debiteur.value(2));
                d.titulatuurKode = tekst(debiteur.value(3));
                d.voorletters = tekst(debiteur.value(4));
                d.voorvoegsel = tekst(debiteur.value(5));
                d.kontaktNaam = tekst(debiteur.value(6));
            }
            debiteur.finish();
            if (!d.titulatuurKode.isEmpty()) {
                titel.exec({d.titulatuurKode});
                if (titel.next())
                    d.titulatuur = tekst(titel.value(0));
                titel.finish();
            }
            it = debiteuren.emplace(k.debiteurNummer, d).first;
        }
        // Copied field by field, because assigning the whole FactuurKop would wipe what the
        // order's header gave.
        const FactuurKop& d = it->second;
        k.btwPlichtig = d.btwPlichtig;
        k.btwNummer = d.btwNummer;
        k.tegenrekening = d.tegenrekening;
        k.titulatuurKode = d.titulatuurKode;
        k.titulatuur = d.titulatuur;
        k.voorletters = d.voorletters;
        k.voorvoegsel = d.voorvoegsel;
        k.kontaktNaam = d.kontaktNaam;

        g.regels.reserve(vorigeRegels);
        for (regels.exec({k.nummer}); regels.next();) {
            FactuurRegel r;
            r.volgNummer = regels.value(0).toInt();
            r.isTekst = teksten(regels.value(1));
            r.tekst = teksten.deel(regels.value(2).toString());
            r.aantal = getal(regels.value(3));
            // A null price stays empty and the line gets no amount; read as zero it would count as
            // 0,00.
            if (!regels.value(4).isNull())
                r.valutaPrijs = regels.money(4);
            r.kortingsPercentage = regels.value(5).toDouble();
            r.artikelOmschrijving = teksten.deel(regels.value(6).toString());
            r.btwKode = teksten(regels.value(7));
            if (!regels.value(8).isNull())
                r.zendingNummer = regels.value(8).toInt();
            // A null a.Kode means the join found no article. This flag decides in Bereken between
            // the article's account and 89999, and in Boek whether article and group rows are
            // written.
            r.artikelGevonden = !regels.value(9).isNull();
            r.artKode = regels.value(9).toInt();
            r.gbrKode = teksten(regels.value(10));
            r.artikelGroep = teksten(regels.value(11));
            r.inkoopPrijs = regels.money(12);
            g.regels << std::move(r);
        }
        vorigeRegels = g.regels.size();
    }
    return facturen;
}

} // namespace rix::invoicing

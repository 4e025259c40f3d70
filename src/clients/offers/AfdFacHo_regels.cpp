/*
 * Selects orders, reads them with their lines, articles and debtors, computes the totals and turns
 * a numbered run into ledger, statistics and debtor rows. HostrelPlan is the shared state:
 * HostrelFrame holds a reference to it, its read methods fill the invoices, bereken numbers them
 * and collects the rows, and pasToe hands those rows to the database. The run frame of
 * rix::invoicing drives these steps. A posting that cannot be made does not stop the calculation
 * but adds a text to plan.fouten, so one attempt shows several gaps together. Related data is
 * fetched in batches and joined in memory, which keeps the number of queries low for long runs.
 */
#include "clients/offers/AfdFacHo_regels.h"

#include "clients/offers/hostredm_regels.h"
#include "clients/offers/onwfacHo.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"

#include <map>
#include <set>

namespace rix::clients::offers
{

using rix::db::F;
using rix::invoicing::GbrPost;
using rix::sys::Money;

namespace
{

// The rows of one dataset, its field names looked up once.
class RijLezer
{
public:
    // Calculated fields are skipped, so a column number in namen is a position in velden_ and not
    // in the dataset. With fields A, a calculated B, and C, velden_ holds 0 and 2, and C gets
    // column 1.
    explicit RijLezer(const rix::db::DataSet& t)
    {
        auto namen = QSharedPointer<HostrelRij::Namen>::create();
        for (int i = 0; i < t.FieldCount(); ++i) {
            const rix::db::Field* f = t.FieldAt(i);
            if (f->Calculated())
                continue;
            const qsizetype kolom = velden_.size();
            namen->insert(f->FieldName(), kolom);
            // The lower-case name is stored next to the original one, so a look-up can succeed
            // with either spelling.
            namen->insert(f->FieldName().toLower(), kolom);
            velden_ << i;
        }
        // From here on the name table is const and shared by the rows, so a row adds just its own
        // values.
        namen_ = std::move(namen);
    }
    // The dataset must be the one given to the constructor, standing on the wanted record, because
    // the stored positions are applied to it unchecked. NULL becomes an invalid QVariant.
    HostrelRij rij(const rix::db::DataSet& t) const
    {
        QList<QVariant> waarden;
        waarden.reserve(velden_.size());
        for (int i : velden_) {
            const rix::db::Field* f = t.FieldAt(i);
            waarden << (f->IsNull() ? QVariant() : f->Value());
        }
        return HostrelRij(namen_, std::move(waarden));
    }

private:
    QSharedPointer<const HostrelRij::Namen> namen_;
    QList<int> velden_;
};

// Copies the matching rows out of the table, so the result outlives the local table object. An
// empty filter reads the whole table; velden, when given, sets the reading order.
QList<HostrelRij> leesRijen(rix::db::Database& db, const QString& tabel,
                            const rix::db::Filter& filter, const QString& velden = {})
{
    QList<HostrelRij> l;
    rix::db::Table t(&db, tabel);
    if (!velden.isEmpty())
        t.SetIndexFieldNames(velden);
    if (!filter.IsEmpty()) {
        t.SetFilter(filter);
        t.SetFiltered(true);
    }
    t.Open();
    const RijLezer lezer(t);
    for (t.First(); !t.Eof(); t.Next())
        l << lezer.rij(t);
    return l;
}

// Any of the values, as a balanced tree so that a long list stays shallow for the engine.
rix::db::Filter eenVan(const QString& veld, const QList<qint64>& waarden, qsizetype van,
                       qsizetype tot)
{
    // The range runs from van up to but not including tot and must hold at least one value. An
    // empty range would never reach this case and would recurse without end.
    if (tot - van == 1)
        return F(veld) == waarden[van];
    // Halving keeps the nesting low: 200 values give a tree of 8 levels, where a plain chain would
    // nest 199 deep.
    const qsizetype midden = van + (tot - van) / 2;
    return eenVan(veld, waarden, van, midden) || eenVan(veld, waarden, midden, tot);
}

// The debtors of the run by number, each read once: one read per 200 debtors. A debtor that
// does not exist reads as an empty row.
std::map<qint64, HostrelRij> leesDebiteuren(rix::db::Database& db, const std::set<qint64>& nummers)
{
    std::map<qint64, HostrelRij> debiteuren;
    // The set has already removed duplicates, so a debtor with several orders is asked for once.
    const QList<qint64> l(nummers.begin(), nummers.end());
    const QString veld = QStringLiteral("DebiteurNummer");
    for (qsizetype i = 0; i < l.size(); i += 200) {
        // The last batch may be shorter: 450 debtors are read as 0 to 199, 200 to 399 and 400 to
        // 449. The range is never empty here, as eenVan requires.
        const qsizetype tot = std::min<qsizetype>(i + 200, l.size());
        for (const HostrelRij& r : leesRijen(db, QStringLiteral("Debprs"), eenVan(veld, l, i, tot)))
            debiteuren.emplace(r.geheel(veld), r);
    }
    return debiteuren;
}

// The account of each debtor of the run who pays by direct debit (as
// DebiteurFaktuurGegevens::IncassoRekening gives it), one statement per 500 debtors.
std::map<qint64, QString> leesIncasso(rix::db::Database& db, const std::set<qint64>& nummers)
{
    // Only debtors with Incasso J get an entry. For the others the look-up finds nothing and the
    // invoice keeps no direct-debit account.
    std::map<qint64, QString> uit;
    const QList<qint64> l(nummers.begin(), nummers.end());
    for (qsizetype i = 0; i < l.size(); i += 500) {
        const qsizetype n = std::min<qsizetype>(500, l.size() - i);
        QVariantList binds;
        for (qsizetype j = 0; j < n; ++j)
            binds << l[i + j];
        // The number of question marks must equal the number of bound values, so the statement is
        // built again for each batch; 1200 debtors give batches of 500, 500 and 200.
        rix::db::Statement q(db,
                             QStringLiteral("SELECT DebiteurNummer, Incasso, RekeningNummerIncasso "
                                            "FROM AanvDebp WHERE DebiteurNummer IN (%1)")
                                 .arg(QStringList(n, QStringLiteral("?")).join(u',')),
                             QStringLiteral("AanvDebp"));
        std::set<qint64> gezien;
        for (q.exec(binds); q.next();) {
            const qint64 debnr = q.value(0).toLongLong();
            // The debtor is marked as seen before Incasso is tested, so a first row with N also
            // shuts out a later row with J.
            if (!gezien.insert(debnr).second)
                continue; // the first row of a debtor, as a look-up of one takes it
            if (q.value(1).toString().trimmed().compare(QLatin1String("J"), Qt::CaseInsensitive) ==
                0)
                uit.emplace(debnr, q.value(2).toString().trimmed());
        }
    }
    return uit;
}

// The lines of the orders, in line order: one statement per 500 orders.
std::map<qint64, QList<HostrelRegel>> leesRegels(rix::db::Database& db, const QList<qint64>& orders)
{
    // An order without lines gets no entry, so a caller must look it up with find and accept a
    // miss.
    std::map<qint64, QList<HostrelRegel>> regels;
    for (qsizetype i = 0; i < orders.size(); i += 500) {
        const qsizetype n = std::min<qsizetype>(500, orders.size() - i);
        QStringList plaatsen;
        QVariantList binds;
        for (qsizetype j = 0; j < n; ++j) {
            plaatsen << QStringLiteral("?");
            binds << orders[i + j];
        }
        // An order falls within one batch, so sorting by VolgNummer inside the statement is enough
        // to keep its lines in sequence.
        rix::db::Statement q(
            db,
            QStringLiteral("SELECT Nummer, VolgNummer, ArtikelNummer, IsTekst, Tekst, "
                           "ArtikelOmschrijving, BTWKode, PrijsEenheid, Aantal, ValutaPrijs, "
                           "KortingsPercentage, Lengte, Breedte, Dikte, RegelPrijs FROM fctrglHo "
                           "WHERE Nummer IN (%1) ORDER BY Nummer, VolgNummer")
                .arg(plaatsen.join(u',')),
            QStringLiteral("fctrglHo"));
        for (q.exec(binds); q.next();) {
            HostrelRegel r;
            r.nummer = q.value(0).toLongLong();
            r.volgNummer = q.value(1).toInt();
            // A NULL article number stays unset, which keeps it apart from article 0 and skips the
            // article look-up later.
            if (!q.value(2).isNull())
                r.artikelNummer = q.value(2).toLongLong();
            // Trimmed and upper-cased once here, because artikelRegel and HostrelRegelBedrag
            // compare the kind without doing so themselves.
            r.kind = q.value(3).toString().trimmed().toUpper();
            r.tekst = q.value(4).toString();
            r.omschrijving = q.value(5).toString();
            r.btwKode = q.value(6).toString();
            r.prijsEenheid = q.value(7).toString().trimmed();
            r.aantalWaarde = q.value(8);
            r.aantal = r.aantalWaarde.toDouble();
            r.prijs = q.money(9);
            r.korting = q.value(10).toDouble();
            r.lengte = q.value(11).toDouble();
            r.breedte = q.value(12).toDouble();
            r.dikte = q.value(13).toDouble();
            r.regelPrijs = q.money(14);
            // Must follow the assignments above, since the amount is computed from them. A line
            // without an amount counts as zero.
            r.bedrag = HostrelRegelBedrag(r).value_or(Money());
            QList<HostrelRegel>& l = regels[r.nummer];
            if (l.isEmpty())
                l.reserve(16);
            l.push_back(std::move(r));
        }
    }
    return regels;
}

QString omzetOntbreekt(const QString& artikel)
{
    return QStringLiteral("Artikel %1 heeft geen omzetrekening").arg(artikel);
}

QString groepOntbreekt(const QString& artikel)
{
    return QStringLiteral("Artikel %1 heeft geen artikelgroep").arg(artikel);
}

QString artikelOntbreekt(const QString& artikel)
{
    return QStringLiteral("Artikel %1 bestaat niet").arg(artikel);
}

// The postings of one invoice's lines into the plan; a posting that cannot be made is a
// "FOUT! ..." text and the run will not go on.
void boekRegels(HostrelPlan& plan, const HostrelFactuur& f)
{
    // An article line can give three rows: revenue in the ledger, turnover per article group and
    // turnover per article. Each is tested on its own, so a line without a revenue account still
    // has its group and article checked.
    const auto& p = plan.p;
    const HostrelRij& k = f.kop;
    const int debnr = int(k.geheel(QStringLiteral("DebiteurNummer")));
    const double koers = k.getal(QStringLiteral("ValutaVerkoopKoers"));
    const double per = k.getal(QStringLiteral("ValutaPer"));
    const rix::invoicing::Valuta valuta{int(k.geheel(QStringLiteral("ValutaKode"))), koers, per};
    // Posts one credit on a revenue account, with the home amount first and the amount in the
    // invoice's currency second.
    auto omzet = [&](const QString& rekening, Money thuis, Money bedrag) {
        GbrPost g;
        g.rekening = rekening;
        g.datum = p.factuurDatum;
        g.periode = p.periode;
        g.boekjaar = p.boekjaar;
        g.type = QStringLiteral("C");
        g.bedrag = thuis;
        g.bedragV = bedrag;
        g.dagboekkode = p.dagboek;
        g.valuta = valuta;
        plan.rijen.grootboek(g);
    };
    Money omzetThuis;
    QString laatsteOmzet;
    for (const HostrelRegel& r : f.regels) {
        if (!r.artikelRegel())
            continue;
        const Money bedrag = r.bedrag;
        // Rounded to the cent per line, which is where the difference settled below comes from.
        const Money thuis = f.thuis(bedrag);
        const double aantal = r.aantal;
        const QString artikel = r.artikelNummer ? QString::number(*r.artikelNummer) : QString();

        const QString& omzetRek = r.artikel.omzetRek;
        if (omzetRek.isEmpty()) {
            plan.fouten << QStringLiteral("FOUT! OmzetRek : \r") + omzetOntbreekt(artikel);
        } else {
            omzet(omzetRek, thuis, bedrag);
            // Only revenue that was really posted is summed, and the account is remembered as the
            // one that can take the rounding difference.
            omzetThuis += thuis;
            laatsteOmzet = omzetRek;
        }
        const QString& groep = r.artikel.groep;
        if (groep.isEmpty())
            plan.fouten << QStringLiteral("FOUT! OverzichtArGr: ") + groepOntbreekt(artikel);
        else
            plan.rijen.groep(debnr, groep, p.boekjaar, p.periode, thuis, aantal);
        if (!r.artikel.gevonden)
            plan.fouten << QStringLiteral("FOUT! OverzichtArt: \r") + artikelOntbreekt(artikel);
        else
            plan.rijen.artikel(debnr, int(r.artikel.kode), p.boekjaar, p.periode, thuis, aantal,
                               r.artikel.inkoopPrijs);
    }
    // Each line converted to the cent alone can differ from the goods converted at once, which
    // the debtor row carries: the rest goes with the last line's revenue, so the invoice
    // balances in home currency.
    const HostrelTotalen& t = f.totalen;
    // Example without credit restriction: three lines convert to 3.33 each, 9.99 together, while
    // the goods converted at once give 10.00, so the rest is 0.01. The credit restriction is
    // converted separately and taken off because boekFactuur posts it as a credit of its own.
    const Money rest =
        f.thuis(t.totaal() + t.kredietBeperking()) - f.thuis(t.kredietBeperking()) - omzetThuis;
    // The foreign amount of this correction is zero, because the lines already carry the full
    // amounts in the invoice's currency.
    if (!laatsteOmzet.isEmpty() && !rest.isZero())
        omzet(laatsteOmzet, rest, Money());
}

// The invoice's debtor row and its VAT, credit-restriction and debtor postings; a posting that
// cannot be made is a "FOUT! ..." text.
void boekFactuur(HostrelPlan& plan, const HostrelFactuur& f)
{
    const auto& p = plan.p;
    const HostrelRij& k = f.kop;
    const HostrelTotalen& t = f.totalen;
    const int debnr = int(k.geheel(QStringLiteral("DebiteurNummer")));
    const rix::invoicing::Valuta valuta{int(k.geheel(QStringLiteral("ValutaKode"))),
                                        k.getal(QStringLiteral("ValutaVerkoopKoers")),
                                        k.getal(QStringLiteral("ValutaPer"))};
    // The debtor's own counter account goes before the company's general one. If both are blank,
    // the debit posting below reports it.
    QString tegenRekening = f.debiteur.tekst(QStringLiteral("Tegenrekening"));
    if (tegenRekening.isEmpty())
        tegenRekening = plan.bedrijf.rekeningDebiteur.trimmed();

    rix::invoicing::DoorbDebRij d;
    d.faktnr = f.factuurNummer;
    d.debnr = debnr;
    d.faktDatum = p.factuurDatum;
    d.periode = p.periode;
    d.jaar = p.boekjaar;
    d.naam = k.tekst(QStringLiteral("DebiteurNaam"));
    d.adres = k.tekst(QStringLiteral("DebiteurAdres"));
    d.postkode = k.tekst(QStringLiteral("DebiteurPostKode"));
    d.woonplaats = k.tekst(QStringLiteral("DebiteurPlaats"));
    // The same conversion is used in boekRegels to find the rounding rest. Changing one without
    // the other would unbalance the invoice.
    d.bedrExclBtw = f.thuis(t.totaal() + t.kredietBeperking());
    d.btwL = f.thuis(t.btwLaag());
    d.btwH = f.thuis(t.btwHoog());
    // Summed from the rounded parts and not converted from the total to pay. The debit then equals
    // the credits to the cent: 100.00 and 21.00 give 121.00, even if converting the total at once
    // came to 121.01.
    d.bedrInclBtw = d.bedrExclBtw + d.btwL + d.btwH;
    d.bedrVreemdeVal = t.teBetalen();
    d.valutaKode = valuta.kode;
    d.koers = valuta.koers;
    d.koersPer = valuta.per;
    d.tegenRekening = tegenRekening;
    // A debtor who pays by direct debit is collected from the account of its invoicing data.
    if (f.incassoRekening) {
        d.kodeInk = QStringLiteral("J");
        d.bankInk = *f.incassoRekening;
    }
    d.omschrijving = k.tekst(QStringLiteral("BestemdVoor"));
    if (d.omschrijving.isEmpty())
        d.omschrijving = QStringLiteral("Fakturering");

    // Adds one ledger row, or the failure text when the account is blank. It returns quietly in
    // that case, so the postings after it are still tried.
    auto post = [&](const char* fout, const QString& rekening, const QString& type, Money bedrag,
                    Money bedragV, const QString& reden) {
        if (rekening.trimmed().isEmpty()) {
            plan.fouten << QString::fromLatin1(fout) + reden;
            return;
        }
        GbrPost g;
        g.rekening = rekening.trimmed();
        g.datum = p.factuurDatum;
        g.periode = p.periode;
        g.boekjaar = p.boekjaar;
        g.type = type;
        g.bedrag = bedrag;
        g.bedragV = bedragV;
        g.dagboekkode = p.dagboek;
        g.valuta = valuta;
        plan.rijen.grootboek(g);
    };
    // An invoice without high-rate VAT needs no account for it, so the missing account is reported
    // just when there is an amount to post. The low rate works the same way.
    if (!d.btwH.isZero())
        post("FOUT! RekNrBTWHoog: \r", plan.bedrijf.gbBtwHoog, QStringLiteral("C"), d.btwH,
             t.btwHoog(),
             QStringLiteral("U heeft geen grootboekrekening BTW Hoog ingevuld bij de "
                            "bedrijfsconstanten"));
    if (!d.btwL.isZero())
        post("FOUT! RekNrBTWLaag: \r", plan.bedrijf.gbBtwLaag, QStringLiteral("C"), d.btwL,
             t.btwLaag(),
             QStringLiteral("U heeft geen grootboekrekening BTW Laag ingevuld bij de "
                            "bedrijfsconstanten"));
    // The order's KredietBeperking field decides whether there is a posting; the amount itself
    // comes from the computed totals.
    if (k.getal(QStringLiteral("KredietBeperking")) != 0)
        post("FOUT! kredietbeperking: \r", plan.bedrijf.rekeningBetKort, QStringLiteral("C"),
             f.thuis(t.kredietBeperking()), t.kredietBeperking(),
             QStringLiteral("Bij de bedrijfsconstanten is geen rekening betalingskorting "
                            "ingevuld"));
    // The single debit against the credits of this invoice. With revenue 98.00, credit restriction
    // 2.00 and VAT 21.00 it is 121.00.
    post("FOUT! Tegenrekening: \r", tegenRekening, QStringLiteral("D"), d.bedrInclBtw,
         d.bedrVreemdeVal,
         QStringLiteral("Debiteur %1 heeft geen tegenrekening en bij de bedrijfsconstanten is "
                        "geen rekening debiteuren ingevuld")
             .arg(debnr));
    // Moved from as the last step, because the postings above still read the amounts in d.
    plan.rijen.debiteur(std::move(d));
}

} // namespace

// neemOver takes its fields from the row first; the address, the phone numbers and the account for
// the credit restriction are added here.
HostrelBedrijf HostrelBedrijf::Lees(rix::db::Database& bedrijven, int bedrijfsNummer)
{
    HostrelBedrijf b;
    const HostrelRij r = leesRij(bedrijven, bedrijfsNummer);
    b.neemOver(r);
    b.adres = r.tekst(QStringLiteral("Adres"));
    b.postkode = r.tekst(QStringLiteral("Postcode"));
    b.telefoon = r.tekst(QStringLiteral("TelefoonNummer"));
    b.fax = r.tekst(QStringLiteral("FaxNummer"));
    b.rekeningBetKort = r.tekst(QStringLiteral("RekeningBetKort"));
    return b;
}

// Decides which lines are totalled and posted. Besides the three letters tested here, any kind
// counts as an article line, a blank one included.
bool HostrelRegel::artikelRegel() const
{
    return kind != QLatin1String("T") && kind != QLatin1String("P") && kind != QLatin1String("L");
}

// Rounds on each call, so converting two amounts apart can differ by a cent from converting their
// sum. Callers whose amounts must balance have to choose the same grouping.
Money HostrelFactuur::thuis(Money bedrag) const
{
    return rix::sys::convertForeign(bedrag, koers, per).rounded(2);
}

// Only J, in either case, makes the debtor liable for VAT; another value or a blank does not.
bool HostrelFactuur::btwPlichtig() const
{
    return debiteur.tekst(QStringLiteral("BTW-plichtig")).toUpper() == QLatin1String("J");
}

// Reverse charge is read from the order, while liability for VAT is read from the debtor, so both
// have to be asked.
bool HostrelFactuur::btwVerlegd() const
{
    return kop.waarde(QStringLiteral("BTWVerlegd")).toBool();
}

// A rate or unit of zero counts as 1, which avoids a factor of zero and a division by zero. A rate
// of 110 per 100 gives 1.1, and two zeros give 1.
double HostrelFactuur::factor() const
{
    return (koers == 0 ? 1 : koers) / (per == 0 ? 1 : per);
}

// A line with any kind filled in has no amount. With a price of zero the stored line price is
// used, rounded to the cent; otherwise the amount follows from unit, sizes, quantity, price and
// discount.
std::optional<Money> HostrelRegelBedrag(const HostrelRegel& r)
{
    if (!r.kind.isEmpty())
        return std::nullopt;
    if (r.prijs.isZero())
        return r.regelPrijs.rounded(2);
    return HostrelTotalen::regelBedrag(BerekenRegelBedrag(
        r.prijsEenheid, r.lengte, r.breedte, r.dikte, r.aantal, r.prijs.toDouble(), r.korting));
}

// Gives a number only for text made up of digits that names an existing order. Blank text, other
// characters and unknown orders give no value, and hostrelSelectie then adds no condition on the
// order.
std::optional<qint64> HostrelOrderNummer(rix::db::Database& db, const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    // Digits alone are not enough: a number of 20 nines does not fit in 64 bits, and toLongLong
    // reports that through ok.
    bool ok = false;
    const qint64 nummer = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const QVariant n = db.SelectValue(
        QStringLiteral("SELECT COUNT(*) AS n FROM fcthfdHo WHERE Nummer = ?"), {nummer});
    if (n.toLongLong() == 0)
        return std::nullopt;
    return nummer;
}

namespace
{

// A copy is found by status and invoice number alone; its date limit and order number are ignored.
// In a normal run the conditions add up, so an order chosen by number is still left out when its
// delivery date lies after ordersTm.
rix::db::Filter hostrelSelectie(rix::db::Database& db, const HostrelFactuurParameters& p)
{
    if (p.kopie)
        return F(QStringLiteral("Status")) >= 3 &&
               F(QStringLiteral("FactuurNummer")) == p.kopieNummer;
    rix::db::Filter selectie = F(QStringLiteral("Status")) == 2;
    if (p.ordersTm)
        selectie = selectie && F(QStringLiteral("Afleverdatum")) <= *p.ordersTm;
    if (const auto nummer = HostrelOrderNummer(db, p.orderNummer))
        selectie = selectie && F(QStringLiteral("Nummer")) == *nummer;
    return selectie;
}

// Reads the order headers first, then collects their order and debtor numbers to fetch the lines,
// debtors and direct-debit accounts in batches, and joins these per invoice. The headers come in
// order of Nummer, and bereken later hands out invoice numbers in that same sequence.
QList<HostrelFactuur> leesHostrelFacturen(rix::db::Database& db, const HostrelFactuurParameters& p,
                                          const rix::db::Filter& selectie)
{
    QList<HostrelFactuur> facturen;
    QList<qint64> nummers;
    for (const HostrelRij& k :
         leesRijen(db, QStringLiteral("fcthfdHo"), selectie, QStringLiteral("Nummer"))) {
        HostrelFactuur f;
        f.kop = k;
        f.koers = k.getal(QStringLiteral("ValutaVerkoopKoers"));
        f.per = k.getal(QStringLiteral("ValutaPer"));
        nummers << k.geheel(QStringLiteral("Nummer"));
        facturen << f;
    }
    if (facturen.isEmpty())
        return facturen;
    std::map<qint64, QList<HostrelRegel>> regels = leesRegels(db, nummers);
    // Each article once, with its invoicing data.
    std::map<qint64, HostrelFactuurArtikel> artikelen;
    // The left join keeps an article that has no AanvArt row. It counts as found but has a blank
    // revenue account, so boekRegels reports the missing account and not a missing article.
    rix::db::Statement leesArtikel(
        db,
        QStringLiteral("SELECT art.Kode, art.ArtikelGroepKode, v.OmzetRek, v.InkoopPrijs FROM art "
                       "LEFT JOIN AanvArt v ON v.Kode = art.Kode WHERE art.Kode = ?"),
        QStringLiteral("art"));
    // An article that does not exist is remembered too, with gevonden false, so it is queried
    // once. The reference stays valid because a std::map does not move its elements when others
    // are added.
    auto artikel = [&](qint64 kode) -> const HostrelFactuurArtikel& {
        auto it = artikelen.find(kode);
        if (it != artikelen.end())
            return it->second;
        HostrelFactuurArtikel a;
        leesArtikel.exec({kode});
        if (leesArtikel.next()) {
            a.gevonden = true;
            a.kode = leesArtikel.value(0).toLongLong();
            a.groep = leesArtikel.value(1).toString().trimmed();
            a.omzetRek = leesArtikel.value(2).toString().trimmed();
            a.inkoopPrijs = leesArtikel.money(3);
        }
        // The same prepared statement serves the next article, so its result is closed before it
        // is executed again.
        leesArtikel.finish();
        return artikelen.emplace(kode, a).first->second;
    };
    std::set<qint64> debiteurNummers;
    for (const HostrelFactuur& f : facturen)
        debiteurNummers.insert(f.kop.geheel(QStringLiteral("DebiteurNummer")));
    const std::map<qint64, HostrelRij> debiteuren = leesDebiteuren(db, debiteurNummers);
    const std::map<qint64, QString> incasso = leesIncasso(db, debiteurNummers);
    for (HostrelFactuur& f : facturen) {
        // taken, not shared: the lines are completed in place below
        if (const auto it = regels.find(f.kop.geheel(QStringLiteral("Nummer"))); it != regels.end())
            f.regels = std::move(it->second);
        for (HostrelRegel& regel : f.regels) {
            if (regel.artikelNummer)
                regel.artikel = artikel(*regel.artikelNummer);
        }
        // Without a match the debtor row stays empty, so the debtor does not count as liable for
        // VAT and the company's counter account is used.
        if (const auto d = debiteuren.find(f.kop.geheel(QStringLiteral("DebiteurNummer")));
            d != debiteuren.end())
            f.debiteur = d->second;
        if (const auto i = incasso.find(f.kop.geheel(QStringLiteral("DebiteurNummer")));
            i != incasso.end())
            f.incassoRekening = i->second;
        HostrelTarieven t;
        // A reverse-charged order carries no VAT, whatever rates it holds.
        if (!f.btwVerlegd()) {
            t.btwHoog = f.kop.getal(QStringLiteral("BTWHoog"));
            t.btwLaag = f.kop.getal(QStringLiteral("BTWLaag"));
        }
        t.kredietBeperking = f.kop.getal(QStringLiteral("KredietBeperking"));
        t.btwPlichtig = f.btwPlichtig();
        // Built after the debtor has been attached, because btwPlichtig reads the debtor row, and
        // before the lines are added, because the rates go in through the constructor.
        f.totalen = HostrelTotalen(t);
        for (const HostrelRegel& r : f.regels)
            if (r.artikelRegel())
                f.totalen.voegToe(r.bedrag, r.btwKode);
        // A copy shows the number and date it was invoiced with. In a numbered run both are
        // assigned by bereken.
        if (p.kopie) {
            f.factuurNummer = f.kop.geheel(QStringLiteral("FactuurNummer"));
            f.datum = f.kop.waarde(QStringLiteral("FactuurDatum")).toDate();
        }
    }
    return facturen;
}

} // namespace

// Builds the selection and reads it in one step, which is how the frame reads a copy.
QList<HostrelFactuur> leesHostrelFacturen(rix::db::Database& db, const HostrelFactuurParameters& p)
{
    return leesHostrelFacturen(db, p, hostrelSelectie(db, p));
}

namespace
{

// Hostrel's invoices on the run frame: one per order of fcthfdHo, numbered, dated and posted
// from the plan.
class HostrelFrame : public rix::invoicing::FactuurRunVariant
{
public:
    // The frame keeps a reference, so the plan must outlive it, and the results are found in the
    // caller's plan afterwards.
    explicit HostrelFrame(HostrelPlan& plan) : plan_(plan) {}
    QString kopTabel() const override { return QStringLiteral("fcthfdHo"); }
    QString regelTabel() const override { return QStringLiteral("fctrglHo"); }
    rix::db::Filter selectie(rix::db::Database& db,
                             const rix::invoicing::FactuurRunParameters&) override
    {
        // The frame's own parameters are ignored in favour of plan_.p, the copy in which nieuwPlan
        // has settled the invoice date.
        return hostrelSelectie(db, plan_.p);
    }
    void lees(rix::db::Database& db, const rix::db::Filter& selectie) override
    {
        plan_.facturen = leesHostrelFacturen(db, plan_.p, selectie);
    }
    void leesKopie(rix::db::Database& db, const rix::invoicing::FactuurRunParameters&) override
    {
        plan_.facturen = leesHostrelFacturen(db, plan_.p);
    }
    bool leeg() const override { return plan_.facturen.isEmpty(); }
    QList<qint64> gelezen() const override
    {
        QList<qint64> l;
        for (const HostrelFactuur& f : plan_.facturen)
            l << f.kop.geheel(QStringLiteral("Nummer"));
        return l;
    }
    QStringList bereken(rix::db::Database&, qint64 teller, bool nummeren) override
    {
        // The VAT rates are checked in every run; numbers and postings follow only when nummeren
        // is set.
        plan_.teller = teller;
        // The VAT rates these orders need and the company lacks, named with the postings'
        // failures.
        rix::invoicing::BenodigdeInstellingen nodig;
        for (const HostrelFactuur& f : plan_.facturen) {
            // A reverse-charged order is treated as not liable, in line with its totals, where the
            // rates are left out.
            const bool plichtig = f.btwPlichtig() && !f.btwVerlegd();
            // compare returns 0 for equal texts, so code L in either case takes the else branch
            // and gets BTWLaag, and any other code gets BTWHoog.
            for (const HostrelRegel& r : f.regels)
                if (r.artikelRegel())
                    nodig.regel(
                        plichtig, r.btwKode,
                        f.kop.getal(r.btwKode.compare(QLatin1String("L"), Qt::CaseInsensitive)
                                        ? QStringLiteral("BTWHoog")
                                        : QStringLiteral("BTWLaag")));
        }
        if (const QString tarieven = nodig.ontbrekend(); !tarieven.isEmpty())
            plan_.fouten << tarieven;
        // Without numbering no ledger or debtor rows are built, but missing VAT rates are still
        // returned.
        if (!nummeren)
            return plan_.fouten;
        // The counter holds the number before the first new one, since it is raised before use:
        // with teller 1000 the first invoice becomes 1001.
        qint64 nummer = teller;
        for (HostrelFactuur& f : plan_.facturen) {
            f.factuurNummer = ++nummer;
            f.datum = plan_.p.factuurDatum;
            // Number and date are set first, because boekFactuur copies the invoice number into
            // the debtor row.
            boekRegels(plan_, f);
            boekFactuur(plan_, f);
        }
        // An article without a revenue account on ten lines would give the same text ten times;
        // one is kept.
        plan_.fouten.removeDuplicates();
        return plan_.fouten;
    }
    rix::report::PageDocument document() override
    {
        return hostrelFactuurDocument(plan_, LeesHostrelSlotregel());
    }
    // Links each order to its invoice number. It relies on bereken having assigned the numbers,
    // and gives an empty list for a plan that does not number.
    QList<rix::invoicing::OrderNummering> nummering() const override
    {
        QList<rix::invoicing::OrderNummering> l;
        if (!plan_.nummeren())
            return l;
        for (const HostrelFactuur& f : plan_.facturen)
            l << rix::invoicing::OrderNummering{
                f.kop.geheel(QStringLiteral("Nummer")), f.factuurNummer, 2, {}};
        return l;
    }
    // nieuwPlan has replaced an invalid date by today, so the orders get the same date as the
    // postings.
    std::optional<QDate> factuurDatum() const override { return plan_.p.factuurDatum; }
    void pasToe(rix::db::Database& db) override
    {
        // The rows are applied from a copy, so the plan keeps the rows it was computed with.
        rix::invoicing::DoorboekRijen rijen = plan_.rijen;
        rijen.pasToe(db);
    }
    // A run that selects nothing ends without a word.
    rix::invoicing::ZonderOrders zonderOrders(rix::db::Database&, QString&) override
    {
        return rix::invoicing::ZonderOrders::Stoppen;
    }

private:
    HostrelPlan& plan_;
};

HostrelPlan nieuwPlan(const HostrelFactuurParameters& p)
{
    HostrelPlan plan;
    plan.p = p;
    // One date for the numbered orders and every posting: the typed one, else today.
    if (!plan.p.factuurDatum.isValid())
        plan.p.factuurDatum = rix::sys::Clock::today();
    // Without a company a default one is used. The two-argument HostrelFactuurRun fills it in
    // beforehand; callers of the other functions supply it themselves.
    plan.bedrijf = p.bedrijf.value_or(HostrelBedrijf());
    return plan;
}

} // namespace

// Returns the plan to the caller, who can inspect the invoices, rows and failures before giving it
// to pasHostrelPlanToe in a separate call.
HostrelPlan HostrelFactuurPlan(rix::db::Database& db, const HostrelFactuurParameters& p)
{
    return rix::invoicing::leesPlan<HostrelFrame>(db, nieuwPlan(p));
}

void pasHostrelPlanToe(rix::db::Database& db, const HostrelPlan& plan)
{
    rix::invoicing::pasPlanToe<HostrelFrame>(db, plan);
}

QList<qint64> HostrelFactuurRun(rix::db::Database& db, const HostrelFactuurParameters& p,
                                const rix::invoicing::RunVragen& vragen)
{
    // The plan is declared before the frame that refers to it, so it is also destroyed after it.
    HostrelPlan plan = nieuwPlan(p);
    HostrelFrame frame(plan);
    // the refusal and the question take the parameters as typed
    return rix::invoicing::voerFactuurRunUit(db, p, frame, vragen);
}

} // namespace rix::clients::offers

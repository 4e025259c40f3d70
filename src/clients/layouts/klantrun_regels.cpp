/*
 * Fits a client variant into the shared invoice run. KlantFrame answers the run's callbacks from
 * one KlantPlan and one KlantRunVariant: it reads the orders into the plan, lets the variant
 * compute on it, and applies the plan's rows before moving orders to history. KlantRun does this
 * in one go, while leesKlantPlanOrders and pasKlantPlanToe offer reading and applying as separate
 * steps on a plan the caller keeps between them. The remaining functions make the progress and
 * result texts.
 */
#include "clients/layouts/klantrun_regels.h"

#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/sys/formats.h"

#include <algorithm>
#include <cmath>

namespace rix::clients::layouts
{

using rix::db::F;
using rix::invoicing::OrderNummering;
using rix::invoicing::ZonderOrders;

namespace
{

// The VAT rates these orders need and the company lacks; the accounts are the postings' own
// "FOUT! ..." texts.
QString ontbrekendeTarieven(const KlantPlan& plan, const KlantRunVariant& v)
{
    rix::invoicing::BenodigdeInstellingen nodig;
    const KlantBedrijf& b = plan.bedrijf;
    for (const KlantOrder& o : plan.orders) {
        // A "J" in either case makes the debtor liable; another value, or none, does not.
        const bool plichtig = o.debiteur.tekst(QStringLiteral("BTW-plichtig"))
                                  .compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
        // The variant decides whether the rates come from the company or from the order's own
        // header, so one run can meet different rates per order.
        const double hoog =
            v.tarievenVanBedrijf() ? b.tariefHoog : o.kop.getal(QStringLiteral("BTWHoog"));
        const double laag =
            v.tarievenVanBedrijf() ? b.tariefLaag : o.kop.getal(QStringLiteral("BTWLaag"));
        for (const KlantRegel& r : o.regels) {
            if (!r.rij.leeg(QStringLiteral("IsTekst")))
                continue;
            const QString klasse = r.rij.tekst(QStringLiteral("BTWKode"));
            // compare gives 0 on a match, so "L" or "l" takes the low rate and any other code, an
            // empty one included, the high rate.
            nodig.regel(plichtig, klasse,
                        klasse.compare(QLatin1String("L"), Qt::CaseInsensitive) ? hoog : laag);
        }
    }
    return nodig.ontbrekend();
}

// A client variant on the run frame: the orders of facthfd read whole, the variant's
// computation and layout, and the history move after the rows.
class KlantFrame : public rix::invoicing::FactuurRunVariant
{
public:
    // Both are held by reference and the frame keeps nothing of its own. They must outlive it, and
    // a new frame on the same plan carries on where an earlier step stopped.
    KlantFrame(KlantPlan& plan, KlantRunVariant& v) : plan_(plan), v_(v) {}
    QString kopTabel() const override { return QStringLiteral("facthfd"); }
    QString regelTabel() const override { return QStringLiteral("factrgl"); }
    rix::db::Filter selectie(rix::db::Database&,
                             const rix::invoicing::FactuurRunParameters& p) override
    {
        // The parameters can only narrow the variant's own selection. The end date itself is
        // included.
        rix::db::Filter s = v_.statusSelectie();
        if (p.ordersTm)
            s = s && F("Afleverdatum") <= *p.ordersTm;
        if (!p.extra.IsEmpty())
            s = s && p.extra;
        return s;
    }
    void lees(rix::db::Database& db, const rix::db::Filter& selectie) override
    {
        plan_.orders = leesKlantOrders(db, selectie);
    }
    void leesKopie(rix::db::Database& db, const rix::invoicing::FactuurRunParameters& p) override
    {
        // A copy is found by invoice number among orders of status 3 or higher, in the current or
        // the history tables. It is computed here directly, so the rate check in bereken below is
        // not part of this path.
        plan_.orders = leesKlantOrders(db, F("Status") >= 3 && F("FactuurNummer") == p.kopieNummer,
                                       plan_.p.kopieUitHistorie);
        v_.bereken(plan_);
    }
    bool leeg() const override { return plan_.orders.isEmpty(); }
    QList<qint64> gelezen() const override
    {
        QList<qint64> l;
        l.reserve(plan_.orders.size());
        for (const KlantOrder& o : plan_.orders)
            l << o.kop.geheel(QStringLiteral("Nummer"));
        return l;
    }
    QStringList bereken(rix::db::Database&, qint64 teller, bool nummeren) override
    {
        // The counter must be in the plan before the variant computes. Missing rates are reported
        // first and in either case; the plan's own errors are added after the computation and only
        // when the run numbers its invoices.
        plan_.teller = teller;
        QStringList fouten;
        if (const QString tarieven = ontbrekendeTarieven(plan_, v_); !tarieven.isEmpty())
            fouten << tarieven;
        v_.bereken(plan_);
        if (nummeren)
            fouten << plan_.fouten;
        return fouten;
    }
    rix::report::PageDocument document() override { return v_.document(plan_); }
    QList<OrderNummering> nummering() const override
    {
        QList<OrderNummering> l;
        l.reserve(plan_.nummering.size());
        for (const KlantNummering& n : plan_.nummering)
            l << OrderNummering{n.orderNummer, n.factuurNummer, n.status, {}};
        return l;
    }
    int verwerktStatus() const override { return v_.verwerktStatus(); }
    std::optional<QDate> factuurDatum() const override
    {
        if (v_.factuurDatumZetten())
            return plan_.p.factuurDatum;
        return std::nullopt;
    }
    void pasToe(rix::db::Database& db) override
    {
        // The move comes last: the rows and the variant's extra changes are applied while the
        // orders have not yet gone to history.
        plan_.rijen.pasToe(db);
        v_.pasToeExtra(db, plan_);
        verplaats(db);
    }
    void naToepassing() override
    {
        if (v_.naarHistorie())
            v_.voortgangKlaar();
    }
    ZonderOrders zonderOrders(rix::db::Database& db, QString& melding) override
    {
        // A run that is not final, or a variant that does not want the question, stops here
        // without looking for orders left behind.
        if (!plan_.definitief() || !v_.vraagZonderOrders())
            return ZonderOrders::Stoppen;
        // nothing to invoice and nothing to move: no question that would do nothing
        if (v_.achtergebleven(db).isEmpty())
            return FactuurRunVariant::zonderOrders(db, melding);
        return ZonderOrders::Vragen;
    }
    QString naLegeRun() const override
    {
        // the run only moved what an earlier run left behind: say what
        QStringList verplaatst;
        for (int n : v_.verplaatst())
            verplaatst << QString::number(n);
        return verplaatstTekst(verplaatst);
    }
    QString afgebroken(const QString& fouten) const override { return v_.afgebroken(fouten); }

private:
    // Moved in steps of at most a fiftieth of the headers: a small run shows each header, a
    // large one does not pay a statement round per header.
    void verplaats(rix::db::Database& db)
    {
        const qsizetype aantal = v_.naarHistorie() ? plan_.nummering.size() : 0;
        if (aantal == 0)
            return;
        // 30 headers move one at a time, 120 in 60 steps of two, 1000 in 50 steps of twenty. The
        // lower bound of one keeps the loop advancing below 50 headers.
        const qsizetype stap = std::max<qsizetype>(1, aantal / 50);
        rix::invoicing::FactuurHistorie historie(db);
        // In order number order: the move then walks the tables' keys in order rather than
        // debtor by debtor, which the engine does markedly faster.
        QList<int> alle;
        alle.reserve(aantal);
        for (const KlantNummering& n : plan_.nummering)
            alle << int(n.orderNummer);
        std::sort(alle.begin(), alle.end());
        for (qsizetype i = 0; i < aantal; i += stap) {
            const qsizetype tot = std::min(aantal, i + stap);
            // Shown before the step is carried out, so 100 appears while the last orders are still
            // being moved. The last step is cut to what is left, so the figure ends at exactly
            // 100.
            v_.voortgang(100.0 * double(tot) / double(aantal));
            historie.verplaats(alle.mid(i, tot - i));
        }
    }

    KlantPlan& plan_;
    KlantRunVariant& v_;
};

} // namespace

QString KlantRunVariant::afgebroken(const QString& fouten) const
{
    return fouten + u'\r' + rix::invoicing::nietVerwerktTekst();
}

QString historieVoortgangTekst(double percentage)
{
    // Three significant digits, shown with two decimals.
    double p = percentage;
    // The logarithm needs a positive value; zero skips the rounding. 66.6667 has its first digit
    // in the tens, so orde is 10 and p becomes 66.7; 3.3333 gets orde 100 and becomes 3.33.
    if (p > 0) {
        const double orde = std::pow(10.0, 2 - std::floor(std::log10(p)));
        p = std::round(p * orde) / orde;
    }
    return QStringLiteral("Bezig bijwerken historische bestanden: ") +
           rix::sys::formatFloat(QStringLiteral("0.00"), p) + u'%';
}

QString historieKlaarTekst()
{
    return QStringLiteral("Bezig bijwerken historische bestanden: 100%");
}

QString verplaatstTekst(const QStringList& orders)
{
    // Without moved orders the plain text about no orders is enough, so callers need not test the
    // list first.
    if (orders.isEmpty())
        return rix::invoicing::geenOrdersTekst();
    return rix::invoicing::geenOrdersTekst() +
           QStringLiteral("\rDe al gefactureerde orders %1 zijn naar de factuurhistorie "
                          "verplaatst.")
               .arg(orders.join(QStringLiteral(", ")));
}

void leesKlantPlanOrders(rix::db::Database& db, KlantPlan& plan, const rix::db::Filter& selectie)
{
    plan.standen =
        rix::invoicing::OrderStanden(QStringLiteral("facthfd"), QStringLiteral("factrgl"));
    // The orders are read inside the callback of Lees, on the same selection. The plan keeps the
    // resulting standen, which pasKlantPlanToe later hands to the run.
    plan.standen.Lees(db, selectie, [&] { plan.orders = leesKlantOrders(db, selectie); });
}

void pasKlantPlanToe(rix::db::Database& db, KlantPlan& plan, KlantRunVariant& v)
{
    // Expects a plan already read and computed, with its counter and standen filled.
    KlantFrame frame(plan, v);
    rix::invoicing::pasFactuurRunToe(db, {plan.teller, plan.standen, {}}, frame);
    // Reached only when applying returned normally; after an exception the variant gets no
    // completion message.
    frame.naToepassing();
}

QList<qint64> KlantRun(rix::db::Database& db, const KlantRunParameters& p, KlantRunVariant& v,
                       const rix::invoicing::RunVragen& vragen)
{
    KlantPlan plan;
    plan.p = p;
    // Without a company in the parameters the plan works with empty settings.
    plan.bedrijf = p.bedrijf.value_or(KlantBedrijf());
    // Being final is tested first, so a plan that is not final is titled as a concept even when a
    // copy was asked for.
    plan.titel = !plan.definitief() ? QStringLiteral("CONCEPT FAKTUUR")
                 : p.kopie          ? QStringLiteral("KOPIE FAKTUUR")
                                    : QStringLiteral("FAKTUUR");
    KlantFrame frame(plan, v);
    return rix::invoicing::voerFactuurRunUit(db, p, frame, vragen);
}

} // namespace rix::clients::layouts

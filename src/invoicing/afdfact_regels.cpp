#include "invoicing/afdfact_regels.h"

#include "invoicing/benodigdeinstellingen.h"
#include "invoicing/debiteurfaktuurgegevens.h"
#include "invoicing/factuurhistorie.h"
#include "invoicing/prtfact.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/clock.h"

#include <QHash>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace rix::invoicing
{

using rix::db::F;

namespace
{

QHash<QString, FactuurLayout>& layouts()
{
    static QHash<QString, FactuurLayout> l;
    return l;
}

QHash<QString, FactuurRunDienst>& runs()
{
    static QHash<QString, FactuurRunDienst> r;
    return r;
}

// The VAT rates these invoices need and lack; the rates of an order typed while the company's
// were empty are taken from the company now.
QString ontbrekendeTarieven(QList<FactuurGegevens>& facturen, const FactuurBedrijf& bedrijf)
{
    BenodigdeInstellingen nodig;
    for (FactuurGegevens& g : facturen) {
        if (g.kop.btwHoog == 0)
            g.kop.btwHoog = bedrijf.tariefHoog;
        if (g.kop.btwLaag == 0)
            g.kop.btwLaag = bedrijf.tariefLaag;
        for (const FactuurRegel& r : g.regels)
            if (r.isTekst.trimmed().isEmpty())
                nodig.regel(g.kop.btwPlichtig, r.btwKode,
                            r.btwKode.trimmed().compare(QLatin1String("L"), Qt::CaseInsensitive)
                                ? g.kop.btwHoog
                                : g.kop.btwLaag);
    }
    return nodig.ontbrekend();
}

// A debtor who pays by direct debit has its invoice collected from its account, as the client
// layouts mark it.
void incasso(rix::db::Database& db, DoorbDebRij& d, QHash<int, std::optional<QString>>& rekeningen)
{
    auto it = rekeningen.constFind(d.debnr);
    if (it == rekeningen.constEnd())
        it = rekeningen.insert(d.debnr, DebiteurFaktuurGegevens::IncassoRekening(db, d.debnr));
    if (!*it)
        return;
    d.kodeInk = QStringLiteral("J");
    d.bankInk = **it;
}

// Memory a run has done with goes back to the system: the pages still to come are laid out
// in blocks of their own and would not reuse it.
void geefTerug()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The standard invoice: one per order of facthfd, laid out by the variant's layout.
class StandaardRun : public FactuurRunVariant
{
public:
    StandaardRun(const FactuurRunParameters& p, FactuurLayout layout, bool tweede)
        : p_(p), layout_(std::move(layout)), tweede_(tweede)
    {
        invoer_.modus = p.modus;
        invoer_.kopie = p.kopie;
        invoer_.bedrijf = p.bedrijf.value_or(FactuurBedrijf());
        invoer_.bedrijfsNummer = p.bedrijfsNummer;
        invoer_.afdrukDatum = rix::sys::Clock::today();
        invoer_.factuurDatum = p.factuurDatum;
    }
    QString kopTabel() const override { return QStringLiteral("facthfd"); }
    QString regelTabel() const override { return QStringLiteral("factrgl"); }
    rix::db::Filter selectie(rix::db::Database&, const FactuurRunParameters& p) override
    {
        rix::db::Filter s = F("Status") == 2;
        // A typed invoice has no delivery date: it is ready at once.
        if (p.ordersTm)
            s = s && (F("Afleverdatum").IsNull() || F("Afleverdatum") <= *p.ordersTm);
        if (!p.extra.IsEmpty())
            s = s && p.extra;
        return s;
    }
    void lees(rix::db::Database& db, const rix::db::Filter& selectie) override
    {
        invoer_.db = &db;
        gelezen_ = leesFacturen(db, selectie);
        for (const FactuurGegevens& g : gelezen_)
            orders_ << g.kop.nummer;
    }
    void leesKopie(rix::db::Database& db, const FactuurRunParameters& p) override
    {
        invoer_.db = &db;
        for (const FactuurGegevens& g :
             leesFacturen(db, F("Status") >= 3 && F("FactuurNummer") == p.kopieNummer, tweede_)) {
            invoer_.facturen << FactuurBerekening::Bereken(g.kop, g.regels, invoer_.bedrijf);
            orders_ << g.kop.nummer;
        }
    }
    bool leeg() const override { return orders_.isEmpty(); }
    QList<qint64> gelezen() const override { return orders_; }
    QStringList bereken(rix::db::Database& db, qint64 teller, bool nummeren) override
    {
        // What the company lacks is named at once: the rates, and the accounts the postings
        // need.
        QStringList fouten;
        if (const QString tarieven = ontbrekendeTarieven(gelezen_, invoer_.bedrijf);
            !tarieven.isEmpty())
            fouten << tarieven;
        const FactuurBoeking boeking{p_.factuurDatum, p_.periode, p_.boekjaar, p_.dagboek};
        QHash<int, std::optional<QString>> incassoRekeningen;
        qint64 nummer = teller;
        QVariantMap tarieven;
        invoer_.facturen.reserve(gelezen_.size());
        nummering_.reserve(nummeren ? gelezen_.size() : 0);
        for (const FactuurGegevens& g : gelezen_) {
            if (!nummeren) {
                invoer_.facturen << FactuurBerekening::Bereken(g.kop, g.regels, invoer_.bedrijf);
                continue;
            }
            FactuurKop kop = g.kop;
            kop.factuurNummer = ++nummer;
            BerekendeFactuur f =
                FactuurBerekening::Bereken(kop, g.regels, invoer_.bedrijf, boeking, nummer);
            incasso(db, f.debiteur, incassoRekeningen);
            fouten << f.fouten;
            if (f.fouten.isEmpty()) {
                FactuurBerekening::Boek(f, boeking, rijen_);
                f.posten = {}; // the writer holds them now
            }
            // The rates the invoice was made at stay with it (an order typed without them
            // took the company's); orders at the same rates share one map.
            if (tarieven.value(QStringLiteral("BTWHoog")) != QVariant(f.kop.btwHoog) ||
                tarieven.value(QStringLiteral("BTWLaag")) != QVariant(f.kop.btwLaag))
                tarieven = {{QStringLiteral("BTWHoog"), f.kop.btwHoog},
                            {QStringLiteral("BTWLaag"), f.kop.btwLaag}};
            nummering_ << OrderNummering{f.kop.nummer, f.kop.factuurNummer, 2, tarieven};
            invoer_.facturen << std::move(f);
        }
        gelezen_ = {};
        geefTerug();
        return fouten;
    }
    // The invoices are printed once: what is applied is in the rows and the numbering.
    rix::report::PageDocument document() override
    {
        invoer_.uitgeprint = [this](qsizetype i) {
            BerekendeFactuur& f = invoer_.facturen[i];
            f.regels = {};
            f.regelBedragen = {};
            // The lines of invoices read one after another lie together: what they leave
            // goes back now and then.
            if (i % 1024 == 1023)
                geefTerug();
        };
        rix::report::PageDocument doc = layout_(invoer_);
        invoer_.uitgeprint = {};
        invoer_.facturen = {};
        return doc;
    }
    QList<OrderNummering> nummering() const override { return nummering_; }
    void pasToe(rix::db::Database& db) override
    {
        rijen_.pasToe(db);
        if (!tweede_)
            return;
        // An invoiced order an earlier run left behind goes along: its row is held first, so a
        // run of another workstation moving it at the same time is waited for, not moved twice.
        db.Execute(QStringLiteral("UPDATE facthfd SET Status = Status WHERE Status = 3"));
        QList<int> nummers;
        rix::db::Statement q(db, QStringLiteral("SELECT Nummer FROM facthfd WHERE Status = 3"),
                             QStringLiteral("facthfd"));
        for (q.exec(); q.next();)
            nummers << q.value(0).toInt();
        q.finish();
        FactuurHistorie::Verplaats(db, nummers);
    }
    // Variant "2" keeps its invoices in the history and prints even an empty selection.
    ZonderOrders zonderOrders(rix::db::Database& db, QString& melding) override
    {
        if (tweede_)
            return ZonderOrders::Afdrukken;
        return FactuurRunVariant::zonderOrders(db, melding);
    }

private:
    FactuurRunParameters p_;
    FactuurLayout layout_;
    bool tweede_;
    FactuurLayoutInvoer invoer_;
    QList<FactuurGegevens> gelezen_;
    QList<qint64> orders_;
    QList<OrderNummering> nummering_;
    DoorboekRijen rijen_;
};

} // namespace

void RegistreerFactuurLayout(const QString& variantKode, FactuurLayout layout)
{
    layouts().insert(variantKode.trimmed(), std::move(layout));
}

void RegistreerFactuurRun(const QString& variantKode, FactuurRunDienst run)
{
    if (run)
        runs().insert(variantKode.trimmed(), std::move(run));
    else
        runs().remove(variantKode.trimmed());
}

FactuurLayout factuurLayout(const QString& variantKode)
{
    const QString k = variantKode.trimmed();
    if (auto it = layouts().constFind(k); it != layouts().constEnd())
        return *it;
    if (k == QLatin1String("1"))
        return TQuickReportFactuur;
    return {};
}

QString factuurnummersGebruiktTekst()
{
    return QStringLiteral("De factuurnummers zijn intussen door een ander werkstation gebruikt. "
                          "De facturen zijn NIET verwerkt.");
}

QString geenOrdersTekst()
{
    return QStringLiteral("Er zijn geen orders om te factureren.");
}

QList<qint64> FactuurRun(rix::db::Database& db, const FactuurRunParameters& p,
                         const RunVragen& vragen)
{
    const QString variant =
        p.variantKode.trimmed().isEmpty() ? QStringLiteral("1") : p.variantKode.trimmed();
    if (const auto eigen = runs().constFind(variant); eigen != runs().constEnd())
        return (*eigen)(db, p, vragen);
    FactuurLayout layout = factuurLayout(variant);
    if (!layout)
        return {};
    StandaardRun run(p, std::move(layout), variant == QLatin1String("2"));
    return voerFactuurRunUit(db, p, run, vragen);
}

} // namespace rix::invoicing

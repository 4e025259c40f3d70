#include "clients/layouts/klantrun_regels.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/factuurselectie.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/sys/formats.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <cmath>

namespace rix::clients::layouts
{

using rix::db::F;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{

const QString nietVerwerkt = QStringLiteral("De facturen zijn NIET verwerkt.");
const QString venster = QStringLiteral("Afdrukken facturen");

// The VAT rates these orders need and the company lacks; the accounts are the postings' own
// "FOUT! ..." texts.
QString ontbrekendeTarieven(const KlantPlan& plan, const KlantRunVariant& v)
{
    rix::invoicing::BenodigdeInstellingen nodig;
    const KlantBedrijf& b = plan.bedrijf;
    for (const KlantOrder& o : plan.orders) {
        const bool plichtig = o.debiteur.tekst(QStringLiteral("BTW-plichtig"))
                                  .compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
        const double hoog =
            v.tarievenVanBedrijf() ? b.btwHoog : o.kop.getal(QStringLiteral("BTWHoog"));
        const double laag =
            v.tarievenVanBedrijf() ? b.btwLaag : o.kop.getal(QStringLiteral("BTWLaag"));
        for (const KlantRegel& r : o.regels) {
            if (!r.rij.leeg(QStringLiteral("IsTekst")))
                continue;
            const QString klasse = r.rij.tekst(QStringLiteral("BTWKode"));
            nodig.regel(plichtig, klasse,
                        klasse.compare(QLatin1String("L"), Qt::CaseInsensitive) ? hoog : laag);
        }
    }
    return nodig.ontbrekend();
}

} // namespace

qint64 KlantPlan::laatsteNummer() const
{
    qint64 l = teller;
    for (const KlantNummering& n : nummering)
        l = std::max(l, n.factuurNummer);
    return l;
}

QString KlantRunVariant::afgebroken(const QString& fouten) const
{
    return fouten + u'\r' + nietVerwerkt;
}

QString historieVoortgangTekst(double percentage)
{
    // Three significant digits, shown with two decimals.
    double p = percentage;
    if (p > 0) {
        const double orde = std::pow(10.0, 2 - std::floor(std::log10(p)));
        p = std::round(p * orde) / orde;
    }
    return QStringLiteral("Bezig bijwerken historische bestanden: ") +
           rix::sys::formatFloat(QStringLiteral("0.00"), p) + u'%';
}

void leesKlantPlanOrders(rix::db::Database& db, KlantPlan& plan, const rix::db::Filter& selectie)
{
    plan.standen =
        rix::invoicing::OrderStanden(QStringLiteral("facthfd"), QStringLiteral("factrgl"));
    plan.standen.Lees(db, selectie, [&] { plan.orders = leesKlantOrders(db, selectie); });
}

void pasKlantPlanToe(rix::db::Database& db, KlantPlan& plan, KlantRunVariant& v)
{
    rix::db::Transaction t(db);
    const qint64 laatste = plan.laatsteNummer();
    if (laatste != plan.teller &&
        !rix::invoicing::FaktuurTellers::ZetLaatsteFactuurNummer(db, plan.teller, laatste))
        throw rix::db::DatabaseError(rix::invoicing::factuurnummersGebruiktTekst());
    // What was printed is what is stored: an order another workstation changed or invoiced
    // meanwhile stops the run.
    QList<qint64> gelezen;
    gelezen.reserve(plan.orders.size());
    for (const KlantOrder& o : plan.orders)
        gelezen << o.kop.geheel(QStringLiteral("Nummer"));
    plan.standen.Controleer(db, gelezen);
    // One statement per invoice for its orders.
    for (qsizetype i = 0; i < plan.nummering.size();) {
        const KlantNummering& eerste = plan.nummering[i];
        QStringList plaatsen;
        QVariantList binds{eerste.factuurNummer};
        if (v.factuurDatumZetten())
            binds << rix::sys::dateToIso(plan.p.factuurDatum);
        binds << v.verwerktStatus() << eerste.status;
        qsizetype j = i;
        for (; j < plan.nummering.size() && plaatsen.size() < 500 &&
               plan.nummering[j].factuurNummer == eerste.factuurNummer &&
               plan.nummering[j].status == eerste.status;
             ++j) {
            plaatsen << QStringLiteral("?");
            binds << plan.nummering[j].orderNummer;
        }
        if (db.Execute(
                QStringLiteral("UPDATE facthfd SET FactuurNummer = ?, %1Status = ? "
                               "WHERE Status = ? AND Nummer IN (%2)")
                    .arg(v.factuurDatumZetten() ? QStringLiteral("FactuurDatum = ?, ") : QString(),
                         plaatsen.join(u',')),
                binds) != j - i)
            throw rix::invoicing::OrderGewijzigd(eerste.orderNummer);
        i = j;
    }
    plan.rijen.pasToe(db);
    v.pasToeExtra(db, plan);
    // Moved in steps of at most a fiftieth of the headers: a small run shows each header, a
    // large one does not pay a statement round per header.
    const qsizetype aantal = v.naarHistorie() ? plan.nummering.size() : 0;
    const qsizetype stap = std::max<qsizetype>(1, aantal / 50);
    std::optional<rix::invoicing::FactuurHistorie> historie;
    if (aantal > 0)
        historie.emplace(db);
    // In order number order: the move then walks the tables' keys in order rather than
    // debtor by debtor, which the engine does markedly faster.
    QList<int> alle;
    alle.reserve(aantal);
    for (qsizetype j = 0; j < aantal; ++j)
        alle << int(plan.nummering[j].orderNummer);
    std::sort(alle.begin(), alle.end());
    for (qsizetype i = 0; i < aantal; i += stap) {
        const qsizetype tot = std::min(aantal, i + stap);
        v.voortgang(100.0 * double(tot) / double(aantal));
        const QList<int> nummers = alle.mid(i, tot - i);
        historie->verplaats(nummers);
    }
    t.Commit();
    if (v.naarHistorie())
        v.voortgang(100);
}

QString verplaatstTekst(const QStringList& orders)
{
    if (orders.isEmpty())
        return rix::invoicing::geenOrdersTekst();
    return rix::invoicing::geenOrdersTekst() +
           QStringLiteral("\rDe al gefactureerde orders %1 zijn naar de factuurhistorie "
                          "verplaatst.")
               .arg(orders.join(QStringLiteral(", ")));
}

QList<qint64> KlantRun(rix::db::Database& db, const KlantRunParameters& p, KlantRunVariant& v)
{
    rix::ui::HourGlass zandloper;
    KlantPlan plan;
    plan.p = p;
    plan.bedrijf = p.bedrijf
                       ? *p.bedrijf
                       : KlantBedrijf::Lees(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer);
    const bool definitief = plan.definitief();
    plan.titel = !definitief ? QStringLiteral("CONCEPT FAKTUUR")
                 : p.kopie   ? QStringLiteral("KOPIE FAKTUUR")
                             : QStringLiteral("FAKTUUR");

    try {
        if (p.kopie) {
            plan.orders = leesKlantOrders(
                db, F("Status") >= 3 && F("FactuurNummer") == p.kopieNummer, p.kopieUitHistorie);
            v.bereken(plan);
            if (plan.orders.isEmpty())
                return {};
            const rix::report::PageDocument doc = v.document(plan);
            if (!definitief) {
                rix::report::output(doc, p.rapportGroep, venster, true);
                return {};
            }
            for (int i = 0; i < p.aantalKopien; ++i)
                if (rix::report::output(doc, p.rapportGroep, venster, p.naarScherm) !=
                    rix::report::PrintResult::Printed)
                    break;
            return {};
        }

        // Where the invoices are booked, before anything is read or printed.
        if (definitief) {
            const QStringList weigeringen =
                rix::dialogs::BoekingWeigeringen(p.periode, p.boekjaar, p.dagboek, p.factuurDatum);
            if (!weigeringen.isEmpty()) {
                MessageDlg(v.afgebroken(weigeringen.join(u'\r')), MsgType::Error);
                return {};
            }
        }
        rix::db::Filter selectie = v.statusSelectie();
        if (p.ordersTm)
            selectie = selectie && F("Afleverdatum") <= *p.ordersTm;
        if (!p.extra.IsEmpty())
            selectie = selectie && p.extra;
        // The counter before the orders: a run applied from here on is refused on the numbers.
        plan.teller = rix::invoicing::FaktuurTellers::Lees(db).laatsteFactuurNummer;
        if (definitief)
            leesKlantPlanOrders(db, plan, selectie);
        else
            plan.orders = leesKlantOrders(db, selectie);
        if (plan.orders.isEmpty() && !p.nietsTeFactureren.isEmpty()) {
            MessageDlg(p.nietsTeFactureren, MsgType::Information);
            return {};
        }
        const QString tarieven = ontbrekendeTarieven(plan, v);
        v.bereken(plan);
        // A missing rate or a posting that cannot be made stops the run before anything is
        // printed or asked, all named at once.
        QStringList fouten;
        if (!tarieven.isEmpty())
            fouten << tarieven;
        if (definitief)
            fouten << plan.fouten;
        if (!fouten.isEmpty()) {
            fouten.removeDuplicates();
            MessageDlg(definitief ? v.afgebroken(fouten.join(u'\r')) : fouten.join(u'\r'),
                       MsgType::Error);
            return {};
        }
        if (!plan.orders.isEmpty()) {
            const rix::report::PageDocument doc = v.document(plan);
            if (!definitief) {
                rix::report::output(doc, p.rapportGroep, venster, true);
                return {};
            }
            if (rix::report::output(doc, p.rapportGroep, venster, p.naarScherm) !=
                rix::report::PrintResult::Printed) {
                MessageDlg(nietVerwerkt, MsgType::Information);
                return {};
            }
        } else if (!definitief || !v.vraagZonderOrders()) {
            return {};
        } else if (v.achtergebleven(db).isEmpty()) {
            // nothing to invoice and nothing to move: no question that would do nothing
            MessageDlg(p.nietsTeFactureren.isEmpty() ? rix::invoicing::geenOrdersTekst()
                                                     : p.nietsTeFactureren,
                       MsgType::Information);
            return {};
        }
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        return {};
    }

    if (MessageDlg(QStringLiteral("Wilt u doorboeken?"), MsgType::Confirmation,
                   rix::ui::Buttons::YesNo) != rix::ui::Button::Yes) {
        MessageDlg(nietVerwerkt, MsgType::Information);
        return {};
    }
    try {
        pasKlantPlanToe(db, plan, v);
    } catch (const rix::invoicing::OrderGewijzigd& e) {
        MessageDlg(e.message(), MsgType::Error);
        return {};
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message() == rix::invoicing::factuurnummersGebruiktTekst()
                       ? e.message()
                       : v.afgebroken(e.message()),
                   MsgType::Error);
        return {};
    } catch (const std::exception& e) {
        MessageDlg(v.afgebroken(QString::fromUtf8(e.what())), MsgType::Error);
        return {};
    }
    if (plan.orders.isEmpty()) {
        // the run only moved what an earlier run left behind: say what
        QStringList verplaatst;
        for (int n : v.verplaatst())
            verplaatst << QString::number(n);
        MessageDlg(verplaatstTekst(verplaatst), MsgType::Information);
        return {};
    }
    QList<qint64> nummers;
    for (const KlantNummering& n : plan.nummering)
        if (!nummers.contains(n.factuurNummer))
            nummers << n.factuurNummer;
    return nummers;
}

} // namespace rix::clients::layouts

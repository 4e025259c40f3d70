#include "invoicing/afdfact_regels.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/factuurselectie.h"
#include "invoicing/benodigdeinstellingen.h"
#include "invoicing/debiteurfaktuurgegevens.h"
#include "invoicing/factuurhistorie.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/orderstanden.h"
#include "invoicing/prtfact.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/report/output.h"
#include "platform/report/printers.h"
#include "platform/sys/clock.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QHash>

namespace rix::invoicing
{

using rix::db::F;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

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

const QString nietVerwerkt = QStringLiteral("De facturen zijn NIET verwerkt.");

FactuurBedrijf bedrijfVan(rix::db::Database& db, const FactuurRunParameters& p)
{
    if (p.bedrijf)
        return *p.bedrijf;
    return FactuurBedrijf::Lees(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer, db);
}

// Numbers, status 3, the rows and (variant "2") the history move: one transaction.
void pasToe(rix::db::Database& db, qint64 teller, const QList<BerekendeFactuur>& facturen,
            DoorboekRijen& rijen, bool historie, const OrderStanden& standen)
{
    rix::db::Transaction t(db);
    const qint64 laatste = teller + facturen.size();
    if (!facturen.isEmpty() && !FaktuurTellers::ZetLaatsteFactuurNummer(db, teller, laatste))
        throw rix::db::DatabaseError(factuurnummersGebruiktTekst());
    // What was printed is what is stored: an order another workstation changed or invoiced
    // meanwhile stops the run.
    QList<qint64> orders;
    for (const BerekendeFactuur& f : facturen)
        orders << f.kop.nummer;
    standen.Controleer(db, orders);
    for (const BerekendeFactuur& f : facturen) {
        // The rates the invoice was made at stay with it (an order typed without them took the
        // company's).
        if (db.Execute(QStringLiteral("UPDATE facthfd SET FactuurNummer = ?, Status = 3, "
                                      "BTWHoog = ?, BTWLaag = ? WHERE Nummer = ? AND Status = 2"),
                       {f.kop.factuurNummer, f.kop.btwHoog, f.kop.btwLaag, f.kop.nummer}) != 1)
            throw OrderGewijzigd(f.kop.nummer);
    }
    rijen.pasToe(db);
    if (historie) {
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
    t.Commit();
}

// A layout that cannot print (a measure of Rix.ini that is no number) stops the run.
bool maakDocument(const FactuurLayout& layout, const FactuurLayoutInvoer& invoer,
                  rix::report::PageDocument& doc)
{
    try {
        doc = layout(invoer);
        return true;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), MsgType::Error);
        return false;
    }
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

QList<qint64> FactuurRun(rix::db::Database& db, const FactuurRunParameters& p)
{
    const QString variant = (p.variantKode.isEmpty() ? VariantKode : p.variantKode).trimmed();
    if (const auto eigen = runs().constFind(variant); eigen != runs().constEnd())
        return (*eigen)(db, p);
    const FactuurLayout layout = factuurLayout(variant);
    if (!layout)
        return {};
    // Variant "2" keeps its invoices in the history and prints even an empty selection.
    const bool tweede = variant == QLatin1String("2");
    rix::ui::HourGlass zandloper;

    FactuurLayoutInvoer invoer;
    invoer.db = &db;
    invoer.modus = p.modus;
    invoer.kopie = p.kopie;
    invoer.bedrijf = bedrijfVan(db, p);
    invoer.bedrijfsNummer = BedrijfsNummer;
    invoer.afdrukDatum = rix::sys::Clock::today();
    invoer.factuurDatum = p.factuurDatum;

    if (p.kopie) {
        const QList<FactuurGegevens> gelezen =
            leesFacturen(db, F("Status") >= 3 && F("FactuurNummer") == p.kopieNummer, tweede);
        for (const FactuurGegevens& g : gelezen)
            invoer.facturen << FactuurBerekening::Bereken(g.kop, g.regels, invoer.bedrijf);
        if (invoer.facturen.isEmpty() && !tweede)
            return {};
        rix::report::PageDocument doc;
        if (!maakDocument(layout, invoer, doc))
            return {};
        if (p.modus == FactuurRunModus::Concept) {
            rix::report::output(doc, p.rapportGroep, QStringLiteral("Afdrukken facturen"), true);
            return {};
        }
        for (int i = 0; i < p.aantalKopien; ++i)
            if (rix::report::output(doc, p.rapportGroep, QStringLiteral("Afdrukken facturen"),
                                    p.naarScherm) != rix::report::PrintResult::Printed)
                break;
        return {};
    }

    const bool definitief = p.modus == FactuurRunModus::Definitief;
    // Where the invoices are booked, before anything is read or printed.
    if (definitief) {
        const QStringList weigeringen =
            rix::dialogs::BoekingWeigeringen(p.periode, p.boekjaar, p.dagboek, p.factuurDatum);
        if (!weigeringen.isEmpty()) {
            MessageDlg(weigeringen.join(u'\r') + u'\r' + nietVerwerkt, MsgType::Error);
            return {};
        }
    }

    rix::db::Filter selectie = F("Status") == 2;
    // A typed invoice has no delivery date: it is ready at once.
    if (p.ordersTm)
        selectie = selectie && (F("Afleverdatum").IsNull() || F("Afleverdatum") <= *p.ordersTm);
    if (!p.extra.IsEmpty())
        selectie = selectie && p.extra;

    // The counter is read before the orders: a run another workstation applies from here on
    // has moved it, so "&Ja" refuses on the numbers first, whichever orders the two share.
    const qint64 teller = FaktuurTellers::Lees(db).laatsteFactuurNummer;
    // A definitive run notes what it read of its orders, for the check at "&Ja".
    OrderStanden standen(QStringLiteral("facthfd"), QStringLiteral("factrgl"));
    QList<FactuurGegevens> gelezen;
    if (definitief)
        standen.Lees(db, selectie, [&] { gelezen = leesFacturen(db, selectie); });
    else
        gelezen = leesFacturen(db, selectie);
    // What the company lacks is named at once: the rates, and the accounts the postings need.
    QStringList fouten;
    if (const QString tarieven = ontbrekendeTarieven(gelezen, invoer.bedrijf); !tarieven.isEmpty())
        fouten << tarieven;
    const FactuurBoeking boeking{p.factuurDatum, p.periode, p.boekjaar, p.dagboek};
    DoorboekRijen rijen;
    QHash<int, std::optional<QString>> incassoRekeningen;
    qint64 nummer = teller;
    invoer.facturen.reserve(gelezen.size());
    for (const FactuurGegevens& g : gelezen) {
        if (definitief) {
            ++nummer;
            FactuurKop kop = g.kop;
            kop.factuurNummer = nummer;
            BerekendeFactuur f =
                FactuurBerekening::Bereken(kop, g.regels, invoer.bedrijf, boeking, nummer);
            incasso(db, f.debiteur, incassoRekeningen);
            fouten << f.fouten;
            if (f.fouten.isEmpty()) {
                FactuurBerekening::Boek(f, boeking, rijen);
                f.posten = {}; // the writer holds them now
            }
            invoer.facturen << std::move(f);
        } else {
            invoer.facturen << FactuurBerekening::Bereken(g.kop, g.regels, invoer.bedrijf);
        }
    }
    gelezen = {};
    // A posting that cannot be made stops the run before anything is printed or asked.
    if (!fouten.isEmpty()) {
        fouten.removeDuplicates();
        MessageDlg(definitief ? fouten.join(u'\r') + u'\r' + nietVerwerkt : fouten.join(u'\r'),
                   MsgType::Error);
        return {};
    }
    if (invoer.facturen.isEmpty() && !tweede) {
        MessageDlg(p.nietsTeFactureren.isEmpty() ? geenOrdersTekst() : p.nietsTeFactureren,
                   MsgType::Information);
        return {};
    }

    rix::report::PageDocument doc;
    if (!maakDocument(layout, invoer, doc))
        return {};
    if (!definitief) {
        rix::report::output(doc, p.rapportGroep, QStringLiteral("Afdrukken facturen"), true);
        return {};
    }
    if (rix::report::output(doc, p.rapportGroep, QStringLiteral("Afdrukken facturen"),
                            p.naarScherm) != rix::report::PrintResult::Printed) {
        MessageDlg(nietVerwerkt, MsgType::Information);
        return {};
    }
    if (MessageDlg(QStringLiteral("Wilt u doorboeken?"), MsgType::Confirmation,
                   rix::ui::Buttons::YesNo) != rix::ui::Button::Yes) {
        MessageDlg(nietVerwerkt, MsgType::Information);
        return {};
    }
    try {
        pasToe(db, teller, invoer.facturen, rijen, tweede, standen);
    } catch (const OrderGewijzigd& e) {
        MessageDlg(e.message(), MsgType::Error);
        return {};
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message() == factuurnummersGebruiktTekst()
                       ? e.message()
                       : e.message() + u'\r' + nietVerwerkt,
                   MsgType::Error);
        return {};
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()) + u'\r' + nietVerwerkt, MsgType::Error);
        return {};
    }
    QList<qint64> nummers;
    for (const BerekendeFactuur& f : invoer.facturen)
        nummers << f.kop.factuurNummer;
    return nummers;
}

} // namespace rix::invoicing

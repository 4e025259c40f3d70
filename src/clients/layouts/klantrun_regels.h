#pragma once
// The client invoice run: the frame every client variant's run shares. It selects the ready
// orders, lets the variant compute and number its invoices in memory (postings pending in the
// invoicing writer, whose lookups see the run's own rows), prints or previews the variant's
// document, asks "Wilt u doorboeken?" and applies everything in one short transaction: the
// counter by compare-and-set, the orders' numbers, invoice date and Status 3 (or the variant's
// own) in one update, the writer's rows, the variant's extras and the move into the invoice
// history. "&Nee", a failure or a counter another workstation moved leaves every table and the
// counter as they were.
//
// How a run plugs in: derive from KlantRunVariant and supply
//   - statusSelectie(): the orders the variant invoices (Calvora F("Status") == 2, Nobrand
//     F("Status") <= 2); the frame adds "Orders t/m" and the caller's extra condition;
//   - bereken(plan): compute the invoices of plan.orders (FactuurIndex order). In a definitive
//     current run (plan.nummeren()) number them from plan.teller + 1 and list in plan.nummering
//     every order that gets its number, Status 3 and the history move; hand the postings to
//     plan.rijen (construct it with the writer settings the variant needs) and add "FOUT! ..."
//     texts to plan.fouten (any of them ends the run before printing, nothing written). In a
//     concept or a copy number nothing and post nothing: show the stored numbers;
//   - document(plan): the variant's layout as a page document (title in plan.titel);
//   - pasToeExtra(db, plan): optional writes of its own inside the apply transaction;
//   - voortgang(percentage): optional progress of the history move (Calvora: status bar);
//   - vraagZonderOrders(), naarHistorie(), factuurDatumZetten(), afgebroken(): the runs that
//     keep their orders in facthfd (Wexholt, variant 7) differ there;
//   - verwerktStatus(): the Status the apply writes with the numbers (Ormvale: 4).
// Keep what bereken computed in the variant object for document(). A form (KlantSelectieForm)
// or a menu item then calls KlantRun(db, parameters, variant).
#include "clients/layouts/klantorder.h"
#include "invoicing/invoicing.h"
#include "platform/db/filter.h"
#include "platform/report/document.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::layouts
{

using rix::invoicing::FactuurRunModus;

// The run's values, as the selection form collects them: the run's own, and where a copy is
// read and which company constants the client invoices use.
struct KlantRunParameters : rix::invoicing::FactuurRunParameters {
    bool kopieUitHistorie = true; // copies from HFacthfd (Calvora under "2"), else facthfd
    // The company constants; none: read from the register for the selected company (the
    // screen's run).
    std::optional<KlantBedrijf> bedrijf;
};

// An order that a confirmed run numbers, sets to its processed Status and moves into the
// history.
struct KlantNummering {
    qint64 orderNummer = 0;
    qint64 factuurNummer = 0;
    int status = 0; // as read: an order another workstation changed meanwhile stops the apply
};

struct KlantPlan {
    KlantRunParameters p;
    KlantBedrijf bedrijf;
    QList<KlantOrder> orders;
    QString titel;     // "FAKTUUR", "CONCEPT FAKTUUR" or "KOPIE FAKTUUR"
    qint64 teller = 0; // LaatsteFactNr when the run read it
    QList<KlantNummering> nummering;
    rix::invoicing::DoorboekRijen rijen;
    QStringList fouten;
    // What the run read of its orders (leesKlantPlanOrders); the apply checks it.
    rix::invoicing::OrderStanden standen;

    bool definitief() const { return p.modus == FactuurRunModus::Definitief; }
    // A definitive current run: the only one that numbers and posts.
    bool nummeren() const { return definitief() && !p.kopie; }
    rix::invoicing::FactuurBoeking boeking() const
    {
        return {p.factuurDatum, p.periode, p.boekjaar, p.dagboek};
    }
};

class KlantRunVariant
{
public:
    virtual ~KlantRunVariant() = default;
    virtual rix::db::Filter statusSelectie() const = 0;
    virtual void bereken(KlantPlan& plan) = 0;
    virtual rix::report::PageDocument document(const KlantPlan& plan) = 0;
    virtual void pasToeExtra(rix::db::Database&, const KlantPlan&) {}
    virtual void voortgang(double) {}
    // The move into the history is done.
    virtual void voortgangKlaar() { voortgang(100); }
    // A definitive run without orders still asks "Wilt u doorboeken?" when there is history
    // to move (achtergebleven), and otherwise says there is nothing to invoice; false: nothing
    // is printed or asked.
    virtual bool vraagZonderOrders() const { return true; }
    // The invoiced orders an earlier run left behind that a confirmed run moves into the
    // history (pasToeExtra); the numbers it moved, once applied.
    virtual QList<int> achtergebleven(rix::db::Database&) { return {}; }
    virtual QList<int> verplaatst() const { return {}; }
    // Confirmed: the orders move into the invoice history; false: they stay in facthfd.
    virtual bool naarHistorie() const { return true; }
    // Confirmed: the orders take the run's invoice date; false: they keep their FactuurDatum.
    virtual bool factuurDatumZetten() const { return true; }
    // The Status a confirmed run gives its orders, with their number in the same update.
    virtual int verwerktStatus() const { return 3; }
    // The VAT rates come from the company (the collective invoices); false: from each order.
    virtual bool tarievenVanBedrijf() const { return false; }
    // The message of a run that fails: the failures, a line break and how the run ends.
    virtual QString afgebroken(const QString& fouten) const;
};

// The run on the invoice run frame; returns the invoice numbers it applied (none for a
// concept, a copy, "&Nee" or a failure, which it reports through vragen).
QList<qint64> KlantRun(rix::db::Database& db, const KlantRunParameters& p, KlantRunVariant& v,
                       const rix::invoicing::RunVragen& vragen);
// The same with the screen's questions and the selected company (klantselectieform).
QList<qint64> KlantRun(rix::db::Database& db, const KlantRunParameters& p, KlantRunVariant& v);
// "Er zijn geen orders om te factureren." and, when a run moved them, the invoiced orders it
// moved into the history.
QString verplaatstTekst(const QStringList& orders);

// The orders of a definitive current run into plan.orders, read together with what the apply
// checks of them (no order save interleaves).
void leesKlantPlanOrders(rix::db::Database& db, KlantPlan& plan, const rix::db::Filter& selectie);

// Applies a computed plan in one transaction (the run's "&Ja"); throws on failure with nothing
// written: rix::invoicing::OrderGewijzigd when an order of plan.orders is no longer stored as
// leesKlantPlanOrders read it. Progress goes to v.voortgang.
void pasKlantPlanToe(rix::db::Database& db, KlantPlan& plan, KlantRunVariant& v);

// "Bezig bijwerken historische bestanden: " + the percentage to three significant digits with
// two decimals + "%"; and when the move is done, the whole "100%".
QString historieVoortgangTekst(double percentage);
QString historieKlaarTekst();

} // namespace rix::clients::layouts

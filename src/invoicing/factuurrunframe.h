#pragma once
// The steps every invoice run takes, whatever its tables and layout: refuse an impossible
// booking before anything is read, read the counter, read and hold the orders, compute through
// the variant, print or preview its document, ask "Wilt u doorboeken?" and apply in one
// transaction (the counter by compare-and-set, the orders checked against what was read, their
// numbers in batched statements that must each change every order they name, then the
// variant's rows). "&Nee", a failure or a moved counter leaves every table as it was.
//
// A variant supplies what differs: its tables and selection, how it reads, computes and lays
// out its invoices, the status and fields the number is written with, and the rows and extras
// it writes in the apply. The screen's part (messages, the question, the hourglass) comes in
// as RunVragen: the run shows nothing itself.
#include "invoicing/orderstanden.h"
#include "platform/db/filter.h"
#include "platform/report/document.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct FactuurRunParameters;

// What a run asks of the screen.
struct RunVragen {
    std::function<void(const QString&)> fout;     // an error box
    std::function<void(const QString&)> melding;  // an information box
    std::function<bool(const QString&)> vraag;    // a yes/no question; true for "&Ja"
    std::function<std::shared_ptr<void>()> bezig; // held while the run works (the hourglass)
};

// One order a confirmed run numbers.
struct OrderNummering {
    qint64 order = 0;
    qint64 factuur = 0;
    int statusWas = 2;  // as read: an order another workstation changed meanwhile stops the apply
    QVariantMap velden; // further fields written with the number (the rates it was made at)
};

// What a run without orders does once the variant has computed.
enum class ZonderOrders { Stoppen, Afdrukken, Vragen };

class FactuurRunVariant
{
public:
    virtual ~FactuurRunVariant() = default;
    // The header and line tables: what the run holds, checks and numbers.
    virtual QString kopTabel() const = 0;
    virtual QString regelTabel() const = 0;
    // The orders of a current run.
    virtual rix::db::Filter selectie(rix::db::Database& db, const FactuurRunParameters& p) = 0;
    // Reads the orders of a selection, or of the copy asked for.
    virtual void lees(rix::db::Database& db, const rix::db::Filter& selectie) = 0;
    virtual void leesKopie(rix::db::Database& db, const FactuurRunParameters& p) = 0;
    virtual bool leeg() const = 0;
    // The numbers of the orders read, for the check at "&Ja".
    virtual QList<qint64> gelezen() const = 0;
    // Computes what was read; a definitive current run (nummeren) numbers from teller + 1 and
    // posts in memory. Returns the failures: any of them ends the run before it prints.
    virtual QStringList bereken(rix::db::Database& db, qint64 teller, bool nummeren) = 0;
    // The document; an exception is shown and ends the run.
    virtual rix::report::PageDocument document() = 0;
    // The orders "&Ja" numbers, and how.
    virtual QList<OrderNummering> nummering() const = 0;
    virtual int verwerktStatus() const { return 3; }
    // Written as the orders' FactuurDatum with the number; none: they keep theirs.
    virtual std::optional<QDate> factuurDatum() const { return std::nullopt; }
    // The variant's rows and extras, inside the apply transaction after the numbers.
    virtual void pasToe(rix::db::Database& db) = 0;
    // After the commit (the end of a progress display).
    virtual void naToepassing() {}
    // A run that selected nothing: what to do, and what to say when it stops.
    virtual ZonderOrders zonderOrders(rix::db::Database& db, QString& melding);
    // Said after "&Ja" of a run without orders; empty: nothing.
    virtual QString naLegeRun() const { return {}; }
    // The message of a run that fails before it prints: the failures and how the run ends.
    virtual QString afgebroken(const QString& fouten) const;
    // The same for a failure while applying.
    virtual QString nietToegepast(const QString& fout) const { return afgebroken(fout); }
    // The same for a booking refused before anything is read.
    virtual QString geweigerd(const QString& weigeringen) const { return afgebroken(weigeringen); }
};

// "De facturen zijn NIET verwerkt."
QString nietVerwerktTekst();

// What the steps before the print leave for "&Ja".
struct FactuurRunStand {
    qint64 teller = 0;    // LaatsteFactNr when the run read it
    OrderStanden standen; // what a definitive run read of its orders
    QStringList fouten;   // the variant's failures: the run stops before it prints
};
// Reads the counter and the orders (a definitive run holds them and notes what they hold) and
// has the variant compute them; a copy reads the invoice asked for. Throws a database error.
FactuurRunStand leesFactuurRun(rix::db::Database& db, const FactuurRunParameters& p,
                               FactuurRunVariant& v);
// "&Ja": one transaction; throws with nothing written (the counter moved by another
// workstation: factuurnummersGebruiktTekst(); an order changed since the read: OrderGewijzigd).
void pasFactuurRunToe(rix::db::Database& db, const FactuurRunStand& stand, FactuurRunVariant& v);

// For a run whose variant Frame works on a Plan of its own (with p, teller and standen): the
// plan made up to the print, and the plan applied later, each through the frame's steps.
template <class Frame, class Plan> Plan leesPlan(rix::db::Database& db, Plan plan)
{
    Frame frame(plan);
    FactuurRunStand stand = leesFactuurRun(db, plan.p, frame);
    plan.standen = std::move(stand.standen);
    return plan;
}
template <class Frame, class Plan> void pasPlanToe(rix::db::Database& db, const Plan& plan)
{
    Plan kopie = plan;
    Frame frame(kopie);
    pasFactuurRunToe(db, {plan.teller, plan.standen, {}}, frame);
}

// The run; returns the invoice numbers it applied (none for a concept, a copy, "&Nee" or a
// failure, which it reports through vragen).
QList<qint64> voerFactuurRunUit(rix::db::Database& db, const FactuurRunParameters& p,
                                FactuurRunVariant& v, const RunVragen& vragen);

} // namespace rix::invoicing

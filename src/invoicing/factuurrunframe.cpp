/*
 * Takes an invoice run from reading to applying, with the variant supplying the tables,
 * calculations and document. voerFactuurRunUit drives it: leesFactuurRun fills a FactuurRunStand,
 * the document goes out, and after a yes pasFactuurRunToe uses that same stand to check that the
 * counter and orders have not moved. The variant object carries the orders between those steps, so
 * the apply needs the same one that was read and computed. Copies and concepts end after output
 * and write nothing through the apply.
 */
#include "invoicing/factuurrunframe.h"

#include "dialogs/factuurselectie.h"
#include "invoicing/afdfact_regels.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/orderstanden.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/sys/formats.h"

#include <algorithm>

namespace rix::invoicing
{

namespace
{

const QString venster = QStringLiteral("Afdrukken facturen");

// The numbers, status, date and fields of the confirmed orders: orders that share what they
// were read at and what they get besides their number go many to a statement, which must
// change each of them.
void nummer(rix::db::Database& db, const FactuurRunVariant& v)
{
    // A full group binds 400 values for the CASE, 200 for the IN list and 2 for the statuses, so
    // 602 before a date or further fields.
    constexpr qsizetype perStatement = 200;
    const QList<OrderNummering> l = v.nummering();
    const std::optional<QDate> datum = v.factuurDatum();
    const QString tabel = rix::db::Database::quoteName(v.kopTabel());
    for (qsizetype van = 0; van < l.size();) {
        const OrderNummering& eerste = l[van];
        qsizetype tot = van;
        // Only neighbours are grouped, each compared with the first of its group: statuses 2, 2,
        // 1, 2 with equal fields give three statements.
        while (tot < l.size() && tot - van < perStatement && l[tot].statusWas == eerste.statusWas &&
               l[tot].velden == eerste.velden)
            ++tot;
        QString keuze, in, verder;
        QVariantList binds;
        for (qsizetype i = van; i < tot; ++i) {
            // The cast fixes the type of the CASE result, which would otherwise hang on how the
            // parameter is bound.
            keuze += QStringLiteral(" WHEN ? THEN CAST(? AS BIGINT)");
            binds << l[i].order << l[i].factuur;
        }
        if (datum) {
            verder += QStringLiteral(", FactuurDatum = ?");
            binds << rix::sys::dateToIso(*datum);
        }
        // The fields are equal throughout the group, so the first order's values serve for all of
        // it.
        for (auto it = eerste.velden.cbegin(); it != eerste.velden.cend(); ++it) {
            verder += QStringLiteral(", %1 = ?").arg(rix::db::Database::quoteName(it.key()));
            binds << it.value();
        }
        // Placeholders are filled by position, so the binds must follow the statement's text: CASE
        // pairs, date, further fields, new status, old status, then the order numbers.
        binds << v.verwerktStatus() << eerste.statusWas;
        for (qsizetype i = van; i < tot; ++i) {
            in += i == van ? QStringLiteral("?") : QStringLiteral(", ?");
            binds << l[i].order;
        }
        // A lower count means that an order no longer has the status it was read with, or is gone.
        // The count cannot tell which one, so the exception carries the first of the group.
        if (db.Execute(QStringLiteral("UPDATE %1 SET FactuurNummer = CASE Nummer%2 END%3, "
                                      "Status = ? WHERE Status = ? AND Nummer IN (%4)")
                           .arg(tabel, keuze, verder, in),
                       binds) != tot - van)
            throw OrderGewijzigd(eerste.order);
        van = tot;
    }
}

// A layout that cannot print (a measure of Rix.ini that is no number) stops the run.
std::optional<rix::report::PageDocument> document(FactuurRunVariant& v, const RunVragen& vragen)
{
    // Database errors pass through to voerFactuurRunUit, which words them with afgebroken. Another
    // std::exception is reported here, and the empty result tells the caller to end quietly.
    try {
        return v.document();
    } catch (const rix::db::DatabaseError&) {
        throw;
    } catch (const std::exception& e) {
        vragen.fout(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

// Every path returns an empty list, because a copy gives out no numbers. The stand that
// leesFactuurRun returns is dropped: for a copy it holds only defaults.
QList<qint64> kopie(rix::db::Database& db, const FactuurRunParameters& p, FactuurRunVariant& v,
                    const RunVragen& vragen)
{
    leesFactuurRun(db, p, v);
    QString melding;
    // A copy has nothing to apply, so Vragen ends it just as Stoppen does.
    if (v.leeg() && v.zonderOrders(db, melding) != ZonderOrders::Afdrukken)
        return {};
    const auto doc = document(v, vragen);
    if (!doc)
        return {};
    if (p.modus == FactuurRunModus::Concept) {
        rix::report::output(*doc, p.rapportGroep, venster, true);
        return {};
    }
    // The first output that is not Printed also cancels the remaining copies; a count of 0 prints
    // nothing.
    for (int i = 0; i < p.aantalKopien; ++i)
        if (rix::report::output(*doc, p.rapportGroep, venster, p.naarScherm) !=
            rix::report::PrintResult::Printed)
            break;
    return {};
}

} // namespace

FactuurRunStand leesFactuurRun(rix::db::Database& db, const FactuurRunParameters& p,
                               FactuurRunVariant& v)
{
    FactuurRunStand stand;
    // A copy leaves the counter, the order states and the failures at their defaults, and bereken
    // is not called.
    if (p.kopie) {
        v.leesKopie(db, p);
        return stand;
    }
    const bool definitief = p.modus == FactuurRunModus::Definitief;
    const rix::db::Filter selectie = v.selectie(db, p);
    // The counter is read before the orders: a run another workstation applies from here on
    // has moved it, so "&Ja" refuses on the numbers first, whichever orders the two share.
    stand.teller = FaktuurTellers::Lees(db).laatsteFactuurNummer;
    if (definitief) {
        stand.standen = OrderStanden(v.kopTabel(), v.regelTabel());
        // The variant's read goes in as a callback, so OrderStanden decides when it runs relative
        // to its own reading. A concept reads directly and notes nothing, as it is never applied.
        stand.standen.Lees(db, selectie, [&] { v.lees(db, selectie); });
    } else {
        v.lees(db, selectie);
    }
    stand.fouten = v.bereken(db, stand.teller, definitief);
    // Several orders can fail for the same reason; the user then sees that message once.
    stand.fouten.removeDuplicates();
    return stand;
}

void pasFactuurRunToe(rix::db::Database& db, const FactuurRunStand& stand, FactuurRunVariant& v)
{
    // Any throw below leaves before Commit, so the counter, the numbers and the variant's rows
    // stand or fall together.
    rix::db::Transaction t(db);
    qint64 laatste = stand.teller;
    for (const OrderNummering& n : v.nummering())
        laatste = std::max(laatste, n.factuur);
    // With the counter at 100 and invoices 101, 102 and 102, laatste becomes 102. When no order
    // raises it the call must be skipped, since ZetLaatsteFactuurNummer returns false for equal
    // values and that would be taken for a moved counter.
    if (laatste != stand.teller &&
        !FaktuurTellers::ZetLaatsteFactuurNummer(db, stand.teller, laatste))
        throw rix::db::DatabaseError(factuurnummersGebruiktTekst());
    // What was printed is what is stored: an order another workstation changed or invoiced
    // meanwhile stops the run.
    stand.standen.Controleer(db, v.gelezen());
    nummer(db, v);
    v.pasToe(db);
    t.Commit();
}

QString nietVerwerktTekst()
{
    return QStringLiteral("De facturen zijn NIET verwerkt.");
}

ZonderOrders FactuurRunVariant::zonderOrders(rix::db::Database&, QString& melding)
{
    melding = geenOrdersTekst();
    return ZonderOrders::Stoppen;
}

QString FactuurRunVariant::afgebroken(const QString& fouten) const
{
    return fouten + u'\r' + nietVerwerktTekst();
}

QList<qint64> voerFactuurRunUit(rix::db::Database& db, const FactuurRunParameters& p,
                                FactuurRunVariant& v, const RunVragen& vragen)
{
    // Held in a local, so every return releases it. Only bezig may be left unset; the other
    // callbacks are called without a test.
    const std::shared_ptr<void> bezig = vragen.bezig ? vragen.bezig() : nullptr;
    const bool definitief = p.modus == FactuurRunModus::Definitief;
    FactuurRunStand stand;
    bool zonderOrders = false;
    try {
        if (p.kopie)
            return kopie(db, p, v, vragen);
        // Where the invoices are booked, before anything is read or printed.
        if (definitief) {
            const QStringList weigeringen =
                rix::dialogs::BoekingWeigeringen(p.periode, p.boekjaar, p.dagboek, p.factuurDatum);
            if (!weigeringen.isEmpty()) {
                vragen.fout(v.geweigerd(weigeringen.join(u'\r')));
                return {};
            }
        }
        stand = leesFactuurRun(db, p, v);
        // This text goes before the failures and before zonderOrders, so a variant is not asked
        // about an empty run when the parameters bring their own message.
        if (v.leeg() && !p.nietsTeFactureren.isEmpty()) {
            vragen.melding(p.nietsTeFactureren);
            return {};
        }
        // Every failure is named at once, before anything is printed or asked.
        if (!stand.fouten.isEmpty()) {
            const QString fouten = stand.fouten.join(u'\r');
            // A concept would not have processed anything, so it shows the bare failures without
            // the closing line of afgebroken.
            vragen.fout(definitief ? v.afgebroken(fouten) : fouten);
            return {};
        }
        bool afdrukken = !v.leeg();
        if (v.leeg()) {
            QString melding;
            switch (v.zonderOrders(db, melding)) {
            case ZonderOrders::Stoppen:
                if (!melding.isEmpty())
                    vragen.melding(melding);
                return {};
            case ZonderOrders::Afdrukken:
                afdrukken = true;
                break;
            case ZonderOrders::Vragen:
                if (!definitief)
                    return {};
                // Goes on to the question without printing. The flag later makes the run end with
                // naLegeRun instead of a list of numbers; a run that chose Afdrukken does not set
                // it.
                zonderOrders = true;
                break;
            }
        }
        if (afdrukken) {
            const auto doc = document(v, vragen);
            if (!doc)
                return {};
            // A concept ends here at the latest, so everything past this block concerns a
            // definitive run.
            if (!definitief) {
                rix::report::output(*doc, p.rapportGroep, venster, true);
                return {};
            }
            // An invoice that did not go out is not posted.
            if (rix::report::output(*doc, p.rapportGroep, venster, p.naarScherm) !=
                rix::report::PrintResult::Printed) {
                vragen.melding(nietVerwerktTekst());
                return {};
            }
        }
    } catch (const OrderGewijzigd& e) {
        vragen.fout(e.message());
        return {};
    } catch (const rix::db::DatabaseError& e) {
        vragen.fout(v.afgebroken(e.message()));
        return {};
    }

    // The apply transaction opens only after the answer. Others can change orders while the
    // question stands, which is why pasFactuurRunToe checks the counter and the orders again.
    if (!vragen.vraag(QStringLiteral("Wilt u doorboeken?"))) {
        vragen.melding(nietVerwerktTekst());
        return {};
    }
    try {
        pasFactuurRunToe(db, stand, v);
    } catch (const OrderGewijzigd& e) {
        vragen.fout(e.message());
        return {};
    } catch (const rix::db::DatabaseError& e) {
        // The moved counter arrives as a plain DatabaseError and is recognised by its text alone,
        // so the throw and this comparison must keep using the same function.
        vragen.fout(e.message() == factuurnummersGebruiktTekst() ? e.message()
                                                                 : v.nietToegepast(e.message()));
        return {};
    } catch (const std::exception& e) {
        vragen.fout(v.nietToegepast(QString::fromUtf8(e.what())));
        return {};
    }
    // Outside the try, so an exception from here is not reported as a failed apply: the rows are
    // already committed.
    v.naToepassing();
    if (zonderOrders) {
        if (const QString t = v.naLegeRun(); !t.isEmpty())
            vragen.melding(t);
        return {};
    }
    // Orders can share an invoice, so each number is returned once, in order of first appearance:
    // 101, 101, 102, 101 gives 101, 102. Comparing with the last one first saves the search for
    // neighbouring orders.
    QList<qint64> nummers;
    for (const OrderNummering& n : v.nummering())
        if (nummers.isEmpty() || nummers.last() != n.factuur)
            if (!nummers.contains(n.factuur))
                nummers << n.factuur;
    return nummers;
}

} // namespace rix::invoicing

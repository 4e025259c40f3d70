#pragma once
// An invoice run against "&Wijzigen" of its orders, on two workstations: the other invoices
// orders 1 .. n one run at a time (each again until its run is applied), while this one changes
// each of them as a clerk does until it is refused as invoiced. Each variant's test gives its
// own run, change and "invoiced" test, and asserts afterwards that every order was invoiced
// once, for what it holds, and that every change reported saved is stored. Both sides go
// through all n orders; this side waits for the other's run of each order before the next, so
// every round of this side meets the other's.
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "support/tweedewerkplek.h"

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace rix::test
{

// The other workstation's side. `run(k, fouten)` runs an invoice run of order k, adds the
// errors it showed to fouten and says whether it was applied; `weigering(k)` is the text of a
// run refused because order k changed. "<refused> <other errors>", for Resultaat.
inline QString factureerElkeOrder(int n, const std::function<bool(qint64, QStringList&)>& run,
                                  const std::function<QString(qint64)>& weigering)
{
    int geweigerd = 0;
    QStringList anders;
    QElapsedTimer t;
    t.start();
    for (qint64 k = 1; k <= n; ++k)
        for (;;) {
            QStringList fouten;
            const bool toegepast = run(k, fouten);
            for (const QString& f : fouten)
                if (f == weigering(k))
                    ++geweigerd;
                else
                    anders << f;
            if (toegepast)
                break;
            if (t.elapsed() > HangMs) {
                ADD_FAILURE() << "hung: the run of order " << k << " was still refused after "
                              << HangMs / 1000 << " s";
                k = n;
                break;
            }
        }
    return QStringLiteral("%1 %2 %3")
        .arg(geweigerd)
        .arg(anders.size())
        .arg(anders.value(0).replace(u'\r', u'|').replace(u'\n', u'|'));
}

// This workstation's side: order k changed at most twice while its run goes, then, once
// `gefactureerd(k)` holds, changed once more, which must be refused. `wijzig(k)` is one
// "&Wijzigen" and save: true when saved, false when refused as invoiced. The changes saved per
// order.
inline QMap<qint64, int> wijzigTotGefactureerd(int n, const std::function<bool(qint64)>& wijzig,
                                               const std::function<bool(qint64)>& gefactureerd)
{
    QMap<qint64, int> opgeslagen;
    for (qint64 k = 1; k <= n; ++k) {
        while (opgeslagen.value(k) < 2 && wijzig(k)) {
            ++opgeslagen[k];
            even(15);
        }
        if (!wachtTot([&] { return gefactureerd(k); },
                      "the other workstation to invoice order " + std::to_string(k), 2))
            break;
        EXPECT_FALSE(wijzig(k)) << "order " << k << " changed after it was invoiced";
    }
    return opgeslagen;
}

// The other's result of factureerElkeOrder: no run stopped by anything but a changed order.
inline void geenAndereFouten(const QString& uitkomst)
{
    const QStringList delen = uitkomst.split(u' ');
    ASSERT_GE(delen.size(), 2) << uitkomst.toStdString();
    EXPECT_EQ(delen[1].toInt(), 0) << "runs stopped by something else: " << uitkomst.toStdString();
}

// Afterwards: every order of `kopTabel` (one line each in `regelTabel`, at `prijs`) is invoiced
// (Status `status`), holds one piece more per change saved, and its invoice (DoorbDeb) is for
// what it holds. What is not so, a line per order; the orders counted in *orders.
inline QStringList controleerFacturen(rix::db::Database& db, const QString& kopTabel,
                                      const QString& regelTabel,
                                      const QMap<qint64, int>& opgeslagen, double prijs,
                                      int* orders, int status = 3)
{
    QStringList fout;
    rix::db::Statement q(db, QStringLiteral("SELECT h.Nummer, h.Status, r.Aantal, d.BedrExclBtw "
                                            "FROM %1 h JOIN %2 r ON r.Nummer = h.Nummer LEFT JOIN "
                                            "DoorbDeb d ON d.Faktnr = h.FactuurNummer ORDER BY "
                                            "h.Nummer")
                                 .arg(kopTabel, regelTabel));
    *orders = 0;
    for (q.exec(); q.next(); ++*orders) {
        const qint64 k = q.value(0).toLongLong();
        const double aantal = q.value(2).toDouble();
        if (q.value(1).toInt() != status || aantal != 1 + opgeslagen.value(k) ||
            q.value(3).isNull() || q.value(3).toDouble() != aantal * prijs)
            fout << QStringLiteral("order %1: status %2, %3 stuks na %4 wijzigingen, "
                                   "gefactureerd voor %5")
                        .arg(k)
                        .arg(q.value(1).toInt())
                        .arg(aantal)
                        .arg(opgeslagen.value(k))
                        .arg(q.value(3).toString());
    }
    q.finish();
    return fout;
}

} // namespace rix::test

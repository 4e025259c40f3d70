/*
 * Selects orders, gives the new ones a slip number, prints the slips and then records the result.
 * Run drives the steps in that order: numbers exist only in memory while the document is made, and
 * PasToe writes them after the paper went out, so a failed print uses up no number. Between
 * reading the highest number and writing, another workstation may have taken it; PasToe detects
 * this and throws before its commit.
 */
#include "clients/offers/afdpbhos_regels.h"

#include "clients/offers/onwpbhos.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"

namespace rix::clients::offers
{

// Three selections, tried in this order: one order by number, a reprint by slip range with both
// ends included, or the new slips of one delivery date. A set order wins over herdruk.
QList<qint64> PakbonRunHostrel::Selectie(rix::db::Database& db, const PakbonRunHostrelParameters& p)
{
    QString sql = QStringLiteral("SELECT Nummer FROM fcthfdHo WHERE ");
    QVariantList waarden;
    if (p.order) {
        sql += QStringLiteral("Nummer = ? AND COALESCE(Status, 0) < 3");
        waarden << *p.order;
    } else if (p.herdruk) {
        sql += QStringLiteral("Status >= 2 AND PakbonNummer >= ? AND PakbonNummer <= ?");
        waarden << p.van << p.tot;
    } else {
        sql += QStringLiteral("Status = 1 AND Afleverdatum = ?");
        waarden << p.datum;
    }
    // The sort also fixes the numbering, since Nummering hands out numbers in list order: a
    // debtor's new slips follow one another.
    sql += QStringLiteral(" ORDER BY DebiteurNummer, Nummer");
    QList<qint64> l;
    rix::db::Statement s(db, sql, QStringLiteral("fcthfdHo"));
    for (s.exec(waarden); s.next();)
        l << s.value(0).toLongLong();
    return l;
}

// Without any slip number yet this gives 0, so the first slip becomes 1.
qint64 PakbonRunHostrel::LaatstePakbonNummer(rix::db::Database& db)
{
    return db
        .SelectValue(QStringLiteral("SELECT COALESCE(MAX(PakbonNummer), 0) AS n FROM fcthfdHo"))
        .toLongLong();
}

// Only an order with Status 1 and no slip number gets a new one; others are left out of the
// result. With laatste 500 and orders 7 (new), 8 (already slip 480) and 9 (new), the result is 7
// to 501 and 9 to 502.
QHash<qint64, qint64> PakbonRunHostrel::Nummering(rix::db::Database& db,
                                                  const QList<qint64>& orders, qint64 laatste)
{
    QHash<qint64, qint64> nummers;
    rix::db::Statement s(
        db, QStringLiteral("SELECT Status, PakbonNummer FROM fcthfdHo WHERE Nummer = ?"),
        QStringLiteral("fcthfdHo"));
    for (qint64 n : orders) {
        if (!s.exec({n}).next())
            continue;
        // Both columns must be read before finish ends the result.
        const bool nieuw = !s.value(0).isNull() && s.value(0).toInt() == 1 && s.value(1).isNull();
        s.finish();
        if (nieuw)
            nummers.insert(n, ++laatste);
    }
    return nummers;
}

// Stores numbers, Status and last sale dates in one transaction, with the commit as the last step.
// Returns how many orders were set to Status 2, which is 0 when status2 is false.
int PakbonRunHostrel::PasToe(rix::db::Database& db, const QList<qint64>& orders,
                             const QHash<qint64, qint64>& nummers, bool status2)
{
    rix::db::Transaction t(db);
    try {
        rix::db::Statement nummer(db,
                                  QStringLiteral("UPDATE fcthfdHo SET PakbonNummer = ? WHERE "
                                                 "Nummer = ? AND PakbonNummer IS NULL"),
                                  QStringLiteral("fcthfdHo"));
        // The IS NULL condition makes the update touch no row when the order has meanwhile
        // received a number; a count other than 1 therefore ends the whole run's storing.
        for (qint64 n : orders)
            if (nummers.contains(n) && nummer.exec({nummers.value(n), n}).numRowsAffected() != 1)
                throw HostrelPakbonNummersGebruikt(); // another workstation printed it
    } catch (const rix::db::KeyViolationError&) {
        // A key violation means the number itself is already in use, so it is reported the same
        // way as an order already numbered.
        throw HostrelPakbonNummersGebruikt();
    }
    int afgedrukt = 0;
    if (status2) {
        // The condition keeps an order that has reached Status 3 since the selection from being
        // set back to 2.
        rix::db::Statement status(db,
                                  QStringLiteral("UPDATE fcthfdHo SET Status = 2 WHERE Nummer = ? "
                                                 "AND COALESCE(Status, 0) < 3"),
                                  QStringLiteral("fcthfdHo"));
        for (qint64 n : orders)
            afgedrukt += status.exec({n}).numRowsAffected();
    }
    // the delivery date as the last sale of every printed article that is no deposit
    rix::db::Statement regels(
        db,
        QStringLiteral("SELECT h.DebiteurNummer, r.ArtikelNummer, h.Afleverdatum FROM fcthfdHo h "
                       "JOIN fctrglHo r ON r.Nummer = h.Nummer WHERE h.Nummer = ? AND "
                       "r.ArtikelNummer IS NOT NULL AND COALESCE(r.IsTekst, '') = '' AND "
                       "COALESCE(r.IsEmballage, '') <> 'J' ORDER BY r.VolgNummer"),
        QStringLiteral("fctrglHo"));
    rix::db::Statement er(db,
                          QStringLiteral("SELECT COUNT(*) AS n FROM assld WHERE DebiteurNummer = ? "
                                         "AND ArtikelKode = ?"),
                          QStringLiteral("assld"));
    rix::db::Statement bij(db,
                           QStringLiteral("UPDATE assld SET LaatsteVerkoopDatum = ? WHERE "
                                          "DebiteurNummer = ? AND ArtikelKode = ?"),
                           QStringLiteral("assld"));
    rix::db::Statement nieuw(db,
                             QStringLiteral("INSERT INTO assld (DebiteurNummer, ArtikelKode, "
                                            "LaatsteVerkoopDatum) VALUES (?, ?, ?)"),
                             QStringLiteral("assld"));
    for (qint64 n : orders) {
        struct Rij {
            QVariant deb, art, datum;
        };
        // The order's lines are read to the end before the assld statements run on them.
        QList<Rij> rijen;
        for (regels.exec({n}); regels.next();)
            rijen << Rij{regels.value(0), regels.value(1), regels.value(2)};
        for (const Rij& r : rijen) {
            // Looked up again for each line, so an article that stands twice on an order is
            // inserted by the first line and updated by the second.
            er.exec({r.deb, r.art});
            const bool bestaat = er.next() && er.value(0).toLongLong() > 0;
            er.finish();
            if (bestaat)
                bij.exec({r.datum, r.deb, r.art});
            else
                nieuw.exec({r.deb, r.art, r.datum});
        }
    }
    t.Commit();
    return afgedrukt;
}

PakbonRunHostrelUitslag PakbonRunHostrel::Run(rix::db::Database& db,
                                              const PakbonRunHostrelParameters& p, QWidget* parent)
{
    PakbonRunHostrelUitslag uit;
    const QList<qint64> orders = Selectie(db, p);
    uit.geselecteerd = int(orders.size());
    if (orders.isEmpty())
        return uit;
    // a preview numbers nothing
    const QHash<qint64, qint64> nummers =
        p.naarScherm ? QHash<qint64, qint64>() : Nummering(db, orders, LaatstePakbonNummer(db));
    const rix::report::PageDocument doc =
        TQuickReportPakbonHostrel::Document(db, orders, p.drukKop, nummers);
    const rix::report::PrintResult res = rix::report::output(
        doc, TQuickReportPakbonHostrel::Groep, QStringLiteral("Pakbon"), p.naarScherm, parent);
    // Leaves before PasToe: without a successful print the orders keep their Status and get no
    // number.
    if (res != rix::report::PrintResult::Printed) {
        uit.mislukt = true;
        return uit;
    }
    if (p.naarScherm)
        return uit;
    try {
        // A reprint by slip range passes false and leaves Status alone, but still writes the last
        // sale dates. A single order passes true even when herdruk is set.
        uit.afgedrukt = PasToe(db, orders, nummers, !p.herdruk || p.order.has_value());
    } catch (const HostrelPakbonNummersGebruikt&) {
        // The slips are already printed here, so the caller learns through this flag that their
        // numbers were not stored. Other exceptions pass on to the caller.
        uit.nummersGebruikt = true;
        rix::ui::MessageDlg(NummersGebruikt, rix::ui::MsgType::Error);
    }
    return uit;
}

} // namespace rix::clients::offers

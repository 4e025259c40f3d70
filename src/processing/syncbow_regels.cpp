#include "processing/syncbow_regels.h"

#include "processing/verwbasis_regels.h"

#include "platform/db/backend.h"
#include "platform/db/database.h"

namespace rix::processing
{

using rix::db::Database;

const QList<BetalingenBron>& betalingenBronnen()
{
    static const QList<BetalingenBron> bronnen{{QStringLiteral("bnkbkrg")},
                                               {QStringLiteral("kasrg")},
                                               {QStringLiteral("Girorg")},
                                               {QStringLiteral("Memrg"), true, false},
                                               {QStringLiteral("BatchRgl"), false, true}};
    return bronnen;
}

void CollectPaymentsInTransit(Database& db, const BetalingenBron& bron, const Voortgang& voortgang)
{
    // journal, year, period, number, line; creditor, invoice, debtor; creditor amounts, debtor
    // amounts (home, foreign)
    QString velden;
    if (bron.batch)
        velden = QStringLiteral("DgbKodeBankBoek, Boekjaar, Periode, BatchNr, BatchVolgnr, "
                                "Crediteurnr, Factuurnr, NULL, \"Bedrag betaling\", \"Valuta "
                                "betaling\", NULL, NULL");
    else if (bron.memoriaal)
        velden = QStringLiteral("Dagboekkode, Boekjaar, Periode, Afschriftnr, Afschriftvolgnr, "
                                "Crednr, Faktnr, Debnr, Debet, DebetV, Credit, CreditV");
    else
        velden = QStringLiteral("Dagboekkode, Boekjaar, Periode, Afschriftnr, Afschriftvolgnr, "
                                "Crednr, Faktnr, Debnr, Uitgave, UitGaveV, Ontvangst, OntvangstV");
    const QString volgorde =
        bron.batch ? QStringLiteral("BatchNr, BatchVolgnr")
                   : QStringLiteral("Dagboekkode, Boekjaar, Periode, Afschriftnr, Afschriftvolgnr");

    const int rijen =
        db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tabel(bron.tabel)))
            .toInt();
    if (voortgang.bron)
        voortgang.bron(bron.tabel, rijen);

    const QString kolommen =
        QStringLiteral("(Dagboekkode, Boekjaar, Periode, Afschriftnr, Afschriftvolgnr, %1, %2, %3, "
                       "%4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Opdracht cred(db,
                  QStringLiteral("INSERT INTO %1 ").arg(tabel(QStringLiteral("BowCred"))) +
                      kolommen.arg(QStringLiteral("CmCrednr"), QStringLiteral("CmFaktnr"),
                                   QStringLiteral("CmBedr"), QStringLiteral("CmValBedr")),
                  QStringLiteral("BowCred"));
    Opdracht deb(db,
                 QStringLiteral("INSERT INTO %1 ").arg(tabel(QStringLiteral("BowDeb"))) +
                     kolommen.arg(QStringLiteral("DmDebnr"), QStringLiteral("DmFaktnr"),
                                  QStringLiteral("DmBedr"), QStringLiteral("DmValBedr")),
                 QStringLiteral("BowDeb"));
    Opdracht lees(
        db,
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(velden, tabel(bron.tabel), volgorde));
    // read whole before the inserts run on the connection: on the server a statement that
    // runs meanwhile would end this one after its first row
    QList<QVariantList> gelezen;
    for (rix::db::Statement& q = lees.voerUit({}); q.next();) {
        QVariantList rij;
        for (int i = 0; i < 12; ++i)
            rij << q.value(i);
        gelezen << rij;
    }
    lees.finish();
    for (const QVariantList& q : gelezen) {
        const QVariantList sleutel{q[0], q[1], q[2], q[3], q[4]};
        if (gevuld(q[5]) && gevuld(q[6]))
            cred.voerUit(sleutel + QVariantList{q[5], q[6], q[8], q[9]});
        else if (!bron.batch && gevuld(q[7]) && gevuld(q[6]))
            deb.voerUit(sleutel + QVariantList{q[7], q[6], q[10], q[11]});
        if (voortgang.rij)
            voortgang.rij();
    }
}

void herbouwBetalingenOnderweg(Database& db, const Voortgang& voortgang)
{
    rix::db::Transaction t(db);
    // On the server a booking saved meanwhile could keep the row of a line it deleted, or get
    // its new row twice: the two tables are held until the rebuild's commit, so a save waits
    // for it or it for the save. (SQLite's writers already take turns.)
    if (rix::db::Backend::onServer())
        db.Execute(QStringLiteral("LOCK TABLE %1, %2 IN SHARE ROW EXCLUSIVE MODE")
                       .arg(tabel(QStringLiteral("BowDeb")), tabel(QStringLiteral("BowCred"))));
    db.Execute(QStringLiteral("DELETE FROM %1").arg(tabel(QStringLiteral("BowDeb"))));
    db.Execute(QStringLiteral("DELETE FROM %1").arg(tabel(QStringLiteral("BowCred"))));
    for (const BetalingenBron& bron : betalingenBronnen())
        CollectPaymentsInTransit(db, bron, voortgang);
    t.Commit();
}

} // namespace rix::processing

#include "processing/syncbow_regels.h"

#include "processing/verwbasis_regels.h"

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
    rix::db::Statement& q = lees.voerUit({});
    while (q.next()) {
        const QVariantList sleutel{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
        if (gevuld(q.value(5)) && gevuld(q.value(6)))
            cred.voerUit(sleutel + QVariantList{q.value(5), q.value(6), q.value(8), q.value(9)});
        else if (!bron.batch && gevuld(q.value(7)) && gevuld(q.value(6)))
            deb.voerUit(sleutel + QVariantList{q.value(7), q.value(6), q.value(10), q.value(11)});
        if (voortgang.rij)
            voortgang.rij();
    }
}

void herbouwBetalingenOnderweg(Database& db, const Voortgang& voortgang)
{
    rix::db::Transaction t(db);
    db.Execute(QStringLiteral("DELETE FROM %1").arg(tabel(QStringLiteral("BowDeb"))));
    db.Execute(QStringLiteral("DELETE FROM %1").arg(tabel(QStringLiteral("BowCred"))));
    for (const BetalingenBron& bron : betalingenBronnen())
        CollectPaymentsInTransit(db, bron, voortgang);
    t.Commit();
}

} // namespace rix::processing

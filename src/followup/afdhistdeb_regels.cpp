#include "followup/afdhistdeb_regels.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QHash>

using rix::sys::Money;

namespace rix::followup
{

QList<HistorieRij> HistorieRijen(rix::db::Database& db, const HistorieSelectie& s)
{
    const QString p = s.crediteuren ? QStringLiteral("Hc") : QStringLiteral("Hd");
    const QString relatie =
        p + (s.crediteuren ? QStringLiteral("Crednr") : QStringLiteral("Debnr"));
    const QString relaties = s.crediteuren ? QStringLiteral("Credprs") : QStringLiteral("Debprs");
    const QString nummer =
        s.crediteuren ? QStringLiteral("CrediteurNummer") : QStringLiteral("DebiteurNummer");
    const QStringList waar = s.voorwaarden(QStringLiteral("h.\"%1Faktdat\"").arg(p),
                                           QStringLiteral("h.\"%1\"").arg(relatie));
    QString sql =
        QStringLiteral("SELECT h.\"%1\" AS Relatie, h.\"%2Faktnr\" AS Faktnr, "
                       "h.\"%2VolgNr\" AS VolgNr, h.\"%2Faktdat\" AS Faktdat, "
                       "h.\"%2Omschr\" AS Oms, h.\"%2Bedr\" AS Bedr, p.\"Naam1\" AS Naam, "
                       "p.\"PostKode\" AS PostKode, p.\"Woonplaats\" AS Woonplaats "
                       "FROM \"%3\" h LEFT JOIN \"%4\" p ON p.\"%5\" = h.\"%1\"")
            .arg(relatie, p, s.crediteuren ? QStringLiteral("CredHist") : QStringLiteral("DebHist"),
                 relaties, nummer);
    if (!waar.isEmpty())
        sql += QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY h.\"%1\", h.\"%2Faktnr\", h.\"%2VolgNr\"").arg(relatie, p);
    rix::db::Query q(&db, sql);
    s.bind(q);
    q.Open();

    QList<HistorieRij> alle;
    QHash<qint64, Money> perRelatie;
    QHash<QPair<qint64, qint64>, Money> perFaktuur;
    auto tekst = [&q](const char* veld) { return q.FieldByName(QLatin1String(veld))->AsString(); };
    for (q.First(); !q.Eof(); q.Next()) {
        HistorieRij r;
        r.relatie = q.FieldByName(QStringLiteral("Relatie"))->AsInteger();
        r.faktnr = q.FieldByName(QStringLiteral("Faktnr"))->AsInteger();
        r.volgnr = q.FieldByName(QStringLiteral("VolgNr"))->AsInteger();
        r.faktdat = q.FieldByName(QStringLiteral("Faktdat"))->AsDate();
        r.oms = tekst("Oms");
        r.bedrag = q.FieldByName(QStringLiteral("Bedr"))->AsCurrency();
        r.naam = tekst("Naam");
        r.postkode = tekst("PostKode");
        r.woonplaats = tekst("Woonplaats");
        perRelatie[r.relatie] += r.bedrag;
        perFaktuur[{r.relatie, r.faktnr}] += r.bedrag;
        alle.append(r);
    }
    QList<HistorieRij> uit;
    for (const HistorieRij& r : alle) {
        if (s.alleenFakturen && r.volgnr != 0)
            continue;
        if (s.gecomprimeerd && (perRelatie.value(r.relatie) == Money() ||
                                perFaktuur.value({r.relatie, r.faktnr}) == Money()))
            continue;
        uit.append(r);
    }
    return uit;
}

} // namespace rix::followup

#include "followup/afdhistdeb_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"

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

rix::report::PageDocument HistorieRapport(const QList<HistorieRij>& rijen,
                                          const HistorieSelectie& s, const QString& bedrijfKop,
                                          const QDate& datum)
{
    using namespace rix::report;
    MemoryDataSource bron(
        {"Relatie", "Naam", "PostKode", "Woonplaats", "Faktnr", "Oms", "FaktDat", "Bedrag"});
    for (const HistorieRij& r : rijen)
        bron.append({r.relatie, r.naam, r.postkode, r.woonplaats, r.faktnr, r.oms,
                     r.faktdat.toString(QStringLiteral("dd-MM-yyyy")),
                     QVariant::fromValue(r.bedrag)});
    Report rapport(s.crediteuren ? QStringLiteral("CredHist") : QStringLiteral("DebHist"));
    Band& kop =
        LijstMetKop(rapport, bron, bedrijfKop,
                    s.crediteuren ? QStringLiteral("**  Historisch Overzicht Crediteuren  **")
                                  : QStringLiteral("**  Historisch Overzicht Debiteuren  **"),
                    datum);
    const double regel = 17, saldo = 190, bedrag = 130;
    const std::pair<double, const char*> koppen[] = {{0, s.crediteuren ? "Cred." : "Deb."},
                                                     {11.4, "Naam"},
                                                     {60, "Woonplaats"},
                                                     {0, "Faknum"},
                                                     {24, "Omschrijving"},
                                                     {92, "Fakt.dat."},
                                                     {134, "Vr-Val"},
                                                     {148, "Bedr Vr-Val"}};
    int i = 0;
    for (const auto& [x, tekst] : koppen) {
        kop.addLabel(QStringLiteral("Kop%1").arg(i), x, regel + (i >= 3 ? 3 : 0),
                     QString::fromLatin1(tekst));
        ++i;
    }
    rix::dialogs::RechtsLabel(kop, QStringLiteral("KopBedrag"), bedrag, regel + 3,
                              QStringLiteral("Bedrag"));
    rix::dialogs::RechtsLabel(kop, QStringLiteral("KopSaldo"), saldo, regel + 3,
                              QStringLiteral("Saldo"));

    Band& groep = rapport.addGroupHeader(QStringLiteral("Relatie"), 9, QStringLiteral("Relatie"));
    groep.addField(QStringLiteral("Relatie"), 0, 0, 11, QStringLiteral("Relatie"));
    groep.addField(QStringLiteral("Naam"), 11.4, 0, 80, QStringLiteral("Naam"));
    groep.addField(QStringLiteral("PostKode"), 11.4, 4, 12, QStringLiteral("PostKode"));
    Element& plaats =
        groep.addField(QStringLiteral("Woonplaats"), 23.5, 4, 80, QStringLiteral("Woonplaats"));
    const bool verschuif = s.gecomprimeerd;
    groep.beforePrint = [&bron, &plaats, verschuif](Band&, bool&) {
        const bool zonderPostkode =
            bron.value(QStringLiteral("PostKode")).toString().trimmed().isEmpty();
        plaats.left = verschuif && zonderPostkode ? 11.4 : 23.5;
    };

    Band& detail = rapport.addDetail(QStringLiteral("Detail"), 4.5);
    detail.addField(QStringLiteral("Faktnr"), 0, 0, 20, QStringLiteral("Faktnr"))
        .setAlignment(Qt::AlignRight);
    detail.addField(QStringLiteral("Oms"), 24, 0, 66, QStringLiteral("Oms"));
    detail.addField(QStringLiteral("FaktDat"), 92, 0, 20, QStringLiteral("FaktDat"));
    detail
        .addField(QStringLiteral("Bedrag"), bedrag - 22, 0, 22, QStringLiteral("Bedrag"),
                  QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);

    Band& voet = rapport.addGroupFooter(groep, QStringLiteral("RelatieVoet"), 10);
    voet.addLabel(QStringLiteral("RelatieStreep"), saldo - 22, 0, QStringLiteral("------------"));
    auto& relatieSom = voet.addSum(QStringLiteral("RelatieSaldo"), saldo - 22, 4, 22,
                                   QStringLiteral("Bedrag"), QStringLiteral("0.00"));
    relatieSom.setAlignment(Qt::AlignRight);
    relatieSom.resetAfterPrint = true;

    Band& totaal = rapport.addSummary(QStringLiteral("Summary"), 14);
    totaal.addLabel(QStringLiteral("TotaalStreep"), saldo - 22, 0, QStringLiteral("------------"));
    totaal
        .addSum(QStringLiteral("TotaalSaldo"), saldo - 22, 4, 22, QStringLiteral("Bedrag"),
                QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);
    totaal.addLabel(QStringLiteral("TotaalDubbel"), saldo - 22, 8, QStringLiteral("============"));
    return rapport.generate();
}

} // namespace rix::followup

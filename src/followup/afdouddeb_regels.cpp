#include "followup/afdouddeb_regels.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <algorithm>

using rix::sys::Money;

namespace rix::followup
{

Leeftijd LeeftijdsKlasse(qint64 dagen)
{
    if (dagen < 30)
        return Leeftijd::Onder30;
    if (dagen < 60)
        return Leeftijd::Van30Tot60;
    if (dagen <= 90)
        return Leeftijd::Van60Tot90;
    return Leeftijd::Boven90;
}

NummerGrens LeesNummerGrens(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return {false, std::nullopt};
    return {true, n};
}

namespace
{

struct Velden {
    const char* tabel;
    const char* relatieTabel;
    const char* relatieNummer;
    const char* prefix;
    const char* relatie;
};

Velden veldenVan(OuderdomSoort soort)
{
    if (soort == OuderdomSoort::Crediteuren)
        return {"Credop", "Credprs", "CrediteurNummer", "Cm", "CmCrednr"};
    return {"Debop", "Debprs", "DebiteurNummer", "Dm", "DmDebnr"};
}

QString ouderdomSql(const OuderdomSelectie& s)
{
    const Velden v = veldenVan(s.soort);
    const bool perVertegenwoordiger = s.soort == OuderdomSoort::DebiteurenPerVertegenwoordiger;
    const QString pf = QString::fromLatin1(v.prefix);
    auto veld = [&pf](const char* naam) {
        return QStringLiteral("o.\"%1%2\"").arg(pf, QString::fromLatin1(naam));
    };
    QString sql =
        QStringLiteral(
            "SELECT o.\"%1\" AS Relatie, %2 AS Faktnr, %3 AS Faktdat, %4 AS Oms, %5 AS Bedr, "
            "%6 AS BetBedr, %7 AS DatLBet, %8 AS ValBedr, %9 AS ValBetBedr, ")
            .arg(QString::fromLatin1(v.relatie), veld("Faktnr"), veld("Faktdat"), veld("Omschr"),
                 veld("Bedr"), veld("BetBedr"), veld("DatLBet"), veld("ValBedr"),
                 veld("ValBetBedr"));
    sql += QStringLiteral("p.\"%1\" AS RelNr, p.\"Naam1\" AS Naam, p.\"Adres1\" AS Adres, "
                          "p.\"PostKode\" AS PostKode, p.\"Woonplaats\" AS Woonplaats, "
                          "p.\"Zoekveld2\" AS Zoekveld2, v.\"Kode\" AS ValKode, "
                          "v.\"Afkorting\" AS Afkorting")
               .arg(QString::fromLatin1(v.relatieNummer));
    if (perVertegenwoordiger)
        sql += QStringLiteral(", p.\"Vertegenwoordigerkode\" AS Vkode, w.\"Naam\" AS VNaam");
    sql += QStringLiteral(" FROM \"%1\" o LEFT JOIN \"%2\" p ON p.\"%3\" = o.\"%4\" "
                          "LEFT JOIN \"valuta\" v ON v.\"Kode\" = %5")
               .arg(QString::fromLatin1(v.tabel), QString::fromLatin1(v.relatieTabel),
                    QString::fromLatin1(v.relatieNummer), QString::fromLatin1(v.relatie),
                    veld("ValKode"));
    if (perVertegenwoordiger)
        sql +=
            QStringLiteral(" LEFT JOIN \"Vertegnw\" w ON w.\"Kode\" = p.\"Vertegenwoordigerkode\"");
    QStringList waar;
    if (s.vanafDatum.isValid())
        waar << QStringLiteral("%1 >= :VanafDatum").arg(veld("Faktdat"));
    if (s.totenmetDatum.isValid())
        waar << QStringLiteral("%1 <= :TotDatum").arg(veld("Faktdat"));
    if (s.vanafNummer)
        waar << QStringLiteral("o.\"%1\" >= :VanafNummer").arg(QString::fromLatin1(v.relatie));
    if (s.totenmetNummer)
        waar << QStringLiteral("o.\"%1\" <= :TotNummer").arg(QString::fromLatin1(v.relatie));
    if (!waar.isEmpty())
        sql += QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY o.\"%1\", %2")
               .arg(QString::fromLatin1(v.relatie), veld("Faktnr"));
    return sql;
}

Money bedragVan(rix::db::Query& q, const char* veld)
{
    return Money::fromDouble(q.FieldByName(QLatin1String(veld))->AsFloat());
}

} // namespace

QList<OuderdomRij> OuderdomsRijen(rix::db::Database& db, const OuderdomSelectie& s,
                                  const QDate& vandaag)
{
    const bool perVertegenwoordiger = s.soort == OuderdomSoort::DebiteurenPerVertegenwoordiger;
    rix::db::Query q(&db, ouderdomSql(s));
    if (s.vanafDatum.isValid())
        q.ParamByName(QStringLiteral("VanafDatum"))->SetAsDate(s.vanafDatum);
    if (s.totenmetDatum.isValid())
        q.ParamByName(QStringLiteral("TotDatum"))->SetAsDate(s.totenmetDatum);
    if (s.vanafNummer)
        q.ParamByName(QStringLiteral("VanafNummer"))->SetAsInteger(*s.vanafNummer);
    if (s.totenmetNummer)
        q.ParamByName(QStringLiteral("TotNummer"))->SetAsInteger(*s.totenmetNummer);
    q.Open();

    QList<OuderdomRij> uit;
    auto tekst = [&q](const char* veld) { return q.FieldByName(QLatin1String(veld))->AsString(); };
    for (q.First(); !q.Eof(); q.Next()) {
        const bool relatieGevonden = !q.FieldByName(QStringLiteral("RelNr"))->IsNull();
        if (!s.zoekveld2.isEmpty() &&
            (!relatieGevonden || tekst("Zoekveld2").trimmed() != s.zoekveld2))
            continue;
        OuderdomRij r;
        if (perVertegenwoordiger) {
            r.vertegenwoordigerkode = q.FieldByName(QStringLiteral("Vkode"))->AsInteger();
            if (r.vertegenwoordigerkode < s.vanafVertegenwoordiger ||
                r.vertegenwoordigerkode > s.totenmetVertegenwoordiger)
                continue;
            r.vertegenwoordigerNaam =
                r.vertegenwoordigerkode == 0 ? QStringLiteral("Onbekend") : tekst("VNaam");
        }
        r.relatie = q.FieldByName(QStringLiteral("Relatie"))->AsInteger();
        r.faktnr = q.FieldByName(QStringLiteral("Faktnr"))->AsInteger();
        r.naam = tekst("Naam");
        r.adres = tekst("Adres");
        r.postkode = tekst("PostKode");
        r.woonplaats = tekst("Woonplaats");
        r.faktdat = q.FieldByName(QStringLiteral("Faktdat"))->AsDate();
        r.oms = tekst("Oms");
        r.welValuta = !q.FieldByName(QStringLiteral("ValKode"))->IsNull();
        if (r.welValuta) {
            r.valutaKode = q.FieldByName(QStringLiteral("ValKode"))->AsInteger();
            r.valutaAfkorting = tekst("Afkorting").left(6);
        }
        r.klasse = LeeftijdsKlasse(r.faktdat.isValid() ? r.faktdat.daysTo(vandaag) : 0);

        const Money bedr = bedragVan(q, "Bedr");
        const Money betBedr = bedragVan(q, "BetBedr");
        const Money valBedr = bedragVan(q, "ValBedr");
        const Money valBetBedr = bedragVan(q, "ValBetBedr");
        const bool deelbetaling = betBedr != Money();
        r.bedrag = bedr;
        r.bedragV = valBedr;
        if (!deelbetaling)
            r.saldo = bedr;
        if (valBetBedr == Money())
            r.saldoV = valBedr;
        uit.append(r);
        if (deelbetaling) {
            OuderdomRij d = r;
            d.volgnr = 1;
            d.faktdat = q.FieldByName(QStringLiteral("DatLBet"))->AsDate();
            d.oms = QStringLiteral("Deelbetaling");
            d.bedrag = -betBedr;
            d.bedragV = -valBetBedr;
            d.saldo = bedr - betBedr;
            d.saldoV = valBedr - valBetBedr;
            uit.append(d);
        }
    }
    if (perVertegenwoordiger)
        std::stable_sort(uit.begin(), uit.end(), [](const OuderdomRij& a, const OuderdomRij& b) {
            return a.vertegenwoordigerkode < b.vertegenwoordigerkode;
        });
    return uit;
}

bool ValutaRegel(const OuderdomRij& rij)
{
    return rij.welValuta &&
           rij.valutaAfkorting.trimmed().compare(QStringLiteral("EURO"), Qt::CaseInsensitive) != 0;
}

} // namespace rix::followup

#include "clients/stock/ondorOrm_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

namespace rix::clients::stock
{

using rix::sys::Money;

namespace
{
bool ja(const QString& s)
{
    return s.trimmed().compare(QStringLiteral("J"), Qt::CaseInsensitive) == 0;
}
std::optional<QDate> datum(const QVariant& v)
{
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}
std::optional<Money> bedrag(const QVariant& v)
{
    if (v.isNull() || v.toString().isEmpty())
        return std::nullopt;
    return Money::fromDouble(v.toDouble());
}
} // namespace

OrmvalePrijsRegel::Uitkomst OrmvalePrijsRegel::Bepaal(const OrmvalePrijsBronnen& b,
                                                      Money startPrijs)
{
    Uitkomst u{b.verkoopPrijs.isZero() ? startPrijs : b.verkoopPrijs, 0};
    if (!ja(b.heeftKorting) || !ja(b.artikelKorting))
        return u;
    if (b.afspraak) {
        if (b.afspraak->prijs)
            u.prijs = *b.afspraak->prijs;
        else
            u.korting = b.afspraak->korting;
        return u;
    }
    if (b.groepKorting) {
        u.korting = *b.groepKorting;
        return u;
    }
    // The promotion ends the day before AktieTot.
    if (b.aktiePrijs && b.aktieVan && b.aktieTot && *b.aktieVan <= b.factuurDatum &&
        b.factuurDatum < *b.aktieTot) {
        u.prijs = *b.aktiePrijs;
        return u;
    }
    switch (b.aflevercondities) {
    case 1:
        u.korting = b.korting1;
        break;
    case 2:
        u.korting = b.korting2;
        break;
    case 9:
        u.korting = b.korting3;
        break;
    default:
        break;
    }
    return u;
}

OrmvalePrijsBronnen OrmvalePrijsRegel::LeesBronnen(rix::db::Database& db, int debiteur, int artikel,
                                                   const QDate& factuurDatum, int aflevercondities)
{
    OrmvalePrijsBronnen b;
    b.factuurDatum = factuurDatum;
    b.aflevercondities = aflevercondities;
    QString groep;
    {
        rix::db::Statement q(db,
                             QStringLiteral("SELECT v.VerkoopPrijs, v.Korting, v.AktieVan, "
                                            "v.AktieTot, v.AktiePrijs, a.ArtikelGroepKode FROM "
                                            "AanvArt v LEFT JOIN art a ON a.Kode = v.Kode WHERE "
                                            "v.Kode = ?"),
                             QStringLiteral("AanvArt"));
        q.exec({artikel});
        if (q.next()) {
            b.verkoopPrijs = bedrag(q.value(0)).value_or(Money());
            b.artikelKorting = q.value(1).toString();
            b.aktieVan = datum(q.value(2));
            b.aktieTot = datum(q.value(3));
            b.aktiePrijs = bedrag(q.value(4));
            groep = q.value(5).toString();
        }
        q.finish();
    }
    b.heeftKorting =
        db.SelectValue(QStringLiteral("SELECT HeeftKorting FROM AanvDebp WHERE DebiteurNummer = ?"),
                       {debiteur})
            .toString();
    {
        rix::db::Statement q(db, QStringLiteral("SELECT Korting1, Korting2, Korting3 FROM AanvBkn"),
                             QStringLiteral("AanvBkn"));
        q.exec();
        if (q.next()) {
            b.korting1 = q.value(0).toDouble();
            b.korting2 = q.value(1).toDouble();
            b.korting3 = q.value(2).toDouble();
        }
        q.finish();
    }
    {
        rix::db::Statement q(db,
                             QStringLiteral("SELECT Prijs, Korting FROM debkrtar WHERE "
                                            "DebiteurNummer = ? AND ArtikelKode = ?"),
                             QStringLiteral("debkrtar"));
        q.exec({debiteur, artikel});
        if (q.next())
            b.afspraak = OrmvalePrijsBronnen::Afspraak{bedrag(q.value(0)), q.value(1).toDouble()};
        q.finish();
    }
    // An article without a group matches no group agreement.
    if (!groep.isEmpty()) {
        rix::db::Statement q(db,
                             QStringLiteral("SELECT Korting FROM debkrtag WHERE DebiteurNummer = "
                                            "? AND ArtikelgroepKode = ?"),
                             QStringLiteral("debkrtag"));
        q.exec({debiteur, groep.left(6)});
        if (q.next())
            b.groepKorting = q.value(0).toDouble();
        q.finish();
    }
    return b;
}

std::optional<double> OrmvalePrijsRegel::MetKortingFactuur(std::optional<double> regelKorting,
                                                           double kortingFactuur,
                                                           const QString& artikelKorting)
{
    if (!regelKorting && kortingFactuur != 0 && ja(artikelKorting))
        return kortingFactuur;
    return regelKorting;
}

std::optional<int> OrmvalePrijsRegel::Emballage(rix::db::Database& db,
                                                std::optional<int> artikelBoven)
{
    if (!artikelBoven)
        return std::nullopt;
    const QString kode = db.SelectValue(QStringLiteral("SELECT ArtKodeEmballage FROM AanvArt "
                                                       "WHERE Kode = ?"),
                                        {*artikelBoven})
                             .toString()
                             .trimmed();
    bool ok = false;
    const int emballage = kode.toInt(&ok);
    if (!ok ||
        db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM art WHERE Kode = ?"), {emballage})
                .toInt() == 0)
        return std::nullopt;
    return emballage;
}

std::optional<QChar> OrmvalePrijsRegel::TekstSoort(QChar toets, int volgNummer,
                                                   std::optional<int> artikelBoven)
{
    const QChar soort = toets.toUpper();
    if (soort == QLatin1Char('P'))
        return soort;
    if (soort == QLatin1Char('T') && volgNummer > 1 && artikelBoven.value_or(-1) != 0)
        return soort;
    return std::nullopt;
}

QString OrmvalePrijsRegel::VoorraadWaarschuwing(rix::db::Database& db, int artikel)
{
    const QString vlag =
        db.SelectValue(QStringLiteral("SELECT VrRdWelNiet FROM OrmArt WHERE Kode = ?"), {artikel})
            .toString();
    if (vlag.trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Let op voor dit artikel wordt de voorraad niet bijgehouden.");
    return {};
}

} // namespace rix::clients::stock

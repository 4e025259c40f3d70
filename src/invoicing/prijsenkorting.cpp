#include "invoicing/prijsenkorting.h"

#include "invoicing/debiteurfaktuurgegevens.h"
#include "invoicing/verkoopkonstanten.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace rix::invoicing
{

using rix::sys::Money;

PrijsEnKorting PrijsEnKorting::Bepaal(const PrijsBronnen& b)
{
    PrijsEnKorting r{b.verkoopPrijs, 0};
    // A promotion runs from its first day up to, not including, its last.
    if (b.aktieTot && b.aktiePrijs && (!b.aktieVan || *b.aktieVan <= b.orderDatum) &&
        b.orderDatum < *b.aktieTot) {
        r.prijs = *b.aktiePrijs;
        return r;
    }
    if (b.afspraak) {
        if (b.afspraak->prijs)
            r.prijs = Money::fromDouble(*b.afspraak->prijs);
        else
            r.korting = b.afspraak->korting;
        return r;
    }
    if (b.groepKorting) {
        r.korting = *b.groepKorting;
        return r;
    }
    // Both flags compared exactly, as stored.
    if (b.heeftKorting == QLatin1String("J") && b.artikelKorting == QLatin1String("J")) {
        switch (b.aflevercondities) {
        case 1:
            r.korting = b.korting1;
            break;
        case 2:
            r.korting = b.korting2;
            break;
        case 9:
            r.korting = b.korting3;
            break;
        default:
            break;
        }
    }
    return r;
}

PrijsBronnen PrijsEnKorting::LeesBronnen(rix::db::Database& db, int debiteur, int artikel,
                                         const QDate& orderDatum, int aflevercondities)
{
    PrijsBronnen b;
    b.orderDatum = orderDatum;
    b.aflevercondities = aflevercondities;
    QString groep;
    {
        rix::db::Query q(&db, QStringLiteral("SELECT a.VerkoopPrijs AS VerkoopPrijs, "
                                             "a.AktieVan AS AktieVan, a.AktieTot AS AktieTot, "
                                             "a.AktiePrijs AS AktiePrijs, a.Korting AS Korting, "
                                             "art.ArtikelGroepKode AS Groep "
                                             "FROM AanvArt a LEFT JOIN art ON art.Kode = a.Kode "
                                             "WHERE a.Kode = :kode"));
        q.ParamByName(QStringLiteral("kode"))->SetValue(artikel);
        q.SetFieldType(QStringLiteral("VerkoopPrijs"), rix::db::FieldType::Money);
        q.SetFieldType(QStringLiteral("AktiePrijs"), rix::db::FieldType::Money);
        q.SetFieldType(QStringLiteral("AktieVan"), rix::db::FieldType::Date);
        q.SetFieldType(QStringLiteral("AktieTot"), rix::db::FieldType::Date);
        q.Open();
        if (!q.IsEmpty()) {
            auto veld = [&q](const char* n) { return q.FieldByName(QLatin1String(n)); };
            b.verkoopPrijs = veld("VerkoopPrijs")->AsCurrency();
            if (!veld("AktieVan")->IsNull())
                b.aktieVan = veld("AktieVan")->AsDate();
            if (!veld("AktieTot")->IsNull())
                b.aktieTot = veld("AktieTot")->AsDate();
            if (!veld("AktiePrijs")->IsNull())
                b.aktiePrijs = veld("AktiePrijs")->AsCurrency();
            b.artikelKorting = veld("Korting")->AsString();
            groep = veld("Groep")->AsString();
        }
    }
    {
        rix::db::Query q(&db, QStringLiteral("SELECT Prijs, Korting FROM debkrtar "
                                             "WHERE DebiteurNummer = :deb AND ArtikelKode = :art"));
        q.ParamByName(QStringLiteral("deb"))->SetValue(debiteur);
        q.ParamByName(QStringLiteral("art"))->SetValue(artikel);
        q.Open();
        if (!q.IsEmpty()) {
            PrijsBronnen::Afspraak a;
            if (!q.FieldByName(QStringLiteral("Prijs"))->IsNull())
                a.prijs = q.FieldByName(QStringLiteral("Prijs"))->AsFloat();
            a.korting = q.FieldByName(QStringLiteral("Korting"))->AsFloat();
            b.afspraak = a;
        }
    }
    if (!groep.isEmpty()) {
        rix::db::Query q(&db, QStringLiteral("SELECT Korting FROM debkrtag "
                                             "WHERE DebiteurNummer = :deb "
                                             "AND LOWER(ArtikelgroepKode) = LOWER(:groep)"));
        q.ParamByName(QStringLiteral("deb"))->SetValue(debiteur);
        q.ParamByName(QStringLiteral("groep"))->SetValue(groep.left(6));
        q.Open();
        if (!q.IsEmpty())
            b.groepKorting = q.FieldByName(QStringLiteral("Korting"))->AsFloat();
    }
    b.heeftKorting = DebiteurFaktuurGegevens::Lees(db, debiteur).heeftKorting;
    const Verkoopkonstanten k = Verkoopkonstanten::Lees(db);
    b.korting1 = k.korting1;
    b.korting2 = k.korting2;
    b.korting3 = k.korting3;
    return b;
}

double PrijsEnKorting::MetFactuurKorting(double regelKorting, double kortingFactuur,
                                         const QString& artikelKorting)
{
    if (kortingFactuur != 0 && artikelKorting == QLatin1String("J"))
        return kortingFactuur;
    return regelKorting;
}

} // namespace rix::invoicing

/*
 * Works out the price and discount of one article for one debtor. LeesBronnen collects the inputs
 * from the database, and Bepaal decides on them without reading anything itself, so the rules can
 * be followed from a filled PrijsBronnen alone. The first step that applies settles the result;
 * discounts are not added up. PrijsStappen sets whether a promotion goes before the agreements or
 * after the group discount. MetFactuurKorting is a separate step for a discount given on the whole
 * invoice.
 */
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

namespace
{

bool ja(const QString& vlag, const PrijsStappen& s)
{
    // With vlaggenRuim " j " counts as yes; without it only the exact text "J" does.
    if (s.vlaggenRuim)
        return vlag.trimmed().compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
    return vlag == QLatin1String("J");
}

// A promotion runs from its first day up to, not including, its last.
bool aktieLoopt(const PrijsBronnen& b, const PrijsStappen& s)
{
    // With an end date on the 10th, an order of the 9th still gets the promotion and one of the
    // 10th does not. A missing end date or price means no promotion.
    if (!b.aktieTot || !b.aktiePrijs || b.orderDatum >= *b.aktieTot)
        return false;
    if (!b.aktieVan)
        return s.aktieZonderBeginLoopt;
    return *b.aktieVan <= b.orderDatum;
}

double voorwaardeKorting(const PrijsBronnen& b)
{
    switch (b.aflevercondities) {
    case 1:
        return b.korting1;
    case 2:
        return b.korting2;
    case 9:
        return b.korting3;
    default:
        return 0;
    }
}

// A blank text in a price column is no price, as an empty one.
std::optional<Money> bedrag(const rix::db::Field* veld)
{
    const QVariant v = veld->Value();
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return std::nullopt;
    return rix::sys::moneyFromVariant(v);
}

} // namespace

PrijsEnKorting PrijsEnKorting::Bepaal(const PrijsBronnen& b, const PrijsStappen& s)
{
    PrijsEnKorting r{b.verkoopPrijs, 0};
    const bool metKorting = ja(b.heeftKorting, s) && ja(b.artikelKorting, s);
    if (s.aktieVoorAfspraken && aktieLoopt(b, s)) {
        r.prijs = *b.aktiePrijs;
        return r;
    }
    // In this sequence a missing flag on debtor or article blocks everything, agreements and
    // promotions included. In the other sequence the flags govern only the delivery condition's
    // discount at the end.
    if (!s.aktieVoorAfspraken && !metKorting)
        return r;
    // An agreement gives a price or a discount, not both: with price 8.00 and discount 5 the
    // result is 8.00 and 0. An agreement with discount 0 also ends the search.
    if (b.afspraak) {
        if (b.afspraak->prijs)
            r.prijs = *b.afspraak->prijs;
        else
            r.korting = b.afspraak->korting;
        return r;
    }
    // The test is whether a group discount exists, not its size, so a stored 0 still shuts out the
    // later steps.
    if (b.groepKorting) {
        r.korting = *b.groepKorting;
        return r;
    }
    if (!s.aktieVoorAfspraken && aktieLoopt(b, s)) {
        r.prijs = *b.aktiePrijs;
        return r;
    }
    if (metKorting)
        r.korting = voorwaardeKorting(b);
    return r;
}

PrijsBronnen PrijsEnKorting::LeesBronnen(rix::db::Database& db, int debiteur, int artikel,
                                         const QDate& orderDatum, int aflevercondities,
                                         GroepVergelijking groepVergelijking)
{
    PrijsBronnen b;
    b.orderDatum = orderDatum;
    b.aflevercondities = aflevercondities;
    QString groep;
    {
        // The left join keeps the price of an article that has no row in art; its group then stays
        // empty and the group lookup is skipped.
        rix::db::Query q(&db, QStringLiteral("SELECT a.VerkoopPrijs AS VerkoopPrijs, "
                                             "a.AktieVan AS AktieVan, a.AktieTot AS AktieTot, "
                                             "a.AktiePrijs AS AktiePrijs, a.Korting AS Korting, "
                                             "art.ArtikelGroepKode AS Groep "
                                             "FROM AanvArt a LEFT JOIN art ON art.Kode = a.Kode "
                                             "WHERE a.Kode = :kode"));
        q.ParamByName(QStringLiteral("kode"))->SetValue(artikel);
        q.SetFieldType(QStringLiteral("AktieVan"), rix::db::FieldType::Date);
        q.SetFieldType(QStringLiteral("AktieTot"), rix::db::FieldType::Date);
        q.Open();
        if (!q.IsEmpty()) {
            auto veld = [&q](const char* n) { return q.FieldByName(QLatin1String(n)); };
            b.verkoopPrijs = bedrag(veld("VerkoopPrijs")).value_or(Money());
            if (!veld("AktieVan")->IsNull())
                b.aktieVan = veld("AktieVan")->AsDate();
            if (!veld("AktieTot")->IsNull())
                b.aktieTot = veld("AktieTot")->AsDate();
            b.aktiePrijs = bedrag(veld("AktiePrijs"));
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
        if (!q.IsEmpty())
            b.afspraak =
                PrijsBronnen::Afspraak{bedrag(q.FieldByName(QStringLiteral("Prijs"))),
                                       q.FieldByName(QStringLiteral("Korting"))->AsFloat()};
    }
    // An article without a group matches no group discount.
    if (!groep.isEmpty()) {
        const bool vrij = groepVergelijking == GroepVergelijking::HoofdletterVrij;
        rix::db::Query q(&db, vrij ? QStringLiteral("SELECT Korting FROM debkrtag "
                                                    "WHERE DebiteurNummer = :deb "
                                                    "AND LOWER(ArtikelgroepKode) = LOWER(:groep)")
                                   : QStringLiteral("SELECT Korting FROM debkrtag "
                                                    "WHERE DebiteurNummer = :deb "
                                                    "AND ArtikelgroepKode = :groep"));
        q.ParamByName(QStringLiteral("deb"))->SetValue(debiteur);
        // Only the first six characters of the group take part, so "ABCDEFGH" is looked up as
        // "ABCDEF".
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
    // The invoice discount replaces the line's own: 5 on the line and 10 on the invoice give 10,
    // not 15. An invoice discount of 0 counts as none, and the flag must be exactly "J" here.
    if (kortingFactuur != 0 && artikelKorting == QLatin1String("J"))
        return kortingFactuur;
    return regelKorting;
}

} // namespace rix::invoicing

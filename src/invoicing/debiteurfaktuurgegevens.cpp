/*
 * Reads a debtor's AanvDebp row into plain values and derives from them whether the debtor is
 * active and which account is collected from. The active rule exists twice, on a string and as a
 * query filter, so both must change together.
 */
#include "invoicing/debiteurfaktuurgegevens.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/query.h"

namespace rix::invoicing
{

DebiteurFaktuurGegevens DebiteurFaktuurGegevens::Lees(rix::db::Database& db, int debnr)
{
    DebiteurFaktuurGegevens g;
    g.debiteurNummer = debnr;
    rix::db::Query q(&db, QStringLiteral("SELECT * FROM AanvDebp WHERE DebiteurNummer = :nr"));
    q.ParamByName(QStringLiteral("nr"))->SetValue(debnr);
    q.Open();
    // The result then carries the requested number with heeftRij still false, which tells a
    // missing row from one with empty fields.
    if (q.IsEmpty())
        return g;
    auto tekst = [&q](const char* veld) { return q.FieldByName(QLatin1String(veld))->AsString(); };
    auto getal = [&q](const char* veld) { return q.FieldByName(QLatin1String(veld))->AsInteger(); };
    g.heeftRij = true;
    g.aktief = tekst("Aktief");
    g.pakbon = tekst("Pakbon");
    g.bedragenOpPakbon = tekst("BedragenOpPakbon");
    g.heeftKorting = tekst("HeeftKorting");
    g.kortingsPerc = q.FieldByName(QStringLiteral("KortingsPerc"))->AsFloat();
    g.soortFactuur = tekst("SoortFactuur");
    g.contantFactuur = tekst("ContantFactuur");
    g.aantalKopieFacturen = getal("AantalKopieFacturen");
    g.passant = tekst("Passant");
    g.nziKodesOpFact = tekst("NziKodesOpFact");
    g.incasso = tekst("Incasso");
    g.rekeningNummerIncasso = tekst("RekeningNummerIncasso");
    g.routeKode = getal("RouteKode");
    g.volgNummerInRoute = getal("VolgNummerInRoute");
    g.debiteurNummerUVO = getal("DebiteurNummerUVO");
    return g;
}

std::optional<QString> DebiteurFaktuurGegevens::IncassoRekening(rix::db::Database& db, int debnr)
{
    const DebiteurFaktuurGegevens g = Lees(db, debnr);
    // Without a row incasso is empty and ends here too; " j " passes.
    if (g.incasso.trimmed().compare(QLatin1String("J"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // May be an empty string when "J" is stored without an account, so having a value does not
    // prove there is an account.
    return g.rekeningNummerIncasso.trimmed();
}

bool DebiteurFaktuurGegevens::isActief(const QString& aktief)
{
    // Empty or "Nee" gives true, " n " gives false.
    return aktief.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
}

// The null test is needed because in SQL a negated comparison with null is not true and would drop
// the row.
rix::db::Filter DebiteurFaktuurGegevens::ActiefFilter()
{
    using rix::db::F;
    // The field holds one character, so "N" is the whole of a stored "N".
    return F(QStringLiteral("Aktief")).IsNull() || !F(QStringLiteral("Aktief")).EqualsNoCase("N");
}

} // namespace rix::invoicing

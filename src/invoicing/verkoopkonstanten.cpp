/*
 * Copies one row of a settings table into a plain struct, so that callers need no open table
 * afterwards.
 */
#include "invoicing/verkoopkonstanten.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rix::invoicing
{

Verkoopkonstanten Verkoopkonstanten::Lees(rix::db::Database& db)
{
    Verkoopkonstanten k;
    rix::db::Table t(&db, QStringLiteral("AanvBkn"));
    t.Open();
    // The field reads below take the current row, so the move to the first row and the test for an
    // empty table come before them.
    t.First();
    if (t.IsEmpty())
        return k;
    auto tekst = [&t](const char* veld) { return t.FieldByName(QLatin1String(veld))->AsString(); };
    k.korting1 = t.FieldByName(QStringLiteral("Korting1"))->AsFloat();
    k.korting2 = t.FieldByName(QStringLiteral("Korting2"))->AsFloat();
    k.korting3 = t.FieldByName(QStringLiteral("Korting3"))->AsFloat();
    k.rekeningNrInc = tekst("RekeningNrInc");
    k.incassoOpdrachtgever = tekst("IncassoOpdrachtgever");
    k.incassoOmschrijving = tekst("IncassoOmschrijving");
    k.btwNummerEigen = tekst("BTWNummerEigen");
    return k;
}

} // namespace rix::invoicing

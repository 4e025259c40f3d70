/*
 * Turns a search choice and the typed text into a sort order and a prefix filter. GrootboekFilter
 * only picks the field; OmschrijvingFilter builds the condition for each choice.
 */
#include "dialogs/zoekstam_regels.h"

using rix::db::F;
using rix::db::Filter;

namespace rix::dialogs
{

Filter OmschrijvingFilter(const QString& veld, const QString& tekst)
{
    if (tekst.isEmpty())
        return {};
    return F(veld).StartsWith(tekst, rix::db::CaseInsensitive);
}

QString GrootboekVolgorde(GrootboekZoekenOp op)
{
    // The semicolon separates two fields: accounts with equal descriptions are ordered by
    // ZoekKode.
    return op == GrootboekZoekenOp::Nummer ? QStringLiteral("RekeningNummer")
                                           : QStringLiteral("Omschrijving;ZoekKode");
}

Filter GrootboekFilter(GrootboekZoekenOp op, const QString& tekst)
{
    switch (op) {
    case GrootboekZoekenOp::Zoekkode:
        return OmschrijvingFilter(QStringLiteral("ZoekKode"), tekst);
    case GrootboekZoekenOp::Omschrijving:
        return OmschrijvingFilter(QStringLiteral("Omschrijving"), tekst);
    case GrootboekZoekenOp::Nummer:
        // Leaves the switch for the shared return below.
        break;
    }
    return OmschrijvingFilter(QStringLiteral("RekeningNummer"), tekst);
}

} // namespace rix::dialogs

/*
 * Holds the two steps of "&Boeken" that need no form. ControleerSelectie turns the typed texts
 * into messages without showing them, and ZoekOfMaakBatch expects numbers that have passed those
 * checks and leaves the batch table on their row.
 */
#include "entry/inbfakt1_regels.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"

namespace rix::entry
{

QList<FaktuurSelectieMelding> ControleerSelectie(const FaktuurSelectie& s)
{
    using V = FaktuurSelectieMelding::Veld;
    const QString verkeerd = QStringLiteral("U heeft een verkeerde waarde ingevuld in dit veld !");
    if (!s.dagboekGekozen || s.boekjaar.isEmpty() || s.periode.isEmpty())
        return {{QStringLiteral("Voordat u kunt gaan boeken, moet u eerst alle gegevens op dit "
                                "formulier invullen !"),
                 rix::ui::Buttons::Yes, V::Geen, true}};
    const std::optional<int> periode = rix::sys::tryStrToInt(s.periode.trimmed());
    // "0" and "1a" are both refused here, before the year is looked at.
    if (!periode || *periode <= 0)
        return {{verkeerd, rix::ui::Buttons::OK, V::Periode, true}};
    QList<FaktuurSelectieMelding> uit;
    // With huidigJaar 2024, a purchase for "2023" gets this warning alone and goes on; "0" gets it
    // too, followed by the stopping message below.
    if (s.inkoop && QString::number(s.huidigJaar) != s.boekjaar.trimmed())
        uit << FaktuurSelectieMelding{
            QStringLiteral("Ingevoerde boekjaar komt niet overeen met huidige boekjaar"),
            rix::ui::Buttons::OK, V::Geen, false};
    const std::optional<int> jaar = rix::sys::tryStrToInt(s.boekjaar.trimmed());
    if (!jaar || *jaar <= 0)
        uit << FaktuurSelectieMelding{verkeerd, rix::ui::Buttons::OK, V::Boekjaar, true};
    return uit;
}

void ZoekOfMaakBatch(rix::db::Table& batch, int dagboek, int boekjaar, int periode)
{
    const QString sleutel = QStringLiteral("Dagboekkode;Boekjaar;Periode");
    const QVariantList waarden{dagboek, boekjaar, periode};
    if (batch.Locate(sleutel, waarden))
        return;
    batch.Append();
    batch.FieldByName(QStringLiteral("Dagboekkode"))->SetAsInteger(dagboek);
    batch.FieldByName(QStringLiteral("Boekjaar"))->SetAsInteger(boekjaar);
    batch.FieldByName(QStringLiteral("Periode"))->SetAsInteger(periode);
    batch.Post();
    try {
        batch.GetDatabase()->ApplyUpdates({&batch});
    } catch (const rix::db::KeyViolationError&) {
        // another workstation made the batch row meanwhile: it is this one's too
        batch.CancelUpdates();
        // The refused row has to be cancelled first; Refresh then brings in the other
        // workstation's row for Locate to find.
        batch.Refresh();
        if (!batch.Locate(sleutel, waarden))
            throw;
    } catch (...) {
        batch.CancelUpdates();
        throw;
    }
    // Makes sure the caller stands on the new row after the store, just as when it existed
    // already.
    batch.Locate(sleutel, waarden);
}

} // namespace rix::entry

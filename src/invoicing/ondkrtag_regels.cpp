/*
 * Checks and writes a debtor's discount on an article group, from the texts as typed and without a
 * screen. Controleer has to approve an Invoer before Opslaan gets it: Opslaan converts the debtor
 * number and reads the discount without testing them again. Both trim the group code and turn it
 * into upper case, so that " ab" and "AB" are the same group.
 */
#include "invoicing/ondkrtag_regels.h"

#include "invoicing/ondkrtar_regels.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"

namespace rix::invoicing
{

// The result is also empty for a known group without a description, so it cannot serve as a test
// that the group exists.
QString GroepskortingRegels::GroepOmschrijving(rix::db::Database& db, const QString& groep)
{
    if (groep.trimmed().isEmpty())
        return {};
    return db
        .SelectValue(QStringLiteral("SELECT Omschrijving FROM artgpn WHERE UPPER(Kode) = ?"),
                     {groep.trimmed().toUpper()})
        .toString();
}

// Empty fields are reported before anything is looked up. With an empty group and an unknown
// debtor the message is therefore about the group.
GroepskortingRegels::Uitkomst GroepskortingRegels::Controleer(rix::db::Database& db,
                                                              const Invoer& invoer)
{
    if (invoer.Debiteur.trimmed().isEmpty())
        return {QStringLiteral("U moet alle velden invullen."), Veld::Debiteur};
    if (invoer.Groep.trimmed().isEmpty())
        return {QStringLiteral("U moet alle velden invullen."), Veld::Groep};
    // An unreadable discount gets the same message as an empty one.
    if (!GetalWaarde(invoer.Korting))
        return {QStringLiteral("U moet alle velden invullen."), Veld::Korting};
    const std::optional<int> debnr = rix::sys::tryStrToInt(invoer.Debiteur.trimmed());
    if (!debnr || !db.SelectValue(QStringLiteral(
                                      "SELECT DebiteurNummer FROM Debprs WHERE DebiteurNummer = ?"),
                                  {*debnr})
                       .isValid())
        return {QStringLiteral("Er is geen geldig Debiteurnummer ingevoerd!"), Veld::Debiteur};
    const QString groep = invoer.Groep.trimmed().toUpper();
    if (!db.SelectValue(QStringLiteral("SELECT Kode FROM artgpn WHERE UPPER(Kode) = ?"), {groep})
             .isValid())
        return {QStringLiteral("Er is geen geldige kode ingevoerd!"), Veld::Groep};
    // New entries only: a change would find its own row here and be refused.
    if (invoer.Nieuw &&
        db.SelectValue(QStringLiteral("SELECT DebiteurNummer FROM debkrtag WHERE DebiteurNummer "
                                      "= ? AND UPPER(ArtikelgroepKode) = ?"),
                       {*debnr, groep})
            .isValid())
        return {QStringLiteral("Voor deze Debiteur en deze Artikelgroep geldt reeds een korting!"),
                Veld::Groep};
    return {};
}

void GroepskortingRegels::Opslaan(rix::db::Table& tabel, const Invoer& invoer)
{
    const int debnr = rix::sys::strToInt(invoer.Debiteur.trimmed());
    const QString groep = invoer.Groep.trimmed().toUpper();
    try {
        if (invoer.Nieuw) {
            tabel.Insert();
            tabel.FieldByName(QStringLiteral("DebiteurNummer"))->SetAsInteger(debnr);
            tabel.FieldByName(QStringLiteral("ArtikelgroepKode"))->SetAsString(groep);
        } else {
            // Searched again, as the caller's position is not relied on. A row gone in the
            // meantime raises an error instead of being added anew.
            if (!tabel.Locate(QStringLiteral("DebiteurNummer;ArtikelgroepKode"), {debnr, groep},
                              rix::db::loCaseInsensitive))
                throw rix::db::DatabaseError(QStringLiteral("Record/Key deleted."));
            tabel.Edit();
        }
        tabel.FieldByName(QStringLiteral("Korting"))->SetAsFloat(*GetalWaarde(invoer.Korting));
        tabel.Post();
    } catch (...) {
        // Leaves the table out of insert or edit before the caller sees the error.
        tabel.Cancel();
        throw;
    }
}

} // namespace rix::invoicing

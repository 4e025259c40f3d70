/*
 * Checks a typed language code against Talen, words the refusals and save errors for the user and
 * derives the button states; the functions keep no state, and TaalPanelMelding signals acceptance
 * with an empty string.
 */
#include "followup/aanmtaal_regels.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"

namespace rix::followup
{

QString TaalOmschrijving(rix::db::Database& db, const QString& taalkode)
{
    const QString kode = taalkode.trimmed();
    if (kode.isEmpty())
        return {};
    return db.SelectValue(QStringLiteral("SELECT Omschrijving FROM Talen WHERE Kode = ?"), {kode})
        .toString();
}

QString TaalPanelMelding(rix::db::Database& db, const QString& taalkode)
{
    const QString kode = taalkode.trimmed();
    if (kode.isEmpty())
        return QStringLiteral("U moet eerst een taalkode invullen.");
    if (!db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM Talen WHERE Kode = ?"), {kode})
             .toInt())
        return QStringLiteral("U moet eerst bestaande taalkode invullen.");
    return {};
}

QString TaalOpslagMelding(const std::exception& fout)
{
    if (dynamic_cast<const rix::db::KeyViolationError*>(&fout))
        return QStringLiteral("Taalkode komt al een keer voor!");
    return QStringLiteral("Kan de gegevens niet opslaan!\r") + QString::fromUtf8(fout.what());
}

TaalKnoppen TaalKnopStanden(bool bewerken, bool heeftRijen)
{
    const bool b = !bewerken;
    // The values follow the field order of TaalKnoppen, so both change together. Browsing an empty
    // table (false, false) switches on the first five and leaves wijzigen, opslaan and annuleren
    // off.
    return {b, b, b, b, b, b && heeftRijen, bewerken, bewerken};
}

} // namespace rix::followup

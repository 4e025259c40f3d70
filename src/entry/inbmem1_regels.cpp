/*
 * Decides whether entry for a journal period may start and looks after the batch row that stands
 * for that period. ControleerBoeken takes the typed values and reports messages, focus and whether
 * to go on, without writing anything. ZorgVoorBatch makes sure the row exists and
 * VerwijderLegeBatch takes it away again when no bookings hang under it.
 */
#include "entry/inbmem1_regels.h"

#include "data/opzoeken.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"

namespace rix::entry
{

using rix::db::F;

rix::db::Filter DagboekFilter(const QString& dagboekType)
{
    // an empty text is stored as null
    return F(QStringLiteral("Dagboektype")).EqualsNoCase(dagboekType) &&
           (F(QStringLiteral("TelRek")).IsNull() || F(QStringLiteral("TelRek")) == QString());
}

rix::db::Filter MemoriaalDagboekFilter()
{
    return DagboekFilter(QStringLiteral("Memoriaal"));
}

namespace
{

// 0 stands for every unusable value, so empty text, 0, -3 and letters all look the same to the
// caller.
int positief(const QString& tekst)
{
    const std::optional<int> n = rix::sys::tryStrToInt(tekst.trimmed());
    return n && *n >= 1 ? *n : 0;
}

} // namespace

// Collects its answer in uit and stops at the first unusable field; doorgaan is set only at the
// very end. A differing year is merely reported: the run can still go on with that message in the
// list.
BoekenUitkomst ControleerBoeken(const BoekenInvoer& in, rix::db::Database& bedrijven,
                                rix::db::Database& bedrijf)
{
    BoekenUitkomst uit;
    auto melding = [&uit](const QString& tekst, bool alleenJa = false) {
        uit.meldingen << SelectieMelding{tekst, alleenJa};
    };
    if (in.dagboek.trimmed().isEmpty() || in.boekjaar.trimmed().isEmpty() ||
        in.periode.trimmed().isEmpty()) {
        melding(QStringLiteral("Voordat u kunt gaan boeken, moet u eerst alle gegevens op dit "
                               "formulier invullen !"),
                true);
        return uit;
    }
    const QString verkeerd = QStringLiteral("U heeft een verkeerde waarde ingevuld in dit veld !");
    uit.periode = positief(in.periode);
    if (uit.periode == 0) {
        melding(verkeerd);
        uit.focus = SelectieFocus::Periode;
        return uit;
    }
    // A hoogstePeriode of 0 means no upper limit. With a limit of 12, period 13 is refused and set
    // back to 0 so that no caller picks it up.
    if (in.hoogstePeriode > 0 && uit.periode > in.hoogstePeriode) {
        melding(QStringLiteral("Periode moet liggen tussen 1 en %1!").arg(in.hoogstePeriode));
        uit.focus = SelectieFocus::Periode;
        uit.periode = 0;
        return uit;
    }
    const QString anderJaar =
        QStringLiteral("Ingevoerde boekjaar komt niet overeen met huidige jaar");
    // As text, a year with a leading zero differs from the current one, while the comparison by
    // number further down sees them as equal; jaarAlsTekst lets only one of the two run.
    if (in.jaarAlsTekst && in.boekjaar.trimmed() != QString::number(in.huidigJaar))
        melding(anderJaar);
    uit.boekjaar = positief(in.boekjaar);
    if (uit.boekjaar == 0) {
        melding(verkeerd);
        uit.focus = SelectieFocus::Boekjaar;
        return uit;
    }
    if (!in.jaarAlsTekst && uit.boekjaar != in.huidigJaar)
        melding(anderJaar);

    auto konstante = [&](const char* veld) {
        return rix::data::BedrijfsGegeven(bedrijven, in.bedrijfsnummer, QString::fromLatin1(veld))
            .toString()
            .trimmed();
    };
    // every account the run needs is checked before any work is typed, and every one that is
    // missing named at once
    const QString debiteur = konstante("RekeningDebiteur");
    const QString crediteur = konstante("RekeningCrediteur");
    // Both exchange accounts stay empty when koersVerschil is off, and the checks on them are
    // skipped as well.
    const QString koersverschil = in.koersVerschil ? konstante("RekeningKoersVerschil") : QString();
    const QString betalingskorting = in.koersVerschil ? konstante("RekeningBetKort") : QString();
    QStringList fouten;
    if (debiteur.isEmpty() || crediteur.isEmpty())
        fouten << QStringLiteral("U moet eerst in de bedrijfskonstanten rekening debiteuren en "
                                 "rekening crediteuren opgeven voordat we verder kunnen gaan !");
    if (in.koersVerschil && koersverschil.isEmpty())
        fouten << QStringLiteral(
            "U moet eerst in de bedrijfskonstanten de rekeningnummer van de "
            "koersverschillen opgeven  opgeven voordat we verder kunnen gaan !");
    if (in.koersVerschil && betalingskorting.isEmpty())
        fouten << QStringLiteral("U moet eerst in de bedrijfskonstanten de grootboekrekening "
                                 "Bet.korting opgeven voordat we verder kunnen gaan !");
    auto bestaat = [&bedrijf](const QString& rekening) {
        return rix::data::Bestaat(bedrijf, QStringLiteral("Grtbkrk"),
                                  QStringLiteral("RekeningNummer"), rekening);
    };
    // An empty account was already reported as not filled in, so it is not named a second time as
    // non-existent.
    auto ontbreekt = [&](const QString& rekening) {
        return !rekening.isEmpty() && !bestaat(rekening);
    };
    if (ontbreekt(debiteur))
        fouten << QStringLiteral("Rekening debiteuren in bedrijfskonstanten bestaat niet!");
    if (in.koersVerschil && ontbreekt(koersverschil))
        fouten << QStringLiteral("Rekening koersverschillen in bedrijfskonstanten bestaat niet!");
    if (ontbreekt(crediteur))
        fouten << QStringLiteral("Rekening crediteuren in bedrijfskonstanten bestaat niet!");
    if (in.koersVerschil && ontbreekt(betalingskorting))
        fouten << QStringLiteral("Rekening Bet.korting in bedrijfskonstanten bestaat niet!");
    if (!fouten.isEmpty()) {
        melding(fouten.join(u'\r'));
        return uit;
    }
    uit.doorgaan = true;
    return uit;
}

void ZorgVoorBatch(rix::db::Table& batches, int dagboek, int boekjaar, int periode)
{
    const QString sleutel = QStringLiteral("Dagboekkode;Boekjaar;Periode");
    if (batches.Locate(sleutel, {dagboek, boekjaar, periode}))
        return;
    batches.Append();
    batches.FieldByName(QStringLiteral("Dagboekkode"))->SetAsInteger(dagboek);
    batches.FieldByName(QStringLiteral("Boekjaar"))->SetAsInteger(boekjaar);
    batches.FieldByName(QStringLiteral("Periode"))->SetAsInteger(periode);
    batches.Post();
    try {
        // Post only puts the row among the table's pending changes; this call writes it, and here
        // a double key shows up.
        batches.ApplyUpdates();
    } catch (const rix::db::KeyViolationError&) {
        // another workstation made the batch row meanwhile: it is this one's too
        batches.CancelUpdates();
        // The other workstation's row has to be read in before it can be found. If it is still not
        // there, the error goes on to the caller.
        batches.Refresh();
        if (!batches.Locate(sleutel, {dagboek, boekjaar, periode}))
            throw;
    } catch (...) {
        // The pending row must not linger, or a later ApplyUpdates would try to write it again.
        batches.CancelUpdates();
        throw;
    }
}

void VerwijderLegeBatch(rix::db::Database& db, const QString& batchTabel, const QString& hoofdTabel,
                        int dagboek, int boekjaar, int periode)
{
    const QVariantList k{dagboek, boekjaar, periode};
    const QString voorwaarde =
        QStringLiteral("WHERE Dagboekkode = ? AND Boekjaar = ? AND Periode = ?");
    using rix::db::Database;
    const QString batch = Database::quoteName(Database::sqlTableName(batchTabel));
    rix::db::Transaction t(db);
    // Setting the column to itself alters no value; its count tells whether the batch row exists
    // and, as a write within the transaction, it claims the row before the bookings are counted.
    if (db.Execute(
            QStringLiteral("UPDATE %1 SET Dagboekkode = Dagboekkode %2").arg(batch, voorwaarde),
            k) == 0)
        return;
    const QVariant over = db.SelectValue(
        QStringLiteral("SELECT COUNT(*) AS n FROM %1 %2")
            .arg(Database::quoteName(Database::sqlTableName(hoofdTabel)), voorwaarde),
        k);
    // One booking in the period is enough to keep the row.
    if (over.toInt() == 0)
        db.Execute(QStringLiteral("DELETE FROM %1 %2").arg(batch, voorwaarde), k);
    t.Commit();
}

} // namespace rix::entry

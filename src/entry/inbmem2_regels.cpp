/*
 * Decides for a memorial line where the cursor may go, how its cells are coloured and what a save
 * checks. A line is first reduced to a RegelVulling, which says only which cells are filled;
 * navigation and colours work from that alone, without the database. The scans do query the
 * database, through small caches that live inside the returned checks. A debtor, a creditor or a
 * bare ledger account determines which other columns apply, and one amount column rules out the
 * other.
 */
#include "entry/inbmem2_regels.h"

#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "data/opzoeken.h"
#include "entry/faktuurovername.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QHash>
#include <memory>

namespace rix::entry
{

using rix::data::Zijde;
using rix::sys::Money;

// Reads through a function, so that the same code serves a table record and a painted grid row.
// The field names must exist in both.
RegelVulling RegelVulling::Van(const RegelWaarde& r)
{
    RegelVulling v;
    v.rekening = Gevuld(r(QStringLiteral("Rekeningnummer")));
    v.debnr = Gevuld(r(QStringLiteral("Debnr")));
    v.crednr = Gevuld(r(QStringLiteral("Crednr")));
    v.debetV = Gevuld(r(QStringLiteral("DebetV")));
    v.creditV = Gevuld(r(QStringLiteral("CreditV")));
    v.btwKode = Gevuld(r(QStringLiteral("BtwKode")));
    return v;
}

// Each rule tests whether the column applies and, if not, picks another by direction: a previous
// column at or left of the tested one counts as moving right. Example: on a debtor line with
// DebetV filled, going from BtwKode to DebetV, rule 4 gives CreditV and rule 5 then gives
// Kostenplaats. The order matters, since an earlier rule is not run again on a later result.
int MemNavigeer(const RegelVulling& v, int k, int vorige)
{
    using namespace MemKolom;
    // rule 1
    if (k == Crednr && !(!v.debnr && !(v.rekening && !v.crednr)))
        k = vorige <= Crednr ? Faktnr : (v.debnr ? Debnr : Rekeningnummer);
    // rule 2
    if (k == Rekeningnummer && !(!v.debnr && !v.crednr)) {
        // Coming from the left, the cursor lands on the number that is filled; with both filled
        // the creditor wins, as it is tested last.
        if (vorige <= Datum) {
            if (v.debnr)
                k = Debnr;
            if (v.crednr)
                k = Crednr;
        } else if (vorige == Rekeningnummer) {
            k = Faktnr;
        } else {
            // Coming back from the right, the cursor passes over the account to the date.
            k = Datum;
        }
    }
    // rule 3
    if (k == Debnr && !(!v.crednr && !(v.rekening && !v.debnr)))
        k = vorige <= Debnr ? Faktnr
                            : (v.rekening && !v.debnr && !v.crednr ? Rekeningnummer : Datum);
    // rule 4
    if (k == DebetV && !(!v.debnr && !v.creditV))
        k = vorige <= DebetV ? CreditV : (v.debetV || v.creditV || v.debnr ? BtwKode : DebetV);
    // rule 5
    if (k == CreditV && !(!v.crednr && !v.debetV))
        k = vorige <= CreditV ? Kostenplaats : (v.debetV ? DebetV : v.creditV ? BtwKode : DebetV);
    // rule 6
    if (k == BtwBedrag && !v.btwKode)
        k = vorige <= BtwBedrag ? Omschrijving : Kostenplaats;
    return k;
}

// Teal marks a cell that does not apply. For Debnr, Crednr, DebetV and CreditV the conditions
// equal those under which MemNavigeer skips the column, so change both together. BtwBedrag
// differs: it is skipped whenever the VAT code is empty, but turns teal only during entry.
CelKleur MemCelKleur(int kolom, const RegelVulling& v, bool invoerBezig)
{
    auto teal = [](bool t) { return t ? CelKleur::Teal : CelKleur::Venster; };
    switch (kolom) {
    case MemKolom::Rekeningnummer:
        // Beside a debtor or creditor the account cell is skipped by the cursor, yet a filled one
        // is still shown in light yellow.
        if (v.debnr || v.crednr)
            return v.rekening ? CelKleur::LichtGeel : CelKleur::Teal;
        return v.rekening ? CelKleur::Venster : CelKleur::Grid;
    case MemKolom::Debnr:
        return teal((v.rekening && !v.debnr) || v.crednr);
    case MemKolom::Crednr:
        return teal((v.rekening && !v.crednr) || v.debnr);
    case MemKolom::CreditV:
        return teal(v.crednr || v.debetV);
    case MemKolom::DebetV:
        return teal(v.debnr || v.creditV);
    case MemKolom::BtwBedrag:
        return teal(invoerBezig && !v.btwKode);
    default:
        return CelKleur::Grid;
    }
}

QList<RegelControle> MemoriaalScans(rix::db::Database& db)
{
    auto veld = [](const RegelWaarde& r, const char* n) { return r(QString::fromLatin1(n)); };
    // a number that recurs on many lines is looked up once per save
    auto gekend = [&db](const char* tabel, const char* sleutel) {
        // The cache is shared by pointer, so copies of the check keep using one cache. Each call
        // of gekend makes its own, which keeps debtor 100 apart from creditor 100. The checks hold
        // db by reference and must not outlive it.
        auto cache = std::make_shared<QHash<QString, bool>>();
        return [&db, tabel, sleutel, cache](const QVariant& w) {
            const QString k = w.toString();
            auto it = cache->constFind(k);
            if (it == cache->constEnd())
                it = cache->insert(k, rix::data::Bestaat(db, QString::fromLatin1(tabel),
                                                         QString::fromLatin1(sleutel), w));
            return *it;
        };
    };
    auto ontbreekt = [gekend](const char* tabel, const char* sleutel, const char* regelVeld) {
        return [opzoeken = gekend(tabel, sleutel), regelVeld](const RegelWaarde& r) {
            const QVariant w = r(QString::fromLatin1(regelVeld));
            // An empty cell is not reported here; the first two scans deal with missing numbers
            // and amounts.
            return Gevuld(w) && !opzoeken(w);
        };
    };
    auto rekening = gekend("Grtbkrk", "RekeningNummer");
    return {
        {[veld](const RegelWaarde& r) {
             return !Gevuld(veld(r, "Debnr")) && !Gevuld(veld(r, "Crednr")) &&
                    !Gevuld(veld(r, "Rekeningnummer"));
         },
         QStringLiteral("Vul alsnog op regel %1 een debiteurnummer of rekeningnummer of "
                        "crediteurnummer in !! "),
         MemKolom::Datum},
        {[veld](const RegelWaarde& r) {
             return !Gevuld(veld(r, "DebetV")) && !Gevuld(veld(r, "CreditV"));
         },
         QStringLiteral("Vul alsnog op regel %1 een Debet- of Creditbedrag in !! "),
         MemKolom::Datum},
        {ontbreekt("Debprs", "DebiteurNummer", "Debnr"),
         QStringLiteral("U heeft een niet bestaand debiteurnummer ingevoerd op regel %1"),
         MemKolom::Debnr},
        {ontbreekt("Btwcd", "Kode", "BtwKode"),
         QStringLiteral("U heeft een niet bestaand BTW-Kode ingevoerd op regel %1"),
         MemKolom::BtwKode},
        {ontbreekt("Credprs", "CrediteurNummer", "Crednr"),
         QStringLiteral("U heeft een niet bestaand crediteurnummer ingevoerd op regel %1"),
         MemKolom::Crednr},
        {[veld, rekening](const RegelWaarde& r) {
             const QVariant rek = veld(r, "Rekeningnummer");
             // The account is looked up only on a line without debtor or creditor.
             return Gevuld(rek) && !Gevuld(veld(r, "Debnr")) && !Gevuld(veld(r, "Crednr")) &&
                    !rekening(rek);
         },
         QStringLiteral("U heeft een niet bestaand rekeningnummer ingevoerd op regel %1"),
         MemKolom::Rekeningnummer},
    };
}

// Creditor lines pair DebetV with Creditbedrag, debtor lines CreditV with Debetbedrag: the line's
// amount stands on the side opposite the invoice's.
FaktuurPass MemoriaalPass(Zijde zijde)
{
    if (zijde == Zijde::Crediteur)
        return {zijde, QStringLiteral("Crednr"), QStringLiteral("DebetV"),
                QStringLiteral("Creditbedrag"), MemKolom::Faktnr};
    return {zijde, QStringLiteral("Debnr"), QStringLiteral("CreditV"),
            QStringLiteral("Debetbedrag"), MemKolom::Faktnr};
}

KolomOpzet MemoriaalOpzet()
{
    // In each pair the first entry is for creditors and the second for debtors. Keep this in step
    // with MemoriaalPass.
    return {rix::data::InvoerLid::Memoriaal,
            {"DebetV", "CreditV"},
            {MemKolom::DebetV, MemKolom::CreditV},
            {QStringLiteral("Creditbedrag"), QStringLiteral("Debetbedrag")},
            false};
}

} // namespace rix::entry

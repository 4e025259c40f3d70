/*
 * Checks the current booking line in a fixed sequence: clear an amount that may not stand, look up
 * the filled codes, then handle each side's invoice. The invoice lookups also fetch data: they
 * keep the open item they find, and the last step reads it. A code that is not found returns at
 * once with the column to go to, so nothing is taken over from an invoice. FaktnrGewijzigd, shared
 * through invoerStatus(), chooses between taking over rate and amount and comparing the typed
 * amount.
 */
#include "entry/regelkolom.h"

#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "data/opzoeken.h"
#include "entry/faktuurovername.h"
#include "entry/regelscan.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <functional>

namespace rix::entry
{

using rix::data::Zijde;
using rix::sys::Money;

namespace
{

bool bestaat(rix::db::Database& db, const char* tabel, const char* sleutel, const QVariant& waarde)
{
    return rix::data::Bestaat(db, QString::fromLatin1(tabel), QString::fromLatin1(sleutel), waarde);
}

} // namespace

KolomUitkomst RegelKolomControle::Voer(int kolom, int vorigeKolom, bool klik)
{
    KolomUitkomst uit;
    // A proposal write that ends in an exception leaves the column set, so each run clears it
    // first.
    KolomBijFout.reset();
    rix::db::Table& r = dm_.Opslag().Regels(opzet_.lid);
    rix::db::Database& db = *dm_.RixDatabase;
    auto veld = [&r](const char* n) { return r.FieldByName(QString::fromLatin1(n)); };
    auto gevuld = [&](const char* n) { return Gevuld(veld(n)->Value()); };
    // Zero counts as no relation here, but the lookups below test only for a filled cell, so a 0
    // is still looked up.
    auto nummer = [&](const char* n) { return gevuld(n) && veld(n)->AsLargeInt() != 0; };
    const auto bedragVeld = [&](Zijde z) { return veld(opzet_.bedrag[size_t(z)]); };

    // a relation line without invoice carries no amount on its relation's side
    if (r.State() == rix::db::DataSetState::Browse) {
        // The writes below need a line in edit; an empty booking has none to edit, so one is
        // appended.
        if (r.IsEmpty())
            r.Append();
        else
            r.Edit();
    }
    const bool faktnr = gevuld("Faktnr");
    if (nummer("Debnr") && !faktnr && !rix::data::Bedrag(*bedragVeld(Zijde::Debiteur)).isZero())
        bedragVeld(Zijde::Debiteur)->SetAsCurrency(Money());
    if (nummer("Crednr") && !faktnr && !rix::data::Bedrag(*bedragVeld(Zijde::Crediteur)).isZero())
        bedragVeld(Zijde::Crediteur)->SetAsCurrency(Money());

    // every value looked up; the first one missing ends the check
    const bool debnr = gevuld("Debnr");
    const bool crednr = gevuld("Crednr");
    OpenPost posten[2];
    auto faktuur = [&](Zijde z, const char* relatie) {
        // The side and field name are copied because the check runs in the loop below, after this
        // call has returned.
        return [&, z, relatie] {
            posten[size_t(z)] = FaktuurOvername::Zoek(db, z, veld(relatie)->AsLargeInt(),
                                                      veld("Faktnr")->AsLargeInt());
            return posten[size_t(z)].gevonden;
        };
    };
    struct Controle {
        bool wanneer;
        std::function<bool()> gevonden;
        const char* melding;
        int kolom;
    };
    const Controle btw{gevuld("BtwKode"),
                       [&] { return bestaat(db, "Btwcd", "Kode", veld("BtwKode")->Value()); },
                       "BTW-Kode bestaat niet !", RegelKolom::BtwKode};
    QList<Controle> controles{
        {debnr, [&] { return bestaat(db, "Debprs", "DebiteurNummer", veld("Debnr")->Value()); },
         "Debiteurnummer bestaat niet !", RegelKolom::Debnr},
        {crednr, [&] { return bestaat(db, "Credprs", "CrediteurNummer", veld("Crednr")->Value()); },
         "Crediteurnummer bestaat niet !", RegelKolom::Crednr},
        {gevuld("Rekeningnummer") && !debnr && !crednr,
         [&] { return bestaat(db, "Grtbkrk", "RekeningNummer", veld("Rekeningnummer")->Value()); },
         "Rekeningnummer bestaat niet !", RegelKolom::Rekeningnummer},
        {faktnr && debnr, faktuur(Zijde::Debiteur, "Debnr"), "Faktuurnummer bestaat niet !",
         RegelKolom::Faktnr},
        {faktnr && crednr, faktuur(Zijde::Crediteur, "Crednr"), "Faktuurnummer bestaat niet !",
         RegelKolom::Faktnr},
    };
    // Position 3 puts the VAT check after debtor, creditor and ledger account and before both
    // invoice checks; with btwLaatst it goes to position 5, the end.
    controles.insert(opzet_.btwLaatst ? controles.size() : 3, btw);
    for (const Controle& c : controles) {
        if (!c.wanneer || c.gevonden())
            continue;
        // The message is left out when the cursor already stands in the offending column; stop is
        // set either way.
        if (!klik && kolom != c.kolom)
            uit.meldingen << QString::fromLatin1(c.melding);
        uit.stop = c.kolom;
        return uit;
    }

    // the invoice's rate and the proposal, or the warning after its amount
    for (Zijde zijde : {Zijde::Debiteur, Zijde::Crediteur}) {
        const OpenPost& post = posten[size_t(zijde)];
        if (!post.gevonden)
            continue;
        rix::db::Field* bedrag = bedragVeld(zijde);
        bool& gewijzigd = rix::data::invoerStatus().FaktnrGewijzigd;
        if (gewijzigd) {
            const OvernameKoers k = FaktuurOvername::Koers(db, zijde, post);
            veld("Koers")->SetAsFloat(k.koers);
            veld("Per")->SetAsFloat(k.per);
            const Money voorstel = dm_.VoorstelOpenBedrag(opzet_.lid, r, zijde);
            if (voorstel.isZero()) {
                KolomBijFout = RegelKolom::Faktnr;
                bedrag->SetAsCurrency(Money()); // refused by the module: "D" / "C"
                KolomBijFout.reset();
            }
            bedrag->SetAsCurrency(voorstel);
            // Cleared only once the amount is written, so a write that throws leaves the proposal
            // due again. If both sides have an invoice, the creditor side then falls to the
            // comparison.
            gewijzigd = false;
            continue;
        }
        const int na = opzet_.bedragKolom[size_t(zijde)];
        // Warns only on the step out of the amount column: if that is 8, moving from 8 to 9
        // compares, moving on from 9 to 10 does not.
        if (klik || kolom == na || vorigeKolom != na)
            continue;
        const Afwijking a = FaktuurOvername::Vergelijk(post, rix::data::Bedrag(*bedrag));
        if (a != Afwijking::Geen)
            uit.meldingen << FaktuurOvername::Waarschuwing(a, opzet_.woord[size_t(zijde)]);
    }
    return uit;
}

} // namespace rix::entry

#include "entry/inbmem2_regels.h"

#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "entry/faktuurovername.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QHash>
#include <memory>

namespace rix::entry
{

using rix::data::Zijde;
using rix::sys::Money;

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

int MemNavigeer(const RegelVulling& v, int k, int vorige)
{
    using namespace MemKolom;
    // rule 1
    if (k == Crednr && !(!v.debnr && !(v.rekening && !v.crednr)))
        k = vorige <= Crednr ? Faktnr : (v.debnr ? Debnr : Rekeningnummer);
    // rule 2
    if (k == Rekeningnummer && !(!v.debnr && !v.crednr)) {
        if (vorige <= Datum) {
            if (v.debnr)
                k = Debnr;
            if (v.crednr)
                k = Crednr;
        } else if (vorige == Rekeningnummer) {
            k = Faktnr;
        } else {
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

CelKleur MemCelKleur(int kolom, const RegelVulling& v, bool invoerBezig)
{
    auto teal = [](bool t) { return t ? CelKleur::Teal : CelKleur::Venster; };
    switch (kolom) {
    case MemKolom::Rekeningnummer:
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

namespace
{

bool bestaat(rix::db::Database& db, const QString& sql, const QVariant& waarde)
{
    return db.SelectValue(sql, {waarde}).toInt() > 0;
}

} // namespace

QList<RegelControle> MemoriaalScans(rix::db::Database& db)
{
    auto veld = [](const RegelWaarde& r, const char* n) { return r(QString::fromLatin1(n)); };
    // a number that recurs on many lines is looked up once per save
    auto gekend = [&db](const char* sql) {
        auto cache = std::make_shared<QHash<QString, bool>>();
        return [&db, sql, cache](const QVariant& w) {
            const QString k = w.toString();
            auto it = cache->constFind(k);
            if (it == cache->constEnd())
                it = cache->insert(k, bestaat(db, QString::fromLatin1(sql), w));
            return *it;
        };
    };
    auto ontbreekt = [gekend](const char* sql, const char* regelVeld) {
        return [opzoeken = gekend(sql), regelVeld](const RegelWaarde& r) {
            const QVariant w = r(QString::fromLatin1(regelVeld));
            return Gevuld(w) && !opzoeken(w);
        };
    };
    auto rekening = gekend("SELECT COUNT(*) AS n FROM Grtbkrk WHERE RekeningNummer = ?");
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
        {ontbreekt("SELECT COUNT(*) AS n FROM Debprs WHERE DebiteurNummer = ?", "Debnr"),
         QStringLiteral("U heeft een niet bestaand debiteurnummer ingevoerd op regel %1"),
         MemKolom::Debnr},
        {ontbreekt("SELECT COUNT(*) AS n FROM Btwcd WHERE Kode = ?", "BtwKode"),
         QStringLiteral("U heeft een niet bestaand BTW-Kode ingevoerd op regel %1"),
         MemKolom::BtwKode},
        {ontbreekt("SELECT COUNT(*) AS n FROM Credprs WHERE CrediteurNummer = ?", "Crednr"),
         QStringLiteral("U heeft een niet bestaand crediteurnummer ingevoerd op regel %1"),
         MemKolom::Crednr},
        {[veld, rekening](const RegelWaarde& r) {
             const QVariant rek = veld(r, "Rekeningnummer");
             return Gevuld(rek) && !Gevuld(veld(r, "Debnr")) && !Gevuld(veld(r, "Crednr")) &&
                    !rekening(rek);
         },
         QStringLiteral("U heeft een niet bestaand rekeningnummer ingevoerd op regel %1"),
         MemKolom::Rekeningnummer},
    };
}

FaktuurPass MemoriaalPass(Zijde zijde)
{
    if (zijde == Zijde::Crediteur)
        return {zijde, QStringLiteral("Crednr"), QStringLiteral("DebetV"),
                QStringLiteral("Creditbedrag"), MemKolom::Faktnr};
    return {zijde, QStringLiteral("Debnr"), QStringLiteral("CreditV"),
            QStringLiteral("Debetbedrag"), MemKolom::Faktnr};
}

KolomUitkomst MemKolomControle::Voer(int kolom, int vorigeKolom, bool klik)
{
    KolomUitkomst uit;
    KolomBijFout.reset();
    rix::db::Table& r = *dm_.InboekenMemRegeltabel;
    rix::db::Database& db = *dm_.RixDatabase;
    auto veld = [&r](const char* n) { return r.FieldByName(QString::fromLatin1(n)); };
    auto nummer = [&](const char* n) {
        return Gevuld(veld(n)->Value()) && veld(n)->AsLargeInt() != 0;
    };

    // 1.1 and 1.2: a relation line without invoice carries no amount on its relation's side
    if (r.State() == rix::db::DataSetState::Browse) {
        if (r.IsEmpty())
            r.Append();
        else
            r.Edit();
    }
    const bool geenFaktuur = !Gevuld(veld("Faktnr")->Value());
    if (nummer("Debnr") && geenFaktuur && !rix::data::Bedrag(*veld("CreditV")).isZero())
        veld("CreditV")->SetAsCurrency(Money());
    if (nummer("Crednr") && geenFaktuur && !rix::data::Bedrag(*veld("DebetV")).isZero())
        veld("DebetV")->SetAsCurrency(Money());

    // 1.3: every value looked up; the first one missing ends the check
    const RegelVulling v =
        RegelVulling::Van([&r](const QString& n) { return r.FieldByName(n)->Value(); });
    const bool faktnr = Gevuld(veld("Faktnr")->Value());
    OpenPost posten[2];
    struct Controle {
        bool wanneer;
        std::function<bool()> gevonden;
        const char* melding;
        int kolom;
    };
    const Controle controles[] = {
        {v.debnr,
         [&] {
             return bestaat(db,
                            QStringLiteral("SELECT COUNT(*) AS n FROM Debprs WHERE "
                                           "DebiteurNummer = ?"),
                            veld("Debnr")->Value());
         },
         "Debiteurnummer bestaat niet !", MemKolom::Debnr},
        {v.crednr,
         [&] {
             return bestaat(db,
                            QStringLiteral("SELECT COUNT(*) AS n FROM Credprs WHERE "
                                           "CrediteurNummer = ?"),
                            veld("Crednr")->Value());
         },
         "Crediteurnummer bestaat niet !", MemKolom::Crednr},
        {v.rekening && !v.debnr && !v.crednr,
         [&] {
             return bestaat(db,
                            QStringLiteral("SELECT COUNT(*) AS n FROM Grtbkrk WHERE "
                                           "RekeningNummer = ?"),
                            veld("Rekeningnummer")->Value());
         },
         "Rekeningnummer bestaat niet !", MemKolom::Rekeningnummer},
        {v.btwKode,
         [&] {
             return bestaat(db, QStringLiteral("SELECT COUNT(*) AS n FROM Btwcd WHERE Kode = ?"),
                            veld("BtwKode")->Value());
         },
         "BTW-Kode bestaat niet !", MemKolom::BtwKode},
        {faktnr && v.debnr,
         [&] {
             posten[1] = FaktuurOvername::Zoek(db, Zijde::Debiteur, veld("Debnr")->AsLargeInt(),
                                               veld("Faktnr")->AsLargeInt());
             return posten[1].gevonden;
         },
         "Faktuurnummer bestaat niet !", MemKolom::Faktnr},
        {faktnr && v.crednr,
         [&] {
             posten[0] = FaktuurOvername::Zoek(db, Zijde::Crediteur, veld("Crednr")->AsLargeInt(),
                                               veld("Faktnr")->AsLargeInt());
             return posten[0].gevonden;
         },
         "Faktuurnummer bestaat niet !", MemKolom::Faktnr},
    };
    for (const Controle& c : controles) {
        if (!c.wanneer || c.gevonden())
            continue;
        if (!klik && kolom != c.kolom)
            uit.meldingen << QString::fromLatin1(c.melding);
        uit.stop = c.kolom;
        return uit;
    }

    // 1.4 to 1.6: the invoice's rate and the proposal, or the warning after its amount
    for (Zijde zijde : {Zijde::Debiteur, Zijde::Crediteur}) {
        const OpenPost& post = posten[size_t(zijde)];
        if (!post.gevonden)
            continue;
        const bool deb = zijde == Zijde::Debiteur;
        rix::db::Field* bedrag = veld(deb ? "CreditV" : "DebetV");
        bool& gewijzigd = rix::data::invoerStatus().FaktnrGewijzigd;
        if (gewijzigd) {
            const OvernameKoers k = FaktuurOvername::Koers(db, zijde, post);
            veld("Koers")->SetAsFloat(k.koers);
            veld("Per")->SetAsFloat(k.per);
            const Money voorstel =
                dm_.VoorstelOpenBedrag(rix::data::InvoerLid::Memoriaal, r, zijde);
            if (voorstel.isZero()) {
                KolomBijFout = MemKolom::Faktnr;
                bedrag->SetAsCurrency(Money()); // refused by the module: "D" / "C"
                KolomBijFout.reset();
            }
            bedrag->SetAsCurrency(voorstel);
            gewijzigd = false;
            continue;
        }
        const int na = deb ? MemKolom::CreditV : MemKolom::DebetV;
        if (klik || kolom == na || vorigeKolom != na)
            continue;
        const Afwijking a = FaktuurOvername::Vergelijk(post, rix::data::Bedrag(*bedrag));
        if (a != Afwijking::Geen)
            uit.meldingen << FaktuurOvername::Waarschuwing(a, deb ? QStringLiteral("Debetbedrag")
                                                                  : QStringLiteral("Creditbedrag"));
    }
    return uit;
}

} // namespace rix::entry

#include "clients/stock/ondordlu_regels.h"

#include "invoicing/invoicing.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"

#include <algorithm>
#include <vector>

namespace rix::clients::stock
{

using rix::db::F;
using rix::sys::Money;

namespace
{

const QString KopTabel = QStringLiteral("fachfdLu");
const QString RegelTabel = QStringLiteral("facrglLu");

bool leeg(const QVariant& v)
{
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

Money geld(const QVariant& v)
{
    if (leeg(v))
        return {};
    if (v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::fromDouble(v.toDouble());
}

// An order's rows of one table straight from the engine, in the order of their line number,
// each value as the table gives it (an amount as money): a full order has hundreds of lines.
QList<LurvaneOrderOpslag::Rij> rijenVan(rix::db::Database& db, const QString& tabel, qint64 nummer)
{
    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
    if (!def)
        throw rix::db::TableMissingError(tabel);
    QStringList kolommen;
    for (const rix::db::FieldDef& veld : def->fields)
        kolommen << rix::db::Database::quoteName(veld.name);
    const bool regels = def->field(QStringLiteral("VolgNummer")) != nullptr;
    rix::db::Statement q(
        db,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
            .arg(kolommen.join(QLatin1String(", ")), rix::db::Database::quoteName(def->name),
                 rix::db::Database::quoteName(QStringLiteral("Nummer")),
                 regels ? QStringLiteral(" ORDER BY ") +
                              rix::db::Database::quoteName(QStringLiteral("VolgNummer"))
                        : QString()),
        def->name);
    q.exec({nummer});
    QList<LurvaneOrderOpslag::Rij> l;
    while (q.next()) {
        LurvaneOrderOpslag::Rij r;
        for (int i = 0; i < def->fields.size(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                continue;
            const rix::db::FieldDef& veld = def->fields.at(i);
            r.insert(veld.name,
                     veld.type == rix::db::FieldType::Money ? QVariant::fromValue(q.money(i)) : v);
        }
        l << r;
    }
    q.finish();
    return l;
}

// A value in the form the table stores it (an empty one as nothing), as a read gives it back.
QVariant opslagVorm(const rix::db::FieldDef& veld, const QVariant& v)
{
    if (leeg(v))
        return {};
    try {
        return rix::db::Field::toStorage(veld, v);
    } catch (const rix::sys::ConversionError& e) {
        throw rix::db::ConversionError(e.message());
    }
}

// One row of a query by bound values, field names in lower case (a server's way), or empty.
QVariantMap eenRij(rix::db::Database& db, const QString& sql, const QVariantList& waarden)
{
    rix::db::Query q(&db, sql);
    for (qsizetype i = 0; i < waarden.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i))->SetValue(waarden[i]);
    q.Open();
    QVariantMap r;
    if (q.IsEmpty())
        return r;
    for (int i = 0; i < q.FieldCount(); ++i)
        r.insert(q.FieldAt(i)->FieldName().toLower(), q.FieldAt(i)->Value());
    return r;
}

QVariant w(const QVariantMap& r, const char* veld)
{
    return r.value(QString::fromLatin1(veld).toLower());
}

// a / b to whole units, halves away from zero
__int128 deelAfgerond(__int128 a, __int128 b)
{
    const bool negatief = (a < 0) != (b < 0);
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    __int128 q = a / b;
    if ((a % b) * 2 >= b)
        ++q;
    return negatief ? -q : q;
}

// The raw value (four decimals) of a quantity or percentage as typed.
__int128 vierDecimalen(double d)
{
    return Money::fromDouble(d).raw();
}

} // namespace

// ---- price

Money LurvanePrijsRegel::prijs() const
{
    if (afspraak && afspraak->prijs)
        return Money::fromDouble(*afspraak->prijs);
    return verkoopPrijs;
}

double LurvanePrijsRegel::korting() const
{
    if (afspraak)
        return afspraak->prijs ? 0 : afspraak->korting;
    return groepKorting.value_or(0);
}

LurvanePrijsRegel LurvanePrijsRegel::Lees(rix::db::Database& db, int debiteur, int artikel)
{
    LurvanePrijsRegel r;
    r.verkoopPrijs = geld(db.SelectValue(
        QStringLiteral("SELECT VerkoopPrijs FROM AanvArt WHERE Kode = ?"), {artikel}));
    const QVariantMap afspraak =
        eenRij(db,
               QStringLiteral("SELECT Prijs, Korting FROM debkrtar WHERE DebiteurNummer = :p0 "
                              "AND ArtikelKode = :p1"),
               {debiteur, artikel});
    if (!afspraak.isEmpty()) {
        Afspraak a;
        if (!leeg(w(afspraak, "Prijs")))
            a.prijs = w(afspraak, "Prijs").toDouble();
        a.korting = w(afspraak, "Korting").toDouble();
        r.afspraak = a;
        return r;
    }
    const QString groep =
        db.SelectValue(QStringLiteral("SELECT ArtikelGroepKode FROM art WHERE Kode = ?"), {artikel})
            .toString()
            .left(6);
    if (groep.isEmpty())
        return r;
    const QVariantMap g =
        eenRij(db,
               QStringLiteral("SELECT Korting FROM debkrtag WHERE DebiteurNummer = :p0 AND "
                              "ArtikelgroepKode = :p1"),
               {debiteur, groep});
    if (!g.isEmpty())
        r.groepKorting = w(g, "Korting").toDouble();
    return r;
}

QStringList lurvaneEenheden()
{
    return {QStringLiteral("ton"), QStringLiteral("kilo"), QStringLiteral("stuks"),
            QStringLiteral("m3"), QStringLiteral("uur")};
}

bool lurvaneEenheidPast(const QString& basisEenheid, const QString& regelEenheid)
{
    if (basisEenheid != QLatin1String("m3") && basisEenheid != QLatin1String("ton"))
        return true;
    return regelEenheid != QLatin1String("stuks") && regelEenheid != QLatin1String("uur") &&
           regelEenheid != QLatin1String("kilo");
}

// ---- the order

QString LurvaneOrderOpslag::BestaatNietMeer(qint64 nummer)
{
    return QStringLiteral("Order %1 bestaat niet meer: een ander werkstation heeft haar "
                          "verwijderd.\rEr is niets opgeslagen.")
        .arg(nummer);
}

QString LurvaneOrderOpslag::AlGefactureerd(qint64 nummer)
{
    return QStringLiteral("Order %1 is intussen gefactureerd.\rEr is niets opgeslagen.")
        .arg(nummer);
}

LurvaneOrderOpslag::LurvaneOrderOpslag(rix::db::Database& db, double btwHoog, double btwLaag)
    : db_(db), btwHoog_(btwHoog), btwLaag_(btwLaag)
{
}

LurvaneOrderOpslag::~LurvaneOrderOpslag()
{
    try {
        geefSlot();
    } catch (...) {
    }
}

bool LurvaneOrderOpslag::Lees(qint64 nummer)
{
    geefSlot();
    toestand_ = Toestand::Bladeren;
    return leesIntern(nummer);
}

bool LurvaneOrderOpslag::leesIntern(qint64 nummer)
{
    kop_.clear();
    regels_.clear();
    const QList<Rij> kop = rijenVan(db_, KopTabel, nummer);
    if (kop.isEmpty())
        return false;
    kop_ = kop.first();
    for (const Rij& r : rijenVan(db_, RegelTabel, nummer))
        regels_.insert(r.value(QStringLiteral("VolgNummer")).toInt(), r);
    return true;
}

void LurvaneOrderOpslag::ZetKop(const QString& veld, const QVariant& waarde)
{
    if (leeg(waarde))
        kop_.remove(veld);
    else
        kop_[veld] = waarde;
}

LurvaneOrderOpslag::Rij& LurvaneOrderOpslag::Regel(int volgnr)
{
    auto it = regels_.find(volgnr);
    if (it == regels_.end())
        it = regels_.insert(volgnr,
                            Rij{{QStringLiteral("Nummer"), kop_.value(QStringLiteral("Nummer"))},
                                {QStringLiteral("VolgNummer"), volgnr}});
    return *it;
}

void LurvaneOrderOpslag::ZetRegel(int volgnr, const QString& veld, const QVariant& waarde)
{
    Rij& r = Regel(volgnr);
    if (leeg(waarde))
        r.remove(veld);
    else
        r[veld] = waarde;
}

qint64 LurvaneOrderOpslag::Nieuw()
{
    geefSlot();
    const qint64 nummer = rix::invoicing::FaktuurTellers::VolgendOrderNummer(db_);
    kop_ = Rij{{QStringLiteral("Nummer"), nummer},
               {QStringLiteral("FactuurDatum"), rix::sys::Clock::today()},
               {QStringLiteral("BTWHoog"), btwHoog_},
               {QStringLiteral("BTWLaag"), btwLaag_}};
    regels_.clear();
    toestand_ = Toestand::Nieuw;
    return nummer;
}

void LurvaneOrderOpslag::neemSlot()
{
    if (slotRij_ >= 0)
        return;
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    const QVariant rij =
        db_.SelectValue(QStringLiteral("SELECT %1 AS rij FROM fachfdLu WHERE Nummer = ?")
                            .arg(rix::db::Database::rowIdColumn()),
                        {nummer});
    if (leeg(rij))
        throw LurvaneOrderGeweigerd(BestaatNietMeer(nummer));
    db_.LockRow(KopTabel, rij.toLongLong());
    slotRij_ = rij.toLongLong();
}

void LurvaneOrderOpslag::geefSlot()
{
    if (slotRij_ < 0)
        return;
    const qint64 rij = slotRij_;
    slotRij_ = -1;
    db_.UnlockRow(KopTabel, rij);
}

void LurvaneOrderOpslag::BeginWijzigen()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    neemSlot();
    try {
        rix::db::Transaction lezen(db_);
        if (!leesIntern(nummer))
            throw LurvaneOrderGeweigerd(BestaatNietMeer(nummer));
        if (kop_.value(QStringLiteral("Status")).toInt() >= 3)
            throw LurvaneOrderGeweigerd(AlGefactureerd(nummer));
        lezen.Commit();
    } catch (...) {
        geefSlot();
        throw;
    }
    toestand_ = Toestand::Wijzigen;
}

void LurvaneOrderOpslag::Annuleren()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    const bool nieuw = toestand_ == Toestand::Nieuw;
    geefSlot();
    toestand_ = Toestand::Bladeren;
    if (nieuw) {
        kop_.clear();
        regels_.clear();
    } else {
        Lees(nummer);
    }
}

LurvaneOrderOpslag::Uitslag LurvaneOrderOpslag::ZetDebiteur(int debnr)
{
    kop_[QStringLiteral("KortingFactuur")] = 0.0;
    const QVariantMap deb =
        eenRij(db_, QStringLiteral("SELECT * FROM Debprs WHERE DebiteurNummer = :p0"), {debnr});
    if (deb.isEmpty())
        return Uitslag::Onbekend;
    ZetKop(QStringLiteral("DebiteurNummer"), debnr);
    ZetKop(QStringLiteral("KortingFactuur"), w(deb, "Kortingspercentage"));
    ZetKop(QStringLiteral("DebiteurNaam"), w(deb, "Naam1"));
    ZetKop(QStringLiteral("DebiteurAdres"), w(deb, "Adres1"));
    ZetKop(QStringLiteral("DebiteurPostKode"), w(deb, "PostKode"));
    ZetKop(QStringLiteral("DebiteurPlaats"), w(deb, "Woonplaats"));
    ZetKop(QStringLiteral("DebiteurLandKode"), w(deb, "LandKodeA"));
    ZetKop(QStringLiteral("DebiteurTelefoon"), w(deb, "DebiteurTelefoonnummer"));
    ZetKop(QStringLiteral("ZoekKodeDebiteur"), w(deb, "Zoekveld1"));
    QVariant land;
    if (!leeg(w(deb, "LandKodeA")))
        land = w(eenRij(db_, QStringLiteral("SELECT Omschrijving FROM Landen WHERE Kode = :p0"),
                        {w(deb, "LandKodeA")}),
                 "Omschrijving");
    ZetKop(QStringLiteral("DebiteurLandOmsch"), land);
    ZetKop(QStringLiteral("ValutaKode"), w(deb, "ValutaKode"));
    QVariantMap valuta;
    if (!leeg(w(deb, "ValutaKode")))
        valuta = eenRij(db_, QStringLiteral("SELECT * FROM valuta WHERE Kode = :p0"),
                        {w(deb, "ValutaKode")});
    ZetKop(QStringLiteral("ValutaOmschrijving"), w(valuta, "Omschrijving"));
    ZetKop(QStringLiteral("ValutaAfkorting"), w(valuta, "Afkorting"));
    ZetKop(QStringLiteral("ValutaKoopKoers"), w(valuta, "KoopKoers"));
    ZetKop(QStringLiteral("ValutaVerkoopKoers"), w(valuta, "VerkoopKoers"));
    ZetKop(QStringLiteral("ValutaPer"), w(valuta, "Per"));
    return Uitslag::Goed;
}

LurvaneOrderOpslag::Uitslag LurvaneOrderOpslag::ControleerArtikel(int artikel) const
{
    if (leeg(db_.SelectValue(QStringLiteral("SELECT Kode FROM art WHERE Kode = ?"), {artikel})))
        return Uitslag::Onbekend;
    const QVariant aktief =
        db_.SelectValue(QStringLiteral("SELECT Aktief FROM AanvArt WHERE Kode = ?"), {artikel});
    return aktief.toString() == QLatin1String("J") ? Uitslag::Goed : Uitslag::NietAktief;
}

void LurvaneOrderOpslag::MaakRegelLeeg(int volgnr, bool bonOok)
{
    Rij& r = Regel(volgnr);
    for (const char* veld :
         {"ArtikelOmschrijving", "ValutaPrijs", "BTWKode", "MagazijnLocatie", "Fabrikant",
          "NZIKode", "IsEmballage", "KortingsPercentage", "Aantal", "IsTekst", "Tekst"})
        r.remove(QLatin1String(veld));
    if (bonOok) {
        r.remove(QStringLiteral("Bondatum"));
        r.remove(QStringLiteral("Bonnr"));
    }
}

bool LurvaneOrderOpslag::ArtikelGetypt(int volgnr, const QString& tekst)
{
    bool ok = false;
    const int artikel = tekst.trimmed().toInt(&ok);
    if (!ok || ControleerArtikel(artikel) == Uitslag::Onbekend) {
        MaakRegelLeeg(volgnr);
        ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), ok ? QVariant(artikel) : QVariant());
        return false;
    }
    ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), artikel);
    if (ControleerArtikel(artikel) == Uitslag::NietAktief) {
        MaakRegelLeeg(volgnr);
        return false;
    }
    const QVariantMap a =
        eenRij(db_,
               QStringLiteral("SELECT art.Omschrijving AS omschrijving, a.BTWKode AS btwkode, "
                              "a.MagazijnLocatie AS magazijnlocatie, a.Fabrikant AS fabrikant, "
                              "a.NZIKode AS nzikode, a.IsEmballage AS isemballage FROM art "
                              "LEFT JOIN AanvArt a ON a.Kode = art.Kode WHERE art.Kode = :p0"),
               {artikel});
    const LurvanePrijsRegel prijs =
        LurvanePrijsRegel::Lees(db_, kop_.value(QStringLiteral("DebiteurNummer")).toInt(), artikel);
    ZetRegel(volgnr, QStringLiteral("ArtikelOmschrijving"), w(a, "Omschrijving"));
    ZetRegel(volgnr, QStringLiteral("ValutaPrijs"), QVariant::fromValue(prijs.prijs()));
    ZetRegel(volgnr, QStringLiteral("KortingsPercentage"), prijs.korting());
    ZetRegel(volgnr, QStringLiteral("BTWKode"), w(a, "BTWKode"));
    ZetRegel(volgnr, QStringLiteral("MagazijnLocatie"), w(a, "MagazijnLocatie"));
    ZetRegel(volgnr, QStringLiteral("Fabrikant"), w(a, "Fabrikant"));
    ZetRegel(volgnr, QStringLiteral("NZIKode"), w(a, "NZIKode"));
    ZetRegel(volgnr, QStringLiteral("IsEmballage"), w(a, "IsEmballage"));
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QVariant());
    ZetRegel(volgnr, QStringLiteral("Tekst"), QVariant());
    ZetRegel(volgnr, QStringLiteral("Eenheid"), BasisEenheid(artikel));
    return true;
}

bool LurvaneOrderOpslag::MaakTekstRegel(int volgnr)
{
    if (volgnr <= 1)
        return false;
    const QVariant artikel = regels_.value(volgnr - 1).value(QStringLiteral("ArtikelNummer"));
    MaakRegelLeeg(volgnr, true);
    ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), artikel);
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QStringLiteral("T"));
    return true;
}

void LurvaneOrderOpslag::MaakArtikelRegel(int volgnr)
{
    Rij& r = Regel(volgnr);
    r.remove(QStringLiteral("IsTekst"));
    r.remove(QStringLiteral("Tekst"));
}

void LurvaneOrderOpslag::RegelVerlaten(int volgnr)
{
    Rij& r = Regel(volgnr);
    if (!leeg(r.value(QStringLiteral("IsTekst"))) ||
        !leeg(r.value(QStringLiteral("ArtikelNummer"))))
        return;
    r.remove(QStringLiteral("ValutaPrijs"));
    r.remove(QStringLiteral("Aantal"));
    r.remove(QStringLiteral("KortingsPercentage"));
}

QString LurvaneOrderOpslag::BasisEenheid(int artikel) const
{
    return db_.SelectValue(QStringLiteral("SELECT Eenheid FROM LurArt WHERE Kode = ?"), {artikel})
        .toString()
        .trimmed();
}

bool LurvaneOrderOpslag::EenheidPast(int volgnr) const
{
    const Rij r = regels_.value(volgnr);
    if (leeg(r.value(QStringLiteral("ArtikelNummer"))) || !leeg(r.value(QStringLiteral("IsTekst"))))
        return true;
    return lurvaneEenheidPast(BasisEenheid(r.value(QStringLiteral("ArtikelNummer")).toInt()),
                              r.value(QStringLiteral("Eenheid")).toString().trimmed());
}

Money LurvaneOrderOpslag::RegelBedrag(const Rij& regel)
{
    const __int128 prijs = geld(regel.value(QStringLiteral("ValutaPrijs"))).raw();
    __int128 aantal = vierDecimalen(regel.value(QStringLiteral("Aantal")).toDouble());
    if (aantal == 0)
        aantal = Money::Scale;
    const __int128 factor =
        100 * Money::Scale -
        vierDecimalen(regel.value(QStringLiteral("KortingsPercentage")).toDouble());
    // price x quantity x (1 - discount) carries 4 + 4 + 6 decimals; to cents in one rounding
    const __int128 centen = deelAfgerond(prijs * aantal * factor, __int128(1'000'000'000'000));
    return Money::fromCents(static_cast<int64_t>(centen));
}

Money LurvaneOrderOpslag::BerekenOrderTotaal() const
{
    Money totaal;
    for (const Rij& r : regels_)
        if (leeg(r.value(QStringLiteral("IsTekst"))) &&
            !leeg(r.value(QStringLiteral("ArtikelNummer"))) &&
            !leeg(r.value(QStringLiteral("ValutaPrijs"))))
            totaal += RegelBedrag(r);
    return totaal;
}

LurvaneOrderBedragen LurvaneOrderOpslag::Bereken(QList<Rij>& regels, double btwHoog, double btwLaag)
{
    QList<Rij> blijven;
    // moved, not shared: the numbering below then changes each line without copying it
    for (Rij& r : regels)
        if (!leeg(r.value(QStringLiteral("ArtikelNummer"))) ||
            !leeg(r.value(QStringLiteral("IsTekst"))))
            blijven << std::move(r);
    const __int128 hoog = vierDecimalen(btwHoog);
    const __int128 laag = vierDecimalen(btwLaag);
    LurvaneOrderBedragen b;
    int volgnr = 0;
    for (Rij& r : blijven) {
        r[QStringLiteral("VolgNummer")] = ++volgnr;
        const Money bedrag = RegelBedrag(r);
        r[QStringLiteral("Totaalbedragregel")] = QVariant::fromValue(bedrag);
        const QString kode = r.value(QStringLiteral("BTWKode")).toString().trimmed();
        // VAT per line, to the cent: amount (4 decimals) x rate (4) / 100 -> cents
        auto btw = [&](__int128 tarief) {
            return Money::fromCents(static_cast<int64_t>(
                deelAfgerond(__int128(bedrag.raw()) * tarief, __int128(Money::Scale) * 100 * 100)));
        };
        if (kode == QLatin1String("L")) {
            b.goederenLaag += bedrag;
            b.btwLaag += btw(laag);
        } else if (kode == QLatin1String("H")) {
            b.goederenHoog += bedrag;
            b.btwHoog += btw(hoog);
        } else {
            b.goederenNul += bedrag;
        }
    }
    const Money totaal = b.totaal();
    if (totaal >= Money()) {
        b.debet = totaal;
    } else {
        b.credit = -totaal;
    }
    regels = blijven;
    return b;
}

qint64 LurvaneOrderOpslag::Opslaan()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    QList<Rij> regels;
    // a full order names the same few articles on many lines: each is looked up once
    QHash<QString, QVariant> btwKodes;
    for (Rij r : regels_) {
        // the VAT class is the article's now, text lines included
        QVariant kode;
        const QVariant artikel = r.value(QStringLiteral("ArtikelNummer"));
        if (!leeg(artikel)) {
            const QString sleutel = artikel.toString();
            auto it = btwKodes.constFind(sleutel);
            if (it == btwKodes.cend())
                it = btwKodes.insert(
                    sleutel,
                    db_.SelectValue(QStringLiteral("SELECT BTWKode FROM AanvArt WHERE Kode = ?"),
                                    {artikel}));
            kode = *it;
        }
        if (leeg(kode))
            r.remove(QStringLiteral("BTWKode"));
        else
            r[QStringLiteral("BTWKode")] = kode;
        regels << r;
    }
    const LurvaneOrderBedragen b = Bereken(regels, btwHoog_, btwLaag_);
    Rij kop = kop_;
    if (leeg(kop.value(QStringLiteral("FactuurDatum"))))
        kop[QStringLiteral("FactuurDatum")] = rix::sys::Clock::today();
    kop[QStringLiteral("Status")] = 2;
    kop[QStringLiteral("GoederenBTWhoog")] = QVariant::fromValue(b.goederenHoog);
    kop[QStringLiteral("GoederenBtwLaag")] = QVariant::fromValue(b.goederenLaag);
    kop[QStringLiteral("GoederenBtwNul")] = QVariant::fromValue(b.goederenNul);
    kop[QStringLiteral("BedragBtwHoog")] = QVariant::fromValue(b.btwHoog);
    kop[QStringLiteral("BedragBtwLaag")] = QVariant::fromValue(b.btwLaag);
    kop[QStringLiteral("DebetBedrag")] = QVariant::fromValue(b.debet);
    kop[QStringLiteral("CreditBedrag")] = QVariant::fromValue(b.credit);
    const rix::db::TableDef* kopDef = rix::db::Catalogue::find(KopTabel);
    if (!kopDef)
        throw rix::db::TableMissingError(KopTabel);
    const rix::db::TableDef* regelDef = rix::db::Catalogue::find(RegelTabel);
    if (!regelDef)
        throw rix::db::TableMissingError(RegelTabel);
    // Every value in its stored form, as a posted row holds it; what the order shows after the
    // save is what was stored.
    QVariantList kopWaarden;
    Rij opgeslagenKop;
    for (const rix::db::FieldDef& veld : kopDef->fields) {
        const QVariant w = opslagVorm(veld, kop.value(veld.name));
        kopWaarden << w;
        if (!w.isNull())
            opgeslagenKop.insert(veld.name, w);
    }
    // The line's columns by name, in the order a map keeps its keys: a line's fields and the
    // columns are then matched in one walk.
    std::vector<std::pair<QString, int>> regelKolommen;
    for (int i = 0; i < regelDef->fields.size(); ++i)
        regelKolommen.emplace_back(regelDef->fields.at(i).name, i);
    std::sort(regelKolommen.begin(), regelKolommen.end());
    const qsizetype breedte = regelDef->fields.size();
    QVariantList regelWaarden;
    regelWaarden.reserve(regels.size() * breedte);
    QMap<int, Rij> opgeslagenRegels;
    for (Rij& r : regels) {
        r[QStringLiteral("Nummer")] = nummer;
        const qsizetype begin = regelWaarden.size();
        regelWaarden.resize(begin + breedte);
        // the line becomes the stored line: each field in its stored form, an empty one or a
        // name the table does not have left out
        auto kolom = regelKolommen.cbegin();
        for (auto it = r.begin(); it != r.end();) {
            while (kolom != regelKolommen.cend() && kolom->first < it.key())
                ++kolom;
            QVariant w;
            if (kolom != regelKolommen.cend() && kolom->first == it.key())
                w = opslagVorm(regelDef->fields.at(kolom->second), it.value());
            if (w.isNull()) {
                it = r.erase(it);
                continue;
            }
            regelWaarden[begin + kolom->second] = w;
            *it = std::move(w);
            ++it;
        }
        opgeslagenRegels.insert(opgeslagenRegels.cend(),
                                r.value(QStringLiteral("VolgNummer")).toInt(), r);
    }
    {
        rix::db::Transaction t(db_);
        QStringList kolommen;
        for (const rix::db::FieldDef& veld : kopDef->fields)
            kolommen << rix::db::Database::quoteName(veld.name);
        if (toestand_ == Toestand::Wijzigen) {
            const QVariant status = db_.SelectValue(
                QStringLiteral("SELECT COALESCE(Status, 0) AS s FROM fachfdLu WHERE Nummer = ?"),
                {nummer});
            if (leeg(status))
                throw LurvaneOrderGeweigerd(BestaatNietMeer(nummer));
            if (status.toInt() >= 3)
                throw LurvaneOrderGeweigerd(AlGefactureerd(nummer));
            QStringList zet;
            for (const QString& k : kolommen)
                zet << k + QStringLiteral(" = ?");
            if (db_.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE Nummer = ?")
                                .arg(rix::db::Database::quoteName(kopDef->name),
                                     zet.join(QLatin1String(", "))),
                            kopWaarden + QVariantList{nummer}) != 1)
                throw LurvaneOrderGeweigerd(BestaatNietMeer(nummer));
        } else {
            db_.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(rix::db::Database::quoteName(kopDef->name),
                                 kolommen.join(QLatin1String(", ")),
                                 QStringList(kolommen.size(), QStringLiteral("?"))
                                     .join(QLatin1String(", "))),
                        kopWaarden);
        }
        db_.Execute(QStringLiteral("DELETE FROM facrglLu WHERE Nummer = ?"), {nummer});
        // The lines many to a statement: a full order has 254, and a statement per line costs
        // more than the lines.
        kolommen.clear();
        for (const rix::db::FieldDef& veld : regelDef->fields)
            kolommen << rix::db::Database::quoteName(veld.name);
        const QString plaatsen =
            u'(' + QStringList(kolommen.size(), QStringLiteral("?")).join(u',') + u')';
        // within the oldest engines' 999 bound values
        const qsizetype perStatement = std::max<qsizetype>(1, 900 / breedte);
        for (qsizetype van = 0; van < regels.size(); van += perStatement) {
            const qsizetype aantal = std::min(perStatement, regels.size() - van);
            db_.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(rix::db::Database::quoteName(regelDef->name),
                                 kolommen.join(QLatin1String(", ")),
                                 QStringList(aantal, plaatsen).join(u',')),
                        regelWaarden.mid(van * breedte, aantal * breedte));
        }
        t.Commit();
    }
    geefSlot();
    toestand_ = Toestand::Bladeren;
    kop_ = opgeslagenKop;
    regels_ = opgeslagenRegels;
    return nummer;
}

void LurvaneOrderOpslag::Verwijderen()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    neemSlot();
    try {
        rix::db::Transaction t(db_);
        const QVariant status = db_.SelectValue(
            QStringLiteral("SELECT COALESCE(Status, 0) AS s FROM fachfdLu WHERE Nummer = ?"),
            {nummer});
        if (leeg(status))
            throw LurvaneOrderGeweigerd(BestaatNietMeer(nummer));
        if (status.toInt() >= 3)
            throw LurvaneOrderGeweigerd(AlGefactureerd(nummer));
        db_.Execute(QStringLiteral("DELETE FROM facrglLu WHERE Nummer = ?"), {nummer});
        db_.Execute(QStringLiteral("DELETE FROM fachfdLu WHERE Nummer = ?"), {nummer});
        t.Commit();
    } catch (...) {
        geefSlot();
        throw;
    }
    geefSlot();
    toestand_ = Toestand::Bladeren;
    kop_.clear();
    regels_.clear();
}

} // namespace rix::clients::stock

#include "clients/offers/ondofhos_regels.h"

#include "clients/offers/hostredm_regels.h"
#include "clients/offers/hostreltotalen.h"

#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/money.h"

#include <memory>

namespace rix::clients::offers
{

using rix::db::F;

namespace
{

const QString KopTabel = QStringLiteral("offhfdHo");
const QString RegelTabel = QStringLiteral("offrglHo");

bool leeg(const QVariant& v)
{
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

OfferteOpslag::Rij rijVan(const rix::db::DataSet& t)
{
    OfferteOpslag::Rij r;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const rix::db::Field* f = t.FieldAt(i);
        if (!f->IsNull() && !f->Calculated())
            r.insert(f->FieldName(), f->Value());
    }
    return r;
}

// Every stored field of the row from the map by name (case ignored); what the map lacks stays
// empty.
void zetRij(rix::db::DataSet& t, const OfferteOpslag::Rij& r)
{
    QMap<QString, QVariant> opNaam;
    for (auto it = r.begin(); it != r.end(); ++it)
        opNaam.insert(it.key().toLower(), it.value());
    for (int i = 0; i < t.FieldCount(); ++i) {
        rix::db::Field* f = t.FieldAt(i);
        if (f->Calculated())
            continue;
        const QVariant v = opNaam.value(f->FieldName().toLower());
        if (leeg(v))
            f->Clear();
        else
            f->SetValue(v);
    }
}

std::unique_ptr<rix::db::Table> open(rix::db::Database& db, const QString& tabel, qint64 nummer)
{
    auto t = std::make_unique<rix::db::Table>(&db, tabel);
    if (tabel.endsWith(QLatin1String("rglHo"), Qt::CaseInsensitive))
        t->SetIndexFieldNames(QStringLiteral("Nummer;VolgNummer"));
    t->SetFilter(F(QStringLiteral("Nummer")) == nummer);
    t->SetFiltered(true);
    t->Open();
    return t;
}

} // namespace

QString OfferteOpslag::BestaatNietMeer(qint64 nummer)
{
    return QStringLiteral("Offerte %1 bestaat niet meer: een ander werkstation heeft haar "
                          "verwijderd.\rEr is niets opgeslagen.")
        .arg(nummer);
}

QString OfferteOpslag::AlOmgezet(qint64 nummer)
{
    return QStringLiteral("Offerte %1 is intussen naar een order omgezet.\rEr is niets "
                          "opgeslagen.")
        .arg(nummer);
}

OfferteOpslag::OfferteOpslag(rix::db::Database& db) : db_(db) {}

OfferteOpslag::~OfferteOpslag()
{
    try {
        geefSlot();
    } catch (...) {
    }
}

bool OfferteOpslag::Lees(qint64 nummer)
{
    geefSlot();
    toestand_ = Toestand::Bladeren;
    return leesIntern(nummer);
}

bool OfferteOpslag::leesIntern(qint64 nummer)
{
    kop_.clear();
    regels_.clear();
    auto kop = open(db_, KopTabel, nummer);
    if (kop->IsEmpty())
        return false;
    kop_ = rijVan(*kop);
    auto regels = open(db_, RegelTabel, nummer);
    for (regels->First(); !regels->Eof(); regels->Next())
        regels_.insert(regels->FieldByName(QStringLiteral("VolgNummer"))->AsInteger(),
                       rijVan(*regels));
    return true;
}

void OfferteOpslag::ZetKop(const QString& veld, const QVariant& waarde)
{
    if (leeg(waarde))
        kop_.remove(veld);
    else
        kop_[veld] = waarde;
}

OfferteOpslag::Rij& OfferteOpslag::Regel(int volgnr)
{
    auto it = regels_.find(volgnr);
    if (it == regels_.end())
        it = regels_.insert(volgnr, Rij{{QStringLiteral("VolgNummer"), volgnr}});
    return *it;
}

void OfferteOpslag::ZetRegel(int volgnr, const QString& veld, const QVariant& waarde)
{
    Rij& r = Regel(volgnr);
    if (leeg(waarde))
        r.remove(veld);
    else
        r[veld] = waarde;
}

void OfferteOpslag::Nieuw(double btwHoog, double btwLaag)
{
    geefSlot();
    const QDate vandaag = rix::sys::Clock::today();
    kop_ = Rij{{QStringLiteral("OrderDatum"), vandaag},
               {QStringLiteral("Afleverdatum"), vandaag},
               {QStringLiteral("Aflevercondities"), 1},
               {QStringLiteral("BTWHoog"), btwHoog},
               {QStringLiteral("BTWLaag"), btwLaag},
               {QStringLiteral("KredietBeperking"), 1.0},
               {QStringLiteral("Status"), 0}};
    regels_.clear();
    toestand_ = Toestand::Nieuw;
}

void OfferteOpslag::neemSlot()
{
    if (slotRij_ >= 0)
        return;
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    const QVariant rij =
        db_.SelectValue(QStringLiteral("SELECT %1 AS rij FROM offhfdHo WHERE Nummer = ?")
                            .arg(rix::db::Database::rowIdColumn()),
                        {nummer});
    if (leeg(rij))
        throw OfferteGeweigerd(BestaatNietMeer(nummer));
    db_.LockRow(KopTabel, rij.toLongLong());
    slotRij_ = rij.toLongLong();
}

void OfferteOpslag::geefSlot()
{
    if (slotRij_ < 0)
        return;
    const qint64 rij = slotRij_;
    slotRij_ = -1;
    db_.UnlockRow(KopTabel, rij);
}

void OfferteOpslag::BeginWijzigen()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    neemSlot();
    try {
        // read in a transaction of its own: an older cursor's snapshot would miss others' saves
        rix::db::Transaction lezen(db_);
        if (!leesIntern(nummer))
            throw OfferteGeweigerd(BestaatNietMeer(nummer));
        if (kop_.value(QStringLiteral("Status")).toInt() >= 2)
            throw OfferteGeweigerd(AlOmgezet(nummer));
        lezen.Commit();
    } catch (...) {
        geefSlot();
        throw;
    }
    toestand_ = Toestand::Wijzigen;
}

void OfferteOpslag::Annuleren()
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

namespace
{

// One row of a query by bound values, field names in lower case, or empty.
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

QString j(const QVariant& v)
{
    return v.toString().trimmed().toUpper();
}

struct PrijsEnKorting {
    QVariant prijs;
    double korting = 0;
};

// The price rule of the made-to-measure lines: the selling price; with a debtor and article
// that both take discount, the debtor's agreement for the article, else for its group, else
// the promotion, else the discount of the delivery condition.
PrijsEnKorting bepaalVerkoopPrijs(rix::db::Database& db, const QVariantMap& kop, int artikel)
{
    const QVariantMap aanv = eenRij(db,
                                    QStringLiteral("SELECT VerkoopPrijs, Korting, AktieVan, "
                                                   "AktieTot, AktiePrijs FROM AanvArt WHERE Kode = "
                                                   ":p0"),
                                    {artikel});
    PrijsEnKorting p{w(aanv, "VerkoopPrijs"), 0};
    const QVariant debnr = kop.value(QStringLiteral("DebiteurNummer"));
    const QVariant heeftKorting = db.SelectValue(
        QStringLiteral("SELECT HeeftKorting FROM AanvDebp WHERE DebiteurNummer = ?"), {debnr});
    if (j(heeftKorting) != QLatin1String("J") || j(w(aanv, "Korting")) != QLatin1String("J"))
        return p;
    const QVariantMap afspraak =
        eenRij(db,
               QStringLiteral("SELECT Prijs, Korting FROM DEBKRTAR WHERE "
                              "DebiteurNummer = :p0 AND ArtikelKode = :p1"),
               {debnr, artikel});
    if (!afspraak.isEmpty()) {
        if (!leeg(w(afspraak, "Prijs")))
            p.prijs = w(afspraak, "Prijs");
        else
            p.korting = w(afspraak, "Korting").toDouble();
        return p;
    }
    const QString groep =
        db.SelectValue(QStringLiteral("SELECT ArtikelGroepKode FROM art WHERE Kode = ?"), {artikel})
            .toString()
            .left(6);
    const QVariantMap g = eenRij(db,
                                 QStringLiteral("SELECT Korting FROM debkrtag WHERE DebiteurNummer "
                                                "= :p0 AND ArtikelgroepKode = :p1"),
                                 {debnr, groep});
    if (!g.isEmpty()) {
        p.korting = w(g, "Korting").toDouble();
        return p;
    }
    const QDate datum = kop.value(QStringLiteral("OrderDatum")).toDate();
    const QDate van = w(aanv, "AktieVan").toDate(), tot = w(aanv, "AktieTot").toDate();
    if (van.isValid() && tot.isValid() && van <= datum && datum < tot &&
        !leeg(w(aanv, "AktiePrijs"))) {
        p.prijs = w(aanv, "AktiePrijs");
        return p;
    }
    const QVariantMap bkn =
        eenRij(db, QStringLiteral("SELECT Korting1, Korting2, Korting3 FROM AanvBkn"), {});
    switch (kop.value(QStringLiteral("Aflevercondities")).toInt()) {
    case 1:
        p.korting = w(bkn, "Korting1").toDouble();
        break;
    case 2:
        p.korting = w(bkn, "Korting2").toDouble();
        break;
    case 9:
        p.korting = w(bkn, "Korting3").toDouble();
        break;
    default:
        break;
    }
    return p;
}

const char* const ArtikelGegevens[] = {"ArtikelOmschrijving",
                                       "ValutaPrijs",
                                       "BTWKode",
                                       "MagazijnLocatie",
                                       "Fabrikant",
                                       "NZIKode",
                                       "IsEmballage",
                                       "KortingsPercentage",
                                       "Aantal",
                                       "IsTekst",
                                       "Tekst",
                                       "Kenmerk",
                                       "Lengte",
                                       "Breedte",
                                       "Dikte",
                                       "PrijsEenheid",
                                       "RegelPrijs"};

} // namespace

OfferteOpslag::Uitslag OfferteOpslag::ZetDebiteur(int debnr)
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
    const QList<Rij> adressen = VerzendAdressen();
    if (!adressen.isEmpty()) {
        KiesVerzendAdres(adressen.first());
    } else {
        ZetKop(QStringLiteral("VerzendNaam"), w(deb, "Naam1"));
        ZetKop(QStringLiteral("VerzendAdres"), w(deb, "Adres1"));
        ZetKop(QStringLiteral("VerzendPostKode"), w(deb, "PostKode"));
        ZetKop(QStringLiteral("VerzendPlaats"), w(deb, "Woonplaats"));
        ZetKop(QStringLiteral("VerzendLandKode"), w(deb, "LandKodeA"));
        ZetKop(QStringLiteral("VerzendLandOmsch"), land);
    }
    return Uitslag::Goed;
}

QList<OfferteOpslag::Rij> OfferteOpslag::VerzendAdressen() const
{
    QList<Rij> l;
    const QVariant debnr = kop_.value(QStringLiteral("DebiteurNummer"));
    if (leeg(debnr))
        return l;
    rix::db::Table t(&db_, QStringLiteral("verzadr"));
    t.SetIndexFieldNames(QStringLiteral("DebiteurNummer;VerzendAdresNummer"));
    t.SetFilter(F(QStringLiteral("DebiteurNummer")) == debnr);
    t.SetFiltered(true);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        l << rijVan(t);
    return l;
}

void OfferteOpslag::KiesVerzendAdres(const Rij& adres)
{
    ZetKop(QStringLiteral("VerzendNaam"), adres.value(QStringLiteral("Naam")));
    ZetKop(QStringLiteral("VerzendAdres"), adres.value(QStringLiteral("Adres")));
    ZetKop(QStringLiteral("VerzendPostKode"), adres.value(QStringLiteral("Pc")));
    ZetKop(QStringLiteral("VerzendPlaats"), adres.value(QStringLiteral("Plaats")));
    ZetKop(QStringLiteral("VerzendLandKode"), kop_.value(QStringLiteral("DebiteurLandKode")));
    ZetKop(QStringLiteral("VerzendLandOmsch"), kop_.value(QStringLiteral("DebiteurLandOmsch")));
}

OfferteOpslag::Uitslag OfferteOpslag::ControleerArtikel(int artikel) const
{
    if (leeg(db_.SelectValue(QStringLiteral("SELECT Kode FROM art WHERE Kode = ?"), {artikel})))
        return Uitslag::Onbekend;
    const QVariant aktief =
        db_.SelectValue(QStringLiteral("SELECT Aktief FROM AanvArt WHERE Kode = ?"), {artikel});
    return j(aktief) == QLatin1String("J") ? Uitslag::Goed : Uitslag::NietAktief;
}

bool OfferteOpslag::ArtikelGetypt(int volgnr, const QString& tekst)
{
    bool ok = false;
    const int artikel = tekst.trimmed().toInt(&ok);
    Rij& r = Regel(volgnr);
    const QVariant omschrijving =
        ok ? db_.SelectValue(QStringLiteral("SELECT Omschrijving FROM art WHERE Kode = ?"),
                             {artikel})
           : QVariant();
    const bool bestaat =
        ok &&
        !db_.SelectValue(QStringLiteral("SELECT Kode FROM art WHERE Kode = ?"), {artikel}).isNull();
    if (!bestaat) {
        for (const char* veld : ArtikelGegevens)
            r.remove(QLatin1String(veld));
        ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), ok ? QVariant(artikel) : QVariant());
        return false;
    }
    ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), artikel);
    ZetRegel(volgnr, QStringLiteral("ArtikelOmschrijving"), omschrijving);
    return true;
}

void OfferteOpslag::VulArtikelRegel(int volgnr)
{
    Rij& r = Regel(volgnr);
    const QVariant aantal =
        leeg(r.value(QStringLiteral("Aantal"))) ? QVariant(1.0) : r.value(QStringLiteral("Aantal"));
    const QVariant artikel = r.value(QStringLiteral("ArtikelNummer"));
    if (leeg(artikel) || ControleerArtikel(artikel.toInt()) != Uitslag::Goed) {
        for (const char* veld : ArtikelGegevens)
            r.remove(QLatin1String(veld));
        return;
    }
    const QVariantMap a =
        eenRij(db_,
               QStringLiteral("SELECT art.Omschrijving AS omschrijving, a.BTWKode AS btwkode, "
                              "a.MagazijnLocatie AS magazijnlocatie, a.Fabrikant AS fabrikant, "
                              "a.NZIKode AS nzikode, a.IsEmballage AS isemballage FROM art "
                              "LEFT JOIN AanvArt a ON a.Kode = art.Kode WHERE art.Kode = :p0"),
               {artikel});
    if (leeg(r.value(QStringLiteral("ArtikelOmschrijving"))))
        ZetRegel(volgnr, QStringLiteral("ArtikelOmschrijving"), w(a, "Omschrijving"));
    if (leeg(r.value(QStringLiteral("ValutaPrijs")))) {
        const PrijsEnKorting p = bepaalVerkoopPrijs(db_, kop_, artikel.toInt());
        ZetRegel(volgnr, QStringLiteral("ValutaPrijs"), p.prijs);
        ZetRegel(volgnr, QStringLiteral("KortingsPercentage"), p.korting);
    }
    for (const char* veld : {"BTWKode", "MagazijnLocatie", "Fabrikant", "NZIKode", "IsEmballage"})
        ZetRegel(volgnr, QLatin1String(veld), w(a, veld));
    ZetRegel(volgnr, QStringLiteral("Aantal"), aantal);
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QVariant());
    ZetRegel(volgnr, QStringLiteral("Tekst"), QVariant());
}

bool OfferteOpslag::Emballage(int volgnr)
{
    const Rij nu = regels_.value(volgnr);
    if (volgnr < 2 || !leeg(nu.value(QStringLiteral("ArtikelNummer"))) ||
        !leeg(nu.value(QStringLiteral("IsTekst"))))
        return false;
    const Rij boven = regels_.value(volgnr - 1);
    const QVariant artikel = boven.value(QStringLiteral("ArtikelNummer"));
    if (leeg(artikel) || !leeg(boven.value(QStringLiteral("IsTekst"))))
        return false;
    const QVariant emballage = db_.SelectValue(
        QStringLiteral("SELECT ArtKodeEmballage FROM AanvArt WHERE Kode = ?"), {artikel});
    bool ok = false;
    const int kode = emballage.toString().trimmed().toInt(&ok);
    if (!ok || ControleerArtikel(kode) == Uitslag::Onbekend)
        return false;
    ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), kode);
    ZetRegel(volgnr, QStringLiteral("Aantal"), boven.value(QStringLiteral("Aantal")));
    VulArtikelRegel(volgnr);
    RegelVerlaten(volgnr);
    return true;
}

void OfferteOpslag::RegelVerlaten(int volgnr)
{
    Rij& r = Regel(volgnr);
    if (!leeg(r.value(QStringLiteral("IsTekst"))))
        return;
    const QVariant artikel = r.value(QStringLiteral("ArtikelNummer"));
    if (leeg(artikel)) {
        for (const char* veld : {"ValutaPrijs", "Aantal", "KortingsPercentage", "RegelPrijs"})
            r.remove(QLatin1String(veld));
        return;
    }
    const QVariant korting =
        db_.SelectValue(QStringLiteral("SELECT Korting FROM AanvArt WHERE Kode = ?"), {artikel});
    if (j(korting) == QLatin1String("J"))
        r[QStringLiteral("KortingsPercentage")] =
            kop_.value(QStringLiteral("KortingFactuur")).toDouble();
    const auto g = [&r](const char* veld) { return r.value(QLatin1String(veld)).toDouble(); };
    const double prijs = g("ValutaPrijs");
    if (prijs != 0)
        r[QStringLiteral("RegelPrijs")] = BerekenRegelBedrag(
            r.value(QStringLiteral("PrijsEenheid")).toString(), g("Lengte"), g("Breedte"),
            g("Dikte"), g("Aantal"), prijs, g("KortingsPercentage"));
}

double OfferteOpslag::RegelBedrag(const Rij& r)
{
    const auto g = [&r](const char* veld) { return r.value(QLatin1String(veld)).toDouble(); };
    if (!leeg(r.value(QStringLiteral("IsTekst"))))
        return 0;
    const double prijs = g("ValutaPrijs");
    const double bedrag =
        prijs == 0 ? g("RegelPrijs")
                   : BerekenRegelBedrag(r.value(QStringLiteral("PrijsEenheid")).toString(),
                                        g("Lengte"), g("Breedte"), g("Dikte"), g("Aantal"), prijs,
                                        g("KortingsPercentage"));
    return HostrelTotalen::regelBedrag(bedrag).toDouble();
}

QString OfferteOpslag::TotaalTekst() const
{
    HostrelTarieven t;
    t.btwHoog = kop_.value(QStringLiteral("BTWHoog")).toDouble();
    t.btwLaag = kop_.value(QStringLiteral("BTWLaag")).toDouble();
    const QVariant debnr = kop_.value(QStringLiteral("DebiteurNummer"));
    t.btwPlichtig =
        leeg(debnr) || j(db_.SelectValue(QStringLiteral("SELECT \"BTW-plichtig\" FROM Debprs WHERE "
                                                        "DebiteurNummer = ?"),
                                         {debnr})) == QLatin1String("J");
    HostrelTotalen totalen(t);
    for (const Rij& r : regels_)
        if (leeg(r.value(QStringLiteral("IsTekst"))))
            totalen.voegToe(RegelBedrag(r), r.value(QStringLiteral("BTWKode")).toString());
    return totalen.tekst();
}

bool OfferteOpslag::MaakTekstRegel(int volgnr, QChar soort, bool eersteRijVanVenster)
{
    soort = soort.toUpper();
    if (soort != u'T' && soort != u'P' && soort != u'L')
        return false;
    const Rij boven = regels_.value(volgnr - 1);
    if (soort == u'T') {
        if (volgnr < 2 || eersteRijVanVenster)
            return false;
        const QVariant artikel = boven.value(QStringLiteral("ArtikelNummer"));
        if (!leeg(artikel) && artikel.toLongLong() == 0)
            return false;
    }
    Rij& r = Regel(volgnr);
    for (const char* veld :
         {"ArtikelNummer", "ArtikelOmschrijving", "ValutaPrijs", "BTWKode", "MagazijnLocatie",
          "Fabrikant", "NZIKode", "IsEmballage", "KortingsPercentage", "Aantal", "Tekst", "Kenmerk",
          "Lengte", "Breedte", "Dikte", "PrijsEenheid", "RegelPrijs"})
        r.remove(QLatin1String(veld));
    if (soort == u'P') {
        r[QStringLiteral("ArtikelNummer")] = 0;
        r[QStringLiteral("MagazijnLocatie")] = 0;
    } else if (!(soort == u'L' && eersteRijVanVenster) && volgnr > 1) {
        for (const char* veld : {"ArtikelNummer", "MagazijnLocatie"})
            if (!leeg(boven.value(QLatin1String(veld))))
                r[QLatin1String(veld)] = boven.value(QLatin1String(veld));
    }
    r[QStringLiteral("IsTekst")] = QString(soort);
    return true;
}

void OfferteOpslag::MaakArtikelRegel(int volgnr)
{
    Rij& r = Regel(volgnr);
    r.remove(QStringLiteral("IsTekst"));
    r.remove(QStringLiteral("Tekst"));
}

QList<OfferteOpslag::Rij> OfferteOpslag::TeBewarenRegels(const QMap<int, Rij>& regels)
{
    QList<Rij> blijven;
    for (Rij r : regels) {
        const QVariant aantal = r.value(QStringLiteral("Aantal"));
        if ((leeg(aantal) || aantal.toDouble() == 0) && leeg(r.value(QStringLiteral("IsTekst"))))
            continue;
        r[QStringLiteral("VolgNummer")] = blijven.size() + 1;
        blijven << r;
    }
    return blijven;
}

qint64 OfferteOpslag::Opslaan(double btwHoog, double btwLaag)
{
    Rij kop = kop_;
    const bool verlegd = kop.value(QStringLiteral("BTWVerlegd")).toBool();
    kop[QStringLiteral("BTWHoog")] = verlegd ? 0.0 : btwHoog;
    kop[QStringLiteral("BTWLaag")] = verlegd ? 0.0 : btwLaag;
    kop[QStringLiteral("Status")] = 1;
    const QList<Rij> regels = TeBewarenRegels(regels_);
    qint64 nummer = kop.value(QStringLiteral("Nummer")).toLongLong();
    {
        rix::db::Transaction t(db_);
        rix::db::Table kopTabel(&db_, KopTabel);
        if (toestand_ == Toestand::Wijzigen) {
            kopTabel.SetFilter(F(QStringLiteral("Nummer")) == nummer);
            kopTabel.SetFiltered(true);
            kopTabel.Open();
            if (kopTabel.IsEmpty())
                throw OfferteGeweigerd(BestaatNietMeer(nummer));
            if (kopTabel.FieldByName(QStringLiteral("Status"))->AsInteger() >= 2)
                throw OfferteGeweigerd(AlOmgezet(nummer));
            kopTabel.Edit();
            zetRij(kopTabel, kop);
            kopTabel.Post();
            db_.Execute(QStringLiteral("DELETE FROM offrglHo WHERE Nummer = ?"), {nummer});
        } else {
            // The number is shown nowhere: the highest now plus one, and past a number another
            // workstation saves at this moment.
            nummer = db_.SelectValue(QStringLiteral("SELECT COALESCE(MAX(Nummer), 0) AS hoogste "
                                                    "FROM offhfdHo"))
                         .toLongLong();
            kopTabel.SetFilter(F(QStringLiteral("Nummer")) < 0);
            kopTabel.SetFiltered(true);
            kopTabel.Open();
            for (int poging = 0;; ++poging) {
                kop[QStringLiteral("Nummer")] = ++nummer;
                kopTabel.Insert();
                zetRij(kopTabel, kop);
                try {
                    kopTabel.Post();
                    break;
                } catch (const rix::db::KeyViolationError&) {
                    kopTabel.Cancel();
                    if (poging >= 1000)
                        throw;
                }
            }
            // lines of an offer of this number deleted without its header are no part of ours
            db_.Execute(QStringLiteral("DELETE FROM offrglHo WHERE Nummer = ?"), {nummer});
        }
        rix::db::Table regelTabel(&db_, RegelTabel);
        regelTabel.SetFilter(F(QStringLiteral("Nummer")) == nummer);
        regelTabel.SetFiltered(true);
        regelTabel.Open();
        for (Rij r : regels) {
            r[QStringLiteral("Nummer")] = nummer;
            regelTabel.Insert();
            zetRij(regelTabel, r);
            regelTabel.Post();
        }
        t.Commit();
    }
    geefSlot();
    Lees(nummer);
    return nummer;
}

void OfferteOpslag::Verwijderen()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    neemSlot();
    try {
        rix::db::Transaction t(db_);
        const QVariant status = db_.SelectValue(
            QStringLiteral("SELECT COALESCE(Status, 0) AS s FROM offhfdHo WHERE Nummer = ?"),
            {nummer});
        if (leeg(status))
            throw OfferteGeweigerd(BestaatNietMeer(nummer));
        if (status.toInt() >= 2)
            throw OfferteGeweigerd(AlOmgezet(nummer));
        db_.Execute(QStringLiteral("DELETE FROM offrglHo WHERE Nummer = ?"), {nummer});
        db_.Execute(QStringLiteral("DELETE FROM offhfdHo WHERE Nummer = ?"), {nummer});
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

// ---- the conversion

qint64 OfferteNaarOrder::Omzetten(rix::db::Database& db, qint64 offerte)
{
    // the lock of a workstation that changes the offer now stops the conversion
    const QVariant rij =
        db.SelectValue(QStringLiteral("SELECT %1 AS rij FROM offhfdHo WHERE Nummer = ?")
                           .arg(rix::db::Database::rowIdColumn()),
                       {offerte});
    if (leeg(rij))
        throw OfferteGeweigerd(OfferteOpslag::BestaatNietMeer(offerte));
    db.LockRow(KopTabel, rij.toLongLong());
    struct Slot {
        rix::db::Database& db;
        qint64 rij;
        ~Slot()
        {
            try {
                db.UnlockRow(KopTabel, rij);
            } catch (...) {
            }
        }
    } slot{db, rij.toLongLong()};

    rix::db::Transaction t(db);
    auto kop = open(db, KopTabel, offerte);
    if (kop->IsEmpty())
        throw OfferteGeweigerd(OfferteOpslag::BestaatNietMeer(offerte));
    OfferteOpslag::Rij kopRij = rijVan(*kop);
    // converted once: a second workstation converting at the same moment finds Status 2
    if (db.Execute(QStringLiteral("UPDATE offhfdHo SET Status = 2 WHERE Nummer = ? AND "
                                  "COALESCE(Status, 0) < 2"),
                   {offerte}) == 0)
        throw OfferteGeweigerd(OfferteOpslag::AlOmgezet(offerte));
    const qint64 order = rix::invoicing::FaktuurTellers::VolgendOrderNummer(db);

    kopRij[QStringLiteral("Nummer")] = order;
    rix::db::Table orderKop(&db, QStringLiteral("fcthfdHo"));
    orderKop.SetFilter(F(QStringLiteral("Nummer")) == order);
    orderKop.SetFiltered(true);
    orderKop.Open();
    orderKop.Insert();
    zetRij(orderKop, kopRij);
    orderKop.Post();

    auto regels = open(db, RegelTabel, offerte);
    rix::db::Table orderRegels(&db, QStringLiteral("fctrglHo"));
    orderRegels.SetFilter(F(QStringLiteral("Nummer")) == order);
    orderRegels.SetFiltered(true);
    orderRegels.Open();
    for (regels->First(); !regels->Eof(); regels->Next()) {
        OfferteOpslag::Rij r = rijVan(*regels);
        r[QStringLiteral("Nummer")] = order;
        orderRegels.Insert();
        zetRij(orderRegels, r);
        orderRegels.Post();
    }
    t.Commit();
    return order;
}

} // namespace rix::clients::offers

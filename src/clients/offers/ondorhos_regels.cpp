#include "clients/offers/ondorhos_regels.h"

#include "clients/offers/hostredm_regels.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"

namespace rix::clients::offers
{

using rix::db::F;
using rix::sys::Money;

namespace
{

const QString KopTabel = QStringLiteral("fcthfdHo");
const QString RegelTabel = QStringLiteral("fctrglHo");

bool leeg(const QVariant& v)
{
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

double getal(const QVariant& v)
{
    if (leeg(v))
        return 0;
    if (v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>().toDouble();
    return v.toDouble();
}

HostrelOrderOpslag::Rij rijVan(const rix::db::DataSet& t)
{
    HostrelOrderOpslag::Rij r;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const rix::db::Field* f = t.FieldAt(i);
        if (!f->IsNull())
            r.insert(f->FieldName(), f->Value());
    }
    return r;
}

void zetRij(rix::db::DataSet& t, const HostrelOrderOpslag::Rij& r)
{
    for (int i = 0; i < t.FieldCount(); ++i) {
        rix::db::Field* f = t.FieldAt(i);
        if (f->Calculated())
            continue;
        const QVariant v = r.value(f->FieldName());
        if (leeg(v))
            f->Clear();
        else
            f->SetValue(v);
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

// The article data a line takes from art and AanvArt.
QVariantMap artikelGegevens(rix::db::Database& db, int artikel)
{
    return eenRij(db,
                  QStringLiteral("SELECT art.Omschrijving AS omschrijving, a.Aktief AS aktief, "
                                 "a.BTWKode AS btwkode, a.MagazijnLocatie AS magazijnlocatie, "
                                 "a.Fabrikant AS fabrikant, a.NZIKode AS nzikode, a.IsEmballage "
                                 "AS isemballage, a.Korting AS korting, a.ArtKodeEmballage AS "
                                 "artkodeemballage FROM art LEFT JOIN AanvArt a ON a.Kode = "
                                 "art.Kode WHERE art.Kode = :p0"),
                  {artikel});
}

} // namespace

// ---- price

HostrelPrijsBronnen HostrelPrijsBronnen::Lees(rix::db::Database& db, int debiteur, int artikel,
                                              const QDate& orderDatum, int aflevercondities)
{
    HostrelPrijsBronnen b;
    b.orderDatum = orderDatum;
    b.aflevercondities = aflevercondities;
    QString groep;
    {
        rix::db::Query q(&db, QStringLiteral("SELECT a.VerkoopPrijs AS VerkoopPrijs, "
                                             "a.AktieVan AS AktieVan, a.AktieTot AS AktieTot, "
                                             "a.AktiePrijs AS AktiePrijs, a.Korting AS Korting, "
                                             "art.ArtikelGroepKode AS Groep "
                                             "FROM AanvArt a LEFT JOIN art ON art.Kode = a.Kode "
                                             "WHERE a.Kode = :kode"));
        q.ParamByName(QStringLiteral("kode"))->SetValue(artikel);
        q.SetFieldType(QStringLiteral("VerkoopPrijs"), rix::db::FieldType::Money);
        q.SetFieldType(QStringLiteral("AktiePrijs"), rix::db::FieldType::Money);
        q.SetFieldType(QStringLiteral("AktieVan"), rix::db::FieldType::Date);
        q.SetFieldType(QStringLiteral("AktieTot"), rix::db::FieldType::Date);
        q.Open();
        if (!q.IsEmpty()) {
            auto veld = [&q](const char* n) { return q.FieldByName(QLatin1String(n)); };
            b.verkoopPrijs = veld("VerkoopPrijs")->AsCurrency();
            if (!veld("AktieVan")->IsNull())
                b.aktieVan = veld("AktieVan")->AsDate();
            if (!veld("AktieTot")->IsNull())
                b.aktieTot = veld("AktieTot")->AsDate();
            if (!veld("AktiePrijs")->IsNull())
                b.aktiePrijs = veld("AktiePrijs")->AsCurrency();
            b.artikelKorting = veld("Korting")->AsString();
            groep = veld("Groep")->AsString();
        }
    }
    const QVariantMap afspraak =
        eenRij(db,
               QStringLiteral("SELECT Prijs, Korting FROM debkrtar WHERE DebiteurNummer = :p0 "
                              "AND ArtikelKode = :p1"),
               {debiteur, artikel});
    if (!afspraak.isEmpty()) {
        Afspraak a;
        if (!leeg(w(afspraak, "Prijs")))
            a.prijs = w(afspraak, "Prijs").toDouble();
        a.korting = getal(w(afspraak, "Korting"));
        b.afspraak = a;
    }
    if (!groep.isEmpty()) {
        const QVariantMap g =
            eenRij(db,
                   QStringLiteral("SELECT Korting FROM debkrtag WHERE DebiteurNummer = :p0 AND "
                                  "ArtikelgroepKode = :p1"),
                   {debiteur, groep.left(6)});
        if (!g.isEmpty())
            b.groepKorting = getal(w(g, "Korting"));
    }
    b.heeftKorting =
        db.SelectValue(QStringLiteral("SELECT HeeftKorting FROM AanvDebp WHERE DebiteurNummer = ?"),
                       {debiteur})
            .toString();
    const QVariantMap k = eenRij(
        db, QStringLiteral("SELECT Korting1, Korting2, Korting3 FROM AanvBkn"), QVariantList{});
    b.korting1 = getal(w(k, "Korting1"));
    b.korting2 = getal(w(k, "Korting2"));
    b.korting3 = getal(w(k, "Korting3"));
    return b;
}

VerkoopPrijs BepaalVerkoopPrijs(const HostrelPrijsBronnen& b)
{
    VerkoopPrijs r{b.verkoopPrijs, 0};
    if (b.heeftKorting != QLatin1String("J") || b.artikelKorting != QLatin1String("J"))
        return r;
    if (b.afspraak) {
        if (b.afspraak->prijs)
            r.prijs = Money::fromDouble(*b.afspraak->prijs);
        else
            r.korting = b.afspraak->korting;
        return r;
    }
    if (b.groepKorting) {
        r.korting = *b.groepKorting;
        return r;
    }
    if (b.aktieTot && b.aktiePrijs && (!b.aktieVan || *b.aktieVan <= b.orderDatum) &&
        b.orderDatum < *b.aktieTot) {
        r.prijs = *b.aktiePrijs;
        return r;
    }
    switch (b.aflevercondities) {
    case 1:
        r.korting = b.korting1;
        break;
    case 2:
        r.korting = b.korting2;
        break;
    case 9:
        r.korting = b.korting3;
        break;
    default:
        break;
    }
    return r;
}

// ---- the order

QString HostrelOrderOpslag::BestaatNietMeer(qint64 nummer)
{
    return QStringLiteral("Order %1 bestaat niet meer: een ander werkstation heeft haar "
                          "verwijderd.\rEr is niets opgeslagen.")
        .arg(nummer);
}

QString HostrelOrderOpslag::AlGefactureerd(qint64 nummer)
{
    return QStringLiteral("Order %1 is intussen gefactureerd.\rEr is niets opgeslagen.")
        .arg(nummer);
}

QString HostrelOrderOpslag::StatusTekst(const QVariant& status)
{
    switch (leeg(status) ? 0 : status.toInt()) {
    case 0:
        return QStringLiteral("Invoer");
    case 1:
        return QStringLiteral("Ingevoerd");
    case 2:
        return QStringLiteral("Pakbon afgedrukt");
    case 3:
        return QStringLiteral("Factuur afgedrukt");
    default:
        return QStringLiteral("Onbekend");
    }
}

HostrelOrderOpslag::HostrelOrderOpslag(rix::db::Database& db) : db_(db) {}

HostrelOrderOpslag::~HostrelOrderOpslag()
{
    try {
        geefSlot();
    } catch (...) {
    }
}

bool HostrelOrderOpslag::Lees(qint64 nummer)
{
    geefSlot();
    toestand_ = Toestand::Bladeren;
    return leesIntern(nummer);
}

bool HostrelOrderOpslag::leesIntern(qint64 nummer)
{
    kop_.clear();
    regels_.clear();
    btwPlichtig_ = true;
    rix::db::Table kop(&db_, KopTabel);
    kop.SetFilter(F(QStringLiteral("Nummer")) == nummer);
    kop.SetFiltered(true);
    kop.Open();
    if (kop.IsEmpty())
        return false;
    kop_ = rijVan(kop);
    kop.Close();
    rix::db::Table regels(&db_, RegelTabel);
    regels.SetIndexFieldNames(QStringLiteral("Nummer;VolgNummer"));
    regels.SetFilter(F(QStringLiteral("Nummer")) == nummer);
    regels.SetFiltered(true);
    regels.Open();
    for (regels.First(); !regels.Eof(); regels.Next())
        regels_.insert(regels.FieldByName(QStringLiteral("VolgNummer"))->AsInteger(),
                       rijVan(regels));
    regels.Close();
    leesBtwPlichtig();
    return true;
}

void HostrelOrderOpslag::leesBtwPlichtig()
{
    // VAT is charged only to a debtor liable to it, as the invoice does
    btwPlichtig_ = true;
    if (leeg(kop_.value(QStringLiteral("DebiteurNummer"))))
        return;
    const QVariantMap d =
        eenRij(db_,
               QStringLiteral("SELECT %1 AS plichtig FROM Debprs WHERE DebiteurNummer = :p0")
                   .arg(rix::db::Database::quoteName(QStringLiteral("BTW-plichtig"))),
               {kop_.value(QStringLiteral("DebiteurNummer"))});
    if (!d.isEmpty())
        btwPlichtig_ = w(d, "plichtig").toString().trimmed().toUpper() == QLatin1String("J");
}

void HostrelOrderOpslag::ZetKop(const QString& veld, const QVariant& waarde)
{
    if (leeg(waarde))
        kop_.remove(veld);
    else
        kop_[veld] = waarde;
}

HostrelOrderOpslag::Rij& HostrelOrderOpslag::Regel(int volgnr)
{
    auto it = regels_.find(volgnr);
    if (it == regels_.end())
        it = regels_.insert(volgnr, Rij{{QStringLiteral("Nummer"), kop_.value("Nummer")},
                                        {QStringLiteral("VolgNummer"), volgnr}});
    return *it;
}

void HostrelOrderOpslag::ZetRegel(int volgnr, const QString& veld, const QVariant& waarde)
{
    Rij& r = Regel(volgnr);
    if (leeg(waarde))
        r.remove(veld);
    else
        r[veld] = waarde;
}

bool HostrelOrderOpslag::IsTekstRegel(int volgnr) const
{
    return !leeg(regels_.value(volgnr).value(QStringLiteral("IsTekst")));
}

qint64 HostrelOrderOpslag::Nieuw(double btwHoog, double btwLaag)
{
    geefSlot();
    const qint64 nummer = rix::invoicing::FaktuurTellers::VolgendOrderNummer(db_);
    const QDate vandaag = rix::sys::Clock::today();
    kop_ = Rij{{QStringLiteral("Nummer"), nummer},        {QStringLiteral("OrderDatum"), vandaag},
               {QStringLiteral("Afleverdatum"), vandaag}, {QStringLiteral("Aflevercondities"), 1},
               {QStringLiteral("BTWHoog"), btwHoog},      {QStringLiteral("BTWLaag"), btwLaag},
               {QStringLiteral("KredietBeperking"), 1.0}, {QStringLiteral("Status"), 0}};
    regels_.clear();
    btwPlichtig_ = true;
    toestand_ = Toestand::Nieuw;
    return nummer;
}

void HostrelOrderOpslag::neemSlot()
{
    if (slotRij_ >= 0)
        return;
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    const QVariant rij =
        db_.SelectValue(QStringLiteral("SELECT %1 AS rij FROM fcthfdHo WHERE Nummer = ?")
                            .arg(rix::db::Database::rowIdColumn()),
                        {nummer});
    if (leeg(rij))
        throw HostrelOrderGeweigerd(BestaatNietMeer(nummer));
    db_.LockRow(KopTabel, rij.toLongLong());
    slotRij_ = rij.toLongLong();
}

void HostrelOrderOpslag::geefSlot()
{
    if (slotRij_ < 0)
        return;
    const qint64 rij = slotRij_;
    slotRij_ = -1;
    db_.UnlockRow(KopTabel, rij);
}

void HostrelOrderOpslag::BeginWijzigen()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    neemSlot();
    try {
        rix::db::Transaction lezen(db_);
        if (!leesIntern(nummer))
            throw HostrelOrderGeweigerd(BestaatNietMeer(nummer));
        if (kop_.value(QStringLiteral("Status")).toInt() >= 3)
            throw HostrelOrderGeweigerd(AlGefactureerd(nummer));
        lezen.Commit();
    } catch (...) {
        geefSlot();
        throw;
    }
    toestand_ = Toestand::Wijzigen;
}

void HostrelOrderOpslag::Annuleren()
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

HostrelOrderOpslag::Uitslag HostrelOrderOpslag::ZetDebiteur(int debnr)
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
    btwPlichtig_ = w(deb, "BTW-plichtig").toString().trimmed().toUpper() == QLatin1String("J");
    return Uitslag::Goed;
}

QList<HostrelOrderOpslag::Rij> HostrelOrderOpslag::VerzendAdressen() const
{
    QList<Rij> uit;
    if (leeg(kop_.value(QStringLiteral("DebiteurNummer"))))
        return uit;
    rix::db::Query q(&db_, QStringLiteral("SELECT * FROM verzadr WHERE DebiteurNummer = :deb "
                                          "ORDER BY DebiteurNummer, VerzendAdresNummer"));
    q.ParamByName(QStringLiteral("deb"))->SetValue(kop_.value(QStringLiteral("DebiteurNummer")));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        uit << rijVan(q);
    return uit;
}

void HostrelOrderOpslag::KiesVerzendAdres(const Rij& adres)
{
    auto v = [&adres](const char* veld) {
        for (auto it = adres.begin(); it != adres.end(); ++it)
            if (it.key().compare(QLatin1String(veld), Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    ZetKop(QStringLiteral("VerzendNaam"), v("Naam"));
    ZetKop(QStringLiteral("VerzendAdres"), v("Adres"));
    ZetKop(QStringLiteral("VerzendPostKode"), v("Pc"));
    ZetKop(QStringLiteral("VerzendPlaats"), v("Plaats"));
    ZetKop(QStringLiteral("VerzendLandKode"), kop_.value(QStringLiteral("DebiteurLandKode")));
    ZetKop(QStringLiteral("VerzendLandOmsch"), kop_.value(QStringLiteral("DebiteurLandOmsch")));
}

void HostrelOrderOpslag::ZetBtwVerlegd(bool verlegd, double btwHoog, double btwLaag)
{
    kop_[QStringLiteral("BTWVerlegd")] = verlegd;
    kop_[QStringLiteral("BTWHoog")] = verlegd ? 0.0 : btwHoog;
    kop_[QStringLiteral("BTWLaag")] = verlegd ? 0.0 : btwLaag;
}

HostrelOrderOpslag::Uitslag HostrelOrderOpslag::ControleerArtikel(int artikel) const
{
    const QVariantMap a = artikelGegevens(db_, artikel);
    if (a.isEmpty())
        return Uitslag::Onbekend;
    return w(a, "Aktief").toString() == QLatin1String("J") ? Uitslag::Goed : Uitslag::NietAktief;
}

void HostrelOrderOpslag::MaakRegelLeeg(int volgnr)
{
    Rij& r = Regel(volgnr);
    for (const char* veld :
         {"ArtikelOmschrijving", "ValutaPrijs", "BTWKode", "MagazijnLocatie", "Fabrikant",
          "NZIKode", "IsEmballage", "KortingsPercentage", "Aantal", "IsTekst", "Tekst", "Kenmerk",
          "Lengte", "Breedte", "Dikte", "PrijsEenheid", "RegelPrijs"})
        r.remove(QLatin1String(veld));
}

bool HostrelOrderOpslag::ArtikelGetypt(int volgnr, const QString& tekst)
{
    bool ok = false;
    const int artikel = tekst.trimmed().toInt(&ok);
    const QVariantMap a = ok ? artikelGegevens(db_, artikel) : QVariantMap();
    ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), ok ? QVariant(artikel) : QVariant());
    if (a.isEmpty()) {
        MaakRegelLeeg(volgnr);
        return false;
    }
    ZetRegel(volgnr, QStringLiteral("ArtikelOmschrijving"), w(a, "Omschrijving"));
    return true;
}

void HostrelOrderOpslag::VulArtikelRegel(int volgnr, double aantal)
{
    Rij& r = Regel(volgnr);
    if (leeg(r.value(QStringLiteral("ArtikelNummer")))) {
        MaakRegelLeeg(volgnr);
        return;
    }
    const int artikel = r.value(QStringLiteral("ArtikelNummer")).toInt();
    const QVariantMap a = artikelGegevens(db_, artikel);
    if (a.isEmpty() || w(a, "Aktief").toString() != QLatin1String("J")) {
        MaakRegelLeeg(volgnr);
        return;
    }
    if (leeg(r.value(QStringLiteral("ArtikelOmschrijving"))))
        ZetRegel(volgnr, QStringLiteral("ArtikelOmschrijving"), w(a, "Omschrijving"));
    if (leeg(r.value(QStringLiteral("ValutaPrijs")))) {
        const VerkoopPrijs p = BepaalVerkoopPrijs(
            HostrelPrijsBronnen::Lees(db_, kop_.value(QStringLiteral("DebiteurNummer")).toInt(),
                                      artikel, kop_.value(QStringLiteral("OrderDatum")).toDate(),
                                      kop_.value(QStringLiteral("Aflevercondities")).toInt()));
        ZetRegel(volgnr, QStringLiteral("ValutaPrijs"), p.prijs.toDouble());
        ZetRegel(volgnr, QStringLiteral("KortingsPercentage"), p.korting);
    }
    ZetRegel(volgnr, QStringLiteral("BTWKode"), w(a, "BTWKode"));
    ZetRegel(volgnr, QStringLiteral("MagazijnLocatie"), w(a, "MagazijnLocatie"));
    ZetRegel(volgnr, QStringLiteral("Fabrikant"), w(a, "Fabrikant"));
    ZetRegel(volgnr, QStringLiteral("NZIKode"), w(a, "NZIKode"));
    ZetRegel(volgnr, QStringLiteral("IsEmballage"), w(a, "IsEmballage"));
    ZetRegel(volgnr, QStringLiteral("Aantal"), aantal);
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QVariant());
    ZetRegel(volgnr, QStringLiteral("Tekst"), QVariant());
}

HostrelOrderOpslag::Uitslag HostrelOrderOpslag::ArtikelVerlaten(int volgnr)
{
    const Rij r = Regel(volgnr);
    const QVariant aantal = r.value(QStringLiteral("Aantal"));
    VulArtikelRegel(volgnr, leeg(aantal) ? 1.0 : getal(aantal));
    if (leeg(r.value(QStringLiteral("ArtikelNummer"))))
        return Uitslag::Goed;
    const Uitslag u = ControleerArtikel(r.value(QStringLiteral("ArtikelNummer")).toInt());
    if (u == Uitslag::Goed)
        RegelVerlaten(volgnr);
    return u;
}

bool HostrelOrderOpslag::VulEmballage(int volgnr)
{
    if (volgnr <= 1)
        return false;
    const Rij& r = Regel(volgnr);
    if (!leeg(r.value(QStringLiteral("ArtikelNummer"))) ||
        !leeg(r.value(QStringLiteral("IsTekst"))))
        return false;
    const Rij boven = regels_.value(volgnr - 1);
    QVariantMap emballage;
    if (!leeg(boven.value(QStringLiteral("ArtikelNummer")))) {
        bool ok = false;
        const int kode =
            w(artikelGegevens(db_, boven.value(QStringLiteral("ArtikelNummer")).toInt()),
              "ArtKodeEmballage")
                .toString()
                .trimmed()
                .toInt(&ok);
        if (ok) {
            emballage = artikelGegevens(db_, kode);
            if (!emballage.isEmpty()) {
                MaakRegelLeeg(volgnr);
                ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), kode);
                VulArtikelRegel(volgnr, getal(boven.value(QStringLiteral("Aantal"))));
                RegelVerlaten(volgnr);
                return true;
            }
        }
    }
    MaakRegelLeeg(volgnr);
    return false;
}

void HostrelOrderOpslag::RegelBetreden(int volgnr, bool naTekstLetter)
{
    const auto it = regels_.constFind(volgnr);
    if (it != regels_.constEnd() && leeg(it->value(QStringLiteral("ArtikelNummer"))) &&
        leeg(it->value(QStringLiteral("IsTekst"))) && !naTekstLetter)
        regels_.remove(volgnr);
    Regel(volgnr);
}

bool HostrelOrderOpslag::MaakTekstRegel(int volgnr, QChar letter)
{
    const QChar l = letter.toUpper();
    if (volgnr <= 1 || (l != u'T' && l != u'P' && l != u'L'))
        return false;
    const Rij boven = regels_.value(volgnr - 1);
    if (l == u'T' && !leeg(boven.value(QStringLiteral("ArtikelNummer"))) &&
        boven.value(QStringLiteral("ArtikelNummer")).toInt() == 0)
        return false;
    MaakRegelLeeg(volgnr);
    if (l == u'P') {
        ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), 0);
        ZetRegel(volgnr, QStringLiteral("MagazijnLocatie"), 0);
    } else {
        ZetRegel(volgnr, QStringLiteral("ArtikelNummer"),
                 boven.value(QStringLiteral("ArtikelNummer")));
        ZetRegel(volgnr, QStringLiteral("MagazijnLocatie"),
                 boven.value(QStringLiteral("MagazijnLocatie")));
    }
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QString(l));
    return true;
}

void HostrelOrderOpslag::MaakArtikelRegel(int volgnr)
{
    Rij& r = Regel(volgnr);
    r.remove(QStringLiteral("IsTekst"));
    r.remove(QStringLiteral("Tekst"));
}

void HostrelOrderOpslag::RegelVerlaten(int volgnr)
{
    Rij& r = Regel(volgnr);
    if (!leeg(r.value(QStringLiteral("IsTekst"))))
        return;
    if (!leeg(r.value(QStringLiteral("ArtikelNummer")))) {
        const double kortingFactuur = getal(kop_.value(QStringLiteral("KortingFactuur")));
        if (kortingFactuur != 0 &&
            w(artikelGegevens(db_, r.value(QStringLiteral("ArtikelNummer")).toInt()), "Korting")
                    .toString() == QLatin1String("J"))
            r[QStringLiteral("KortingsPercentage")] = kortingFactuur;
    } else {
        for (const char* veld : {"ValutaPrijs", "Aantal", "KortingsPercentage", "RegelPrijs"})
            r.remove(QLatin1String(veld));
    }
    const double prijs = getal(r.value(QStringLiteral("ValutaPrijs")));
    if (prijs != 0)
        r[QStringLiteral("RegelPrijs")] = BerekenRegelBedrag(
            r.value(QStringLiteral("PrijsEenheid")).toString(),
            getal(r.value(QStringLiteral("Lengte"))), getal(r.value(QStringLiteral("Breedte"))),
            getal(r.value(QStringLiteral("Dikte"))), getal(r.value(QStringLiteral("Aantal"))),
            prijs, getal(r.value(QStringLiteral("KortingsPercentage"))));
}

HostrelTotalen HostrelOrderOpslag::Totalen() const
{
    HostrelTotalen t({getal(kop_.value(QStringLiteral("BTWHoog"))),
                      getal(kop_.value(QStringLiteral("BTWLaag"))),
                      getal(kop_.value(QStringLiteral("KredietBeperking"))), btwPlichtig_});
    for (const Rij& r : regels_)
        if (leeg(r.value(QStringLiteral("IsTekst"))))
            t.voegToe(getal(r.value(QStringLiteral("RegelPrijs"))),
                      r.value(QStringLiteral("BTWKode")).toString());
    return t;
}

qint64 HostrelOrderOpslag::Opslaan(double btwHoog, double btwLaag)
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    Rij kop = kop_;
    const bool verlegd = kop.value(QStringLiteral("BTWVerlegd")).toBool();
    kop[QStringLiteral("BTWHoog")] = verlegd ? 0.0 : btwHoog;
    kop[QStringLiteral("BTWLaag")] = verlegd ? 0.0 : btwLaag;
    if (leeg(kop.value(QStringLiteral("KredietBeperking"))))
        kop[QStringLiteral("KredietBeperking")] = 0.0;
    kop[QStringLiteral("Status")] = 1;
    QList<Rij> regels;
    for (const Rij& r : regels_)
        if (!leeg(r.value(QStringLiteral("Aantal"))) || !leeg(r.value(QStringLiteral("IsTekst"))))
            regels << r;
    {
        rix::db::Transaction t(db_);
        rix::db::Table kopTabel(&db_, KopTabel);
        kopTabel.SetFilter(F(QStringLiteral("Nummer")) == nummer);
        kopTabel.SetFiltered(true);
        kopTabel.Open();
        if (toestand_ == Toestand::Wijzigen) {
            if (kopTabel.IsEmpty())
                throw HostrelOrderGeweigerd(BestaatNietMeer(nummer));
            if (kopTabel.FieldByName(QStringLiteral("Status"))->AsInteger() >= 3)
                throw HostrelOrderGeweigerd(AlGefactureerd(nummer));
            kopTabel.Edit();
        } else {
            kopTabel.Insert();
        }
        zetRij(kopTabel, kop);
        kopTabel.Post();
        kopTabel.Close();
        db_.Execute(QStringLiteral("DELETE FROM fctrglHo WHERE Nummer = ?"), {nummer});
        rix::db::Table regelTabel(&db_, RegelTabel);
        regelTabel.SetFilter(F(QStringLiteral("Nummer")) == nummer);
        regelTabel.SetFiltered(true);
        regelTabel.Open();
        int volgnr = 0;
        for (Rij r : regels) {
            r[QStringLiteral("Nummer")] = nummer;
            r[QStringLiteral("VolgNummer")] = ++volgnr;
            regelTabel.Insert();
            zetRij(regelTabel, r);
            regelTabel.Post();
        }
        regelTabel.Close();
        t.Commit();
    }
    geefSlot();
    Lees(nummer);
    return nummer;
}

void HostrelOrderOpslag::Verwijderen()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    neemSlot();
    try {
        rix::db::Transaction t(db_);
        const QVariant status = db_.SelectValue(
            QStringLiteral("SELECT COALESCE(Status, 0) AS s FROM fcthfdHo WHERE Nummer = ?"),
            {nummer});
        if (leeg(status))
            throw HostrelOrderGeweigerd(BestaatNietMeer(nummer));
        if (status.toInt() >= 3)
            throw HostrelOrderGeweigerd(AlGefactureerd(nummer));
        db_.Execute(QStringLiteral("DELETE FROM fctrglHo WHERE Nummer = ?"), {nummer});
        db_.Execute(QStringLiteral("DELETE FROM fcthfdHo WHERE Nummer = ?"), {nummer});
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

} // namespace rix::clients::offers

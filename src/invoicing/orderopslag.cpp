#include "invoicing/orderopslag.h"

#include "invoicing/debiteurfaktuurgegevens.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/prijsenkorting.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"

#include <cmath>

namespace rix::invoicing
{

using rix::db::F;
using rix::sys::Money;

namespace
{

const QString KopTabel = QStringLiteral("facthfd");
const QString RegelTabel = QStringLiteral("factrgl");

bool leeg(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

OrderOpslag::Rij rijVan(const rix::db::DataSet& t)
{
    OrderOpslag::Rij r;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const rix::db::Field* f = t.FieldAt(i);
        if (!f->IsNull())
            r.insert(f->FieldName(), f->Value());
    }
    return r;
}

// Every field of the row; the ones it does not name are cleared.
void zetRij(rix::db::DataSet& t, const OrderOpslag::Rij& r)
{
    for (int i = 0; i < t.FieldCount(); ++i) {
        rix::db::Field* f = t.FieldAt(i);
        const QVariant v = r.value(f->FieldName());
        if (leeg(v))
            f->Clear();
        else
            f->SetValue(v);
    }
}

// One row of a query by bound values, or an empty row.
OrderOpslag::Rij eenRij(rix::db::Database& db, const QString& sql, const QVariantList& waarden)
{
    rix::db::Query q(&db, sql);
    for (qsizetype i = 0; i < waarden.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i))->SetValue(waarden[i]);
    q.Open();
    if (q.IsEmpty())
        return {};
    // a server names a query's columns in lower case
    OrderOpslag::Rij r;
    const OrderOpslag::Rij gelezen = rijVan(q);
    for (auto it = gelezen.begin(); it != gelezen.end(); ++it)
        r.insert(it.key().toLower(), it.value());
    return r;
}

// A field of a row read by eenRij.
QVariant w(const OrderOpslag::Rij& r, const char* veld)
{
    return r.value(QString::fromLatin1(veld).toLower());
}

} // namespace

QString OrderOpslag::BestaatNietMeer(qint64 nummer)
{
    return QStringLiteral("Order %1 bestaat niet meer: een ander werkstation heeft haar "
                          "verwijderd.\rEr is niets opgeslagen.")
        .arg(nummer);
}

OrderOpslag::OrderOpslag(rix::db::Database& db) : db_(db) {}

OrderOpslag::~OrderOpslag()
{
    try {
        geefSlot();
    } catch (...) {
    }
}

bool OrderOpslag::Lees(qint64 nummer)
{
    geefSlot();
    toestand_ = Toestand::Bladeren;
    return leesIntern(nummer);
}

bool OrderOpslag::leesIntern(qint64 nummer)
{
    kop_.clear();
    regels_.clear();
    rix::db::Table kop(&db_, KopTabel);
    kop.SetFilter(F(QStringLiteral("Nummer")) == nummer);
    kop.SetFiltered(true);
    kop.Open();
    if (kop.IsEmpty())
        return false;
    kop_ = rijVan(kop);
    rix::db::Table regels(&db_, RegelTabel);
    regels.SetIndexFieldNames(QStringLiteral("Nummer;VolgNummer"));
    regels.SetFilter(F(QStringLiteral("Nummer")) == nummer);
    regels.SetFiltered(true);
    regels.Open();
    for (regels.First(); !regels.Eof(); regels.Next())
        regels_.insert(regels.FieldByName(QStringLiteral("VolgNummer"))->AsInteger(),
                       rijVan(regels));
    return true;
}

OrderOpslag::Rij& OrderOpslag::Regel(int volgnr)
{
    auto it = regels_.find(volgnr);
    if (it == regels_.end())
        it = regels_.insert(volgnr, Rij{{QStringLiteral("Nummer"), kop_.value("Nummer")},
                                        {QStringLiteral("VolgNummer"), volgnr}});
    return *it;
}

void OrderOpslag::ZetRegel(int volgnr, const QString& veld, const QVariant& waarde)
{
    Rij& r = Regel(volgnr);
    if (leeg(waarde))
        r.remove(veld);
    else
        r[veld] = waarde;
}

qint64 OrderOpslag::Nieuw(double btwHoog, double btwLaag)
{
    geefSlot();
    // Taken alone, so a cancelled order leaves its gap and no other workstation gets it.
    const qint64 nummer = FaktuurTellers::VolgendOrderNummer(db_);
    const QDate vandaag = rix::sys::Clock::today();
    kop_ = Rij{{QStringLiteral("Nummer"), nummer},      {QStringLiteral("FactuurDatum"), vandaag},
               {QStringLiteral("Aflevercondities"), 1}, {QStringLiteral("Afleverdatum"), vandaag},
               {QStringLiteral("BTWHoog"), btwHoog},    {QStringLiteral("BTWLaag"), btwLaag}};
    regels_.clear();
    toestand_ = Toestand::Nieuw;
    return nummer;
}

int OrderOpslag::opgeslagenStatus(bool& bestaat) const
{
    const QVariant status = db_.SelectValue(
        QStringLiteral("SELECT COALESCE(Status, 0) AS s FROM facthfd WHERE Nummer = ?"),
        {kop_.value(QStringLiteral("Nummer"))});
    bestaat = status.isValid() && !status.isNull();
    return status.toInt();
}

void OrderOpslag::neemSlot()
{
    if (slotRij_ >= 0)
        return;
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    const QVariant rij =
        db_.SelectValue(QStringLiteral("SELECT %1 AS rij FROM facthfd WHERE Nummer = ?")
                            .arg(rix::db::Database::rowIdColumn()),
                        {nummer});
    if (rij.isNull() || !rij.isValid())
        throw OrderGeweigerd(BestaatNietMeer(nummer));
    db_.LockRow(KopTabel, rij.toLongLong());
    slotRij_ = rij.toLongLong();
}

void OrderOpslag::geefSlot()
{
    if (slotRij_ < 0)
        return;
    const qint64 rij = slotRij_;
    slotRij_ = -1;
    db_.UnlockRow(KopTabel, rij);
}

void OrderOpslag::BeginWijzigen()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    neemSlot();
    try {
        // what is stored now, past any cursor left open on the connection
        rix::db::Transaction lezen(db_);
        bool bestaat = false;
        const int status = opgeslagenStatus(bestaat);
        if (!bestaat)
            throw OrderGeweigerd(BestaatNietMeer(nummer));
        if (status >= 3)
            throw OrderGeweigerd(WijzigenGeweigerd);
        leesIntern(nummer);
        lezen.Commit();
    } catch (...) {
        geefSlot();
        throw;
    }
    toestand_ = Toestand::Wijzigen;
}

void OrderOpslag::Annuleren()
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

OrderOpslag::Uitslag OrderOpslag::ZetDebiteur(int debnr)
{
    kop_[QStringLiteral("KortingFactuur")] = 0.0;
    const Rij deb =
        eenRij(db_, QStringLiteral("SELECT * FROM Debprs WHERE DebiteurNummer = :p0"), {debnr});
    const DebiteurFaktuurGegevens gegevens = DebiteurFaktuurGegevens::Lees(db_, debnr);
    if (!gegevens.actief())
        return Uitslag::NietAktief;
    if (deb.isEmpty())
        return Uitslag::Onbekend;
    auto zet = [this](const char* veld, const QVariant& v) {
        if (leeg(v))
            kop_.remove(QLatin1String(veld));
        else
            kop_[QLatin1String(veld)] = v;
    };
    zet("DebiteurNummer", debnr);
    zet("KortingFactuur", w(deb, "Kortingspercentage"));
    zet("DebiteurNaam", w(deb, "Naam1"));
    zet("DebiteurAdres", w(deb, "Adres1"));
    zet("DebiteurPostKode", w(deb, "PostKode"));
    zet("DebiteurPlaats", w(deb, "Woonplaats"));
    zet("DebiteurLandKode", w(deb, "LandKodeA"));
    zet("DebiteurTelefoon", w(deb, "DebiteurTelefoonnummer"));
    zet("ZoekKodeDebiteur", w(deb, "Zoekveld1"));
    QVariant land;
    if (!leeg(w(deb, "LandKodeA")))
        land = eenRij(db_, QStringLiteral("SELECT Omschrijving FROM Landen WHERE Kode = :p0"),
                      {w(deb, "LandKodeA")})
                   .value(QStringLiteral("omschrijving"));
    zet("DebiteurLandOmsch", land);
    const QList<Rij> adressen = VerzendAdressen();
    if (adressen.isEmpty()) {
        zet("VerzendNaam", w(deb, "Naam1"));
        zet("VerzendAdres", w(deb, "Adres1"));
        zet("VerzendPostKode", w(deb, "PostKode"));
        zet("VerzendPlaats", w(deb, "Woonplaats"));
        zet("VerzendLandKode", w(deb, "LandKodeA"));
        zet("VerzendLandOmsch", land);
    } else {
        KiesVerzendAdres(adressen.first());
    }
    zet("ValutaKode", w(deb, "ValutaKode"));
    Rij valuta;
    if (!leeg(w(deb, "ValutaKode")))
        valuta = eenRij(db_, QStringLiteral("SELECT * FROM valuta WHERE Kode = :p0"),
                        {w(deb, "ValutaKode")});
    zet("ValutaOmschrijving", w(valuta, "Omschrijving"));
    zet("ValutaAfkorting", w(valuta, "Afkorting"));
    zet("ValutaKoopKoers", w(valuta, "KoopKoers"));
    zet("ValutaVerkoopKoers", w(valuta, "VerkoopKoers"));
    zet("ValutaPer", w(valuta, "Per"));
    return Uitslag::Goed;
}

QList<OrderOpslag::Rij> OrderOpslag::VerzendAdressen() const
{
    QList<Rij> l;
    rix::db::Table t(&db_, QStringLiteral("verzadr"));
    t.SetFilter(F(QStringLiteral("DebiteurNummer")) ==
                kop_.value(QStringLiteral("DebiteurNummer")));
    t.SetFiltered(true);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        l << rijVan(t);
    return l;
}

void OrderOpslag::KiesVerzendAdres(const Rij& adres)
{
    auto zet = [this](const QString& veld, const QVariant& v) {
        if (leeg(v))
            kop_.remove(veld);
        else
            kop_[veld] = v;
    };
    zet(QStringLiteral("VerzendNaam"), adres.value("Naam"));
    zet(QStringLiteral("VerzendAdres"), adres.value("Adres"));
    zet(QStringLiteral("VerzendPostKode"), adres.value("Pc"));
    zet(QStringLiteral("VerzendPlaats"), adres.value("Plaats"));
    zet(QStringLiteral("VerzendLandKode"), kop_.value("DebiteurLandKode"));
    zet(QStringLiteral("VerzendLandOmsch"), kop_.value("DebiteurLandOmsch"));
}

OrderOpslag::Uitslag OrderOpslag::ControleerArtikel(int artikel) const
{
    const QVariant kode =
        db_.SelectValue(QStringLiteral("SELECT Kode FROM art WHERE Kode = ?"), {artikel});
    if (kode.isNull() || !kode.isValid())
        return Uitslag::Onbekend;
    const QVariant aktief =
        db_.SelectValue(QStringLiteral("SELECT Aktief FROM AanvArt WHERE Kode = ?"), {artikel});
    return aktief.toString() == QLatin1String("J") ? Uitslag::Goed : Uitslag::NietAktief;
}

void OrderOpslag::MaakRegelLeeg(int volgnr)
{
    Rij& r = Regel(volgnr);
    for (const char* veld : {"ArtikelOmschrijving", "SpaarPunten", "ValutaPrijs", "BTWKode",
                             "MagazijnLocatie", "Fabrikant", "NZIKode", "IsEmballage",
                             "KortingsPercentage", "Aantal", "IsTekst", "Tekst"})
        r.remove(QLatin1String(veld));
}

void OrderOpslag::VulRegelUitArtikel(int volgnr, double aantal)
{
    Rij& r = Regel(volgnr);
    if (leeg(r.value("ArtikelNummer")))
        return;
    const int artikel = r.value("ArtikelNummer").toInt();
    const Uitslag u = ControleerArtikel(artikel);
    if (u == Uitslag::Onbekend)
        return;
    if (u == Uitslag::NietAktief) {
        MaakRegelLeeg(volgnr);
        return;
    }
    const Rij art = eenRij(db_,
                           QStringLiteral("SELECT art.Omschrijving AS Omschrijving, "
                                          "a.SpaarPunten AS SpaarPunten, a.BTWKode AS BTWKode, "
                                          "a.MagazijnLocatie AS MagazijnLocatie, "
                                          "a.Fabrikant AS Fabrikant, a.NZIKode AS NZIKode, "
                                          "a.IsEmballage AS IsEmballage "
                                          "FROM art LEFT JOIN AanvArt a ON a.Kode = art.Kode "
                                          "WHERE art.Kode = :p0"),
                           {artikel});
    const PrijsEnKorting pk = PrijsEnKorting::Bepaal(PrijsEnKorting::LeesBronnen(
        db_, kop_.value("DebiteurNummer").toInt(), artikel, kop_.value("FactuurDatum").toDate(),
        kop_.value("Aflevercondities").toInt()));
    auto zet = [&r](const char* veld, const QVariant& v) {
        if (leeg(v))
            r.remove(QLatin1String(veld));
        else
            r[QLatin1String(veld)] = v;
    };
    zet("ArtikelOmschrijving", w(art, "Omschrijving"));
    zet("SpaarPunten", w(art, "SpaarPunten"));
    r[QStringLiteral("ValutaPrijs")] = QVariant::fromValue(pk.prijs);
    r[QStringLiteral("KortingsPercentage")] = pk.korting;
    zet("BTWKode", w(art, "BTWKode"));
    zet("MagazijnLocatie", w(art, "MagazijnLocatie"));
    zet("Fabrikant", w(art, "Fabrikant"));
    zet("NZIKode", w(art, "NZIKode"));
    zet("IsEmballage", w(art, "IsEmballage"));
    r[QStringLiteral("Aantal")] = aantal;
    r.remove(QStringLiteral("IsTekst"));
    r.remove(QStringLiteral("Tekst"));
}

bool OrderOpslag::VulEmballage(int volgnr)
{
    const Rij boven = regels_.value(volgnr - 1);
    QVariant emballage;
    if (volgnr > 1 && !leeg(boven.value("ArtikelNummer")) && leeg(boven.value("IsTekst")))
        emballage =
            db_.SelectValue(QStringLiteral("SELECT ArtKodeEmballage FROM AanvArt WHERE Kode = ?"),
                            {boven.value("ArtikelNummer")});
    bool isGetal = false;
    const int kode = emballage.toString().trimmed().toInt(&isGetal);
    if (isGetal && ControleerArtikel(kode) != Uitslag::Onbekend) {
        Regel(volgnr)[QStringLiteral("ArtikelNummer")] = kode;
        VulRegelUitArtikel(volgnr, double(std::llround(boven.value("Aantal").toDouble())));
        return true;
    }
    MaakRegelLeeg(volgnr);
    return false;
}

bool OrderOpslag::MaakTekstRegel(int volgnr, QChar letter)
{
    letter = letter.toUpper();
    const Rij voor = regels_.value(volgnr - 1);
    if (letter == u'T') {
        if (volgnr <= 1 || voor.value("ArtikelNummer").toString() == QLatin1String("0"))
            return false;
    } else if (letter != u'P') {
        return false;
    }
    MaakRegelLeeg(volgnr);
    Rij& r = Regel(volgnr);
    if (letter == u'T') {
        ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), voor.value("ArtikelNummer"));
        ZetRegel(volgnr, QStringLiteral("MagazijnLocatie"), voor.value("MagazijnLocatie"));
    } else {
        r[QStringLiteral("ArtikelNummer")] = 0;
        r[QStringLiteral("MagazijnLocatie")] = 0;
    }
    r[QStringLiteral("IsTekst")] = QString(letter);
    return true;
}

void OrderOpslag::MaakArtikelRegel(int volgnr)
{
    Rij& r = Regel(volgnr);
    r.remove(QStringLiteral("IsTekst"));
    r.remove(QStringLiteral("Tekst"));
}

void OrderOpslag::RegelVerlaten(int volgnr)
{
    Rij& r = Regel(volgnr);
    if (!leeg(r.value("IsTekst")))
        return;
    if (leeg(r.value("ArtikelNummer"))) {
        r.remove(QStringLiteral("ValutaPrijs"));
        r.remove(QStringLiteral("Aantal"));
        r.remove(QStringLiteral("KortingsPercentage"));
        return;
    }
    const double kortingFactuur = kop_.value("KortingFactuur").toDouble();
    if (kortingFactuur == 0)
        return;
    const QString artikelKorting =
        db_.SelectValue(QStringLiteral("SELECT Korting FROM AanvArt WHERE Kode = ?"),
                        {r.value("ArtikelNummer")})
            .toString();
    r[QStringLiteral("KortingsPercentage")] = PrijsEnKorting::MetFactuurKorting(
        r.value("KortingsPercentage").toDouble(), kortingFactuur, artikelKorting);
}

Money OrderOpslag::BerekenOrderTotaal() const
{
    Money totaal;
    for (const Rij& r : regels_) {
        const QVariant prijs = r.value("ValutaPrijs");
        if (leeg(prijs) || leeg(r.value("Aantal")))
            continue;
        const Money p = prijs.canConvert<Money>() && prijs.typeId() == qMetaTypeId<Money>()
                            ? prijs.value<Money>()
                            : Money::fromDouble(prijs.toDouble());
        totaal += p * (r.value("Aantal").toDouble() *
                       (1 - r.value("KortingsPercentage").toDouble() / 100));
    }
    return totaal;
}

int OrderOpslag::StatusNaOpslaan(const QString& variantKode, bool variantKode259, int condities,
                                 const QString& pakbon, Vervolg* vervolg)
{
    Vervolg v = Vervolg::Geen;
    int status = 1;
    if (variantKode.trimmed() == QLatin1String("8")) {
        status = 2;
    } else if (condities == 1 || condities == 2) {
        if (variantKode259) {
            if (pakbon.toUpper() != QLatin1String("J"))
                status = 2;
            else
                v = Vervolg::PakbonVraag;
        }
    } else if (condities == 8) {
        status = 2;
        v = Vervolg::ContanteFactuur;
    } else if (condities == 9) {
        status = 2;
    }
    if (vervolg)
        *vervolg = v;
    return status;
}

OrderOpslag::Opgeslagen OrderOpslag::Opslaan(const QString& variantKode, bool variantKode259)
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    Opgeslagen uit;
    uit.nummer = nummer;
    const DebiteurFaktuurGegevens deb =
        DebiteurFaktuurGegevens::Lees(db_, kop_.value("DebiteurNummer").toInt());
    uit.status = StatusNaOpslaan(variantKode, variantKode259,
                                 kop_.value("Aflevercondities").toInt(), deb.pakbon, &uit.vervolg);

    // What is kept: lines with a quantity or a kind letter, numbered 1, 2, 3 ...
    QList<Rij> blijven;
    for (const Rij& r : regels_)
        if (!leeg(r.value("Aantal")) || !leeg(r.value("IsTekst")))
            blijven << r;
    Rij kop = kop_;
    kop[QStringLiteral("Status")] = uit.status;

    {
        rix::db::Transaction t(db_);
        rix::db::Table kopTabel(&db_, KopTabel);
        kopTabel.SetFilter(F(QStringLiteral("Nummer")) == nummer);
        kopTabel.SetFiltered(true);
        kopTabel.Open();
        if (toestand_ == Toestand::Wijzigen) {
            // an invoice run may have taken the order since it was read
            if (kopTabel.IsEmpty())
                throw OrderGeweigerd(BestaatNietMeer(nummer));
            if (kopTabel.FieldByName(QStringLiteral("Status"))->AsInteger() >= 3)
                throw OrderGeweigerd(WijzigenGeweigerd);
            kopTabel.Edit();
        } else {
            kopTabel.Insert();
        }
        zetRij(kopTabel, kop);
        kopTabel.Post();

        rix::db::Table regels(&db_, RegelTabel);
        regels.SetIndexFieldNames(QStringLiteral("Nummer;VolgNummer"));
        regels.SetFilter(F(QStringLiteral("Nummer")) == nummer);
        regels.SetFiltered(true);
        regels.Open();
        while (!regels.IsEmpty()) {
            regels.First();
            regels.Delete();
        }
        int volgnr = 0;
        for (Rij r : blijven) {
            r[QStringLiteral("Nummer")] = nummer;
            r[QStringLiteral("VolgNummer")] = ++volgnr;
            regels.Insert();
            zetRij(regels, r);
            regels.Post();
        }
        t.Commit();
    }
    geefSlot();
    Lees(nummer);
    return uit;
}

void OrderOpslag::Verwijderen()
{
    const qint64 nummer = kop_.value(QStringLiteral("Nummer")).toLongLong();
    neemSlot();
    try {
        rix::db::Transaction t(db_);
        bool bestaat = false;
        const int status = opgeslagenStatus(bestaat);
        if (!bestaat)
            throw OrderGeweigerd(BestaatNietMeer(nummer));
        if (status >= 3)
            throw OrderGeweigerd(VerwijderenGeweigerd);
        db_.Execute(QStringLiteral("DELETE FROM factrgl WHERE Nummer = ?"), {nummer});
        db_.Execute(QStringLiteral("DELETE FROM facthfd WHERE Nummer = ?"), {nummer});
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

} // namespace rix::invoicing

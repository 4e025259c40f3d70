/*
 * Fills and prices the lines of an offer held in memory, hands a cleaned copy of it to the base
 * class for writing, and turns a stored offer into an order. Typing an article leads from
 * ArtikelGetypt through VulArtikelRegel to RegelVerlaten, all working on the shared header kop_
 * and line map regels_. Status carries the life of an offer: 0 when new, 1 once saved, 2 once
 * converted. Omzetten works from the stored rows instead of that memory, so unsaved edits do not
 * reach the order.
 */
#include "clients/offers/ondofhos_regels.h"

#include "clients/offers/hostredm_regels.h"
#include "clients/offers/hostreltotalen.h"
#include "clients/offers/ondorhos_regels.h"

#include "platform/db/database.h"
#include "platform/db/filter.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/money.h"

#include <memory>

namespace rix::clients::offers
{

using rix::db::F;
using rix::invoicing::OrderOpslag;

namespace
{

const QString KopTabel = QStringLiteral("offhfdHo");
const QString RegelTabel = QStringLiteral("offrglHo");

bool leeg(const QVariant& v)
{
    return OrderOpslag::IsLeeg(v, true);
}

// Used by the conversion to lift a whole row out of a table before zetRij puts it into another
// one.
OrderOpslag::Rij rijVan(const rix::db::DataSet& t)
{
    return OrderOpslag::RijVan(t);
}

// Every stored field of the row from the map by name (case ignored); what the
// map lacks stays empty.
void zetRij(rix::db::DataSet& t, const OrderOpslag::Rij& r)
{
    OrderOpslag::ZetRij(t, r, true, true);
}

// The filter is set before opening, so the set holds just the rows of this number. The caller owns
// the table.
std::unique_ptr<rix::db::Table> open(rix::db::Database& db, const QString& tabel, qint64 nummer)
{
    auto t = std::make_unique<rix::db::Table>(&db, tabel);
    // Line tables are recognised by the end of their name and are sorted by VolgNummer within the
    // offer, so that the conversion copies the lines in their own order.
    if (tabel.endsWith(QLatin1String("rglHo"), Qt::CaseInsensitive))
        t->SetIndexFieldNames(QStringLiteral("Nummer;VolgNummer"));
    t->SetFilter(F(QStringLiteral("Nummer")) == nummer);
    t->SetFiltered(true);
    t->Open();
    return t;
}

} // namespace

// Shared by the save and the conversion; every use in the conversion comes before its commit,
// which keeps the last sentence of the text true.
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

namespace
{

rix::invoicing::OrderSoort offerteSoort()
{
    rix::invoicing::OrderSoort s;
    s.kopTabel = KopTabel;
    s.regelTabel = RegelTabel;
    // an offer is numbered by its save
    s.teller.clear();
    // Matches the Status 2 that Omzetten writes; the refusal for it is worded by VastTekst.
    s.vastVanaf = 2;
    s.artikelVelden = HostrelArtikelVelden();
    s.blancoIsLeeg = true;
    s.regelMetNummer = false;
    s.statusVoorLezen = false;
    s.namenZonderHoofdletters = true;
    return s;
}

} // namespace

OfferteOpslag::OfferteOpslag(rix::db::Database& db) : Basis(db, offerteSoort()) {}

// Does not return: a refusal raised through here has the same exception type as those of Omzetten,
// so one handler can serve both.
void OfferteOpslag::Weiger(const QString& tekst) const
{
    throw OfferteGeweigerd(tekst);
}

QString OfferteOpslag::VerdwenenTekst(qint64 nummer) const
{
    return BestaatNietMeer(nummer);
}

QString OfferteOpslag::VastTekst(qint64 nummer, bool) const
{
    return AlOmgezet(nummer);
}

// The rates given here serve the totals while the offer is edited; Opslaan replaces them with the
// ones it receives.
void OfferteOpslag::Nieuw(double btwHoog, double btwLaag)
{
    // Read once, so that both dates agree even when the call runs across midnight.
    const QDate vandaag = rix::sys::Clock::today();
    BeginNieuw(Rij{{QStringLiteral("OrderDatum"), vandaag},
                   {QStringLiteral("Afleverdatum"), vandaag},
                   {QStringLiteral("Aflevercondities"), 1},
                   {QStringLiteral("BTWHoog"), btwHoog},
                   {QStringLiteral("BTWLaag"), btwLaag},
                   {QStringLiteral("KredietBeperking"), 1.0},
                   {QStringLiteral("Status"), 0}});
}

namespace
{

QVariant w(const QVariantMap& r, const char* veld)
{
    return OrderOpslag::W(r, veld);
}

// Makes J flags comparable: " j" becomes "J", and a null becomes an empty text, which then counts
// as not J.
QString j(const QVariant& v)
{
    return v.toString().trimmed().toUpper();
}

} // namespace

OfferteOpslag::Uitslag OfferteOpslag::ZetDebiteur(int debnr)
{
    return VulDebiteur(debnr, true);
}

// Onbekend means no row in art. An article that is in art but has no row in AanvArt, or an empty
// Aktief there, comes back as NietAktief.
OfferteOpslag::Uitslag OfferteOpslag::ControleerArtikel(int artikel) const
{
    if (leeg(db_.SelectValue(QStringLiteral("SELECT Kode FROM art WHERE Kode = ?"), {artikel})))
        return Uitslag::Onbekend;
    const QVariant aktief =
        db_.SelectValue(QStringLiteral("SELECT Aktief FROM AanvArt WHERE Kode = ?"), {artikel});
    return j(aktief) == QLatin1String("J") ? Uitslag::Goed : Uitslag::NietAktief;
}

// Takes the typed text and sets number and description; price and the other article data follow in
// VulArtikelRegel. Text that is not a whole number, such as "12a", empties the number, while an
// unknown 999 stays on the line without article data. Both return false.
bool OfferteOpslag::ArtikelGetypt(int volgnr, const QString& tekst)
{
    bool ok = false;
    const int artikel = tekst.trimmed().toInt(&ok);
    Regel(volgnr);
    const QVariant omschrijving =
        ok ? db_.SelectValue(QStringLiteral("SELECT Omschrijving FROM art WHERE Kode = ?"),
                             {artikel})
           : QVariant();
    // Existence is asked through Kode and not read from the description, because an article with a
    // null Omschrijving would otherwise look unknown.
    const bool bestaat =
        ok &&
        !db_.SelectValue(QStringLiteral("SELECT Kode FROM art WHERE Kode = ?"), {artikel}).isNull();
    if (!bestaat) {
        // Wipe first, then write the number, so that the wipe cannot take the typed number along.
        WisArtikelVelden(volgnr);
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
    // An empty quantity becomes 1. It is held here and written back at the end, after the other
    // fields have been set.
    const QVariant aantal =
        leeg(r.value(QStringLiteral("Aantal"))) ? QVariant(1.0) : r.value(QStringLiteral("Aantal"));
    const QVariant artikel = r.value(QStringLiteral("ArtikelNummer"));
    // An inactive article is treated like an unknown one: the article fields of the line are
    // wiped.
    if (leeg(artikel) || ControleerArtikel(artikel.toInt()) != Uitslag::Goed) {
        WisArtikelVelden(volgnr);
        return;
    }
    const QVariantMap a =
        EenRij(QStringLiteral("SELECT art.Omschrijving AS omschrijving, a.BTWKode AS btwkode, "
                              "a.MagazijnLocatie AS magazijnlocatie, a.Fabrikant AS fabrikant, "
                              "a.NZIKode AS nzikode, a.IsEmballage AS isemballage FROM art "
                              "LEFT JOIN AanvArt a ON a.Kode = art.Kode WHERE art.Kode = :p0"),
               {artikel});
    // A description already on the line is kept, so a text changed by hand survives a second fill.
    if (leeg(r.value(QStringLiteral("ArtikelOmschrijving"))))
        ZetRegel(volgnr, QStringLiteral("ArtikelOmschrijving"), w(a, "Omschrijving"));
    // Price and discount are set as a pair, and just when the price is empty; a price already
    // present keeps its own discount.
    if (leeg(r.value(QStringLiteral("ValutaPrijs")))) {
        // the order form's price rule
        const VerkoopPrijs p =
            BepaalVerkoopPrijs(db_, kop_.value(QStringLiteral("DebiteurNummer")).toInt(),
                               artikel.toInt(), kop_.value(QStringLiteral("OrderDatum")).toDate(),
                               kop_.value(QStringLiteral("Aflevercondities")).toInt());
        ZetRegel(volgnr, QStringLiteral("ValutaPrijs"), p.prijs.toDouble());
        ZetRegel(volgnr, QStringLiteral("KortingsPercentage"), p.korting);
    }
    for (const char* veld : {"BTWKode", "MagazijnLocatie", "Fabrikant", "NZIKode", "IsEmballage"})
        ZetRegel(volgnr, QLatin1String(veld), w(a, veld));
    ZetRegel(volgnr, QStringLiteral("Aantal"), aantal);
    // Clearing the text marks makes this an article line again, which RegelBedrag and TotaalTekst
    // count.
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QVariant());
    ZetRegel(volgnr, QStringLiteral("Tekst"), QVariant());
}

// Puts the packaging article of the line above on an empty line, with the same quantity. With
// quantity 4 above and ArtKodeEmballage 900, this line gets article 900, quantity 4. Returns false
// without touching the lines when this line is in use, the line above is empty or text, or no
// known packaging article is found.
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
    // An empty or non-numeric code fails the conversion, which keeps it from being taken for
    // article 0.
    const int kode = emballage.toString().trimmed().toInt(&ok);
    if (!ok || ControleerArtikel(kode) == Uitslag::Onbekend)
        return false;
    ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), kode);
    // The quantity must be there before VulArtikelRegel, which would otherwise fill in 1;
    // RegelVerlaten comes last because it needs the price.
    ZetRegel(volgnr, QStringLiteral("Aantal"), boven.value(QStringLiteral("Aantal")));
    VulArtikelRegel(volgnr);
    RegelVerlaten(volgnr);
    return true;
}

// Settles a line when it is left: discount first, then the amount that depends on it. Text lines
// are left as they are.
void OfferteOpslag::RegelVerlaten(int volgnr)
{
    Rij& r = Regel(volgnr);
    if (!leeg(r.value(QStringLiteral("IsTekst"))))
        return;
    const QVariant artikel = r.value(QStringLiteral("ArtikelNummer"));
    // Without an article the quantity goes too, so TeBewarenRegels drops the line at the save.
    if (leeg(artikel)) {
        for (const char* veld : {"ValutaPrijs", "Aantal", "KortingsPercentage", "RegelPrijs"})
            r.remove(QLatin1String(veld));
        return;
    }
    const QVariant korting =
        db_.SelectValue(QStringLiteral("SELECT Korting FROM AanvArt WHERE Kode = ?"), {artikel});
    // For an article with Korting J the KortingFactuur of the header replaces the discount on the
    // line, also one that was typed.
    if (j(korting) == QLatin1String("J"))
        r[QStringLiteral("KortingsPercentage")] =
            kop_.value(QStringLiteral("KortingFactuur")).toDouble();
    const auto g = [&r](const char* veld) { return r.value(QLatin1String(veld)).toDouble(); };
    const double prijs = g("ValutaPrijs");
    // With a price of 0 an existing RegelPrijs stays; RegelBedrag relies on this and takes it as
    // the amount.
    if (prijs != 0)
        r[QStringLiteral("RegelPrijs")] = BerekenRegelBedrag(
            r.value(QStringLiteral("PrijsEenheid")).toString(), g("Lengte"), g("Breedte"),
            g("Dikte"), g("Aantal"), prijs, g("KortingsPercentage"));
}

// Works the amount out again from the current fields when there is a price, so a line still being
// edited counts with its new values and not with the RegelPrijs of the last time it was left.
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
    // Without a debtor the offer is shown as liable to VAT. Once one is chosen, a missing Debprs
    // row or any value but J makes it not liable.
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

// Turns a line into a text line of kind T, P or L, in either case of the letter. The checks come
// before any change, so a refusal leaves the line as it was.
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
        // T and L lines take over article and location of the line above, which ties them to it;
        // an L line on the first row of the window starts without them.
        for (const char* veld : {"ArtikelNummer", "MagazijnLocatie"})
            if (!leeg(boven.value(QLatin1String(veld))))
                r[QLatin1String(veld)] = boven.value(QLatin1String(veld));
    }
    r[QStringLiteral("IsTekst")] = QString(soort);
    return true;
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
    // The changes below go into a copy, so they do not show in the header being edited if the
    // write is refused.
    Rij kop = kop_;
    // With BTWVerlegd set, both rates are stored as 0, whatever rates the caller passes.
    const bool verlegd = kop.value(QStringLiteral("BTWVerlegd")).toBool();
    kop[QStringLiteral("BTWHoog")] = verlegd ? 0.0 : btwHoog;
    kop[QStringLiteral("BTWLaag")] = verlegd ? 0.0 : btwLaag;
    kop[QStringLiteral("Status")] = 1;
    return SchrijfOrder(std::move(kop), TeBewarenRegels(regels_));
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
    // Built after the lock succeeded and before the transaction, so it is destroyed after the
    // transaction and the row stays locked until that has ended. Errors are swallowed because an
    // exception leaving a destructor would end the program.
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
    // the offer's row first (an update that changes nothing): on a server a save of the offer
    // then waits for this conversion, and the offer read below is the one converted
    if (db.Execute(QStringLiteral("UPDATE offhfdHo SET Status = Status WHERE Nummer = ?"),
                   {offerte}) == 0)
        throw OfferteGeweigerd(OfferteOpslag::BestaatNietMeer(offerte));
    auto kop = open(db, KopTabel, offerte);
    if (kop->IsEmpty())
        throw OfferteGeweigerd(OfferteOpslag::BestaatNietMeer(offerte));
    // Read before Status becomes 2, so the order header starts with the status the offer had until
    // now.
    OfferteOpslag::Rij kopRij = rijVan(*kop);
    // converted once: a second workstation converting at the same moment finds
    // Status 2
    if (db.Execute(QStringLiteral("UPDATE offhfdHo SET Status = 2 WHERE Nummer = ? AND "
                                  "COALESCE(Status, 0) < 2"),
                   {offerte}) == 0)
        throw OfferteGeweigerd(OfferteOpslag::AlOmgezet(offerte));
    // Taken after the last refusal, so an offer that is gone or already converted does not ask for
    // an order number.
    const qint64 order = rix::invoicing::FaktuurTellers::VolgendOrderNummer(db);

    kopRij[QStringLiteral("Nummer")] = order;
    rix::db::Table orderKop(&db, QStringLiteral("fcthfdHo"));
    // Limits the set to the new number, so the orders already in the table are not loaded for a
    // single insert.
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
        // Just the number changes; VolgNummer comes along, so the order lines keep the places they
        // had in the offer.
        r[QStringLiteral("Nummer")] = order;
        orderRegels.Insert();
        zetRij(orderRegels, r);
        orderRegels.Post();
    }
    // The order header, its lines and Status 2 on the offer take effect together; the offer's own
    // rows stay in place.
    t.Commit();
    return order;
}

} // namespace rix::clients::offers

/*
 * Keeps one made-to-measure order in memory, as a header map and a map of lines by line number,
 * fills it from the debtor, article and price tables, and hands it to the base class to be
 * written. An article entered on a line is looked up, completed with price and article data, and
 * given its line amount when the line is left. The totals add up those stored amounts, so a line
 * must have been left before it counts correctly. The VAT liability of the debtor is held beside
 * the header and refreshed when an order is read, started or given another debtor.
 */
#include "clients/offers/ondorhos_regels.h"

#include "clients/offers/hostredm_regels.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"

namespace rix::clients::offers
{

using rix::invoicing::OrderOpslag;
using rix::sys::Money;

namespace
{

// Emptiness is tested through this one wrapper, so every caller in these functions uses the same
// flag for IsLeeg.
bool leeg(const QVariant& v)
{
    return OrderOpslag::IsLeeg(v, true);
}

double getal(const QVariant& v)
{
    if (leeg(v))
        return 0;
    if (v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>().toDouble();
    return v.toDouble();
}

// A line's value as stored: empty as a typed null, text cut to its size.
QVariant opslagWaarde(const rix::db::FieldDef& f, const QVariant& v)
{
    using rix::db::FieldType;
    switch (f.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        // A value that already has the stored type passes unchanged, a typed null included; an int
        // or a text still goes through the conversion below.
        if (v.typeId() == QMetaType::LongLong) // as stored already
            return v;
        return leeg(v) ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(v.toLongLong());
    case FieldType::Float:
    case FieldType::Money:
        if (v.typeId() == QMetaType::Double)
            return v;
        return leeg(v) ? QVariant(QMetaType::fromType<double>()) : QVariant(getal(v));
    case FieldType::Date:
        return leeg(v) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(v.toDate());
    case FieldType::DateTime:
        return leeg(v) ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(v.toDateTime());
    case FieldType::Logical:
        // stored as 0/1
        return leeg(v) ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toBool() ? 1 : 0);
    // A size of zero or less means no limit. With size 30, a text of 35 characters keeps its first
    // 30 and one of 30 is returned as it is.
    case FieldType::Text:
        if (leeg(v))
            return QVariant(QMetaType::fromType<QString>());
        // a text that fits is kept as it is, not copied
        if (v.typeId() == QMetaType::QString &&
            (f.size <= 0 || static_cast<const QString*>(v.constData())->size() <= f.size))
            return v;
        return f.size > 0 ? v.toString().left(f.size) : v.toString();
    default:
        return leeg(v) ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString());
    }
}

QVariantMap eenRij(rix::db::Database& db, const QString& sql, const QVariantList& waarden)
{
    return OrderOpslag::EenRij(db, sql, waarden);
}

QVariant w(const QVariantMap& r, const char* veld)
{
    return OrderOpslag::W(r, veld);
}

// The article data a line takes from art and AanvArt.
QVariantMap artikelGegevens(rix::db::Database& db, int artikel)
{
    // The left join keeps an article that has no AanvArt row: its description is filled and the
    // other columns are null. An empty result therefore means the number is not in art at all,
    // while a missing AanvArt row makes the article count as not active.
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

VerkoopPrijs BepaalVerkoopPrijs(const HostrelPrijsBronnen& b)
{
    // Works purely on sources already read, so a price can be determined without a database. Only
    // this one step is set; the other steps keep their defaults.
    return VerkoopPrijs::Bepaal(b, rix::invoicing::PrijsStappen{.aktieVoorAfspraken = false});
}

VerkoopPrijs BepaalVerkoopPrijs(rix::db::Database& db, int debiteur, int artikel,
                                const QDate& orderDatum, int aflevercondities)
{
    return BepaalVerkoopPrijs(VerkoopPrijs::LeesBronnen(db, debiteur, artikel, orderDatum,
                                                        aflevercondities,
                                                        rix::invoicing::GroepVergelijking::Exact));
}

// ---- the order

QString HostrelOrderOpslag::StatusTekst(const QVariant& status)
{
    // An order without a status is shown like status 0; Opslaan stores status 1.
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

// The measurements, price unit and line amount are appended to the base's article fields, and
// hostrelSoort passes the whole list on to the base class.
QStringList HostrelArtikelVelden()
{
    return rix::invoicing::OrderSoort::ArtikelVelden()
           << QStringLiteral("Kenmerk") << QStringLiteral("Lengte") << QStringLiteral("Breedte")
           << QStringLiteral("Dikte") << QStringLiteral("PrijsEenheid")
           << QStringLiteral("RegelPrijs");
}

namespace
{

rix::invoicing::OrderSoort hostrelSoort()
{
    rix::invoicing::OrderSoort s;
    s.kopTabel = QStringLiteral("fcthfdHo");
    s.regelTabel = QStringLiteral("fctrglHo");
    s.artikelVelden = HostrelArtikelVelden();
    s.blancoIsLeeg = true;
    s.statusVoorLezen = false;
    s.direktSchrijven = true;
    s.kopZoalsIngevoerd = true;
    return s;
}

} // namespace

HostrelOrderOpslag::HostrelOrderOpslag(rix::db::Database& db) : Basis(db, hostrelSoort()) {}

// Refusals raised through this hook surface as this module's own exception type; the call never
// returns normally.
void HostrelOrderOpslag::Weiger(const QString& tekst) const
{
    throw HostrelOrderGeweigerd(tekst);
}

QString HostrelOrderOpslag::VastTekst(qint64 nummer, bool) const
{
    return AlGefactureerd(nummer);
}

QVariant HostrelOrderOpslag::OpslagVorm(const rix::db::FieldDef& veld, const QVariant& waarde) const
{
    return opslagWaarde(veld, waarde);
}

void HostrelOrderOpslag::NaLezen()
{
    // VAT is charged only to a debtor liable to it, as the invoice does
    btwPlichtig_ = true;
    // Without a debtor, or with one that is not found below, the order stays liable to VAT. A
    // debtor that is found with an empty flag is not liable.
    if (leeg(kop_.value(QStringLiteral("DebiteurNummer"))))
        return;
    // The column name contains a hyphen, which SQL would read as a minus sign if the name were not
    // quoted.
    const QVariantMap d =
        eenRij(db_,
               QStringLiteral("SELECT %1 AS plichtig FROM Debprs WHERE DebiteurNummer = :p0")
                   .arg(rix::db::Database::quoteName(QStringLiteral("BTW-plichtig"))),
               {kop_.value(QStringLiteral("DebiteurNummer"))});
    if (!d.isEmpty())
        btwPlichtig_ = w(d, "plichtig").toString().trimmed().toUpper() == QLatin1String("J");
}

bool HostrelOrderOpslag::IsTekstRegel(int volgnr) const
{
    // value() gives an empty row for a line that does not exist, so asking does not add a line to
    // the order.
    return !leeg(regels_.value(volgnr).value(QStringLiteral("IsTekst")));
}

qint64 HostrelOrderOpslag::Nieuw(double btwHoog, double btwLaag)
{
    const QDate vandaag = rix::sys::Clock::today();
    const qint64 nummer = BeginNieuw(Rij{{QStringLiteral("OrderDatum"), vandaag},
                                         {QStringLiteral("Afleverdatum"), vandaag},
                                         {QStringLiteral("Aflevercondities"), 1},
                                         {QStringLiteral("BTWHoog"), btwHoog},
                                         {QStringLiteral("BTWLaag"), btwLaag},
                                         {QStringLiteral("KredietBeperking"), 1.0},
                                         {QStringLiteral("Status"), 0}});
    // No debtor is known yet, so the liability left by the previous order must not carry over.
    btwPlichtig_ = true;
    return nummer;
}

HostrelOrderOpslag::Uitslag HostrelOrderOpslag::ZetDebiteur(int debnr)
{
    Rij deb;
    const Uitslag u = VulDebiteur(debnr, true, &deb);
    // A refused debtor leaves the liability as it was; only an accepted one replaces it.
    if (u == Uitslag::Goed)
        btwPlichtig_ = w(deb, "BTW-plichtig").toString().trimmed().toUpper() == QLatin1String("J");
    return u;
}

// Reverse-charged VAT is expressed by zero rates: with 21 and 9 passed in, the header gets 0 and
// 0. Switching it off takes the rates from the arguments, as nothing remembers the earlier ones.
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
    WisArtikelVelden(volgnr);
}

// Looks up the number while it is being typed and shows the description. Text that is not a whole
// number, empty text included, skips the query and empties the article number. An inactive article
// is accepted here; ArtikelVerlaten reports it.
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

// Completes a line from its article number. A line without an article, or with an unknown or
// inactive one, is cleared instead.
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
    // A description already on the line is kept, so text changed by the user survives.
    if (leeg(r.value(QStringLiteral("ArtikelOmschrijving"))))
        ZetRegel(volgnr, QStringLiteral("ArtikelOmschrijving"), w(a, "Omschrijving"));
    // Price and discount are taken together and only when there is no price yet; an entered price
    // keeps the discount beside it.
    if (leeg(r.value(QStringLiteral("ValutaPrijs")))) {
        const VerkoopPrijs p =
            BepaalVerkoopPrijs(db_, kop_.value(QStringLiteral("DebiteurNummer")).toInt(), artikel,
                               kop_.value(QStringLiteral("OrderDatum")).toDate(),
                               kop_.value(QStringLiteral("Aflevercondities")).toInt());
        ZetRegel(volgnr, QStringLiteral("ValutaPrijs"), p.prijs.toDouble());
        ZetRegel(volgnr, QStringLiteral("KortingsPercentage"), p.korting);
    }
    ZetRegel(volgnr, QStringLiteral("BTWKode"), w(a, "BTWKode"));
    ZetRegel(volgnr, QStringLiteral("MagazijnLocatie"), w(a, "MagazijnLocatie"));
    ZetRegel(volgnr, QStringLiteral("Fabrikant"), w(a, "Fabrikant"));
    ZetRegel(volgnr, QStringLiteral("NZIKode"), w(a, "NZIKode"));
    ZetRegel(volgnr, QStringLiteral("IsEmballage"), w(a, "IsEmballage"));
    ZetRegel(volgnr, QStringLiteral("Aantal"), aantal);
    // Clearing the text mark makes this an article line again, which is what Totalen and
    // RegelVerlaten go by.
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QVariant());
    ZetRegel(volgnr, QStringLiteral("Tekst"), QVariant());
}

HostrelOrderOpslag::Uitslag HostrelOrderOpslag::ArtikelVerlaten(int volgnr)
{
    // This must be a copy: VulArtikelRegel may clear the line, and the article number as entered
    // is still needed to report why it was refused.
    const Rij r = Regel(volgnr);
    const QVariant aantal = r.value(QStringLiteral("Aantal"));
    // A line without a quantity starts with one piece.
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
        // An empty or non-numeric packaging code means there is no packaging, and the line ends up
        // cleared below.
        if (ok) {
            emballage = artikelGegevens(db_, kode);
            if (!emballage.isEmpty()) {
                // Clearing comes first because VulArtikelRegel keeps a description and price it
                // finds on the line.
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

// A line with neither article nor text is dropped and created afresh, so leftovers such as a loose
// quantity do not stay behind. Just after a text letter the line is kept as it is.
void HostrelOrderOpslag::RegelBetreden(int volgnr, bool naTekstLetter)
{
    const auto it = regels_.constFind(volgnr);
    if (it != regels_.constEnd() && leeg(it->value(QStringLiteral("ArtikelNummer"))) &&
        leeg(it->value(QStringLiteral("IsTekst"))) && !naTekstLetter)
        regels_.remove(volgnr);
    // Called for its effect: the line has to exist once it is entered.
    Regel(volgnr);
}

// Turns a line into text. T and L take over article number and location from the line above, P
// sets both to 0. Below article 1200, T gives a text line with number 1200; below a P line, T is
// refused while L is accepted and takes over the 0.
bool HostrelOrderOpslag::MaakTekstRegel(int volgnr, QChar letter)
{
    const QChar l = letter.toUpper();
    if (volgnr <= 1 || (l != u'T' && l != u'P' && l != u'L'))
        return false;
    const Rij boven = regels_.value(volgnr - 1);
    // The emptiness test comes first because toInt also gives 0 for an empty number, and only a
    // real 0 should block the letter.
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
    // The letter is stored in upper case, after the clearing above, and marks the line as text
    // from here on.
    ZetRegel(volgnr, QStringLiteral("IsTekst"), QString(l));
    return true;
}

// Settles discount and amount of a line. Text lines carry no amount and are skipped.
void HostrelOrderOpslag::RegelVerlaten(int volgnr)
{
    Rij& r = Regel(volgnr);
    if (!leeg(r.value(QStringLiteral("IsTekst"))))
        return;
    if (!leeg(r.value(QStringLiteral("ArtikelNummer")))) {
        const double kortingFactuur = getal(kop_.value(QStringLiteral("KortingFactuur")));
        // A discount on the whole invoice replaces the line's own discount, but only for articles
        // that allow it. It has to be set before the amount is calculated, since the calculation
        // below reads it.
        if (kortingFactuur != 0 &&
            w(artikelGegevens(db_, r.value(QStringLiteral("ArtikelNummer")).toInt()), "Korting")
                    .toString() == QLatin1String("J"))
            r[QStringLiteral("KortingsPercentage")] = kortingFactuur;
    } else {
        // Without an article the line loses price, quantity, discount and amount, so the price
        // read below is 0 and no amount is calculated. With the quantity gone, Opslaan also leaves
        // the line out.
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
    // Text lines may carry the article number of the line above, so the text mark decides what is
    // added, not the number.
    for (const Rij& r : regels_)
        if (leeg(r.value(QStringLiteral("IsTekst"))))
            t.voegToe(getal(r.value(QStringLiteral("RegelPrijs"))),
                      r.value(QStringLiteral("BTWKode")).toString());
    return t;
}

qint64 HostrelOrderOpslag::Opslaan(double btwHoog, double btwLaag)
{
    // The changes are made to a copy, so the header being edited keeps its values if the save
    // fails.
    Rij kop = kop_;
    const bool verlegd = kop.value(QStringLiteral("BTWVerlegd")).toBool();
    // The rates passed in replace those in the header, under the same rule as ZetBtwVerlegd.
    kop[QStringLiteral("BTWHoog")] = verlegd ? 0.0 : btwHoog;
    kop[QStringLiteral("BTWLaag")] = verlegd ? 0.0 : btwLaag;
    if (leeg(kop.value(QStringLiteral("KredietBeperking"))))
        kop[QStringLiteral("KredietBeperking")] = 0.0;
    kop[QStringLiteral("Status")] = 1;
    // the kept lines renumbered beside them: they change only once the save committed
    RegelZetting zetting;
    zetting.velden = {QStringLiteral("VolgNummer")};
    for (auto r = regels_.cbegin(); r != regels_.cend(); ++r)
        if (!leeg(r->value(QStringLiteral("Aantal"))) ||
            !leeg(r->value(QStringLiteral("IsTekst")))) {
            // The key is added before the size is read, which makes the new numbers start at 1.
            zetting.regels.push_back(r.key());
            zetting.waarden.emplace_back(int(zetting.regels.size()));
        }
    return SchrijfOrder(std::move(kop), zetting);
}

} // namespace rix::clients::offers

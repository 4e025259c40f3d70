/*
 * Holds the line rules and the order store of one wholesaler's order entry. OrmvalePrijsRegel
 * gives its answers from its arguments and a few queries and keeps no state; OrmvaleOrderOpslag
 * applies those answers to the lines that order_ holds in memory. A line needs its article number
 * before VulRegelUitArtikel is called, because the article is read from the line itself.
 * RegelVerlaten then tidies the line when the clerk leaves it, and Opslaan hands everything to
 * order_ to be written. Only the shipping code skips that path and goes to AanVerzP directly.
 */
#include "clients/stock/ondorOrm_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/clock.h"

namespace rix::clients::stock
{

using rix::sys::Money;

namespace
{
// A flag is on only for the letter J: " j " counts, while an empty text, "N" or "Ja" does not.
bool ja(const QString& s)
{
    return s.trimmed().compare(QStringLiteral("J"), Qt::CaseInsensitive) == 0;
}
} // namespace

// Works on a copy of the sources, so the caller's set keeps its own price. The starting price
// steps in only when the article's price is zero: with price 0 and start 12.50 the rule runs on
// 12.50, with price 10.00 the start is ignored. The choice between agreement, group, promotion and
// delivery condition is then left to invoicing's rule with the three settings given here.
OrmvalePrijsRegel::Uitkomst OrmvalePrijsRegel::Bepaal(const OrmvalePrijsBronnen& b,
                                                      Money startPrijs)
{
    OrmvalePrijsBronnen bronnen = b;
    if (bronnen.verkoopPrijs.isZero())
        bronnen.verkoopPrijs = startPrijs;
    return Uitkomst::Bepaal(bronnen, rix::invoicing::PrijsStappen{.aktieVoorAfspraken = false,
                                                                  .vlaggenRuim = true,
                                                                  .aktieZonderBeginLoopt = false});
}

OrmvalePrijsBronnen OrmvalePrijsRegel::LeesBronnen(rix::db::Database& db, int debiteur, int artikel,
                                                   const QDate& factuurDatum, int aflevercondities)
{
    return Uitkomst::LeesBronnen(db, debiteur, artikel, factuurDatum, aflevercondities,
                                 rix::invoicing::GroepVergelijking::Exact);
}

// An empty discount and a discount of 0 differ here. With a header discount of 5 and an article
// flag "J", an empty line discount becomes 5, but a typed 0 stays 0. A header discount of 0 never
// fills anything, so the line then stays empty.
std::optional<double> OrmvalePrijsRegel::MetKortingFactuur(std::optional<double> regelKorting,
                                                           double kortingFactuur,
                                                           const QString& artikelKorting)
{
    if (!regelKorting && kortingFactuur != 0 && ja(artikelKorting))
        return kortingFactuur;
    return regelKorting;
}

std::optional<int> OrmvalePrijsRegel::Emballage(rix::db::Database& db,
                                                std::optional<int> artikelBoven)
{
    if (!artikelBoven)
        return std::nullopt;
    // The code is read as text and parsed below, so an empty or non-numeric value ends as "no
    // deposit article" instead of as article 0.
    const QString kode = db.SelectValue(QStringLiteral("SELECT ArtKodeEmballage FROM AanvArt "
                                                       "WHERE Kode = ?"),
                                        {*artikelBoven})
                             .toString()
                             .trimmed();
    bool ok = false;
    const int emballage = kode.toInt(&ok);
    // The parse is tested first, so the count query runs only with a real number. A code that
    // names no row in art gives nothing, which keeps VulEmballage from putting an unknown article
    // on the line.
    if (!ok ||
        db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM art WHERE Kode = ?"), {emballage})
                .toInt() == 0)
        return std::nullopt;
    return emballage;
}

std::optional<QChar> OrmvalePrijsRegel::TekstSoort(QChar toets, int volgNummer,
                                                   std::optional<int> artikelBoven)
{
    const QChar soort = toets.toUpper();
    if (soort == QLatin1Char('P'))
        return soort;
    // The article above is compared with 0 after an absent one is turned into -1, so a line above
    // without an article number still allows "T"; only an explicit 0 refuses it.
    if (soort == QLatin1Char('T') && volgNummer > 1 && artikelBoven.value_or(-1) != 0)
        return soort;
    return std::nullopt;
}

QString OrmvalePrijsRegel::VoorraadWaarschuwing(rix::db::Database& db, int artikel)
{
    // Only a stored "N" gives the warning; an empty flag counts as stock being kept.
    const QString vlag =
        db.SelectValue(QStringLiteral("SELECT VrRdWelNiet FROM OrmArt WHERE Kode = ?"), {artikel})
            .toString();
    if (vlag.trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Let op voor dit artikel wordt de voorraad niet bijgehouden.");
    return {};
}

OrmvaleOrderOpslag::OrmvaleOrderOpslag(rix::db::Database& db) : db_(db), order_(db) {}

qint64 OrmvaleOrderOpslag::Nieuw(double btwHoog, double btwLaag)
{
    // The order number comes first, because the shipping row is keyed by it. The count before the
    // insert leaves a row that already exists for this number as it is, with its own code.
    const qint64 nummer = order_.Nieuw(btwHoog, btwLaag);
    // Written at once, so a cancelled order keeps it, as it keeps its number.
    if (db_.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM AanVerzP WHERE Nummer = ?"),
                        {nummer})
            .toInt() == 0)
        db_.Execute(QStringLiteral("INSERT INTO AanVerzP (Nummer, Verzendkode) VALUES (?, 1)"),
                    {nummer});
    return nummer;
}

int OrmvaleOrderOpslag::Verzendkode() const
{
    // The number comes from the header in memory, so the answer follows whichever order order_
    // holds at that moment. A NULL code reads as 0.
    return db_
        .SelectValue(QStringLiteral("SELECT Verzendkode FROM AanVerzP WHERE Nummer = ?"),
                     {order_.Kop().value(QStringLiteral("Nummer"))})
        .toInt();
}

void OrmvaleOrderOpslag::ZetVerzendkode(int kode)
{
    const QVariant nummer = order_.Kop().value(QStringLiteral("Nummer"));
    // The update and the insert that may follow it form one unit. The insert runs only when the
    // update touched no row, so a number without a row gets one and a number with a row gets no
    // second. The two statements take their parameters in opposite order.
    rix::db::Transaction t(db_);
    if (db_.Execute(QStringLiteral("UPDATE AanVerzP SET Verzendkode = ? WHERE Nummer = ?"),
                    {kode, nummer}) == 0)
        db_.Execute(QStringLiteral("INSERT INTO AanVerzP (Nummer, Verzendkode) VALUES (?, ?)"),
                    {nummer, kode});
    t.Commit();
}

bool OrmvaleOrderOpslag::IsPassant(int debnr) const
{
    return ja(
        db_.SelectValue(QStringLiteral("SELECT Passant FROM AanvDebp WHERE DebiteurNummer = ?"),
                        {debnr})
            .toString());
}

// Works in three stages: settle whether the line has a usable article, work out price and
// discount, then write the fields. An empty number clears the line and an unknown one leaves it
// untouched, so in neither case is the quantity passed in stored.
void OrmvaleOrderOpslag::VulRegelUitArtikel(int volgnr, double aantal)
{
    Rij& r = order_.Regel(volgnr);
    const QVariant nummer = r.value(QStringLiteral("ArtikelNummer"));
    if (nummer.isNull() || nummer.toString().trimmed().isEmpty()) {
        order_.MaakRegelLeeg(volgnr);
        return;
    }
    const int artikel = nummer.toInt();
    const Uitslag u = order_.ControleerArtikel(artikel);
    if (u == Uitslag::Onbekend)
        return;
    if (u == Uitslag::NietAktief) {
        order_.MaakRegelLeeg(volgnr);
        return;
    }
    const Rij& kop = order_.Kop();
    const OrmvalePrijsBronnen bronnen =
        OrmvalePrijsRegel::LeesBronnen(db_, kop.value(QStringLiteral("DebiteurNummer")).toInt(),
                                       artikel, kop.value(QStringLiteral("FactuurDatum")).toDate(),
                                       kop.value(QStringLiteral("Aflevercondities")).toInt());
    // The price already on the line serves as the starting price, so an article without a price of
    // its own keeps what was there. It has to be read before ValutaPrijs is overwritten below.
    const QVariant start = r.value(QStringLiteral("ValutaPrijs"));
    const OrmvalePrijsRegel::Uitkomst uit = OrmvalePrijsRegel::Bepaal(
        bronnen, start.isNull() ? Money() : Money::fromDouble(start.toDouble()));
    // The left join keeps an article that has no AanvArt row: its description is still found and
    // the other five columns come back NULL. The column order fixes the indexes 0 to 5 used below.
    rix::db::Statement q(db_,
                         QStringLiteral("SELECT art.Omschrijving, v.BTWKode, v.MagazijnLocatie, "
                                        "v.Eenheid, v.NZIKode, v.IsEmballage FROM art LEFT JOIN "
                                        "AanvArt v ON v.Kode = art.Kode WHERE art.Kode = ?"),
                         QStringLiteral("art"));
    q.exec({artikel});
    // Starts as six null values, so if the query gives no row the fields below are emptied and do
    // not keep those of an earlier article.
    QVariantList art(6);
    if (q.next())
        for (int i = 0; i < 6; ++i)
            art[i] = q.value(i);
    q.finish();
    // Noted before the writes start. A discount of 0 is not null, so it counts as one the line
    // already has and is kept.
    const bool kortingLeeg = r.value(QStringLiteral("KortingsPercentage")).isNull();
    order_.ZetRegel(volgnr, QStringLiteral("ArtikelOmschrijving"), art[0]);
    order_.ZetRegel(volgnr, QStringLiteral("ValutaPrijs"), uit.prijs.toDouble());
    if (kortingLeeg)
        order_.ZetRegel(volgnr, QStringLiteral("KortingsPercentage"), uit.korting);
    order_.ZetRegel(volgnr, QStringLiteral("BTWKode"), art[1]);
    order_.ZetRegel(volgnr, QStringLiteral("MagazijnLocatie"), art[2]);
    // This variant keeps the article's unit in Fabrikant.
    order_.ZetRegel(volgnr, QStringLiteral("Fabrikant"), art[3]);
    order_.ZetRegel(volgnr, QStringLiteral("NZIKode"), art[4]);
    order_.ZetRegel(volgnr, QStringLiteral("IsEmballage"), art[5]);
    order_.ZetRegel(volgnr, QStringLiteral("Aantal"), aantal);
    // Emptying the kind letter and the text makes this an article line, also when it was a text
    // line before; RegelVerlaten skips lines that still have a kind letter.
    order_.ZetRegel(volgnr, QStringLiteral("IsTekst"), QVariant());
    order_.ZetRegel(volgnr, QStringLiteral("Tekst"), QVariant());
}

bool OrmvaleOrderOpslag::VulEmballage(int volgnr)
{
    const Rij boven = order_.Regels().value(volgnr - 1);
    std::optional<int> artikelBoven;
    const QVariant nr = boven.value(QStringLiteral("ArtikelNummer"));
    if (volgnr > 1 && !nr.isNull() && !nr.toString().trimmed().isEmpty())
        artikelBoven = nr.toInt();
    if (const std::optional<int> emballage = OrmvalePrijsRegel::Emballage(db_, artikelBoven)) {
        order_.MaakRegelLeeg(volgnr);
        // The number must be on the line before VulRegelUitArtikel runs, since that method takes
        // the article from the line and clears a line without one. The quantity follows the line
        // above: 12 there gives 12 deposit articles here.
        order_.ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), *emballage);
        VulRegelUitArtikel(volgnr, boven.value(QStringLiteral("Aantal")).toDouble());
        return true;
    }
    order_.MaakRegelLeeg(volgnr);
    return false;
}

void OrmvaleOrderOpslag::RegelVerlaten(int volgnr)
{
    Rij& r = order_.Regel(volgnr);
    if (!r.value(QStringLiteral("IsTekst")).toString().trimmed().isEmpty())
        return;
    const QVariant nr = r.value(QStringLiteral("ArtikelNummer"));
    // Without an article number the line loses its quantity too, and that is what makes Opslaan
    // drop it, because a line with neither quantity nor kind letter is not kept.
    if (nr.isNull() || nr.toString().trimmed().isEmpty()) {
        r.remove(QStringLiteral("ValutaPrijs"));
        r.remove(QStringLiteral("Aantal"));
        r.remove(QStringLiteral("KortingsPercentage"));
        return;
    }
    // Null becomes "no discount" and any number, 0 included, a real one; MetKortingFactuur depends
    // on that difference.
    const QVariant korting = r.value(QStringLiteral("KortingsPercentage"));
    const std::optional<double> nu =
        korting.isNull() ? std::nullopt : std::optional<double>(korting.toDouble());
    const QString artikelKorting =
        db_.SelectValue(QStringLiteral("SELECT Korting FROM AanvArt WHERE Kode = ?"), {nr})
            .toString();
    const std::optional<double> wordt = OrmvalePrijsRegel::MetKortingFactuur(
        nu, order_.Kop().value(QStringLiteral("KortingFactuur")).toDouble(), artikelKorting);
    if (wordt)
        r[QStringLiteral("KortingsPercentage")] = *wordt;
}

OrmvaleOrderOpslag::Opgeslagen OrmvaleOrderOpslag::Opslaan()
{
    // Copied before the save, so the dates, the debtor and the delivery condition reported below
    // are those the order had when it was written, whatever order_ does with its header.
    const Rij kop = order_.Kop();
    const int condities = kop.value(QStringLiteral("Aflevercondities")).toInt();
    // The quantity is tested for null, not for zero, so a line with quantity 0 is kept. A text
    // line is kept by its kind letter alone.
    auto blijft = [](const Rij& r) {
        return !r.value(QStringLiteral("Aantal")).isNull() ||
               !r.value(QStringLiteral("IsTekst")).toString().trimmed().isEmpty();
    };
    // A cash sale is marked "Te factureren" with its lines; its invoice follows at once.
    const auto uit = order_.Opslaan(condities == 3 ? 3 : 1, blijft);
    Opgeslagen o;
    o.nummer = uit.nummer;
    o.status = uit.status;
    o.leverdatum = kop.value(QStringLiteral("Afleverdatum")).toDate();
    o.orderdatum = kop.value(QStringLiteral("FactuurDatum")).toDate();
    o.debiteur = kop.value(QStringLiteral("DebiteurNummer")).toInt();
    // Conditions 1 and 2 save with status 1 and lead to a packing slip, 3 saves with status 3 and
    // leads to the cash invoice. Any other value, such as 9, saves with status 1 and asks for no
    // next step.
    o.vervolg = condities == 1   ? Vervolg::PakbonBezorgen
                : condities == 2 ? Vervolg::PakbonAfhalen
                : condities == 3 ? Vervolg::ContanteFactuur
                                 : Vervolg::Geen;
    return o;
}

QString OrmvaleOrderOpslag::StatusTekst(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("Invoer");
    case 1:
        return QStringLiteral("Ingevoerd");
    case 2:
        return QStringLiteral("Pakbon afgedrukt");
    case 3:
        return QStringLiteral("Te factureren");
    default:
        return {};
    }
}

} // namespace rix::clients::stock

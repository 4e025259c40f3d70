#include "invoicing/doorboek_regels.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"

#include <QSet>
#include <QStringList>
#include <utility>
#include <vector>

namespace rix::invoicing
{

using rix::sys::Money;

namespace
{

using Velden = std::vector<std::pair<QString, QVariant>>;

QVariant geld(Money m)
{
    return QVariant::fromValue(m);
}

void voegIn(rix::db::Database& db, const QString& tabel, const Velden& velden)
{
    QStringList namen, plaatsen;
    QVariantList binds;
    for (const auto& [naam, waarde] : velden) {
        namen << naam;
        plaatsen << QStringLiteral("?");
        binds << waarde;
    }
    db.guardedWrite([&] {
        db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabel, namen.join(u','), plaatsen.join(u',')),
                   binds);
    });
}

double heel(double aantal)
{
    return double(Money::fromDouble(aantal).toInt64(rix::sys::Rounding::HalfEven));
}

// A row another run deleted or made between our look-up and our write sends us round again;
// more rounds than this is no race but a fault.
constexpr int maxPogingen = 50;

// The Volgnrs in use for an account, date, period and year.
QSet<int> bezetteVolgnrs(rix::db::Database& db, const QString& rekening, const QDate& datum,
                         int periode, int boekjaar)
{
    QSet<int> bezet;
    rix::db::Statement q(db,
                         QStringLiteral("SELECT Volgnr FROM DoorbGbr WHERE Rekeningnummer = ? "
                                        "AND Faktdatum = ? AND Periode = ? AND Boekjaar = ?"),
                         QStringLiteral("DoorbGbr"));
    for (q.exec({rekening, datum, periode, boekjaar}); q.next();)
        bezet.insert(q.value(0).toInt());
    return bezet;
}

int eersteVrije(const QSet<int>& bezet, int vanaf)
{
    int v = vanaf;
    while (bezet.contains(v))
        ++v;
    return v;
}

Velden gbrVelden(const DoorboekRijen::GbrSleutel& k, int volgnr, const DoorboekRijen::GbrSom& s)
{
    Velden v{{QStringLiteral("Rekeningnummer"), k.rekening},
             {QStringLiteral("Faktdatum"), k.datum},
             {QStringLiteral("Periode"), k.periode},
             {QStringLiteral("Boekjaar"), k.boekjaar},
             {QStringLiteral("Volgnr"), volgnr},
             {QStringLiteral("Omschrijving"), s.omschrijving},
             {QStringLiteral("Dagboekkode"), s.dagboekkode},
             {QStringLiteral("DagboekSoort"), k.dagboekSoort},
             {QStringLiteral("Bedrag"), geld(s.bedrag)},
             {QStringLiteral("Valutakode"), s.valuta.kode},
             {QStringLiteral("Valutakoers"), s.valuta.koers},
             {QStringLiteral("ValutaPer"), s.valuta.per},
             {QStringLiteral("BedragV"), geld(s.bedragV)},
             {QStringLiteral("Type"), k.type}};
    if (s.aantal)
        v.emplace_back(QStringLiteral("Aantal"), *s.aantal);
    return v;
}

void schrijfGbr(rix::db::Database& db, const DoorboekRijen::GbrSleutel& k,
                const DoorboekRijen::GbrSom& s, int volgnrStart)
{
    // The kind of source stored empty reads as null on both engines.
    const QString soort = k.dagboekSoort.isEmpty() ? QStringLiteral("DagboekSoort IS NULL")
                                                   : QStringLiteral("DagboekSoort = ?");
    QVariantList zoek{k.rekening, k.datum, k.periode, k.boekjaar, k.type};
    if (!k.dagboekSoort.isEmpty())
        zoek << k.dagboekSoort;
    for (int poging = 0;; ++poging) {
        const QVariant gevonden = db.SelectValue(
            QStringLiteral("SELECT MIN(Volgnr) AS v FROM DoorbGbr WHERE Rekeningnummer = ? AND "
                           "Faktdatum = ? AND Periode = ? AND Boekjaar = ? AND Type = ? AND %1")
                .arg(soort),
            zoek);
        if (!gevonden.isNull()) {
            // Added in the statement itself: the row lock orders two runs, neither loses.
            QVariantList binds{geld(s.bedrag), geld(s.bedragV), s.valuta.kode, s.valuta.koers,
                               s.valuta.per,   s.dagboekkode,   s.omschrijving};
            QString aantal;
            if (s.aantal) {
                aantal = QStringLiteral(", Aantal = COALESCE(Aantal, 0) + ?");
                binds << *s.aantal;
            }
            binds << k.rekening << k.datum << k.periode << k.boekjaar << gevonden.toInt();
            const int n = db.Execute(
                QStringLiteral("UPDATE DoorbGbr SET Bedrag = COALESCE(Bedrag, 0) + ?, "
                               "BedragV = COALESCE(BedragV, 0) + ?, Valutakode = ?, "
                               "Valutakoers = ?, ValutaPer = ?, Dagboekkode = ?, "
                               "Omschrijving = ?%1 WHERE Rekeningnummer = ? AND Faktdatum = ? "
                               "AND Periode = ? AND Boekjaar = ? AND Volgnr = ?")
                    .arg(aantal),
                binds);
            if (n > 0)
                return;
        } else {
            const int volgnr = eersteVrije(
                bezetteVolgnrs(db, k.rekening, k.datum, k.periode, k.boekjaar), volgnrStart);
            try {
                voegIn(db, QStringLiteral("DoorbGbr"), gbrVelden(k, volgnr, s));
                return;
            } catch (const rix::db::KeyViolationError&) {
                // Another run made a row there just now: look again.
                if (poging >= maxPogingen)
                    throw;
            }
        }
        if (poging >= maxPogingen)
            throw rix::db::DatabaseError(QStringLiteral("Record/Key deleted."));
    }
}

// Adds to the row with this key, or makes it; the update runs first so that a row another
// run made meanwhile is added to, never overwritten.
template <class Bijwerken, class Invoegen> void telOp(Bijwerken bijwerken, Invoegen invoegen)
{
    for (int poging = 0;; ++poging) {
        if (bijwerken())
            return;
        try {
            invoegen();
            return;
        } catch (const rix::db::KeyViolationError&) {
            if (poging >= maxPogingen)
                throw;
        }
    }
}

} // namespace

void DoorboekRijen::debiteur(const DoorbDebRij& rij)
{
    deb_ << rij;
}

void DoorboekRijen::grootboek(const GbrPost& post)
{
    GbrSom& s = gbr_[GbrSleutel{post.rekening, post.datum, post.periode, post.boekjaar, post.type,
                                post.dagboekSoort}];
    s.bedrag += post.bedrag;
    s.bedragV += post.bedragV;
    if (post.aantal)
        s.aantal = s.aantal.value_or(0) + *post.aantal;
    s.dagboekkode = post.dagboekkode;
    s.omschrijving = post.omschrijving;
    s.valuta = post.valuta;
}

void DoorboekRijen::grootboekApart(const GbrPost& post, int vanafVolgnr)
{
    apart_ << post;
    apartVanaf_ << vanafVolgnr;
}

void DoorboekRijen::artikel(int debnr, int artKode, int boekjaar, int periode, Money bedrag,
                            double aantal, Money inkoopPrijs)
{
    ArtSom& s = art_[{debnr, artKode, boekjaar, periode}];
    s.bedrag += bedrag;
    s.marge += bedrag - inkoopPrijs * aantal;
    s.aantal += inst_.aantalRegel == AantalRegel::HeleGetallen ? heel(aantal) : aantal;
}

void DoorboekRijen::groep(int debnr, const QString& groep, int boekjaar, int periode, Money bedrag,
                          double aantal)
{
    if (groep.trimmed().isEmpty())
        return;
    GroepSom& s = groep_[{debnr, groep, boekjaar, periode}];
    s.bedrag += bedrag;
    s.aantal += aantal;
}

void DoorboekRijen::zending(int jaartal, std::optional<int> zendingNr, const QString& inkoopVerkoop,
                            qint64 faktuurnr, int debnrCrednr, Money bedrag)
{
    if (!zendingNr)
        return;
    zending_[{jaartal, *zendingNr, inkoopVerkoop, faktuurnr, debnrCrednr}] += bedrag;
}

bool DoorboekRijen::leeg() const
{
    return deb_.isEmpty() && gbr_.empty() && apart_.isEmpty() && art_.empty() && groep_.empty() &&
           zending_.empty();
}

void DoorboekRijen::wis()
{
    deb_.clear();
    gbr_.clear();
    apart_.clear();
    apartVanaf_.clear();
    art_.clear();
    groep_.clear();
    zending_.clear();
}

void DoorboekRijen::pasToe(rix::db::Database& db)
{
    // Every run writes the tables and their rows in one order, so two runs wait for each other
    // instead of locking each other out.
    rix::db::Transaction t(db);

    for (const auto& [k, bedrag] : zending_) {
        const QVariantList sleutel{std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k),
                                   std::get<4>(k)};
        const Money som = bedrag;
        telOp(
            [&] {
                return db.Execute(QStringLiteral("UPDATE zending SET Bedrag = COALESCE(Bedrag, 0) "
                                                 "+ ? WHERE Jaartal = ? AND ZendingNr = ? AND "
                                                 "InkoopVerkoop = ? AND Faktuurnr = ? AND "
                                                 "DebnrCrednr = ?"),
                                  QVariantList{geld(som)} + sleutel) > 0;
            },
            [&] {
                voegIn(db, QStringLiteral("zending"),
                       {{QStringLiteral("Jaartal"), sleutel[0]},
                        {QStringLiteral("ZendingNr"), sleutel[1]},
                        {QStringLiteral("InkoopVerkoop"), sleutel[2]},
                        {QStringLiteral("Faktuurnr"), sleutel[3]},
                        {QStringLiteral("DebnrCrednr"), sleutel[4]},
                        {QStringLiteral("Bedrag"), geld(som)}});
            });
    }

    for (const DoorbDebRij& r : deb_)
        voegIn(db, QStringLiteral("DoorbDeb"),
               {{QStringLiteral("Faktnr"), r.faktnr},
                {QStringLiteral("Debnr"), r.debnr},
                {QStringLiteral("FaktDatum"), r.faktDatum},
                {QStringLiteral("Periode"), r.periode},
                {QStringLiteral("Jaar"), r.jaar},
                {QStringLiteral("Naam"), r.naam},
                {QStringLiteral("Adres"), r.adres},
                {QStringLiteral("Postkode"), r.postkode},
                {QStringLiteral("Woonplaats"), r.woonplaats},
                {QStringLiteral("BedrExclBtw"), geld(r.bedrExclBtw)},
                {QStringLiteral("BtwL"), geld(r.btwL)},
                {QStringLiteral("BtwH"), geld(r.btwH)},
                {QStringLiteral("BedrInclBtw"), geld(r.bedrInclBtw)},
                {QStringLiteral("BedrVreemdeVal"), geld(r.bedrVreemdeVal)},
                {QStringLiteral("ValutaKode"), r.valutaKode},
                {QStringLiteral("Koers"), r.koers},
                {QStringLiteral("KoersPer"), r.koersPer},
                {QStringLiteral("TegenRekening"), r.tegenRekening},
                {QStringLiteral("KodeInk"), r.kodeInk},
                {QStringLiteral("BankInk"), r.bankInk},
                {QStringLiteral("Omschrijving"), r.omschrijving}});

    for (const auto& [k, s] : gbr_)
        schrijfGbr(db, k, s, inst_.volgnrStart);

    // The numbers in use per account, date, period and year, read once and kept up to date with
    // this run's own rows: an import of many thousands of rows on one account reads them once.
    std::map<std::tuple<QString, QDate, int, int>, QSet<int>> bezet;
    for (qsizetype i = 0; i < apart_.size(); ++i) {
        const GbrPost& p = apart_[i];
        GbrSom s{p.bedrag, p.bedragV, p.aantal, p.dagboekkode, p.omschrijving, p.valuta};
        GbrSleutel k{p.rekening, p.datum, p.periode, p.boekjaar, p.type, p.dagboekSoort};
        auto plek = bezet.find({p.rekening, p.datum, p.periode, p.boekjaar});
        if (plek == bezet.end())
            plek = bezet
                       .emplace(std::make_tuple(p.rekening, p.datum, p.periode, p.boekjaar),
                                bezetteVolgnrs(db, p.rekening, p.datum, p.periode, p.boekjaar))
                       .first;
        for (int poging = 0;; ++poging) {
            // The free number is decided from what is stored (this run's earlier rows too);
            // only a row another run wrote at this moment makes us read and choose again.
            const int volgnr = eersteVrije(plek->second, apartVanaf_[i]);
            try {
                voegIn(db, QStringLiteral("DoorbGbr"), gbrVelden(k, volgnr, s));
                plek->second.insert(volgnr);
                break;
            } catch (const rix::db::KeyViolationError&) {
                if (poging >= maxPogingen)
                    throw;
                plek->second = bezetteVolgnrs(db, p.rekening, p.datum, p.periode, p.boekjaar);
            }
        }
    }

    for (const auto& [k, s] : groep_) {
        const QVariantList sleutel{std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)};
        telOp(
            [&] {
                return db.Execute(QStringLiteral("UPDATE OSDEBAG SET Bedrag = COALESCE(Bedrag, 0) "
                                                 "+ ?, Aantal = COALESCE(Aantal, 0) + ? WHERE "
                                                 "Debnr = ? AND ArtGprKode = ? AND BoekJaar = ? "
                                                 "AND Periode = ?"),
                                  QVariantList{geld(s.bedrag), s.aantal} + sleutel) > 0;
            },
            [&] {
                voegIn(db, QStringLiteral("OSDEBAG"),
                       {{QStringLiteral("Debnr"), sleutel[0]},
                        {QStringLiteral("ArtGprKode"), sleutel[1]},
                        {QStringLiteral("BoekJaar"), sleutel[2]},
                        {QStringLiteral("Periode"), sleutel[3]},
                        {QStringLiteral("Bedrag"), geld(s.bedrag)},
                        {QStringLiteral("Aantal"), s.aantal}});
            });
    }

    const bool exact = inst_.aantalRegel == AantalRegel::Exact;
    for (const auto& [k, s] : art_) {
        const QVariantList sleutel{std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)};
        const QString waar =
            QStringLiteral(" WHERE Debnr = ? AND ArtKode = ? AND BoekJaar = ? AND Periode = ?");
        telOp(
            [&] {
                if (exact)
                    return db.Execute(QStringLiteral("UPDATE OSDEBAR SET Bedrag = "
                                                     "COALESCE(Bedrag, 0) + ?, MargeBedrag = "
                                                     "COALESCE(MargeBedrag, 0) + ?, Aantal = "
                                                     "COALESCE(Aantal, 0) + ?") +
                                          waar,
                                      QVariantList{geld(s.bedrag), geld(s.marge), s.aantal} +
                                          sleutel) > 0;
                // The update takes the row; only then is its stored quantity ours to round.
                if (db.Execute(QStringLiteral("UPDATE OSDEBAR SET Bedrag = COALESCE(Bedrag, 0) + "
                                              "?, MargeBedrag = COALESCE(MargeBedrag, 0) + ?") +
                                   waar,
                               QVariantList{geld(s.bedrag), geld(s.marge)} + sleutel) == 0)
                    return false;
                const double opgeslagen =
                    db.SelectValue(QStringLiteral("SELECT Aantal FROM OSDEBAR") + waar, sleutel)
                        .toDouble();
                db.Execute(QStringLiteral("UPDATE OSDEBAR SET Aantal = ?") + waar,
                           QVariantList{heel(opgeslagen) + s.aantal} + sleutel);
                return true;
            },
            [&] {
                voegIn(db, QStringLiteral("OSDEBAR"),
                       {{QStringLiteral("Debnr"), sleutel[0]},
                        {QStringLiteral("ArtKode"), sleutel[1]},
                        {QStringLiteral("BoekJaar"), sleutel[2]},
                        {QStringLiteral("Periode"), sleutel[3]},
                        {QStringLiteral("Bedrag"), geld(s.bedrag)},
                        {QStringLiteral("Aantal"), s.aantal},
                        {QStringLiteral("MargeBedrag"), geld(s.marge)}});
            });
    }

    t.Commit();
    wis();
}

} // namespace rix::invoicing

#include "invoicing/doorboek_regels.h"

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"

#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>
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

// Rows of one table and column list written many to a statement on a server: a run writes
// thousands of rows, and a round trip per row costs more than the rows. On SQLite a row to a
// statement, prepared once: a statement of many rows keeps a journal of every page it changes
// (it may have to undo itself; rows on many index pages outgrow its memory and it goes to a
// temporary file for the rest of the transaction), a single row needs none. The statement's
// text is made once per number of rows (a full batch and the rest). `achter` follows the
// VALUES (an upsert).
class Bundel
{
public:
    Bundel(rix::db::Database& db, const QString& tabel, const QStringList& kolommen,
           const QString& achter = {})
        : db_(db), tabel_(tabel), kolommen_(kolommen.join(u',')), achter_(achter),
          breedte_(int(kolommen.size())),
          // within the oldest engines' 999 bound values
          perStatement_(rix::db::Backend::onServer() ? std::max(1, 900 / int(kolommen.size())) : 1)
    {
    }

    // A row's values, in the order of the columns; written when the statement is full.
    void voegToe(const QVariantList& rij)
    {
        waarden_ << rij;
        if (vol())
            schrijf();
    }
    // Adds a row without writing (the caller writes when vol()).
    void neemOp(const QVariantList& rij) { waarden_ << rij; }
    bool vol() const { return waarden_.size() >= qsizetype(perStatement_) * breedte_; }
    // Writes what is pending and forgets it; a failure writes nothing of that statement and
    // throws.
    void schrijf()
    {
        if (waarden_.isEmpty())
            return;
        QVariantList w;
        w.swap(waarden_);
        const int rijen = int(w.size() / breedte_);
        if (rijen == 1 && !rix::db::Backend::onServer()) {
            if (!een_)
                een_ = std::make_unique<rix::db::Statement>(db_, tekst(1), tabel_);
            een_->exec(w);
            return;
        }
        const QString& sql = tekst(rijen);
        db_.guardedWrite([&] { db_.Execute(sql, w); });
    }

private:
    const QString& tekst(int rijen)
    {
        auto it = teksten_.find(rijen);
        if (it != teksten_.end())
            return it->second;
        const QString een = u'(' + QStringList(breedte_, QStringLiteral("?")).join(u',') + u')';
        return teksten_
            .emplace(rijen,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES %3%4")
                         .arg(tabel_, kolommen_, QStringList(rijen, een).join(u','), achter_))
            .first->second;
    }
    rix::db::Database& db_;
    QString tabel_, kolommen_, achter_;
    int breedte_;
    int perStatement_;
    QVariantList waarden_;
    std::map<int, QString> teksten_;
    std::unique_ptr<rix::db::Statement> een_;
};

// An upsert that adds the given amounts to a stored row of the same key: one statement per
// batch instead of an update and an insert per row, and as safe against another run adding at
// the same moment (the engine takes the key's row lock).
QString telOpBijConflict(const QString& tabel, const QStringList& sleutel,
                         const QStringList& optellen)
{
    QStringList zet;
    for (const QString& k : optellen)
        zet << QStringLiteral("%2 = COALESCE(%1.%2, 0) + excluded.%2").arg(tabel, k);
    return QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
        .arg(sleutel.join(u','), zet.join(QLatin1String(", ")));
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

// The Volgnrs of one account, date, period and year as the table held them and this run took
// them since. A search for a free number goes on where the last one from the same start ended:
// numbers are only taken, so nothing before it came free (an import appends thousands of rows
// on one account).
struct Volgnummers {
    QSet<int> bezet;
    std::map<int, int> verder; // start -> first number not known to be taken

    int eersteVrije(int vanaf)
    {
        int& v = verder.try_emplace(vanaf, vanaf).first->second;
        while (bezet.contains(v))
            ++v;
        return v;
    }
    void neem(int volgnr) { bezet.insert(volgnr); }
    void zet(QSet<int> opgeslagen)
    {
        bezet = std::move(opgeslagen);
        verder.clear();
    }
};

const QStringList& gbrKolommen = DoorbGbrRij::kolommen();

// A DoorbGbr row in the order of its columns; a quantity only where the run counts them.
QVariantList gbrRij(const DoorboekRijen::GbrSleutel& k, int volgnr, const DoorboekRijen::GbrSom& s)
{
    DoorbGbrRij r;
    r.rekeningnummer = k.rekening;
    r.faktdatum = k.datum;
    r.periode = k.periode;
    r.boekjaar = k.boekjaar;
    r.volgnr = volgnr;
    r.omschrijving = s.omschrijving;
    r.dagboekkode = s.dagboekkode;
    r.dagboekSoort = k.dagboekSoort;
    r.bedrag = s.bedrag;
    r.valutakode = s.valuta.kode;
    r.valutakoers = s.valuta.koers;
    r.valutaPer = s.valuta.per;
    r.bedragV = s.bedragV;
    r.type = k.type;
    r.aantal = s.aantal;
    return r.waarden();
}

Velden gbrVelden(const DoorboekRijen::GbrSleutel& k, int volgnr, const DoorboekRijen::GbrSom& s)
{
    const QVariantList w = gbrRij(k, volgnr, s);
    Velden v;
    for (qsizetype i = 0; i < gbrKolommen.size(); ++i)
        if (i < gbrKolommen.size() - 1 || s.aantal)
            v.emplace_back(gbrKolommen[i], w[i]);
    return v;
}

void schrijfGbr(rix::db::Database& db, const DoorboekRijen::GbrSleutel& k,
                const DoorboekRijen::GbrSom& s, int volgnrStart)
{
    // The kind of source stored empty reads as null on both engines.
    const QString soort = k.dagboekSoort.isEmpty() ? QStringLiteral("DagboekSoort IS NULL")
                                                   : QStringLiteral("DagboekSoort = ?");
    for (int poging = 0;; ++poging) {
        // The matching row and the numbers in use come from one statement, so that a row another
        // run commits between two reads cannot leave us a second row beside its own.
        QVariant gevonden;
        QSet<int> bezet;
        {
            rix::db::Statement q(
                db,
                QStringLiteral("SELECT Volgnr, CASE WHEN Type = ? AND %1 THEN 1 ELSE 0 END AS p "
                               "FROM DoorbGbr WHERE Rekeningnummer = ? AND Faktdatum = ? AND "
                               "Periode = ? AND Boekjaar = ?")
                    .arg(soort),
                QStringLiteral("DoorbGbr"));
            QVariantList binds{k.type};
            if (!k.dagboekSoort.isEmpty())
                binds << k.dagboekSoort;
            binds << k.rekening << k.datum << k.periode << k.boekjaar;
            for (q.exec(binds); q.next();) {
                const int v = q.value(0).toInt();
                bezet.insert(v);
                if (q.value(1).toInt() == 1 && (gevonden.isNull() || v < gevonden.toInt()))
                    gevonden = v;
            }
        }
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
            const int volgnr = eersteVrije(bezet, volgnrStart);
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
    // instead of locking each other out. Inside the caller's transaction no savepoint of its
    // own: a failure rolls the caller's back, and under a savepoint SQLite keeps the first
    // image of every page written after it (a temporary file the size of the writes).
    std::optional<rix::db::Transaction> eigen;
    if (!db.InTransaction())
        eigen.emplace(db);

    if (!zending_.empty()) {
        Bundel zending(
            db, QStringLiteral("zending"),
            {QStringLiteral("Jaartal"), QStringLiteral("ZendingNr"),
             QStringLiteral("InkoopVerkoop"), QStringLiteral("Faktuurnr"),
             QStringLiteral("DebnrCrednr"), QStringLiteral("Bedrag")},
            telOpBijConflict(QStringLiteral("zending"),
                             {QStringLiteral("Jaartal"), QStringLiteral("ZendingNr"),
                              QStringLiteral("InkoopVerkoop"), QStringLiteral("Faktuurnr"),
                              QStringLiteral("DebnrCrednr")},
                             {QStringLiteral("Bedrag")}));
        for (const auto& [k, bedrag] : zending_)
            zending.voegToe({std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k),
                             std::get<4>(k), geld(bedrag)});
        zending.schrijf();
    }

    if (!deb_.isEmpty()) {
        Bundel deb(db, QStringLiteral("DoorbDeb"), DoorbDebRij::kolommen());
        for (const DoorbDebRij& r : deb_)
            deb.voegToe(r.waarden());
        deb.schrijf();
    }

    for (const auto& [k, s] : gbr_)
        schrijfGbr(db, k, s, inst_.volgnrStart);

    // Rows of their own: each number is decided from the numbers in use (read once per account,
    // date, period and year, and kept up to date with this run's own rows), and the rows are
    // written many to a statement. Only a row another run wrote at this moment fails a
    // statement: its rows then go one by one, choosing again from what is stored.
    using Plek = std::tuple<QString, QDate, int, int>;
    std::map<Plek, Volgnummers> bezet;
    auto volgnummers = [&](const GbrPost& p) -> Volgnummers& {
        const Plek plek{p.rekening, p.datum, p.periode, p.boekjaar};
        auto it = bezet.find(plek);
        if (it == bezet.end()) {
            it = bezet.try_emplace(plek).first;
            it->second.zet(bezetteVolgnrs(db, p.rekening, p.datum, p.periode, p.boekjaar));
        }
        return it->second;
    };
    auto somVan = [](const GbrPost& p) {
        return GbrSom{p.bedrag, p.bedragV, p.aantal, p.dagboekkode, p.omschrijving, p.valuta};
    };
    auto sleutelVan = [](const GbrPost& p) {
        return GbrSleutel{p.rekening, p.datum, p.periode, p.boekjaar, p.type, p.dagboekSoort};
    };
    Bundel apart(db, QStringLiteral("DoorbGbr"), gbrKolommen);
    QList<qsizetype> inBundel;
    auto schrijfApart = [&] {
        try {
            apart.schrijf();
        } catch (const rix::db::KeyViolationError&) {
            for (const qsizetype i : inBundel) {
                const GbrPost& p = apart_[i];
                volgnummers(p).zet(bezetteVolgnrs(db, p.rekening, p.datum, p.periode, p.boekjaar));
            }
            for (const qsizetype i : inBundel) {
                const GbrPost& p = apart_[i];
                Volgnummers& v = volgnummers(p);
                for (int poging = 0;; ++poging) {
                    const int volgnr = v.eersteVrije(apartVanaf_[i]);
                    try {
                        voegIn(db, QStringLiteral("DoorbGbr"),
                               gbrVelden(sleutelVan(p), volgnr, somVan(p)));
                        v.neem(volgnr);
                        break;
                    } catch (const rix::db::KeyViolationError&) {
                        if (poging >= maxPogingen)
                            throw;
                        v.zet(bezetteVolgnrs(db, p.rekening, p.datum, p.periode, p.boekjaar));
                    }
                }
            }
        }
        inBundel.clear();
    };
    for (qsizetype i = 0; i < apart_.size(); ++i) {
        const GbrPost& p = apart_[i];
        Volgnummers& v = volgnummers(p);
        const int volgnr = v.eersteVrije(apartVanaf_[i]);
        v.neem(volgnr);
        apart.neemOp(gbrRij(sleutelVan(p), volgnr, somVan(p)));
        inBundel << i;
        if (apart.vol())
            schrijfApart();
    }
    schrijfApart();

    if (!groep_.empty()) {
        const QStringList sleutel{QStringLiteral("Debnr"), QStringLiteral("ArtGprKode"),
                                  QStringLiteral("BoekJaar"), QStringLiteral("Periode")};
        Bundel groep(db, QStringLiteral("OSDEBAG"),
                     sleutel + QStringList{QStringLiteral("Bedrag"), QStringLiteral("Aantal")},
                     telOpBijConflict(QStringLiteral("OSDEBAG"), sleutel,
                                      {QStringLiteral("Bedrag"), QStringLiteral("Aantal")}));
        for (const auto& [k, s] : groep_)
            groep.voegToe({std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k),
                           geld(s.bedrag), s.aantal});
        groep.schrijf();
    }

    if (inst_.aantalRegel == AantalRegel::Exact) {
        if (!art_.empty()) {
            const QStringList sleutel{QStringLiteral("Debnr"), QStringLiteral("ArtKode"),
                                      QStringLiteral("BoekJaar"), QStringLiteral("Periode")};
            const QStringList optellen{QStringLiteral("Bedrag"), QStringLiteral("Aantal"),
                                       QStringLiteral("MargeBedrag")};
            Bundel art(db, QStringLiteral("OSDEBAR"), sleutel + optellen,
                       telOpBijConflict(QStringLiteral("OSDEBAR"), sleutel, optellen));
            for (const auto& [k, s] : art_)
                art.voegToe({std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k),
                             geld(s.bedrag), s.aantal, geld(s.marge)});
            art.schrijf();
        }
    } else {
        for (const auto& [k, s] : art_) {
            const QVariantList sleutel{std::get<0>(k), std::get<1>(k), std::get<2>(k),
                                       std::get<3>(k)};
            const QString waar =
                QStringLiteral(" WHERE Debnr = ? AND ArtKode = ? AND BoekJaar = ? AND Periode = ?");
            telOp(
                [&] {
                    // The update takes the row; only then is its stored quantity ours to round.
                    if (db.Execute(QStringLiteral("UPDATE OSDEBAR SET Bedrag = COALESCE(Bedrag, "
                                                  "0) + ?, MargeBedrag = COALESCE(MargeBedrag, "
                                                  "0) + ?") +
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
    }

    if (eigen)
        eigen->Commit();
    wis();
}

} // namespace rix::invoicing

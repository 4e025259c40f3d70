#include "processing/verwfakt_regels.h"

#include "dialogs/factuurselectie.h"
#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/sys/formats.h"
#include "platform/sys/shared.h"

#include <QCryptographicHash>
#include <limits>
#include <set>
#include <string>
#include <type_traits>

using rix::db::Database;
using rix::sys::Money;

namespace rix::processing
{

namespace
{

QVariant geld(Money m)
{
    return QVariant::fromValue(m);
}

// The digest of a block's rows: every value with its kind of emptiness, so a value that
// changed, came or went changes the digest. The values of a block are gathered first and
// hashed at once (a hash call per value costs more than the hashing).
class Som
{
public:
    void getal(qint64 v) { b_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void reeel(double v) { b_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void geld(Money m) { getal(m.raw()); }
    void datum(const QDate& d) { getal(d.isValid() ? d.toJulianDay() : -1); }
    void tekst(const QString& t)
    {
        getal(t.isNull() ? -1 : t.size());
        b_.append(reinterpret_cast<const char*>(t.utf16()), size_t(t.size()) * 2);
    }
    template <class T> void ofLeeg(const std::optional<T>& v)
    {
        getal(v ? 1 : 0);
        if (v) {
            if constexpr (std::is_floating_point_v<T>)
                reeel(*v);
            else
                getal(*v);
        }
    }
    QByteArray uitkomst()
    {
        const QByteArray r = QCryptographicHash::hash(
            QByteArrayView(b_.data(), qsizetype(b_.size())), QCryptographicHash::Sha1);
        b_.clear(); // keeps its room for the next block
        return r;
    }

private:
    std::string b_; // appends without QByteArray's checks for a source inside itself
};

// One transfer table read in key order a block at a time: its columns, its key, and how a
// row is read and added to a digest.
template <class Rij> struct Soort;

template <> struct Soort<DoorbDebRij> {
    static QString naam() { return QStringLiteral("DoorbDeb"); }
    static QStringList sleutel() { return {QStringLiteral("Faktnr"), QStringLiteral("Debnr")}; }
    static QString kolommen()
    {
        return QStringLiteral("Faktnr, Debnr, FaktDatum, Omschrijving, ValutaKode, Koers, "
                              "KoersPer, Naam, Woonplaats, BedrExclBtw, BtwL, BtwH, BedrInclBtw, "
                              "BedrVreemdeVal");
    }
    static DoorbDebRij lees(const rix::db::Statement& r)
    {
        DoorbDebRij d;
        d.rijId = r.value(0).toLongLong();
        d.faktnr = r.value(1).toLongLong();
        d.debnr = r.value(2).toInt();
        d.faktDatum = rix::db::storedDate(r.value(3));
        d.omschrijving = r.value(4).toString();
        const QVariant kode = r.value(5), koers = r.value(6), per = r.value(7);
        d.valutaKode = kode.toInt();
        d.koers = koers.toDouble();
        d.koersPer = per.toDouble();
        d.leeg = quint8((kode.isNull() ? DoorbDebRij::GeenValutaKode : 0) |
                        (koers.isNull() ? DoorbDebRij::GeenKoers : 0) |
                        (per.isNull() ? DoorbDebRij::GeenKoersPer : 0));
        d.naam = r.value(8).toString();
        d.woonplaats = r.value(9).toString();
        d.bedrExclBtw = r.money(10);
        d.btwL = r.money(11);
        d.btwH = r.money(12);
        d.bedrInclBtw = r.money(13);
        d.bedrVreemdeVal = r.money(14);
        return d;
    }
    static void tel(Som& s, const DoorbDebRij& d)
    {
        s.getal(d.rijId);
        s.getal(d.faktnr);
        s.getal(d.debnr);
        s.datum(d.faktDatum);
        s.tekst(d.omschrijving);
        s.getal(d.valutaKode);
        s.reeel(d.koers);
        s.reeel(d.koersPer);
        s.getal(d.leeg);
        s.tekst(d.naam);
        s.tekst(d.woonplaats);
        for (Money m : {d.bedrExclBtw, d.btwL, d.btwH, d.bedrInclBtw, d.bedrVreemdeVal})
            s.geld(m);
    }
    static QVariantList sleutelVan(const DoorbDebRij& d) { return {d.faktnr, d.debnr}; }
};

template <> struct Soort<DoorbGbrRij> {
    static QString naam() { return QStringLiteral("DoorbGbr"); }
    static QStringList sleutel()
    {
        return {QStringLiteral("Rekeningnummer"), QStringLiteral("Faktdatum"),
                QStringLiteral("Periode"), QStringLiteral("Boekjaar"), QStringLiteral("Volgnr")};
    }
    static QString kolommen()
    {
        return QStringLiteral("Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr, "
                              "Omschrijving, Dagboekkode, DagboekSoort, Aantal, Bedrag, Type");
    }
    static DoorbGbrRij lees(const rix::db::Statement& r)
    {
        DoorbGbrRij g;
        g.rijId = r.value(0).toLongLong();
        g.rekeningnummer = r.value(1).toString();
        g.faktdatum = rix::db::storedDate(r.value(2));
        g.periode = geheelOfLeeg(r.value(3));
        g.boekjaar = geheelOfLeeg(r.value(4));
        g.volgnr = r.value(5).toInt();
        g.omschrijving = r.value(6).toString();
        g.dagboekkode = geheelOfLeeg(r.value(7));
        g.dagboekSoort = r.value(8).toString();
        const QVariant aantal = r.value(9);
        if (!aantal.isNull())
            g.aantal = aantal.toDouble();
        g.bedrag = r.money(10);
        g.type = r.value(11).toString();
        return g;
    }
    static void tel(Som& s, const DoorbGbrRij& g)
    {
        s.getal(g.rijId);
        s.tekst(g.rekeningnummer);
        s.datum(g.faktdatum);
        s.ofLeeg(g.periode);
        s.ofLeeg(g.boekjaar);
        s.getal(g.volgnr);
        s.tekst(g.omschrijving);
        s.ofLeeg(g.dagboekkode);
        s.tekst(g.dagboekSoort);
        s.ofLeeg(g.aantal);
        s.geld(g.bedrag);
        s.tekst(g.type);
    }
    static QVariantList sleutelVan(const DoorbGbrRij& g)
    {
        return {g.rekeningnummer, g.faktdatum, g.periode ? QVariant(*g.periode) : QVariant(),
                g.boekjaar ? QVariant(*g.boekjaar) : QVariant(), g.volgnr};
    }
};

// "(a, b) > (?, ?)": the rows after (or up to) a key in key order.
QString naSleutel(const QStringList& sleutel, const QString& teken)
{
    return QStringLiteral("(%1) %2 (%3)")
        .arg(sleutel.join(QStringLiteral(", ")), teken,
             QStringList(sleutel.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

template <class Rij> QString selectie(const QString& waar, const QString& staart = {})
{
    using S = Soort<Rij>;
    return QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %5%6")
        .arg(Database::rowIdColumn(), S::kolommen(), tabel(S::naam()),
             waar.isEmpty() ? QString() : QStringLiteral(" WHERE ") + waar,
             S::sleutel().join(QStringLiteral(", ")), staart);
}

// Reads one table a block at a time (the first block, then the rows after the last key read),
// gives each row to `rij` and returns the blocks.
template <class Rij>
QList<Doorboekblok> leesBlokken(Database& db, int blok, const std::function<void(const Rij&)>& rij,
                                qint64& aantal)
{
    using S = Soort<Rij>;
    const QString limiet = QStringLiteral(" LIMIT %1").arg(blok);
    Opdracht eerste(db, selectie<Rij>({}, limiet), S::naam());
    Opdracht volgende(db, selectie<Rij>(naSleutel(S::sleutel(), QStringLiteral(">")), limiet),
                      S::naam());
    QList<Doorboekblok> blokken;
    Som som;
    for (;;) {
        Doorboekblok b;
        rix::db::Statement& r =
            blokken.isEmpty() ? eerste.voerUit({}) : volgende.voerUit(blokken.last().laatste);
        Rij laatste;
        while (r.next()) {
            laatste = S::lees(r);
            S::tel(som, laatste);
            rij(laatste);
            ++b.rijen;
        }
        r.finish();
        if (b.rijen == 0)
            break;
        b.som = som.uitkomst();
        b.laatste = S::sleutelVan(laatste);
        aantal += b.rijen;
        const bool vol = b.rijen == blok;
        blokken.append(std::move(b));
        if (!vol)
            break;
    }
    return blokken;
}

} // namespace

Doorboekbestanden leesDoorboekbestanden(Database& db, const DoorboekLezer& lezer)
{
    Doorboekbestanden b;
    const int blok = qMax(1, lezer.blok);
    // No snapshot is held (on SQLite it would hold the file): rows another workstation
    // changes while this reads make a print that the posting then refuses.
    b.debiteuren = leesBlokken<DoorbDebRij>(
        db, blok,
        [&](const DoorbDebRij& d) {
            if (const QString fout = ongeldigeBoeking(d); !fout.isEmpty())
                b.ongeldig << fout;
            if (lezer.debiteur)
                lezer.debiteur(d);
        },
        b.aantalDebiteuren);
    b.grootboek = leesBlokken<DoorbGbrRij>(
        db, blok,
        [&](const DoorbGbrRij& g) {
            if (const QString fout = ongeldigeBoeking(g); !fout.isEmpty())
                b.ongeldig << fout;
            if (lezer.grootboek)
                lezer.grootboek(g);
        },
        b.aantalGrootboek);
    return b;
}

QString dubbeleFaktuurMelding(const QList<qint64>& faktnrs)
{
    QStringList regels;
    for (qint64 f : faktnrs)
        regels << QStringLiteral("Faktuurkode %1 komt al een keer voor in debiteur openstaande "
                                 "posten!")
                      .arg(f);
    regels << QStringLiteral("Er is niets doorgeboekt.");
    return regels.join(QLatin1Char('\r'));
}

QString ongeldigeBoeking(const DoorbDebRij& d)
{
    if (d.faktDatum.isValid())
        return {};
    return QStringLiteral("Faktuur %1 van debiteur %2: geen geldige factuurdatum")
        .arg(d.faktnr)
        .arg(d.debnr);
}

QString ongeldigeBoeking(const DoorbGbrRij& g)
{
    const auto geheel = [](const std::optional<int>& v, int van, int tot) {
        return v && *v >= van && *v <= tot;
    };
    // an empty field reads as empty on either engine (a server's null integer would read "0")
    const auto tekst = [](const std::optional<int>& v) {
        return v ? QString::number(*v) : QString();
    };
    QStringList fout;
    if (!geheel(g.boekjaar, 1, 9999))
        fout << QStringLiteral("boekjaar \"%1\"").arg(tekst(g.boekjaar));
    if (!geheel(g.dagboekkode, 1, std::numeric_limits<int>::max()))
        fout << QStringLiteral("dagboek \"%1\"").arg(tekst(g.dagboekkode));
    if (!geheel(g.periode, 1, rix::dialogs::HoogstePeriode))
        fout << QStringLiteral("periode \"%1\"").arg(tekst(g.periode));
    if (!g.faktdatum.isValid())
        fout << QStringLiteral("geen geldige datum");
    if (fout.isEmpty())
        return {};
    return QStringLiteral("Rekening %1: ").arg(g.rekeningnummer.trimmed()) +
           fout.join(QStringLiteral(", "));
}

QString ongeldigeBoekingenMelding(const Doorboekbestanden& b)
{
    if (b.ongeldig.isEmpty())
        return {};
    QStringList regels = b.ongeldig;
    regels.prepend(QStringLiteral("Deze regels kunnen niet worden doorgeboekt:"));
    regels << QStringLiteral("Er is niets doorgeboekt.");
    return regels.join(QLatin1Char('\r'));
}

QString gewijzigdMelding()
{
    return QStringLiteral("De doorboekbestanden zijn gewijzigd na het afdrukken. Druk de "
                          "registers opnieuw af.");
}

QString doorboekAfbreekMelding(const QString& databaseMelding)
{
    return databaseMelding + QStringLiteral("\rDoorboek procedure wordt afgebroken!!");
}

QString doorboekOmschrijving(const QString& omschrijving)
{
    return omschrijving.trimmed().isEmpty() ? QStringLiteral("Fakturering") : omschrijving;
}

namespace
{

// The invoice numbers that may not be posted, each once in table order: already an open item
// of any debtor, or on two transfer rows.
QList<qint64> dubbeleFakturen(Database& db)
{
    std::set<qint64> dubbel;
    Opdracht inDebop(db,
                     QStringLiteral("SELECT DISTINCT o.DmFaktnr FROM %1 o WHERE o.DmFaktnr IN "
                                    "(SELECT d.Faktnr FROM %2 d)")
                         .arg(tabel(QStringLiteral("Debop")), tabel(QStringLiteral("DoorbDeb"))));
    for (rix::db::Statement& r = inDebop.voerUit({}); r.next();)
        dubbel.insert(r.value(0).toLongLong());
    Opdracht tweemaal(db,
                      QStringLiteral("SELECT Faktnr FROM %1 GROUP BY Faktnr HAVING COUNT(*) > 1")
                          .arg(tabel(QStringLiteral("DoorbDeb"))));
    for (rix::db::Statement& r = tweemaal.voerUit({}); r.next();)
        dubbel.insert(r.value(0).toLongLong());
    return QList<qint64>(dubbel.begin(), dubbel.end());
}

qint64 aantalRijen(Database& db, const QString& tabelNaam)
{
    Opdracht q(db, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tabel(tabelNaam)));
    rix::db::Statement& r = q.voerUit({});
    const qint64 n = r.next() ? r.value(0).toLongLong() : 0;
    r.finish();
    return n;
}

// Reads the printed blocks of one table again, each by its key range, and hands each block
// to `schrijf` when it holds exactly the rows printed, then deletes the range; else nothing of
// it is written.
template <class Rij>
void perBlok(Database& db, const QList<Doorboekblok>& blokken,
             const std::function<void(const QList<Rij>&)>& schrijf)
{
    using S = Soort<Rij>;
    const QStringList sleutel = S::sleutel();
    const QString eersteBereik = naSleutel(sleutel, QStringLiteral("<="));
    const QString volgendBereik =
        naSleutel(sleutel, QStringLiteral(">")) + QStringLiteral(" AND ") + eersteBereik;
    Opdracht eerste(db, selectie<Rij>(eersteBereik), S::naam());
    Opdracht volgende(db, selectie<Rij>(volgendBereik), S::naam());
    const QString wis = QStringLiteral("DELETE FROM %1 WHERE ").arg(tabel(S::naam()));
    Opdracht wisEerste(db, wis + eersteBereik, S::naam());
    Opdracht wisVolgende(db, wis + volgendBereik, S::naam());
    // SQLite's write transaction keeps every other workstation out: once the count and every
    // block are as printed, the table holds exactly those rows, and they go in one statement
    // at the end rather than a key range per block.
    const bool alles = !rix::db::Backend::onServer();
    qint64 gelezen = 0;
    Som som;
    QList<Rij> rijen;
    for (qsizetype i = 0; i < blokken.size(); ++i) {
        const Doorboekblok& b = blokken[i];
        rijen.clear();
        rijen.reserve(b.rijen);
        rix::db::Statement& r = i == 0 ? eerste.voerUit(b.laatste)
                                       : volgende.voerUit(blokken[i - 1].laatste + b.laatste);
        while (r.next()) {
            if (rijen.size() == b.rijen)
                throw DoorboekFout(gewijzigdMelding(), true);
            rijen.append(S::lees(r));
            S::tel(som, rijen.last());
        }
        r.finish();
        if (rijen.size() != b.rijen || som.uitkomst() != b.som)
            throw DoorboekFout(gewijzigdMelding(), true);
        schrijf(rijen);
        gelezen += b.rijen;
        if (alles)
            continue;
        // exactly the rows just read: one more means one came meanwhile
        Opdracht& w = i == 0 ? wisEerste : wisVolgende;
        w.voerUit(i == 0 ? b.laatste : blokken[i - 1].laatste + b.laatste);
        if (w.rijenGeraakt() != b.rijen)
            throw DoorboekFout(gewijzigdMelding(), true);
    }
    if (alles && gelezen > 0) {
        Opdracht w(db, QStringLiteral("DELETE FROM %1").arg(tabel(S::naam())), S::naam());
        w.voerUit({});
        if (w.rijenGeraakt() != gelezen)
            throw DoorboekFout(gewijzigdMelding(), true);
    }
}

void schrijf(Database& db, const Doorboekbestanden& b, DoorboekUitkomst& uit)
{
    const QStringList openPostKolommen{
        QStringLiteral("DmDebnr"),   QStringLiteral("DmFaktnr"),   QStringLiteral("DmFaktdat"),
        QStringLiteral("DmOmschr"),  QStringLiteral("DmBedr"),     QStringLiteral("DmValKode"),
        QStringLiteral("DmValBedr"), QStringLiteral("DmValKoers"), QStringLiteral("DmValPer")};
    Opdracht openPost(db, eenRijInsert(QStringLiteral("Debop"), openPostKolommen),
                      QStringLiteral("Debop"));
    // Many rows to a statement that keeps the rows before a refused one (on SQLite no undo
    // journal then); from a refused row on a row at a time: the row refused stops the posting.
    // The history rows go the same way; a number taken meanwhile takes the next free one.
    Bundel openPosten(
        db, QStringLiteral("Debop"), openPostKolommen,
        [&](QVariantList& rij) { openPost.voerUit(rij); }, true);
    HistorieSchrijver historie(db, HistorieSchrijver::Debiteur);
    perBlok<DoorbDebRij>(db, b.debiteuren, [&](const QList<DoorbDebRij>& rijen) {
        QList<QVariantList> sleutels;
        sleutels.reserve(rijen.size());
        for (const DoorbDebRij& d : rijen)
            sleutels.append({d.debnr, d.faktnr});
        historie.leesVooraf(sleutels);
        QList<Historieregel> historieRegels;
        historieRegels.reserve(rijen.size());
        for (const DoorbDebRij& d : rijen) {
            const QString omschrijving = doorboekOmschrijving(d.omschrijving);
            const QVariant kode =
                (d.leeg & DoorbDebRij::GeenValutaKode) ? QVariant() : QVariant(d.valutaKode);
            const QVariant koers =
                (d.leeg & DoorbDebRij::GeenKoers) ? QVariant() : QVariant(d.koers);
            // the unit of the rate as a whole number, halves to the even one
            const QVariant per = (d.leeg & DoorbDebRij::GeenKoersPer)
                                     ? QVariant()
                                     : QVariant(qlonglong(rix::sys::RoundToInt64(d.koersPer)));
            const QVariant datum = d.faktDatum.isValid()
                                       ? QVariant(rix::sys::dateToIso(d.faktDatum))
                                       : QVariant(d.faktDatum);
            openPosten.voegToe({d.debnr, d.faktnr, datum, omschrijving, geld(d.bedrInclBtw), kode,
                                geld(d.bedrVreemdeVal), koers, per});
            historieRegels.append(Historieregel{d.debnr, d.faktnr, datum, omschrijving,
                                                geld(d.bedrInclBtw), kode, geld(d.bedrVreemdeVal),
                                                koers, per});
            ++uit.openPosten;
        }
        openPosten.schrijf();
        historie.schrijf(historieRegels);
        historie.vergeet();
    });
    GrootboekSchrijver grootboek(db);
    perBlok<DoorbGbrRij>(db, b.grootboek, [&](const QList<DoorbGbrRij>& rijen) {
        QList<Grootboekmutatie> mutaties;
        mutaties.reserve(rijen.size());
        for (const DoorbGbrRij& g : rijen) {
            Grootboekmutatie& m = mutaties.emplace_back();
            m.rekeningnummer = g.rekeningnummer;
            m.boekstukdatum = g.faktdatum;
            m.boekstuknr = 0;
            m.dagboekkode = g.dagboekkode.value_or(0);
            m.boekjaar = g.boekjaar.value_or(0);
            m.periode = g.periode.value_or(0);
            m.bedragNL = g.bedrag;
            m.omschrijving = doorboekOmschrijving(g.omschrijving);
            m.aantal = g.aantal;
            m.boeksoort = g.dagboekSoort;
            m.type = g.type;
        }
        grootboek.schrijf(mutaties);
        grootboek.vergeet();
        uit.mutaties += int(mutaties.size());
    });
}

// The shared writers stop with the processing's closing line; the posting has its own.
QString eigenAfbreekMelding(const QString& melding)
{
    const QString staart = afbreekMelding(QString());
    if (melding.endsWith(staart))
        return doorboekAfbreekMelding(melding.left(melding.size() - staart.size()));
    return melding;
}

} // namespace

DoorboekUitkomst doorboeken(Database& db, const Doorboekbestanden& afgedrukt)
{
    DoorboekUitkomst uit;
    try {
        rix::db::Transaction t(db);
        // Take the transfer rows first (a row lock on the server), so a run that adds to one
        // of them waits for this posting and then finds it gone. SQLite's transaction holds
        // the whole file already.
        if (rix::db::Backend::onServer()) {
            db.Execute(QStringLiteral("UPDATE %1 SET Faktnr = Faktnr")
                           .arg(tabel(QStringLiteral("DoorbDeb"))));
            db.Execute(QStringLiteral("UPDATE %1 SET Volgnr = Volgnr")
                           .arg(tabel(QStringLiteral("DoorbGbr"))));
        }
        // rows added or removed anywhere; a changed row shows in its block
        if (aantalRijen(db, QStringLiteral("DoorbDeb")) != afgedrukt.aantalDebiteuren ||
            aantalRijen(db, QStringLiteral("DoorbGbr")) != afgedrukt.aantalGrootboek)
            throw DoorboekFout(gewijzigdMelding(), true);
        if (const QString ongeldig = ongeldigeBoekingenMelding(afgedrukt); !ongeldig.isEmpty())
            throw DoorboekFout(ongeldig, true);
        const QList<qint64> dubbel = dubbeleFakturen(db);
        if (!dubbel.isEmpty())
            throw DoorboekFout(dubbeleFaktuurMelding(dubbel), true);
        schrijf(db, afgedrukt, uit);
        t.Commit();
    } catch (const DoorboekFout&) {
        throw;
    } catch (const VerwerkFout& e) {
        throw DoorboekFout(eigenAfbreekMelding(e.melding()), false);
    } catch (const rix::db::DatabaseError& e) {
        throw DoorboekFout(doorboekAfbreekMelding(e.message()), false);
    }
    return uit;
}

} // namespace rix::processing

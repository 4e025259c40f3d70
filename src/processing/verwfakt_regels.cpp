#include "processing/verwfakt_regels.h"

#include "dialogs/factuurselectie.h"
#include "platform/db/errors.h"
#include "platform/sys/shared.h"

#include <QSet>
#include <limits>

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

} // namespace

Doorboekbestanden leesDoorboekbestanden(Database& db)
{
    Doorboekbestanden b;
    const QString id = Database::rowIdColumn();
    {
        Opdracht q(db,
                   QStringLiteral("SELECT %1, Faktnr, Debnr, FaktDatum, Omschrijving, ValutaKode, "
                                  "Koers, KoersPer, Naam, Woonplaats, BedrExclBtw, BtwL, BtwH, "
                                  "BedrInclBtw, BedrVreemdeVal FROM %2 ORDER BY Faktnr, Debnr")
                       .arg(id, tabel(QStringLiteral("DoorbDeb"))));
        for (rix::db::Statement& r = q.voerUit({}); r.next();) {
            DoorbDebRij d;
            d.rijId = r.value(0);
            d.faktnr = r.value(1).toInt();
            d.debnr = r.value(2).toInt();
            d.faktDatum = r.value(3);
            d.omschrijving = r.value(4);
            d.valutaKode = r.value(5);
            d.koers = r.value(6);
            d.koersPer = r.value(7);
            d.naam = r.value(8).toString();
            d.woonplaats = r.value(9).toString();
            d.bedrExclBtw = r.money(10);
            d.btwL = r.money(11);
            d.btwH = r.money(12);
            d.bedrInclBtw = r.money(13);
            d.bedrVreemdeVal = r.money(14);
            b.debiteuren.append(std::move(d));
        }
    }
    Opdracht q(db,
               QStringLiteral("SELECT %1, Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr, "
                              "Omschrijving, Dagboekkode, DagboekSoort, Aantal, Bedrag, Type "
                              "FROM %2 ORDER BY Rekeningnummer, Faktdatum, Periode, Boekjaar, "
                              "Volgnr")
                   .arg(id, tabel(QStringLiteral("DoorbGbr"))));
    for (rix::db::Statement& r = q.voerUit({}); r.next();) {
        DoorbGbrRij g;
        g.rijId = r.value(0);
        g.rekeningnummer = r.value(1).toString();
        g.faktdatum = r.value(2);
        g.periode = r.value(3);
        g.boekjaar = r.value(4);
        g.volgnr = r.value(5);
        g.omschrijving = r.value(6);
        g.dagboekkode = r.value(7);
        g.dagboekSoort = r.value(8);
        g.aantal = r.value(9);
        g.bedrag = r.money(10);
        g.type = r.value(11).toString();
        b.grootboek.append(std::move(g));
    }
    return b;
}

QString dubbeleFaktuurMelding(const QList<int>& faktnrs)
{
    QStringList regels;
    for (int f : faktnrs)
        regels << QStringLiteral("Faktuurkode %1 komt al een keer voor in debiteur openstaande "
                                 "posten!")
                      .arg(f);
    regels << QStringLiteral("Er is niets doorgeboekt.");
    return regels.join(QLatin1Char('\r'));
}

QString ongeldigeBoekingenMelding(const Doorboekbestanden& b)
{
    auto datum = [](const QVariant& v) { return !v.isNull() && v.toDate().isValid(); };
    auto geheel = [](const QVariant& v, int van, int tot) {
        bool ok = false;
        const int n = v.toInt(&ok);
        return !v.isNull() && ok && n >= van && n <= tot;
    };
    // an empty field reads as empty on either engine (a server's null integer would read "0")
    auto tekst = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    QStringList regels;
    for (const DoorbDebRij& d : b.debiteuren)
        if (!datum(d.faktDatum))
            regels << QStringLiteral("Faktuur %1 van debiteur %2: geen geldige factuurdatum")
                          .arg(d.faktnr)
                          .arg(d.debnr);
    for (const DoorbGbrRij& g : b.grootboek) {
        QStringList fout;
        if (!geheel(g.boekjaar, 1, 9999))
            fout << QStringLiteral("boekjaar \"%1\"").arg(tekst(g.boekjaar));
        if (!geheel(g.dagboekkode, 1, std::numeric_limits<int>::max()))
            fout << QStringLiteral("dagboek \"%1\"").arg(tekst(g.dagboekkode));
        if (!geheel(g.periode, 1, rix::dialogs::HoogstePeriode))
            fout << QStringLiteral("periode \"%1\"").arg(tekst(g.periode));
        if (!datum(g.faktdatum))
            fout << QStringLiteral("geen geldige datum");
        if (!fout.isEmpty())
            regels << QStringLiteral("Rekening %1: ").arg(g.rekeningnummer.trimmed()) +
                          fout.join(QStringLiteral(", "));
    }
    if (regels.isEmpty())
        return {};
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

QVariant doorboekOmschrijving(const QVariant& omschrijving)
{
    return gevuld(omschrijving) ? omschrijving : QVariant(QStringLiteral("Fakturering"));
}

namespace
{

// The invoice numbers that may not be posted, each once in table order: already an open item
// of any debtor, or on two transfer rows.
QList<int> dubbeleFakturen(Database& db, const QList<DoorbDebRij>& rijen)
{
    QSet<int> inDebop;
    {
        Opdracht q(db, QStringLiteral("SELECT DISTINCT o.DmFaktnr FROM %1 o WHERE o.DmFaktnr IN "
                                      "(SELECT d.Faktnr FROM %2 d)")
                           .arg(tabel(QStringLiteral("Debop")), tabel(QStringLiteral("DoorbDeb"))));
        for (rix::db::Statement& r = q.voerUit({}); r.next();)
            inDebop.insert(r.value(0).toInt());
    }
    QHash<int, int> aantal;
    for (const DoorbDebRij& d : rijen)
        ++aantal[d.faktnr];
    QList<int> dubbel;
    QSet<int> gemeld;
    for (const DoorbDebRij& d : rijen)
        if ((inDebop.contains(d.faktnr) || aantal.value(d.faktnr) > 1) &&
            !gemeld.contains(d.faktnr)) {
            gemeld.insert(d.faktnr);
            dubbel << d.faktnr;
        }
    return dubbel;
}

// Deletes exactly these rows, a few hundred per statement; one that is gone means the table
// changed under the posting.
void wisRijen(Database& db, const QString& tabelNaam, const QVariantList& ids)
{
    constexpr int Per = 200;
    for (int begin = 0; begin < ids.size(); begin += Per) {
        const QVariantList deel = ids.mid(begin, Per);
        QStringList vragen;
        for (int i = 0; i < deel.size(); ++i)
            vragen << QStringLiteral("?");
        const int weg = db.Execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                .arg(tabel(tabelNaam), Database::rowIdColumn(), vragen.join(QLatin1Char(','))),
            deel);
        if (weg != deel.size())
            throw DoorboekFout(gewijzigdMelding(), true);
    }
}

void schrijf(Database& db, const Doorboekbestanden& b, DoorboekUitkomst& uit)
{
    Opdracht openPost(
        db,
        QStringLiteral("INSERT INTO %1 (DmDebnr, DmFaktnr, DmFaktdat, DmOmschr, DmBedr, "
                       "DmValKode, DmValBedr, DmValKoers, DmValPer) VALUES (?, ?, ?, "
                       "?, ?, ?, ?, ?, ?)")
            .arg(tabel(QStringLiteral("Debop"))),
        QStringLiteral("Debop"));
    HistorieSchrijver historie(db, HistorieSchrijver::Debiteur);
    for (const DoorbDebRij& d : b.debiteuren) {
        const QVariant omschrijving = doorboekOmschrijving(d.omschrijving);
        // the unit of the rate as a whole number, halves to the even one
        const QVariant per =
            d.koersPer.isNull()
                ? QVariant()
                : QVariant(qlonglong(rix::sys::RoundToInt64(d.koersPer.toDouble())));
        openPost.voerUit({d.debnr, d.faktnr, d.faktDatum, omschrijving, geld(d.bedrInclBtw),
                          d.valutaKode, geld(d.bedrVreemdeVal), d.koers, per});
        historie.schrijf(Historieregel{d.debnr, d.faktnr, d.faktDatum, omschrijving,
                                       geld(d.bedrInclBtw), d.valutaKode, geld(d.bedrVreemdeVal),
                                       d.koers, per});
        ++uit.openPosten;
    }
    GrootboekSchrijver grootboek(db);
    for (const DoorbGbrRij& g : b.grootboek) {
        Grootboekmutatie m;
        m.rekeningnummer = g.rekeningnummer;
        m.boekstukdatum = g.faktdatum.toDate();
        m.boekstuknr = 0;
        m.dagboekkode = g.dagboekkode.toInt();
        m.boekjaar = g.boekjaar.toInt();
        m.periode = g.periode.toInt();
        m.bedragNL = geld(g.bedrag);
        m.omschrijving = doorboekOmschrijving(g.omschrijving);
        m.aantal = g.aantal;
        m.boeksoort = g.dagboekSoort;
        m.type = g.type;
        grootboek.schrijf(m);
        ++uit.mutaties;
    }
    QVariantList deb, gbr;
    for (const DoorbDebRij& d : b.debiteuren)
        deb << d.rijId;
    for (const DoorbGbrRij& g : b.grootboek)
        gbr << g.rijId;
    wisRijen(db, QStringLiteral("DoorbDeb"), deb);
    wisRijen(db, QStringLiteral("DoorbGbr"), gbr);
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
        // of them waits for this posting and then finds it gone.
        db.Execute(
            QStringLiteral("UPDATE %1 SET Faktnr = Faktnr").arg(tabel(QStringLiteral("DoorbDeb"))));
        db.Execute(
            QStringLiteral("UPDATE %1 SET Volgnr = Volgnr").arg(tabel(QStringLiteral("DoorbGbr"))));
        if (!(leesDoorboekbestanden(db) == afgedrukt))
            throw DoorboekFout(gewijzigdMelding(), true);
        if (const QString ongeldig = ongeldigeBoekingenMelding(afgedrukt); !ongeldig.isEmpty())
            throw DoorboekFout(ongeldig, true);
        const QList<int> dubbel = dubbeleFakturen(db, afgedrukt.debiteuren);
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

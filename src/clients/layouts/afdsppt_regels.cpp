/*
 * Sums the savings points per debtor from current and historical headers and their lines, and
 * holds the typing and filling rules of the form. VulSpaarpunten adds everything up in memory
 * first, then makes TmpSpaar anew and writes one row per debtor in a single transaction.
 * SpaarpuntenIndex names the index for reading that table in the chosen order. DatumToetsRegel and
 * AlleVeldenIngevuld work on text alone and touch neither form nor database.
 */
#include "clients/layouts/afdsppt_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/money.h"

#include <QHash>

namespace rix::clients::layouts
{

using namespace rix::db;
using rix::sys::Money;

TableDef SpaarpuntenWerktabel()
{
    TableDef t{"TmpSpaar",
               {intField("DebiteurNummer", true), textField("DebiteurNaam", 40),
                textField("DebiteurAdres", 40), textField("DebiteurPostKode", 7),
                textField("DebiteurPlaats", 40), textField("DebiteurTelefoon", 20),
                moneyField("Spaartpunten")},
               {"DebiteurNummer"},
               {IndexDef{"naamidx", {"DebiteurNaam"}, true},
                IndexDef{"TotaalSpaarpuntenidx", {"Spaartpunten"}, true}}};
    t.workTable = true;
    return t;
}

// The names must match the indexes in SpaarpuntenWerktabel. Debtor number yields an empty name,
// because the key of the table already has that order.
QString SpaarpuntenIndex(SpaarpuntenVolgorde volgorde)
{
    switch (volgorde) {
    case SpaarpuntenVolgorde::Naam:
        return QStringLiteral("naamidx");
    case SpaarpuntenVolgorde::Spaarpunten:
        return QStringLiteral("TotaalSpaarpuntenidx");
    case SpaarpuntenVolgorde::Debiteurnummer:
        break;
    }
    return {};
}

namespace
{

QString naam(const QString& tabel)
{
    return Database::quoteName(Database::sqlTableName(tabel));
}

// What is kept per debtor until writing; adres holds its five values in the column order of the
// insert.
struct SpaarRij {
    QVariantList adres; // name, address, postcode, town, telephone
    Money punten;
};

} // namespace

void VulSpaarpunten(Database& db, const SpaarpuntenSelectie& s,
                    const std::function<void(int)>& totaal, const std::function<void()>& voortgang)
{
    const QVariantList periode{s.vanaf, s.totEnMet};
    // Counts the headers of both sources before any is read, so the caller knows the full length
    // of the progress at the start.
    if (totaal) {
        int n = 0;
        for (const char* kop : {"facthfd", "HFacthfd"})
            n += db.SelectValue(QStringLiteral("SELECT COUNT(*) AS Aantal FROM %1 WHERE "
                                               "Afleverdatum >= ? AND Afleverdatum <= ?")
                                    .arg(naam(QString::fromLatin1(kop))),
                                periode)
                     .toInt();
        totaal(n);
    }

    // Remembers the debtors in order of first appearance, since a QHash has no dependable order of
    // its own.
    QList<qint64> volgorde;
    QHash<qint64, SpaarRij> rijen;
    // Current orders come first, so a debtor found in both sources keeps the name and address of a
    // current header.
    const std::pair<const char*, const char*> bronnen[] = {{"facthfd", "factrgl"},
                                                           {"HFacthfd", "HFactrgl"}};
    for (const auto& [kop, regel] : bronnen) {
        // every header in the period with its lines, header by header in index order
        Statement q(db, QStringLiteral(
                            "SELECT h.Nummer, h.DebiteurNummer, h.DebiteurNaam, h.DebiteurAdres, "
                            "h.DebiteurPostKode, h.DebiteurPlaats, h.DebiteurTelefoon, r.Aantal, "
                            "r.SpaarPunten FROM %1 h LEFT JOIN %2 r ON r.Nummer = h.Nummer WHERE "
                            "h.Afleverdatum >= ? AND h.Afleverdatum <= ? ORDER BY h.Afleverdatum, "
                            "h.DebiteurNummer, h.Nummer, r.VolgNummer")
                            .arg(naam(QString::fromLatin1(kop)), naam(QString::fromLatin1(regel))));
        q.exec(periode);
        bool meer = q.next();
        // Each turn handles one header. The inner loop reads on until the number changes, so q
        // then already stands on the first line of the next header and meer tells whether there is
        // one. The sort on h.Nummer before r.VolgNummer keeps the lines of a header together.
        while (meer) {
            const qint64 nummer = q.value(0).toLongLong();
            const qint64 deb = q.value(1).toLongLong();
            QVariantList adres;
            for (int i = 2; i <= 6; ++i)
                adres << q.value(i);
            Money som;
            do {
                // A header without lines still gives one row through the left join, with NULL in
                // both columns; it adds nothing but is counted as read. A line of 3 pieces at 2.5
                // points adds 7.5.
                if (!q.value(7).isNull() && !q.value(8).isNull())
                    som += Money::fromDouble(q.value(7).toDouble()) *
                           Money::fromDouble(q.value(8).toDouble());
                meer = q.next();
            } while (meer && q.value(0).toLongLong() == nummer);
            if (voortgang)
                voortgang();
            // Stands after the progress call, so skipped headers count there too. Lines of +10 and
            // -10 in one header cancel out, and such a header does not create a row for its
            // debtor.
            if (deb < s.vanafDebiteur || deb > s.totEnMetDebiteur || som.isZero())
                continue;
            auto it = rijen.find(deb);
            if (it == rijen.end()) {
                rijen.insert(deb, {adres, som});
                volgorde << deb;
            } else {
                it->punten += som;
            }
        }
    }

    db.CreateWorkTable(SpaarpuntenWerktabel());
    Transaction t(db);
    Statement schrijf(db,
                      QStringLiteral("INSERT INTO TmpSpaar (DebiteurNummer, DebiteurNaam, "
                                     "DebiteurAdres, DebiteurPostKode, DebiteurPlaats, "
                                     "DebiteurTelefoon, Spaartpunten) VALUES (?, ?, ?, ?, ?, "
                                     "?, ?)"),
                      QStringLiteral("TmpSpaar"));
    for (qint64 deb : volgorde) {
        // Each number in volgorde was added together with its entry in rijen, so this lookup finds
        // an existing row.
        const SpaarRij& r = rijen[deb];
        // Debtor number, five address values and the points fill the seven marks in that order.
        schrijf.exec(QVariantList{deb} + r.adres + QVariantList{QVariant::fromValue(r.punten)});
    }
    t.Commit();
}

// Typing 120599 runs as follows: 1 and 2 are taken as they are, 0 turns "12" into "12-0", 5 is
// taken, 9 turns "12-05" into "12-05-9", and the last 9 is taken. The length alone decides; the
// day and month are not checked here.
DatumToets DatumToetsRegel(const QString& tekst, QChar toets)
{
    const bool cijfer = toets >= u'0' && toets <= u'9';
    if (toets == u'\b')
        return {DatumToetsActie::Standaard, {}};
    if (tekst.size() == 2 || tekst.size() == 5) {
        if (toets == u'-')
            return {DatumToetsActie::Standaard, {}};
        if (cijfer)
            return {DatumToetsActie::Vervangen, tekst + u'-' + toets};
        // The default action is Weigeren, so another key at these lengths is refused.
        return {};
    }
    return {cijfer ? DatumToetsActie::Standaard : DatumToetsActie::Weigeren, {}};
}

// An empty list counts as filled, as no text in it is blank.
bool AlleVeldenIngevuld(const QStringList& teksten)
{
    for (const QString& t : teksten)
        if (t.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace rix::clients::layouts

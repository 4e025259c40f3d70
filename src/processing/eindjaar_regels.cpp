/*
 * Checks the typed year-end entries and runs the closing of the ledger table gmmut. The checks
 * come first, since the run takes numbers and a date that are already converted. The run refuses a
 * chart with an unclassified account, empties TempGbr, and then counts, nets and deletes the
 * selected mutations in one transaction. When opening balances are wanted, the nets pass through
 * TempGbr, are read back in key order and go to GrootboekSchrijver. A database error within the
 * transaction leaves as VerwerkFout after a rollback.
 */
#include "processing/eindjaar_regels.h"

#include "platform/db/catalogue.h"
#include "platform/db/errors.h"
#include "platform/sys/formats.h"
#include "processing/verwbasis_regels.h"

#include <QHash>

using rix::db::Database;
using rix::sys::Money;

namespace rix::processing
{

// Stops at the first refusal, so the order of the tests is the order in which the user is sent
// back to the fields. A plain wipe needs only year and period; the other fields are looked at with
// balansFormeren on.
std::optional<EindeJaarWeigering> controleerInvoer(const EindeJaarInvoer& i)
{
    using W = EindeJaarWeigering;
    const auto leeg = [](const QString& t) { return t.trimmed().isEmpty(); };
    const auto getal = [](const QString& t) { return rix::sys::tryStrToInt(t.trimmed()); };
    if (leeg(i.jaar))
        return W{W::Jaar, QStringLiteral("U moet een jaar opgeven")};
    // The length is taken from the trimmed text: "24" is refused, " 2024 " passes.
    if (i.jaar.trimmed().size() < 3 || !getal(i.jaar))
        return W{W::Jaar, QStringLiteral("Jaar moet voluit worden opgegeven")};
    if (leeg(i.periode) || !getal(i.periode))
        return W{W::Periode, QStringLiteral("U moet een periode opgeven")};
    if (!i.balansFormeren)
        return std::nullopt;
    // A number alone is not enough: without a description beside it the account is refused as not
    // valid.
    if (leeg(i.rekeningnummer) || leeg(i.rekeningOmschrijving))
        return W{W::Rekeningnummer,
                 QStringLiteral("U moet een geldige balansrekeningnummer opgeven!")};
    if (leeg(i.balansjaar) || !getal(i.balansjaar))
        return W{W::Balansjaar, QStringLiteral("U moet het balansjaar opgeven!")};
    if (leeg(i.balansperiode) || !getal(i.balansperiode))
        return W{W::Balansperiode, QStringLiteral("U moet het balansperiode opgeven!")};
    if (leeg(i.datum))
        return W{W::Datum, QStringLiteral("U moet een datum opgeven!")};
    if (!rix::sys::tryStrToDate(i.datum.trimmed()))
        return W{W::Datum, QStringLiteral("Geef een geldige datum op! Vb.dd-mm-yyyy")};
    if (leeg(i.dagboekkode) || !getal(i.dagboekkode))
        return W{W::Dagboekkode, QStringLiteral("U moet een dagboekkode opgeven!")};
    return std::nullopt;
}

namespace
{

// Anders stands for a null, an empty and an unknown text alike; one such account keeps the run
// from starting.
enum class Soort { Balans, WinstVerlies, Anders };

// Apart from case and outer spaces the whole text must match: " balans " gives Balans,
// "Winst&Verlies" without its inner spaces gives Anders.
Soort soort(const QString& balanswinstverlies)
{
    const QString s = balanswinstverlies.trimmed();
    if (s.compare(QLatin1String("Balans"), Qt::CaseInsensitive) == 0)
        return Soort::Balans;
    if (s.compare(QLatin1String("Winst & Verlies"), Qt::CaseInsensitive) == 0)
        return Soort::WinstVerlies;
    return Soort::Anders;
}

} // namespace

// Reads no further than the first account that fails. An empty account table counts as classified.
bool rekeningenGeclassificeerd(Database& db)
{
    Opdracht q(
        db,
        QStringLiteral("SELECT Balanswinstverlies FROM %1").arg(tabel(QStringLiteral("Grtbkrk"))));
    rix::db::Statement& r = q.voerUit({});
    while (r.next())
        if (soort(r.value(0).toString()) == Soort::Anders)
            return false;
    return true;
}

QString nietGeclassificeerdMelding()
{
    return QStringLiteral("Balans/Winst-Verlies is niet overal ingevuld in het grootboekrekening "
                          "bestand!\rProgramma wordt afgebroken!");
}

// The table outlives a run on the same connection, so rows of an earlier run must go or they would
// be read back as openings. TempGbr has to be in the catalogue before the first call, as the
// definition found is dereferenced directly.
void leegWerktabel(Database& db)
{
    if (db.WorkTableExists(QStringLiteral("TempGbr")))
        db.Execute(QStringLiteral("DELETE FROM %1").arg(tabel(QStringLiteral("TempGbr"))));
    else
        db.CreateWorkTable(*rix::db::Catalogue::find(QStringLiteral("TempGbr")));
}

namespace
{

// The opening row of one balance account: the net, debit positive, and the analysis codes
// of its last mutation in key order.
struct Werkrij {
    QString rekening;
    Money saldo;
    // Held as QVariant so that a null code reaches TempGbr as null and not as zero.
    QVariant verdichtingsKode, kostenplaats, kostendrager;
};

// Shared by the count, the read and the delete, so that they pick the same rows. The markers take
// year, then period. With 2023 and 6, a mutation of 2022 period 6 is selected and one of 2022
// period 9 stays.
const QString Selectie = QStringLiteral("WHERE Boekjaar <= ? AND Periode <= ?");

} // namespace

// Without balansFormeren only the count and the delete take place, and geschreven and resultaat
// stay zero.
EindeJaarUitkomst eindejaarsRun(Database& db, const EindeJaarOpdracht& o,
                                const std::function<void(int, int)>& voortgang)
{
    const QVariantList selectie{o.jaar, o.periode};
    EindeJaarUitkomst uit;
    // an account counted nowhere would lose its mutations
    if (!rekeningenGeclassificeerd(db))
        throw VerwerkFout(nietGeclassificeerdMelding());
    // Still outside the transaction, so a failure here is only translated and needs no rollback.
    try {
        leegWerktabel(db);
    } catch (const rix::db::DatabaseError& e) {
        throw VerwerkFout(afbreekMelding(e.message()));
    }
    // one snapshot: the selection it nets is the selection it deletes (on the server a
    // mutation committed meanwhile stays for a later run instead of going un-netted)
    db.StartTransaction(rix::db::Isolation::Snapshot);
    try {
        // Serves both as the total for the progress and as the reported number of deleted rows;
        // the delete's own outcome is not asked for.
        uit.verwijderd =
            db.SelectValue(
                  QStringLiteral("SELECT COUNT(*) FROM %1 ").arg(tabel(QStringLiteral("gmmut"))) +
                      Selectie,
                  selectie)
                .toInt();
        if (voortgang)
            voortgang(uit.verwijderd, 0);

        QList<Werkrij> werk; // in the order the accounts first appear (key order)
        if (o.balansFormeren) {
            // The chart is held in memory, so a mutation is classified without a query of its own.
            // The inner block ends this statement before the ledger is read.
            QHash<QString, Soort> rekeningen;
            {
                Opdracht q(db, QStringLiteral("SELECT RekeningNummer, Balanswinstverlies FROM %1")
                                   .arg(tabel(QStringLiteral("Grtbkrk"))));
                rix::db::Statement& r = q.voerUit({});
                while (r.next())
                    rekeningen.insert(r.value(0).toString(), soort(r.value(1).toString()));
            }
            // Account number to index in werk; an index stays right when the list grows and moves
            // its rows.
            QHash<QString, int> rijVan;
            // The sort within an account decides which analysis codes remain, as the loop keeps
            // those of the last row it meets.
            Opdracht q(db, QStringLiteral("SELECT Rekeningnummer, BedragNL, Type, "
                                          "VerdichtingsKode, Kostenplaats, Kostendrager FROM %1 ")
                                   .arg(tabel(QStringLiteral("gmmut"))) +
                               Selectie +
                               QStringLiteral(" ORDER BY Rekeningnummer, Boekstukdatum, "
                                              "Boekstuknr, Volgnr"));
            rix::db::Statement& r = q.voerUit(selectie);
            int gedaan = 0;
            while (r.next()) {
                const QString rekening = r.value(0).toString();
                Money b = r.money(1);
                // Any type other than exactly "D" is taken as credit. D 100.00 and C 30.00 on one
                // account net to 70.00.
                if (r.value(2).toString() != QLatin1String("D"))
                    b = -b;
                // an account that no longer exists counts towards the result
                if (rekeningen.value(rekening, Soort::WinstVerlies) != Soort::Balans) {
                    // A profit comes out negative: revenue C 500.00 and costs D 320.00 give
                    // -180.00.
                    uit.resultaat += b;
                } else {
                    auto it = rijVan.find(rekening);
                    if (it == rijVan.end()) {
                        // The size before the append is the index of the row appended next, so
                        // these two steps keep their order.
                        it = rijVan.insert(rekening, int(werk.size()));
                        werk.append(Werkrij{rekening, {}, {}, {}, {}});
                    }
                    Werkrij& w = werk[*it];
                    w.saldo += b;
                    // Overwritten at each mutation, also by a null, so the codes come from one and
                    // the same mutation.
                    w.verdichtingsKode = r.value(3);
                    w.kostenplaats = r.value(4);
                    w.kostendrager = r.value(5);
                }
                // With 2500 rows this reports at 1000, 2000 and 2500.
                if (voortgang && (++gedaan % 1000 == 0 || gedaan == uit.verwijderd))
                    voortgang(uit.verwijderd, gedaan);
            }
        }

        // Has to stand after the netting, which reads these rows, and before the openings are
        // written: their year and period may fall within the selection, and they would be deleted
        // too.
        db.Execute(QStringLiteral("DELETE FROM %1 ").arg(tabel(QStringLiteral("gmmut"))) + Selectie,
                   selectie);

        if (o.balansFormeren) {
            const QString datum = o.datum.toString(Qt::ISODate);
            // Boekstuknr and Aantal are fixed at 0 in the text; the markers are filled by
            // position, so columns and values must change together.
            Opdracht werkrij(
                db, QStringLiteral("INSERT INTO %1 (Rekeningnummer, Boekstukdatum, Boekstuknr, "
                                   "Volgnr, Dagboekkode, Boekjaar, Periode, BedragNL, "
                                   "Omschrijving, Aantal, VerdichtingsKode, Kostenplaats, "
                                   "Kostendrager, Boeksoort, Type) VALUES (?, ?, 0, ?, ?, ?, ?, ?, "
                                   "?, 0, ?, ?, ?, ?, ?)")
                        .arg(tabel(QStringLiteral("TempGbr"))));
            // A net of -180.00 is stored as 180.00 with "C". A net of zero goes in as "D" and is
            // left out when the rows are read back.
            const auto schrijfWerkrij = [&](const QString& rekening, int volgnr, Money saldo,
                                            const QString& omschrijving, const QVariant& vk,
                                            const QVariant& kpl, const QVariant& kdr) {
                // never negative: the side tells which way it stands
                werkrij.voerUit({rekening, datum, volgnr, o.dagboekkode, o.balansjaar,
                                 o.balansperiode, (saldo < Money() ? -saldo : saldo).toDouble(),
                                 omschrijving, vk, kpl, kdr, o.boeksoort,
                                 saldo < Money() ? QStringLiteral("C") : QStringLiteral("D")});
            };
            // Tells whether the result account already has a balance row. That row has Volgnr 0,
            // so the result row then takes 1, as the two agree in account, date and document
            // number.
            bool eigenRij = false;
            for (const Werkrij& w : werk) {
                schrijfWerkrij(w.rekening, 0, w.saldo, QStringLiteral("Balans"), w.verdichtingsKode,
                               w.kostenplaats, w.kostendrager);
                eigenRij = eigenRij || w.rekening == o.resultaatrekening;
            }
            // Judged in whole cents: a result of 0.00 gives no row.
            if (uit.resultaat.rounded(2) != Money())
                schrijfWerkrij(o.resultaatrekening, eigenRij ? 1 : 0, uit.resultaat,
                               QStringLiteral("Saldo W- en V"), 0, 0, 0);

            GrootboekSchrijver gmmut(db);
            Opdracht lees(db, QStringLiteral("SELECT Rekeningnummer, Boekstuknr, Dagboekkode, "
                                             "Boekjaar, Periode, BedragNL, Omschrijving, Aantal, "
                                             "VerdichtingsKode, Kostenplaats, Kostendrager, "
                                             "Boeksoort, Type FROM %1 ORDER BY Rekeningnummer, "
                                             "Boekstukdatum, Boekstuknr, Volgnr")
                                  .arg(tabel(QStringLiteral("TempGbr"))));
            // read whole before the writes run on the connection: on the server a statement
            // that runs meanwhile would end this one after its first row
            QList<Grootboekmutatie> openingen;
            for (rix::db::Statement& r = lees.voerUit({}); r.next();) {
                // An account with D 50.00 and C 50.00 gets no opening and is not counted in
                // geschreven.
                if (r.money(5).rounded(2) == Money())
                    continue;
                Grootboekmutatie m;
                m.rekeningnummer = r.value(0).toString();
                // Taken from the order, so the date text in TempGbr need not be parsed back.
                // Volgnr is not taken over either; it only sorts the rows.
                m.boekstukdatum = o.datum;
                m.boekstuknr = r.value(1).toLongLong();
                m.dagboekkode = r.value(2).toInt();
                m.boekjaar = r.value(3).toInt();
                m.periode = r.value(4).toInt();
                m.bedragNL = r.value(5).isNull() ? std::nullopt : std::optional<Money>(r.money(5));
                m.omschrijving = tekstOfLeeg(r.value(6));
                m.aantal = getalOfLeeg(r.value(7));
                m.verdichtingsKode = geheelOfLeeg(r.value(8));
                m.kostenplaats = geheelOfLeeg(r.value(9));
                m.kostendrager = geheelOfLeeg(r.value(10));
                m.boeksoort = tekstOfLeeg(r.value(11));
                m.type = r.value(12).toString();
                openingen.append(std::move(m));
            }
            lees.finish();
            gmmut.schrijf(openingen);
            uit.geschreven += int(openingen.size());
        }
        db.Commit();
        // Comes after the commit, so a full bar means the work is stored. For a wipe this is the
        // only report after the one at zero.
        if (voortgang)
            voortgang(uit.verwijderd, uit.verwijderd);
    } catch (const rix::db::DatabaseError& e) {
        db.Rollback();
        throw VerwerkFout(afbreekMelding(e.message()));
    } catch (...) {
        // Other exceptions, such as one thrown by voortgang during the netting, go on unchanged
        // once the transaction is undone.
        db.Rollback();
        throw;
    }
    return uit;
}

} // namespace rix::processing

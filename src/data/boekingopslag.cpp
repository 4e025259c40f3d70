#include "data/boekingopslag.h"

#include "data/bow.h"
#include "data/hoofddm.h"
#include "data/journaalteller.h"
#include "data/verwijdercontrole.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"

#include <QSet>

#include <algorithm>

namespace rix::data
{

using rix::db::DataSet;
using rix::db::Table;

Table& BoekingOpslag::Hoofd(InvoerLid lid) const
{
    switch (lid) {
    case InvoerLid::Memoriaal:
        return *dm_.InboekenMemhoofdtabel;
    case InvoerLid::Algemeen:
        return *dm_.InboekenAlgemeenhoofdtabel;
    case InvoerLid::Verkoop:
        return *dm_.Inboekenverkoophoofdtabel;
    case InvoerLid::Inkoop:
        break;
    }
    return *dm_.Inboekeninkoophoofdtabel;
}

Table& BoekingOpslag::Regels(InvoerLid lid) const
{
    switch (lid) {
    case InvoerLid::Memoriaal:
        return *dm_.InboekenMemRegeltabel;
    case InvoerLid::Algemeen:
        return *dm_.InboekenAlgemeenRegeltabel;
    case InvoerLid::Verkoop:
        return *dm_.InboekenverkoopRegeltabel;
    case InvoerLid::Inkoop:
        break;
    }
    return *dm_.InboekeninkoopRegeltabel;
}

Table& BoekingOpslag::Batch(InvoerLid lid) const
{
    switch (lid) {
    case InvoerLid::Memoriaal:
        return *dm_.InbMemperdagboektabel;
    case InvoerLid::Algemeen:
        return *dm_.InbAlgemeenperdagboektabel;
    case InvoerLid::Verkoop:
        return *dm_.Inbverkperdagboektabel;
    case InvoerLid::Inkoop:
        break;
    }
    return *dm_.Inbinkperdagboektabel;
}

QString BoekingOpslag::VerwerktTekst(const QString& boeking)
{
    return QStringLiteral("Boeking %1 bestaat niet meer: een ander werkstation heeft haar "
                          "verwerkt of verwijderd.\rEr is niets opgeslagen.")
        .arg(boeking);
}

QString BoekingOpslag::GewijzigdTekst(const QString& boeking)
{
    return QStringLiteral("Boeking %1 is intussen op een ander werkstation gewijzigd.\rEr is "
                          "niets opgeslagen; de boeking wordt opnieuw getoond.")
        .arg(boeking);
}

QString BoekingOpslag::naam(const QVariantList& sleutel)
{
    return QStringLiteral("%4 (dagboek %1, boekjaar %2, periode %3)")
        .arg(sleutel.value(0).toString(), sleutel.value(1).toString(), sleutel.value(2).toString(),
             sleutel.value(3).toString());
}

namespace
{

const QString SleutelVoorwaarde =
    QStringLiteral("Dagboekkode = ? AND Boekjaar = ? AND Periode = ? AND %1 = ?");

QString sqlNaam(const Table& t)
{
    return rix::db::Database::sqlTableName(t.TableName());
}

// Every row a statement gives, every column, as read: kept and compared as values, not
// turned into text (a 1,000-line booking holds tens of thousands of them).
void alleRijen(rix::db::Statement& s, const QVariantList& binds, std::vector<QVariant>& uit)
{
    for (s.exec(binds); s.next();)
        for (int i = 0, n = s.columnCount(); i < n; ++i)
            uit.push_back(s.value(i));
    s.finish();
}

// The same stored value: both empty, or equal (a value read in another type as the same text).
bool zelfdeWaarde(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.metaType() == b.metaType())
        return a == b;
    return a.toString() == b.toString();
}

bool zelfdeInhoud(const std::vector<QVariant>& a, const std::vector<QVariant>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), zelfdeWaarde);
}

} // namespace

std::vector<QVariant> BoekingOpslag::inhoud(InvoerLid lid, const QVariantList& sleutel) const
{
    const LidVelden& v = VeldenVan(lid);
    rix::db::Database& db = *dm_.RixDatabase;
    const QString voorwaarde = SleutelVoorwaarde.arg(QString::fromLatin1(v.nummer));
    const QString hoofd = sqlNaam(Hoofd(lid)), regels = sqlNaam(Regels(lid));
    rix::db::Statement kop(db, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(hoofd, voorwaarde),
                           hoofd);
    std::vector<QVariant> uit;
    alleRijen(kop, sleutel, uit);
    if (uit.empty())
        return uit;
    rix::db::Statement lijnen(db,
                              QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                                  .arg(regels, voorwaarde, QString::fromLatin1(v.volgnr)),
                              regels);
    alleRijen(lijnen, sleutel, uit);
    return uit;
}

void BoekingOpslag::BeginWijzigen(InvoerLid lid)
{
    houdVast(lid, true);
}

void BoekingOpslag::houdVast(InvoerLid lid, bool herlees, bool metInhoud)
{
    Table& hoofd = Hoofd(lid);
    if (!hoofd.Active() || hoofd.IsEmpty() ||
        hoofd.GetUpdateStatus() == rix::db::UpdateStatus::Inserted)
        return; // nothing stored to hold
    const QVariantList sleutel = boekingSleutel(lid);
    Gelezen& g = gelezen_[int(lid)];
    if (g.actief) {
        if (g.sleutel == sleutel)
            return;
        Vrijgeven(lid);
    }
    rix::db::Database& db = *dm_.RixDatabase;
    const QString tabel = sqlNaam(hoofd);
    const QString voorwaarde = SleutelVoorwaarde.arg(QString::fromLatin1(VeldenVan(lid).nummer));
    const QVariant rij =
        db.SelectValue(QStringLiteral("SELECT %1 AS rij FROM %2 WHERE %3")
                           .arg(rix::db::Database::rowIdColumn(), tabel, voorwaarde),
                       sleutel);
    if (rij.isNull())
        throw BoekingVerouderd(VerwerktTekst(naam(sleutel)), true);
    db.LockRow(tabel, rij.toLongLong());
    try {
        // a transaction of its own reads what is stored now, past the cursors still open
        rix::db::Transaction lezen(db);
        g.stand = db.ChangeStamp();
        g.verbinding = db.ConnectionNumber();
        g.inhoud = metInhoud ? inhoud(lid, sleutel) : std::vector<QVariant>();
        g.metInhoud = metInhoud;
        if (metInhoud && g.inhoud.empty())
            throw BoekingVerouderd(VerwerktTekst(naam(sleutel)), true);
        if (IsFaktuurLid(lid))
            g.faktuurnummer = db.SelectValue(
                QStringLiteral("SELECT Faktuurnummer FROM %1 WHERE %2").arg(tabel, voorwaarde),
                sleutel);
        // the change starts from the booking as it is stored now
        const bool niksOpen = !hoofd.UpdatesPending() &&
                              (!Regels(lid).Active() || !Regels(lid).UpdatesPending()) &&
                              (IsFaktuurLid(lid) || !dm_.Bow().WijzigingenOpen());
        if (niksOpen) {
            hoofd.Refresh();
            if (herlees && Regels(lid).Active())
                Regels(lid).Refresh();
            if (herlees && !IsFaktuurLid(lid))
                for (Table* t : {dm_.BowCredTable, dm_.BowDebTable})
                    if (t->Active())
                        t->Refresh();
        }
        lezen.Commit();
    } catch (...) {
        db.UnlockRow(tabel, rij.toLongLong());
        throw;
    }
    g.actief = true;
    g.tabel = tabel;
    g.rij = rij.toLongLong();
    g.sleutel = sleutel;
}

void BoekingOpslag::Vrijgeven(InvoerLid lid)
{
    Gelezen& g = gelezen_[int(lid)];
    if (!g.actief)
        return;
    g.actief = false;
    if (dm_.RixDatabase->Connected())
        dm_.RixDatabase->UnlockRow(g.tabel, g.rij);
}

BoekingOpslag::Controle BoekingOpslag::controle(InvoerLid lid, bool verwijderen) const
{
    Controle c;
    c.verwijderen = verwijderen;
    const Gelezen& g = gelezen_[int(lid)];
    Table& hoofd = Hoofd(lid);
    bool ingevoegd = false;
    hoofd.ForEachChange([&](rix::db::UpdateStatus s, const auto&, const auto&) {
        ingevoegd = ingevoegd || s == rix::db::UpdateStatus::Inserted;
    });
    c.nieuw = ingevoegd && !g.actief;
    if (g.actief)
        c.sleutel = g.sleutel;
    else if (hoofd.Active() && !hoofd.IsEmpty())
        c.sleutel = boekingSleutel(lid);
    if (IsFaktuurLid(lid) && hoofd.Active() && !hoofd.IsEmpty())
        c.faktuurnummer = hoofd.FieldByName(QStringLiteral("Faktuurnummer"))->AsInteger();
    return c;
}

// A new booking's number may already stand in the history: another workstation saved a
// booking under the same proposal and processing moved it there, which freed the key here. The
// batch row held first keeps processing of this period out until the save commits.
void BoekingOpslag::weigerNummerInHistorie(InvoerLid lid, const QVariantList& sleutel)
{
    if (sleutel.size() != 4)
        return;
    rix::db::Database& db = *dm_.RixDatabase;
    const QString historie =
        IsFaktuurLid(lid) ? QStringLiteral("HmHfVkIk") : QStringLiteral("HmHFbkmg");
    bool& bestaat = historieBestaat_[int(lid)];
    if (!bestaat && !(bestaat = db.TableExists(historie)))
        return;
    const QVariant bezet = db.SelectValue(
        QStringLiteral("SELECT 1 AS n FROM %1 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                       "Periode = ? AND %2 = ? LIMIT 1")
            .arg(rix::db::Database::sqlTableName(historie),
                 QString::fromLatin1(VeldenVan(lid).nummer)),
        sleutel);
    if (!bezet.isNull())
        throw rix::db::KeyViolationError(historie);
}

bool BoekingOpslag::controleer(InvoerLid lid, Controle& c)
{
    if (c.gedaan || c.sleutel.isEmpty())
        return false;
    c.gedaan = true;
    rix::db::Database& db = *dm_.RixDatabase;
    const Gelezen& g = gelezen_[int(lid)];
    const QString tabel = sqlNaam(Hoofd(lid));
    const QString voorwaarde = SleutelVoorwaarde.arg(QString::fromLatin1(VeldenVan(lid).nummer));
    // A lock that went with a broken server connection is taken again (held elsewhere now:
    // RecordLockedError); what another workstation changed meanwhile the check below refuses.
    if (g.actief && db.LockLost(g.tabel, g.rij))
        db.LockRow(g.tabel, g.rij);
    if (!c.nieuw) {
        // SQLite's transaction holds the file's write lock from its start: the stamp taken
        // with the read, still the same now on the same connection, says nothing was written
        // since, so the booking is as read without reading it again (a server's transaction
        // lets others commit until it writes)
        const bool ongewijzigd = g.actief && g.stand && !rix::db::Backend::onServer() &&
                                 db.ConnectionNumber() == g.verbinding &&
                                 db.ChangeStamp() == g.stand;
        // the header's row first: on a server the processing of this booking waits for us
        if (db.Execute(QStringLiteral("UPDATE %1 SET Dagboekkode = Dagboekkode WHERE %2")
                           .arg(tabel, voorwaarde),
                       c.sleutel) == 0)
            throw BoekingVerouderd(VerwerktTekst(naam(c.sleutel)), true);
        if (g.actief && g.metInhoud && !ongewijzigd &&
            !zelfdeInhoud(inhoud(lid, c.sleutel), g.inhoud))
            throw BoekingVerouderd(GewijzigdTekst(naam(c.sleutel)), false);
    }
    if (c.verwijderen)
        return false;
    // the batch row: processing removes it once its period is empty, and takes it (its
    // row lock) before it looks; holding it here keeps the two apart
    const QVariantList periode = c.sleutel.mid(0, 3);
    const QString batch = sqlNaam(Batch(lid));
    const QString batchVoorwaarde =
        QStringLiteral("Dagboekkode = ? AND Boekjaar = ? AND Periode = ?");
    for (int poging = 0; poging < 3; ++poging) {
        if (db.Execute(QStringLiteral("UPDATE %1 SET Dagboekkode = Dagboekkode WHERE %2")
                           .arg(batch, batchVoorwaarde),
                       periode) > 0)
            break;
        if (db.Execute(QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode) VALUES "
                                      "(?, ?, ?) ON CONFLICT DO NOTHING")
                           .arg(batch),
                       periode) > 0)
            break;
    }
    if (c.nieuw)
        weigerNummerInHistorie(lid, c.sleutel);
    if (!IsFaktuurLid(lid) || c.faktuurnummer <= 0)
        return false;
    // an automatic invoice number: the journal's row serialises the saves of its invoices
    const int dagboek = c.sleutel.value(0).toInt();
    if (db.Execute(QStringLiteral("UPDATE dagbkn SET LaatsteFaktuurnummer = LaatsteFaktuurnummer "
                                  "WHERE Kode = ? AND AutoFaktnummer <> 0"),
                   {dagboek}) == 0)
        return false;
    const bool eigen = !c.nieuw && g.actief && g.faktuurnummer.toInt() == c.faktuurnummer;
    if (!eigen) {
        const QVariant bezet = db.SelectValue(
            QStringLiteral("SELECT 1 AS n FROM %1 WHERE Dagboekkode = ? AND Faktuurnummer = ? "
                           "AND NOT (Boekjaar = ? AND Periode = ? AND Mutatienr = ?) LIMIT 1")
                .arg(tabel),
            {dagboek, c.faktuurnummer, c.sleutel.value(1), c.sleutel.value(2), c.sleutel.value(3)});
        if (!bezet.isNull())
            throw FaktuurnummerBezet();
    }
    return true;
}

void BoekingOpslag::controleerStam(InvoerLid lid)
{
    Table& hoofd = Hoofd(lid);
    if (!hoofd.Active() || hoofd.IsEmpty())
        return;
    // What the booking names as it is written now, each held for this transaction: a delete
    // of it on another workstation waits for the commit (and then finds it in use), or went
    // first and the booking is refused.
    struct Naam {
        Table* tabel;
        const char* veld;
        const char* stam;
        const char* sleutel;
        const char* soort;
        bool zonderRelatie = false; // only lines that name no relation
    };
    Table& regels = Regels(lid);
    QList<Naam> namen;
    if (lid == InvoerLid::Verkoop)
        namen << Naam{&hoofd, "Debiteurnummer", "Debprs", "DebiteurNummer", "Debiteur"};
    if (lid == InvoerLid::Inkoop)
        namen << Naam{&hoofd, "Crediteurnummer", "Credprs", "CrediteurNummer", "Crediteur"};
    // a relation line's account is the relation's counter account, not one the user named
    namen << Naam{&regels,          "RekeningNummer",    "Grtbkrk",
                  "RekeningNummer", "Grootboekrekening", !IsFaktuurLid(lid)}
          << Naam{&regels, "BTWKode", "Btwcd", "Kode", "BTW-kode"};
    if (!IsFaktuurLid(lid))
        namen << Naam{&regels, "Debnr", "Debprs", "DebiteurNummer", "Debiteur"}
              << Naam{&regels, "Crednr", "Credprs", "CrediteurNummer", "Crediteur"};
    rix::db::Database& db = *dm_.RixDatabase;
    const QVariantList sleutel = boekingSleutel(lid);
    const QString voorwaarde = SleutelVoorwaarde.arg(QString::fromLatin1(VeldenVan(lid).nummer));
    for (const Naam& n : namen) {
        if (!n.tabel->Active() || !n.tabel->FindField(QLatin1String(n.veld)))
            continue;
        QVariantList waarden;
        {
            rix::db::Statement q(db,
                                 QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 AND %1 IS "
                                                "NOT NULL%4")
                                     .arg(QLatin1String(n.veld), sqlNaam(*n.tabel), voorwaarde,
                                          n.zonderRelatie
                                              ? QStringLiteral(" AND COALESCE(Debnr, 0) = 0 AND "
                                                               "COALESCE(Crednr, 0) = 0")
                                              : QString()),
                                 sqlNaam(*n.tabel));
            for (q.exec(sleutel); q.next();)
                if (!q.value(0).toString().trimmed().isEmpty() && q.value(0).toString() != u"0")
                    waarden << q.value(0);
            q.finish();
        }
        for (const QVariant& w : waarden)
            if (!VerwijderControle::HoudVast(db, QLatin1String(n.stam), QLatin1String(n.sleutel),
                                             w))
                throw StamVerwijderd(
                    VerwijderControle::VerwijderdTekst(QLatin1String(n.soort), w.toString()));
    }
}

QList<DataSet*> BoekingOpslag::wijzigingen(InvoerLid lid) const
{
    QList<DataSet*> uit;
    if (IsFaktuurLid(lid)) {
        const Koppelingen& k = Bonnen[lid == InvoerLid::Verkoop ? 0 : 1];
        if (k.wijzigingen)
            uit << k.wijzigingen();
    } else {
        uit << dm_.BowCredTable << dm_.BowDebTable;
    }
    uit << &Regels(lid) << &Hoofd(lid);
    // a closed component has nothing cached
    uit.removeIf([](DataSet* d) { return !d->Active(); });
    return uit;
}

void BoekingOpslag::schrijf(InvoerLid lid, Controle& c)
{
    const Koppelingen* k = IsFaktuurLid(lid) ? &Bonnen[lid == InvoerLid::Verkoop ? 0 : 1] : nullptr;
    if (k && k->voor)
        k->voor();
    try {
        rix::db::Database& db = *dm_.RixDatabase;
        rix::db::Transaction t(db);
        const bool teller = controleer(lid, c);
        db.ApplyUpdatesInTransaction(wijzigingen(lid)); // t undoes them on a failure
        if (teller)
            JournaalTeller::VolgFaktuurnummers(db, c.sleutel.value(0).toInt(), sqlNaam(Hoofd(lid)));
        if (!c.verwijderen)
            controleerStam(lid);
        // the booking counter moves before the commit, with the batch row held: processing
        // (which takes that period) cannot move the booking to the history in between and
        // leave the counter behind a number it then proposes again
        if (!c.verwijderen && c.periode.size() == 3)
            JournaalTeller::VolgBoekingnummers(db, c.periode.value(0).toInt(),
                                               c.periode.value(1).toInt(),
                                               c.periode.value(2).toInt(), sqlNaam(Hoofd(lid)),
                                               QString::fromLatin1(VeldenVan(lid).nummer));
        t.Commit();
    } catch (...) {
        if (k && k->na)
            k->na(false);
        throw;
    }
    if (k && k->na)
        k->na(true);
}

QString BoekingOpslag::Opslaan(InvoerLid lid)
{
    Table& regels = Regels(lid);
    Table& hoofd = Hoofd(lid);
    if (regels.Active())
        regels.CheckBrowseMode();
    hoofd.CheckBrowseMode();
    const int dagboek = hoofd.FieldByName(QStringLiteral("Dagboekkode"))->AsInteger();
    Controle c = controle(lid, false);
    c.periode = {dagboek, hoofd.FieldByName(QStringLiteral("Boekjaar"))->AsInteger(),
                 hoofd.FieldByName(QStringLiteral("Periode"))->AsInteger()};
    try {
        schrijf(lid, c);
    } catch (const FaktuurnummerBezet&) {
        // the counter stands past the numbers in use, so the next proposal is free
        JournaalTeller::VolgFaktuurnummers(*dm_.RixDatabase, dagboek, sqlNaam(hoofd));
        throw;
    }
    Vrijgeven(lid);
    return {};
}

void BoekingOpslag::Verwijderen(InvoerLid lid)
{
    Regels(lid).CheckBrowseMode();
    // a stored booking goes by its key and its rows in transit are read afresh after it, so
    // its lines and those rows are not read again before; held only now, the booking is not
    // read for a comparison: under the lock nobody else changes it before the delete, and the
    // delete's transaction finds the header still stored or refuses (processed meanwhile)
    houdVast(lid, !opSleutel(lid), false);
    try {
        verwijder(lid);
    } catch (...) {
        Vrijgeven(lid);
        throw;
    }
    Vrijgeven(lid);
}

void BoekingOpslag::verwijder(InvoerLid lid)
{
    Table& regels = Regels(lid);
    Table& hoofd = Hoofd(lid);
    Controle c = controle(lid, true);
    if (opSleutel(lid)) {
        verwijderOpgeslagen(lid, c);
        return;
    }
    const bool oud = dm_.BoekingVerwijderen;
    dm_.BoekingVerwijderen = true; // no renumbering of lines that all go
    try {
        if (!IsFaktuurLid(lid)) {
            // the rows in transit of all lines at once, not line by line
            QSet<qint64> nummers;
            const int volgnr =
                regels.FieldByName(QString::fromLatin1(VeldenVan(lid).volgnr))->Index();
            for (int i = 1, n = regels.RecordCount(); i <= n; ++i)
                nummers.insert(regels.ValueAt(i, volgnr).toLongLong());
            dm_.Bow().VerwijderBoeking(boekingSleutel(lid), nummers);
        }
        regels.DisableControls();
        while (!regels.IsEmpty()) {
            regels.First();
            regels.Delete();
        }
        regels.EnableControls();
        hoofd.Delete();
    } catch (...) {
        regels.EnableControls();
        dm_.BoekingVerwijderen = oud;
        throw;
    }
    dm_.BoekingVerwijderen = oud;
    schrijf(lid, c);
}

bool BoekingOpslag::opSleutel(InvoerLid lid) const
{
    const Table& regels = Regels(lid);
    return !IsFaktuurLid(lid) && regels.Active() && !regels.UpdatesPending() &&
           !dm_.Bow().WijzigingenOpen();
}

QVariantList BoekingOpslag::boekingSleutel(InvoerLid lid) const
{
    Table& hoofd = Hoofd(lid);
    QVariantList boeking;
    for (const char* n : {"Dagboekkode", "Boekjaar", "Periode", VeldenVan(lid).nummer})
        boeking << hoofd.FieldByName(QString::fromLatin1(n))->Value();
    return boeking;
}

void BoekingOpslag::verwijderOpgeslagen(InvoerLid lid, Controle& c)
{
    // Lines and rows in transit are all stored: they go by the booking's key in the
    // transaction that deletes the header, without walking the lines and rows one by one.
    Table& hoofd = Hoofd(lid);
    const LidVelden& v = VeldenVan(lid);
    const QVariantList boeking = boekingSleutel(lid);
    const QString regelTabel = rix::db::Database::sqlTableName(Regels(lid).TableName());
    rix::db::Database& db = *dm_.RixDatabase;
    try {
        rix::db::Transaction t(db);
        controleer(lid, c); // before anything of it goes
        dm_.Bow().VerwijderOpgeslagenBoeking(boeking, lid, regelTabel);
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                                  "Periode = ? AND %2 = ?")
                       .arg(regelTabel, QString::fromLatin1(v.nummer)),
                   boeking);
        hoofd.Delete(); // the lines follow their header and read none
        schrijf(lid, c);
        t.Commit();
    } catch (...) {
        dm_.Bow().Teruggedraaid();
        throw;
    }
    dm_.Bow().Herlees();
}

void BoekingOpslag::Annuleren(InvoerLid lid)
{
    for (DataSet* d : wijzigingen(lid)) {
        if (d->Active() && d->State() != rix::db::DataSetState::Browse)
            d->Cancel();
        d->CancelUpdates();
    }
    Vrijgeven(lid);
}

} // namespace rix::data

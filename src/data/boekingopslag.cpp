#include "data/boekingopslag.h"

#include "data/bow.h"
#include "data/hoofddm.h"
#include "data/journaalteller.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"

#include <QSet>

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

void BoekingOpslag::schrijf(InvoerLid lid)
{
    const Koppelingen* k = IsFaktuurLid(lid) ? &Bonnen[lid == InvoerLid::Verkoop ? 0 : 1] : nullptr;
    if (k && k->voor)
        k->voor();
    try {
        dm_.RixDatabase->ApplyUpdates(wijzigingen(lid));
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
    const LidVelden& v = VeldenVan(lid);
    const int dagboek = hoofd.FieldByName(QStringLiteral("Dagboekkode"))->AsInteger();
    const int nummer = hoofd.FieldByName(QString::fromLatin1(v.nummer))->AsInteger();
    const bool faktuur = IsFaktuurLid(lid);
    const int faktuurnummer =
        faktuur ? hoofd.FieldByName(QStringLiteral("Faktuurnummer"))->AsInteger() : 0;

    schrijf(lid);

    try {
        JournaalTeller::Verhoog(*dm_.RixDatabase, dagboek, nummer);
        if (faktuur && faktuurnummer > 0)
            JournaalTeller::Verhoog(*dm_.RixDatabase, dagboek, faktuurnummer,
                                    JournaalTeller::Soort::Faktuur);
    } catch (const rix::db::DatabaseError& e) {
        return JournaalTeller::FoutMelding(e.message());
    }
    return {};
}

void BoekingOpslag::Verwijderen(InvoerLid lid)
{
    Table& regels = Regels(lid);
    Table& hoofd = Hoofd(lid);
    regels.CheckBrowseMode();
    if (!IsFaktuurLid(lid) && regels.Active() && !regels.UpdatesPending() &&
        !dm_.Bow().WijzigingenOpen()) {
        verwijderOpgeslagen(lid);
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
    schrijf(lid);
}

QVariantList BoekingOpslag::boekingSleutel(InvoerLid lid) const
{
    Table& hoofd = Hoofd(lid);
    QVariantList boeking;
    for (const char* n : {"Dagboekkode", "Boekjaar", "Periode", VeldenVan(lid).nummer})
        boeking << hoofd.FieldByName(QString::fromLatin1(n))->Value();
    return boeking;
}

void BoekingOpslag::verwijderOpgeslagen(InvoerLid lid)
{
    // Lines and rows in transit are all stored: they go by the booking's key in the
    // transaction that deletes the header, without walking the lines and rows one by one.
    Table& hoofd = Hoofd(lid);
    const LidVelden& v = VeldenVan(lid);
    const QVariantList boeking = boekingSleutel(lid);
    const QString regelTabel = rix::db::Database::sqlTableName(Regels(lid).TableName());
    rix::db::Database& db = *dm_.RixDatabase;
    rix::db::Transaction t(db);
    dm_.Bow().VerwijderOpgeslagenBoeking(boeking, lid, regelTabel);
    db.Execute(QStringLiteral("DELETE FROM %1 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                              "Periode = ? AND %2 = ?")
                   .arg(regelTabel, QString::fromLatin1(v.nummer)),
               boeking);
    hoofd.Delete(); // the lines follow their header and read none
    schrijf(lid);
    t.Commit();
    dm_.Bow().Herlees();
}

void BoekingOpslag::Annuleren(InvoerLid lid)
{
    for (DataSet* d : wijzigingen(lid)) {
        if (d->Active() && d->State() != rix::db::DataSetState::Browse)
            d->Cancel();
        d->CancelUpdates();
    }
}

} // namespace rix::data

#pragma once
// Saving, deleting and abandoning the booking an entry screen shows. A save writes the
// member's change sets in one unit of work (memorial and statement: BowCred.db, BowDeb.db,
// lines, header; sales and purchase: the receipt links, lines, booking); on any error
// nothing is written, every change set stays and the error goes on. Only a stored booking
// moves the booking counter, in a short transaction of its own after the commit.
//
// Several workstations: changing or deleting a stored booking holds its header's record
// lock from "&Wijzigen" until save, cancel or close, and the save checks inside its
// transaction that the booking is still stored as it was read; it also makes the batch row
// when processing removed it meanwhile, and refuses an automatic invoice number that the
// journal already holds.
#include "data/invoerregels.h"
#include "data/myerrors.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

class THoofddatamodule;

namespace rix::db
{
class DataSet;
class Table;
} // namespace rix::db

namespace rix::data
{

// A save or delete refused because another workstation processed, deleted or changed the
// booking since this screen read it; nothing is written. The text names the booking.
class BoekingVerouderd : public EMyMelding
{
public:
    BoekingVerouderd(const QString& tekst, bool weg) : EMyMelding(tekst), weg_(weg) {}
    bool weg() const { return weg_; } // no longer stored at all
private:
    bool weg_;
};

// A save refused because a relation, account or code the booking names was deleted on another
// workstation; nothing is written and the entry stays as typed.
class StamVerwijderd : public EMyMelding
{
public:
    using EMyMelding::EMyMelding;
};

// A new booking's automatic invoice number that the journal already holds; nothing is
// written and the journal's counter stands past every number in use.
class FaktuurnummerBezet : public EMyMelding
{
public:
    FaktuurnummerBezet() : EMyMelding(Tekst) {}
    static inline const QString Tekst =
        QStringLiteral("Faktuurnummer komt al een keer voor!\rProbeer opnieuw!");
};

class BoekingOpslag
{
public:
    explicit BoekingOpslag(THoofddatamodule& dm) : dm_(dm) {}

    // The receipt links of sales and purchase entry: a step before the unit of work
    // starts, change sets that join it before the lines, and a step after its commit
    // (true) or rollback (false).
    struct Koppelingen {
        std::function<void()> voor;
        std::function<QList<rix::db::DataSet*>()> wijzigingen;
        std::function<void(bool opgeslagen)> na;
    };
    Koppelingen Bonnen[2]; // [0] sales, [1] purchase

    // "&Wijzigen" of the shown stored booking: takes its header's record lock (a held lock
    // is RecordLockedError naming the holder), reads header and lines again as they are
    // stored now, so the change starts from them, and keeps them for the save's check. A
    // booking no longer stored is BoekingVerouderd. Held until Opslaan, Annuleren,
    // Verwijderen or Vrijgeven.
    void BeginWijzigen(InvoerLid lid);
    // Lets the booking go without saving (the screen closes).
    void Vrijgeven(InvoerLid lid);
    bool InBewerking(InvoerLid lid) const { return gelezen_[int(lid)].actief; }

    // Stores the member's changes and moves the journal's booking counter in the same
    // transaction. Returns a message for the user (empty: none). Throws the unit of work's
    // error with every change set kept; then nothing is stored.
    QString Opslaan(InvoerLid lid);
    // Deletes the shown booking: its lines with their rows of payments in transit (not
    // renumbered) and its header, in one unit of work, under its header's record lock.
    void Verwijderen(InvoerLid lid);
    // Drops the member's change sets.
    void Annuleren(InvoerLid lid);

    rix::db::Table& Hoofd(InvoerLid lid) const;
    rix::db::Table& Regels(InvoerLid lid) const;

    rix::db::Table& Batch(InvoerLid lid) const;

    static QString VerwerktTekst(const QString& boeking);
    static QString GewijzigdTekst(const QString& boeking);

private:
    // What BeginWijzigen read of a stored booking.
    struct Gelezen {
        bool actief = false;
        QString tabel;                // the header's table in SQL
        qint64 rij = 0;               // the header's row id (its record lock)
        QVariantList sleutel;         // Dagboekkode, Boekjaar, Periode, number
        std::vector<QVariant> inhoud; // header and lines as stored
        bool metInhoud = false;       // inhoud was read
        std::optional<QString> stand; // the change stamp when they were read
        int verbinding = 0;           // on this connection of the database
        QVariant faktuurnummer;
    };
    Gelezen gelezen_[4];
    bool historieBestaat_[4] = {}; // the history table of each kind, once found
    // What the save's transaction checks, taken before the change sets are written.
    struct Controle {
        QVariantList sleutel; // the booking's key as stored (a new booking: as entered)
        bool nieuw = false;   // the header is a new booking
        bool verwijderen = false;
        int faktuurnummer = 0;
        bool gedaan = false;
        QVariantList periode; // a save: the batch whose booking counter follows
    };
    Controle controle(InvoerLid lid, bool verwijderen) const;
    // Every column of the header, then of each line in order; empty when the header is gone.
    std::vector<QVariant> inhoud(InvoerLid lid, const QVariantList& sleutel) const;
    static QString naam(const QVariantList& sleutel);
    // Inside the save's transaction: the booking is still what was read, the batch row is
    // there, an automatic invoice number is free. True when the invoice counter follows.
    bool controleer(InvoerLid lid, Controle& c);
    void weigerNummerInHistorie(InvoerLid lid, const QVariantList& sleutel);
    QList<rix::db::DataSet*> wijzigingen(InvoerLid lid) const;
    void schrijf(InvoerLid lid, Controle& c);
    // Inside the save's transaction, after the write: every relation, account and VAT code
    // the booking names is still there and held; StamVerwijderd otherwise.
    void controleerStam(InvoerLid lid);
    // Dagboekkode, Boekjaar, Periode and number of the shown booking.
    QVariantList boekingSleutel(InvoerLid lid) const;
    // BeginWijzigen; without `herlees` only the header is read again, not lines and rows in
    // transit; without `inhoud` the booking is not kept as read for the save's comparison (a
    // hold taken just before a delete: nobody changes the booking under the lock meanwhile).
    void houdVast(InvoerLid lid, bool herlees, bool inhoud = true);
    void verwijder(InvoerLid lid);
    // The delete goes by the booking's key: a memorial or statement booking with nothing
    // cached.
    bool opSleutel(InvoerLid lid) const;
    void verwijderOpgeslagen(InvoerLid lid, Controle& c);
    THoofddatamodule& dm_;
};

} // namespace rix::data

#pragma once
// Saving, deleting and abandoning the booking an entry screen shows. A save writes the
// member's change sets in one unit of work (memorial and statement: BowCred.db, BowDeb.db,
// lines, header; sales and purchase: the receipt links, lines, booking); on any error
// nothing is written, every change set stays and the error goes on. Only a stored booking
// moves the journal counter, in a short transaction of its own after the commit.
#include "data/invoerregels.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class THoofddatamodule;

namespace rix::db
{
class DataSet;
class Table;
} // namespace rix::db

namespace rix::data
{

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

    // Stores the member's changes. Returns the message of a counter that could not be
    // moved (empty when all went well): the booking is stored regardless. Throws the
    // unit of work's error with every change set kept.
    QString Opslaan(InvoerLid lid);
    // Deletes the shown booking: its lines with their rows of payments in transit (not
    // renumbered) and its header, in one unit of work.
    void Verwijderen(InvoerLid lid);
    // Drops the member's change sets.
    void Annuleren(InvoerLid lid);

    rix::db::Table& Hoofd(InvoerLid lid) const;
    rix::db::Table& Regels(InvoerLid lid) const;

private:
    QList<rix::db::DataSet*> wijzigingen(InvoerLid lid) const;
    void schrijf(InvoerLid lid);
    // Dagboekkode, Boekjaar, Periode and number of the shown booking.
    QVariantList boekingSleutel(InvoerLid lid) const;
    // Verwijderen of a memorial or statement booking with nothing cached.
    void verwijderOpgeslagen(InvoerLid lid);
    THoofddatamodule& dm_;
};

} // namespace rix::data

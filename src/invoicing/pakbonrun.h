#pragma once
// The packing-slip run: the new slips of one delivery date, or a reprint of a range of slip
// numbers, on screen or on the report group's printer. A new slip that went out (printed, or
// shown in the preview) gives its order the slip number and Status 2; a slip printed on paper
// also dates the debtor's assortment. A print that did not go out marks nothing.
#include "platform/report/document.h"

#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// The company lines of the slip (the company register's row).
struct PakbonBedrijf {
    QString naam, adres, postcode, woonplaats, telefoon, fax, reklameTekst1, reklameTekst2;
};

// The register's row of the company (bdrksn), or empty lines.
PakbonBedrijf PakbonBedrijfVanRegister(rix::db::Database& bedrijfsregister, int bedrijfsNummer);

struct PakbonRunParameters {
    bool herdruk = false;   // reprint by slip number instead of new slips of a date
    QDate datum;            // new slips: the delivery date
    qint64 van = 0;         // reprint: slip numbers from ...
    qint64 tot = 999999;    // ... up to and including
    bool naarScherm = true; // preview; else the report group's printer
    // One order (an order save): one pass on rapportGroep. Without it the menu's two passes:
    // delivery (condition 1) on "PakbonnenBezorgen", collection (2) on "PakbonnenAfhalen".
    std::optional<qint64> order;
    QString rapportGroep;
    QString variantKode; // "9": the Ormvale layout
    PakbonBedrijf bedrijf;
};

struct PakbonRunUitslag {
    int geselecteerd = 0; // orders selected over the passes
    int gemarkeerd = 0;   // orders given their slip number and Status 2
    bool mislukt = false; // a print did not go out (already told to the user)
    bool nietsGeselecteerd() const { return geselecteerd == 0; }
};

// The slips of these orders (their numbers), as the run prints them; tests read it.
rix::report::PageDocument PakbonDocument(rix::db::Database& db, const QList<qint64>& orders,
                                         const PakbonRunParameters& p);

PakbonRunUitslag PakbonRun(rix::db::Database& db, const PakbonRunParameters& p,
                           QWidget* parent = nullptr);

} // namespace rix::invoicing

#pragma once
// The invoice run of the bulk-goods supplier (variant "6"): one invoice per saved order
// (Status 2) up to "Orders t/m", numbered from LaatsteFactNr, posted from the amounts the order
// save stored. The run computes everything in memory, prints from it, asks "Wilt u
// doorboeken?" and applies in one short transaction: the counter by compare-and-set, the
// orders' numbers, invoice date and Status 3, and the transfer and statistics rows. "&Nee", a
// failure or a counter another workstation moved leaves every table and the counter as they
// were. Invoiced orders stay in fachfdLu: copies print from there.
#include "invoicing/invoicing.h"
#include "platform/report/document.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace rix::db
{
class Database;
}

namespace rix::clients::stock
{

struct LurvaneFactuur {
    QVariantMap kop;           // fachfdLu, field names as stored
    QList<QVariantMap> regels; // facrglLu in line order
    qint64 factuurNummer = 0;  // given by the run, or stored (a copy)
    QDate datum;               // the date printed and booked
};

struct LurvanePlan {
    rix::invoicing::FactuurRunParameters p;
    rix::invoicing::FactuurBedrijf bedrijf;
    QList<LurvaneFactuur> facturen;
    qint64 teller = 0; // LaatsteFactNr when the run read it
    // The VAT and debtor rows of each invoice, apart from Volgnr 0 on; applied before the
    // revenue rows, so a debit on a revenue account keeps its number and revenue takes the next.
    rix::invoicing::DoorboekRijen posten{{0, rix::invoicing::AantalRegel::Exact}};
    // DoorbDeb, revenue added up per account (found or made on Volgnr 0) and the statistics.
    rix::invoicing::DoorboekRijen rijen{{0, rix::invoicing::AantalRegel::Exact}};
    QStringList fouten;

    bool definitief() const { return p.modus == rix::invoicing::FactuurRunModus::Definitief; }
    bool nummeren() const { return definitief() && !p.kopie; }
    qint64 laatsteNummer() const { return nummeren() ? teller + facturen.size() : teller; }
    // RekeningKoersVerschil, or "9999": every empty account's place.
    QString terugval() const;
};

// Reads the orders of the run (or the copy), numbers and posts them in memory.
LurvanePlan LurvaneFactuurPlan(rix::db::Database& db,
                               const rix::invoicing::FactuurRunParameters& p);
// The statistics quantity of a line: converted by the article's factor (0 read as 1) when the
// article is sold per "ton" or "m3" and the line is in another unit.
double lurvaneStatistiekAantal(double aantal, const QString& artikelEenheid,
                               const QString& regelEenheid, double omrekenFactor);
// The run's "&Ja": one transaction; throws with nothing written (the counter moved by another
// workstation: factuurnummersGebruiktTekst()).
void pasLurvanePlanToe(rix::db::Database& db, const LurvanePlan& plan);
// The whole run with its print, question and messages; the invoice numbers it applied.
QList<qint64> LurvaneFactuurRun(rix::db::Database& db,
                                const rix::invoicing::FactuurRunParameters& p);

} // namespace rix::clients::stock

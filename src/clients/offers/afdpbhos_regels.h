#pragma once
// PakbonRunHostrel: the made-to-measure packing slips. New slips of a delivery date (orders with
// Status 1), a reprint of a range of slip numbers (Status 2 or more), or the slip of one order
// from the order form. The new numbers run on from the highest PakbonNummer in debtor order and
// are only computed while printing; when the print went out on paper, one transaction gives the
// orders their numbers and Status 2 and dates the debtor's assortment. A preview or a print that
// did not go out changes nothing. The unique slip-number index guards the numbers between
// workstations: a number taken meanwhile writes nothing.
#include "clients/offers/hostrelorderbron.h"
#include "platform/report/document.h"
#include "platform/report/render.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

class QWidget;

namespace rix::db
{
class Database;
}

namespace rix::clients::offers
{

struct PakbonRunHostrelParameters {
    bool herdruk = false;   // reprint by slip number instead of new slips of a date
    QDate datum;            // new slips: the delivery date
    qint64 van = 0;         // reprint: slip numbers from ...
    qint64 tot = 99999;     // ... up to and including
    bool naarScherm = true; // preview; else the printer of "PakbonnenBezorgen"
    // The order form's slip of one order, whatever its status (below 3): Status 2 after it.
    std::optional<qint64> order;
    HostrelDrukKop drukKop;
};

struct PakbonRunHostrelUitslag {
    int geselecteerd = 0;
    int afgedrukt = 0;            // orders given Status 2
    bool mislukt = false;         // the print did not go out (already told)
    bool nummersGebruikt = false; // another workstation took the numbers (already told)
};

class PakbonRunHostrel
{
public:
    static inline const QString NummersGebruikt =
        QStringLiteral("De pakbonnummers zijn intussen door een ander werkstation gebruikt.");

    // The selected orders in debtor order (DebiteurIndex).
    static QList<qint64> Selectie(rix::db::Database& db, const PakbonRunHostrelParameters& p);
    // The highest slip number in use, 0 for none.
    static qint64 LaatstePakbonNummer(rix::db::Database& db);
    // The new numbers of the orders with Status 1 and no slip number, from laatste + 1.
    static QHash<qint64, qint64> Nummering(rix::db::Database& db, const QList<qint64>& orders,
                                           qint64 laatste);
    // Writes what a printed slip gives, in one transaction: the new numbers, Status 2 (new slips
    // and the order form's slip), the assortment dates of the printed article lines that are
    // not deposits. Throws the database's error; a number taken meanwhile throws
    // HostrelPakbonNummersGebruikt. Nothing is written then.
    static int PasToe(rix::db::Database& db, const QList<qint64>& orders,
                      const QHash<qint64, qint64>& nummers, bool status2);

    // The run: select, number, print or preview, and apply what a printed slip gives.
    static PakbonRunHostrelUitslag Run(rix::db::Database& db, const PakbonRunHostrelParameters& p,
                                       QWidget* parent = nullptr);
};

class HostrelPakbonNummersGebruikt : public std::runtime_error
{
public:
    HostrelPakbonNummersGebruikt() : std::runtime_error("pakbonnummers gebruikt") {}
};

} // namespace rix::clients::offers

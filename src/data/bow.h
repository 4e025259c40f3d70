#pragma once
// Payments in transit: one row in BowDeb.db / BowCred.db per entered, unprocessed
// memorial or statement line that pays a debtor's or creditor's invoice, keyed by the
// line. The rows wait in the two tables' change sets until the booking is saved; the sums
// read the stored rows with one bound query and add what is cached, so every workstation
// sees what the others stored and its own pending changes.
#include "data/invoerregels.h"
#include "platform/sys/money.h"

#include <QHash>
#include <QSet>

namespace rix::db
{
class DataSet;
class Table;
} // namespace rix::db

namespace rix::data
{

class Bow
{
public:
    // deb and cred are the module's BowDebTable and BowCredTable.
    Bow(rix::db::Table& deb, rix::db::Table& cred) : deb_(deb), cred_(cred) {}

    // Sum of the foreign amounts pending on one invoice of one relation, cached rows
    // included.
    rix::sys::Money DebiteurBedrag(int faktnr, int debnr);
    rix::sys::Money CrediteurBedrag(int faktnr, int crednr);
    // Per invoice of one relation, its pending sum (one grouped query plus the cached rows).
    QHash<int, rix::sys::Money> DebiteurBedragen(int debnr);
    QHash<int, rix::sys::Money> CrediteurBedragen(int crednr);

    // What a line is offered for its invoice: the open item's open foreign amount
    // (ValBedr - ValBetBedr) plus the line's own pending row, less all pending rows.
    rix::sys::Money VoorstelOpenBedrag(rix::db::DataSet& regel, InvoerLid lid);
    // The same for one side: a line naming a debtor and a creditor is offered each side's
    // own invoice (the form's debtor amount from the debtor's item, and so on).
    rix::sys::Money VoorstelOpenBedrag(rix::db::DataSet& regel, InvoerLid lid, Zijde zijde);

    // Before a line is posted: a line with a creditor and an invoice gets its BowCred row,
    // else one with a debtor and an invoice its BowDeb row; a line with neither loses both.
    void SchrijfRij(rix::db::DataSet& regel, InvoerLid lid);
    // The row of one side of the line, when it has one (the relation was emptied).
    void VerwijderRij(rix::db::DataSet& regel, Zijde zijde);
    // Before a line is deleted: both rows of the line.
    void VerwijderRijen(rix::db::DataSet& regel);
    // Before a whole booking is deleted: the rows of its lines (booking key Dagboekkode,
    // Boekjaar, Periode, number; the line numbers), found in one pass per side; the deletes
    // stay cached.
    void VerwijderBoeking(const QVariantList& boeking, const QSet<qint64>& regelnummers);
    // The same for a booking whose lines and rows are all stored (nothing cached): the rows
    // of the lines in regelTabel go in the caller's transaction, straight from the file;
    // Herlees() after its commit.
    void VerwijderOpgeslagenBoeking(const QVariantList& boeking, InvoerLid lid,
                                    const QString& regelTabel);
    // Whether either table holds changes not yet written.
    bool WijzigingenOpen() const;
    // The rows deleted that way leave the tables' held rows; the other held rows stay as read,
    // as after a save, unless a row on one of the same invoices is stored or held (then the
    // tables are read again).
    void Herlees();
    // The caller's transaction rolled back: the rows are stored again and stay held.
    void Teruggedraaid() { verouderd_.clear(); }
    // The line numbered oud is now nieuw: its rows move with it.
    void Hernummer(rix::db::DataSet& regel, int oud, int nieuw);
    // The booking's number changed from oud to the line's current number: every row of the
    // booking moves.
    void HernummerBoeking(rix::db::DataSet& regel, InvoerLid lid, int oud);

    rix::db::Table& Tabel(Zijde zijde) const { return zijde == Zijde::Crediteur ? cred_ : deb_; }

private:
    rix::sys::Money som(Zijde zijde, int faktnr, int relatie);
    QHash<int, rix::sys::Money> sommen(Zijde zijde, int relatie);
    // Positions the side's table on the row of the line key; false when there is none.
    bool zoek(Zijde zijde, const QVariantList& sleutel, const QVariant& faktnr,
              const QVariant& relatie);
    // Positions the side's table on the row of the line key that stands on this invoice and
    // relation; false when there is none.
    bool plaats(Zijde zijde, const QVariantList& sleutel, const QVariant& faktnr,
                const QVariant& relatie);
    rix::db::Table& deb_;
    rix::db::Table& cred_;
    // rows deleted in the file, still held: their ids and invoices (invoice, relation), and
    // whether the file keeps other rows on those invoices
    struct Weg {
        QSet<qint64> ids;
        QSet<std::pair<qint64, qint64>> facturen;
        bool anderen = false;
    };
    QHash<rix::db::Table*, Weg> verouderd_;
};

} // namespace rix::data

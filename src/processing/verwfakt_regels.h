#pragma once
// The posting from invoicing without a screen: the transfer rows the invoice runs left in
// DoorbDeb and DoorbGbr are read once (the registers print exactly those), then posted in one
// transaction into open items, debtor history and ledger mutations and deleted, a block at a
// time both. Nothing is
// written when an invoice number is taken or the tables changed after printing.
#include "data/doorboekrij.h"
#include "platform/db/database.h"
#include "platform/sys/money.h"
#include "processing/verwbasis_regels.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace rix::processing
{

// The transfer rows are the data layer's, shared with the invoice runs that write them.
using DoorbDebRij = rix::data::DoorbDebRij;
using DoorbGbrRij = rix::data::DoorbGbrRij;

// A block of one transfer table as the registers printed it: its rows in key order from the
// key after the block before up to `laatste`, their number and a digest of their ids and
// values. The posting reads the same key range again and posts it only when it is the same.
struct Doorboekblok {
    int rijen = 0;
    QByteArray som;
    QVariantList laatste; // the key of its last row
    bool operator==(const Doorboekblok&) const = default;
};

// Both transfer tables as the registers printed them, a block at a time; the rows themselves
// are not kept, so the posting's memory does not grow with them.
struct Doorboekbestanden {
    QList<Doorboekblok> debiteuren, grootboek;
    qint64 aantalDebiteuren = 0, aantalGrootboek = 0;
    // the rows that cannot go into the books, one line each (ongeldigeBoekingenMelding)
    QStringList ongeldig;
    bool leeg() const { return aantalDebiteuren == 0 && aantalGrootboek == 0; }
    bool operator==(const Doorboekbestanden&) const = default;
};

struct DoorboekLezer {
    // each row in key order, for the registers
    std::function<void(const DoorbDebRij&)> debiteur;
    std::function<void(const DoorbGbrRij&)> grootboek;
    int blok = 1000; // rows per block
};

// Reads DoorbDeb and then DoorbGbr in key order a block at a time, in one read transaction,
// hands every row to the reader and returns what the posting checks against.
Doorboekbestanden leesDoorboekbestanden(rix::db::Database& db, const DoorboekLezer& lezer = {});

// The posting refused or stopped; nothing was written. A warning for a refusal found before
// writing (invoice numbers taken, tables changed), else an error.
class DoorboekFout : public VerwerkFout
{
public:
    DoorboekFout(const QString& melding, bool waarschuwing)
        : VerwerkFout(melding), waarschuwing_(waarschuwing)
    {
    }
    bool waarschuwing() const { return waarschuwing_; }

private:
    bool waarschuwing_;
};

// "Faktuurkode 12 komt al een keer voor in debiteur openstaande posten!" per invoice, then
// "Er is niets doorgeboekt."
QString dubbeleFaktuurMelding(const QList<qint64>& faktnrs);
QString gewijzigdMelding();
// The transfer rows that cannot go into the books as they are (a book year, journal or period
// that is no book year, journal or period of the company, an invoice date that is no date), one
// line each and "Er is niets doorgeboekt."; empty when every row will do.
QString ongeldigeBoekingenMelding(const Doorboekbestanden& rijen);
// The line of one such row; empty when it will do.
QString ongeldigeBoeking(const DoorbDebRij& d);
QString ongeldigeBoeking(const DoorbGbrRij& g);
// The database's text, a line break and "Doorboek procedure wordt afgebroken!!".
QString doorboekAfbreekMelding(const QString& databaseMelding);

// The description of a posted row: its own, or "Fakturering" when it holds none.
QString doorboekOmschrijving(const QString& omschrijving);

struct DoorboekUitkomst {
    int openPosten = 0, mutaties = 0;
};

// Posts `afgedrukt` (what the registers printed) in one transaction: per DoorbDeb row a Debop
// and a DebHist row, per DoorbGbr row a gmmut row, then deletes exactly those transfer rows.
// Refuses before writing when an invoice number is already in Debop or twice among the rows,
// or when the tables hold another number of rows than printed; reads each printed block again
// and refuses when it is not the same rows. Throws DoorboekFout; the database is then as it
// was.
DoorboekUitkomst doorboeken(rix::db::Database& db, const Doorboekbestanden& afgedrukt);

} // namespace rix::processing

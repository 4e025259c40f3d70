#pragma once
// The posting from invoicing without a screen: the transfer rows the invoice runs left in
// DoorbDeb and DoorbGbr are read once (the registers print exactly those), then posted in one
// transaction into open items, debtor history and ledger mutations and deleted. Nothing is
// written when an invoice number is taken or the tables changed after printing.
#include "platform/db/database.h"
#include "platform/sys/money.h"
#include "processing/verwbasis_regels.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace rix::processing
{

// One DoorbDeb row: an invoice for the debtor's open items.
struct DoorbDebRij {
    QVariant rijId; // the row the posting deletes
    int faktnr = 0;
    int debnr = 0;
    QVariant faktDatum, omschrijving, valutaKode, koers, koersPer;
    QString naam, woonplaats;
    rix::sys::Money bedrExclBtw, btwL, btwH, bedrInclBtw, bedrVreemdeVal;

    rix::sys::Money SomBtwHL() const { return btwL + btwH; }
    bool operator==(const DoorbDebRij&) const = default;
};

// One DoorbGbr row: an amount on a ledger account.
struct DoorbGbrRij {
    QVariant rijId;
    QString rekeningnummer;
    QVariant faktdatum, periode, boekjaar, volgnr, omschrijving, dagboekkode, dagboekSoort, aantal;
    rix::sys::Money bedrag;
    QString type; // "D" debit, anything else credit

    bool operator==(const DoorbGbrRij&) const = default;
};

// Both transfer tables as read at one moment, in table (key) order.
struct Doorboekbestanden {
    QList<DoorbDebRij> debiteuren;
    QList<DoorbGbrRij> grootboek;
    bool leeg() const { return debiteuren.isEmpty() && grootboek.isEmpty(); }
    bool operator==(const Doorboekbestanden&) const = default;
};

Doorboekbestanden leesDoorboekbestanden(rix::db::Database& db);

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
QString dubbeleFaktuurMelding(const QList<int>& faktnrs);
QString gewijzigdMelding();
// The transfer rows that cannot go into the books as they are (a book year, journal or period
// that is no book year, journal or period of the company, an invoice date that is no date), one
// line each and "Er is niets doorgeboekt."; empty when every row will do.
QString ongeldigeBoekingenMelding(const Doorboekbestanden& rijen);
// The database's text, a line break and "Doorboek procedure wordt afgebroken!!".
QString doorboekAfbreekMelding(const QString& databaseMelding);

// The description of a posted row: its own, or "Fakturering" when it holds none.
QVariant doorboekOmschrijving(const QVariant& omschrijving);

struct DoorboekUitkomst {
    int openPosten = 0, mutaties = 0;
};

// Posts `afgedrukt` (what the registers printed) in one transaction: per DoorbDeb row a Debop
// and a DebHist row, per DoorbGbr row a gmmut row, then deletes exactly those transfer rows.
// Refuses before writing when an invoice number is already in Debop or twice among the rows,
// or when the transfer tables no longer hold exactly the rows printed. Throws DoorboekFout;
// the database is then as it was.
DoorboekUitkomst doorboeken(rix::db::Database& db, const Doorboekbestanden& afgedrukt);

} // namespace rix::processing

#pragma once
// The rules of the write-off of several invoices: the work table TmpAfbOp filled with one
// relation's open items that still have something open after what is paid and in transit,
// its totals, the spread of one payment over the invoices, and the chosen invoices handed
// back to the statement grid. An item in a foreign currency is listed in that currency.
#include "data/invoerregels.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class THoofddatamodule;

namespace rix::db
{
class Database;
}

namespace rix::entry
{

// One row of TmpAfbOp.
struct AfbRij {
    bool selecteren = false;
    int nummer = 0;
    QString naam;
    int faktnr = 0;
    QDate faktdat;
    QString omschr;
    rix::sys::Money faktbedrag;
    rix::sys::Money betaald;
    rix::sys::Money openstaand;
    rix::sys::Money betaling;
    int valutakode = 0;
    QString valutaAfkorting;
    double valutakoers = 1;
    double valutaPer = 1;
};

} // namespace rix::entry
// moved by memory when a list grows: a relation may have thousands of items
Q_DECLARE_TYPEINFO(rix::entry::AfbRij, Q_RELOCATABLE_TYPE);
namespace rix::entry
{

// The open items of a debtor (zijde Debiteur) or creditor with something left after paid
// and in transit (the pending sums read once for the relation, cached rows included), in
// invoice order.
QList<AfbRij> OpenstaandePosten(THoofddatamodule& dm, rix::data::Zijde zijde, int nummer);

// Empties TmpAfbOp and writes the rows; a row that cannot be written is left out and its
// error's text is returned, the others are written.
QStringList SchrijfAfbRijen(rix::db::Database& db, const QList<AfbRij>& rijen);

// VulOpenstaandePosten: both steps; the texts of the rows that failed.
QStringList VulTmpAfbOp(THoofddatamodule& dm, rix::data::Zijde zijde, int nummer);

// The rows of TmpAfbOp, in primary order or in AfbDat_idx order.
QList<AfbRij> LeesAfbRijen(rix::db::Database& db, bool opDatum = false);

struct AfbTotalen {
    rix::sys::Money faktbedrag, betaald, openstaand, betaling, teBetalen;
};
AfbTotalen AfbTotaal(rix::db::Database& db);

enum class SpreidFout { Geen, Ongeldig, Negatief, TeHoog };
struct SpreidControle {
    SpreidFout fout = SpreidFout::Geen;
    rix::sys::Money totaal; // rounded to cents
};
// The typed total against the rows: an amount, not negative, at most what the invoices
// (credit notes left out) have open.
SpreidControle ControleerTotaal(const QString& tekst, const QList<AfbRij>& rijen);
// Spreads the total over freshly filled rows in AfbDat_idx order: each invoice with something
// open takes what is open until the total is used up; credit notes and invoices with nothing
// open are ticked in full only with creditnotas.
void Spreid(QList<AfbRij>& rijen, rix::sys::Money totaal, bool creditnotas);

// One ticked row, as the statement grid takes it.
struct AfgevinkteFaktuur {
    int nummer = 0;
    int faktnr = 0;
    double valutakoers = 1;
    double valutaPer = 1;
    rix::sys::Money betaling;
};
// The ticked rows in primary order.
QList<AfgevinkteFaktuur> LeesGekozen(rix::db::Database& db);

} // namespace rix::entry

#pragma once
// Taking an open invoice over onto a memorial or statement line, per side: the open item
// of the line's relation and invoice, the rate and unit the line gets, and whether a typed
// amount pays more (or, on a credit note, less) than is open. Memorial and statement entry
// share it; the proposal itself is the data module's VoorstelOpenBedrag.
#include "data/invoerregels.h"
#include "platform/db/statement.h"
#include "platform/sys/money.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::entry
{

// One open item (Debop for the debtor side, Credop for the creditor side).
struct OpenPost {
    bool gevonden = false;
    QVariant valKode; // DmValKode / CmValKode as stored (null: no currency)
    double valKoers = 0;
    double valPer = 0;
    rix::sys::Money valBedr;
    rix::sys::Money valBetBedr;
    // The open amount in the invoice's currency, without what is in transit.
    rix::sys::Money open() const { return valBedr - valBetBedr; }
};

// The rate a line takes over from its invoice.
struct OvernameKoers {
    double koers = 1;
    double per = 1;
};

enum class Afwijking { Geen, Groter, Kleiner };

// Looks up the open items of one side, many times over: the statement is prepared once
// (a save's invoice pass asks for every relation line).
class OpenPostZoeker
{
public:
    OpenPostZoeker(rix::db::Database& db, rix::data::Zijde zijde);
    OpenPost Zoek(qint64 relatie, qint64 faktnr);

private:
    rix::db::Statement query_;
};

class FaktuurOvername
{
public:
    // The open item of relation and invoice; gevonden false when there is none.
    static OpenPost Zoek(rix::db::Database& db, rix::data::Zijde zijde, qint64 relatie,
                         qint64 faktnr);
    // Without a currency code 1 per 1; with one, the currency's selling rate (debtors) or
    // buying rate (creditors) and its unit; a code without a currency row (0 included)
    // keeps the open item's own rate and unit, 0 read as 1.
    static OvernameKoers Koers(rix::db::Database& db, rix::data::Zijde zijde, const OpenPost& post);
    // The same rule with the currency's rate and unit already read (nothing: no row).
    static OvernameKoers Koers(const OpenPost& post, const std::optional<OvernameKoers>& valuta);
    // An invoice (ValBedr >= 0) paid above its open amount, or a credit note paid below it.
    static Afwijking Vergelijk(const OpenPost& post, rix::sys::Money bedrag);
    // "Het <woord> is groter dan het openstaand bedrag!" and its credit-note twin; empty
    // for Geen.
    static QString Waarschuwing(Afwijking afwijking, const QString& woord);
};

} // namespace rix::entry

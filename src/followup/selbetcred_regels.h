#pragma once
// The payment proposal to creditors: which open items it takes, what it proposes to pay on
// them, and the account texts of a proposal row.
#include "platform/db/filter.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
class DataSet;
} // namespace rix::db

namespace rix::followup
{

// What remains to be paid on an item, in the invoice currency: invoice minus paid minus in
// transit. A partly paid invoice is proposed for this rest, not for its full amount.
rix::sys::Money TeBetalenValuta(rix::sys::Money valBedr, rix::sys::Money valBetBedr,
                                rix::sys::Money valOnderweg);

// An item is taken unless it is fully paid or fully under way (overpaid items are taken).
bool InBetaalVoorstel(rix::sys::Money valBedr, rix::sys::Money valBetBedr,
                      rix::sys::Money valOnderweg);

// "Bedrag betaling": "Valuta betaling" x rate / per, a rate or per of 0 read as 1.
rix::sys::Money BedragBetaling(rix::sys::Money valutaBetaling, double koers, double per);

// A proposal row's giro account: "P" and the number; empty when blank or "0".
QString PostbankRekening(const QString& postbanknummer);

// What the selection form hands over to the proposal and its review.
struct BetaalSelectie {
    rix::sys::Money maximum; // 0 when the field is empty
    bool alleenAutomatisch = false;
    bool vervaldatumNegeren = false;
    QDate peildatum, vervaldatumVanaf, vervaldatumTm; // invalid: not filled
    bool selektief = false;                           // else "Alles"
    qint64 vanCrediteur = 0, totCrediteur = 0;
    int dagboekBank = 0;
    QString dagboekBankOms;
    int dagboekInkoop = 0;
    QString dagboekInkoopOms;
};

// The selection form's fields as typed; a date text that is blank or only the mask's
// separators is empty.
struct BetaalInvoer {
    bool selektief = false;
    QString vanCrediteur, totCrediteur;
    QString peildatum, vervaldatumVanaf, vervaldatumTm;
    bool vervaldatumNegeren = false;
    QString dagboekBank, dagboekInkoop;
};
struct InvoerFout {
    QString melding;
    QString veld; // the field that gets the focus
};
// The checks of "&Uitvoeren" in their order; the first that fails.
std::optional<InvoerFout> ControleerBetaalInvoer(const BetaalInvoer& invoer);

// Empties TempBtrg and fills it with one row per open creditor item that is not fully paid
// or under way, in creditor and invoice order, in one transaction; the number of rows.
int VulBetaalVoorstel(rix::db::Database& db, const BetaalSelectie& selectie);

// The rows of the proposal the review shows and totals.
rix::db::Filter BetaalVoorstelFilter(const BetaalSelectie& selectie);

// Marks the reviewed rows: a row whose creditor has an account (with "Selektief" only within
// the creditor range) is paid for what remains of it; one without an account is not paid.
void MarkeerBetaalVoorstel(rix::db::Database& db, const BetaalSelectie& selectie);

// The sum of "Bedrag betaling" over the rows of a dataset (empty counts as 0).
rix::sys::Money TotaalBetaling(rix::db::DataSet& rijen);

// The creditor of a row can be paid: a giro, foreign or bank account is filled.
bool HeeftRekening(const QString& postbanknummer, const QString& buitenlandsNummer,
                   const QString& bankrekening);

// The row's status: "Betalen", "Verzamelen" or empty; "Onvolledig" without any account.
QString BetOfVerzStr(bool betalen, bool verzamelen, bool heeftRekening);

// Deletes a payment run with its lines, in one transaction.
void VerwijderBetaalRun(rix::db::Database& db, qint64 batchNr);

} // namespace rix::followup

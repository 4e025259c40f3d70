#pragma once
// The VAT overview: per account on the VAT list the balance of the earlier periods and of the
// chosen period, rounded as the return needs it, the totals to pay or to claim, and the page
// document in its two layouts.
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::reports
{

// What the selection asks. A field's text that is empty narrows nothing.
struct BtwSelectie {
    std::optional<int> periode;
    std::optional<int> boekjaar;
    // Both dates or neither: with dates the periods are date ranges.
    std::optional<QDate> vanDatum;
    std::optional<QDate> totDatum;
    bool cumulatief = true;
    // The opening-balance journal to leave out ("Nee" with a journal filled).
    std::optional<int> beginbalansDagboek;
};

struct BtwRegel {
    int reknr = 0;
    QString rekOms;
    rix::sys::Money bedragVorige;  // to the cent
    rix::sys::Money bedragPeriode; // to the cent
    qint64 bedragPeriodeRound = 0; // the unrounded period sum in whole units
    qint64 saldo = 0;              // the two cent amounts added, in whole units
};

struct BtwOverzicht {
    QList<BtwRegel> regels;
    qint64 totaalSaldo = 0;
    qint64 totaalPeriode = 0;
};

// One line per account on the VAT list, in the list's order. An account number that is no
// whole number stops the run with a conversion error.
BtwOverzicht BtwOverzichtBerekenen(rix::db::Database& db, const BtwSelectie& selectie);

// "TOTAAL TE BETALEN" below zero, else "TOTAAL TE VORDEREN".
QString BtwTotaalTekst(qint64 totaal);

// The overview reads only the accounts of its list ("Btw-analyse"): an empty list would print
// a blank page, so the run stops with this text first.
bool BtwAnalyseLeeg(rix::db::Database& db);
inline const QString BtwAnalyseLeegTekst =
    QStringLiteral("De lijst met btw-rekeningen is leeg: het btw-overzicht heeft niets om af te "
                   "drukken.\rVul eerst de rekeningen in via Onderhoud > Btw-analyse.");

// Whether a journal with this code exists; a text that is no number names none.
bool DagboekBestaat(rix::db::Database& db, const QString& kode);

struct BtwKop {
    QString numNaam; // company number, a blank and its name
    QString periode;
    QString boekjaar;
    QString vanDatum;
    QString totDatum;
    QDateTime moment;
    bool cumulatief = true;
};

rix::report::PageDocument BtwOverzichtRapport(const BtwOverzicht& overzicht, const BtwKop& kop);

} // namespace rix::reports

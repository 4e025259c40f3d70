#pragma once
// The balance sheet and the profit and loss statement: the selected mutations totalled per
// consolidation code of their accounts, the opening-balance part of the balance sheet, the
// signs per kind of code, and the page documents grouped by the codes' first digits.
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace rix::db
{
class Database;
}

namespace rix::dialogs
{
class BereikFilter;
}

namespace rix::reports
{

enum class Jaaroverzicht { AktivaPassiva, WinstVerlies };

struct VerdichtingTotaal {
    int kodeAP = 0;
    QString anKodeAP;  // first two characters of the code's decimal text
    QString an1KodeAP; // its first character
    rix::sys::Money saldo;
    rix::sys::Money saldoBal; // balance sheet: the mutations described "Balans"
};

struct VerdichtingUitkomst {
    // A selected mutation's account has no consolidation code (or is missing): nothing may
    // be printed.
    bool zonderKode = false;
    QStringList rekeningenZonderKode; // those accounts, in order, so the user can mend them
    qint64 mutaties = 0;              // mutations selected
    QList<VerdichtingTotaal> totalen; // in code order
};

// One grouped query over the mutations under the filter; codes below 40000 make the balance
// sheet, the others profit and loss. Codes starting with "2" (balance sheet) or "4" (profit
// and loss) are negated, so their credit balances show positive.
VerdichtingUitkomst VerdichtingTotalen(rix::db::Database& db,
                                       const rix::dialogs::BereikFilter& filter,
                                       Jaaroverzicht soort);

// "Grootboekrekening 1200, 1300 hebben geen AP-Kode." (one: "... heeft ..."); a long list
// ends in "…" after the first twenty.
QString ZonderAPKodeTekst(const QStringList& rekeningen);

// Omschrijving per consolidation code.
QHash<int, QString> VerdichtingNamen(rix::db::Database& db);

// "AKTIVA"/"PASSIVA" or "WINST"/"VERLIES" for the first character of a code.
QString HoofdgroepTekst(const QString& an1KodeAP, Jaaroverzicht soort);
// The name of code anKodeAP + "000", or "Subgroep".
QString SubgroepTekst(const QString& anKodeAP, const QHash<int, QString>& namen);

rix::report::PageDocument JaaroverzichtRapport(const QList<VerdichtingTotaal>& totalen,
                                               const QHash<int, QString>& namen,
                                               Jaaroverzicht soort, const QString& bedrijf,
                                               const QDate& datum);

} // namespace rix::reports

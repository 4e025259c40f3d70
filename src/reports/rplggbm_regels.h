#pragma once
// Rules of the ledger mutation consultation: the mutations of one account between two dates,
// their total as a debit or credit balance, stepping from account to account, and the printed
// list.
#include "platform/db/filter.h"
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace rix::db
{
class Database;
class DataSet;
} // namespace rix::db

namespace rix::reports
{

// The mutations of the account dated from van through tot.
rix::db::Filter MutatiesVanRekening(const QString& rekening, const QDate& van, const QDate& tot);

// Side "D" adds, any other side subtracts.
rix::sys::Money MutatieTotaal(rix::db::Database& db, const QString& rekening, const QDate& van,
                              const QDate& tot);

// The total as shown: zero or more "D" with the amount, below zero "C" with its negation.
struct TotaalWeergave {
    QString zijde;
    QString bedrag;
};
TotaalWeergave Weergave(rix::sys::Money totaal);

// Stepping through the ledger accounts in their order.
class RekeningNavigatie
{
public:
    explicit RekeningNavigatie(rix::db::Database& db);
    explicit RekeningNavigatie(QStringList rekeningen) : rekeningen_(std::move(rekeningen)) {}
    QString eerste() const { return rekeningen_.value(0); }
    QString laatste() const { return rekeningen_.isEmpty() ? QString() : rekeningen_.last(); }
    // The one before; the first account for an empty, unknown or first account.
    QString vorige(const QString& huidig) const;
    // The one after; the first for an empty or unknown account, the last stays the last.
    QString volgende(const QString& huidig) const;

private:
    QStringList rekeningen_;
};

// The account's number as stored when it exists (matched without regard to case), else empty.
QString GevondenRekening(rix::db::Database& db, const QString& getypt);

struct MutatieLijstKop {
    QString rekening;
    QString omschrijving;
    QString vanafDatum; // the from-date as typed
    QDateTime moment;   // printed date and time
    TotaalWeergave totaal;
    bool zendNummer = false; // the quantity column holds shipment numbers
};

// The printed list of the consultation, over its narrowed mutations.
rix::report::PageDocument GrootboekMutatieLijst(rix::db::DataSet& mutaties,
                                                const MutatieLijstKop& kop);

} // namespace rix::reports

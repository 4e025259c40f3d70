#pragma once
// The historical overviews of debtors and creditors: the history rows of a range of relations
// per relation, and in compressed mode without what is settled.
#include "followup/lijstopmaak.h"
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::followup
{

struct HistorieSelectie : LijstBereik {
    bool crediteuren = false;
    bool gecomprimeerd = false;
    bool alleenFakturen = false; // creditors: only the invoice rows (sequence number 0)
};

struct HistorieRij {
    qint64 relatie = 0;
    qint64 faktnr = 0;
    int volgnr = 0;
    QDate faktdat;
    QString oms;
    rix::sys::Money bedrag;
    QString naam, postkode, woonplaats;
};

// The rows to print, in key order. Compressed mode leaves out relations whose selected rows
// add up to zero and, within the others, invoices whose selected rows add up to zero; the
// sums are exact money, and count every selected row, also where only invoice rows are
// listed. One query, whatever the mode.
QList<HistorieRij> HistorieRijen(rix::db::Database& db, const HistorieSelectie& selectie);

// The printed overview (TDebHistQuickReport / TCredHistQuickReport): per relation its rows and
// its total under "Saldo", the grand total at the end. In compressed mode a relation without
// postcode shows its city in the postcode's place.
rix::report::PageDocument HistorieRapport(const QList<HistorieRij>& rijen,
                                          const HistorieSelectie& selectie,
                                          const QString& bedrijfKop, const QDate& datum);

} // namespace rix::followup

#pragma once
// The consultations of one debtor or creditor: its open items and its history. The relation
// panel, the narrowing of the item or history table, the total and the printed lists.
#include "platform/db/filter.h"
#include "platform/report/document.h"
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

// A typed relation number: a whole number, or nothing (then nothing is found).
std::optional<qint64> RelatieNummer(const QString& getypt);

// What the relation panel shows; everything empty when the relation is not there.
struct RelatieGegevens {
    bool gevonden = false;
    QString naam, adres, woonplaats, telefoon, kredietlimiet, kontakt, vertegenwoordiger;
};
RelatieGegevens LeesRelatie(rix::db::Database& db, bool crediteuren, const QString& getypt);

// The open items of a relation (Debop on DmDebnr, Credop on CmCrednr); a typed text that is
// no whole number narrows to no rows at all.
rix::db::Filter OpenPostenFilter(bool crediteuren, const QString& getypt);
// The history rows of a relation (DebHist on HdDebnr, CredHist on HcCrednr) with the invoice
// dates in range; an invalid date is no bound.
rix::db::Filter HistorieFilter(bool crediteuren, const QString& getypt, const QDate& van,
                               const QDate& tot);

// The open amount of the current row: invoice minus paid, home or foreign.
rix::sys::Money OpenBedrag(const rix::db::DataSet& posten, bool crediteuren, bool valuta);
// The sum of a money column over every row of the (filtered) data set; leaves it on its first
// row.
rix::sys::Money SomOver(rix::db::DataSet& rijen, const std::function<rix::sys::Money()>& bedrag);

// What the printed consultation lists put in their heading and summary.
struct RaadpleegKop {
    QString nummer;
    RelatieGegevens relatie;
    QString vanafDatum, totenmetDatum; // the history list only, as shown in the form
    QString totaal;                    // the form's total as it stands
};

// TOpDQuickReport / TOpCQuickReport: the open items as the form shows them, landscape A4.
rix::report::PageDocument OpenPostenLijst(rix::db::DataSet& posten, bool crediteuren,
                                          const RaadpleegKop& kop);
// TRaadplegenDebHistQuickReport / TRaadplegenCredHistQuickReport; no rows without a list.
rix::report::PageDocument HistorieLijst(rix::db::DataSet* historie, bool crediteuren,
                                        const RaadpleegKop& kop);

} // namespace rix::followup

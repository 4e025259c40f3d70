#pragma once
// The balance lists of debtors and creditors: one line per relation with its address, its
// country and its open balance (invoice amounts minus amounts paid over its open items).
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

struct SaldiSelectie {
    bool crediteuren = false;
    std::optional<qint64> vanafNummer; // on the relation's own number
    std::optional<qint64> totenmetNummer;
    bool alleenMetPosten = true; // "J": only relations with an open item
};

struct SaldiRelatie {
    qint64 nummer = 0;
    QString naam, adres, postkode, woonplaats, land;
    rix::sys::Money totaal;
};

} // namespace rix::followup

// Its texts and amount move as plain bytes: the list grows without copying each relation.
Q_DECLARE_TYPEINFO(rix::followup::SaldiRelatie, Q_RELOCATABLE_TYPE);

namespace rix::followup
{

// In relation number order; one grouped query.
QList<SaldiRelatie> SaldiLijst(rix::db::Database& db, const SaldiSelectie& selectie);

// The printed list: heading with the company line (bedrijfKop), the title and the date, one
// line per relation, and the grand total under "Totaal". No lines, no pages.
rix::report::PageDocument SaldiLijstRapport(const QList<SaldiRelatie>& relaties, bool crediteuren,
                                            const QString& bedrijfKop, const QDate& datum);

} // namespace rix::followup

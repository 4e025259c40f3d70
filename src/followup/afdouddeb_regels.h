#pragma once
// The ageing analysis of debtors, of creditors and of debtors per representative: open items
// spread over four age buckets, counted in days from the invoice date to a given today.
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

// "< 30 Dgn", "30-60 Dgn", "60-90 Dgn" (90 itself included), "90 > Dgn".
enum class Leeftijd { Onder30, Van30Tot60, Van60Tot90, Boven90 };

// The bucket of an age in days; a negative age (an invoice after today) is under 30.
Leeftijd LeeftijdsKlasse(qint64 dagen);

enum class OuderdomSoort { Debiteuren, Crediteuren, DebiteurenPerVertegenwoordiger };

// What the selection form hands over; an empty bound selects without limit.
struct OuderdomSelectie : LijstBereik {
    OuderdomSoort soort = OuderdomSoort::Debiteuren;
    QString zoekveld2; // compared exactly with the relation's trimmed Zoekveld2
    qint64 vanafVertegenwoordiger = 0;
    qint64 totenmetVertegenwoordiger = 2147483647;
};

// A bound typed in a number edit: empty is no bound; text that is not a whole number
// selects nothing (nullopt in ok).
struct NummerGrens {
    bool ok = true;
    std::optional<qint64> waarde;
};
NummerGrens LeesNummerGrens(const QString& tekst);

// One row of the work table: an item (volgnr 0) or its part payment (volgnr 1). Exactly one
// bucket is filled, home and foreign alike.
struct OuderdomRij {
    qint64 relatie = 0;
    qint64 faktnr = 0;
    int volgnr = 0;
    QString naam, postkode, woonplaats, adres;
    QDate faktdat;
    QString oms;
    qint64 vertegenwoordigerkode = 0;
    QString vertegenwoordigerNaam;
    std::optional<qint64> valutaKode;
    QString valutaAfkorting; // at most 6 characters
    bool welValuta = false;
    Leeftijd klasse = Leeftijd::Onder30;
    rix::sys::Money bedrag;  // the home bucket
    rix::sys::Money bedragV; // the foreign bucket
    std::optional<rix::sys::Money> saldo;
    std::optional<rix::sys::Money> saldoV;
};

} // namespace rix::followup

// Its texts, dates and amounts all move as plain bytes: a list of 100,000 rows grows without
// copying each row.
Q_DECLARE_TYPEINFO(rix::followup::OuderdomRij, Q_RELOCATABLE_TYPE);

namespace rix::followup
{

// The rows of the analysis in key order (relation, invoice, row; per representative first
// by representative code). One query over the items with their relations and currencies.
QList<OuderdomRij> OuderdomsRijen(rix::db::Database& db, const OuderdomSelectie& selectie,
                                  const QDate& vandaag);

// Whether the foreign line prints under a row: a known currency other than "EURO" (in any
// case, blanks around it ignored).
bool ValutaRegel(const OuderdomRij& rij);

// The printed analysis: per relation (per representative first in that member) the item and
// part-payment lines with the foreign line under them where it applies, the relation's sums,
// and the grand sums under "Totaal". Foreign amounts are never totalled.
rix::report::PageDocument OuderdomsRapport(const QList<OuderdomRij>& rijen, OuderdomSoort soort,
                                           const QString& bedrijfKop, const QDate& datum);

// The same analysis read from the company as its pages are laid out (as the form prints it):
// the rows are never all held at once.
rix::report::PageDocument OuderdomsRapport(rix::db::Database& db, const OuderdomSelectie& selectie,
                                           const QString& bedrijfKop, const QDate& vandaag);

} // namespace rix::followup

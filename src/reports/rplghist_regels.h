#pragma once
// The processed runs of a journal period: the kind of a journal by its type, the runs found in
// the history (one per processing date and time window), and the reprint of what one run
// posted, as statements with their lines or as purchase or sales bookings with theirs.
#include "platform/report/document.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::reports
{

struct HistorieSoort {
    QString type;            // the letter the history rows carry
    QString titel;           // "Overzicht kasboek", ...
    bool afschriften = true; // statements and memorial bookings, else purchase and sales
};

// The kind of a journal type by its first letter (K, B, P, M, I, V); none for any other type,
// whose journal has no runs to show.
std::optional<HistorieSoort> HistorieSoortVan(const QString& dagboektype);

// "Bank", "Inkoop", "Kas", "Memoriaal", "Postbank" or "Verkoop" for a history Type.
QString SoortWoord(const QString& type);

// The window a processing time falls in: steps of one hundred-thousandth of a day (864 ms),
// counted in whole milliseconds from midnight.
int TijdVak(const QTime& tijd);

// A processing date or time as the history stores it (ISO date, "HH:mm:ss").
QDate VerwerkDatum(const QVariant& waarde);
QTime VerwerkTijd(const QVariant& waarde);

struct HistorieRun {
    QDate datum;
    QTime tijd; // of the first header row found in its window
    QString type;
    int dagboek = 0;
    int boekjaar = 0;
    int periode = 0;
    QString soort;
};

// The runs that posted the journal period, in order of date and time.
QList<HistorieRun> VerwerkingsRuns(rix::db::Database& db, const HistorieSoort& soort, int dagboek,
                                   int boekjaar, int periode);

// The year or period after a spin button: the text as a whole number (0 when it is none)
// plus stap, not below 0; the period in two digits.
QString Gespind(const QString& tekst, int stap, bool tweeCijfers);

struct HistorieKop {
    QString bedrijfNaam;
    QDateTime moment;           // printed
    bool zendingNummer = false; // VariantKode "1": "Zend. Nr." instead of "Aantal"
};

// The run's document; empty when the run has no header rows.
rix::report::PageDocument HistorieRapport(rix::db::Database& db, const HistorieSoort& soort,
                                          const HistorieRun& run, const HistorieKop& kop);

} // namespace rix::reports

#pragma once
// The conversion of an older administration's export: eleven fixed-column text files, each
// line one record of a target table. These are the column tables and their value rules: text
// decoded as Windows-1252 (one byte a column), integers with leading zeros, amounts with two
// implied decimals and a separate sign column (parsed into Money, never a double), dates
// written yymmdd with the year taken within 50 years before and 49 after today.
#include "platform/sys/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace rix::maintenance
{

// One byte one character: the export's code page.
QString decodeerWindows1252(const QByteArray& regel);
// The text of columns van..tot (counted from 1); a shorter line gives a shorter or empty text.
QString kolommen(const QString& regel, int van, int tot);
// A two-digit year within 50 years before and 49 after today: with today in 2026, 99 is 1999,
// 06 is 2006, 75 is 2075 and 76 is 1976.
int eeuwjaar(int jj, const QDate& vandaag);
// An integer of digits (leading zeros allowed, blanks around ignored); nullopt otherwise.
std::optional<qint64> getalUit(const QString& tekst);
// The digits as cents times the sign ("-" gives -1; "+" and a blank +1); nullopt when the
// digits are not digits or the sign is another character.
std::optional<rix::sys::Money> bedragUit(const QString& teken, const QString& cijfers);

// A yymmdd date. When it does not convert, fout holds the message and voorstel the text the
// correction box offers (day-month-year, "32-13-2006").
struct DatumUitkomst {
    std::optional<QDate> datum;
    QString voorstel;
    QString fout;
};
DatumUitkomst datumUit(const QString& jjmmdd, const QDate& vandaag);

// The eleven kinds, in the order they run.
struct ConversieSoort {
    int soort;       // 1..11
    QString bestand; // "convbgrb"
    QString tabel;   // "Grtbkrk"
    QString log;     // "LogRek.txt"
    bool aanvullend; // kinds 7-9 complete a record read before
};
const QList<ConversieSoort>& conversieSoorten();

// One line of a kind as field values of its target table (kinds 7-9: the key fields and the
// fields they set). A date that does not convert is left out of velden and named in
// datumFouten with its outcome, for the correction; any other value that does not convert
// is a fout (the line is rejected).
struct OmgezetteRegel {
    QVariantMap velden;
    QList<QPair<QString, DatumUitkomst>> datumFouten; // field, outcome
    QString fout;
};
OmgezetteRegel zetRegelOm(int soort, const QString& regel, const QDate& vandaag);

} // namespace rix::maintenance

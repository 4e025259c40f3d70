#pragma once
// The program's fixed regional formats: dates "dd-mm-yyyy", "," decimal, "." thousands.
// Everything is formatted and parsed here; the process locale is never changed.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace rix::sys
{

class Money;

inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandSeparator = u'.';
inline constexpr QChar DateSeparator = u'-';

// Delphi-style display masks: "0.00", "#,##0.00", "0.00;-0.00; ", "0.##%", "0.00#",
// "##0.0", "0.00000". In the mask "." is the decimal point and "," asks for thousands
// separators; the output uses the Dutch separators. Halves round away from zero.
QString formatFloat(const QString& mask, double value);
// An amount is formatted from its exact value, whatever its number of digits; an empty
// mask shows every decimal it has ("1234,5").
QString formatMoney(const QString& mask, const Money& value);

// printf-style: "%12.2f", "%10.2f", "%12.0f", "%d", "%s" with Dutch decimal comma.
// Only the conversions the program uses: d, f, s (with width, precision and "-").
QString formatPrintf(const QString& format, double value);
// The same for several arguments: "%s" takes text, "%d" whole numbers, "%f"/"%n"/"%e"
// numbers ("%n" with thousands separators), "%%" a percent sign.
QString formatPrintf(const QString& format, const QVariantList& args);

// Plain number text as the program shows it in an edit: "1234,5".
QString floatToStr(double value);

// Strict number parsing: optional sign, digits, "," decimal, optional exponent, blanks
// around; no thousands separators. Throws ConversionError ("'x' is geen geldige
// numerieke waarde") on anything else.
double strToFloat(const QString& text);
std::optional<double> tryStrToFloat(const QString& text);
int strToInt(const QString& text); // throws ConversionError
std::optional<int> tryStrToInt(const QString& text);
Money strToMoney(const QString& text); // throws ConversionError

// An amount as a Dutch user types it: "1.000,00", "1000,00", "1.000" and "1000" are all
// 1000; a "." that cannot separate thousands ("12.50") is the decimal point. Refused (with
// the reason in `why`) when it reads two ways or not at all: "1,000.00", "1.000.00", "1,2,3".
std::optional<QString> normalizeAmount(const QString& text, QString* why = nullptr);
// The same, read as Money.
std::optional<Money> parseAmount(const QString& text, QString* why = nullptr);

// Dates: "dd-mm-yyyy".
QString dateToStr(const QDate& date);
QString timeToStr(const QTime& time);       // "hh:mm:ss"
QString dateTimeToStr(const QDateTime& dt); // "dd-mm-yyyy hh:mm:ss"
// Delphi-style date and time formats, tokens in any case: d dd (day), ddd dddd (Dutch day
// name, short and long), m mm (month), mmm mmmm (Dutch month name, lower case, short and
// long), yy yyyy, h hh, n nn (minutes; m or mm right after an hour is minutes as well),
// s ss, z zzz (milliseconds). "/" is the date separator "-", ":" the time separator;
// text in quotes stands as it is. "dd/mmmm/yyyy" -> "14-december-2026".
QString formatDateTime(const QString& format, const QDateTime& moment);
QString formatDateTime(const QString& format, const QDate& date);
// "januari" .. "december"; "jan" .. "dec" (month 1-12).
QString longMonthName(int month);
QString shortMonthName(int month);
// Accepts d-m-yyyy with "-" or "/" (a two-digit year counts in the current century);
// throws ConversionError ("'x' is geen geldige datum") otherwise.
QDate strToDate(const QString& text);
std::optional<QDate> tryStrToDate(const QString& text);

// Completion of a typed date text (YYYY the reference year, CC its first two digits):
//   "1203" -> "12-03-YYYY"; "12-03" -> "12-03-YYYY"; "120306" -> "12-03-CC06";
//   "12-03-" -> "12-03-YYYY"; "12032006" -> "12-03-2006"; "12-03-06" -> "12-03-CC06";
// any other text comes back unchanged. The result is not checked as a date.
QString completeDate(const QString& typed, int referenceYear);

// ISO storage forms.
QString dateToIso(const QDate& date);
QDate isoToDate(const QString& text);

} // namespace rix::sys

#pragma once
// The program's fixed regional formats: dates "dd-mm-yyyy", "," decimal, "." thousands.
// Everything is formatted and parsed here; the process locale is never changed.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace rix::sys {

class Money;

inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandSeparator = u'.';
inline constexpr QChar DateSeparator = u'-';

// Delphi-style display masks: "0.00", "#,##0.00", "0.00;-0.00; ", "0.##%", "0.00#",
// "##0.0", "0.00000". In the mask "." is the decimal point and "," asks for thousands
// separators; the output uses the Dutch separators. Halves round away from zero.
QString formatFloat(const QString& mask, double value);
QString formatMoney(const QString& mask, const Money& value);

// printf-style: "%12.2f", "%10.2f", "%12.0f", "%d", "%s" with Dutch decimal comma.
// Only the conversions the program uses: d, f, s (with width, precision and "-").
QString formatPrintf(const QString& format, double value);

// Plain number text as the program shows it in an edit: "1234,5".
QString floatToStr(double value);

// Strict number parsing: optional sign, digits, "," decimal, optional exponent, blanks
// around; no thousands separators. Throws ConversionError ("'x' is geen geldige
// numerieke waarde") on anything else.
double strToFloat(const QString& text);
std::optional<double> tryStrToFloat(const QString& text);
int strToInt(const QString& text);                 // throws ConversionError
std::optional<int> tryStrToInt(const QString& text);
Money strToMoney(const QString& text);             // throws ConversionError

// Dates: "dd-mm-yyyy".
QString dateToStr(const QDate& date);
QString timeToStr(const QTime& time);              // "hh:mm:ss"
QString dateTimeToStr(const QDateTime& dt);        // "dd-mm-yyyy hh:mm:ss"
// Accepts d-m-yyyy with "-" or "/" (also two-digit years, read as 19xx/20xx around 50);
// throws ConversionError ("'x' is geen geldige datum") otherwise.
QDate strToDate(const QString& text);
std::optional<QDate> tryStrToDate(const QString& text);

// Completion of a typed date from its digits (separators and blanks ignored):
// 4 digits ddmm -> that day in the reference year; 6 digits ddmmyy -> 20yy when yy < 50
// else 19yy; 8 digits ddmmyyyy. Returns "dd-mm-yyyy", or nothing when the digits do not
// make a valid date or their count is another.
std::optional<QString> completeDate(const QString& typed, int referenceYear);

// ISO storage forms.
QString dateToIso(const QDate& date);
QDate isoToDate(const QString& text);

} // namespace rix::sys

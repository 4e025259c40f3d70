#include "platform/sys/formats.h"

#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/money.h"

#include <algorithm>
#include <cmath>

namespace rix::sys
{

namespace
{

struct Decimal {
    QString whole; // integer digits without leading zeros ("" for 0)
    QString frac;  // exactly the asked number of digits
};

// abs(value) rounded to `decimals` places, half away from zero on its 15 significant
// digits (so 2.675 counts as 2.675, not as the binary 2.67499999...).
Decimal toDecimal(double value, int decimals)
{
    Decimal d;
    value = std::fabs(value);
    if (!std::isfinite(value))
        value = 0;
    QString digits;
    int pointPos = 0;
    if (value != 0) {
        const QString e = QString::number(value, 'e', 14); // d.dddddddddddddde+XX
        const int ePos = e.indexOf(u'e');
        digits = e.left(ePos).remove(u'.');
        pointPos = e.mid(ePos + 1).toInt() + 1;
    }
    int keep = pointPos + decimals;
    if (keep < 0 || digits.isEmpty()) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits[keep].digitValue() >= 5;
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == u'9') {
                digits[i] = u'0';
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(u'0' + digits[i].digitValue() + 1);
            } else {
                digits.prepend(u'1');
                ++pointPos;
            }
        }
    }
    // Lay the digits out around the decimal point.
    if (pointPos <= 0) {
        d.whole.clear();
        d.frac = QString(-pointPos, u'0') + digits;
    } else if (pointPos >= digits.size()) {
        d.whole = digits + QString(pointPos - digits.size(), u'0');
    } else {
        d.whole = digits.left(pointPos);
        d.frac = digits.mid(pointPos);
    }
    d.frac = d.frac.left(decimals);
    d.frac += QString(decimals - d.frac.size(), u'0');
    while (d.whole.startsWith(u'0'))
        d.whole.remove(0, 1);
    return d;
}

QString groupThousands(const QString& whole)
{
    QString s = whole;
    for (int pos = s.size() - 3; pos > 0; pos -= 3)
        s.insert(pos, ThousandSeparator);
    return s;
}

bool isZeroDecimal(const Decimal& d)
{
    for (QChar c : d.whole)
        if (c != u'0')
            return false;
    for (QChar c : d.frac)
        if (c != u'0')
            return false;
    return true;
}

// One section of a display mask, already split on ";".
struct MaskSection {
    QString prefix, suffix;
    int minWhole = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool thousands = false;
    bool hasPlaceholder = false;
    QString literalOnly; // the section's text when it has no placeholders
};

MaskSection parseSection(const QString& mask)
{
    MaskSection s;
    bool inQuote = false;
    QChar quote;
    bool seenPoint = false;
    bool seenPlaceholder = false;
    int lastZeroFrac = 0;
    int fracCount = 0;
    QString literalText;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (inQuote) {
            if (c == quote)
                inQuote = false;
            else
                (seenPlaceholder ? s.suffix : s.prefix) += c;
            literalText += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            inQuote = true;
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#') {
            seenPlaceholder = true;
            s.hasPlaceholder = true;
            s.suffix.clear(); // literals between placeholders are dropped
            if (seenPoint) {
                ++fracCount;
                if (c == u'0')
                    lastZeroFrac = fracCount;
            } else if (c == u'0') {
                ++s.minWhole;
            }
            continue;
        }
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            seenPlaceholder = true;
            s.suffix.clear();
            continue;
        }
        if (c == u',' && !seenPoint) {
            s.thousands = true;
            continue;
        }
        (seenPlaceholder ? s.suffix : s.prefix) += c;
        literalText += c;
    }
    s.maxFrac = fracCount;
    s.minFrac = lastZeroFrac;
    s.literalOnly = literalText;
    return s;
}

QString applySection(const MaskSection& s, const Decimal& d, bool minus)
{
    if (!s.hasPlaceholder)
        return s.literalOnly;
    QString whole = d.whole;
    if (whole.size() < s.minWhole)
        whole.prepend(QString(s.minWhole - whole.size(), u'0'));
    if (s.thousands)
        whole = groupThousands(whole);
    QString frac = d.frac;
    while (frac.size() > s.minFrac && frac.endsWith(u'0'))
        frac.chop(1);
    QString out = s.prefix + whole;
    if (!frac.isEmpty())
        out += DecimalSeparator + frac;
    if (minus)
        out.prepend(u'-');
    return out + s.suffix;
}

QString trimBlanks(const QString& t)
{
    return t.trimmed();
}

} // namespace

namespace
{

// abs(value) rounded to `decimals` places, half away from zero, from the exact fixed-point
// units: no double in between, so every amount keeps all its digits.
Decimal toDecimal(const Money& value, int decimals)
{
    const int64_t raw = value.raw();
    // The magnitude as unsigned, so the most negative amount has one too.
    const uint64_t units = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    const int kept = std::clamp(decimals, 0, 4);
    uint64_t dropped = 1;
    for (int i = kept; i < 4; ++i)
        dropped *= 10;
    uint64_t scaled = units / dropped;
    if (2 * (units % dropped) >= dropped)
        ++scaled;
    uint64_t perWhole = 1;
    for (int i = 0; i < kept; ++i)
        perWhole *= 10;
    Decimal d;
    if (const uint64_t whole = scaled / perWhole; whole != 0)
        d.whole = QString::number(whole);
    if (kept > 0)
        d.frac = QStringLiteral("%1").arg(scaled % perWhole, kept, 10, QLatin1Char('0'));
    d.frac += QString(decimals - kept, u'0');
    return d;
}

// Split on ";" outside quotes.
QStringList maskSections(const QString& mask)
{
    QStringList sections;
    QString cur;
    bool inQuote = false;
    QChar quote;
    for (QChar c : mask) {
        if (inQuote) {
            if (c == quote)
                inQuote = false;
            cur += c;
        } else if (c == u'"' || c == u'\'') {
            inQuote = true;
            quote = c;
            cur += c;
        } else if (c == u';') {
            sections << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    sections << cur;
    return sections;
}

// The mask applied to a value that `digits(decimals)` lays out; the sections for negative
// values and zero take over where the mask has them.
template <typename Digits> QString formatMasked(const QString& mask, bool negative, Digits digits)
{
    const QStringList sections = maskSections(mask);
    const MaskSection pos = parseSection(sections[0]);
    const Decimal d = digits(pos.maxFrac);
    const bool zero = isZeroDecimal(d);
    if (zero && sections.size() >= 3 && !sections[2].isEmpty()) {
        const MaskSection zs = parseSection(sections[2]);
        return applySection(zs, toDecimal(0, zs.maxFrac), false);
    }
    if (negative && !zero && sections.size() >= 2 && !sections[1].isEmpty()) {
        const MaskSection ns = parseSection(sections[1]);
        return applySection(ns, digits(ns.maxFrac), false);
    }
    return applySection(pos, d, negative && !zero);
}

} // namespace

QString formatFloat(const QString& mask, double value)
{
    if (mask.isEmpty())
        return floatToStr(value);
    return formatMasked(mask, value < 0,
                        [value](int decimals) { return toDecimal(value, decimals); });
}

QString formatMoney(const QString& mask, const Money& value)
{
    // Without a mask every decimal the amount has, and no more.
    const QString used = mask.isEmpty() ? QStringLiteral("0.####") : mask;
    return formatMasked(used, value.raw() < 0,
                        [&value](int decimals) { return toDecimal(value, decimals); });
}

namespace
{

QString formatOne(QChar conv, int precision, const QVariant& arg)
{
    switch (conv.toLower().unicode()) {
    case u'd':
        return QString::number(arg.toLongLong());
    case u's':
        return arg.toString();
    case u'f':
    case u'n': {
        const double v = arg.toDouble();
        const Decimal d = toDecimal(v, precision < 0 ? 2 : precision);
        QString whole = d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
        if (conv.toLower() == u'n')
            whole = groupThousands(whole);
        QString out = whole;
        if (!d.frac.isEmpty())
            out += DecimalSeparator + d.frac;
        if (v < 0 && !isZeroDecimal(d))
            out.prepend(u'-');
        return out;
    }
    case u'e':
    case u'g': {
        QString out =
            QString::number(arg.toDouble(), conv.toLatin1(), precision < 0 ? 6 : precision);
        return out.replace(u'.', DecimalSeparator);
    }
    default:
        return arg.toString();
    }
}

} // namespace

QString formatPrintf(const QString& format, const QVariantList& args)
{
    QString out;
    int argIndex = 0;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        int j = i + 1;
        bool left = false;
        if (j < format.size() && format[j] == u'-') {
            left = true;
            ++j;
        }
        int width = 0;
        while (j < format.size() && format[j].isDigit())
            width = width * 10 + format[j++].digitValue();
        int precision = -1;
        if (j < format.size() && format[j] == u'.') {
            ++j;
            precision = 0;
            while (j < format.size() && format[j].isDigit())
                precision = precision * 10 + format[j++].digitValue();
        }
        if (j >= format.size()) {
            out += format.mid(i);
            break;
        }
        const QChar conv = format[j];
        const QVariant arg = argIndex < args.size() ? args[argIndex] : QVariant();
        ++argIndex;
        QString piece = formatOne(conv, precision, arg);
        if (conv.toLower() == u's' && precision >= 0)
            piece.truncate(precision);
        if (piece.size() < width)
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        i = j;
    }
    return out;
}

QString formatPrintf(const QString& format, double value)
{
    return formatPrintf(format, QVariantList{value});
}

QString floatToStr(double value)
{
    QString s = QString::number(value, 'g', 15);
    if (s.contains(u'e')) {
        return s.replace(u'.', DecimalSeparator).toUpper();
    }
    return s.replace(u'.', DecimalSeparator);
}

std::optional<double> tryStrToFloat(const QString& text)
{
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return std::nullopt;
    // Only our own grammar: sign, digits, one decimal comma, optional exponent.
    int i = 0;
    QString norm;
    if (t[i] == u'+' || t[i] == u'-')
        norm += t[i++];
    int digits = 0;
    while (i < t.size() && t[i].isDigit()) {
        norm += t[i++];
        ++digits;
    }
    if (i < t.size() && t[i] == DecimalSeparator) {
        norm += u'.';
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            norm += t[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        norm += u'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            norm += t[i++];
        int expDigits = 0;
        while (i < t.size() && t[i].isDigit()) {
            norm += t[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    bool ok = false;
    const double v = norm.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double strToFloat(const QString& text)
{
    if (auto v = tryStrToFloat(text))
        return *v;
    throw ConversionError(QStringLiteral("'%1' is geen geldige numerieke waarde").arg(text));
}

std::optional<int> tryStrToInt(const QString& text)
{
    const QString t = trimBlanks(text);
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

int strToInt(const QString& text)
{
    if (auto v = tryStrToInt(text))
        return *v;
    throw ConversionError(QStringLiteral("'%1' is geen geldige integerwaarde").arg(text));
}

std::optional<QString> normalizeAmount(const QString& text, QString* why)
{
    const QString t = text.trimmed();
    auto weiger = [&](const QString& reden) -> std::optional<QString> {
        if (why)
            *why = QStringLiteral("'%1' is geen geldig bedrag: %2").arg(t, reden);
        return std::nullopt;
    };
    const QString voorbeeld = QStringLiteral("typ bijvoorbeeld 1.000,00 of 1000,00.");
    qsizetype i = 0;
    QString sign;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        sign = t[i++];
    const QString body = t.mid(i);
    for (QChar c : body)
        if (!c.isDigit() && c != DecimalSeparator && c != ThousandSeparator)
            return weiger(QStringLiteral("alleen cijfers, een punt en een komma; ") + voorbeeld);
    const qsizetype komma = body.indexOf(DecimalSeparator);
    if (komma >= 0 && body.indexOf(DecimalSeparator, komma + 1) >= 0)
        return weiger(QStringLiteral("er staat meer dan één komma in; ") + voorbeeld);
    QString heel = komma >= 0 ? body.left(komma) : body;
    QString decimalen = komma >= 0 ? body.mid(komma + 1) : QString();
    if (decimalen.contains(ThousandSeparator))
        return weiger(
            QStringLiteral("de komma scheidt de decimalen en de punt de duizendtallen; ") +
            voorbeeld);
    if (heel.contains(ThousandSeparator)) {
        const QStringList groepen = heel.split(ThousandSeparator);
        bool duizendtallen =
            !groepen[0].isEmpty() && groepen[0].size() <= 3 && !(groepen[0].startsWith(u'0'));
        for (qsizetype g = 1; g < groepen.size(); ++g)
            duizendtallen = duizendtallen && groepen[g].size() == 3;
        if (duizendtallen) {
            heel.remove(ThousandSeparator);
        } else if (komma < 0 && groepen.size() == 2) {
            // "12.50": no thousands, so the point is the decimal point
            heel = groepen[0];
            decimalen = groepen[1];
            if (heel.isEmpty() && decimalen.isEmpty())
                return weiger(voorbeeld);
            if (decimalen.isEmpty())
                return std::optional<QString>(sign + (heel.isEmpty() ? QStringLiteral("0") : heel));
            return std::optional<QString>(sign + (heel.isEmpty() ? QStringLiteral("0") : heel) +
                                          DecimalSeparator + decimalen);
        } else {
            return weiger(QStringLiteral("de punt staat alleen tussen groepen van drie cijfers; ") +
                          voorbeeld);
        }
    }
    if (heel.isEmpty() && decimalen.isEmpty())
        return weiger(voorbeeld);
    QString uit = sign + (heel.isEmpty() ? QStringLiteral("0") : heel);
    if (!decimalen.isEmpty())
        uit += DecimalSeparator + decimalen;
    return uit;
}

std::optional<Money> parseAmount(const QString& text, QString* why)
{
    const std::optional<QString> t = normalizeAmount(text, why);
    if (!t)
        return std::nullopt;
    const std::optional<Money> m = Money::parse(*t);
    if (!m && why)
        *why = QStringLiteral("'%1' is geen geldig bedrag.").arg(text.trimmed());
    return m;
}

Money strToMoney(const QString& text)
{
    if (auto m = Money::parse(text))
        return *m;
    throw ConversionError(QStringLiteral("'%1' is geen geldige numerieke waarde").arg(text));
}

QString dateToStr(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString timeToStr(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString dateTimeToStr(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    return dateToStr(dt.date()) + u' ' + timeToStr(dt.time());
}

QString longMonthName(int month)
{
    static const char* const names[] = {"januari",   "februari", "maart",    "april",
                                        "mei",       "juni",     "juli",     "augustus",
                                        "september", "oktober",  "november", "december"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString shortMonthName(int month)
{
    static const char* const names[] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                        "jul", "aug", "sep", "okt", "nov", "dec"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

namespace
{

QString dayName(int dayOfWeek, bool longName)
{
    static const char* const longNames[] = {"maandag", "dinsdag",  "woensdag", "donderdag",
                                            "vrijdag", "zaterdag", "zondag"};
    static const char* const shortNames[] = {"ma", "di", "wo", "do", "vr", "za", "zo"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QString::fromLatin1(longName ? longNames[dayOfWeek - 1] : shortNames[dayOfWeek - 1]);
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatDateTime(const QString& format, const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    bool afterHour = false; // "m" right after an hour token means minutes
    const int n = int(format.size());
    for (int i = 0; i < n;) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        int run = 1;
        while (i + run < n && format[i + run].toLower() == lower)
            ++run;
        if (c == u'"' || c == u'\'') {
            const int end = int(format.indexOf(c, i + 1));
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (lower == u'd') {
            run = qMin(run, 4);
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += twoDigits(date.day());
            else
                out += dayName(date.dayOfWeek(), run == 4);
            afterHour = false;
        } else if (lower == u'm') {
            run = qMin(run, 4);
            if (afterHour && run <= 2)
                out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += twoDigits(date.month());
            else
                out += run == 4 ? longMonthName(date.month()) : shortMonthName(date.month());
            afterHour = false;
        } else if (lower == u'y') {
            run = qMin(run, 4);
            out += run >= 3 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                            : twoDigits(date.year() % 100);
            afterHour = false;
        } else if (lower == u'h') {
            run = qMin(run, 2);
            out += run == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            afterHour = true;
        } else if (lower == u'n') {
            run = qMin(run, 2);
            out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            afterHour = false;
        } else if (lower == u's') {
            run = qMin(run, 2);
            out += run == 1 ? QString::number(time.second()) : twoDigits(time.second());
            afterHour = false;
        } else if (lower == u'z') {
            run = qMin(run, 3);
            out += run == 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'))
                            : QString::number(time.msec());
            afterHour = false;
        } else {
            run = 1;
            out += c == u'/' ? DateSeparator : c;
        }
        i += run;
    }
    return out;
}

QString formatDateTime(const QString& format, const QDate& date)
{
    return formatDateTime(format, QDateTime(date, QTime(0, 0)));
}

std::optional<QDate> tryStrToDate(const QString& text)
{
    const QString t = trimBlanks(text);
    QList<int> parts;
    QList<int> widths;
    int i = 0;
    while (i < t.size()) {
        int v = 0;
        int n = 0;
        while (i < t.size() && t[i].isDigit() && n < 5) {
            v = v * 10 + t[i++].digitValue();
            ++n;
        }
        if (n == 0)
            return std::nullopt;
        parts << v;
        widths << n;
        if (i < t.size()) {
            if (parts.size() == 3)
                return std::nullopt;
            const QChar sep = t[i];
            if (sep != DateSeparator && sep != u'/')
                return std::nullopt;
            ++i;
            // Blanks after a separator are what an unfilled mask leaves behind.
            while (i < t.size() && t[i] == u' ')
                ++i;
        }
    }
    if (parts.size() != 3)
        return std::nullopt;
    int year = parts[2];
    if (widths[2] <= 2)
        year += (Clock::today().year() / 100) * 100;
    const QDate d(year, parts[1], parts[0]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QDate strToDate(const QString& text)
{
    if (auto d = tryStrToDate(text))
        return *d;
    throw ConversionError(QStringLiteral("'%1' is geen geldige datum").arg(text));
}

QString completeDate(const QString& typed, int referenceYear)
{
    const QString yyyy = QStringLiteral("%1").arg(referenceYear, 4, 10, QLatin1Char('0'));
    const QString cc = yyyy.left(2);
    const QString t = typed;
    switch (t.size()) {
    case 4:
        return t.mid(0, 2) + u'-' + t.mid(2, 2) + u'-' + yyyy;
    case 5:
        return t + u'-' + yyyy;
    case 6:
        if (t[5] != u'-')
            return t.mid(0, 2) + u'-' + t.mid(2, 2) + u'-' + cc + t.mid(4, 2);
        return t + yyyy;
    case 8:
        if (t[5] != u'-')
            return t.mid(0, 2) + u'-' + t.mid(2, 2) + u'-' + t.mid(4, 4);
        return t.left(6) + cc + t.mid(6, 2);
    default:
        return t;
    }
}

QString dateToIso(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate isoToDate(const QString& text)
{
    return QDate::fromString(text.left(10), Qt::ISODate);
}

} // namespace rix::sys

#pragma once
// Comparison of stored values the way SQLite orders them: null first, numbers by value,
// text by code point (case-folded for ASCII when asked, like NOCASE). Matching without
// regard to case (filters, Locate) folds every letter instead, as the SQL LOWER of the
// layer does on each backend.
#include "platform/sys/money.h"
#include <QString>
#include <QVariant>

namespace rix::db::detail
{

inline bool isMoneyValue(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<rix::sys::Money>();
}

inline bool isNumber(const QVariant& v)
{
    if (isMoneyValue(v))
        return true;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

inline QString foldAscii(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

// Every letter in lower case: "CAFÉ" and "café", "ÉÉN" and "één" fold alike.
inline QString foldCase(const QString& s)
{
    return s.toLower();
}

inline int compareValues(const QVariant& a, const QVariant& b, bool noCase = false)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const bool anum = isNumber(a), bnum = isNumber(b);
    if (anum && bnum) {
        const bool am = isMoneyValue(a), bm = isMoneyValue(b);
        if (am && bm) {
            const qint64 x = a.value<rix::sys::Money>().raw(), y = b.value<rix::sys::Money>().raw();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (am || bm) { // an amount against a plain number: as a double
            const double x = am ? a.value<rix::sys::Money>().toDouble() : a.toDouble();
            const double y = bm ? b.value<rix::sys::Money>().toDouble() : b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (anum != bnum)
        return anum ? -1 : 1; // numbers before text, as in SQLite
    const QString x = a.toString(), y = b.toString();
    const int c = noCase ? foldAscii(x).compare(foldAscii(y)) : x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// As compareValues, but text without regard to case folds every letter.
inline int matchValues(const QVariant& a, const QVariant& b, bool noCase)
{
    if (!noCase || a.typeId() != QMetaType::QString || b.typeId() != QMetaType::QString)
        return compareValues(a, b, noCase);
    const int c = foldCase(a.toString()).compare(foldCase(b.toString()));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace rix::db::detail

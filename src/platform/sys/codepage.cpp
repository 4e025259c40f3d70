/*
 * Converts between QString and Windows-1252 bytes through one table for 0x80..0x9F, which writing
 * searches and reading indexes; elsewhere byte and character code are equal.
 */
#include "platform/sys/codepage.h"

namespace rix::sys
{

namespace
{

// 0x80..0x9F; 0 where the code page assigns nothing (those bytes map to their own code).
constexpr char16_t hoog[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteVoor(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (hoog[i] != 0 && hoog[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray uit;
    uit.reserve(text.size());
    // Goes by whole code points, so a character stored as a surrogate pair gives one "?" and not
    // two.
    for (char32_t c : text.toUcs4())
        uit.append(byteVoor(c));
    return uit;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString uit;
    uit.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0 && hoog[u - 0x80] != 0)
            uit.append(QChar(hoog[u - 0x80]));
        else
            uit.append(QChar(u));
    }
    return uit;
}

QStringList windows1252Lines(const QByteArray& bytes)
{
    QStringList regels;
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        qsizetype eind = bytes.indexOf('\n', begin);
        // The next start is taken before eind is moved, because a missing LF is still visible here
        // as -1.
        const qsizetype volgende = eind < 0 ? bytes.size() : eind + 1;
        if (eind < 0)
            eind = bytes.size();
        qsizetype lengte = eind - begin;
        // Only a CR right before an LF goes: "a\r\nb\r" gives "a" and then "b" with its CR. The
        // length test keeps an empty line from looking at a byte before its own start.
        if (eind < bytes.size() && lengte > 0 && bytes.at(eind - 1) == '\r')
            --lengte;
        regels << fromWindows1252(bytes.mid(begin, lengte));
        begin = volgende;
    }
    return regels;
}

} // namespace rix::sys

/*
 * Converts Qt strings to Windows-1252 bytes and back, and cuts such bytes into lines. The tests
 * share no state: two walk through a table of literal cases, and the third checks single values.
 */
#include "platform/sys/codepage.h"

#include <gtest/gtest.h>

using namespace rix::sys;

TEST(Codepage, WritesWindows1252AndMarksWhatItCannotHold)
{
    struct Geval {
        QString tekst;
        QByteArray bytes;
    };
    // The bytes for "Łódź" are split over two literals because "d" is also a hexadecimal digit and
    // would be read as part of the escape before it.
    const Geval gevallen[] = {
        {QStringLiteral("abc;123"), QByteArray("abc;123")},
        {QStringLiteral("Café"), QByteArray("Caf\xE9")},
        {QStringLiteral("€ 5"), QByteArray("\x80 5")},
        {QStringLiteral("Łódź"), QByteArray("?\xF3"
                                            "d?")},
        {QStringLiteral("“Œ”"), QByteArray("\x93\x8C\x94")},
        // outside the basic plane: one "?" for the whole character
        {QString::fromUcs4(U"a\U0001F600b"), QByteArray("a?b")},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(toWindows1252(g.tekst), g.bytes) << g.tekst.toStdString();
}

TEST(Codepage, ReadsWindows1252)
{
    EXPECT_EQ(fromWindows1252(QByteArray("Caf\xE9 \x80\x8A")), QStringLiteral("Café €Š"));
    // an unassigned byte keeps its code, so nothing read is lost
    EXPECT_EQ(fromWindows1252(QByteArray("\x81")).at(0).unicode(), 0x81);
}

TEST(Codepage, SplitsLinesAtLineFeed)
{
    struct Geval {
        QByteArray bytes;
        QStringList regels;
    };
    // A carriage return goes only when a line feed follows, and a final line feed adds no empty
    // line after it.
    const Geval gevallen[] = {
        {QByteArray("a\r\nb\r\n"), {"a", "b"}},
        {QByteArray("a\nb"), {"a", "b"}},
        {QByteArray("a\r\n\r\nb\n"), {"a", "", "b"}},
        {QByteArray("a\rb\n"), {"a\rb"}},
        {QByteArray(""), {}},
        {QByteArray("\n"), {""}},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(windows1252Lines(g.bytes), g.regels) << g.bytes.toStdString();
}

/*
 * Reads and edits ini files as lists of text lines. Each public call works on a fresh copy: load()
 * splits the file into lines, findSection() finds the section's range and findKey() searches
 * inside it. Reads return from there; edits change the list and hand it to save(). Nothing but the
 * path is kept between calls, so changes made by others are seen at the next call. Comments and
 * unknown lines survive an edit because they stay in the list untouched.
 */
#include "platform/sys/ini.h"

#include "platform/sys/formats.h"

#include <QFile>
#include <QSaveFile>

namespace rix::sys
{

namespace
{

struct IniText {
    QStringList lines;
    // Line ending and encoding as found by load(), so that save() writes the file back in the same
    // form.
    bool crlf = false;
    bool latin1 = false;
};

IniText load(const QString& path)
{
    IniText t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QByteArray data = f.readAll();
    QString text = QString::fromUtf8(data);
    // Files written by older programs are often in the Windows code page.
    if (text.contains(QChar::ReplacementCharacter)) {
        text = QString::fromLatin1(data);
        t.latin1 = true;
    }
    t.crlf = text.contains(QLatin1String("\r\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.lines = text.split(u'\n');
    // Text ending in a line break splits into one empty element too many: "a\nb\n" gives three.
    // Dropping it keeps save(), which ends each line with a break, from adding a blank line every
    // time.
    if (!t.lines.isEmpty() && t.lines.last().isEmpty())
        t.lines.removeLast();
    return t;
}

bool save(const QString& path, const IniText& t)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QString eol = t.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& l : t.lines)
        text += l + eol;
    f.write(t.latin1 ? text.toLatin1() : text.toUtf8());
    // QSaveFile writes to a temporary file and replaces the target only here. An earlier failed
    // write makes commit() return false, so write() needs no check of its own.
    return f.commit();
}

bool isSectionLine(const QString& line, QString* name = nullptr)
{
    const QString s = line.trimmed();
    if (!s.startsWith(u'[') || !s.contains(u']'))
        return false;
    if (name)
        *name = s.mid(1, s.indexOf(u']') - 1).trimmed();
    return true;
}

bool keyOfLine(const QString& line, QString* key, QString* value)
{
    const QString s = line.trimmed();
    if (s.isEmpty() || s.startsWith(u';') || s.startsWith(u'#'))
        return false;
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c".
    const int eq = s.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = s.left(eq).trimmed();
    QString v = s.mid(eq + 1).trimmed();
    // Windows strips one pair of surrounding quotes.
    if (v.size() >= 2 &&
        ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
        v = v.mid(1, v.size() - 2);
    *value = v;
    return true;
}

// Range [begin, end) of the lines after the section header; begin = -1 when missing.
std::pair<int, int> findSection(const QStringList& lines, const QString& section)
{
    int begin = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (!isSectionLine(lines[i], &name))
            continue;
        // The next header of whatever name closes the range. Of two sections with the same name
        // only the first is found.
        if (begin >= 0)
            return {begin, i};
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            begin = i + 1;
    }
    return {begin, int(lines.size())};
}

int findKey(const QStringList& lines, std::pair<int, int> range, const QString& key,
            QString* value = nullptr)
{
    // A missing section has first = -1, so the loop does not run and the result is -1. With
    // duplicate keys the first one wins.
    for (int i = range.first; i >= 0 && i < range.second; ++i) {
        QString k, v;
        if (keyOfLine(lines[i], &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            if (value)
                *value = v;
            return i;
        }
    }
    return -1;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const IniText t = load(path_);
    const auto range = findSection(t.lines, section);
    QString v;
    // The default is for an absent key; a key present with nothing after "=" returns its empty
    // value.
    if (range.first < 0 || findKey(t.lines, range, key, &v) < 0)
        return def;
    return v;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString v = readString(section, key, QString());
    if (auto n = tryStrToInt(v))
        return *n;
    return def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    // Nonzero numbers count as true. Text such as "yes" is not a whole number and gives the
    // default.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSection(load(path_).lines, section).first >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    const IniText t = load(path_);
    const auto range = findSection(t.lines, section);
    return range.first >= 0 && findKey(t.lines, range, key) >= 0;
}

QStringList IniFile::readSection(const QString& section) const
{
    const IniText t = load(path_);
    const auto range = findSection(t.lines, section);
    QStringList keys;
    for (int i = range.first; i >= 0 && i < range.second; ++i) {
        QString k, v;
        if (keyOfLine(t.lines[i], &k, &v))
            keys << k;
    }
    return keys;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    IniText t = load(path_);
    auto range = findSection(t.lines, section);
    const QString line = key + u'=' + value;
    if (range.first < 0) {
        // A blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!t.lines.isEmpty() && !t.lines.last().trimmed().isEmpty())
            t.lines << QString();
        t.lines << u'[' + section + u']' << line;
        return save(path_, t);
    }
    QString existing;
    const int at = findKey(t.lines, range, key, &existing);
    if (at >= 0) {
        // Keep the key as it is spelled in the file.
        QString k, v;
        keyOfLine(t.lines[at], &k, &v);
        t.lines[at] = k + u'=' + value;
    } else {
        int insertAt = range.second;
        // Step back over the blank lines that close the section, so the new key joins the others
        // and the gap before the next header remains. With "[A]", "x=1", "", "[B]" the range is 1
        // to 3 and the key goes in at 2.
        while (insertAt > range.first && t.lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        t.lines.insert(insertAt, line);
    }
    return save(path_, t);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::eraseSection(const QString& section)
{
    IniText t = load(path_);
    const auto range = findSection(t.lines, section);
    // An absent section counts as success and the file is not rewritten.
    if (range.first < 0)
        return true;
    // The range starts after the header, hence the - 1 to remove the header too. Comments and
    // blank lines up to the next header go with it.
    t.lines.erase(t.lines.begin() + range.first - 1, t.lines.begin() + range.second);
    return save(path_, t);
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    IniText t = load(path_);
    const auto range = findSection(t.lines, section);
    const int at = range.first < 0 ? -1 : findKey(t.lines, range, key);
    if (at < 0)
        return true;
    t.lines.removeAt(at);
    return save(path_, t);
}

} // namespace rix::sys

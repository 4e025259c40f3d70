/*
 * Keeps the menu items a folder claims and finds the function that opens the screen for an item.
 * Every registration passes through claim, which records it in claims_ and throws on an overlap;
 * items with an opener also go into screens_, which both find functions search. An item announced
 * as not built is therefore claimed and listed, yet never found.
 */
#include "dialogs/screenregistry.h"

#include <stdexcept>

namespace rix::dialogs
{

namespace
{

QStringList trimmed(const QStringList& kodes)
{
    QStringList out;
    for (const QString& k : kodes)
        out << k.trimmed();
    return out;
}

// An empty list stands for every code, so it overlaps with anything, another empty list included.
bool overlap(const QStringList& a, const QStringList& b)
{
    if (a.isEmpty() || b.isEmpty())
        return true;
    for (const QString& k : a)
        if (b.contains(k, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

bool RegisteredScreen::serves(const QString& variantKode) const
{
    return variantKodes.isEmpty() ||
           variantKodes.contains(variantKode.trimmed(), Qt::CaseInsensitive);
}

void ScreenRegistry::claim(const QString& item, const QStringList& variantKodes)
{
    for (const RegisteredScreen& c : claims_)
        if (c.item.compare(item, Qt::CaseInsensitive) == 0 && overlap(c.variantKodes, variantKodes))
            throw std::logic_error("menu item registered twice: " + item.toStdString());
    claims_.append({item, variantKodes, {}});
}

void ScreenRegistry::add(const QString& item, ScreenFunction open)
{
    // Claimed first, so that a refused item never reaches screens_.
    claim(item, {});
    screens_.append({item, {}, std::move(open)});
}

void ScreenRegistry::add(const QString& item, const QStringList& variantKodes, ScreenFunction open)
{
    const QStringList kodes = trimmed(variantKodes);
    // Refused because an empty list would be stored as "every code", the opposite of what the
    // caller passed.
    if (kodes.isEmpty())
        throw std::logic_error("menu item claimed for no variant code: " + item.toStdString());
    claim(item, kodes);
    screens_.append({item, kodes, std::move(open)});
}

void ScreenRegistry::notBuiltYet(std::initializer_list<const char*> items)
{
    for (const char* item : items) {
        claim(QString::fromLatin1(item), {});
        notBuilt_ << QString::fromLatin1(item);
    }
}

QStringList ScreenRegistry::items() const
{
    QStringList out;
    for (const RegisteredScreen& c : claims_)
        if (!out.contains(c.item, Qt::CaseInsensitive))
            out << c.item;
    return out;
}

const ScreenFunction* ScreenRegistry::find(const QString& item, const QString& variantKode) const
{
    // Claims on one item never overlap, so at most one screen fits and the order of registration
    // does not matter. The pointer goes into screens_: a later add may invalidate it.
    for (const RegisteredScreen& s : screens_)
        if (s.item.compare(item, Qt::CaseInsensitive) == 0 && s.serves(variantKode))
            return &s.open;
    return nullptr;
}

const ScreenFunction* ScreenRegistry::find(const QString& item) const
{
    for (const RegisteredScreen& s : screens_)
        if (s.item.compare(item, Qt::CaseInsensitive) == 0 && s.variantKodes.isEmpty())
            return &s.open;
    return nullptr;
}

} // namespace rix::dialogs

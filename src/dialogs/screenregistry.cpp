#include "dialogs/screenregistry.h"

#include <stdexcept>

namespace rix::dialogs
{

void ScreenRegistry::claim(const QString& item)
{
    if (claimed_.contains(item, Qt::CaseInsensitive))
        throw std::logic_error("menu item registered twice: " + item.toStdString());
    claimed_ << item;
}

void ScreenRegistry::add(const QString& item, ScreenFunction open)
{
    claim(item);
    screens_.append({item, std::move(open)});
}

void ScreenRegistry::notBuiltYet(std::initializer_list<const char*> items)
{
    for (const char* item : items) {
        claim(QString::fromLatin1(item));
        notBuilt_ << QString::fromLatin1(item);
    }
}

const ScreenFunction* ScreenRegistry::find(const QString& item) const
{
    for (const RegisteredScreen& s : screens_)
        if (s.item.compare(item, Qt::CaseInsensitive) == 0)
            return &s.open;
    return nullptr;
}

} // namespace rix::dialogs

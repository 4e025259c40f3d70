#pragma once
// Which items of the main menu the installation variant offers. Plain state that the main
// window copies onto its menu, so tests drive every variant without a window.
#include <QHash>
#include <QString>
#include <QStringList>

namespace rix::app
{

class MenuSetup
{
public:
    // The menu set-up of start-up: once, with VariantKode as read (compared exactly) and
    // the Corvix switch.
    void apply(const QString& variantKode, bool corvixActief);
    // What every activation of the main window adds for the variants "9" and "5"
    // (VariantKode with its blanks removed).
    void activate();

    // Items this class has no rule for are visible and enabled with their own caption.
    bool isVisible(const QString& item) const { return visible_.value(item, true); }
    bool isEnabled(const QString& item) const { return enabled_.value(item, true); }
    QString caption(const QString& item, const QString& designCaption) const
    {
        return captions_.value(item, designCaption);
    }

    bool slotregelMenuVisible() const { return slotregel_; }
    void setSlotregelMenuVisible(bool value);

    const QString& variantKode() const { return variantKode_; }

    // Every item whose visibility, enabled state or caption this class may set.
    static QStringList controlledItems();

private:
    QString variantKode_;
    bool slotregel_ = false;
    QHash<QString, bool> visible_ = initialVisible();
    QHash<QString, bool> enabled_ = initialEnabled();
    QHash<QString, QString> captions_;

    static QHash<QString, bool> initialVisible();
    static QHash<QString, bool> initialEnabled();
};

} // namespace rix::app

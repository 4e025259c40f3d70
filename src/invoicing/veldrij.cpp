/*
 * Looks up fields in a stored row that draws on two sources: a value list whose places come from a
 * name table shared between rows, and the row's own hash of separately set fields. The shared
 * names are tried first and the hash second. Reading by text hashes the name for each row, while
 * reading through a VeldNaam remembers the place for as long as rows carry the same name table.
 * The typed readers turn the value found into money, a date or a yes or no.
 */
#include "invoicing/veldrij.h"

#include <cmath>
#include <optional>

namespace rix::invoicing
{

using rix::sys::Money;

// The spelling as given is tried first and lower-cased only after a miss; a row without names or
// own fields returns before any folding.
QVariant VeldRij::waarde(const QString& veld) const
{
    if (namen_) {
        const auto it = namen_->constFind(veld);
        if (it != namen_->cend())
            return waarden_.at(*it);
    } else if (eigen_.isEmpty()) {
        return {};
    }
    const QString klein = veld.toLower();
    if (namen_) {
        const auto it = namen_->constFind(klein);
        if (it != namen_->cend())
            return waarden_.at(*it);
    }
    return eigen_.value(klein);
}

qsizetype VeldNaam::plaats(const QSharedPointer<const VeldRij::Namen>& namen) const
{
    // Comparing the pointer is enough to know the place still holds. A miss is remembered as -1
    // too, so an absent field is not hashed again for each row.
    if (namen_ != namen) {
        namen_ = namen;
        auto it = namen->constFind(naam_);
        if (it == namen->cend())
            it = namen->constFind(klein_);
        plaats_ = it == namen->cend() ? -1 : *it;
    }
    return plaats_;
}

namespace
{

// plek returns a reference, so a missing field needs an object that outlives the call.
const QVariant geenWaarde;

// A money value as it was read, when going through its double (as other values do) would
// give it back unchanged: below 10^11 the double of an amount of four decimals leads back to
// the same amount.
std::optional<Money> alsBedrag(const QVariant& v)
{
    if (v.metaType() != QMetaType::fromType<Money>())
        return std::nullopt;
    const Money m = *static_cast<const Money*>(v.constData());
    // fabs applies the bound to negative amounts as well; from 1e11 on the caller converts through
    // the double.
    if (std::fabs(m.toDouble()) >= 1e11)
        return std::nullopt;
    return m;
}

} // namespace

// The reference points into this row or to geenWaarde, so use it before the row is changed or
// destroyed.
const QVariant& VeldRij::plek(const VeldNaam& veld) const
{
    if (namen_) {
        const qsizetype i = veld.plaats(namen_);
        if (i >= 0)
            return waarden_.at(i);
    }
    if (eigen_.isEmpty())
        return geenWaarde;
    const auto it = eigen_.constFind(veld.klein_);
    return it == eigen_.cend() ? geenWaarde : *it;
}

rix::sys::Money VeldRij::bedrag(const VeldNaam& veld) const
{
    const QVariant& v = plek(veld);
    if (v.isNull())
        return {};
    if (const std::optional<Money> m = alsBedrag(v))
        return *m;
    return Money::fromDouble(v.toDouble());
}

bool VeldRij::leeg(const VeldNaam& veld) const
{
    const QVariant& v = plek(veld);
    if (v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString) {
        // Stops at the first character that is not a space, without making a trimmed copy.
        for (const QChar c : *static_cast<const QString*>(v.constData()))
            if (!c.isSpace())
                return false;
        return true;
    }
    return v.toString().trimmed().isEmpty();
}

bool VeldRij::is(const VeldNaam& veld, QLatin1StringView kode) const
{
    const QVariant& v = plek(veld);
    if (v.typeId() == QMetaType::QString)
        return QStringView(*static_cast<const QString*>(v.constData()))
                   .trimmed()
                   .compare(kode, Qt::CaseInsensitive) == 0;
    return v.toString().trimmed().compare(kode, Qt::CaseInsensitive) == 0;
}

// Expects the name in lower case already, as zet passes it. A field among the shared names is
// overwritten in its place, since readers look there before eigen_.
void VeldRij::zetKlein(const QString& kleinVeld, const QVariant& waarde)
{
    if (namen_) {
        const auto it = namen_->constFind(kleinVeld);
        if (it != namen_->cend()) {
            waarden_[*it] = waarde;
            return;
        }
    }
    eigen_.insert(kleinVeld, waarde);
}

rix::sys::Money VeldRij::bedrag(const QString& veld) const
{
    const QVariant v = waarde(veld);
    if (v.isNull())
        return {};
    return Money::fromDouble(v.toDouble());
}

QDate VeldRij::datum(const QString& veld) const
{
    const QVariant v = waarde(veld);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Ten characters hold the ISO date: "2024-03-05T10:00:00" is cut to "2024-03-05". Text that is
    // no date gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool VeldRij::leeg(const QString& veld) const
{
    const QVariant v = waarde(veld);
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace rix::invoicing

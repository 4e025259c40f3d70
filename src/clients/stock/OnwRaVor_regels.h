#pragma once
// The stock query's rules: the filter of what was typed, and where its window stands.
#include "platform/db/filter.h"

#include <QRect>
#include <QString>
#include <optional>

namespace rix::clients::stock
{

// Typed predicates of "Kode:" and "Zoekkode:": an equal code, a search key beginning with the
// text in any case, both together; the empty filter for two empty fields. nullopt: a code that is
// no whole number (all articles shown).
std::optional<rix::db::Filter> voorraadFilter(const QString& kode, const QString& zoekkode);

// The window's place in frmb.ini, section "frmsection" (Top 52, Left 86, Width 641, Height 448
// when a key is missing).
QRect leesVensterPlaats(const QString& iniPad);
void schrijfVensterPlaats(const QString& iniPad, const QRect& plaats);

} // namespace rix::clients::stock

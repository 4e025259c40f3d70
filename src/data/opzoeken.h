#pragma once
// One value of a company table by its key, for description boxes and per-row look-ups;
// reads through its own statement, so no shared table is opened or moved.
#include <QString>
#include <QVariant>

namespace rix::data
{

// Null when the key is empty or no row has it.
QVariant Opzoeken(const QString& tabel, const QString& sleutel, const QVariant& waarde,
                  const QString& veld);

} // namespace rix::data

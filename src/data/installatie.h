#pragma once
// First start: a machine without an installation gets one, so a newcomer can create a
// company from the company dialog at once.
#include <QString>

namespace rix::data
{

// True when no base folder was asked for (no --base, no stored alias) and the default
// base folder does not exist yet.
bool InstallationMissing();

// Creates the installation in baseFolder: Data with an empty company register,
// Data/Default holding every per-company table of the catalogue (empty), Clieop, EXPORT
// and Backups. It is built beside the target and moved into place when complete, and the
// alias is stored. Throws rix::db::DatabaseError (or std::runtime_error) on failure,
// leaving nothing behind.
void CreateInstallation(const QString& baseFolder);

} // namespace rix::data

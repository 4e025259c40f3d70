#pragma once
// The installation's folders. The base folder stands for the database alias "Rix"
// (which names <base>/Data/Default); the ini files live in the base folder, never next
// to the executable.
#include <QString>

namespace rix::sys
{

class Paths
{
public:
    // --base on the command line wins over the stored alias.
    static void setBaseOverride(const QString& dir);
    static bool hasBaseOverride();
    // Settings store value holding the alias path (<base>/Data/Default).
    static QString aliasKey();       // "Software\\Kestrova\\Rix5\\Aliases"
    static QString aliasValueName(); // "Rix"
    static void storeAlias(const QString& templateFolder);
    // The base folder: override, else parent of parent of the stored alias path,
    // else the default under the user's data folder.
    static QString baseFolder();
    static QString defaultBaseFolder();

    static QString dataFolder();                 // <base>/Data
    static QString templateFolder();             // <base>/Data/Default
    static QString companyFolder(int number);    // <base>/Data/<number>
    static QString clieopFolder();               // <base>/Clieop
    static QString exportFolder();               // <base>/EXPORT
    static QString backupFolder();               // <base>/Backups
    static QString programFolder();              // the ini folder: <base>
    static QString iniFile(const QString& name); // <base>/<name>, e.g. "fac.ini"
    // Private work folder of this process (owner only, removed at exit); throws when it
    // cannot be made.
    static QString tempFolder();
};

} // namespace rix::sys

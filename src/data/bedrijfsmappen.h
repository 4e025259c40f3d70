#pragma once
// Company folders: a new company is a copy of the template folder, a deleted company's
// folder is removed; on a server its database is copied from the template's and dropped
// with it. Plain classes; the register maintenance form calls them.
#include <QString>
#include <QStringList>
#include <functional>

class QSqlDatabase;

namespace rix::data
{

// Copies an SQLite database file through SQLite's backup API, so a database that another
// connection has open (and its write-ahead log) is copied consistently.
bool copyDatabaseFile(const QString& from, const QString& to, QString* error = nullptr);
// Replaces the content of the existing database `to` with that of `from` through SQLite's
// backup API, in one write transaction on `to`: connections that have `to` open see the new
// content, and a failure leaves it as it was.
bool overwriteDatabaseFile(const QString& from, const QString& to, QString* error = nullptr);
// Copies the database of an open connection through that same connection.
bool backupOpenDatabase(const QSqlDatabase& db, const QString& to, QString* error = nullptr);
// True when the file starts with the SQLite header.
bool isDatabaseFile(const QString& path);

// A new company on a server is a copy of the template's database, which the server makes
// only while nobody has the template open.
inline const QString SjabloonInGebruik =
    QStringLiteral("De sjabloonadministratie (Default) is in gebruik op een andere werkplek. "
                   "Een nieuw bedrijf kan pas worden aangemaakt als niemand haar meer open heeft.");

class CompanyFolders
{
public:
    // dataFolder is {base}/Data; the template is its sub folder "Default".
    explicit CompanyFolders(QString dataFolder);

    QString dataFolder() const { return data_; }
    QString templateFolder() const;
    QString companyFolder(int nummer) const;

    // The files a new company gets: every plain file of the template except the
    // database engine's side files, whose content the database copy carries.
    QStringList templateFiles() const;

    enum class CreateResult { Created, FolderInUse, CopyFailed };
    // Builds the company in a private folder beside the others and moves it into place
    // only when every file is there; on failure nothing is left behind. step is called
    // once per copied file.
    CreateResult createCompany(int nummer, const std::function<void()>& step = {},
                               QString* error = nullptr) const;

    // Removes the company's folder with everything in it; true when it is gone (or was
    // never there).
    bool removeCompany(int nummer) const;

private:
    QString data_;
};

} // namespace rix::data

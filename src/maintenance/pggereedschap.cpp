/*
 * Finds pg_dump and pg_restore and runs them to save and restore a database. zoek looks up both
 * programs and klaar tests that they are there and that pg_dump is new enough for the server;
 * pgDump and pgRestore do not repeat that test. The programs are run through draai, which blocks
 * until they end and turns a failure into a text. Functions with a fout report through it, and it
 * may be null.
 */
#include "maintenance/pggereedschap.h"

#include "platform/db/backend.h"
#include "platform/db/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace rix::maintenance
{

namespace
{

// Runs the program to its end; false with its standard error (or why it did not run).
bool draai(const QString& programma, const QStringList& argumenten, QString* uit, QString* fout)
{
    QProcess p;
    p.setProgram(programma);
    p.setArguments(argumenten);
    p.start();
    // -1 means no time limit, here and below, since a dump of a large database may take long.
    if (!p.waitForStarted(-1)) {
        if (fout)
            *fout = programma + QStringLiteral(": ") + p.errorString();
        return false;
    }
    // A program that reads its standard input now meets the end of it instead of waiting for ever.
    p.closeWriteChannel();
    // QProcess gathers both output channels while it waits, so a program with much output does not
    // stall on a full pipe.
    p.waitForFinished(-1);
    if (uit)
        *uit = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString fouten = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // The exit code means something only after a normal exit. Text on standard error alone is no
    // failure and is not passed on when the code is 0.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (fout)
            *fout = QFileInfo(programma).fileName() +
                    QStringLiteral(" is mislukt (code %1)").arg(p.exitCode()) +
                    (fouten.isEmpty() ? QString() : QStringLiteral(":\r") + fouten);
        return false;
    }
    return true;
}

int serverVersie(QString* fout)
{
    // Qt keeps connections by name for the whole program; a new name each time cannot replace one
    // in use.
    const QString naam = QStringLiteral("rix_pgversie_") + QUuid::createUuid().toString();
    int versie = 0;
    {
        // The inner block makes sure that the query and c are gone before removeDatabase, which
        // otherwise warns that the connection is still in use.
        QSqlDatabase c;
        try {
            rix::db::openServerConnection(c, naam, QStringLiteral("postgres"));
            QSqlQuery q(c);
            if (q.exec(QStringLiteral("SHOW server_version_num")) && q.next())
                versie = q.value(0).toInt();
        } catch (const rix::db::DatabaseError& e) {
            if (fout)
                *fout = QString::fromUtf8(e.what());
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return versie;
}

QString versieTekst(int v)
{
    // 150004 becomes "15.4": 150004 / 10000 is 15 and the remainder is 4.
    return QStringLiteral("%1.%2").arg(v / 10000).arg(v % 10000);
}

} // namespace

QStringList systeemPad()
{
    return QString::fromLocal8Bit(qgetenv("PATH")).split(u':', Qt::SkipEmptyParts);
}

QString zoekPgProgramma(const QString& naam, const QStringList& zoekPad,
                        const QString& postgresqlMap)
{
    // Given an empty list, findExecutable would search the system's PATH by itself; skipping it
    // leaves postgresqlMap as the only place.
    if (!zoekPad.isEmpty()) {
        const QString pad = QStandardPaths::findExecutable(naam, zoekPad);
        if (!pad.isEmpty())
            return pad;
    }
    const QDir map(postgresqlMap);
    int hoogste = -1;
    QString gevonden;
    // Folder names are compared as numbers, as "9" would come after "15" as text. A name such as
    // "9.6" is no whole number and is passed over, and a version without the program does not hide
    // a lower one that has it.
    for (const QString& versie : map.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const int v = versie.toInt(&ok);
        const QFileInfo f(map.filePath(versie + QStringLiteral("/bin/") + naam));
        if (ok && v > hoogste && f.isFile() && f.isExecutable()) {
            hoogste = v;
            gevonden = f.filePath();
        }
    }
    return gevonden;
}

int pgVersieUit(const QString& tekst)
{
    // Takes the first pair of numbers: "pg_dump (PostgreSQL) 15.4" gives 15 * 10000 + 4 = 150004,
    // the form of server_version_num. Without a pair the result is 0, which klaar finds older than
    // the server.
    static const QRegularExpression versie(QStringLiteral("\\b(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch m = versie.match(tekst);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toInt() * 10000 + m.captured(2).toInt();
}

PgGereedschap PgGereedschap::zoek(const QStringList& zoekPad, const QString& postgresqlMap)
{
    return {zoekPgProgramma(QStringLiteral("pg_dump"), zoekPad, postgresqlMap),
            zoekPgProgramma(QStringLiteral("pg_restore"), zoekPad, postgresqlMap)};
}

bool PgGereedschap::klaar(QString* fout) const
{
    // Collected first, so that one message names both programs when both are missing.
    QStringList missend;
    if (dump.isEmpty())
        missend << QStringLiteral("pg_dump");
    if (restore.isEmpty())
        missend << QStringLiteral("pg_restore");
    if (!missend.isEmpty()) {
        if (fout)
            *fout = QStringLiteral("De hulpprogramma's van de databaseserver ontbreken: ") +
                    missend.join(QStringLiteral(", ")) +
                    QStringLiteral(". Installeer het pakket postgresql-client.");
        return false;
    }
    QString uit;
    if (!draai(dump, {QStringLiteral("--version")}, &uit, fout))
        return false;
    const int client = pgVersieUit(uit);
    const int server = serverVersie(fout);
    if (server == 0)
        return false;
    // a dump tool reads servers up to its own major version only
    if (client / 10000 < server / 10000) {
        if (fout)
            *fout = QStringLiteral("pg_dump %1 is ouder dan de databaseserver %2; installeer "
                                   "postgresql-client-%3.")
                        .arg(versieTekst(client), versieTekst(server))
                        .arg(server / 10000);
        return false;
    }
    return true;
}

QStringList pgVerbinding()
{
    const rix::db::ServerSettings& s = rix::db::Backend::server();
    QStringList a{QStringLiteral("-h"), s.host, QStringLiteral("-p"), QString::number(s.port)};
    // Without -U the programs choose the user themselves, from PGUSER or else the system account.
    if (!s.user.isEmpty())
        a << QStringLiteral("-U") << s.user;
    // never ask for a password on a terminal: ~/.pgpass or the server's own rules answer
    a << QStringLiteral("-w");
    return a;
}

bool pgDump(const PgGereedschap& g, const QString& database, const QString& bestand, QString* fout)
{
    // -Fc writes the custom format, which pg_restore can read; it does not take a plain SQL dump.
    // Owners and privileges are left out, so the roles of the old server need not exist on the new
    // one.
    return draai(g.dump,
                 pgVerbinding() << QStringLiteral("-Fc") << QStringLiteral("--no-owner")
                                << QStringLiteral("--no-privileges") << QStringLiteral("-f")
                                << bestand << QStringLiteral("-d") << database,
                 nullptr, fout);
}

bool pgRestore(const PgGereedschap& g, const QString& bestand, const QString& database,
               QString* fout)
{
    // pg_restore would otherwise go on after an error. --if-exists belongs with that: without it,
    // --clean would fail on an object that is not there yet and end the restore. There is no
    // single transaction, so what was restored before an error stays in the database.
    return draai(g.restore,
                 // the new database has the layer's own types already: they are replaced
                 pgVerbinding() << QStringLiteral("--exit-on-error") << QStringLiteral("--clean")
                                << QStringLiteral("--if-exists") << QStringLiteral("--no-owner")
                                << QStringLiteral("--no-privileges") << QStringLiteral("-d")
                                << database << bestand,
                 nullptr, fout);
}

} // namespace rix::maintenance

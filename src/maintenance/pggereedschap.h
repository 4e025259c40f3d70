#pragma once
// The server's own tools for a backup of a database server's data: pg_dump into the archive,
// pg_restore out of it. Run as programs with argument lists, waited for, their standard error
// kept; the connection comes from the layer's server settings, never a password.
#include <QString>
#include <QStringList>

namespace rix::maintenance
{

// The program from the PATH (zoekPad: its folders), else from the highest
// <postgresqlMap>/<version>/bin; empty when there is none.
inline const QString PostgresqlMap = QStringLiteral("/usr/lib/postgresql");
QString zoekPgProgramma(const QString& naam, const QStringList& zoekPad,
                        const QString& postgresqlMap = PostgresqlMap);
QStringList systeemPad();

// The version a tool reports ("pg_dump (PostgreSQL) 15.5 ..."), in the server's numbering
// (150005); 0 when the text holds none.
int pgVersieUit(const QString& tekst);

// pg_dump and pg_restore, found and checked against the server: missing tools or a client
// older than the server give the reason (our text) in fout.
struct PgGereedschap {
    QString dump, restore; // empty: not found
    static PgGereedschap zoek(const QStringList& zoekPad = systeemPad(),
                              const QString& postgresqlMap = PostgresqlMap);
    bool klaar(QString* fout) const;
};

// The connection arguments of the layer's server settings (-h, -p, -U).
QStringList pgVerbinding();

// The database into the file (custom format, no owners or rights); false with the tool's
// standard error in fout.
bool pgDump(const PgGereedschap& g, const QString& database, const QString& bestand, QString* fout);
// The file into the existing database made by the layer (its own objects replaced by the
// dump's), stopping at the first error.
bool pgRestore(const PgGereedschap& g, const QString& bestand, const QString& database,
               QString* fout);

} // namespace rix::maintenance

#pragma once
// The table update: the package of new table definitions, the comparison of two structures,
// and the update of the template and of each company, with the lines of the result list.
#include "platform/db/catalogue.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace rix::db
{
class Database;
}

namespace rix::maintenance
{

// The package in the update folder: an SQLite file of the new definitions, with the rows a
// company that lacks a table (and the template) receives.
inline constexpr const char* UpdatePakketNaam = "rixupdate.sqlite";

struct UpdatePakket {
    QList<rix::db::TableDef> tabellen;       // in name order
    QMap<QString, QList<QVariantMap>> rijen; // by the table's name as in tabellen
    QStringList namen() const;
};

// Writes a package (replacing the file): each definition as a table, with its rows.
void schrijfUpdatePakket(const QString& pad, const QList<rix::db::TableDef>& defs,
                         const QMap<QString, QList<QVariantMap>>& rijen = {});
// Reads a package; a missing or damaged file raises DatabaseError.
UpdatePakket leesUpdatePakket(const QString& pad);
// Whether the folder holds a package with at least one table.
bool heeftUpdatePakket(const QString& map);

// What of a package the program takes: each table its catalogue knows as a company table
// (name without case or ".db", spelled as the catalogue spells it) whose new definition keeps
// every field the catalogue has; for every other table a line saying why it is refused.
struct PakketToets {
    UpdatePakket pakket;
    QStringList geweigerd;
};
PakketToets toetsPakket(const UpdatePakket& pakket);

// Whether a company's table must be rebuilt to the new definition: the primary key's size or
// fields (names without case), the named indexes (names, exact field lists and options), the
// fields (names without case, catalogue type, text size, required flag; order ignored).
bool StructureDiffers(const rix::db::TableDef& oud, const rix::db::TableDef& nieuw);

// A company table's structure as read; on a server, which keeps no case in names, its names
// take the new definition's spelling where they differ only in case.
rix::db::TableDef leesStructuur(rix::db::Database& db, const rix::db::TableDef& nieuw);

namespace updatetekst
{
QStringList start(int bedrijf);
QStringList einde(int bedrijf);
QString nietNodig(const QString& tabel, int bedrijf);
QString succesvol(const QString& tabel, int bedrijf);
QString mislukt(const QString& tabel, int bedrijf);
QString foutmelding(const QString& melding);
QString nieuweTabel(const QString& tabel, int bedrijf);
QString teruggedraaid(int bedrijf);
QString inGebruik(int bedrijf);
QString sjabloonMislukt(const QString& tabel);
QString onbekend(const QString& tabel);
QString veldenOntbreken(const QString& tabel, const QStringList& velden);
inline const QString LeegPakket =
    QStringLiteral("Het updatepakket bevat geen tabellen die bijgewerkt kunnen worden.");
inline const QString Waarschuwing = QStringLiteral("Voordat uw begint maak een backup!!");
inline const QString AlleBedrijven = QStringLiteral("Wilt u alle bedrijven updaten?");
inline const QString Gereed = QStringLiteral("Finish!!!!!!");
inline const QString GereedMetFout = QStringLiteral("Gereed...maar er is een fout opgetreden.");
inline const QString GeenTabellen = QStringLiteral("Kan geen updatetabellen vinden!!");
} // namespace updatetekst

// The template: every table of the package replaces the template's, with the package's rows,
// in one transaction. Raises the failing table's error (with its name in tabel).
void werkSjabloonBij(rix::db::Database& sjabloon, const UpdatePakket& pakket,
                     QString* tabel = nullptr);

// One company, in one transaction: a table that differs is rebuilt, an equal one left, a
// missing one made with the package's rows. On a failure everything of the company is rolled
// back and the lines say so (start, the failing table's two lines, the rollback, end).
struct BedrijfsUitkomst {
    QStringList regels;
    bool mislukt = false;
};
BedrijfsUitkomst werkBedrijfBij(rix::db::Database& db, int bedrijf, const UpdatePakket& pakket,
                                const std::function<void(const QString&)>& naTabel = {});

// A whole run: the package's tables tested (toetsPakket: a refused table is a line and marks
// the run failed; with none left nothing runs), the template once, then each company under an
// exclusive claim (a company open in any program is left alone and the run marked failed).
class TabelUpdate
{
public:
    TabelUpdate(UpdatePakket pakket, QString dataMap);
    QStringList regels() const { return regels_; }
    bool mislukt() const { return mislukt_; }
    // Runs for the companies given, in order; onRegels gets the lines as they come.
    void voerUit(const QList<int>& bedrijven);
    std::function<void(const QStringList&)> onRegels;
    // For tests: called after each table of a company, inside its transaction.
    std::function<void(int bedrijf, const QString& tabel)> naTabel;

private:
    void voegToe(const QStringList& regels);
    UpdatePakket pakket_;
    QString data_;
    QStringList regels_;
    bool mislukt_ = false;
};

// The result list as UpdateLog.txt: one line each, UTF-8, CR LF. False with the reason.
bool schrijfUpdateLog(const QString& pad, const QStringList& regels, QString* fout);

// The companies of the register, in key order.
QList<int> alleBedrijven(rix::db::Database& bedrijven);

} // namespace rix::maintenance

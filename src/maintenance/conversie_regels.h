#pragma once
// The conversion of an older administration's export: eleven fixed-column text files, each
// line one record of a target table. These are the column tables and their value rules: text
// decoded as Windows-1252 (one byte a column), integers with leading zeros, amounts with two
// implied decimals and a separate sign column (parsed into Money, never a double), dates
// written yymmdd with the year taken within 50 years before and 49 after today.
#include "platform/sys/money.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace rix::maintenance
{

// One byte one character: the export's code page.
QString decodeerWindows1252(const QByteArray& regel);
// The text of columns van..tot (counted from 1); a shorter line gives a shorter or empty text.
QString kolommen(const QString& regel, int van, int tot);
// A two-digit year within 50 years before and 49 after today: with today in 2026, 99 is 1999,
// 06 is 2006, 75 is 2075 and 76 is 1976.
int eeuwjaar(int jj, const QDate& vandaag);
// An integer of digits (leading zeros allowed, blanks around ignored); nullopt otherwise.
std::optional<qint64> getalUit(const QString& tekst);
// The digits as cents times the sign ("-" gives -1; "+" and a blank +1); nullopt when the
// digits are not digits or the sign is another character.
std::optional<rix::sys::Money> bedragUit(const QString& teken, const QString& cijfers);

// A yymmdd date. When it does not convert, fout holds the message and voorstel the text the
// correction box offers (day-month-year, "32-13-2006").
struct DatumUitkomst {
    std::optional<QDate> datum;
    QString voorstel;
    QString fout;
};
DatumUitkomst datumUit(const QString& jjmmdd, const QDate& vandaag);

// The eleven kinds, in the order they run.
struct ConversieSoort {
    int soort;       // 1..11
    QString bestand; // "convbgrb"
    QString tabel;   // "Grtbkrk.DB"
    QString log;     // "LogRek.txt"
    bool aanvullend; // kinds 7-9 complete a record read before
};
const QList<ConversieSoort>& conversieSoorten();

// One line of a kind as field values of its target table (kinds 7-9: the key fields and the
// fields they set). Text loses the blanks that pad its columns. A date that does not convert is
// left out of velden and named in datumFouten with its outcome, for the correction; any other value
// that does not convert is a fout (the line is rejected).
struct OmgezetteRegel {
    QVariantMap velden;
    QList<QPair<QString, DatumUitkomst>> datumFouten; // field, outcome
    QString fout;
};
OmgezetteRegel zetRegelOm(int soort, const QString& regel, const QDate& vandaag);

} // namespace rix::maintenance

namespace rix::db
{
class Database;
class Table;
struct TableDef;
} // namespace rix::db

namespace rix::maintenance
{

// The texts of the conversion that are not in the column rules.
namespace conversietekst
{
inline const QString Afgebroken = QStringLiteral("CONVERSIE AFGEBROKEN!");
inline const QString Voltooid = QStringLiteral("Conversie voltooid.");
inline const QString NietConverteren = QStringLiteral("De regel wordt niet geconverteerd!");
inline const QString GeenBron = QStringLiteral(
    "Er is geen bronmap gekozen.\rKies eerst de map met de conversiebestanden (Instellingen, "
    "Bron).");
// Asked before a run when target tables already hold rows (with their counts).
QString gevuldVraag(const QList<QPair<QString, qint64>>& tabellen);
// The result line and the message of a write that failed: nothing is stored.
QString mislukt(const QString& melding);
QString misluktMelding(const QString& melding);
} // namespace conversietekst

// The target tables (as the kinds name them, in their order) that already hold rows.
QList<QPair<QString, qint64>> gevuldeDoeltabellen(rix::db::Database& db);

// One conversion of the files in a source folder into the company's tables. Every kind is
// read and checked in memory first, its questions answered (the date correction, the
// rejected lines, the records not found), with look-ups that see the run's own rows and a
// key met before counting as the line's key violation; then everything is written in one
// transaction. "Annuleren" in a question stores nothing; a failed write rolls everything
// back. The eight logs go to the source folder (UTF-8, CR LF), also when nothing is stored.
class Conversie
{
public:
    Conversie(rix::db::Database& db, const QString& bronMap, const QDate& vandaag);
    ~Conversie();
    Conversie(const Conversie&) = delete;
    Conversie& operator=(const Conversie&) = delete;

    std::function<void(const ConversieSoort&)> bijSoort;   // a kind starts
    std::function<void(const QString&)> bijResultaat;      // a result line was added
    std::function<void(const QString& tabel)> naSchrijven; // inside the write, a table done

    // True when everything was stored.
    bool voerUit();
    const QStringList& resultaat() const { return resultaat_; }

private:
    struct Doel;
    bool zetOm(const ConversieSoort& soort, const QString& regel, QString& tekst);
    bool corrigeerDatums(const ConversieSoort& soort, const QString& regel, OmgezetteRegel& r,
                         QString& tekst);
    void weiger(const ConversieSoort& soort, const QString& regel, const OmgezetteRegel& r,
                const QString& fout, QString& tekst);
    bool inDatabase(const Doel& doel, const QVariantList& sleutel);
    Doel& doel(const QString& tabel);
    void schrijf();
    void schrijfLogs();
    void resultaatRegel(const QString& regel);

    rix::db::Database& db_;
    QString bron_;
    QDate vandaag_;
    bool stop_ = false;
    QStringList resultaat_;
    QMap<QString, QStringList> logs_; // per log file, in the order of the kinds
    QStringList logVolgorde_;
    QList<Doel*> doelen_; // in the order the kinds first name them
    QHash<QString, Doel*> doelPerNaam_;
};

} // namespace rix::maintenance

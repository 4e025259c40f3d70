#pragma once
// The Corvix import: the debtor file Debitr.csv and the mutation file Amuta.csv of the outside
// invoicing system Corvix (Windows-1252, comma-separated), read into the work tables TempDeb,
// TempDbm and TempGrm, and processed into Debprs and the transfer tables DoorbDeb and DoorbGbr
// in one transaction.
#include "platform/db/catalogue.h"
#include "platform/sys/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace rix::db
{
class Database;
}

namespace rix::clients::layouts
{

// TempDeb: the debtors read, key DebNr.
rix::db::TableDef TempDebWerktabel();
// TempDbm: one row per invoice, key DebNr;FactNr.
rix::db::TableDef TempDbmWerktabel();
// TempGrm: one row per invoice line, key FactNr;RegelNr;GrbNr; DebNr is the debtor of the
// header read before the line (empty before the first), for the check of its invoice.
rix::db::TableDef TempGrmWerktabel();

// The text cut at every separator, each piece trimmed, joined with the joiner.
QString SplitTrimJoin(const QString& text, const QString& separator, const QString& joiner);
// The fields of a line: the texts before each comma; the text after the last one is no field.
QStringList CorvixVelden(const QString& regel);
// Field n of the fields, empty when the line has fewer.
QString CorvixVeld(const QStringList& velden, int n);
// "ddmmyyyy" (seven characters: a leading "0" first); any other length, or no date, is a
// conversion error.
QDate CorvixDatum(const QString& tekst);
// An amount with a full stop as decimal point; two full stops, or no number, is a conversion
// error.
rix::sys::Money CorvixBedrag(const QString& tekst);

// The ledger account of a line without one.
inline constexpr int CorvixGeenGrootboek = 89997;

struct CorvixDebiteur {
    int debNr = 0;
    QString naam, adres, pc, plaats, telNr;
};

struct CorvixFactuur {
    int debNr = 0;
    int factNr = 0;
    QDate datum;
    int periode = 0;
    int boekjaar = 0;
    rix::sys::Money bedrag, bedrExcl, bedrBtwL, bedrBtwH;
    QString naam, adres, pc, plaats;
};

struct CorvixRegel {
    int factNr = 0;
    int regelNr = 0;
    int grbNr = 0;
    int periode = 0;
    int boekjaar = 0;
    QDate datum;
    rix::sys::Money bedrag;
    std::optional<int> debNr; // the debtor of the header before it
};

struct CorvixInlezing {
    QList<CorvixDebiteur> debiteuren;
    QList<CorvixFactuur> facturen;
    QList<CorvixRegel> regels;
};

// A reading error: its message after the file's name and line ("Amuta.csv, regel 3: ...").
class CorvixLeesFout : public std::runtime_error
{
public:
    explicit CorvixLeesFout(const QString& melding);
    QString melding() const { return melding_; }

private:
    QString melding_;
};

// Reads both files' bytes; names are the file names the errors mention. Invoice totals are
// the sums of their lines; a debtor of the debtor file gives its invoices name and address.
CorvixInlezing LeesCorvix(const QByteArray& debiteuren, const QByteArray& mutaties,
                          const QString& debiteurenNaam = QStringLiteral("Debitr.csv"),
                          const QString& mutatiesNaam = QStringLiteral("Amuta.csv"));

// Makes the three work tables anew and writes what was read, in one transaction; an invoice
// whose debtor the file lacks takes name and address from Debprs.
void SchrijfCorvixWerktabellen(rix::db::Database& db, const CorvixInlezing& inlezing);

// The folder of the two files: Rix.ini [Key] CORVIXMAP, by default Ostrin under the base folder.
QString CorvixMap();
// The file in the folder whose name matches without regard to case; the name itself when none
// does.
QString CorvixBestand(const QString& map, const QString& naam);
// Reads Debitr.csv and Amuta.csv of the folder into the work tables; a file that cannot be read
// or a reading error throws CorvixLeesFout.
void InlezenCorvix(rix::db::Database& db, const QString& map);

// What processing writes on the ledger rows.
struct CorvixRekeningen {
    int dagboek = 0;
    QString debiteuren, btwLaag, btwHoog;
};

// The invoices that may not be processed, each as "Factuur <n>, debiteur <d>: <reason>" (or
// "Factuur <n>, regel <r>: geen factuurkop" for a line without its header): already read in
// before, twice in the files, not in balance, or of an unknown debtor.
QStringList CorvixWeigeringen(rix::db::Database& db);

// Refused processing: "Verwerken geweigerd, er is niets verwerkt:" and the invoices.
class CorvixGeweigerd : public std::runtime_error
{
public:
    explicit CorvixGeweigerd(const QStringList& redenen);
    QString melding() const { return melding_; }
    static QString tekst(const QStringList& redenen);

private:
    QString melding_;
};

// Debtors updated or added, then the DoorbDeb and DoorbGbr rows through the invoicing writer,
// all in one transaction after the refusals were checked again inside it. A refusal throws
// CorvixGeweigerd, any other failure its own error; either way nothing is written.
void VerwerkCorvix(rix::db::Database& db, const CorvixRekeningen& rekeningen);

} // namespace rix::clients::layouts

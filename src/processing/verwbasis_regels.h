#pragma once
// The processing run frame without a screen: the list of journal periods that wait, the
// printed gate, and the run that handles one journal period as one transaction (plan it,
// ask, write, commit). The journal kinds plug in through PeriodeVerwerking; the writers
// of gmmut, DebHist and CredHist share the account cache and the sequence numbers here.
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace rix::processing
{

// The journal tables of one kind: period, booking and line table.
struct JournaalTabellen {
    QString periode;                                // inkphfd
    QString boeking;                                // inkpboek
    QString regel;                                  // inkpbkrg
    QString nummer = QStringLiteral("Afschriftnr"); // the booking number's field
};

// One line of the check list: a journal period that holds bookings.
struct Journaalperiode {
    int dagboekkode = 0;
    int boekjaar = 0;
    int periode = 0;
    QString dagboektype; // as stored in dagbkn
    // "%8d", ten blanks, the year, ten blanks, "%2d", ten blanks, the type.
    QString regeltekst() const;
};

// One grouped query: the periods of `tabellen` with at least one booking, by code, year
// and period.
QList<Journaalperiode> nogTeVerwerken(rix::db::Database& db, const JournaalTabellen& tabellen);

// The period row's Afgedrukt is "J".
bool isAfgedrukt(rix::db::Database& db, const QString& periodeTabel, const Journaalperiode& p);
// "Dagboek 10 met als boekjaar 2024 en periode 3 moet nog worden afgedrukt."
QString nietAfgedruktMelding(const Journaalperiode& p);

// Thrown by a write: its text is what the user sees, the run stops and the period's
// transaction is rolled back.
class VerwerkFout : public std::runtime_error
{
public:
    explicit VerwerkFout(const QString& melding)
        : std::runtime_error(melding.toStdString()), melding_(melding)
    {
    }
    QString melding() const { return melding_; }

private:
    QString melding_;
};

// The text the run shows after a database error outside the open item and status.
QString afbreekMelding(const QString& databaseMelding);
// The text for a history copy that could not be written.
QString historieMelding(const QString& databaseMelding);

// A statement prepared once and executed many times with bound values.
class Opdracht : public rix::db::Statement
{
public:
    using Statement::Statement;
    // Executes with the values in order; raises the typed database error.
    Statement& voerUit(const QVariantList& waarden) { return exec(waarden); }
    int rijenGeraakt() const { return numRowsAffected(); }
};

// The ledger accounts of one run, each Grtbkrk row read once.
class RekeningCache
{
public:
    explicit RekeningCache(rix::db::Database& db);
    struct Rekening {
        bool bestaat = false;
        QVariant verdichtingsKode, kostenplaats, kostendrager; // as stored
        QString omschrijving;
        bool kostenplaatsrekening = false, kostendragerrekening = false; // "J", either case
    };
    const Rekening& rekening(const QString& nummer);
    // Kind 2: the VerdichtingsKode; 1: the Kostenplaats of a cost-centre account; 0: the
    // Kostendrager of a cost-unit account; 0 for anything else and for a missing account.
    // (A mutation looks its account up once and takes all three kinds of it.)
    static int AccountAnalysisCode(const Rekening& r, int soort);

private:
    Opdracht lees_;
    QHash<QString, Rekening> rekeningen_;
};

// The first free sequence number of a key, decided inside the write transaction from the
// table and from what this run took already. The numbers in use of a key are read once: on
// its first number, or beforehand for a whole run's keys, a group of keys per query.
class Volgnummers
{
public:
    // `nummerVeld` of `tabel` numbers the rows of one value of `sleutelVelden`.
    Volgnummers(rix::db::Database& db, const QString& tabel, const QStringList& sleutelVelden,
                const QString& nummerVeld);
    int volgende(const QVariantList& sleutel);
    // Takes `nummer` when it is free (true); false when it is taken.
    bool neem(const QVariantList& sleutel, int nummer);
    // A number found taken after all (another workstation): skip it.
    void bezet(const QVariantList& sleutel, int nummer);
    // Marks a key as read without its own look-up; a non-null number is taken. For a caller
    // that reads the numbers of many keys in one query (every row of each key).
    void laad(const QVariantList& sleutel, const QVariant& nummer);
    // Reads the numbers in use of every key not read yet, Groep keys per query.
    void leesVooraf(const QList<QVariantList>& sleutels);
    // Lets go of every key read: a run that writes block by block keeps only its block's keys,
    // and reads a key again from the table, which then holds the run's own rows.
    void vergeet() { sleutels_.clear(); }
    static constexpr int Groep = 64;

private:
    struct Sleutel {
        QSet<int> bezet;
        int vanaf = 0; // every number below is taken
    };
    // A key typed: a whole number (also one read back as text) as the number, a date text
    // (yyyy-mm-dd) as yyyymmdd, any other value as its text, so two keys are one exactly when
    // their values' texts are. Small, and without a text to make for the usual keys.
    struct Waarde {
        enum Soort : quint8 { Leeg, Getal, Datum, Tekst };
        qint64 getal[3] = {};
        Soort soort[3] = {};
        QString tekst; // the text fields, and the fields beyond the third, in order
        bool operator==(const Waarde&) const = default;
        friend size_t qHash(const Waarde& w, size_t seed = 0)
        {
            return qHashMulti(seed, w.getal[0], w.getal[1], w.getal[2],
                              w.soort[0] | w.soort[1] << 2 | w.soort[2] << 4, w.tekst);
        }
    };
    static Waarde waarde(const QVariantList& sleutel);
    Sleutel& sleutel(const QVariantList& waarden);
    rix::db::Database& db_;
    QString tabel_;
    QStringList velden_;
    Opdracht lees_;                   // one key
    std::unique_ptr<Opdracht> groep_; // Groep keys, made on first use
    QHash<Waarde, Sleutel> sleutels_;
};

// Rows of one table written many to a statement: a run writes thousands of rows, and a
// statement per row costs more than the rows. A statement the engine refuses for a key
// violation is written again a row at a time through `los`, which decides what to do with a
// refused row; any other error is thrown.
class Bundel
{
public:
    // `doorlopend`: on SQLite too many rows to a statement, a statement that stops at a refused
    // row keeping the rows before it (no undo journal for the statement); the refused row and
    // those after it then go through `los` in their order, as they would a row at a time.
    Bundel(rix::db::Database& db, const QString& tabel, const QStringList& kolommen,
           std::function<void(QVariantList&)> los, bool doorlopend = false);
    // A row's values in the order of the columns; written when the statement is full.
    void voegToe(QVariantList rij);
    // Writes what is pending.
    void schrijf();

private:
    rix::db::Database& db_;
    QString tabel_, kop_, een_;
    int breedte_, perStatement_;
    bool doorlopend_; // on SQLite: stops at a refused row, keeping those before it
    std::function<void(QVariantList&)> los_;
    std::unique_ptr<Opdracht> vol_;
    QList<QVariantList> rijen_;
};

// A ledger mutation as the runs build it, its values typed: an empty field stays empty
// (nullopt, a null text) and is written as such.
struct Grootboekmutatie {
    QString rekeningnummer;
    QDate boekstukdatum;
    qint64 boekstuknr = 0; // 0: no invoice
    int dagboekkode = 0, boekjaar = 0, periode = 0;
    std::optional<rix::sys::Money> bedragNL, bedragV;
    QString omschrijving, boeksoort;
    std::optional<double> aantal, valutakoers, valutaPer;
    std::optional<int> btwKode, verdichtingsKode, kostenplaats, kostendrager, valutakode;
    QString type; // "D" or "C"
    // The number the mutation asks for (a converted one): kept when free, else the first free.
    std::optional<int> volgnr;
};

} // namespace rix::processing
// moved by memory when a list grows: a run holds thousands of them
Q_DECLARE_TYPEINFO(rix::processing::Grootboekmutatie, Q_RELOCATABLE_TYPE);
namespace rix::processing
{

// A stored value as a mutation's typed field; an empty value stays empty.
std::optional<rix::sys::Money> geldOfLeeg(const QVariant& v);
std::optional<double> getalOfLeeg(const QVariant& v);
std::optional<int> geheelOfLeeg(const QVariant& v);
QString tekstOfLeeg(const QVariant& v);

// Writes gmmut rows with the first free Volgnr of their key; a key violation after all
// tries the next number (GrootboekmutatietabelPostError). Any other error stops the run.
class GrootboekSchrijver
{
public:
    explicit GrootboekSchrijver(rix::db::Database& db);
    void schrijf(const Grootboekmutatie& m);
    // Writes the mutations in their order, the numbers in use of all their keys read first.
    void schrijf(const QList<Grootboekmutatie>& mutaties);
    // The next free number after a refused one (also DebHistTabelPostError and
    // CredHistTabelPostError).
    static void GrootboekmutatietabelPostError(Volgnummers& nummers, const QVariantList& sleutel,
                                               int& volgnr);
    // After a block is written: its keys' numbers are in the table now (see Volgnummers).
    void vergeet() { volgnummers_.vergeet(); }
    static constexpr int MaxVolgnr = 100000;

private:
    QVariantList waarden(const Grootboekmutatie& m);
    // Inserts one row; a key violation takes the next free number.
    void schrijfLos(QVariantList& rij);
    rix::db::Database& db_;
    Volgnummers volgnummers_;
    Opdracht insert_;
    Bundel bundel_;
};

// A relation history row (DebHist "Hd" or CredHist "Hc"), written with the first free
// Hd/HcVolgNr.
struct Historieregel {
    QVariant relatie, faktnr, faktdat, omschr, bedr, valKode, valBedr, valKoers, valPer;
};

} // namespace rix::processing
// moved by memory when a list grows: a run holds thousands of them
Q_DECLARE_TYPEINFO(rix::processing::Historieregel, Q_RELOCATABLE_TYPE);
namespace rix::processing
{

class HistorieSchrijver
{
public:
    enum Soort { Debiteur, Crediteur };
    // The rows go as Bundel's with `doorlopend`: many to an OR FAIL statement on SQLite too.
    HistorieSchrijver(rix::db::Database& db, Soort soort);
    // Reads the numbers in use of every invoice a line (or booking) of the journal period
    // names (relation field `relatieVeld`, invoice field `faktnrVeld`, a blank invoice number
    // as 0) in one query; with `mutatienrs` only those of the bookings from first to last.
    void laadVooraf(const QString& regelTabel, const QString& relatieVeld,
                    const QVariantList& periode,
                    const QString& faktnrVeld = QStringLiteral("Faktnr"),
                    const std::optional<std::pair<QVariant, QVariant>>& mutatienrs = {});
    // Reads the numbers in use of these relation and invoice keys, a group per query.
    void leesVooraf(const QList<QVariantList>& sleutels);
    void schrijf(const Historieregel& h);
    // Writes the rows in their order, many to a statement.
    void schrijf(const QList<Historieregel>& regels);
    // After a block is written (see Volgnummers::vergeet).
    void vergeet() { volgnummers_.vergeet(); }

private:
    rix::db::Database& db_;
    Soort soort_;
    Volgnummers volgnummers_;
    QVariantList waarden(const Historieregel& h);
    void schrijfLos(QVariantList& rij);
    Opdracht insert_;
    Bundel bundel_;
};

// What a journal kind's plan of one period reports before anything is written.
struct Melding {
    QString tekst;
    bool waarschuwing = true; // else information
};

// A document date the period needs before it is written.
struct Datumvraag {
    enum Soort {
        Boekstuk,  // the total of the processed invoices (TInputcheckdatumboxForm)
        Afschrift, // the journal account's difference (TInputcheckdatumboxForm2)
        Rekening   // a collected control-account total (TInputcheckdatumboxForm3)
    };
    Soort soort = Boekstuk;
    QVariant volgnr; // Afschrift: the period's last statement number
    QString relatie; // Rekening: "debiteuren" or "crediteuren"
    bool operator==(const Datumvraag&) const = default;
};

class PeriodePlan
{
public:
    virtual ~PeriodePlan() = default;
    QList<Melding> meldingen;
    QList<Datumvraag> datumvragen;
    // The same questions as another plan of the same period (messages and date questions).
    bool zelfdeVragen(const PeriodePlan& ander) const;
    // The bookings (statements, invoices, memorial bookings) the plan processes.
    virtual qsizetype aantalBoekingen() const { return 0; }
};

struct Antwoorden {
    QList<QDate> datums;         // one per date question of the plan, in its order
    QDateTime verwerkingsmoment; // one DatumVerwerking/TijdVerwerking for the period
};

class PeriodeVerwerking
{
public:
    virtual ~PeriodeVerwerking() = default;
    // Reads the period and decides everything, writing nothing.
    virtual std::unique_ptr<PeriodePlan> plan(const Journaalperiode& p) = 0;
    // Writes a plan made inside the running transaction. Throws VerwerkFout.
    virtual void schrijf(const Journaalperiode& p, PeriodePlan& plan, const Antwoorden& a) = 0;
    // The journal kind's tables: the run stops at a booking another workstation holds, and
    // removes the period row after its commit when no booking is left (none: neither).
    virtual std::optional<JournaalTabellen> journaalTabellen() const { return std::nullopt; }
};

// What the run asks of the screen.
struct Vragen {
    std::function<void(const Melding&)> toon;
    // An invalid date: the user cancelled, and the run stops before the period is written.
    std::function<QDate(const Journaalperiode&, const Datumvraag&)> boekstukdatum;
    std::function<QDateTime()> nu;
};

// Processes one printed journal period: plan, show its messages, ask the date, then write it
// inside a transaction that reads one snapshot throughout (Isolation::Snapshot), so what it
// posts and what it moves are the same bookings. The plan is made again there when anything
// was written to the database since, and the period rolls back and starts over when its
// questions changed meanwhile. A transaction that met another workstation's change of a row
// it writes (TransactionConflictError) runs again from a new snapshot, up to MaxPogingen
// times. A booking whose record lock another workstation holds (an entry screen changing it)
// stops the period. After the commit the period row goes when no booking is left, in a short
// transaction of its own: an entry save holds that row while it stores a booking there, and
// inside the snapshot every such save would refuse the run. No modal box is shown while a
// transaction is open. Throws VerwerkFout (rolled back) on any error. Returns the number of
// bookings processed, nullopt when a document date was cancelled (nothing written).
std::optional<qsizetype> verwerkPeriode(rix::db::Database& db, PeriodeVerwerking& verwerking,
                                        const Journaalperiode& p, const Vragen& vragen);
constexpr int MaxPogingen = 8;
// "Dagboek 10 met als boekjaar 2024 en periode 3 is niet verwerkt: ..." after MaxPogingen
// transactions that each met another workstation's change.
QString conflictMelding(const Journaalperiode& p);
// A booking of the period is being changed on another workstation (its record lock).
QString bezetMelding(const Journaalperiode& p, const QString& gebruiker);

// The run over the checked periods in list order: a period of another journal kind is
// skipped silently, one not printed gets its message; the others are processed one by
// one. The first error stops the run (VerwerkFout); periods processed before it stay.
// A cancelled document date stops the run there; the periods before it stay processed.
struct Verwerkingsuitkomst {
    qsizetype perioden = 0;  // checked periods of the kind that were printed
    qsizetype boekingen = 0; // bookings processed
    bool geannuleerd = false;
};
Verwerkingsuitkomst verwerkPerioden(rix::db::Database& db, PeriodeVerwerking& verwerking,
                                    const JournaalTabellen& tabellen, const QString& dagboekSoort,
                                    const QList<Journaalperiode>& aangevinkt, const Vragen& vragen);

// Deletes the period row when no booking of the period is left. It takes the row (a row lock
// on a server) before it counts, as an entry save does before it stores a booking there, so
// a booking saved meanwhile is counted, never left without its period row.
void verwijderLegePeriode(rix::db::Database& db, const JournaalTabellen& tabellen,
                          const Journaalperiode& p);

// The stand-in backup until the maintenance's backup dialog exists: copies the company
// database into the backup folder under the company number, date and time. Returns the
// file made; throws VerwerkFout with the reason.
QString backupBedrijf(rix::db::Database& db, int bedrijfsnummer, const QDateTime& moment);
// A company on a database server is backed up with the server's own tools: what the backup
// offer says there instead of copying a file.
QString serverBackupMelding(const rix::db::Database& db);

// The quoted SQL name of a catalogue table ("inkpboek", "Bnkhfd.DB").
QString tabel(const QString& naam);
// The one-row insert of `kolommen` into catalogue table `tabelNaam`: for the rows of a Bundel
// that go one at a time.
QString eenRijInsert(const QString& tabelNaam, const QStringList& kolommen);
// A field that holds something other than blanks.
bool gevuld(const QVariant& v);

// The rows of `rijen` (in key order) from `vanaf` on whose key is `nummer`, rows with a lower
// key passed over; `vanaf` ends after them. A block read in order gives each of its
// bookings or statements its own rows this way, without a list per key.
template <class T, class Sleutel>
std::span<const T> rijenVan(const QList<T>& rijen, qsizetype& vanaf, qint64 nummer, Sleutel sleutel)
{
    while (vanaf < rijen.size() && sleutel(rijen[vanaf]) < nummer)
        ++vanaf;
    const qsizetype eerste = vanaf;
    while (vanaf < rijen.size() && sleutel(rijen[vanaf]) == nummer)
        ++vanaf;
    return std::span<const T>(rijen.constData() + eerste, size_t(vanaf - eerste));
}

// A stored number field as money (empty reads 0).
rix::sys::Money bedrag(const QVariant& v);
// Text of a field that may be empty, trimmed.
QString getrimd(const QVariant& v);

} // namespace rix::processing

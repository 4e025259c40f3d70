#pragma once
// The direct debit without a screen: the invoices marked for collection in DoorbDeb read and
// checked, the ClieOp03 file of the Dutch banks built from them (records of 50 characters and
// CR LF), written in the Clieop folder, and the copy of that file to the diskette drive.
#include "platform/db/database.h"
#include "platform/sys/money.h"
#include "processing/verwbasis_regels.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace rix::processing
{

// One collection: a selected DoorbDeb row.
struct Incasso {
    int faktnr = 0;
    int debnr = 0;
    QDate faktDatum;
    QString naam, adres, postkode, woonplaats, bankInk;
    rix::sys::Money bedrag; // BedrInclBtw
    qint64 centen = 0;      // the amount in the file
    qint64 rekening = 0;    // the payer's account, BankInk read as a number
};

// The batch of one run: the company's data and the selected invoices in table order.
struct Incassobatch {
    qint64 incassorekening = 0; // RekeningNrInc without its leading "P"
    QString opdrachtgever;      // IncassoOpdrachtgever, else the company's name
    QString omschrijving;       // IncassoOmschrijving
    QList<Incasso> incassos;

    qint64 totaalCenten() const;
    // The last ten digits of the sum of every payer's account plus the collecting account.
    qint64 hashtotaal() const;
    rix::sys::Money totaal() const;
};

// The run form's entries.
struct Clieop03Kop {
    QDate aanmaakdatum;
    QString inzender;   // at most 5
    QString bestandsId; // at most 4
    bool duplicaat = false;
    QDate verwerkdatum;
};

// A refused entry of the run form: the field to go back to and the text.
struct Clieop03KopWeigering {
    enum Veld { Inzender, BestandsId };
    Veld veld;
    QString melding;
};

// The bank refuses a file whose first record does not say who sent it and which file it is:
// nothing when both are filled in (a text that the file would carry as blanks counts as empty).
std::optional<Clieop03KopWeigering> controleerKop(const Clieop03Kop& kop);

// Reads AanvBkn and the rows of DoorbDeb with BedrInclBtw > 0 and KodeInk "J". Throws
// VerwerkFout when the collecting account is not a number of at most ten digits, or when any
// selected payer's account is not (every such invoice is named).
// Also refused: more than MaxIncassos invoices.
constexpr int MaxIncassos = 100000;
Incassobatch leesIncassobatch(rix::db::Database& db, const QString& bedrijfsnaam);

// An account as the bank reads it: digits only (blanks around ignored), at most ten.
bool leesRekening(const QString& tekst, qint64& rekening);

// The text in the file's character set: accented letters as their base letter, any other
// character outside the set a blank; one byte per character.
QByteArray bankTekst(const QString& tekst);

// The whole file: 0001, 0010, 0030, per invoice 0100, 0150, 0160, then 9990 and 9999.
QByteArray clieop03(const Incassobatch& batch, const Clieop03Kop& kop);

// <base>/Clieop/CLIEOP03: the file the run writes and the diskette copy reads.
QString incassoBestand();
// What the user reads after a run: the file written, the earlier one kept (when one was),
// and whether the slip went out.
QString incassoBestandMelding(const QString& pad, bool afgedrukt, const QString& bewaard = {});

// Writes through a temporary file renamed into place, so a failed write leaves the file
// that was there. An earlier file with other contents is first kept beside it as
// CLIEOP03_yyyyMMdd_HHmmss (its own date and time), since it may not have reached the bank yet;
// returns that path, empty when nothing had to be kept. Throws VerwerkFout with the system's
// reason, and then the earlier file stands as it was.
// Keeping and writing are one step for every program that shares the folder: a lock file beside
// the file (`pad` + ".lock") is held throughout; a run waits up to `wacht` for another's step to
// end, then refuses with the workstation that holds it. A lock whose holder ended on this
// machine is taken over at once, one from another machine after ten minutes.
constexpr std::chrono::milliseconds IncassoBestandWacht{30000};
QString schrijfIncassoBestand(const QString& pad, const QByteArray& inhoud,
                              std::chrono::milliseconds wacht = IncassoBestandWacht);

// The copies for the bank: to drive A's folder as "clieop03" and to Clieop/Save/clieop03,
// both overwritten; both are attempted. Returns what went wrong, one text per failure.
QStringList kopieerIncassoBestand();

} // namespace rix::processing

#pragma once
// Settling a debtor's or creditor's open item from a statement or memorial line: the payment
// on the item, the relation history rows, and the ledger mutations of the payment (VAT
// revaluation, write-off, exchange differences, counter side). It works on what the run
// planned so far and writes nothing itself: the rows are collected and the open items kept
// in memory until the period is written.
#include "processing/verwbasis_regels.h"

#include <optional>

namespace rix::processing
{

enum class Relatiekant { Debiteur, Crediteur };

// The company's accounts the statement and memorial runs post to (bdrksn).
struct Bedrijfsrekeningen {
    QString debiteur, crediteur, betalingskorting, koersverschil;
    static Bedrijfsrekeningen lees(rix::db::Database& register_, int bedrijfsnummer);
};

// The rows a period's plan writes, in order.
struct Boekingen {
    QList<Grootboekmutatie> mutaties;
    QList<std::pair<HistorieSchrijver::Soort, Historieregel>> historie;
};

// A statement or memorial line as the runs read it, its values typed (a run holds thousands):
// an empty field is nullopt or a null text. `uit` is the creditor side (statement Uitgave,
// memorial Debet), `in` the debtor side (Ontvangst, Credit).
struct Betaalregel {
    int dagboekkode = 0, boekjaar = 0, periode = 0;
    qint64 afschriftnr = 0, afschriftvolgnr = 0;
    QDate datum;
    QString rekeningnummer; // trimmed
    std::optional<qint64> debnr, crednr, faktnr;
    double koers = 0, per = 0; // an empty rate or unit as 0
    QVariant btwKode;          // as stored; empty when blank
    rix::sys::Money btwBedrag; // an empty amount as 0
    std::optional<int> kostenplaats;
    QString omschrijving; // null when empty
    std::optional<double> aantal;
    std::optional<int> afbKode;
    std::optional<rix::sys::Money> uit, uitV, in, inV;
    bool welTegenrekening = false;
    // The line rate's factors, 0 read as 1.
    double lijnKoers() const;
    double lijnPer() const;
};

} // namespace rix::processing
// moved by memory when a list grows: a run holds thousands of them
Q_DECLARE_TYPEINFO(rix::processing::Betaalregel, Q_RELOCATABLE_TYPE);
namespace rix::processing
{

// The VAT codes of one run, each Btwcd row read once.
class BtwCodes
{
public:
    explicit BtwCodes(rix::db::Database& db);
    // Rekinkoop when filled, else Rekverkoop; empty when neither (or no such code).
    QString rekening(const QVariant& kode);

private:
    Opdracht lees_;
    QHash<qint64, QString> rekeningen_;
};

// The open items a run settles: read once, changed in memory, written by schrijf().
class OpenPosten
{
public:
    explicit OpenPosten(rix::db::Database& db);
    struct Post {
        rix::sys::Money bedr, betBedr, valBedr, valBetBedr;
        QVariant valKode, valKoers, valPer; // as stored
        QDate datLBet;
        bool bestaat = false, gewijzigd = false;
    };
    // The open item of the exact pair; nullptr when it is not (or no longer) open.
    Post* zoek(Relatiekant kant, const QVariant& relatie, qint64 faktnr);
    // Reads at once every item that a line of the period names (relation field `relatieVeld`,
    // a blank invoice number as 0); an item not read then is not open.
    void laadVooraf(Relatiekant kant, const QString& regelTabel, const QString& relatieVeld,
                    const QVariantList& periode);
    // From here on the items are remembered as they were, so herstel() can put back what a
    // statement that is left out changed (only the items it touched).
    void markeer() { terug_.clear(); }
    void herstel();
    // Writes every changed item: new paid amounts, or deleted once paid (on a server WisGroep
    // to a statement).
    void schrijf();
    static constexpr int WisGroep = 64;

private:
    // An item's key: the side, the relation and the invoice number.
    struct Sleutel {
        Relatiekant kant;
        qint64 relatie, faktnr;
        bool operator==(const Sleutel&) const = default;
        friend size_t qHash(const Sleutel& k, size_t seed = 0)
        {
            return qHashMulti(seed, int(k.kant), k.relatie, k.faktnr);
        }
    };
    Post lees(rix::db::Statement& q) const;
    rix::db::Database& db_;
    Opdracht leesDeb_, leesCred_;
    QHash<Sleutel, Post> posten_;
    QHash<Sleutel, std::optional<Post>> terug_; // as found since markeer(); none: not read yet
    bool vooraf_[2] = {false, false};
};

class Vereffening
{
public:
    struct Opties {
        bool memoriaal = false;
        QString boekNaam;  // "bankboek", "kasboek", "giroboek" or "memoriaal"
        QString afkorting; // the journal's Afkorting: Boeksoort of every mutation
        Bedrijfsrekeningen rekeningen;
    };
    Vereffening(RekeningCache& rekeningen, BtwCodes& btw, OpenPosten& posten, Opties opties);

    // Settles one side of a line. False when the invoice is not open: nothing is added.
    // `verzameld` receives the counter amount of a statement line without counter account.
    bool SettleOpenItem(const Betaalregel& r, Relatiekant kant, Boekingen& uit,
                        QList<Melding>& meldingen, rix::sys::Money& verzameld);

    // The fields every mutation of a line shares, on `rekening`.
    Grootboekmutatie mutatie(const Betaalregel& r, const QString& rekening);
    // The VAT mutation of a line on its code's account: BedragNL the VAT in home currency,
    // BedragV the VAT as entered, the side by its sign. False with the message when the
    // amount is 0 or the code has no account. `wie` names the line in the message.
    bool btwMutatie(const Betaalregel& r, rix::sys::Money thuis, const QString& wie, Boekingen& uit,
                    QList<Melding>& meldingen);

    static QString nietOpenMelding(qint64 faktnr);

private:
    void koersverschil(const Betaalregel& r, rix::sys::Money x, const QString& kantBijPositief,
                       bool metKoers, Boekingen& uit);
    RekeningCache& rekeningen_;
    BtwCodes& btw_;
    OpenPosten& posten_;
    Opties opties_;
};

// A foreign amount at a rate (0 read as 1), to four decimals.
rix::sys::Money opKoers(rix::sys::Money bedrag, const QVariant& koers, const QVariant& per);
rix::sys::Money opKoers(rix::sys::Money bedrag, double koers, double per);

} // namespace rix::processing

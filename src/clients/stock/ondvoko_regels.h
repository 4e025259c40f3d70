#pragma once
// The stock ledger of the wholesaler: one movement per correction with the balance after it, and
// the article's current count beside it. The only writer of VoOrm and VoTot.
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

namespace rix::db
{
class Database;
}

namespace rix::clients::stock
{

// An article's last movement: the one of highest VolgNr (the booking order, whatever its date).
struct VoorraadBeweging {
    QDate datum;
    int volgNr = 0;
    int correctie = 0;
    int aantal = 0;
    QString omschrijving;
};

// A correction on an article whose stock is not kept; the text is the form's message.
class VoorraadGeweigerd : public std::runtime_error
{
public:
    VoorraadGeweigerd();
};

class VoorraadBoeking
{
public:
    static constexpr int Grens = 30000;

    // The message of a correction on an untracked article.
    static QString geweigerdTekst();
    // "N" (in any case) means the stock is not kept; "J", empty or no row at all: kept.
    static bool Bijhouden(rix::db::Database& db, int kode);
    static std::optional<VoorraadBeweging> LaatsteBeweging(rix::db::Database& db, int kode);
    // The correction a text gives: a whole number, not 0, at most 30000 either way.
    static std::optional<int> Correctie(const QString& tekst);
    // Books the correction: the ledger row (last VolgNr + 1, last balance + correction) and the
    // article's total in one transaction. Another workstation booking the same article at the
    // same moment takes the next number (a key violation is tried again). Returns the new row.
    static VoorraadBeweging Boek(rix::db::Database& db, int kode, const QDate& datum, int correctie,
                                 const QString& omschrijving);
};

} // namespace rix::clients::stock

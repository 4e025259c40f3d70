#pragma once
// The journal counters of dagbkn.DB: Laatstevolgnr (with Autovolgnr) numbers bookings,
// LaatsteFaktuurnummer (with AutoFaktnummer) sales and purchase invoices. After a booking is
// stored the booking counter follows the numbers its batch holds from the counter on without a
// gap (VolgBoekingnummers), so a number another workstation stored first never leaves it
// behind; a number typed past a gap moves nothing, and no workstation moves it back. The
// invoice counter follows the invoice numbers the journal holds (VolgFaktuurnummers).
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::data
{

class JournaalTeller
{
public:
    enum class Soort { Boeking, Faktuur };

    // The counter plus one (an empty counter counts as 0); nullopt when the journal does not
    // exist or does not number automatically.
    static std::optional<int> Voorstel(rix::db::Database& db, int dagboekkode,
                                       Soort soort = Soort::Boeking);

    // Sets the counter to n when it stands at n - 1 and the journal numbers automatically;
    // true when it moved. Throws rix::db::DatabaseError when the write fails.
    static bool Verhoog(rix::db::Database& db, int dagboekkode, int n,
                        Soort soort = Soort::Boeking);

    // After a booking of the batch (dagboekkode, boekjaar, periode) was stored in
    // `boekingTabel` under `nummerVeld`: moves the booking counter past every number of the
    // batch that follows it without a gap (42 and 43 stored after 41: 43), never back, in a
    // short transaction that holds the journal's row first, so saves of one journal move it in
    // turn and the last one sees every number stored. Nothing for a journal that does not
    // number automatically. The new counter. Throws rix::db::DatabaseError when the write fails.
    // A save calls it inside its own transaction, so the counter and the booking commit together.
    static int VolgBoekingnummers(rix::db::Database& db, int dagboekkode, int boekjaar, int periode,
                                  const QString& boekingTabel, const QString& nummerVeld);

    // Moves the invoice counter past every invoice number that follows it without a gap
    // among the journal's bookings in `boekingTabel` (121, 122 and 123 stored after 120:
    // 123); never back. Nothing for a journal that does not number invoices. The new
    // counter. Runs in the caller's transaction when there is one.
    static int VolgFaktuurnummers(rix::db::Database& db, int dagboekkode,
                                  const QString& boekingTabel);

    // The message shown when moving the counter failed; the booking stays stored.
    static QString FoutMelding(const QString& fout);
};

} // namespace rix::data

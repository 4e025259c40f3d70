#pragma once
// The journal counters of dagbkn.DB: Laatstevolgnr (with Autovolgnr) numbers bookings,
// LaatsteFaktuurnummer (with AutoFaktnummer) sales and purchase invoices. A counter moves
// only when a booking is stored with exactly the counter plus one, in a short transaction
// of its own that compares and sets, so a stale workstation never moves it back.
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

    // The message shown when moving the counter failed; the booking stays stored.
    static QString FoutMelding(const QString& fout);
};

} // namespace rix::data

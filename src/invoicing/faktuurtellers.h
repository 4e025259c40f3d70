#pragma once
// The invoicing counters of LstNum: the last order number and the last invoice number. This is
// their one writer, so two workstations never hand out one number twice.
#include <QString>
#include <QtGlobal>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct FaktuurTellerStand {
    qint64 laatsteFactuurNummer = 0;
    qint64 laatsteOrderNummer = 0;
};

class FaktuurTellers
{
public:
    // The next order number. Alone it is committed at once, so a cancelled order keeps its
    // number used; inside a caller's transaction it is undone with that transaction.
    static qint64 VolgendOrderNummer(rix::db::Database& db);
    // The next number of this LstNum counter, as VolgendOrderNummer takes it.
    static qint64 Volgend(rix::db::Database& db, const QString& teller);
    // Moves the last invoice number from van to naar when it still stands at van (empty reads
    // as 0), in the caller's transaction; true only when it moved. Without a counter row (read
    // as 0) it makes the row with naar.
    static bool ZetLaatsteFactuurNummer(rix::db::Database& db, qint64 van, qint64 naar);
    static FaktuurTellerStand Lees(rix::db::Database& db);
};

} // namespace rix::invoicing

#pragma once
// Moving invoiced orders into the invoice history (HFacthfd, HFactrgl).
#include <QList>
#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

class FactuurHistorie
{
public:
    // Copies the headers and lines of these orders into the history by field name (a field on
    // one side only is skipped) and deletes them, in the caller's transaction. All or nothing:
    // a number already in the history throws KeyViolationError and moves none.
    static void Verplaats(rix::db::Database& db, const QList<int>& nummers);

    // A run that moves its orders in steps reads the stored tables' shared fields once.
    explicit FactuurHistorie(rix::db::Database& db);
    void verplaats(const QList<int>& nummers);

private:
    rix::db::Database& db_;
    QString kopVelden_, regelVelden_;
};

} // namespace rix::invoicing

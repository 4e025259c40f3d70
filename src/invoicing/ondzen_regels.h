#pragma once
// The shipment maintenance without a screen: the rows of a year and a range of shipment numbers
// in a change set on the company's connection, every shown row locked for the other
// workstations while they are changed, and a save that deletes the rows whose shipment number
// was emptied and writes the rest in one transaction.
#include <QList>
#include <QObject>
#include <optional>

namespace rix::db
{
class Database;
class Table;
} // namespace rix::db

namespace rix::invoicing
{

class ZendingOnderhoud : public QObject
{
    Q_OBJECT
public:
    ZendingOnderhoud(rix::db::Database& db, QObject* parent = nullptr);
    ~ZendingOnderhoud() override;

    rix::db::Table* Tabel() const { return tabel_; }

    // (Re)opens the table on the year and range; an empty bound selects on nothing.
    void filter(std::optional<int> jaar, std::optional<int> van, std::optional<int> tot);
    // Takes the record lock of every shown row; RecordLockedError when another workstation
    // holds one (then none is held).
    void wijzigen();
    // Posts the row being edited, deletes the shown rows without shipment number and applies
    // everything in one transaction. A database error (a key taken twice) is thrown and
    // everything stays in edit.
    void opslaan();
    // Drops every change and releases the locks.
    void annuleren();
    bool inWijziging() const { return !vergrendeld_.isEmpty() || wijzigt_; }

private:
    void ontgrendel();
    rix::db::Database& db_;
    rix::db::Table* tabel_;
    std::optional<int> jaar_, van_, tot_;
    QList<qint64> vergrendeld_;
    bool wijzigt_ = false;
};

} // namespace rix::invoicing

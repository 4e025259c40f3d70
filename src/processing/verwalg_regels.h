#pragma once
// Bank, cash, giro and memorial processing of one journal period: ledger lines post their
// account and VAT, relation lines settle their invoice, a statement's balances move the
// journal's account, debtor and creditor payments without counter account are collected on
// the control accounts; then the statements (memorial bookings) go to the history and leave
// the journal with their payments in transit. One class for the four journals; the
// memorial's differences are in its Soort.
#include "data/algemeentabelset.h"
#include "processing/vereffening.h"

namespace rix::processing
{

class AfschriftVerwerking : public PeriodeVerwerking
{
public:
    enum Soort { Algemeen, Memoriaal };
    struct Instelling {
        Soort soort = Algemeen;
        JournaalTabellen tabellen;
        QString boekNaam;    // "bankboek", "kasboek", "giroboek", "memoriaal"
        QString dagboekType; // "Bank", "Kas", "Postbank", "Memoriaal"
        // The journal kind of the check list lines this run takes, upper case.
        QString dagboekSoort() const { return dagboekType.toUpper(); }
        // "B", "K", "P" or "M" on the history rows.
        QString typeLetter() const { return dagboekType.left(1).toUpper(); }
    };
    static Instelling algemeen(const rix::data::AlgemeenTabelSet& set);
    static Instelling memoriaal();
    // The warning that stops the run before anything is read; empty when the company has
    // every account the run needs.
    static QString ontbrekendeRekeningen(Soort soort, const Bedrijfsrekeningen& r);

    AfschriftVerwerking(rix::db::Database& db, Instelling instelling,
                        Bedrijfsrekeningen rekeningen);

    std::unique_ptr<PeriodePlan> plan(const Journaalperiode& p) override;
    void schrijf(const Journaalperiode& p, PeriodePlan& plan, const Antwoorden& a) override;
    std::optional<JournaalTabellen> journaalTabellen() const override
    {
        return instelling_.tabellen;
    }
    // The plan reads the lines a block of whole statements at a time (at least one statement).
    static constexpr qint64 Blok = 1000;

private:
    struct Plan;
    // A line on a ledger account: its main mutation and its VAT.
    void grootboekregel(Plan& plan, const Betaalregel& r);
    rix::db::Database& db_;
    Instelling instelling_;
    Bedrijfsrekeningen rekeningen_;
};

} // namespace rix::processing

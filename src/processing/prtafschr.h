#pragma once
// The proof print of a bank, cash, giro or memorial journal period ("Overzicht bankboek",
// "Overzicht kasboek", "Overzicht giroboek", "Overzicht memoriaal"), landscape: per statement
// (memorial booking) the journal's account, per line its account, relation, VAT in home
// currency, amounts, a currency line for an invoice in another currency, and the totals.
#include "platform/report/document.h"
#include "processing/verwbasis_regels.h"

class TAfschriftQuickReport
{
public:
    enum Soort { Bank, Kas, Giro, Memoriaal };
    TAfschriftQuickReport(rix::db::Database& db, Soort soort);

    rix::report::PageDocument maak(const rix::processing::Journaalperiode& p,
                                   const QString& bedrijf);
    // The period, statement and line tables of the journal.
    static rix::processing::JournaalTabellen tabellen(Soort soort);

private:
    rix::db::Database& db_;
    Soort soort_;
};

class TBankBoekQuickReport : public TAfschriftQuickReport
{
public:
    explicit TBankBoekQuickReport(rix::db::Database& db) : TAfschriftQuickReport(db, Bank) {}
};

class TKasBoekQuickReport : public TAfschriftQuickReport
{
public:
    explicit TKasBoekQuickReport(rix::db::Database& db) : TAfschriftQuickReport(db, Kas) {}
};

class TGiroBoekQuickReport : public TAfschriftQuickReport
{
public:
    explicit TGiroBoekQuickReport(rix::db::Database& db) : TAfschriftQuickReport(db, Giro) {}
};

class TMemoriaalQuickReport : public TAfschriftQuickReport
{
public:
    explicit TMemoriaalQuickReport(rix::db::Database& db) : TAfschriftQuickReport(db, Memoriaal) {}
};

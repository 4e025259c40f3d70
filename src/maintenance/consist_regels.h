#pragma once
// The consistency check: open items, relation history and the control account of the debtors
// or creditors compared; the differences in the work tables TmpConD/TmpConD2 (TmpConC/TmpConC2)
// and on the reports TConsiDebQuickReport / TConsiCredQuickReport.
#include "platform/report/datasource.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/sys/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::maintenance
{

struct ConsistKant {
    bool isCrediteuren = false;
    QString openPosten, opRelatie, opFaktnr, opBedr, opBetBedr; // Debop, DmDebnr, ...
    QString historie, hRelatie, hFaktnr, hBedr;                 // DebHist, HdDebnr, ...
    QString relaties, relNummer;                                // Debprs, DebiteurNummer
    QString rekeningVeld;                                       // RekeningDebiteur
    QString werk, werkDetail, nrVeld;                           // TmpConD, TmpConD2, Debnr
    static const ConsistKant& debiteuren();
    static const ConsistKant& crediteuren();
};

// Adds the four work tables to the catalogue (key "WerkIndex": relation number, Volgnr).
void registerConsistTables();

inline const QString FaktuurOntbreekt = QStringLiteral("Faktuur ontbreekt in historische bestand!");
inline const QString AllesOk = QStringLiteral("Alles OK!");

// A row of TmpConD (per relation or per open item) or TmpConD2 (per invoice).
struct ConsistRij {
    int nummer = 0;
    int volgnr = 0;
    std::optional<int> faktnr;
    QString omschrijving, naam;
    rix::sys::Money bedragD, bedragH, verschil;
};

struct ConsistUitkomst {
    QList<ConsistRij> rijen;  // in key order (relation, Volgnr)
    QList<ConsistRij> detail; // per invoice, detailed once per relation
    rix::sys::Money rekening; // control account: debits minus credits (creditors: the reverse)
    rix::sys::Money open, historie;
    bool allesOk() const { return rijen.isEmpty(); }
};

// Runs steps 1-6 on the company's tables: the work tables made anew and filled. The control
// account comes from the register row of the company.
ConsistUitkomst controleer(rix::db::Database& db, const QString& rekening, const ConsistKant& kant,
                           bool gecomprimeerd,
                           const std::function<void(int gedaan, int totaal)>& voortgang = {});

// The report of one side: A4 portrait, the rows with the detail of a relation under its first
// row (unless compressed), the totals and the three differences.
class ConsiQuickReport
{
public:
    ConsiQuickReport(const ConsistUitkomst& uitkomst, const ConsistKant& kant,
                     const QString& bedrijfsnaam, bool gecomprimeerd);
    rix::report::Report& report() { return report_; }
    rix::report::PageDocument generate() { return report_.generate(); }

private:
    rix::report::MemoryDataSource rijen_, detail_;
    rix::report::Report report_;
};

inline const QString ConsistPrintergroep =
    QStringLiteral("DiversenOverzichtenFinacieelAdministratie");

} // namespace rix::maintenance

// The reports keep the program's names, in the global namespace as its forms do.
class TConsiDebQuickReport : public rix::maintenance::ConsiQuickReport
{
public:
    TConsiDebQuickReport(const rix::maintenance::ConsistUitkomst& u, const QString& naam,
                         bool gecomprimeerd)
        : ConsiQuickReport(u, rix::maintenance::ConsistKant::debiteuren(), naam, gecomprimeerd)
    {
    }
};

class TConsiCredQuickReport : public rix::maintenance::ConsiQuickReport
{
public:
    TConsiCredQuickReport(const rix::maintenance::ConsistUitkomst& u, const QString& naam,
                          bool gecomprimeerd)
        : ConsiQuickReport(u, rix::maintenance::ConsistKant::crediteuren(), naam, gecomprimeerd)
    {
    }
};

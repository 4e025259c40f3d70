#pragma once
// The invoice run as a service: the run form, the cash order and the client runs fill the
// parameters and call it. It selects, computes and numbers every invoice in memory, prints or
// previews them, asks "Wilt u doorboeken?" and then writes numbers, status and rows in one
// transaction, or nothing.
#include "invoicing/factuurrunframe.h"
#include "invoicing/prtfact_regels.h"
#include "platform/db/filter.h"
#include "platform/report/document.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

enum class FactuurRunModus { Concept, Definitief };

struct FactuurRunParameters {
    FactuurRunModus modus = FactuurRunModus::Concept;
    bool kopie = false; // "Kopie facturen": copies of an invoice already made
    QDate factuurDatum;
    std::optional<QDate> ordersTm; // none: every order at status 2
    int periode = 0;
    int boekjaar = 0;
    int dagboek = 0;
    rix::db::Filter extra; // the cash order passes F("Nummer") == its order
    qint64 kopieNummer = 0;
    int aantalKopien = 1;
    QString rapportGroep = QStringLiteral("Faktuurnormaal");
    bool naarScherm = false; // a definitive print previews instead of printing at once
    QString variantKode;     // empty: the standard ("1"); the screen's run: the installation's
    int bedrijfsNummer = 0;  // the company run; the screen's run: the selected one
    // What a run that selects nothing says; empty: the general text (the cash order says why
    // its order was not invoiced).
    QString nietsTeFactureren;
    // The company's settings; none: read from the register for the selected company (the
    // screen's run), empty for the engine's.
    std::optional<FactuurBedrijf> bedrijf;
};

// What a layout prints: the invoices computed and numbered by the run.
struct FactuurLayoutInvoer {
    rix::db::Database* db = nullptr; // for the captions per language
    QList<BerekendeFactuur> facturen;
    FactuurRunModus modus = FactuurRunModus::Concept;
    bool kopie = false;
    bool herdruk = false; // the reprint: numbers show, nothing is numbered
    FactuurBedrijf bedrijf;
    int bedrijfsNummer = 0;
    QDate afdrukDatum;
    QDate factuurDatum; // the run's invoice date; a layout that prints it takes this one
    // When set, a layout calls it with each invoice it has laid out and reads no more: the run
    // then lets go of that invoice's lines, so a long run holds its pages, not its orders too.
    std::function<void(qsizetype)> uitgeprint;
};
using FactuurLayout = std::function<rix::report::PageDocument(const FactuurLayoutInvoer&)>;

// An upper folder registers at start-up the layout runs, copies and cash orders print for its
// variant code; without one, code "1" prints the standard invoice.
void RegistreerFactuurLayout(const QString& variantKode, FactuurLayout layout);
FactuurLayout factuurLayout(const QString& variantKode);

// A variant whose invoices follow rules of their own (the collective invoice of variant "2":
// one invoice per debtor) registers its whole run at start-up; the form, the cash order and its
// copies then go through it. An empty run takes the registration back.
using FactuurRunDienst =
    std::function<QList<qint64>(rix::db::Database&, const FactuurRunParameters&, const RunVragen&)>;
void RegistreerFactuurRun(const QString& variantKode, FactuurRunDienst run);

// Shown when the counter moved between print and confirmation: the printed invoices are void.
QString factuurnummersGebruiktTekst();
// Shown when a run selects no order.
QString geenOrdersTekst();

// The run; returns the invoice numbers it applied (none for a concept, a copy, "&Nee" or a
// failure, which it reports through vragen).
QList<qint64> FactuurRun(rix::db::Database& db, const FactuurRunParameters& p,
                         const RunVragen& vragen);
// The same with the screen's questions, the installation's variant and the selected company
// (the form's unit, afdfact). An installation without a variant code invoices nothing.
QList<qint64> FactuurRun(rix::db::Database& db, const FactuurRunParameters& p);

} // namespace rix::invoicing

/*
 * Outputs an invoice that already has its number, either as a reprint from the history or as a
 * copy in a preview window. Both public functions build their layout input through invoer, which
 * reads the stored invoice, recalculates it and marks the input as a reprint. They differ in the
 * report that lays it out and in where the document goes.
 */
#include "invoicing/afdhist_regels.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/prtfact.h"
#include "platform/db/database.h"
#include "platform/report/output.h"
#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/sys/clock.h"

namespace rix::invoicing
{

using rix::db::F;

namespace
{

FactuurLayoutInvoer invoer(rix::db::Database& db, qint64 nummer)
{
    FactuurLayoutInvoer in;
    in.db = &db;
    in.herdruk = true;
    in.bedrijf = FactuurBedrijf::Lees(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer, db);
    in.bedrijfsNummer = BedrijfsNummer;
    in.afdrukDatum = rix::sys::Clock::today();
    // Bereken needs the company data, so in.bedrijf must be filled before this loop. A number with
    // no match at status 3 or higher leaves in.facturen empty.
    for (const FactuurGegevens& g :
         leesFacturen(db, F("Status") >= 3 && F("FactuurNummer") == nummer))
        in.facturen << FactuurBerekening::Bereken(g.kop, g.regels, in.bedrijf);
    return in;
}

const QString groep = QStringLiteral("DiversenOverzichtenFakturering");

} // namespace

void FactuurHerdruk(rix::db::Database& db, qint64 nummer, int aantal, bool definitief)
{
    const FactuurLayoutInvoer in = invoer(db, nummer);
    if (in.facturen.isEmpty())
        return;
    const rix::report::PageDocument doc = TQuickReportFactuur(in);
    // A concept goes out once, whatever aantal says.
    if (!definitief) {
        rix::report::output(doc, groep, QStringLiteral("Raadplegen factuur historie"), true);
        return;
    }
    // The first copy that does not come back as Printed ends the run: with aantal 3 and a
    // cancelled second copy, the third is not attempted.
    for (int i = 0; i < aantal; ++i)
        if (rix::report::output(doc, groep, QStringLiteral("Raadplegen factuur historie"), false) !=
            rix::report::PrintResult::Printed)
            return;
}

void ToonFactuurKopie(rix::db::Database& db, qint64 nummer, QWidget* parent)
{
    Q_UNUSED(parent);
    auto doc = std::make_shared<const rix::report::PageDocument>(
        TQuickReportFactuurKopie(invoer(db, nummer)));
    rix::report::previewDocument(
        doc, rix::report::printOptionsForGroup(QStringLiteral("Faktuurnormaal")),
        QStringLiteral("Factuur"));
}

} // namespace rix::invoicing

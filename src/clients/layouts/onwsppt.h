#pragma once
// "Overzicht spaarpunten": the savings points per debtor of TmpSpaar in the chosen order,
// a page even when there is nothing to show.
#include "clients/layouts/afdsppt_regels.h"
#include "platform/report/document.h"

class TOverzichtSpaarpuntenQuickReport
{
public:
    explicit TOverzichtSpaarpuntenQuickReport(rix::db::Database& db) : db_(db) {}

    // vanaf and totEnMet are the dates as typed, for the selection line.
    rix::report::PageDocument maak(rix::clients::layouts::SpaarpuntenVolgorde volgorde,
                                   const QString& bedrijfsNaam, const QString& vanaf,
                                   const QString& totEnMet);

private:
    rix::db::Database& db_;
};

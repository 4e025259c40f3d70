#pragma once
// "Overzicht omzet Frendel": the lines of TmpOmzFD in key order, landscape, a page even when
// there is nothing to show.
#include "platform/report/document.h"

namespace rix::db
{
class Database;
}

class TOverzichtOmzetFrendelQuickReport
{
public:
    explicit TOverzichtOmzetFrendelQuickReport(rix::db::Database& db) : db_(db) {}

    // bedrijf is the company as the status bar shows it; the dates as typed.
    rix::report::PageDocument maak(const QString& bedrijf, const QString& vanaf,
                                   const QString& totEnMet, const QString& grossierId);

private:
    rix::db::Database& db_;
};

#pragma once
// A definitive invoice run in the test month (period 6 of 2026, sales journal 7), for the
// parameters of any run: the standard's, the client runs', Hostrel's or Ormvale's.
#include "invoicing/invoicing.h"

#include <QDate>

namespace rix::test
{

template <class P = rix::invoicing::FactuurRunParameters>
P definitieveRun(const QDate& factuurDatum)
{
    P p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = factuurDatum;
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 7;
    return p;
}

} // namespace rix::test

/*
 * Ties the shared proof-print frame to TAfschriftQuickReport for one Soort. The same soort picks
 * the tables in the constructor and the report in maakRapport, so the listed periods and the
 * printed layout belong together.
 */
#include "processing/afdafschr.h"

TAfdrukkenAfschriftForm::TAfdrukkenAfschriftForm(const QString& caption, int helpContext,
                                                 const QString& groepTitel,
                                                 TAfschriftQuickReport::Soort soort,
                                                 QWidget* parent)
    : TAfdrukkenBasisForm(caption, helpContext, groepTitel, TAfschriftQuickReport::tabellen(soort),
                          parent),
      soort_(soort)
{
}

rix::report::PageDocument TAfdrukkenAfschriftForm::maakRapport(
    rix::db::Database& db, const rix::processing::Journaalperiode& p, const QString& bedrijf)
{
    return TAfschriftQuickReport(db, soort_).maak(p, bedrijf);
}

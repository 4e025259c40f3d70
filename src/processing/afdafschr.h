#pragma once
// The proof-print forms of the statement journals and the memorial: one report per checked
// period on the layout of TAfschriftQuickReport.
#include "processing/afdbasis.h"
#include "processing/prtafschr.h"

class TAfdrukkenAfschriftForm : public TAfdrukkenBasisForm
{
    Q_OBJECT
protected:
    TAfdrukkenAfschriftForm(const QString& caption, int helpContext, const QString& groepTitel,
                            TAfschriftQuickReport::Soort soort, QWidget* parent);
    rix::report::PageDocument maakRapport(rix::db::Database& db,
                                          const rix::processing::Journaalperiode& p,
                                          const QString& bedrijf) override;

private:
    TAfschriftQuickReport::Soort soort_;
};

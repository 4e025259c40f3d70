/*
 * Supplies the sales side of the shared purchase and sales processing. The constructor gives the
 * base form the sales tables and journal kind; maakVerwerking builds the matching rules object.
 * Both must name the same kind, or the window and its run would work on different journals.
 */
#include "processing/verwvrk.h"

#include "data/globals.h"
#include "processing/verwinkvrk_regels.h"

using rix::processing::InkoopVerkoopVerwerking;

TVerwerkenVerkoopboekForm* VerwerkenVerkoopboekForm = nullptr;

TVerwerkenVerkoopboekForm::TVerwerkenVerkoopboekForm(QWidget* parent)
    : TVerwerkenBasisForm(QStringLiteral("Verwerken verkoopboek"), 120,
                          InkoopVerkoopVerwerking::tabellen(InkoopVerkoopVerwerking::Verkoop),
                          InkoopVerkoopVerwerking::dagboekSoort(InkoopVerkoopVerwerking::Verkoop),
                          parent)
{
    setObjectName(QStringLiteral("VerwerkenVerkoopboekForm"));
    FormCreate();
}

// The caller owns the result, which keeps a reference to db, so the database must outlive it.
std::unique_ptr<rix::processing::PeriodeVerwerking>
TVerwerkenVerkoopboekForm::maakVerwerking(rix::db::Database& db)
{
    return std::make_unique<InkoopVerkoopVerwerking>(db, InkoopVerkoopVerwerking::Verkoop,
                                                     VariantKode);
}

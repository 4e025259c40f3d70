/*
 * Ties the shared processing form to the purchase journal: the constructor passes
 * InkoopVerkoopVerwerking's purchase tables and journal kind to the base, and maakVerwerking
 * creates the object that plans and writes a period.
 */
#include "processing/verwink.h"

#include "data/globals.h"
#include "processing/verwinkvrk_regels.h"

using rix::processing::InkoopVerkoopVerwerking;

TVerwerkenInkoopForm* VerwerkenInkoopForm = nullptr;

TVerwerkenInkoopForm::TVerwerkenInkoopForm(QWidget* parent)
    : TVerwerkenBasisForm(QStringLiteral("Verwerken inkoopboek"), 117,
                          InkoopVerkoopVerwerking::tabellen(InkoopVerkoopVerwerking::Inkoop),
                          InkoopVerkoopVerwerking::dagboekSoort(InkoopVerkoopVerwerking::Inkoop),
                          parent)
{
    setObjectName(QStringLiteral("VerwerkenInkoopForm"));
    // Runs after the base constructor has received the title, tables and journal kind.
    FormCreate();
}

std::unique_ptr<rix::processing::PeriodeVerwerking>
TVerwerkenInkoopForm::maakVerwerking(rix::db::Database& db)
{
    return std::make_unique<InkoopVerkoopVerwerking>(db, InkoopVerkoopVerwerking::Inkoop,
                                                     VariantKode);
}

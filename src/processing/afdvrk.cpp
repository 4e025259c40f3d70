/*
 * Prints sales periods by combining the Verkoop tables with TVerkoopQuickReport on the shared
 * frame.
 */
#include "processing/afdvrk.h"

#include "data/globals.h"
#include "processing/prtinkvrk.h"
#include "processing/verwinkvrk_regels.h"

using rix::processing::InkoopVerkoopVerwerking;

TAfdrukkenVerkoopMutatiesForm* AfdrukkenVerkoopMutatiesForm = nullptr;

TAfdrukkenVerkoopMutatiesForm::TAfdrukkenVerkoopMutatiesForm(QWidget* parent)
    : TAfdrukkenBasisForm(
          QStringLiteral("Afdrukken verkoop mutaties"), 10, QStringLiteral("Afdrukken mutatie`s"),
          InkoopVerkoopVerwerking::tabellen(InkoopVerkoopVerwerking::Verkoop), parent)
{
    // Needs the tables already stored by the base constructor, since it queries them at once.
    FormCreate();
}

rix::report::PageDocument TAfdrukkenVerkoopMutatiesForm::maakRapport(
    rix::db::Database& db, const rix::processing::Journaalperiode& p, const QString& bedrijf)
{
    // VariantKode is read per report, not kept from construction.
    return TVerkoopQuickReport(db, VariantKode).maak(p, bedrijf);
}

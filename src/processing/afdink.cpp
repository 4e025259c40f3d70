/*
 * Prints purchase periods by combining the Inkoop tables with TInkoopQuickReport on the shared
 * frame.
 */
#include "processing/afdink.h"

#include "data/globals.h"
#include "processing/prtinkvrk.h"
#include "processing/verwinkvrk_regels.h"

using rix::processing::InkoopVerkoopVerwerking;

TAfdrukkenInkoopMutatiesForm* AfdrukkenInkoopMutatiesForm = nullptr;

TAfdrukkenInkoopMutatiesForm::TAfdrukkenInkoopMutatiesForm(QWidget* parent)
    : TAfdrukkenBasisForm(
          QStringLiteral("Afdrukken inkoop mutaties"), 7, QStringLiteral("Afdrukken mutatie`s"),
          InkoopVerkoopVerwerking::tabellen(InkoopVerkoopVerwerking::Inkoop), parent)
{
    // Needs the tables already stored by the base constructor, since it queries them at once.
    FormCreate();
}

rix::report::PageDocument TAfdrukkenInkoopMutatiesForm::maakRapport(
    rix::db::Database& db, const rix::processing::Journaalperiode& p, const QString& bedrijf)
{
    // VariantKode is read per report, not kept from construction.
    return TInkoopQuickReport(db, VariantKode).maak(p, bedrijf);
}

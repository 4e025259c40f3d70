/*
 * Sets up the general code-table form for creditor categories and starts it; the only behaviour
 * added is which search window the search button opens.
 */
#include "masterdata/ondccat.h"

#include "data/hoofddm.h"
#include "masterdata/zknccat.h"

TOnderhoudCrediteurCategorieForm* OnderhoudCrediteurCategorieForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondccatInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud crediteuren categoriën"), 2);
    o.Tabel = [] { return Hoofddatamodule->CrediteurCategorieTabel; };
    o.AlleenCijfers = false;
    o.HelpContext = 32;
    // The debtor category window is set up the same way but has true here.
    o.Sluitknop = false;
    return o;
}
} // namespace

TOnderhoudCrediteurCategorieForm::TOnderhoudCrediteurCategorieForm(QWidget* parent)
    : TOnderhoudStamForm(ondccatInstelling(), parent)
{
    FormCreate();
}

void TOnderhoudCrediteurCategorieForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenCrediteurCategorieForm);
}

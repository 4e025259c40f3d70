/*
 * Sets up the general code-table form for debtor categories and starts it; the only behaviour
 * added is which search window the search button opens.
 */
#include "masterdata/onddcat.h"

#include "data/hoofddm.h"
#include "masterdata/zkndcat.h"

TOnderhoudDebiteurcategorieForm* OnderhoudDebiteurcategorieForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling onddcatInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud debiteuren categoriën"), 2);
    o.Tabel = [] { return Hoofddatamodule->DebiteurCategorieTabel; };
    o.AlleenCijfers = false;
    o.HelpContext = 40;
    // The creditor category window is set up the same way but has false here.
    o.Sluitknop = true;
    return o;
}
} // namespace

TOnderhoudDebiteurcategorieForm::TOnderhoudDebiteurcategorieForm(QWidget* parent)
    : TOnderhoudStamForm(onddcatInstelling(), parent)
{
    FormCreate();
}

void TOnderhoudDebiteurcategorieForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenDebiteurcategorieForm);
}

/*
 * Supplies the common maintenance form with the settings for the cost-centre table and connects
 * its search window; the rest of the behaviour comes from the base.
 */
#include "masterdata/ondkpl.h"

#include "data/hoofddm.h"
#include "masterdata/zknkpl.h"

TOnderhoudKostenplaatsenForm* OnderhoudKostenplaatsenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondkplInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud kostenplaatsen"), 9);
    // A function and not a table pointer, so the data module is read at the time of the call.
    o.Tabel = [] { return Hoofddatamodule->KostenplaatsTabel; };
    o.AlleenCijfers = true;
    o.HelpContext = 65;
    o.Sluitknop = true;
    return o;
}
} // namespace

TOnderhoudKostenplaatsenForm::TOnderhoudKostenplaatsenForm(QWidget* parent)
    : TOnderhoudStamForm(ondkplInstelling(), parent)
{
    FormCreate();
}

void TOnderhoudKostenplaatsenForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenKostenplaatsenForm);
}

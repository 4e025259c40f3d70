/*
 * Sets up the common maintenance form for the language table. Its search step opens a window of
 * its own and copies the chosen code into ZoekEdit.
 */
#include "masterdata/ondtaal.h"

#include "data/hoofddm.h"
#include "masterdata/zkntaal.h"

TOnderhoudTalenForm* OnderhoudTalenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondtaalInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud talen"), 2);
    o.Tabel = [] { return Hoofddatamodule->TalenTabel; };
    o.AlleenCijfers = false;
    o.HelpContext = 101;
    o.Sluitknop = false;
    return o;
}
} // namespace

TOnderhoudTalenForm::TOnderhoudTalenForm(QWidget* parent)
    : TOnderhoudStamForm(ondtaalInstelling(), parent)
{
    FormCreate();
}

void TOnderhoudTalenForm::ZoekenBitBtnClick()
{
    auto* z = new TZoekenTalenForm(this);
    z->exec();
    // Without a selection the code already typed stays as it was.
    if (z->Geselecteerd)
        ZoekEdit->setText(z->Taalkode);
    refreshlookupbox();
}

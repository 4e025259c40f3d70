#include "masterdata/ondtaal.h"

#include "data/hoofddm.h"
#include "masterdata/zkntaal.h"

TOnderhoudTalenForm* OnderhoudTalenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling instelling()
{
    rix::dialogs::OnderhoudInstelling o;
    o.Caption = QStringLiteral("Onderhoud talen");
    o.Tabel = [] { return Hoofddatamodule->TalenTabel; };
    o.Sleutel = QStringLiteral("Kode");
    o.ZoekMaxLengte = 2;
    o.AlleenCijfers = false;
    o.HelpContext = 101;
    o.Sluitknop = false;
    return o;
}
} // namespace

TOnderhoudTalenForm::TOnderhoudTalenForm(QWidget* parent) : TOnderhoudStamForm(instelling(), parent)
{
    OmschrijvingDBEdit = VeldEdit(QStringLiteral("OmschrijvingDBEdit"),
                                  QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"));
    FormCreate();
}

void TOnderhoudTalenForm::ZoekenBitBtnClick()
{
    auto* z = new TZoekenTalenForm(this);
    z->exec();
    if (z->Geselecteerd)
        ZoekEdit->setText(z->Taalkode);
    refreshlookupbox();
}

#include "masterdata/ondkpl.h"

#include "data/hoofddm.h"
#include "masterdata/zknkpl.h"

TOnderhoudKostenplaatsenForm* OnderhoudKostenplaatsenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling instelling()
{
    rix::dialogs::OnderhoudInstelling o;
    o.Caption = QStringLiteral("Onderhoud kostenplaatsen");
    o.Tabel = [] { return Hoofddatamodule->KostenplaatsTabel; };
    o.Sleutel = QStringLiteral("Kode");
    o.ZoekMaxLengte = 9;
    o.AlleenCijfers = true;
    o.HelpContext = 65;
    o.Sluitknop = true;
    return o;
}
} // namespace

TOnderhoudKostenplaatsenForm::TOnderhoudKostenplaatsenForm(QWidget* parent)
    : TOnderhoudStamForm(instelling(), parent)
{
    OmschrijvingDBEdit = VeldEdit(QStringLiteral("OmschrijvingDBEdit"),
                                  QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"));
    FormCreate();
}

void TOnderhoudKostenplaatsenForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenKostenplaatsenForm);
}

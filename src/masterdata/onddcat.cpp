#include "masterdata/onddcat.h"

#include "data/hoofddm.h"
#include "masterdata/zkndcat.h"

TOnderhoudDebiteurcategorieForm* OnderhoudDebiteurcategorieForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling instelling()
{
    rix::dialogs::OnderhoudInstelling o;
    o.Caption = QStringLiteral("Onderhoud debiteuren categoriën");
    o.Tabel = [] { return Hoofddatamodule->DebiteurCategorieTabel; };
    o.Sleutel = QStringLiteral("Kode");
    o.ZoekMaxLengte = 2;
    o.AlleenCijfers = false;
    o.HelpContext = 40;
    o.Sluitknop = true;
    return o;
}
} // namespace

TOnderhoudDebiteurcategorieForm::TOnderhoudDebiteurcategorieForm(QWidget* parent)
    : TOnderhoudStamForm(instelling(), parent)
{
    OmschrijvingDBEdit = VeldEdit(QStringLiteral("OmschrijvingDBEdit"),
                                  QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"));
    FormCreate();
}

void TOnderhoudDebiteurcategorieForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenDebiteurcategorieForm);
}

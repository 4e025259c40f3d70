#include "masterdata/ondccat.h"

#include "data/hoofddm.h"
#include "masterdata/zknccat.h"

TOnderhoudCrediteurCategorieForm* OnderhoudCrediteurCategorieForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling instelling()
{
    rix::dialogs::OnderhoudInstelling o;
    o.Caption = QStringLiteral("Onderhoud crediteuren categoriën");
    o.Tabel = [] { return Hoofddatamodule->CrediteurCategorieTabel; };
    o.Sleutel = QStringLiteral("Kode");
    o.ZoekMaxLengte = 2;
    o.AlleenCijfers = false;
    o.HelpContext = 32;
    o.Sluitknop = false;
    return o;
}
} // namespace

TOnderhoudCrediteurCategorieForm::TOnderhoudCrediteurCategorieForm(QWidget* parent)
    : TOnderhoudStamForm(instelling(), parent)
{
    OmschrijvingDBEdit = VeldEdit(QStringLiteral("OmschrijvingDBEdit"),
                                  QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"));
    FormCreate();
}

void TOnderhoudCrediteurCategorieForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenCrediteurCategorieForm);
}

#include "masterdata/afdccat.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfdrukkenCrediteurCategorieForm* AfdrukkenCrediteurCategorieForm = nullptr;

namespace
{
LijstInstelling instelling()
{
    LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken crediteur categorieën");
    l.LabelVan = QStringLiteral("Categoriekode vanaf");
    l.LabelTot = QStringLiteral("Categoriekode tot en met");
    l.Titel = QStringLiteral("Overzicht crediteur categorieën");
    l.Tabel = [] { return Hoofddatamodule->CrediteurCategorieTabel; };
    l.Sleutel = QStringLiteral("Kode");
    l.Kolommen = {{QStringLiteral("Kode"), 0, 20, QStringLiteral("Kode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 25, 80, QStringLiteral("Omschrijving"), {}, {}}};
    l.LeegVan = QStringLiteral("00");
    l.LeegTot = QStringLiteral("99");
    return l;
}
} // namespace

TAfdrukkenCrediteurCategorieForm::TAfdrukkenCrediteurCategorieForm(QWidget* parent)
    : TAfdrukkenLijstForm(instelling(), parent)
{
}

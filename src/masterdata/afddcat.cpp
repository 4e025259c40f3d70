#include "masterdata/afddcat.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfdrukkenDebiteurCategorieForm* AfdrukkenDebiteurCategorieForm = nullptr;

namespace
{
LijstInstelling instelling()
{
    LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken debiteur categorieën");
    l.LabelVan = QStringLiteral("Categoriekode vanaf");
    l.LabelTot = QStringLiteral("Categoriekode tot en met");
    l.Titel = QStringLiteral("Overzicht debiteur categorieën");
    l.Tabel = [] { return Hoofddatamodule->DebiteurCategorieTabel; };
    l.Sleutel = QStringLiteral("Kode");
    l.Kolommen = {{QStringLiteral("Kode"), 0, 20, QStringLiteral("Kode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 25, 80, QStringLiteral("Omschrijving"), {}, {}}};
    l.LeegVan = QStringLiteral("00");
    l.LeegTot = QStringLiteral("99");
    return l;
}
} // namespace

TAfdrukkenDebiteurCategorieForm::TAfdrukkenDebiteurCategorieForm(QWidget* parent)
    : TAfdrukkenLijstForm(instelling(), parent)
{
}

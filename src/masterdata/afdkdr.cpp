/*
 * Sets up the printed list of cost units by handing a filled settings object to the shared list
 * form, which gets no further code here.
 */
#include "masterdata/afdkdr.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfdrukkenKostendragerForm* AfdrukkenKostendragerForm = nullptr;

namespace
{
rix::dialogs::LijstInstelling afdkdrInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken kostendragers");
    l.LabelVan = QStringLiteral("Kode vanaf");
    l.LabelTot = QStringLiteral("Kode tot en met");
    l.Titel = QStringLiteral("Overzicht kostendragers");
    // The table is fetched when this is called, so Hoofddatamodule must exist by then, not already
    // at construction.
    l.Tabel = [] { return Hoofddatamodule->KostendragerTabel; };
    l.Sleutel = QStringLiteral("Kode");
    l.Kolommen = {{QStringLiteral("Kode"), 0, 20, QStringLiteral("Kode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 25, 80, QStringLiteral("Omschrijving"), {}, {}}};
    return l;
}
} // namespace

TAfdrukkenKostendragerForm::TAfdrukkenKostendragerForm(QWidget* parent)
    : TAfdrukkenLijstForm(afdkdrInstelling(), parent)
{
}

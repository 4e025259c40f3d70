/*
 * Sets up the printed list of countries for the shared list form, with one column that is looked
 * up in another table instead of read from a field.
 */
#include "masterdata/afdland.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfdrukkenLandenForm* AfdrukkenLandenForm = nullptr;

namespace
{
rix::dialogs::LijstInstelling afdlandInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken landen");
    l.LabelVan = QStringLiteral("Kode vanaf");
    l.LabelTot = QStringLiteral("Kode tot en met");
    l.Titel = QStringLiteral("Overzicht landen");
    l.Tabel = [] { return Hoofddatamodule->LandenTabel; };
    l.Sleutel = QStringLiteral("Kode");
    // Unlike the Tabel function above, this reads Hoofddatamodule at once, so the data module must
    // exist before the form is constructed. The column function keeps this pointer.
    rix::db::Table* t = Hoofddatamodule->LandenTabel;
    l.Kolommen = {{QStringLiteral("Kode"), 0, 15, QStringLiteral("Kode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 18, 65, QStringLiteral("Omschrijving"), {}, {}},
                  {QStringLiteral("ValutaKode"),
                   85,
                   25,
                   {},
                   [t] {
                       // Takes the currency code from the table's current record and looks up its
                       // Afkorting, so the table must stand on the country being printed.
                       return rix::data::Opzoeken(
                           QStringLiteral("valuta"), QStringLiteral("Kode"),
                           t->FieldByName(QStringLiteral("ValutaKode"))->Value(),
                           QStringLiteral("Afkorting"));
                   },
                   {}},
                  {QStringLiteral("ISOLandKode"), 115, 25, QStringLiteral("ISOLandKode"), {}, {}},
                  {QStringLiteral("BTWKode"), 145, 25, QStringLiteral("BTWKode"), {}, {}}};
    return l;
}
} // namespace

TAfdrukkenLandenForm::TAfdrukkenLandenForm(QWidget* parent)
    : TAfdrukkenLijstForm(afdlandInstelling(), parent)
{
}

/*
 * Sets up the printed list of languages, leaving all behaviour to the shared list form.
 */
#include "masterdata/afdtaal.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfdrukkenTalenForm* AfdrukkenTalenForm = nullptr;

namespace
{
rix::dialogs::LijstInstelling afdtaalInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken talen");
    l.LabelVan = QStringLiteral("Kode vanaf");
    l.LabelTot = QStringLiteral("Kode tot en met");
    l.Titel = QStringLiteral("Overzicht talen");
    // Fetches the table at the time of the call; constructing the form does not need
    // Hoofddatamodule for this.
    l.Tabel = [] { return Hoofddatamodule->TalenTabel; };
    l.Sleutel = QStringLiteral("Kode");
    l.Kolommen = {{QStringLiteral("Kode"), 0, 20, QStringLiteral("Kode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 25, 80, QStringLiteral("Omschrijving"), {}, {}}};
    return l;
}
} // namespace

// The settings are built and passed on before the base part exists, so they cannot depend on the
// form.
TAfdrukkenTalenForm::TAfdrukkenTalenForm(QWidget* parent)
    : TAfdrukkenLijstForm(afdtaalInstelling(), parent)
{
}

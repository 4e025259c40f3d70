/*
 * Sets up the printed list of main groupings; the shared list form receives everything specific to
 * it as settings.
 */
#include "masterdata/afdhfdvd.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfdrukkenHoofdverdichtingenForm* AfdrukkenHoofdverdichtingenForm = nullptr;

namespace
{
// A free function, because the base constructor needs the finished settings before this form's own
// part exists.
rix::dialogs::LijstInstelling afdhfdvdInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken Hoofdverdichtingen");
    l.LabelVan = QStringLiteral("Hoofdverdichting vanaf");
    l.LabelTot = QStringLiteral("Hoofdverdichting tot en met");
    l.Titel = QStringLiteral("Overzicht hoofdverdichtingen");
    // Looks the table up when called, so filling the settings does not touch Hoofddatamodule.
    l.Tabel = [] { return Hoofddatamodule->HoofdverdichtingTabel; };
    l.Sleutel = QStringLiteral("Hfdvdkode");
    l.Kolommen = {{QStringLiteral("Kode"), 0, 20, QStringLiteral("Hfdvdkode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 25, 80, QStringLiteral("HfdvdOmschr"), {}, {}}};
    return l;
}
} // namespace

TAfdrukkenHoofdverdichtingenForm::TAfdrukkenHoofdverdichtingenForm(QWidget* parent)
    : TAfdrukkenLijstForm(afdhfdvdInstelling(), parent)
{
}

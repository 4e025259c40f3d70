/*
 * Sets up the printed list of cost centres; the form consists of the settings it passes to the
 * shared list form.
 */
#include "masterdata/afdkpl.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfdrukkenKostenplaatsenForm* AfdrukkenKostenplaatsenForm = nullptr;

namespace
{
rix::dialogs::LijstInstelling afdkplInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken kostenplaatsen");
    l.LabelVan = QStringLiteral("Kode vanaf");
    l.LabelTot = QStringLiteral("Kode tot en met");
    l.Titel = QStringLiteral("Overzicht kostenplaatsen");
    // Evaluated when called and not while the settings are filled, so a null Hoofddatamodule
    // matters only from that moment.
    l.Tabel = [] { return Hoofddatamodule->KostenplaatsTabel; };
    l.Sleutel = QStringLiteral("Kode");
    l.Kolommen = {{QStringLiteral("Kode"), 0, 20, QStringLiteral("Kode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 25, 80, QStringLiteral("Omschrijving"), {}, {}}};
    return l;
}
} // namespace

TAfdrukkenKostenplaatsenForm::TAfdrukkenKostenplaatsenForm(QWidget* parent)
    : TAfdrukkenLijstForm(afdkplInstelling(), parent)
{
}

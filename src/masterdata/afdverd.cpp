/*
 * Describes a printable list of the VerdichtingTabel records between two values of Kode and passes
 * it to the base form, with one column whose text is looked up in a second table.
 */
#include "masterdata/afdverd.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfdrukkenverdichtingenForm* AfdrukkenverdichtingenForm = nullptr;

namespace
{
rix::dialogs::LijstInstelling afdverdInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken verdichtingen");
    l.LabelVan = QStringLiteral("Verdichting vanaf");
    l.LabelTot = QStringLiteral("Verdichting tot en met");
    l.Titel = QStringLiteral("Overzicht verdichtingen");
    l.Tabel = [] { return Hoofddatamodule->VerdichtingTabel; };
    l.Sleutel = QStringLiteral("Kode");
    // Read at once, unlike Tabel above: Hoofddatamodule must exist before this form is
    // constructed, and the table must outlive the column function that captures t.
    rix::db::Table* t = Hoofddatamodule->VerdichtingTabel;
    l.Kolommen = {{QStringLiteral("Kode"), 0, 15, QStringLiteral("Kode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 18, 75, QStringLiteral("Omschrijving"), {}, {}},
                  {QStringLiteral("HoofdverdichtingKode"),
                   95,
                   30,
                   QStringLiteral("HoofdverdichtingKode"),
                   {},
                   {}},
                  {QStringLiteral("Omschrijving"),
                   128,
                   62,
                   {},
                   [t] {
                       // Works on the record t stands on at the time of the call: its
                       // HoofdverdichtingKode is sought as Hfdvdkode in Hfdverd, and HfdvdOmschr
                       // of that row becomes the text.
                       return rix::data::Opzoeken(
                           QStringLiteral("Hfdverd"), QStringLiteral("Hfdvdkode"),
                           t->FieldByName(QStringLiteral("HoofdverdichtingKode"))->Value(),
                           QStringLiteral("HfdvdOmschr"));
                   },
                   {}}};
    return l;
}
} // namespace

TAfdrukkenverdichtingenForm::TAfdrukkenverdichtingenForm(QWidget* parent)
    : TAfdrukkenLijstForm(afdverdInstelling(), parent)
{
}

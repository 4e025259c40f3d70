/*
 * Describes a printable list of the currency records between two values of Kode and passes that
 * description to the base form, which is all the constructor does.
 */
#include "masterdata/afdval.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfdrukkenValutaForm* AfdrukkenValutaForm = nullptr;

namespace
{
rix::dialogs::LijstInstelling afdvalInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken valuta");
    l.LabelVan = QStringLiteral("Kode vanaf");
    l.LabelTot = QStringLiteral("Kode tot en met");
    l.Titel = QStringLiteral("Overzicht valuta`s");
    // The table is fetched through a function, so Hoofddatamodule is read when Tabel is called and
    // not while the settings are built.
    l.Tabel = [] { return Hoofddatamodule->ValutaTabel; };
    l.Sleutel = QStringLiteral("Kode");
    // The numbers are start and width, and each column starts two units after the previous one
    // ends: 14 + 55 = 69, so the next starts at 71; the last ends at 165 + 25 = 190.
    l.Kolommen = {
        {QStringLiteral("Kode"), 0, 12, QStringLiteral("Kode"), {}, {}},
        {QStringLiteral("Omschrijving"), 14, 55, QStringLiteral("Omschrijving"), {}, {}},
        {QStringLiteral("Afkorting"), 71, 20, QStringLiteral("Afkorting"), {}, {}},
        {QStringLiteral("Koopkoers"),
         93,
         22,
         QStringLiteral("KoopKoers"),
         {},
         QStringLiteral("0.00000")},
        {QStringLiteral("VerkoopKoers"),
         117,
         24,
         QStringLiteral("VerkoopKoers"),
         {},
         QStringLiteral("0.00000")},
        {QStringLiteral("Per"), 143, 20, QStringLiteral("Per"), {}, QStringLiteral("0.00000")},
        {QStringLiteral("Datum"), 165, 25, QStringLiteral("Datum"), {}, {}}};
    return l;
}
} // namespace

TAfdrukkenValutaForm::TAfdrukkenValutaForm(QWidget* parent)
    : TAfdrukkenLijstForm(afdvalInstelling(), parent)
{
}

/*
 * Describes the printed list of BTWtabel as a set of settings and hands them to
 * TAfdrukkenLijstForm, which takes care of the rest.
 */
#include "masterdata/afdbtw.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfDrukkenBTWCodes* AfDrukkenBTWCodes = nullptr;

namespace
{
rix::dialogs::LijstInstelling afdbtwInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken Btw-codes");
    l.LabelVan = QStringLiteral("Kode vanaf");
    l.LabelTot = QStringLiteral("Kode tot en met");
    l.Titel = QStringLiteral("Overzicht BTW-codes");
    // A function instead of a pointer, so the table is looked up when the list asks for it.
    l.Tabel = [] { return Hoofddatamodule->BTWtabel; };
    l.Sleutel = QStringLiteral("Kode");
    // The numbers are left edge and width, so a column has to start past the end of the one
    // before: Kode ends at 0 + 12 = 12 and Omschrijving starts at 14.
    l.Kolommen = {{QStringLiteral("Kode"), 0, 12, QStringLiteral("Kode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 14, 60, QStringLiteral("Omschrijving"), {}, {}},
                  {QStringLiteral("Percentage"),
                   76,
                   20,
                   QStringLiteral("Percentage"),
                   {},
                   QStringLiteral("#0.00")},
                  {QStringLiteral("ReInKoop"), 100, 20, QStringLiteral("Rekinkoop"), {}, {}},
                  {QStringLiteral("RekVerkoop"), 122, 22, QStringLiteral("Rekverkoop"), {}, {}},
                  {QStringLiteral("Soort"), 146, 25, QStringLiteral("Soort"), {}, {}}};
    return l;
}
} // namespace

TAfDrukkenBTWCodes::TAfDrukkenBTWCodes(QWidget* parent)
    : TAfdrukkenLijstForm(afdbtwInstelling(), parent)
{
}

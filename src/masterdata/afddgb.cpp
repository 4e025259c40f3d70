/*
 * Describes the printed list of Dagboekentabel as settings for TAfdrukkenLijstForm. Most columns
 * read a field of the journal; two look up the description of a ledger account by the number in
 * the column before them.
 */
#include "masterdata/afddgb.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

TAfDrukkenDagBoekForm* AfDrukkenDagBoekForm = nullptr;

namespace
{
rix::dialogs::LijstInstelling afddgbInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken dagboek(en)");
    l.LabelVan = QStringLiteral("Kode vanaf");
    l.LabelTot = QStringLiteral("Kode tot en met");
    l.Titel = QStringLiteral("Overzicht dagboeken");
    l.Tabel = [] { return Hoofddatamodule->Dagboekentabel; };
    l.Sleutel = QStringLiteral("Kode");
    // Read while the settings are built, unlike the function in l.Tabel, because the lookups below
    // capture the pointer. The data module and its table must therefore exist before the form is
    // made, and the table must outlive it.
    rix::db::Table* t = Hoofddatamodule->Dagboekentabel;
    l.Kolommen = {
        {QStringLiteral("Kode"), 0, 12, QStringLiteral("Kode"), {}, {}},
        {QStringLiteral("Omschrijving"), 14, 55, QStringLiteral("Omschrijving"), {}, {}},
        {QStringLiteral("AfKorting"), 71, 18, QStringLiteral("Afkorting"), {}, {}},
        {QStringLiteral("Dagboektype"), 91, 25, QStringLiteral("Dagboektype"), {}, {}},
        {QStringLiteral("Reknr."), 118, 15, QStringLiteral("GBRnummer"), {}, {}},
        {QStringLiteral("(Omschrijving)"),
         135,
         45,
         {},
         [t] {
             // Uses GBRnummer of the record the table stands on at the time of the call, so the
             // result follows the list from row to row.
             return rix::data::Opzoeken(QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"),
                                        t->FieldByName(QStringLiteral("GBRnummer"))->Value(),
                                        QStringLiteral("Omschrijving"));
         },
         {}},
        {QStringLiteral("Reknr. betalingen onderweg"),
         182,
         15,
         QStringLiteral("GBRvooronderweg"),
         {},
         {}},
        {QStringLiteral("(Omschrijving)"),
         225,
         45,
         {},
         [t] {
             // The same lookup for the second account, GBRvooronderweg.
             return rix::data::Opzoeken(QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"),
                                        t->FieldByName(QStringLiteral("GBRvooronderweg"))->Value(),
                                        QStringLiteral("Omschrijving"));
         },
         {}},
        {QStringLiteral("Saldo"), 272, 5, {}, {}, {}}};
    // Landscape, as the columns run on to 272 + 5 = 277.
    l.Liggend = true;
    return l;
}
} // namespace

TAfDrukkenDagBoekForm::TAfDrukkenDagBoekForm(QWidget* parent)
    : TAfdrukkenLijstForm(afddgbInstelling(), parent)
{
}

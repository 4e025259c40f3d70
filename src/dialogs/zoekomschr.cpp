/*
 * Narrows a list on its second column, whose field name is taken once from the settings, and
 * builds the settings for plain code tables.
 */
#include "dialogs/zoekomschr.h"

#include "dialogs/zoekstam_regels.h"

#include <QLineEdit>

TZoekenOmschrijvingForm::TZoekenOmschrijvingForm(const rix::dialogs::ZoekStamInstelling& instelling,
                                                 QWidget* parent)
    : TZoekenStamForm(instelling, parent), veld_(instelling.Kolommen.value(1).FieldName)
{
    ZoekEdit = ZoekEditToevoegen(QStringLiteral("ZoekEdit"), QStringLiteral("Omschrijving"), 30);
}

void TZoekenOmschrijvingForm::PasFilterToe()
{
    ZetFilter(rix::dialogs::OmschrijvingFilter(veld_, ZoekEdit->text()));
}

namespace rix::dialogs
{

ZoekStamInstelling CodeTabelZoeken(const QString& caption, const QString& tabel,
                                   const QString& kode, const QString& omschrijving,
                                   const QString& melding)
{
    // EigenTabel stays false and Sql empty, so the base form builds a SELECT in which Volgorde
    // lands inside LOWER(), making the order ignore case.
    ZoekStamInstelling z;
    z.Caption = caption;
    z.Tabel = tabel;
    z.Volgorde = omschrijving;
    z.Kolommen = {{kode, QStringLiteral("Kode"), 80},
                  {omschrijving, QStringLiteral("Omschrijving"), 300}};
    z.Melding = melding;
    return z;
}

} // namespace rix::dialogs

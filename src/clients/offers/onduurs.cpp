/*
 * Sets up the maintenance form for hour types: settings for the shared base form, one extra field
 * for the rate, and a search that puts the chosen code in the search edit.
 */
#include "clients/offers/onduurs.h"

#include "clients/offers/urendm.h"
#include "dialogs/zknalg.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"

#include <QLineEdit>

using rix::dialogs::ZoekenAlg;

TOnderhoudUrenSoortenForm* OnderhoudUrenSoortenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling onduursInstelling()
{
    auto i = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud urensoorten"), 8, 40);
    // A function instead of the table itself, so the data module is consulted when the table is
    // asked for, not when the settings are made.
    i.Tabel = [] { return UrenDataModule->TableUursoort; };
    i.AlleenCijfers = true;
    return i;
}
} // namespace

TOnderhoudUrenSoortenForm::TOnderhoudUrenSoortenForm(QWidget* parent)
    : TOnderhoudStamForm(onduursInstelling(), parent)
{
    TariefDBEdit = VeldEdit(QStringLiteral("TariefDBEdit"), QStringLiteral("Tarief"),
                            QStringLiteral("Tarief"));
    FormCreate();
}

void TOnderhoudUrenSoortenForm::ZoekenBitBtnClick()
{
    QString kode;
    ZoekenAlg(
        QStringLiteral("Zoeken urensoort"), QStringLiteral("Rix"),
        QStringLiteral("SELECT Kode, Omschrijving, Tarief FROM uursoort ORDER BY Omschrijving"), {},
        QStringLiteral("Omschrijving"), QStringLiteral("Kode"), ZoekEdit->text(), {},
        {50, 150, 100}, false, kode);
    // Without a choice the code is empty and the search text stays.
    if (!kode.isEmpty())
        ZoekEdit->setText(kode);
}

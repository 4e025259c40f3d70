/*
 * Sets up the maintenance form for employees on the shared base form, with the name as its own
 * field and a search by name that puts the chosen code in the search edit.
 */
#include "clients/offers/ondwrkn.h"

#include "clients/offers/urendm.h"
#include "dialogs/zknalg.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"

#include <QLineEdit>

using rix::dialogs::ZoekenAlg;

TOnderhoudWerknemersForm* OnderhoudWerknemersForm = nullptr;

namespace
{
// Fills the settings one by one, since the description field here is Naam. The table is given as a
// function, so the data module is only consulted when the table is needed.
rix::dialogs::OnderhoudInstelling ondwrknInstelling()
{
    rix::dialogs::OnderhoudInstelling i;
    i.Caption = QStringLiteral("Onderhoud medewerkers");
    i.Tabel = [] { return UrenDataModule->TableWerknemers; };
    i.Sleutel = QStringLiteral("Kode");
    i.ZoekMaxLengte = 8;
    i.AlleenCijfers = true;
    i.OmschrijvingVeld = QStringLiteral("Naam");
    return i;
}
} // namespace

TOnderhoudWerknemersForm::TOnderhoudWerknemersForm(QWidget* parent)
    : TOnderhoudStamForm(ondwrknInstelling(), parent)
{
    NaamDBEdit =
        VeldEdit(QStringLiteral("NaamDBEdit"), QStringLiteral("Naam"), QStringLiteral("Naam"));
    NaamDBEdit->setMaxLength(40);
    FormCreate();
}

void TOnderhoudWerknemersForm::ZoekenBitBtnClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken medewerkers"), QStringLiteral("Rix"),
              QStringLiteral("SELECT Kode, Naam FROM wrknemer ORDER BY Naam"), {},
              QStringLiteral("Naam"), QStringLiteral("Kode"), ZoekEdit->text(), {}, {50, 150},
              false, kode);
    // An empty code means nothing was chosen; the search text is then kept.
    if (!kode.isEmpty())
        ZoekEdit->setText(kode);
}

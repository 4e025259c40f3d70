/*
 * Sets up the maintenance window for the table magz and gives it its own search. The settings go
 * to the base constructor, and FormCreate runs after that. The search puts the chosen code in
 * ZoekEdit.
 */
#include "invoicing/ondmagz.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using rix::dialogs::ZoekenAlg;

TOnderhoudMagazijnForm* OnderhoudMagazijnForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondmagzInstelling()
{
    auto i = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud magazijn"), 8, 40);
    i.EigenTabel = QStringLiteral("magz");
    i.AlleenCijfers = true;
    return i;
}
} // namespace

TOnderhoudMagazijnForm::TOnderhoudMagazijnForm(QWidget* parent)
    : TOnderhoudStamForm(ondmagzInstelling(), parent)
{
    FormCreate();
}

void TOnderhoudMagazijnForm::ZoekenBitBtnClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken magazijn"), QStringLiteral("Rix"),
              QStringLiteral("Select magz.Kode as Kode, magz.Omschrijving as Omschrijving From "
                             "magz.db magz"),
              {}, QStringLiteral("omschrijving"), QStringLiteral("Kode"), {}, {}, {80, 220}, false,
              kode);
    // ZoekenAlg hands the choice back through kode. If it is still empty, nothing was chosen and
    // ZoekEdit keeps its text.
    if (!kode.isEmpty())
        ZoekEdit->setText(kode);
}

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
rix::dialogs::OnderhoudInstelling instelling()
{
    rix::dialogs::OnderhoudInstelling i;
    i.Caption = QStringLiteral("Onderhoud magazijn");
    i.Tabel = [] {
        return new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("magz"));
    };
    i.Sleutel = QStringLiteral("Kode");
    i.ZoekMaxLengte = 8;
    i.AlleenCijfers = true;
    return i;
}
} // namespace

TOnderhoudMagazijnForm::TOnderhoudMagazijnForm(QWidget* parent)
    : TOnderhoudStamForm(instelling(), parent)
{
    Tabel->setParent(this);
    OmschrijvingDBEdit = VeldEdit(QStringLiteral("OmschrijvingDBEdit"),
                                  QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"));
    OmschrijvingDBEdit->setMaxLength(40);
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
    if (!kode.isEmpty())
        ZoekEdit->setText(kode);
}

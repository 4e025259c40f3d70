/*
 * Maintains the code table OrmVerZC on the general maintenance form, which takes its title, sizes
 * and table name from a settings object. The search is the one step written out here: it puts the
 * chosen code in ZoekEdit.
 */
#include "clients/stock/ondVerZp.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include <QLineEdit>

using rix::dialogs::ZoekenAlg;

TOnderhoudVerzendwijzeForm* OnderhoudVerzendwijzeForm = nullptr;

namespace
{
// A free function, because its result is needed before the base class exists.
rix::dialogs::OnderhoudInstelling ondVerZpInstelling()
{
    auto i = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud verzendcodes"), 15, 40);
    i.EigenTabel = QStringLiteral("OrmVerZC");
    return i;
}
} // namespace

TOnderhoudVerzendwijzeForm::TOnderhoudVerzendwijzeForm(QWidget* parent)
    : TOnderhoudStamForm(ondVerZpInstelling(), parent)
{
    FormCreate();
}

void TOnderhoudVerzendwijzeForm::ZoekenBitBtnClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken verzend-kode"), QStringLiteral("Rix"),
              QStringLiteral("Select a.Kode as Kode, a.Omschrijving as Omschrijving From "
                             "OrmVerZC.db a"),
              {}, QStringLiteral("omschrijving"), QStringLiteral("Kode"), ZoekEdit->text(), {},
              {80, 220}, false, kode);
    // kode stays empty unless the search fills it; the text already typed is then kept.
    if (!kode.isEmpty())
        ZoekEdit->setText(kode);
    ZoekEdit->setFocus();
}

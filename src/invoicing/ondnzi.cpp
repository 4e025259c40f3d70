/*
 * Sets up the shared code-table window for table Nzi and adds two things to it: a lookup that puts
 * the chosen code in the search edit, and a button that previews the printed list. The constructor
 * hands the settings to the base class first, then adds the button, then runs FormCreate.
 */
#include "invoicing/ondnzi.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/ondnzi_regels.h"
#include "platform/db/table.h"
#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using rix::dialogs::ZoekenAlg;

TOnderhoudNZiForm* OnderhoudNZiForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondnziInstelling()
{
    auto i = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud NZI-kodes"), 15, 40);
    i.EigenTabel = QStringLiteral("Nzi");
    return i;
}
} // namespace

TOnderhoudNZiForm::TOnderhoudNZiForm(QWidget* parent)
    : TOnderhoudStamForm(ondnziInstelling(), parent)
{
    AfdrukkenBitBtn = new QPushButton(QStringLiteral("A&fdrukken lijst"), this);
    AfdrukkenBitBtn->setObjectName(QStringLiteral("AfdrukkenBitBtn"));
    AfdrukkenBitBtn->setAutoDefault(false);
    // Beside the search edit: the list is printed from browse.
    Searchpanel->layout()->addWidget(AfdrukkenBitBtn);
    connect(AfdrukkenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukkenBitBtn, [this] { AfdrukkenBitBtnClick(); }); });
    FormCreate();
}

void TOnderhoudNZiForm::ZoekenBitBtnClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken NZI-kode"), QStringLiteral("Rix"),
              QStringLiteral("Select nzi.Kode as Kode, nzi.Omschrijving as Omschrijving From "
                             "nzi.db nzi"),
              {}, QStringLiteral("omschrijving"), QStringLiteral("Kode"), {}, {}, {80, 220}, false,
              kode);
    // An empty kode leaves the search text as it was.
    if (!kode.isEmpty())
        ZoekEdit->setText(kode);
}

// nziOverzicht opens its own Nzi table on the same database, so the row or search in this window
// does not change what is listed.
void TOnderhoudNZiForm::AfdrukkenBitBtnClick()
{
    // Always previewed; the preview offers printing.
    auto doc = std::make_shared<const rix::report::PageDocument>(
        rix::invoicing::nziOverzicht(*Tabel->GetDatabase()));
    // The preview gets shared ownership of doc, so the document need not end with this method.
    rix::report::previewDocument(
        doc, rix::report::printOptionsForGroup(QStringLiteral("DiversenOverzichtenFakturering")),
        QStringLiteral("NZI overzicht"));
}

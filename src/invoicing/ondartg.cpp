/*
 * Runs the article group window on top of the general maintenance form and adds one value that is
 * not a column of the group table: the standard NZI code, kept in AanvAgn. Its edit is a plain
 * line edit without data binding, so refreshlookupbox loads it and Bewaren writes it. The base
 * form keeps the modes NieuwModus and WijzigModus, and they decide when the edit may be refilled
 * or take a search result.
 */
#include "invoicing/ondartg.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/ondartg_regels.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using rix::dialogs::ZoekenAlg;

TOnderhoudArtikelgroepenForm* OnderhoudArtikelgroepenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondartgInstelling()
{
    auto i = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud artikelgroepen"), 8);
    // Given as a function, so Hoofddatamodule is read when the table is asked for and not while
    // the settings are built.
    i.Tabel = [] { return Hoofddatamodule->ArtikelGroepTabel; };
    return i;
}
} // namespace

TOnderhoudArtikelgroepenForm::TOnderhoudArtikelgroepenForm(QWidget* parent)
    : TOnderhoudStamForm(ondartgInstelling(), parent)
{
    NZIKodeEdit = new QLineEdit(GegevensPanel);
    NZIKodeEdit->setObjectName(QStringLiteral("NZIKodeEdit"));
    NZIKodeEdit->setMaxLength(15);
    rix::ui::setUpperCase(NZIKodeEdit, true);
    Veld(QStringLiteral("Standaard NZI kode"), NZIKodeEdit);
    NZIZoekenSpeedButton = new QToolButton(GegevensPanel);
    NZIZoekenSpeedButton->setObjectName(QStringLiteral("NZIZoekenSpeedButton"));
    NZIZoekenSpeedButton->setText(QStringLiteral("..."));
    // Veld has just added the last row, so rowCount() - 1 is the row of the NZI edit; a row added
    // in between would put the button beside the wrong field.
    GegevensLayout->addWidget(NZIZoekenSpeedButton, GegevensLayout->rowCount() - 1, 2);
    connect(NZIZoekenSpeedButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(NZIZoekenSpeedButton, [this] { NZIZoekenSpeedButtonClick(); });
    });
    // The variants without NZI codes do not see the field.
    const bool nzi = rix::invoicing::nziBijArtikelgroep(VariantKode);
    // Hidden, not left out: for variant "7" nzi is false, yet Bewaren still writes whatever the
    // edit holds.
    NZIKodeEdit->setVisible(nzi);
    NZIZoekenSpeedButton->setVisible(nzi);
    // The label has no member of its own and is found by its place, column 0 of the same last row;
    // that cell must hold an item.
    if (auto* label = qobject_cast<QLabel*>(
            GegevensLayout->itemAtPosition(GegevensLayout->rowCount() - 1, 0)->widget()))
        label->setVisible(nzi);
    ZoekenBitBtn->hide(); // groups are found through the code
    // Last, so that an override reached from here finds NZIKodeEdit already made.
    FormCreate();
}

// Does nothing in the new and change modes, where a reload would overwrite what the user typed. An
// empty table has no Kode to look up and gives an empty edit.
void TOnderhoudArtikelgroepenForm::refreshlookupbox()
{
    if (NieuwModus || WijzigModus)
        return;
    NZIKodeEdit->setText(
        Tabel->IsEmpty()
            ? QString()
            : rix::invoicing::ArtikelgroepNzi::Lees(
                  *Tabel->GetDatabase(), Tabel->FieldByName(QStringLiteral("Kode"))->AsString()));
}

void TOnderhoudArtikelgroepenForm::InvoegenBitBtnClick()
{
    TOnderhoudStamForm::InvoegenBitBtnClick();
    // Cleared by hand, because refreshlookupbox skips the new mode and the code of the previous
    // group would stay.
    NZIKodeEdit->clear();
}

void TOnderhoudArtikelgroepenForm::AnnulerenBitBtnClick()
{
    TOnderhoudStamForm::AnnulerenBitBtnClick();
    // After the base step, since the reload returns early as long as a mode is still on.
    refreshlookupbox();
}

void TOnderhoudArtikelgroepenForm::Bewaren()
{
    // The group's invoicing row and the group are one unit of work: a refused code leaves
    // neither behind.
    rix::db::Database& db = *Tabel->GetDatabase();
    // Brings the typed values into the record first, because Kode is read from it on the next
    // line.
    TabelDS->UpdateRecord();
    const QString kode = Tabel->FieldByName(QStringLiteral("Kode"))->AsString();
    rix::db::Transaction t(db);
    rix::invoicing::ArtikelgroepNzi::Bewaar(db, kode, NZIKodeEdit->text().trimmed());
    Tabel->Post();
    t.Commit();
}

void TOnderhoudArtikelgroepenForm::Verwijderen()
{
    rix::db::Database& db = *Tabel->GetDatabase();
    rix::db::Transaction t(db);
    // Before Delete, while the table still stands on the group whose Kode is needed.
    rix::invoicing::ArtikelgroepNzi::Verwijder(
        db, Tabel->FieldByName(QStringLiteral("Kode"))->AsString());
    Tabel->Delete();
    t.Commit();
}

void TOnderhoudArtikelgroepenForm::ZoekenInVeld(QObject* sender)
{
    if (sender == NZIKodeEdit)
        NZIZoekenSpeedButtonClick();
}

void TOnderhoudArtikelgroepenForm::NZIZoekenSpeedButtonClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken NZI-kodes"), QStringLiteral("Rix"),
              QStringLiteral("SELECT Kode, Omschrijving FROM NZI.DB Order By Omschrijving"), {},
              QStringLiteral("Omschrijving"), QStringLiteral("Kode"), NZIKodeEdit->text(), {},
              {80, 150}, false, kode);
    // kode stays empty without a choice. The search may be opened while browsing, but its result
    // then leaves the edit alone.
    if (!kode.isEmpty() && (NieuwModus || WijzigModus))
        NZIKodeEdit->setText(kode);
}

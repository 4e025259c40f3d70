/*
 * Maintains the list of ledger accounts for the VAT analysis through a grid and buttons. The form
 * handles no rows itself: its click handlers pass the work to a BtwAnalyseLijst, which owns the
 * table and knows whether editing is on. Editing starts with Nieuw, Wijzigen or a choice in the
 * account search, and ends with a successful Opslaan or with Annuleren. After a step that can
 * switch editing, Knoppen must run, or the buttons and the grid would no longer match the list.
 */
#include "reports/ondbtwa.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/messages.h"
#include "reports/ondbtwa_regels.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

TOnderhoudBtwAnalyseForm* OnderhoudBtwAnalyseForm = nullptr;

using namespace rix::reports;

using rix::ui::Button;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudBtwAnalyseForm::TOnderhoudBtwAnalyseForm(QWidget* parent) : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Onderhoud btw-analyse"));
    setProperty("helpContext", 23);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* hoofd = new QVBoxLayout(this);
    auto* rijen = new QHBoxLayout;
    DBCtrlGrid1 = new rix::ui::DBGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    rijen->addWidget(DBCtrlGrid1);
    auto* panelen = new QVBoxLayout;
    ZoekPanel = rix::ui::button(this, "ZoekPanel", QStringLiteral("zoek"));
    VerwijderenPanel = rix::ui::button(this, "VerwijderenPanel", QStringLiteral("Verwijderen"));
    panelen->addWidget(ZoekPanel);
    panelen->addWidget(VerwijderenPanel);
    panelen->addStretch();
    rijen->addLayout(panelen);
    hoofd->addLayout(rijen);

    auto* knoppen = new QHBoxLayout;
    NieuwBitBtn = rix::ui::button(this, "NieuwBitBtn", QStringLiteral("&Nieuw"));
    WijzigenBitbtn = rix::ui::button(this, "WijzigenBitbtn", QStringLiteral("&Wijzigen"));
    AnnulerenBitBtn = rix::ui::button(this, "AnnulerenBitBtn", QStringLiteral("&Annuleren"));
    OpslaanBitBtn = rix::ui::button(this, "OpslaanBitBtn", QStringLiteral("&Opslaan"));
    AfsluitenBitBtn = rix::ui::button(this, "AfsluitenBitBtn", QStringLiteral("&Afsluiten"));
    for (QPushButton* b :
         {NieuwBitBtn, WijzigenBitbtn, AnnulerenBitBtn, OpslaanBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    hoofd->addLayout(knoppen);

    // The list opens its table in its own constructor, so the data source gets a table that is
    // already open and read-only. FormCreate reads the list through Knoppen and therefore has to
    // come after this.
    Lijst = new BtwAnalyseLijst(Hoofddatamodule->RixDatabase, this);
    BtwADS = new rix::ui::DataSource(Lijst->Tabel(), this);
    BtwADS->setObjectName(QStringLiteral("BtwADS"));
    DBCtrlGrid1->setDataSource(BtwADS);
    // FocusRekening selects column 0 and relies on BtwRek being the first column.
    DBCtrlGrid1->setColumns({{QStringLiteral("BtwRek"), QStringLiteral("Rekening"), 100}});
    // Nine rows in view.
    DBCtrlGrid1->setMinimumHeight(DBCtrlGrid1->horizontalHeader()->sizeHint().height() +
                                  9 * DBCtrlGrid1->verticalHeader()->defaultSectionSize() + 4);

    // The button is passed to guarded together with the call. The close button is connected apart
    // from this, as close() returns a bool and does not fit the handler type.
    auto klik = [this](QPushButton* b, void (TOnderhoudBtwAnalyseForm::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, b, handler] {
            rix::ui::guarded(b, [this, handler] { (this->*handler)(); });
        });
    };
    klik(NieuwBitBtn, &TOnderhoudBtwAnalyseForm::NieuwBitBtnClick);
    klik(WijzigenBitbtn, &TOnderhoudBtwAnalyseForm::WijzigenBitbtnClick);
    klik(OpslaanBitBtn, &TOnderhoudBtwAnalyseForm::OpslaanBitBtnClick);
    klik(AnnulerenBitBtn, &TOnderhoudBtwAnalyseForm::AnnulerenBitBtnClick);
    klik(ZoekPanel, &TOnderhoudBtwAnalyseForm::PanelClick);
    klik(VerwijderenPanel, &TOnderhoudBtwAnalyseForm::PanelDelClick);
    // Nothing is saved on this path: only Opslaan writes the change set to the database.
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

TOnderhoudBtwAnalyseForm::~TOnderhoudBtwAnalyseForm() = default;

void TOnderhoudBtwAnalyseForm::FormCreate()
{
    Knoppen();
}

// Derives the whole button state from Bewerken(). After Nieuw it is true: Nieuw and Wijzigen go
// off, and Annuleren, Opslaan and Verwijderen go on. ZoekPanel is left alone, because choosing an
// account there may itself start the editing.
void TOnderhoudBtwAnalyseForm::Knoppen()
{
    const bool bewerken = Lijst->Bewerken();
    DBCtrlGrid1->setEditing(bewerken);
    NieuwBitBtn->setEnabled(!bewerken);
    WijzigenBitbtn->setEnabled(!bewerken);
    AnnulerenBitBtn->setEnabled(bewerken);
    OpslaanBitBtn->setEnabled(bewerken);
    VerwijderenPanel->setEnabled(bewerken);
}

void TOnderhoudBtwAnalyseForm::FocusRekening()
{
    DBCtrlGrid1->setFocus();
    DBCtrlGrid1->SetSelectedIndex(0);
}

// Knoppen comes before the focus, so the grid already accepts input when the cursor arrives in it.
void TOnderhoudBtwAnalyseForm::NieuwBitBtnClick()
{
    Lijst->Nieuw();
    Knoppen();
    FocusRekening();
}

// On an empty list there is no row to edit, yet editing is switched on; a choice in the search
// then appends the first row.
void TOnderhoudBtwAnalyseForm::WijzigenBitbtnClick()
{
    Lijst->Wijzigen();
    Knoppen();
    FocusRekening();
}

void TOnderhoudBtwAnalyseForm::OpslaanBitBtnClick()
{
    // Brings text still in the grid's cell editor into the row; without it the last typed number
    // would not be part of the save.
    DBCtrlGrid1->UpdateData();
    switch (Lijst->Opslaan()) {
    case BtwAnalyseLijst::Uitkomst::Opgeslagen:
        break;
    // A changed row that clashes gets both messages in turn, a new row only the first.
    case BtwAnalyseLijst::Uitkomst::DubbelGewijzigd:
        MessageDlg(DubbelToegevoegdTekst, MsgType::Error);
        MessageDlg(DubbelGewijzigdTekst, MsgType::Error);
        break;
    case BtwAnalyseLijst::Uitkomst::Dubbel:
        MessageDlg(DubbelToegevoegdTekst, MsgType::Error);
        break;
    }
    // After a duplicate the list is still in edit mode, so Opslaan and Annuleren stay available to
    // correct or drop the row.
    Knoppen();
}

void TOnderhoudBtwAnalyseForm::AnnulerenBitBtnClick()
{
    Lijst->Annuleren();
    Knoppen();
}

void TOnderhoudBtwAnalyseForm::PanelClick()
{
    QString rekening;
    ZoekenAlg(
        QStringLiteral("Zoeken rekening"), QStringLiteral("Rix"),
        QStringLiteral("Select Rekeningnummer, Omschrijving From Grtbkrk.DB Order by omschrijving"),
        {}, ZoekVelden(QStringLiteral("Omschrijving")), QStringLiteral("Rekeningnummer"), {},
        ZoekVelden(QString()), {80, 250}, false, rekening);
    // An empty number means that nothing was chosen, and the list then stays as it was. Pending
    // cell text is stored first, so that it cannot replace the chosen number later.
    if (!rekening.isEmpty()) {
        DBCtrlGrid1->UpdateData();
        Lijst->ZetRekening(rekening);
        Knoppen();
    }
    FocusRekening();
}

void TOnderhoudBtwAnalyseForm::PanelDelClick()
{
    // The button is already disabled outside editing; this check holds for a direct call too. The
    // removal stays in the change set until Opslaan, and since editing goes on, the buttons need
    // no update.
    if (!Lijst->Bewerken())
        return;
    if (MessageDlg(QStringLiteral("Wilt u deze record verwijderen?"), MsgType::Confirmation,
                   rix::ui::Buttons::OKCancel) == Button::OK)
        Lijst->Verwijderen();
}

void TOnderhoudBtwAnalyseForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // F2 opens the account search. The key is set to 0 before the call to mark it as used; other
    // keys go to the base form.
    if (key == Qt::Key_F2) {
        key = 0;
        rix::ui::guarded(this, [this] { PanelClick(); });
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

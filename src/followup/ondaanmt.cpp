/*
 * Maintains rows of a code and a text in a table that the derived form names. The base constructor
 * opens the table, binds both fields to it through one data source and hands the panel, buttons
 * and navigator to MaintenanceForm. After that the overrides add what is particular to these
 * texts: when the code may be typed, which messages appear, and the closing of the table. The two
 * kinds of text differ only in what their constructors pass in.
 */
#include "followup/ondaanmt.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TOnderhoudAanmaningTekstenForm* OnderhoudAanmaningTekstenForm = nullptr;

using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

TOnderhoudAanmTekstBasis::TOnderhoudAanmTekstBasis(const QString& tabel, const QString& caption,
                                                   const QString& memoLabel, const QString& vraag,
                                                   int helpContext, QWidget* parent)
    : MaintenanceForm(parent), vraag_(vraag)
{
    setWindowTitle(caption);
    setProperty("helpContext", helpContext);
    // Without a close box the user depends on "&Afsluiten" to leave, one more reason for
    // ModeChanged to keep that button enabled.
    setCloseBox(false);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    // Any table passed in needs the columns TekstKode and Tekst, as the controls below are bound
    // to those names.
    Tabel = new rix::db::Table(Hoofddatamodule->RixDatabase, tabel, this);
    Tabel->Open();
    TekstDS = new rix::ui::DataSource(Tabel, this);
    // The inherited record actions work on this source, the same one both fields show, so what is
    // typed and what is saved are the same record.
    setMaintainedSource(TekstDS);

    GegevensPanel = new QWidget(this);
    GegevensPanel->setObjectName(QStringLiteral("GegevensPanel"));
    TekstKodeDBEdit = new rix::ui::DBEdit(GegevensPanel);
    TekstKodeDBEdit->setObjectName(QStringLiteral("TekstKodeDBEdit"));
    TekstKodeDBEdit->setDataSource(TekstDS);
    TekstKodeDBEdit->setDataField(QStringLiteral("TekstKode"));
    // Together with the digit filter this limits a code to three digits, 999 at most.
    TekstKodeDBEdit->setMaxLength(3);
    rix::ui::setKeyFilter(TekstKodeDBEdit, rix::ui::KeyFilter::Digits);
    TekstDBMemo = new rix::ui::DBMemo(GegevensPanel);
    TekstDBMemo->setObjectName(QStringLiteral("TekstDBMemo"));
    TekstDBMemo->setDataSource(TekstDS);
    TekstDBMemo->setDataField(QStringLiteral("Tekst"));
    auto* velden = new QFormLayout(GegevensPanel);
    velden->addRow(QStringLiteral("Tekstkode"), TekstKodeDBEdit);
    velden->addRow(memoLabel, TekstDBMemo);

    DBNavigator1 = named(new rix::ui::DBNavigator(this), "DBNavigator1");
    NieuwBitBtn = named(new QPushButton(QStringLiteral("&Nieuw"), this), "NieuwBitBtn");
    WijzigenBitBtn = named(new QPushButton(QStringLiteral("&Wijzigen"), this), "WijzigenBitBtn");
    OpslaanBitBtn = named(new QPushButton(QStringLiteral("&Opslaan"), this), "OpslaanBitBtn");
    VerwijderenBitBtn =
        named(new QPushButton(QStringLiteral("&Verwijderen"), this), "VerwijderenBitBtn");
    AnnulerenBitBtn = named(new QPushButton(QStringLiteral("&Annuleren"), this), "AnnulerenBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");

    auto* knoppen = new QHBoxLayout;
    for (QPushButton* b : {NieuwBitBtn, WijzigenBitBtn, OpslaanBitBtn, VerwijderenBitBtn,
                           AnnulerenBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBNavigator1);
    // The stretch of 1 gives the panel the spare height, so the navigator and the buttons keep
    // theirs when the window grows.
    layout->addWidget(GegevensPanel, 1);
    layout->addLayout(knoppen);

    // Filled in last, because the widgets it points to have to exist first. The buttons are not
    // connected in this class: this structure is what tells the maintenance form which button has
    // which task, so a button left out here would have no role.
    rix::ui::MaintenanceControls c;
    c.dataWidgets = {GegevensPanel};
    c.insert = NieuwBitBtn;
    c.change = WijzigenBitBtn;
    c.remove = VerwijderenBitBtn;
    c.save = OpslaanBitBtn;
    c.cancel = AnnulerenBitBtn;
    c.close = AfsluitenBitBtn;
    c.navigator = DBNavigator1;
    setControls(c);
}

void TOnderhoudAanmTekstBasis::ModeChanged()
{
    // The code is typed once, for a new text only. "&Afsluiten" stays available, to say
    // that the record was not saved.
    TekstKodeDBEdit->setEnabled(mode() == rix::ui::EditMode::New);
    AfsluitenBitBtn->setEnabled(true);
    // Has to follow the setEnabled above, since a disabled widget cannot take the focus.
    if (mode() == rix::ui::EditMode::New)
        TekstKodeDBEdit->setFocus();
}

void TOnderhoudAanmTekstBasis::ChangeClick()
{
    // A false result is taken to mean that there is no record to change, and the user is told so.
    if (!beginChange())
        MessageDlg(rix::ui::maintenance::NoRecords, MsgType::Information);
}

void TOnderhoudAanmTekstBasis::DeleteClick()
{
    // The question comes from the derived form's constructor, so each window asks about its own
    // kind of text.
    deleteRecord(vraag_, MsgType::Information);
}

void TOnderhoudAanmTekstBasis::SaveFailed(const std::exception& error)
{
    // The engine's own text, "Key violation." for a code that exists.
    MessageDlg(QString::fromUtf8(error.what()), MsgType::Error);
}

void TOnderhoudAanmTekstBasis::FormClose(rix::ui::CloseAction& action)
{
    // Undoes the Open of the constructor. Nothing in this class opens the table again, so a closed
    // form is not meant to be shown a second time, which fits the Free action.
    Tabel->Close();
    action = rix::ui::CloseAction::Free;
}

TOnderhoudAanmaningTekstenForm::TOnderhoudAanmaningTekstenForm(QWidget* parent)
    : TOnderhoudAanmTekstBasis(QStringLiteral("AanMText"),
                               QStringLiteral("Onderhoud van de aanmaning teksten"),
                               QStringLiteral("Aanmaning tekst"),
                               QStringLiteral("Wilt U deze Aanheftekst verwijderen ?"), 3, parent)
{
    setObjectName(QStringLiteral("OnderhoudAanmaningTekstenForm"));
}

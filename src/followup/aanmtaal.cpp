/*
 * Maintains the reminder texts per language: a search box picks the row by language code, and a
 * panel edits its captions and its two text codes. Control runs both ways between box and table:
 * typing a code moves the table, and moving the table rewrites the box. The flag zoekBezig_ keeps
 * the second from setting off the first. What a typed code does depends on the edit mode, so the
 * handlers set the mode before they touch the box.
 */
#include "followup/aanmtaal.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "followup/aanmtaal_regels.h"
#include "followup/zknaanmt.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;

TAanmaningTalenForm* AanmaningTalenForm = nullptr;

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using namespace rix::followup;
using rix::ui::named;

namespace
{

// Hoofddatamodule must exist before this form is made, as the constructor already uses the
// database.
rix::db::Database& db()
{
    return *Hoofddatamodule->RixDatabase;
}

// No widget at all counts as outside, which happens when the focus leaves the application; the
// panel itself counts as inside.
bool binnen(QWidget* w, QWidget* panel)
{
    return w && (w == panel || panel->isAncestorOf(w));
}

} // namespace

TAanmaningTalenForm::TAanmaningTalenForm(QWidget* parent) : MaintenanceForm(parent)
{
    setObjectName(QStringLiteral("AanmaningTalenForm"));
    setWindowTitle(QStringLiteral("Onderhoud talen voor het aanmanings overzicht"));
    setProperty("helpContext", 2);
    // The user leaves through AfsluitenBitBtn, whose state depends on whether an edit is running.
    setCloseBox(false);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    AanmTLTabel = new rix::db::Table(&db(), QStringLiteral("AanmTL"), this);
    AanmTLDS = new rix::ui::DataSource(AanmTLTabel, this);
    AanmTLDS->AutoEdit = false;
    setMaintainedSource(AanmTLDS);

    // Search panel.
    ZoekPanel = new QWidget(this);
    ZoekPanel->setObjectName(QStringLiteral("ZoekPanel"));
    ZoekEdit = new QLineEdit(ZoekPanel);
    ZoekEdit->setObjectName(QStringLiteral("ZoekEdit"));
    // Together with the filter below this limits typing to two characters, digits or dots.
    ZoekEdit->setMaxLength(2);
    rix::ui::setKeyFilter(ZoekEdit, rix::ui::KeyFilter::DigitsAndDot);
    TaalEdit = new QLineEdit(ZoekPanel);
    TaalEdit->setObjectName(QStringLiteral("TaalEdit"));
    TaalEdit->setReadOnly(true);
    auto speed = [](QWidget* ouder, const char* naam, const char* hint) {
        auto* b = new QToolButton(ouder);
        b->setObjectName(QString::fromLatin1(naam));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    SpeedButton2 = speed(ZoekPanel, "SpeedButton2", "Zoeken van een taalkode");
    TaalAanmakenSpeedButton = speed(ZoekPanel, "TaalAanmakenSpeedButton", "Taal invoeren");
    auto* zoek = new QHBoxLayout(ZoekPanel);
    zoek->addWidget(new QLabel(QStringLiteral("Taalkode"), ZoekPanel));
    zoek->addWidget(ZoekEdit);
    zoek->addWidget(SpeedButton2);
    zoek->addWidget(TaalAanmakenSpeedButton);
    zoek->addWidget(new QLabel(QStringLiteral("Omschrijving"), ZoekPanel));
    zoek->addWidget(TaalEdit, 1);

    // Language panel.
    TaalPanel = new QWidget(this);
    TaalPanel->setObjectName(QStringLiteral("TaalPanel"));
    auto* velden = new QFormLayout(TaalPanel);
    // Each call adds the next row of the form, so the order of the calls below is the order on
    // screen.
    auto veld = [this, velden](const char* naam, const char* veldnaam, const char* label) {
        auto* e = new rix::ui::DBEdit(TaalPanel);
        e->setObjectName(QString::fromLatin1(naam));
        e->setDataSource(AanmTLDS);
        e->setDataField(QString::fromLatin1(veldnaam));
        velden->addRow(QString::fromUtf8(label), e);
        return e;
    };
    RekeningoverzichtTextDBEdit =
        veld("RekeningoverzichtTextDBEdit", "RekeningoverzichtText", "Rekeningoverzicht tekst");
    DebiteurnrTextDBEdit = veld("DebiteurnrTextDBEdit", "DebiteurnrText", "Debiteurnr tekst");
    AanhefDBEdit = veld("AanhefDBEdit", "Aanhef", "Aanhef tekst");
    AanmaningsDefaultkodeDBEdit =
        veld("AanmaningsDefaultkodeDBEdit", "AanmaningsDefaultkode", "Aanmanings tekst kode");
    ZoekAanmTekstSpeedButton =
        speed(TaalPanel, "ZoekAanmTekstSpeedButton", "Zoek aanmanings tekst kode");
    AanmTekstMemo = new QPlainTextEdit(TaalPanel);
    AanmTekstMemo->setObjectName(QStringLiteral("AanmTekstMemo"));
    AanmTekstMemo->setReadOnly(true);
    // The search button takes the place of the caption, beside the memo that shows the text of the
    // chosen code.
    velden->addRow(ZoekAanmTekstSpeedButton, AanmTekstMemo);
    SluitTextDefaultkodeDBEdit =
        veld("SluitTextDefaultkodeDBEdit", "SluitTextDefaultkode", "Sluittekst kode");
    ZoekSluitTekstSpeedButton =
        speed(TaalPanel, "ZoekSluitTekstSpeedButton", "Zoeken sluitteks kode");
    SluitTekstMemo = new QPlainTextEdit(TaalPanel);
    SluitTekstMemo->setObjectName(QStringLiteral("SluitTekstMemo"));
    SluitTekstMemo->setReadOnly(true);
    velden->addRow(ZoekSluitTekstSpeedButton, SluitTekstMemo);
    FaktuurnrTextDBEdit = veld("FaktuurnrTextDBEdit", "FaktuurnrText", "Faktuurnr tekst");
    DatumFaktuurTextDBEdit =
        veld("DatumFaktuurTextDBEdit", "DatumFaktuurText", "Datum faktuur tekst");
    BedragTextDBEdit = veld("BedragTextDBEdit", "BedragText", "Bedrag tekst");
    DeelbetalingTextDBEdit =
        veld("DeelbetalingTextDBEdit", "DeelbetalingText", "Deel betaling tekst");
    SaldoTextDBEdit = veld("SaldoTextDBEdit", "SaldoText", "Saldo tekst");
    TotaalTextDBEdit = veld("TotaalTextDBEdit", "TotaalText", "Totaal tekst");
    for (rix::ui::DBEdit* e : {AanmaningsDefaultkodeDBEdit, SluitTextDefaultkodeDBEdit})
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::DigitsAndDot);

    DBNavigator1 = named(new rix::ui::DBNavigator(this), "DBNavigator1");
    ZoekenBitBtn = named(new QPushButton(QStringLiteral("&Zoeken"), this), "ZoekenBitBtn");
    NieuwBitBtn = named(new QPushButton(QStringLiteral("&Nieuw"), this), "NieuwBitBtn");
    WijzigenBitBtn = named(new QPushButton(QStringLiteral("&Wijzigen"), this), "WijzigenBitBtn");
    VerwijderenBitBtn =
        named(new QPushButton(QStringLiteral("&Verwijderen"), this), "VerwijderenBitBtn");
    OpslaanBitBtn = named(new QPushButton(QStringLiteral("&Opslaan"), this), "OpslaanBitBtn");
    AnnulerenBitBtn = named(new QPushButton(QStringLiteral("&Annuleren"), this), "AnnulerenBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(DBNavigator1);
    for (QPushButton* b : {ZoekenBitBtn, NieuwBitBtn, WijzigenBitBtn, VerwijderenBitBtn,
                           OpslaanBitBtn, AnnulerenBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ZoekPanel);
    layout->addWidget(TaalPanel, 1);
    layout->addLayout(knoppen);

    rix::ui::MaintenanceControls c;
    c.searchEdit = ZoekEdit;
    c.dataWidgets = {TaalPanel};
    c.search = ZoekenBitBtn;
    c.insert = NieuwBitBtn;
    c.change = WijzigenBitBtn;
    c.remove = VerwijderenBitBtn;
    c.save = OpslaanBitBtn;
    c.cancel = AnnulerenBitBtn;
    c.close = AfsluitenBitBtn;
    c.navigator = DBNavigator1;
    setControls(c);

    // Opening: the tables, with the search edit's change switched off meanwhile.
    zoekBezig_ = true;
    AanmTLTabel->Open();
    // This table belongs to the data module, so it may already be open. It is not closed again in
    // FormClose.
    if (!Hoofddatamodule->TalenTabel->Active())
        Hoofddatamodule->TalenTabel->Open();
    zoekBezig_ = false;
    // The scroll signal is connected only further down, so the first row has to be shown by hand.
    volgTabel();
    // Covers the empty table, where volgTabel returns at once: the panel is then cleared.
    ZoekEditChange();

    // The signal also comes when code sets the text, so the flag has to tell typing from following
    // the table.
    connect(ZoekEdit, &QLineEdit::textChanged, this, [this] {
        if (!zoekBezig_)
            ZoekEditChange();
    });
    connect(ZoekEdit, &QLineEdit::editingFinished, this, [this] { ZoekEditExit(); });
    connect(AanmTLTabel, &rix::db::DataSet::scrolled, this, [this] { volgTabel(); });
    // The memo follows its code box, whether the code was typed or came with another row.
    connect(AanmaningsDefaultkodeDBEdit, &QLineEdit::textChanged, this,
            [this] { toonTekst(false); });
    connect(SluitTextDefaultkodeDBEdit, &QLineEdit::textChanged, this, [this] { toonTekst(true); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(TaalAanmakenSpeedButton, &QToolButton::clicked, this,
            [this] { TaalAanmakenSpeedButtonClick(); });
    connect(ZoekAanmTekstSpeedButton, &QToolButton::clicked, this,
            [this] { ZoekTekstKode(false); });
    connect(ZoekSluitTekstSpeedButton, &QToolButton::clicked, this,
            [this] { ZoekTekstKode(true); });
    // The signal covers the whole application. Only a step from outside the panel into it counts,
    // so moving between its fields does not repeat the check.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* oud, QWidget* nieuw) {
        if (binnen(nieuw, TaalPanel) && !binnen(oud, TaalPanel))
            TaalPanelEnter();
    });
}

void TAanmaningTalenForm::volgTabel()
{
    // Moving through the table shows the current row's code in the search edit.
    if (mode() != rix::ui::EditMode::Browse || !AanmTLTabel->Active() || AanmTLTabel->IsEmpty())
        return;
    // Without the flag, setting the text would call ZoekEditChange, which would search for the row
    // that has just been reached.
    zoekBezig_ = true;
    ZoekEdit->setText(AanmTLTabel->FieldByName(QStringLiteral("TaalKode"))->AsString());
    zoekBezig_ = false;
    // The skipped handler would have refreshed the description, so it is done here, from the text
    // just set.
    TaalEdit->setText(TaalOmschrijving(db(), ZoekEdit->text()));
    toonTekst(false);
    toonTekst(true);
}

// Runs on each change of the text. While browsing it searches at once: typing 12 first looks for
// 1, and then for 12. In a new row the code goes straight into the field. While changing a row,
// only the description follows.
void TAanmaningTalenForm::ZoekEditChange()
{
    const QString kode = ZoekEdit->text();
    if (mode() == rix::ui::EditMode::Browse) {
        if (kode.trimmed().isEmpty() ||
            !AanmTLTabel->Locate(QStringLiteral("TaalKode"), kode, rix::db::loCaseInsensitive))
            ClearLanguagePanel();
        else {
            toonTekst(false);
            toonTekst(true);
        }
    } else if (mode() == rix::ui::EditMode::New) {
        AanmTLTabel->FieldByName(QStringLiteral("TaalKode"))->SetAsString(kode);
    }
    TaalEdit->setText(TaalOmschrijving(db(), kode));
}

void TAanmaningTalenForm::ClearLanguagePanel()
{
    // On screen only; the row stays as it is.
    for (auto* e : TaalPanel->findChildren<QLineEdit*>())
        e->setText(QString());
    // The loop above finds only single-line edits, so the memos are cleared separately.
    AanmTekstMemo->clear();
    SluitTekstMemo->clear();
}

// In a new row the focus goes on to the first text field, and entering the panel then checks the
// code. While browsing, the box returns to the code of the current row, so an unknown code does
// not stay behind when the table has rows.
void TAanmaningTalenForm::ZoekEditExit()
{
    if (mode() == rix::ui::EditMode::New) {
        RekeningoverzichtTextDBEdit->setFocus();
        return;
    }
    if (mode() == rix::ui::EditMode::Browse)
        volgTabel();
}

// An empty message means the code is accepted. Otherwise the focus goes back to the search box;
// that step leads out of the panel, so it does not start the check again.
bool TAanmaningTalenForm::TaalPanelEnter()
{
    const QString melding = TaalPanelMelding(db(), ZoekEdit->text());
    if (melding.isEmpty())
        return true;
    MessageDlg(melding, MsgType::Warning);
    ZoekEdit->setFocus();
    return false;
}

// The argument picks code box, memo and table together: false for the reminder text from AanMText,
// true for the closing text from AanMSTxt.
void TAanmaningTalenForm::toonTekst(bool sluittekst)
{
    rix::ui::DBEdit* kode = sluittekst ? SluitTextDefaultkodeDBEdit : AanmaningsDefaultkodeDBEdit;
    QPlainTextEdit* memo = sluittekst ? SluitTekstMemo : AanmTekstMemo;
    bool ok = false;
    // Spaces around the number are allowed. The key filter lets a dot through, so "1." can be
    // typed; it is no whole number, and no query is made.
    const int nr = kode->text().trimmed().toInt(&ok);
    QString tekst;
    if (ok)
        tekst =
            db().SelectValue(sluittekst
                                 ? QStringLiteral("SELECT Tekst FROM AanMSTxt WHERE TekstKode = ?")
                                 : QStringLiteral("SELECT Tekst FROM AanMText WHERE TekstKode = ?"),
                             {nr})
                .toString();
    // Set even when nothing was looked up, so the text of an earlier code does not remain.
    memo->setPlainText(tekst);
}

void TAanmaningTalenForm::ZoekTekstKode(bool sluittekst)
{
    const QVariant kode = KiesAanmTekst(this, sluittekst, QStringLiteral("TekstKode"));
    // The list opens outside an edit as well, but a choice is then dropped, because the row may
    // not be written.
    if (kode.isNull() || !editing())
        return;
    rix::ui::DBEdit* edit = sluittekst ? SluitTextDefaultkodeDBEdit : AanmaningsDefaultkodeDBEdit;
    // The field name comes from the edit itself, so one line serves both codes.
    AanmTLTabel->FieldByName(edit->dataField())->SetAsInteger(kode.toInt());
    toonTekst(sluittekst);
}

void TAanmaningTalenForm::SpeedButton2Click()
{
    auto* z = new TZoekenTalenForm(this);
    z->exec();
    if (z->Geselecteerd)
        ZoekEdit->setText(z->Taalkode);
    z->deleteLater();
}

void TAanmaningTalenForm::TaalAanmakenSpeedButtonClick()
{
    auto* f = rix::ui::createForm(OnderhoudTalenForm, this);
    // Puts the language form in insert mode before it is shown, so the user can type the new
    // language at once.
    f->InvoegenBitBtn->click();
    f->exec();
    // The code in the box is unchanged, but its description may exist only now, so it is looked up
    // again.
    ZoekEditChange();
}

void TAanmaningTalenForm::SearchClick()
{
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken talen voor het aanmanings overzicht"), QStringLiteral("Rix"),
              QStringLiteral("Select * From AanmTL.db  Order by TaalKode"), {},
              QStringLiteral("TaalKode"), QStringLiteral("TaalKode"), ZoekEdit->text(), {}, {80},
              false, result);
    // An empty result leaves box and row as they were. Otherwise setting the text makes
    // ZoekEditChange go to the chosen row.
    if (!result.isEmpty()) {
        ZoekEdit->setText(result);
        ZoekEdit->setFocus();
    }
}

void TAanmaningTalenForm::InsertClick()
{
    // Must come before the box is cleared: in the new mode an empty text goes into the new row,
    // while browsing it would only blank the panel.
    beginNew();
    ZoekEdit->clear();
    ZoekEdit->setFocus();
}

// Has three outcomes: a known code is opened for change, an unknown one can be added after a
// question, and an empty table without a typed code gives only a message.
void TAanmaningTalenForm::ChangeClick()
{
    const QString kode = ZoekEdit->text();
    // Both must be empty. With an empty table and a typed code, the question about adding it
    // follows.
    if (AanmTLTabel->IsEmpty() && kode.trimmed().isEmpty()) {
        rix::ui::ShowMessage(QStringLiteral("Er valt niks te wijzigen"));
        setMode(rix::ui::EditMode::Browse);
        return;
    }
    // Going to the typed code first makes sure that the row opened for change is the one named in
    // the box.
    if (!AanmTLTabel->IsEmpty() && AanmTLTabel->Locate(QStringLiteral("TaalKode"), kode)) {
        beginChange();
        RekeningoverzichtTextDBEdit->setFocus();
        return;
    }
    if (MessageDlg(
            QStringLiteral("Onbekende taalkode voor de aanmaningen !\r\rWilt u deze nu toevoegen?"),
            MsgType::Information, Buttons::YesNo) != Button::Yes) {
        CancelClick();
        return;
    }
    beginNew();
    AanmTLTabel->FieldByName(QStringLiteral("TaalKode"))->SetAsString(kode);
    // The code is already in the row, so the handler need not write it again.
    zoekBezig_ = true;
    ZoekEdit->setText(kode);
    zoekBezig_ = false;
    RekeningoverzichtTextDBEdit->setFocus();
}

void TAanmaningTalenForm::SaveClick()
{
    if (!editing())
        return;
    try {
        // Brings what is still only in the edit boxes into the row, so that Post stores it.
        AanmTLDS->UpdateRecord();
        // The description box is not bound to the table, so its text is copied into the row by
        // hand.
        AanmTLTabel->FieldByName(QStringLiteral("TaalOmschrijving"))->SetAsString(TaalEdit->text());
        AanmTLTabel->Post();
    } catch (const rix::db::AbortError&) {
        // An abort gives no message and leaves the edit open, with the typed values still there.
        return;
    } catch (const std::exception& e) {
        MessageDlg(TaalOpslagMelding(e), MsgType::Error);
        // What was typed is lost with the row.
        cancelEdit();
        return;
    }
    // The mode goes first, because volgTabel does nothing outside browsing.
    setMode(rix::ui::EditMode::Browse);
    volgTabel();
}

void TAanmaningTalenForm::CancelClick()
{
    // Ends the edit before volgTabel, which then puts the code and texts of the current row back
    // on screen.
    cancelEdit();
    volgTabel();
}

void TAanmaningTalenForm::DeleteClick()
{
    deleteRecord(QStringLiteral("Weet u zeker dat u wilt verwijderen?"), MsgType::Warning);
    volgTabel();
    // Called outright because a delete need not change the mode, while removing the last row does
    // change which buttons apply.
    SetButtonStates();
}

void TAanmaningTalenForm::ModeChanged()
{
    SetButtonStates();
}

void TAanmaningTalenForm::SetButtonStates()
{
    // The states follow from two facts only: whether an edit runs and whether there is a row. A
    // closed table counts as having none.
    const TaalKnoppen k =
        TaalKnopStanden(editing(), AanmTLTabel->Active() && !AanmTLTabel->IsEmpty());
    ZoekenBitBtn->setEnabled(k.zoeken);
    DBNavigator1->setEnabled(k.navigator);
    VerwijderenBitBtn->setEnabled(k.verwijderen);
    AfsluitenBitBtn->setEnabled(k.afsluiten);
    NieuwBitBtn->setEnabled(k.nieuw);
    WijzigenBitBtn->setEnabled(k.wijzigen);
    OpslaanBitBtn->setEnabled(k.opslaan);
    AnnulerenBitBtn->setEnabled(k.annuleren);
}

void TAanmaningTalenForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // F2 opens the list of texts from either code box and is swallowed in the search box. From
    // other controls it goes to the base form, like the other keys.
    if (key == Qt::Key_F2) {
        if (sender == AanmaningsDefaultkodeDBEdit || sender == SluitTextDefaultkodeDBEdit) {
            key = 0;
            ZoekTekstKode(sender == SluitTextDefaultkodeDBEdit);
            return;
        }
        if (sender == ZoekEdit) {
            key = 0;
            return;
        }
    }
    MaintenanceForm::FormKeyDown(sender, key, shift);
}

void TAanmaningTalenForm::FormClose(rix::ui::CloseAction& action)
{
    // Only the form's own table is closed; the language table of the data module stays open for
    // others.
    AanmTLTabel->Close();
    action = rix::ui::CloseAction::Free;
}

/*
 * Runs the window for sales representatives, where one search edit serves both to find a record
 * and to enter the number of a new one. What typing does depends on the table's state: in Browse
 * it locates, in Insert it fills Kode. Table signals lead to SetButtonStates, which translates the
 * state into the frame's mode, and ModeChanged adjusts the controls. The key edit writes its text
 * back into the search edit, so zoekEditVolgt_ switches the search handler off where that echo
 * would do harm.
 */
#include "masterdata/ondvert.h"

#include "data/verwijdercontrole.h"
#include "dialogs/zknalg.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

TOnderhoudvertegenwoordigerForm* OnderhoudvertegenwoordigerForm = nullptr;

using rix::db::DataSetState;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{
const QString KodeVeld = QStringLiteral("Kode");

rix::dialogs::OnderhoudInstelling ondvertInstelling()
{
    rix::dialogs::OnderhoudInstelling o;
    o.Caption = QStringLiteral("Onderhoud vertegenwoordiger");
    o.EigenTabel = QStringLiteral("Vertegnw.db");
    o.Sleutel = KodeVeld;
    o.SleutelEditNaam = QStringLiteral("CodeDBEdit");
    o.ZoekMaxLengte = 2;
    o.Hoofdletters = false;
    o.Sluitknop = true;
    o.HelpContext = 113;
    return o;
}
} // namespace

TOnderhoudvertegenwoordigerForm::TOnderhoudvertegenwoordigerForm(QWidget* parent)
    : TOnderhoudStamForm(ondvertInstelling(), parent)
{
    setObjectName(QStringLiteral("OnderhoudvertegenwoordigerForm"));
    setInstanceVariable(OnderhoudvertegenwoordigerForm);
    VertegenwoordigerTable = Tabel;
    VertegenwoordigerTable->setObjectName(QStringLiteral("VertegenwoordigerTable"));
    VertegenwoordigerDS = TabelDS;
    CodeDBEdit = SleutelDBEdit;
    WijzigenBitBtn = WijzigenBitbtn;
    WijzigenBitBtn->setObjectName(QStringLiteral("WijzigenBitBtn"));
    escCancelsAtOnce = true;

    // the two-digit number keeps its width; the name stands at the top
    auto* zoek = static_cast<QHBoxLayout*>(Searchpanel->layout());
    zoek->setStretchFactor(ZoekEdit, 0);
    zoek->addStretch();
    NaamDBEdit =
        VeldEdit(QStringLiteral("NaamDBEdit"), QStringLiteral("Naam"), QStringLiteral("Naam"));
    NaamDBEdit->setMinimumWidth(240);
    GegevensLayout->setRowStretch(GegevensLayout->rowCount(), 1);

    ZoekenBitBtn->setText(QStringLiteral("&Zoeken"));
    InvoegenBitBtn->setToolTip(QStringLiteral("Nieuwe record toevoegen"));
    WijzigenBitBtn->setToolTip(QStringLiteral("Record wijzigen"));
    VerwijderenBitBtn->setToolTip(QStringLiteral("Record verwijderen"));
    OpslaanBitBtn->setToolTip(QStringLiteral("Record opslaan"));
    AnnulerenBitBtn->setToolTip(QStringLiteral("Bewerkingen op record annuleren"));
    AfsluitenBitBtn->setToolTip(QStringLiteral("Afsluiten"));

    // The buttons follow the table, whatever moved it.
    auto volg = [this] { SetButtonStates(); };
    // Connected before FormCreate, so signals sent while the table opens are handled too.
    connect(VertegenwoordigerTable, &rix::db::DataSet::stateChanged, this, volg);
    connect(VertegenwoordigerTable, &rix::db::DataSet::scrolled, this, volg);
    connect(VertegenwoordigerTable, &rix::db::DataSet::dataSetChanged, this, volg);
    // A name cannot be entered before its number: with an empty search edit the focus is sent back
    // there.
    rix::ui::onEnter(NaamDBEdit, [this] {
        if (ZoekEdit->text().trimmed().isEmpty() && editing()) {
            MessageDlg(QStringLiteral("U moet eerst een kode invullen."), MsgType::Warning);
            ZoekEdit->setFocus();
        }
    });
    FormCreate();
}

void TOnderhoudvertegenwoordigerForm::FormCreate()
{
    // opening does not locate
    zoekEditVolgt_ = false;
    OpenVoorVenster(VertegenwoordigerTable);
    zoekEditVolgt_ = true;
    // Run once by hand to make up for the changes ignored while the table was being opened.
    ZoekEditChange();
    SetButtonStates();
}

void TOnderhoudvertegenwoordigerForm::SetButtonStates()
{
    const DataSetState s = VertegenwoordigerTable->State();
    // States other than Insert and Edit count as Browse, a closed table among them.
    const rix::ui::EditMode m = s == DataSetState::Insert ? rix::ui::EditMode::New
                                : s == DataSetState::Edit ? rix::ui::EditMode::Change
                                                          : rix::ui::EditMode::Browse;
    setMode(m);
}

void TOnderhoudvertegenwoordigerForm::ModeChanged()
{
    // The frame goes first; the lines below then settle the search panel and the change button for
    // this window.
    TOnderhoudStamForm::ModeChanged();
    // While an existing record is changed its number is fixed. For a new record the panel stays
    // open, because the number is typed there.
    Searchpanel->setEnabled(mode() != rix::ui::EditMode::Change);
    WijzigenBitBtn->setEnabled(!editing() && VertegenwoordigerTable->Active() &&
                               !VertegenwoordigerTable->IsEmpty());
}

void TOnderhoudvertegenwoordigerForm::SleutelDBEditChange()
{
    // The key mirror: the search edit shows the record's number, and locates it again.
    ZoekEdit->setText(SleutelDBEdit->text());
}

// Acts on the number in the search edit according to the table's state. Typing 12 moves to record
// 12 in Browse and stores 12 in Kode in Insert.
void TOnderhoudvertegenwoordigerForm::ZoekEditChange()
{
    if (!zoekEditVolgt_)
        return;
    rix::db::Table& t = *VertegenwoordigerTable;
    const QString tekst = ZoekEdit->text();
    switch (t.State()) {
    case DataSetState::Browse: {
        bool getal = false;
        const int kode = tekst.toInt(&getal);
        // a number that is not there empties the name on screen, not in the record
        if (!getal || !t.Locate(KodeVeld, kode))
            NaamDBEdit->setText(QString());
        break;
    }
    // Text that is no whole number clears the key, so nothing of an earlier number remains: "12."
    // passes the key filter but fails toInt and leaves Kode empty.
    case DataSetState::Insert: {
        bool getal = false;
        const int kode = tekst.toInt(&getal);
        if (getal)
            t.FieldByName(KodeVeld)->SetAsInteger(kode);
        else
            t.FieldByName(KodeVeld)->Clear();
        break;
    }
    // In Edit the number must not touch the record, and a closed table has nothing to search.
    default:
        break;
    }
}

void TOnderhoudvertegenwoordigerForm::ZoekEditExit()
{
    // A new record has its number by now, so the focus moves on to the name.
    if (VertegenwoordigerTable->State() == DataSetState::Insert) {
        NaamDBEdit->setFocus();
        return;
    }
    // Otherwise the edit returns to the number of the current record, so a typed number that was
    // not found does not stay on screen.
    if (VertegenwoordigerTable->Active())
        ZoekEdit->setText(VertegenwoordigerTable->FieldByName(KodeVeld)->AsString());
}

void TOnderhoudvertegenwoordigerForm::InvoegenBitBtnClick()
{
    if (editing())
        return;
    beginNew();
    ZoekEdit->setFocus();
}

// Changes the record whose number is typed, not simply the current one. If that number does not
// exist, the user may add it as a new representative, with the typed number carried over.
void TOnderhoudvertegenwoordigerForm::WijzigenBitbtnClick()
{
    if (editing())
        return;
    rix::db::Table& t = *VertegenwoordigerTable;
    // Copied before beginNew, because the new, empty record clears the search edit.
    const QString tekst = ZoekEdit->text();
    bool getal = false;
    const int kode = tekst.toInt(&getal);
    // The tests run from left to right: Locate is reached only with a filled table and a valid
    // number.
    if (t.IsEmpty() || !getal || !t.Locate(KodeVeld, kode)) {
        if (MessageDlg(QStringLiteral("Opgegeven kode bestaat niet!\r\rWilt u een nieuwe "
                                      "vertegenwoodiger toevoegen?"),
                       MsgType::Information, Buttons::YesNo) != Button::Yes)
            return;
        beginNew();
        zoekEditVolgt_ = false; // the mirror would empty the typed number
        ZoekEdit->setText(tekst);
        zoekEditVolgt_ = true;
        // The table is in Insert now, so this call writes the restored number to Kode; the setText
        // above could not, with the handler off.
        ZoekEditChange();
        // If the number is still empty, entering the name gives the warning and sends the focus
        // back to the search edit.
        NaamDBEdit->setFocus();
        return;
    }
    beginChange();
    NaamDBEdit->setFocus();
}

void TOnderhoudvertegenwoordigerForm::OpslaanBitBtnClick()
{
    if (!editing())
        return;
    rix::ui::HourGlass wacht;
    // A refused save keeps what was typed: the user corrects the number and saves again.
    if (ZoekEdit->text() == QLatin1String("0")) {
        rix::ui::ShowMessage(QStringLiteral("Kode \"0\" is niet toegestaan!"));
        ZoekEdit->setFocus();
        return;
    }
    // After a refused save the mode is left as it is, so the user can go on editing.
    if (save())
        SetButtonStates();
}

void TOnderhoudvertegenwoordigerForm::SaveFailed(const std::exception& error)
{
    const QString tekst = QString::fromUtf8(error.what());
    // The plus binds tighter than the conditional, so the error text is added only to the general
    // message; a duplicate number gets its own message without it.
    MessageDlg(dynamic_cast<const rix::db::KeyViolationError*>(&error)
                   ? QStringLiteral("Vertegenwoodigers kode komt al een keer voor!")
                   : QStringLiteral("Kan de gegevens niet opslaan!\r") + tekst,
               MsgType::Error);
}

void TOnderhoudvertegenwoordigerForm::AnnulerenBitBtnClick()
{
    cancelEdit();
    // Only after the cancel: while the table is still in Insert this call would move to the name
    // instead of restoring the number.
    ZoekEditExit();
}

void TOnderhoudvertegenwoordigerForm::VerwijderenBitBtnClick()
{
    rix::db::Table& t = *VertegenwoordigerTable;
    if (editing())
        return;
    // a representative a debtor still names stays
    if (!t.IsEmpty() && !rix::data::VerwijderControle::MagVerwijderen(
                            *t.GetDatabase(), t.TableName(), t.FieldByName(KodeVeld)->Value()))
        return;
    // The name is read before the record goes. An empty table has no name to read, so the question
    // stays empty.
    const QString vraag = t.IsEmpty() ? QString()
                                      : QStringLiteral("Weet U zeker dat u ") +
                                            t.FieldByName(QStringLiteral("Naam"))->AsString() +
                                            QStringLiteral(" wilt verwijderen ?");
    deleteRecord(vraag, MsgType::Information);
    // The edit then shows the number of the record the table stands on after the deletion.
    ZoekEditExit();
}

void TOnderhoudvertegenwoordigerForm::ZoekenBitBtnClick()
{
    if (editing())
        return;
    QString resultaat;
    ZoekenAlg(QStringLiteral("Zoeken vertegenwoordiger"), QStringLiteral("Rix"),
              QStringLiteral("Select * From Vertegnw.db  Order by Naam"), {},
              ZoekVelden{QStringLiteral("Kode"), QStringLiteral("Naam")}, KodeVeld,
              ZoekEdit->text(), ZoekVelden{QString(), QString()}, {80, 150}, false, resultaat);
    // Setting the text runs ZoekEditChange, which locates the chosen record. An empty result
    // leaves the typed number alone.
    if (!resultaat.isEmpty())
        ZoekEdit->setText(resultaat);
    ZoekEdit->setFocus();
}

void TOnderhoudvertegenwoordigerForm::FormKeyPress(QObject* sender, QChar& key)
{
    // the number takes digits and "." only; control keys pass
    if (sender == ZoekEdit && !key.isDigit() && key != u'.' && key.unicode() >= 0x20)
        key = QChar();
}

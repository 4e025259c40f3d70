/*
 * Maintains the standard text lines in the table tekstrgl, each under a short code. While
 * browsing, a code typed in ZoekEdit makes the frame locate the row, after which toonTekst shows
 * its text. NieuwModus and WijzigModus guard nearly every step, so that browsing never overwrites
 * typed text and saving works only during an edit. A change of an unknown code can go over into a
 * new line, and a failed save is reported and then cancelled.
 */
#include "invoicing/ondtkst.h"

#include "data/hoofddm.h"
#include "invoicing/zkntkst.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QPushButton>

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudTekstForm* OnderhoudTekstForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondtkstInstelling()
{
    rix::dialogs::OnderhoudInstelling i;
    i.Caption = QStringLiteral("Onderhoud standaard tekstregels");
    i.EigenTabel = QStringLiteral("tekstrgl");
    i.Sleutel = QStringLiteral("Kode");
    // With digits only and two positions, the highest code that can be typed is 99.
    i.ZoekMaxLengte = 2;
    i.AlleenCijfers = true;
    return i;
}
} // namespace

TOnderhoudTekstForm::TOnderhoudTekstForm(QWidget* parent)
    : TOnderhoudStamForm(ondtkstInstelling(), parent)
{
    setObjectName(QStringLiteral("OnderhoudTekstForm"));
    ZoekenBitBtn->setText(QStringLiteral("&Zoeken"));
    InvoegenBitBtn->setToolTip(QStringLiteral("Nieuwe record toevoegen"));
    WijzigenBitbtn->setToolTip(QStringLiteral("Record wijzigen"));
    VerwijderenBitBtn->setToolTip(QStringLiteral("Record verwijderen"));
    OpslaanBitBtn->setToolTip(QStringLiteral("Record opslaan"));
    AnnulerenBitBtn->setToolTip(QStringLiteral("Bewerkingen op record annuleren"));
    AfsluitenBitBtn->setToolTip(QStringLiteral("Afsluiten"));
    TekstregelDBEdit = VeldEdit(QStringLiteral("TekstregelDBEdit"), QStringLiteral("Tekstregel"),
                                QStringLiteral("Tekstregel"));
    TekstregelDBEdit->setMaxLength(132);
    rix::ui::onEnter(TekstregelDBEdit, [this] { TekstregelDBEditEnter(); });
    // Runs after the frame has located the typed code.
    connect(ZoekEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(ZoekEdit, [this] { toonTekst(); }); });
    FormCreate();
}

void TOnderhoudTekstForm::toonTekst()
{
    // During an edit the text belongs to the user; typing the code of a new line would otherwise
    // wipe it.
    if (NieuwModus || WijzigModus)
        return;
    // A code that is not there shows no text rather than the last line found.
    const QString kode = ZoekEdit->text();
    // Does not search, but compares with the row the table stands on: with "42" typed and the
    // table still on "4" the text is emptied. Kode is read only after it is certain that there is
    // a row.
    const bool gevonden =
        !kode.isEmpty() && Tabel->Active() && !Tabel->IsEmpty() &&
        Tabel->FieldByName(QStringLiteral("Kode"))->AsString().compare(kode, Qt::CaseInsensitive) ==
            0;
    if (!gevonden)
        TekstregelDBEdit->setText(QString());
    else
        TekstregelDBEdit->setText(Tabel->FieldByName(QStringLiteral("Tekstregel"))->AsString());
}

void TOnderhoudTekstForm::ModeChanged()
{
    TOnderhoudStamForm::ModeChanged();
    // Must follow the base class, whose button state it overrides. While browsing, a filled table
    // is enough for the change button, whatever code is typed, because WijzigenBitbtnClick handles
    // an unknown code itself.
    if (!editing())
        WijzigenBitbtn->setEnabled(Tabel->Active() && !Tabel->IsEmpty());
}

void TOnderhoudTekstForm::TekstregelDBEditEnter()
{
    if (!(NieuwModus || WijzigModus) || !ZoekEdit->text().isEmpty())
        return;
    MessageDlg(QStringLiteral("U moet eerst een kode invullen."), MsgType::Warning);
    ZoekEdit->setFocus();
}

void TOnderhoudTekstForm::ZoekEditExit()
{
    // A new line goes straight on to its text, without the base step. If the code is still empty,
    // TekstregelDBEditEnter warns and sends the focus back.
    if (NieuwModus) {
        TekstregelDBEdit->setFocus();
        return;
    }
    TOnderhoudStamForm::ZoekEditExit();
}

void TOnderhoudTekstForm::ZoekenBitBtnClick()
{
    auto* z = new TZoekenTekstRegelForm(this);
    z->exec();
    // Setting the text fires textChanged, which locates the code and shows its line, so no further
    // call is needed.
    if (z->Geselecteerd)
        ZoekEdit->setText(z->Kode);
}

void TOnderhoudTekstForm::WijzigenBitbtnClick()
{
    if (NieuwModus || WijzigModus)
        return;
    const QString kode = ZoekEdit->text();
    if (!kode.isEmpty() && ZoekSleutel(kode)) {
        // The window enters its edit mode before the row does. If Edit() then throws, the cancel
        // below undoes that mode, or the window would stay in edit without a row being edited.
        NaarBewerken(false);
        try {
            Tabel->Edit();
        } catch (...) {
            // A line held by another workstation: the handler names the user.
            AnnulerenBitBtnClick();
            throw;
        }
        TekstregelDBEdit->setFocus();
        return;
    }
    // An empty code arrives here too, as it skips the search.
    if (MessageDlg(QStringLiteral("Opgegeven kode bestaat niet!\r\rWilt u een nieuwe tekstregel "
                                  "toevoegen?"),
                   MsgType::Information, Buttons::YesNo) != Button::Yes)
        return;
    InvoegenBitBtnClick();
    // The code is filled in before the focus moves, since TekstregelDBEditEnter refuses the text
    // field while ZoekEdit is empty.
    ZoekEdit->setText(kode);
    TekstregelDBEdit->setFocus();
}

// Ends the edit after the message, so the typed line has to be entered again.
void TOnderhoudTekstForm::naOpslaanFout(const QString& melding)
{
    MessageDlg(melding, MsgType::Error);
    AnnulerenBitBtnClick();
}

void TOnderhoudTekstForm::OpslaanBitBtnClick()
{
    if (!NieuwModus && !WijzigModus)
        return;
    const QString kode = ZoekEdit->text();
    if (kode.isEmpty()) {
        MessageDlg(QStringLiteral("U moet eerst een kode invullen."), MsgType::Warning);
        ZoekEdit->setFocus();
        return;
    }
    // Unlike an empty code, which leaves the edit open for correction, "0" cancels it.
    if (kode == QStringLiteral("0")) {
        MessageDlg(QStringLiteral("Kode \"0\" is niet toegestaan!"), MsgType::Error);
        AnnulerenBitBtnClick();
        return;
    }
    // Stands before the try, so an error from this assignment goes to the caller and does not
    // cancel the edit.
    if (NieuwModus)
        Tabel->FieldByName(QStringLiteral("Kode"))->SetText(kode);
    try {
        Bewaren();
        Tabel->Refresh();
    } catch (const rix::db::AbortError&) {
        throw;
    } catch (const rix::db::KeyViolationError&) {
        naOpslaanFout(QStringLiteral("De ingevoerde kode komt al een keer voor!"));
        return;
    } catch (const std::exception& fout) {
        naOpslaanFout(QStringLiteral("Kan de gegevens niet opslaan!\r") +
                      QString::fromUtf8(fout.what()));
        return;
    }
    NaarBladeren();
    SleutelDBEditChange();
}

void TOnderhoudTekstForm::VerwijderenBitBtnClick()
{
    if (NieuwModus || WijzigModus || !Tabel->Active() || Tabel->IsEmpty())
        return;
    Verwijderen();
    Tabel->Refresh();
    // First() is skipped when the last line is gone; otherwise the window continues at the first
    // row, not beside the deleted one.
    if (!Tabel->IsEmpty())
        Tabel->First();
    SleutelDBEditChange();
    NaarBladeren();
}

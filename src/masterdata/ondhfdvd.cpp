/*
 * Runs the window for main consolidation codes, where the description sits in a plain edit that is
 * not bound to the table. The text therefore has to be moved by hand: refreshlookupbox copies it
 * from the record to the screen, and OpslaanBitBtnClick copies it back before the base saves. The
 * code takes another path, going from ZoekEdit into the key field while it is typed in new mode.
 */
#include "masterdata/ondhfdvd.h"

#include "data/hoofddm.h"
#include "masterdata/zknhfdvd.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

TOnderhoudHoofdverdichtingenForm* OnderhoudHoofdverdichtingenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondhfdvdInstelling()
{
    rix::dialogs::OnderhoudInstelling o;
    o.Caption = QStringLiteral("Onderhoud hoofdverdichtingen");
    o.Tabel = [] { return Hoofddatamodule->HoofdverdichtingTabel; };
    o.Sleutel = QStringLiteral("Hfdvdkode");
    o.SleutelEditNaam = QStringLiteral("HfdvdkodeDBEdit");
    o.ZoekMaxLengte = 8;
    o.Hoofdletters = false;
    o.AlleenCijfers = true;
    o.HelpContext = 57;
    o.Sluitknop = true;
    o.OmgekeerdePijlen = true;
    o.OmschrijvingVeld = QStringLiteral("HfdvdOmschr");
    return o;
}
} // namespace

TOnderhoudHoofdverdichtingenForm::TOnderhoudHoofdverdichtingenForm(QWidget* parent)
    : TOnderhoudStamForm(ondhfdvdInstelling(), parent)
{
    OmschrijvingEdit = Veld(QStringLiteral("Omschrijving"), new QLineEdit(GegevensPanel));
    OmschrijvingEdit->setObjectName(QStringLiteral("OmschrijvingEdit"));
    // Limits what can be typed into the description to 30 characters.
    OmschrijvingEdit->setMaxLength(30);
    // In new mode the typed code goes into the key at once.
    connect(ZoekEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Outside new mode the same edit holds a code to search for, and writing that into the key
        // would change the record on screen.
        if (NieuwModus)
            rix::ui::guarded(ZoekEdit, [&] { Tabel->FieldByName("Hfdvdkode")->SetText(t); });
    });
    FormCreate();
}

void TOnderhoudHoofdverdichtingenForm::refreshlookupbox()
{
    // The description follows the record; a new record starts without one.
    OmschrijvingEdit->setText(Tabel->Active() && !NieuwModus
                                  ? Tabel->FieldByName(QStringLiteral("HfdvdOmschr"))->AsString()
                                  : QString());
}

void TOnderhoudHoofdverdichtingenForm::InvoegenBitBtnClick()
{
    TOnderhoudStamForm::InvoegenBitBtnClick();
    // Cleared after the base call, so the description of the record shown before cannot end up in
    // the new one.
    OmschrijvingEdit->clear();
}

void TOnderhoudHoofdverdichtingenForm::OpslaanBitBtnClick()
{
    // Has to precede the base call, or the record would be saved without the text on screen.
    // Outside new and change mode the record is not touched.
    if (NieuwModus || WijzigModus)
        Tabel->FieldByName(QStringLiteral("HfdvdOmschr"))->SetAsString(OmschrijvingEdit->text());
    TOnderhoudStamForm::OpslaanBitBtnClick();
}

// Handles a failed save. The cast on a pointer gives null for another kind of error, which then
// goes to the base. For a key violation the focus returns to the code, so the user can type a
// different one.
void TOnderhoudHoofdverdichtingenForm::OpslaanMislukt(const std::exception& fout)
{
    // Only a taken code "bestaat reeds"; any other refusal says what it is.
    if (dynamic_cast<const rix::db::KeyViolationError*>(&fout)) {
        rix::ui::MessageDlg(
            QStringLiteral("De hoofdverdichting ") + ZoekEdit->text() +
                QStringLiteral(" bestaat reeds.") + QStringLiteral("\r\r") +
                QStringLiteral("U moet een nieuwe, niet bestaande, hoofdverdichting invoeren."),
            rix::ui::MsgType::Error);
        ZoekEdit->setFocus();
        return;
    }
    TOnderhoudStamForm::OpslaanMislukt(fout);
}

QString TOnderhoudHoofdverdichtingenForm::VerwijderVraag()
{
    return QStringLiteral("Wilt U deze Hoofdverdichting verwijderen ?");
}

// Answers false while a new or changed record is open, after telling the user that it has not been
// saved. Nothing is saved or discarded here, so the user has to end the mode first.
bool TOnderhoudHoofdverdichtingenForm::FormCloseQuery()
{
    if (!NieuwModus && !WijzigModus)
        return true;
    rix::ui::MessageDlg(QStringLiteral("U heeft het Record niet opgeslagen"),
                        rix::ui::MsgType::Information);
    return false;
}

void TOnderhoudHoofdverdichtingenForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenHoofdverdichtingForm);
}

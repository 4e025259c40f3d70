/*
 * Runs the window for title and salutation texts, on the common maintenance form with two bound
 * text edits. Its main addition is in the change step: a code that is not found can be added at
 * once, which moves the user from changing to inserting without typing the code again. After
 * saving or deleting, the code is selected, ready to be overtyped.
 */
#include "masterdata/ondtit.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QPushButton>

TOnderhoudTitulatuurEnAanhefForm* OnderhoudTitulatuurEnAanhefForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondtitInstelling()
{
    rix::dialogs::OnderhoudInstelling o;
    o.Caption = QStringLiteral("Onderhouden titulatuur- en aanhefteksten");
    o.Tabel = [] { return Hoofddatamodule->TitulatuurEnAanhefTabel; };
    o.Sleutel = QStringLiteral("Kode");
    // The code holds 4 characters: the edit takes no more, so nothing is cut on saving.
    o.ZoekMaxLengte = 4;
    o.Hoofdletters = false;
    o.HelpContext = 104;
    o.OmgekeerdePijlen = true;
    o.HoofdlettergevoeligZoeken = true;
    return o;
}
} // namespace

TOnderhoudTitulatuurEnAanhefForm::TOnderhoudTitulatuurEnAanhefForm(QWidget* parent)
    : TOnderhoudStamForm(ondtitInstelling(), parent)
{
    // This class supplies no search window, so the button is hidden.
    ZoekenBitBtn->hide();
    TitulatuurTekstDBEdit =
        VeldEdit(QStringLiteral("TitulatuurTekstDBEdit"), QStringLiteral("Titulatuurtekst"),
                 QStringLiteral("TitulatuurTekst"));
    AanhefTekstDBEdit = VeldEdit(QStringLiteral("AanhefTekstDBEdit"), QStringLiteral("Aanheftekst"),
                                 QStringLiteral("AanhefTekst"));
    FormCreate();
}

void TOnderhoudTitulatuurEnAanhefForm::WijzigenBitbtnClick()
{
    const QString tekst = ZoekEdit->text();
    if (tekst.isEmpty())
        return;
    // A known code takes the normal change path; only an unknown one leads to the question below.
    if (ZoekSleutel(tekst, true)) {
        TOnderhoudStamForm::WijzigenBitbtnClick();
        return;
    }
    if (rix::ui::MessageDlg(
            QStringLiteral("Deze titulattuurkode komt nog niet voor in de "
                           "titulatuur en aanhef tabel.\r\rWilt u deze nu toevoegen?"),
            rix::ui::MsgType::Information, rix::ui::Buttons::YesNo) != rix::ui::Button::Yes)
        return;
    // The insert comes first and the code is put back afterwards from the copy taken at the start,
    // so it survives whatever the insert does to the edit. The focus then goes to the first text,
    // since the code is already filled in.
    InvoegenBitBtnClick();
    ZoekEdit->setText(tekst);
    TitulatuurTekstDBEdit->setFocus();
}

void TOnderhoudTitulatuurEnAanhefForm::OpslaanBitBtnClick()
{
    TOnderhoudStamForm::OpslaanBitBtnClick();
    ZoekEdit->selectAll();
}

QString TOnderhoudTitulatuurEnAanhefForm::VerwijderVraag()
{
    return QStringLiteral("Wilt U deze titulatuur- en aanheftekst verwijderen ?");
}

void TOnderhoudTitulatuurEnAanhefForm::VerwijderenBitBtnClick()
{
    SleutelDBEditChange();
    TOnderhoudStamForm::VerwijderenBitBtnClick();
    // Also reached when the base returns without having deleted anything; either way the next code
    // typed replaces the old one.
    ZoekEdit->setFocus();
    ZoekEdit->selectAll();
}

/*
 * Sets up the general maintenance form for the delivery terms and adds one field, the search code.
 * The table comes from LeveringVWDM, which must exist before the form is made and outlive it. The
 * overrides extend the inherited buttons: insert shows the proposed code, change insists on a
 * code, and search puts the chosen code in the search box.
 */
#include "clients/offers/ondlevw.h"

#include "clients/offers/levvwdm.h"
#include "dialogs/zknalg.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

using rix::dialogs::ZoekenAlg;

TOnderhoudLeveringsvoorwaardenForm* OnderhoudLeveringsvoorwaardenForm = nullptr;

using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{
rix::dialogs::OnderhoudInstelling ondlevwInstelling()
{
    rix::dialogs::OnderhoudInstelling i;
    i.Caption = QStringLiteral("Onderhoud leveringsvoorwaarden");
    // A function instead of a pointer, since the data module is made anew for each opening and the
    // table is to be fetched from the current one.
    i.Tabel = [] { return LeveringVWDM->TableLeveringsvoorwaarden; };
    i.Sleutel = QStringLiteral("Code");
    i.ZoekMaxLengte = 8;
    i.AlleenCijfers = true;
    i.MetOmschrijving = true;
    i.OmschrijvingLengte = 132;
    return i;
}
} // namespace

TOnderhoudLeveringsvoorwaardenForm::TOnderhoudLeveringsvoorwaardenForm(QWidget* parent)
    : TOnderhoudStamForm(ondlevwInstelling(), parent)
{
    // The extra field is made before FormCreate, so it is there when the form's common set-up
    // runs.
    ZoekCodeDBEdit = VeldEdit(QStringLiteral("ZoekCodeDBEdit"), QStringLiteral("Zoekcode"),
                              QStringLiteral("ZoekCode"));
    ZoekCodeDBEdit->setMaxLength(10);
    FormCreate();
}

void TOnderhoudLeveringsvoorwaardenForm::InvoegenBitBtnClick()
{
    // The inherited insert goes first: it starts the new record, whose handler fills in Code, and
    // only then is there a proposal to copy.
    TOnderhoudStamForm::InvoegenBitBtnClick();
    // the data module proposed the code; it may still be changed here
    ZoekEdit->setText(Tabel->FieldByName(QStringLiteral("Code"))->AsString());
    // Selected as a whole, so that typing replaces the proposal.
    ZoekEdit->selectAll();
}

void TOnderhoudLeveringsvoorwaardenForm::WijzigenBitbtnClick()
{
    if (ZoekEdit->text().isEmpty()) {
        MessageDlg(QStringLiteral("Er is geen Code ingevoerd"), MsgType::Information);
        return;
    }
    TOnderhoudStamForm::WijzigenBitbtnClick();
}

void TOnderhoudLeveringsvoorwaardenForm::ZoekenBitBtnClick()
{
    QString code;
    ZoekenAlg(
        QStringLiteral("Zoeken leveringsvoorwaarden"), QStringLiteral("Rix"),
        QStringLiteral("SELECT ZoekCode, Omschrijving, Code FROM levervwd ORDER BY Omschrijving"),
        {}, {QStringLiteral("ZoekCode"), QStringLiteral("Omschrijving")}, QStringLiteral("Code"),
        ZoekEdit->text(), {}, {100, 150}, false, code);
    // An empty result means nothing was chosen, and the code already in the box stays.
    if (!code.isEmpty())
        ZoekEdit->setText(code);
}

/*
 * Sets up the common maintenance form for the cost-unit table and adds one check of its own.
 * Before a change starts, the typed code must be a number; then the base takes over.
 */
#include "masterdata/ondkdr.h"

#include "data/hoofddm.h"
#include "masterdata/zknkdr.h"
#include "platform/sys/formats.h"
#include "platform/ui/messages.h"

TOnderhoudKostendragerForm* OnderhoudKostendragerForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondkdrInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud kostendrager"), 6);
    o.Tabel = [] { return Hoofddatamodule->KostendragerTabel; };
    o.AlleenCijfers = true;
    o.HelpContext = 62;
    o.Sluitknop = true;
    return o;
}
} // namespace

TOnderhoudKostendragerForm::TOnderhoudKostendragerForm(QWidget* parent)
    : TOnderhoudStamForm(ondkdrInstelling(), parent)
{
    FormCreate();
}

void TOnderhoudKostendragerForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenKostendragerForm);
}

void TOnderhoudKostendragerForm::WijzigenBitbtnClick()
{
    const QString tekst = ZoekEdit->text();
    // "12a" is refused, and the edit is emptied and focused. An empty edit passes on to the base,
    // because it holds no wrong value to report.
    if (!tekst.isEmpty() && !rix::sys::tryStrToInt(tekst)) {
        rix::ui::MessageDlg(
            QStringLiteral("Onjuiste waarde voor dit veld!\rAlleen getallen zijn toegestaan!"),
            rix::ui::MsgType::Error);
        ZoekEdit->clear();
        ZoekEdit->setFocus();
        return;
    }
    TOnderhoudStamForm::WijzigenBitbtnClick();
}

/*
 * Builds the currency maintenance window on the general maintenance frame and keeps the date of
 * the rates in step between screen and record. The date passes through two controls: a hidden edit
 * bound to Datum signals that the field's text has changed, and the visible masked edit then shows
 * the date. In the other direction, a date picked in the calendar or typed before leaving the edit
 * is written to Datum, but only while a record is being added or changed.
 */
#include "masterdata/ondval.h"

#include "data/hoofddm.h"
#include "dialogs/seldatum_regels.h"
#include "masterdata/ondval_regels.h"
#include "masterdata/zknval.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QEvent>

using rix::masterdata::ValutaDatumBijVerlaten;
using rix::masterdata::ValutaDatumUitkomst;

TOnderhoudValutaForm* OnderhoudValutaForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondvalInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud valuta's"), 6);
    // A lambda, so Hoofddatamodule is read when the table is asked for, not when the settings are
    // put together.
    o.Tabel = [] { return Hoofddatamodule->ValutaTabel; };
    o.AlleenCijfers = true;
    o.HelpContext = 107;
    return o;
}

} // namespace

TOnderhoudValutaForm::TOnderhoudValutaForm(QWidget* parent)
    : TOnderhoudStamForm(ondvalInstelling(), parent)
{
    AfkortingDBEdit = VeldEdit(QStringLiteral("AfkortingDBEdit"), QStringLiteral("Afkorting"),
                               QStringLiteral("Afkorting"));
    KoopKoersDBEdit = VeldEdit(QStringLiteral("KoopKoersDBEdit"), QStringLiteral("Koopkoers"),
                               QStringLiteral("KoopKoers"));
    VerkoopKoersDBEdit = VeldEdit(QStringLiteral("VerkoopKoersDBEdit"),
                                  QStringLiteral("Verkoopkoers"), QStringLiteral("VerkoopKoers"));
    PerDBEdit =
        VeldEdit(QStringLiteral("PerDBEdit"), QStringLiteral("Koers per"), QStringLiteral("Per"));
    for (rix::ui::DBEdit* e : {KoopKoersDBEdit, VerkoopKoersDBEdit, PerDBEdit})
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Decimal);
    DatumMaskEdit = Veld(QStringLiteral("Datum"), new rix::ui::DateEdit(GegevensPanel));
    DatumMaskEdit->setObjectName(QStringLiteral("DatumMaskEdit"));
    DatumDBEdit = new rix::ui::DBEdit(GegevensPanel);
    DatumDBEdit->setObjectName(QStringLiteral("DatumDBEdit"));
    DatumDBEdit->setDataSource(TabelDS);
    DatumDBEdit->setDataField(QStringLiteral("Datum"));
    // Never shown: it is here for its textChanged signal, which tells the masked edit to refresh.
    DatumDBEdit->hide();
    // The masked edit shows the stored date; a date chosen in the calendar is stored.
    connect(DatumDBEdit, &QLineEdit::textChanged, this, [this] {
        // Reads the field itself, not the edit's text, so no display format has to be parsed. A
        // closed table gives a null QDate, which is not valid and so clears the masked edit.
        const QDate d = Tabel->Active()
                            ? Tabel->FieldByName(QStringLiteral("Datum"))->AsDateTime().date()
                            : QDate();
        if (d.isValid())
            DatumMaskEdit->setDate(d);
        else
            DatumMaskEdit->clearDate();
    });
    connect(DatumMaskEdit, &rix::ui::DateEdit::dateChosen, this, [this](const QDate& d) {
        // Outside adding and changing, a picked date is not written to the record.
        if (NieuwModus || WijzigModus)
            rix::ui::guarded(DatumMaskEdit,
                             [&] { Tabel->FieldByName(QStringLiteral("Datum"))->SetAsDate(d); });
    });
    rix::ui::onExit(DatumMaskEdit, [this] { DatumMaskEditExit(); });
    // Comes last, when the fields and handlers above exist.
    FormCreate();
}

void TOnderhoudValutaForm::DatumMaskEditExit()
{
    const ValutaDatumUitkomst u =
        ValutaDatumBijVerlaten(DatumMaskEdit->text(), rix::sys::Clock::today().year());
    if (u.Leeg)
        return;
    // Text that is no date is refused: the focus goes back to the edit and the record is left
    // untouched.
    if (!u.Datum) {
        rix::ui::MessageDlg(rix::dialogs::DatumWeigering(DatumMaskEdit->text()),
                            rix::ui::MsgType::Error);
        DatumMaskEdit->setFocus();
        return;
    }
    // Shows the date as it was understood, including a year that was filled in.
    DatumMaskEdit->setDate(*u.Datum);
    if (NieuwModus || WijzigModus)
        Tabel->FieldByName(QStringLiteral("Datum"))->SetAsDate(*u.Datum);
}

void TOnderhoudValutaForm::InvoegenBitBtnClick()
{
    // The frame's insert goes first, so that today's date lands in the new record and not in the
    // one that was current before.
    TOnderhoudStamForm::InvoegenBitBtnClick();
    Tabel->FieldByName(QStringLiteral("Datum"))->SetAsDate(rix::sys::Clock::today());
}

void TOnderhoudValutaForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenValutaForm);
}

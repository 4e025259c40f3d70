/*
 * Maintains the delivery routes in the table rts, by code, with a search window on the
 * description. Both windows work on the same table object: the search moves the maintenance
 * window's Tabel to the chosen route, and that position is the only result handed back. NieuwModus
 * and WijzigModus decide whether a save does anything, and only a successful save leads back to
 * browsing.
 */
#include "invoicing/ondrts.h"

#include "data/hoofddm.h"
#include "platform/db/errors.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QPushButton>

using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudRoutesForm* OnderhoudRoutesForm = nullptr;
TZoekenRouteform* ZoekenRouteform = nullptr;

namespace
{
rix::dialogs::ZoekStamInstelling zoekInstelling()
{
    rix::dialogs::ZoekStamInstelling i;
    i.Caption = QStringLiteral("Zoeken op route omschrijving");
    i.Tabel = QStringLiteral("rts");
    i.Volgorde = QStringLiteral("Omschrijving");
    i.Kolommen = {{QStringLiteral("Kode"), QStringLiteral("kode"), 60},
                  {QStringLiteral("Omschrijving"), QStringLiteral("omschrijving"), 300}};
    return i;
}

rix::dialogs::OnderhoudInstelling ondrtsInstelling()
{
    auto i = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud van de Routes"), 0);
    i.EigenTabel = QStringLiteral("rts");
    i.AlleenCijfers = true;
    i.OmgekeerdePijlen = true;
    return i;
}
} // namespace

// routes is kept as a bare pointer and not freed here, so the table must outlive this window.
TZoekenRouteform::TZoekenRouteform(rix::db::Table* routes, QWidget* parent)
    : TZoekenStamForm(zoekInstelling(), parent), routes_(routes)
{
    setObjectName(QStringLiteral("ZoekenRouteform"));
    OmschrijvingEdit =
        ZoekEditToevoegen(QStringLiteral("OmschrijvingEdit"), QStringLiteral("Omschrijving"), 30);
}

// Matches only the start of the description, in either case: "noo" finds "Noord" but not "Route
// noord". Empty text sets an empty filter, which shows all routes again.
void TZoekenRouteform::PasFilterToe()
{
    const QString tekst = OmschrijvingEdit->text();
    // Typed text is a bound prefix: a quote or "*" is a plain character.
    ZetFilter(tekst.isEmpty() ? rix::db::Filter()
                              : rix::db::F(QStringLiteral("Omschrijving"))
                                    .StartsWith(tekst, rix::db::CaseInsensitive));
}

bool TZoekenRouteform::Teruggeven(const QVariant& kode)
{
    return LocateInModule(routes_, QStringLiteral("Kode"), kode);
}

TOnderhoudRoutesForm::TOnderhoudRoutesForm(QWidget* parent)
    : TOnderhoudStamForm(ondrtsInstelling(), parent)
{
    setObjectName(QStringLiteral("OnderhoudRoutesForm"));
    ZoekenBitBtn->setText(QStringLiteral("&Zoeken"));
    // Typed text that is no whole number (a "." first) leaves the table where it is, without
    // the conversion error the frame reports for other code tables.
    disconnect(ZoekEdit, &QLineEdit::textChanged, this, nullptr);
    // Must come after the disconnect, which drops every textChanged link from ZoekEdit to this
    // window and would take this one along. Empty text is passed on just like "12", while "1a" is
    // held back.
    connect(ZoekEdit, &QLineEdit::textChanged, this, [this] {
        rix::ui::guarded(ZoekEdit, [this] {
            if (ZoekEdit->text().isEmpty() || rix::sys::tryStrToInt(ZoekEdit->text()))
                ZoekEditChange();
        });
    });
    FormCreate();
}

void TOnderhoudRoutesForm::ZoekenBitBtnClick()
{
    auto* z = new TZoekenRouteform(Tabel, this); // frees itself on closing
    z->exec();
    // Brings the window in line with the row on which the search left Tabel.
    SleutelDBEditChange();
}

// Text that is no whole number ends the click without a message, before the base class does
// anything.
void TOnderhoudRoutesForm::WijzigenBitbtnClick()
{
    const QString tekst = ZoekEdit->text();
    if (!rix::sys::tryStrToInt(tekst))
        return;
    TOnderhoudStamForm::WijzigenBitbtnClick();
}

void TOnderhoudRoutesForm::OpslaanBitBtnClick()
{
    if (!NieuwModus && !WijzigModus)
        return;
    const QString tekst = ZoekEdit->text();
    if (tekst.isEmpty()) {
        MessageDlg(QStringLiteral("U moet een kode invullen!"), MsgType::Information);
        ZoekEdit->setFocus();
        return;
    }
    try {
        // Only a new route takes its code from ZoekEdit; in a change the typed code is not written
        // to the field here.
        if (NieuwModus)
            Tabel->FieldByName(QStringLiteral("Kode"))->SetText(tekst);
        // The first catch that fits wins, so the two specific errors must stand before
        // std::exception. AbortError passes on without a message of its own. The other handlers
        // return before NaarBladeren, which keeps the window in its edit mode with the typed data.
        Bewaren();
        Tabel->Refresh();
    } catch (const rix::db::AbortError&) {
        throw;
    } catch (const rix::db::KeyViolationError&) {
        MessageDlg(QStringLiteral("Een route met de opgegeven kode bestaat reeds"), MsgType::Error);
        ZoekEdit->setFocus();
        return;
    } catch (const std::exception&) {
        // the row stays in edit: the user changes the code or cancels
        MessageDlg(QStringLiteral("Kan het record niet opslaan!"), MsgType::Error);
        return;
    }
    NaarBladeren();
    SleutelDBEditChange();
}

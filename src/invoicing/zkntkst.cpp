/*
 * A search window for standard text lines, sorted and filtered on the text itself. Each filter is
 * made anew from the search box, and an empty box gives an empty filter, so all lines return. A
 * choice copies code and text into public fields for the caller.
 */
#include "invoicing/zkntkst.h"

#include "platform/db/dataset.h"
#include "platform/db/filter.h"
#include "platform/ui/edits.h"

#include <QLineEdit>

TZoekenTekstRegelForm* ZoekenTekstRegelForm = nullptr;

namespace
{
rix::dialogs::ZoekStamInstelling zkntkstInstelling()
{
    rix::dialogs::ZoekStamInstelling i;
    i.Caption = QStringLiteral("Tekstregel zoeken");
    i.Tabel = QStringLiteral("tekstrgl");
    i.EigenTabel = true; // in the order of TekstIdx
    i.Volgorde = QStringLiteral("Tekstregel");
    i.Kolommen = {{QStringLiteral("Kode"), QStringLiteral("Kode"), 40},
                  {QStringLiteral("Tekstregel"), QStringLiteral("Tekstregel"), 360}};
    i.Melding = QStringLiteral("Er is niks geselecteerd");
    return i;
}
} // namespace

TZoekenTekstRegelForm::TZoekenTekstRegelForm(QWidget* parent)
    : TZoekenStamForm(zkntkstInstelling(), parent)
{
    setObjectName(QStringLiteral("ZoekenTekstRegelForm"));
    TekstregelEdit =
        ZoekEditToevoegen(QStringLiteral("TekstregelEdit"), QStringLiteral("Tekstregel"), 30);
    // Text lines are sentences: typed as they stand.
    rix::ui::setUpperCase(TekstregelEdit, false);
}

void TZoekenTekstRegelForm::PasFilterToe()
{
    const QString tekst = TekstregelEdit->text();
    ZetFilter(
        tekst.isEmpty()
            ? rix::db::Filter()
            : rix::db::F(QStringLiteral("Tekstregel")).StartsWith(tekst, rix::db::CaseInsensitive));
}

// The text is not part of `kode`, so it is read from the current row of the search data and must
// be copied while that row is still the chosen one.
bool TZoekenTekstRegelForm::Teruggeven(const QVariant& kode)
{
    Kode = kode.toString();
    Tekstregel = ZoekData->FieldByName(QStringLiteral("Tekstregel"))->AsString();
    return true;
}

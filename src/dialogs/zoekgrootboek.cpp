/*
 * Runs a ledger-account search in which one radio choice decides the enabled edit, the order of
 * the table and the field the filter tests. A change of choice goes through RadioGroupClick, which
 * clears the other edits, reorders the table and ends in PasFilterToe, while typing reaches
 * PasFilterToe directly. Both paths share kiezen_, which silences the signals caused by the code's
 * own changes to buttons and edits.
 */
#include "dialogs/zoekgrootboek.h"

#include "platform/db/table.h"
#include "platform/ui/application.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace rix::dialogs;

namespace
{
ZoekStamInstelling grootboekZoeken(bool openZonderKeuze)
{
    ZoekStamInstelling z;
    z.Caption = QStringLiteral("Rekeningnummer zoeken");
    z.Tabel = QStringLiteral("Grtbkrk.db");
    // Makes the base class build a Table, which the static_cast in RadioGroupClick relies on.
    z.EigenTabel = true;
    z.Volgorde = GrootboekVolgorde(GrootboekZoekenOp::Zoekkode);
    z.Kolommen = {{QStringLiteral("RekeningNummer"), QStringLiteral("Nummer"), 80},
                  {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 220},
                  {QStringLiteral("ZoekKode"), QStringLiteral("Zoekcode"), 80}};
    z.Melding = QStringLiteral("Er is geen rekeningnummer geselecteerd");
    z.OpenZonderKeuze = openZonderKeuze;
    return z;
}
} // namespace

TZoekenGrootboekBasis::TZoekenGrootboekBasis(QWidget* parent, bool openZonderKeuze)
    : TZoekenStamForm(grootboekZoeken(openZonderKeuze), parent)
{
    ZoekenOpRadioGroup = new QGroupBox(QStringLiteral("Zoeken op"), ZoekPanel);
    ZoekenOpRadioGroup->setObjectName(QStringLiteral("ZoekenOpRadioGroup"));
    auto* radio = new QHBoxLayout(ZoekenOpRadioGroup);
    auto knop = [&](const char* naam, const char* tekst) {
        auto* r = new QRadioButton(QString::fromUtf8(tekst), ZoekenOpRadioGroup);
        r->setObjectName(QString::fromUtf8(naam));
        radio->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this, r](bool aan) {
            // Switching buttons toggles two of them, one off and one on; reacting to the one going
            // on runs the change once.
            if (aan && !kiezen_)
                rix::ui::guarded(r, [this] { RadioGroupClick(); });
        });
        return r;
    };
    ZoekkodeRadioButton = knop("ZoekkodeRadioButton", "Zoekkode");
    OmschrijvingRadioButton = knop("OmschrijvingRadioButton", "Omschrijving");
    NummerRadioButton = knop("NummerRadioButton", "Nummer");
    ZoekPanelLayout->addWidget(ZoekenOpRadioGroup);
    ZoekKodeEdit = ZoekEditToevoegen(QStringLiteral("ZoekKodeEdit"), QStringLiteral("Zoekcode"), 8);
    OmschrijvingEdit =
        ZoekEditToevoegen(QStringLiteral("OmschrijvingEdit"), QStringLiteral("Omschrijving"), 30);
    NummerEdit = ZoekEditToevoegen(QStringLiteral("NummerEdit"), QStringLiteral("Nummer"), 8);
    // The first check is made silently and followed by one direct call. During construction
    // Beperking resolves to this class's own version, so a narrowing in a derived class takes
    // effect only with a later call, such as the one from FormShow.
    kiezen_ = true;
    ZoekkodeRadioButton->setChecked(true);
    kiezen_ = false;
    RadioGroupClick();
}

QLineEdit* TZoekenGrootboekBasis::edit(GrootboekZoekenOp op) const
{
    switch (op) {
    case GrootboekZoekenOp::Zoekkode:
        return ZoekKodeEdit;
    case GrootboekZoekenOp::Omschrijving:
        return OmschrijvingEdit;
    case GrootboekZoekenOp::Nummer:
        break;
    }
    return NummerEdit;
}

GrootboekZoekenOp TZoekenGrootboekBasis::ZoekenOp() const
{
    if (NummerRadioButton->isChecked())
        return GrootboekZoekenOp::Nummer;
    if (OmschrijvingRadioButton->isChecked())
        return GrootboekZoekenOp::Omschrijving;
    return GrootboekZoekenOp::Zoekkode;
}

void TZoekenGrootboekBasis::SetZoekenOp(GrootboekZoekenOp op)
{
    QRadioButton* r = op == GrootboekZoekenOp::Nummer         ? NummerRadioButton
                      : op == GrootboekZoekenOp::Omschrijving ? OmschrijvingRadioButton
                                                              : ZoekkodeRadioButton;
    // A button that is already checked sends no toggled signal, so the refresh has to be called
    // directly.
    if (r->isChecked())
        RadioGroupClick();
    else
        r->setChecked(true);
}

void TZoekenGrootboekBasis::RadioGroupClick()
{
    const GrootboekZoekenOp op = ZoekenOp();
    // Clearing an edit sends textChanged, which would filter while the edits and the order are
    // still half changed; the flag holds that back until the single call at the end.
    kiezen_ = true;
    for (QLineEdit* e : {ZoekKodeEdit, OmschrijvingEdit, NummerEdit}) {
        const bool aan = e == edit(op);
        if (!aan)
            e->clear();
        e->setEnabled(aan);
    }
    kiezen_ = false;
    static_cast<rix::db::Table*>(ZoekData)->SetIndexFieldNames(GrootboekVolgorde(op));
    PasFilterToe();
}

void TZoekenGrootboekBasis::PasFilterToe()
{
    if (kiezen_)
        return;
    const GrootboekZoekenOp op = ZoekenOp();
    ZetFilter(GrootboekFilter(op, edit(op)->text()) && Beperking());
}

void TZoekenGrootboekBasis::FormShow()
{
    ZoekData->Refresh();
    RadioGroupClick();
    edit(ZoekenOp())->setFocus();
}

/*
 * Turns the shared relation window into the one for creditors by passing the creditor kind, a
 * title and its own chooser.
 */
#include "masterdata/ondcred.h"

#include "masterdata/zkncred.h"

QString NieuwCrediteurnummer;
// Reached by the base class through NieuwNummerGeldig(), which picks this or the debtor variable.
bool NieuwCrediteurnummerGeldig = false;
TOnderhoudCrediteurenForm* OnderhoudCrediteurenForm = nullptr;

TOnderhoudCrediteurenForm::TOnderhoudCrediteurenForm(QWidget* parent)
    : TOnderhoudRelatieForm(rix::masterdata::Relatiesoort::Crediteur, parent)
{
    setObjectName(QStringLiteral("OnderhoudCrediteurenForm"));
    setWindowTitle(QStringLiteral("Onderhoud crediteuren"));
}

std::optional<int> TOnderhoudCrediteurenForm::ZoekRelatie()
{
    auto* zoek = rix::ui::createForm(Zoekencrediteurenform, this);
    zoek->setDefaultCloseAction(rix::ui::CloseAction::Free);
    zoek->exec();
    // Closing the chooser without a choice gives nullopt, and the window then keeps its current
    // record.
    if (!zoek->Geselecteerd)
        return std::nullopt;
    return zoek->Crediteurnummer;
}

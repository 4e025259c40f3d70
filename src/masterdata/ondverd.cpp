/*
 * Builds the window for consolidation codes, each of which points to a main consolidation code.
 * The main code is picked in a combo filled from the main consolidation table, and a label beside
 * it shows the description that belongs to the stored code. That label is not bound to data:
 * refreshlookupbox has to run again for it to follow another record or another choice.
 */
#include "masterdata/ondverd.h"

#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "dialogs/stamlookup.h"
#include "masterdata/zknverd.h"
#include "platform/db/table.h"

#include <QGridLayout>
#include <QLabel>

TOnderhoudVerdichtingenForm* OnderhoudVerdichtingenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondverdInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud verdichtingen"), 5);
    o.Tabel = [] { return Hoofddatamodule->VerdichtingTabel; };
    o.AlleenCijfers = true;
    o.HelpContext = 110;
    return o;
}
} // namespace

TOnderhoudVerdichtingenForm::TOnderhoudVerdichtingenForm(QWidget* parent)
    : TOnderhoudStamForm(ondverdInstelling(), parent)
{
    // The combo below takes its list from this table, so it is made ready first.
    OpenVoorVenster(Hoofddatamodule->HoofdverdichtingTabel);
    HoofdverdichtingOmschrijvingLabel = new QLabel(GegevensPanel);
    HoofdverdichtingOmschrijvingLabel->setObjectName(
        QStringLiteral("HoofdverdichtingOmschrijvingLabel"));
    HoofdverdichtingDBLookupComboBox =
        Veld(QStringLiteral("Hoofdverdichting"),
             rix::dialogs::MaakStamLookup(
                 this, GegevensPanel, QStringLiteral("HoofdverdichtingDBLookupComboBox"),
                 QStringLiteral("HoofdverdichtingKode"), Hoofddatamodule->HoofdverdichtingTabel,
                 QStringLiteral("Hfdvdkode"), QStringLiteral("HfdvdOmschr")));
    // Veld has just added the combo's row, so rowCount() - 1 is that row and the label lands
    // beside the combo.
    GegevensLayout->addWidget(HoofdverdichtingOmschrijvingLabel, GegevensLayout->rowCount() - 1, 2);
    // the year reports read the side from the code's digits
    ZoekEdit->setToolTip(
        QStringLiteral("Kode van vijf cijfers. Onder 40000 balans: 1.... aktiva, 2.... en 3.... "
                       "passiva; vanaf 40000 winst en verlies: 4.... winst, hoger verlies. De "
                       "eerste twee cijfers vormen de groep; de kode die op 000 eindigt "
                       "(bijvoorbeeld 11000) geeft de groep haar naam."));
    FormCreate();
}

void TOnderhoudVerdichtingenForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenVerdichtingForm);
}

void TOnderhoudVerdichtingenForm::refreshlookupbox()
{
    // Active is tested first, so no field is read from a closed table; the label is then empty.
    HoofdverdichtingOmschrijvingLabel->setText(
        Tabel->Active() ? rix::data::Opzoeken(
                              QStringLiteral("Hfdverd"), QStringLiteral("Hfdvdkode"),
                              Tabel->FieldByName(QStringLiteral("HoofdverdichtingKode"))->Value(),
                              QStringLiteral("HfdvdOmschr"))
                              .toString()
                        : QString());
}

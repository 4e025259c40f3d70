/*
 * Runs the window for countries on the common maintenance form, with a currency lookup and two
 * code edits added. The currency is stored as a code in the country record, and refreshlookupbox
 * turns that code into a readable description beside the box. The constructor opens the currency
 * table first, then builds the controls and ends with FormCreate.
 */
#include "masterdata/ondland.h"

#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "dialogs/stamlookup.h"
#include "masterdata/zknland.h"
#include "platform/db/table.h"

#include <QGridLayout>
#include <QLabel>

TOnderhoudLandenForm* OnderhoudLandenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondlandInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud landen"), 3);
    o.Tabel = [] { return Hoofddatamodule->LandenTabel; };
    o.AlleenCijfers = true;
    o.HelpContext = 69;
    return o;
}
} // namespace

TOnderhoudLandenForm::TOnderhoudLandenForm(QWidget* parent)
    : TOnderhoudStamForm(ondlandInstelling(), parent)
{
    // Opened first, because the lookup box below takes its list from this table.
    OpenVoorVenster(Hoofddatamodule->ValutaTabel);
    ValutaOmschrijvingLabel = new QLabel(GegevensPanel);
    ValutaOmschrijvingLabel->setObjectName(QStringLiteral("ValutaOmschrijvingLabel"));
    ValutaDBLookupComboBox = Veld(
        QStringLiteral("Valutasoort"),
        rix::dialogs::MaakStamLookup(this, GegevensPanel, QStringLiteral("ValutaDBLookupComboBox"),
                                     QStringLiteral("ValutaKode"), Hoofddatamodule->ValutaTabel,
                                     QStringLiteral("Kode"), QStringLiteral("Omschrijving")));
    // Relies on the currency field being the last row of the grid, so it stays ahead of the two
    // edits that follow.
    GegevensLayout->addWidget(ValutaOmschrijvingLabel, GegevensLayout->rowCount() - 1, 2);
    // No list exists to choose these from: plain upper-case edits.
    ISOLandKodeDBEdit = VeldEdit(QStringLiteral("ISOLandKodeDBEdit"),
                                 QStringLiteral("ISO-Landenkode"), QStringLiteral("ISOLandKode"));
    BTWKodeDBEdit = VeldEdit(QStringLiteral("BTWKodeDBEdit"), QStringLiteral("BTW-Kode"),
                             QStringLiteral("BTWKode"));
    for (rix::ui::DBEdit* e : {ISOLandKodeDBEdit, BTWKodeDBEdit})
        e->setCharCaseUpper(true);
    FormCreate();
}

void TOnderhoudLandenForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenLandenForm);
}

void TOnderhoudLandenForm::refreshlookupbox()
{
    // The code is read from the record and not from the box. With a closed table the label is
    // emptied, so no description of an earlier record remains.
    ValutaOmschrijvingLabel->setText(
        Tabel->Active()
            ? rix::data::Opzoeken(QStringLiteral("valuta"), QStringLiteral("Kode"),
                                  Tabel->FieldByName(QStringLiteral("ValutaKode"))->Value(),
                                  QStringLiteral("Omschrijving"))
                  .toString()
            : QString());
}

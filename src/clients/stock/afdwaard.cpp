/*
 * Prints the value of the stock for a range of article codes. The constructor builds two
 * digit-only fields, which ArtikelBereikVelden fills and gives a search button; the print click
 * turns their texts into a range, lets waardeOverzicht build the document from it and passes that
 * to Uitvoeren. An overflow or an empty result ends the click with a message instead.
 */
#include "clients/stock/afdwaard.h"

#include "clients/stock/afdWaOv.h"
#include "clients/stock/ondVoOv.h"
#include "data/hoofddm.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

using rix::clients::stock::ArtikelBereik;
using rix::ui::MsgType;

TAfdrukkenWaardeOverzichtForm* AfdrukkenWaardeOverzichtForm = nullptr;

TAfdrukkenWaardeOverzichtForm::TAfdrukkenWaardeOverzichtForm(QWidget* parent)
    : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("AfdrukkenWaardeOverzichtForm"));
    setWindowTitle(QStringLiteral("Waarde overzicht voorraad."));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    KopRegel(QStringLiteral("Artikelkode:"));
    VanEdit = NummerVeld("VanEdit", QStringLiteral("Van:"), 9, Toetsen::Cijfers);
    TotEdit = NummerVeld("TotEdit", QStringLiteral("tot en met:"), 9, Toetsen::Cijfers);
    rix::clients::stock::ArtikelBereikVelden(this, VanEdit, TotEdit);
}

void TAfdrukkenWaardeOverzichtForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    const auto bereik = ArtikelBereik::uit(VanEdit->text(), TotEdit->text());
    // Shows the bounds ArtikelBereik::uit made of the typed texts, so the fields agree with the
    // range the report uses.
    VanEdit->setText(QString::number(bereik.van));
    TotEdit->setText(QString::number(bereik.tot));
    std::optional<rix::report::PageDocument> doc;
    try {
        doc = rix::clients::stock::waardeOverzicht(*Hoofddatamodule->RixDatabase, bereik);
    } catch (const rix::clients::stock::WaardeOverloop& e) {
        rix::ui::MessageDlg(QString::fromStdString(e.what()), MsgType::Error);
        return;
    }
    // No document is an ordinary outcome, unlike the overflow above.
    if (!doc) {
        rix::ui::MessageDlg(rix::clients::stock::geenArtikelTekst(), MsgType::Information);
        return;
    }
    Uitvoeren(*doc, QString(), QStringLiteral("Waardeoverzicht voorraad"));
}

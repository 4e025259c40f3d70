/*
 * Asks for a range of order numbers and puts out the work-in-progress report over it. The button
 * handler turns the two texts into a range, reads the company name and builds the whole document,
 * and hands it to Uitvoeren only once all of that has worked.
 */
#include "clients/offers/afdonwrk.h"

#include "clients/offers/onwowerk.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QRadioButton>

TAfdrukkenOnderhandenWerkForm* AfdrukkenOnderhandenWerkForm = nullptr;

namespace
{
const QString Groep = QStringLiteral("DiversenOverzichtenFakturering");
}

TAfdrukkenOnderhandenWerkForm::TAfdrukkenOnderhandenWerkForm(QWidget* parent)
    : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("AfdrukkenOnderhandenWerkForm"));
    setWindowTitle(QStringLiteral("Afdrukken onderhanden werk"));
    setInstanceVariable(AfdrukkenOnderhandenWerkForm);
    VanEdit = NummerVeld("VanEdit", QStringLiteral("Ordernummer vanaf"), 8, Toetsen::Cijfers);
    TotEdit = NummerVeld("TotEdit", QStringLiteral("Ordernummer tot en met"), 8, Toetsen::Cijfers);
    // order numbers are whole: no "." either
    rix::ui::setKeyFilter(VanEdit, rix::ui::KeyFilter::Digits);
    rix::ui::setKeyFilter(TotEdit, rix::ui::KeyFilter::Digits);
    // The default range, 0 to 99999999, takes in every order number of up to eight digits.
    VanEdit->setText(QStringLiteral("0"));
    TotEdit->setText(QStringLiteral("99999999"));
    SchermRadioButton->setChecked(true);
}

void TAfdrukkenOnderhandenWerkForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    // An empty result means the two texts give no usable range; the handler then stops before it
    // reads a database.
    const auto bereik = TQuickReportOnderhandenWerk::Bereik(VanEdit->text(), TotEdit->text());
    if (!bereik) {
        rix::ui::MessageDlg(QStringLiteral("Onjuiste selectie!"), rix::ui::MsgType::Information);
        return;
    }
    TQuickReportOnderhandenWerk rapport;
    // Selectie gets the limits as typed, without surrounding blanks, while the report's query is
    // given the numbers in bereik.
    rapport.Selectie = TQuickReportOnderhandenWerk::SelectieTekst(VanEdit->text().trimmed(),
                                                                  TotEdit->text().trimmed());
    rix::report::PageDocument doc;
    try {
        // The name comes from the company database and the orders from the other one; a database
        // error in either ends in the same catch.
        rapport.BedrijfsNaam =
            Hoofddatamodule->RixBedrijfDatabase
                ->SelectValue(QStringLiteral("SELECT Naam FROM bdrksn WHERE Nummer = ?"),
                              {BedrijfsNummer})
                .toString();
        doc = rapport.Maak(*Hoofddatamodule->RixDatabase, bereik->first, bereik->second);
    } catch (const rix::db::DatabaseError& e) {
        // nothing prints when the selection cannot be made: never every order
        rix::ui::MessageDlg(e.message(), rix::ui::MsgType::Error);
        return;
    }
    Uitvoeren(doc, Groep, QStringLiteral("Overzicht onderhanden werk"));
}

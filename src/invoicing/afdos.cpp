/*
 * Lets the user choose years, periods and debtors for four turnover prints that share one form
 * class. Each derived form passes its OmzetPrint value to the base constructor, which uses it to
 * decide which fields exist. The same value later tells omzetStatistiek what to make and
 * omzetTitel how to name it. Fields that a print lacks stay null, so the click handler tests the
 * pointers before it reads them.
 */
#include "invoicing/afdos.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/selectiegrenzen.h"
#include "platform/db/errors.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using rix::invoicing::OmzetPrint;

TAfdOsDaRForm* AfdOsDaRForm = nullptr;
TAfdOsDaGForm* AfdOsDaGForm = nullptr;
TAfdOsArtDForm* AfdOsArtDForm = nullptr;
TAfdOsMDAForm* AfdOsMDAForm = nullptr;

// Creates the fields in the order shown on the form, then fills in the starting values. The print
// kind is also kept in print_ for the click handler.
TAfdOsSelectieForm::TAfdOsSelectieForm(OmzetPrint print, const QString& caption, QWidget* parent)
    : TAfdrukSelectieForm(parent), print_(print)
{
    setWindowTitle(caption);
    VanafJaarEdit =
        NummerVeld("VanafJaarEdit", QStringLiteral("Vanaf boekjaar "), 4, Toetsen::Cijfers);
    TotJaarEdit =
        NummerVeld("TotJaarEdit", QStringLiteral("Tot en met boekjaar"), 4, Toetsen::Cijfers);
    VanafPeriodeEdit =
        NummerVeld("VanafPeriodeEdit", QStringLiteral("Vanaf periode "), 4, Toetsen::Cijfers);
    TotPeriodeEdit =
        NummerVeld("TotPeriodeEdit", QStringLiteral("Tot en met periode "), 4, Toetsen::Cijfers);
    // The print per article per debtor gets no debtor range. Both pointers then keep the null from
    // their declaration, and AfdrukBitBtnClick relies on that.
    if (print != OmzetPrint::ArtikelDebiteur) {
        VanafDebiteurEdit = NummerVeld("VanafDebiteurEdit", QStringLiteral("Vanaf debiteurnummer"),
                                       9, Toetsen::Cijfers);
        TotDebiteurEdit = NummerVeld("TotDebiteurEdit", QStringLiteral("Tot en met debiteurnummer"),
                                     9, Toetsen::Cijfers);
    }
    // Only the print per article group can be reduced to totals per debtor, so the other three
    // forms leave this pointer null.
    if (print == OmzetPrint::DebiteurGroep) {
        AlleenTotaalCheckBox = new QCheckBox(QStringLiteral("Alleen totalen per debiteur"), this);
        AlleenTotaalCheckBox->setObjectName(QStringLiteral("AlleenTotaalCheckBox"));
        OptieLayout->addWidget(AlleenTotaalCheckBox);
    }
    // the year of the books being kept now, not a fixed one
    const QString jaar = QString::number(rix::sys::Clock::today().year());
    VanafJaarEdit->setText(jaar);
    TotJaarEdit->setText(jaar);
    VanafPeriodeEdit->setText(QStringLiteral("1"));
    TotPeriodeEdit->setText(QStringLiteral("12"));
    SchermRadioButton->setChecked(true);
}

void TAfdOsSelectieForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    // This check only compares the periods when both texts are whole numbers; anything else falls
    // through to GeheleGrens below. Periods 5 to 3 give the warning, 3 to 3 passes. The years are
    // not looked at, so 11 to 2 is refused even when the range runs into a later year.
    const std::optional<int> van = rix::sys::tryStrToInt(VanafPeriodeEdit->text().trimmed());
    const std::optional<int> tot = rix::sys::tryStrToInt(TotPeriodeEdit->text().trimmed());
    if (van && tot && *van > *tot) {
        rix::ui::MessageDlg(
            QStringLiteral("\"Vanaf periode\" mag nooit groter zijn dan \"Tot en met periode\""),
            rix::ui::MsgType::Warning);
        VanafPeriodeEdit->setFocus();
        return;
    }
    rix::invoicing::OmzetSelectie s;
    using rix::invoicing::GeheleGrens;
    if (!GeheleGrens(VanafJaarEdit, s.vanJaar) || !GeheleGrens(TotJaarEdit, s.totJaar) ||
        !GeheleGrens(VanafPeriodeEdit, s.vanPeriode) || !GeheleGrens(TotPeriodeEdit, s.totPeriode))
        return;
    // The two debtor fields are created together, so testing the first covers both. Without them
    // the debtor bounds in s keep their initial values.
    if (VanafDebiteurEdit && (!GeheleGrens(VanafDebiteurEdit, s.vanDebiteur) ||
                              !GeheleGrens(TotDebiteurEdit, s.totDebiteur)))
        return;
    // The null test must come first, because three of the four forms have no check box; for those
    // the result is false.
    AlleenTotaal = AlleenTotaalCheckBox && AlleenTotaalCheckBox->isChecked();
    s.alleenTotaal = AlleenTotaal;
    rix::report::PageDocument doc;
    try {
        doc = rix::invoicing::omzetStatistiek(
            *Hoofddatamodule->RixDatabase, print_, s,
            {rix::invoicing::BedrijfsKop(), rix::sys::Clock::today()});
    } catch (const rix::db::DatabaseError& e) {
        rix::ui::MessageDlg(e.message(), rix::ui::MsgType::Error);
        return;
    }
    // A selection that yields no pages ends here, without output and without a message.
    if (doc.pages.empty())
        return;
    // The title depends on the totals choice as well as on the print kind, so it is asked for with
    // the same value the document was made with.
    Uitvoeren(doc, rix::invoicing::FaktureringGroep,
              rix::invoicing::omzetTitel(print_, s.alleenTotaal));
}

// The derived constructors add only a print kind, a caption, an object name and their own global
// pointer; fields and behaviour come from the base.
TAfdOsDaRForm::TAfdOsDaRForm(QWidget* parent)
    : TAfdOsSelectieForm(OmzetPrint::DebiteurArtikel,
                         QStringLiteral("Afdrukken omzetstatistiek per debiteur per artikel"),
                         parent)
{
    setObjectName(QStringLiteral("AfdOsDaRForm"));
    setInstanceVariable(AfdOsDaRForm);
}

// The one form that shows the check box for totals only.
TAfdOsDaGForm::TAfdOsDaGForm(QWidget* parent)
    : TAfdOsSelectieForm(OmzetPrint::DebiteurGroep,
                         QStringLiteral("Afdrukken omzetstatistiek per debiteur per artikelgroep"),
                         parent)
{
    setObjectName(QStringLiteral("AfdOsDaGForm"));
    setInstanceVariable(AfdOsDaGForm);
}

// The one form without a debtor range.
TAfdOsArtDForm::TAfdOsArtDForm(QWidget* parent)
    : TAfdOsSelectieForm(OmzetPrint::ArtikelDebiteur,
                         QStringLiteral("Afdrukken omzetstatistiek per artikel per debiteur "),
                         parent)
{
    setObjectName(QStringLiteral("AfdOsArtDForm"));
    setInstanceVariable(AfdOsArtDForm);
}

TAfdOsMDAForm::TAfdOsMDAForm(QWidget* parent)
    : TAfdOsSelectieForm(OmzetPrint::Marge,
                         QStringLiteral("Afdrukken marge overzicht per debiteur per artikel"),
                         parent)
{
    setObjectName(QStringLiteral("AfdOsMDAForm"));
    setInstanceVariable(AfdOsMDAForm);
}

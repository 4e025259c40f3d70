/*
 * Asks for a period, year and article range and outputs the turnover per article within it. The
 * constructor builds the fields and fills in starting values. A click on the button turns the
 * fields into an OmzetSelectie, has omzetPerArtikel make the document from it and passes that to
 * the inherited Uitvoeren. A refused field, a database error or a document without pages ends the
 * run before any output.
 */
#include "invoicing/afdomzart.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/omzetstatistiek.h"
#include "invoicing/selectiegrenzen.h"
#include "platform/db/errors.h"
#include "platform/sys/clock.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

TAfdrukkenOmzetStatistiekenForm* AfdrukkenOmzetStatistiekenForm = nullptr;

TAfdrukkenOmzetStatistiekenForm::TAfdrukkenOmzetStatistiekenForm(QWidget* parent)
    : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("AfdrukkenOmzetStatistiekenForm"));
    setWindowTitle(QStringLiteral("Afdrukken van omzetstatistieken per artikel"));
    setInstanceVariable(AfdrukkenOmzetStatistiekenForm);
    KopRegel(QStringLiteral("Selectie:"));
    PeriodeVanafEdit =
        NummerVeld("PeriodeVanafEdit", QStringLiteral("Periode vanaf"), 2, Toetsen::Cijfers);
    PeriodeTotEdit = NummerVeld("PeriodeTotEdit", QStringLiteral("t / m"), 2, Toetsen::Cijfers);
    JaarVanafEdit = NummerVeld("JaarVanafEdit", QStringLiteral("Jaar vanaf"), 4, Toetsen::Cijfers);
    JaarTotEdit = NummerVeld("JaarTotEdit", QStringLiteral("t / m"), 4, Toetsen::Cijfers);
    ArtnrVanafEdit =
        NummerVeld("ArtnrVanafEdit", QStringLiteral("Artnr vanaf"), 8, Toetsen::Cijfers);
    ArtnrTotEdit = NummerVeld("ArtnrTotEdit", QStringLiteral("t / m"), 8, Toetsen::Cijfers);
    // Both year fields start at the current year, while the period (1 to 99) and article (0 to
    // 99999999) ranges start wide, so an unchanged form covers this year's articles.
    const QString jaar = QString::number(rix::sys::Clock::today().year());
    PeriodeVanafEdit->setText(QStringLiteral("1"));
    PeriodeTotEdit->setText(QStringLiteral("99"));
    JaarVanafEdit->setText(jaar);
    JaarTotEdit->setText(jaar);
    ArtnrVanafEdit->setText(QStringLiteral("0"));
    ArtnrTotEdit->setText(QStringLiteral("99999999"));
    PrintRadioButton->setText(QStringLiteral("Naar printer"));
    SchermRadioButton->setText(QStringLiteral("Naar scherm"));
    PrintRadioButton->setChecked(true);
    AfdrukBitBtn->setText(QStringLiteral("&Uitvoeren"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    OptieLayout->addWidget(ProgressBar1);
}

void TAfdrukkenOmzetStatistiekenForm::AfdrukBitBtnClick()
{
    Uitvoering run(this, true);
    rix::invoicing::OmzetSelectie s;
    using rix::invoicing::GeheleGrens;
    // The checks run left to right and stop at the first field that is refused, the article range
    // going first. By then s may be partly filled, but it is dropped on return.
    if (!GeheleGrens(ArtnrVanafEdit, s.vanArtikel) || !GeheleGrens(ArtnrTotEdit, s.totArtikel) ||
        !GeheleGrens(PeriodeVanafEdit, s.vanPeriode) ||
        !GeheleGrens(PeriodeTotEdit, s.totPeriode) || !GeheleGrens(JaarVanafEdit, s.vanJaar) ||
        !GeheleGrens(JaarTotEdit, s.totJaar))
        return;
    // Declared outside the try block because the document is still needed after it. Only a
    // DatabaseError is turned into a message here; another exception passes on to the caller.
    rix::report::PageDocument doc;
    try {
        // The numbers in s select the rows, while the two texts repeat the ranges as typed, for
        // example "1 t/m 99".
        doc = rix::invoicing::omzetPerArtikel(
            *Hoofddatamodule->RixDatabase, s,
            {rix::invoicing::BedrijfsKop(), rix::sys::Clock::today()},
            PeriodeVanafEdit->text() + QStringLiteral(" t/m ") + PeriodeTotEdit->text(),
            JaarVanafEdit->text() + QStringLiteral(" t/m ") + JaarTotEdit->text());
    } catch (const rix::db::DatabaseError& e) {
        rix::ui::MessageDlg(e.message(), rix::ui::MsgType::Error);
        return;
    }
    ProgressBar1->setValue(0);
    if (doc.pages.empty())
        return;
    // The hourglass has to go before the output starts, since the user may have to work with a
    // window from there on.
    run.zandloperUit();
    Uitvoeren(doc, rix::invoicing::FaktureringGroep,
              QStringLiteral("Omzetstatistiek per artikel "));
}

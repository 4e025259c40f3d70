/*
 * Runs CollectieveRun from the shared client selection form and reports its progress in the status
 * bar. Run reads the invoice counter first and replaces it with the last number returned, if there
 * is one.
 */
#include "clients/layouts/afdfac4.h"

#include "clients/layouts/collectieverun.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/database.h"

#include <QApplication>
#include <QStatusBar>

TFormAfdrukkenFactuurCalvora* FormAfdrukkenFactuurCalvora = nullptr;

TFormAfdrukkenFactuurCalvora::TFormAfdrukkenFactuurCalvora(QWidget* parent)
    : TKlantSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormAfdrukkenFactuurCalvora"));
    setInstanceVariable(FormAfdrukkenFactuurCalvora);
    bouw(false, rix::ui::KeyFilter::DigitsAndDot);
}

QList<qint64> TFormAfdrukkenFactuurCalvora::Run(const rix::clients::layouts::KlantRunParameters& p)
{
    using namespace rix::clients::layouts;
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    LaatsteFactuurNummer = rix::invoicing::FaktuurTellers::Lees(db).laatsteFactuurNummer;
    CollectieveRun run(AlternatieveFaktuurLayout);
    run.opVoortgang = [this](double pct) {
        StatusBar->showMessage(historieVoortgangTekst(pct));
        // Repaints the status bar during the run while holding back clicks and keys, so the user
        // cannot start a second run halfway.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    run.opKlaar = [this] { StatusBar->showMessage(historieKlaarTekst()); };
    const QList<qint64> nummers = KlantRun(db, p, run);
    // An empty list leaves the counter read before the run in place.
    if (!nummers.isEmpty())
        LaatsteFactuurNummer = nummers.last();
    return nummers;
}

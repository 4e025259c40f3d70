/*
 * Connects the shared client selection form to the Wexholt run. The constructor builds the form
 * and passes the global pointer to setInstanceVariable; Run converts the form's parameters and
 * gives them, with a fresh run object, to KlantRun.
 */
#include "clients/layouts/afdfacwx.h"

#include "clients/layouts/wexholtklantrun.h"
#include "data/hoofddm.h"
#include "platform/db/database.h"

#include <QStatusBar>

TFormAfdrukkenFactuurWexholt* FormAfdrukkenFactuurWexholt = nullptr;

TFormAfdrukkenFactuurWexholt::TFormAfdrukkenFactuurWexholt(QWidget* parent)
    : TKlantSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormAfdrukkenFactuurWexholt"));
    setInstanceVariable(FormAfdrukkenFactuurWexholt);
    bouw(false, rix::ui::KeyFilter::DigitsAndDot);
    // This run shows nothing in the status bar.
    StatusBar->hide();
}

QList<qint64> TFormAfdrukkenFactuurWexholt::Run(const rix::clients::layouts::KlantRunParameters& p)
{
    using namespace rix::clients::layouts;
    WexholtKlantRun run;
    return KlantRun(*Hoofddatamodule->RixDatabase, wexholtParameters(p), run);
}

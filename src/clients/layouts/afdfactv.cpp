/*
 * Runs the variant-7 invoice run from the shared client selection form. The constructor builds the
 * inherited controls and then adjusts them; Run passes two checks before it reads the invoice
 * counter and starts the run.
 */
#include "clients/layouts/afdfactv.h"

#include "clients/layouts/onwfactv_regels.h"
#include "clients/layouts/tarvklantrun.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/database.h"
#include "platform/sys/clock.h"
#include "platform/ui/messages.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QStatusBar>

TFormAfdrukkenFactuurTarv* FormAfdrukkenFactuurTarv = nullptr;

TFormAfdrukkenFactuurTarv::TFormAfdrukkenFactuurTarv(QWidget* parent) : TKlantSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormAfdrukkenFactuurTarv"));
    setInstanceVariable(FormAfdrukkenFactuurTarv);
    // Closed through "Afsluiten" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Must come before the lines below, which use the controls of the built form.
    bouw(false, rix::ui::KeyFilter::DigitsAndDot);
    PeriodeEdit->setText(QString::number(rix::sys::Clock::today().month()));
    // "Orders t/m" has no effect in this run.
    if (auto* rijen = qobject_cast<QFormLayout*>(Panel1->layout()))
        rijen->setRowVisible(MaskEdit1, false);
    StatusBar->hide();
}

QList<qint64> TFormAfdrukkenFactuurTarv::Run(const rix::clients::layouts::KlantRunParameters& p)
{
    using namespace rix::clients::layouts;
    // Surrounding spaces are ignored, so " 7 " passes too. Another code ends silently with an
    // empty list and leaves LaatsteFactuurNummer as it was.
    if (VariantKode.trimmed() != QLatin1String("7"))
        return {};
    // A non-empty text is the reason for refusal; it is shown before anything is read from the
    // database.
    const QString weigering = TarvBoeking::weigering(p);
    if (!weigering.isEmpty()) {
        rix::ui::MessageDlg(weigering, rix::ui::MsgType::Warning);
        return {};
    }
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    LaatsteFactuurNummer = rix::invoicing::FaktuurTellers::Lees(db).laatsteFactuurNummer;
    TarvKlantRun run;
    const QList<qint64> nummers = KlantRun(db, tarvParameters(p), run);
    if (!nummers.isEmpty())
        LaatsteFactuurNummer = nummers.last();
    return nummers;
}

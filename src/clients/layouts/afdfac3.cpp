/*
 * Runs the Nobrand invoice run from the shared client selection form. The constructor adapts the
 * inherited controls; Run keeps the last invoice number and shows a progress window while the run
 * reports progress.
 */
#include "clients/layouts/afdfac3.h"

#include "clients/layouts/nobrandklantrun.h"
#include "data/hoofddm.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <memory>

TFormAfdrukkenFactuurNobrand* FormAfdrukkenFactuurNobrand = nullptr;

namespace
{

// These edits refuse every key but the digits, backspace included.
class GeenBackspace : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true stops the key press before the edit sees it; all other events pass.
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace;
    }
};

} // namespace

TFormAfdrukkenFactuurNobrand::TFormAfdrukkenFactuurNobrand(QWidget* parent)
    : TKlantSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormAfdrukkenFactuurNobrand"));
    setInstanceVariable(FormAfdrukkenFactuurNobrand);
    bouw(true, rix::ui::KeyFilter::Digits);
    // The edits must exist, so this follows bouw. Each filter is owned by its edit.
    for (QLineEdit* e : {Edit1, Edit5})
        e->installEventFilter(new GeenBackspace(e));
    // The history move shows its own window.
    StatusBar->hide();
}

QList<qint64> TFormAfdrukkenFactuurNobrand::Run(const rix::clients::layouts::KlantRunParameters& p)
{
    using namespace rix::clients::layouts;
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    LaatsteFactuurNummer = rix::invoicing::FaktuurTellers::Lees(db).laatsteFactuurNummer;
    std::unique_ptr<TProgresform> venster;
    NobrandKlantRun run;
    // The window is made at the first progress report, so a run without one shows nothing. It
    // disappears when Run returns or throws, as venster owns it.
    run.opVoortgang = [&venster](double percentage, int regels) {
        if (!venster) {
            venster = std::make_unique<TProgresform>();
            venster->show();
        }
        venster->Zet(percentage, regels, regels);
    };
    const QList<qint64> nummers = KlantRun(db, p, run);
    if (!nummers.isEmpty())
        LaatsteFactuurNummer = nummers.last();
    return nummers;
}

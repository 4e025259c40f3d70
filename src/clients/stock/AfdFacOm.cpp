/*
 * Starts the Ormvale invoice run from the client selection form. Run copies the form's parameters,
 * adds a progress callback and calls the two-argument OrmvaleFactuurRun. That overload completes
 * the company data and hands over to the full run with the on-screen questions.
 */
#include "clients/stock/AfdFacOm.h"

#include "clients/stock/AfdFacOm_regels.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/database.h"

#include <QStatusBar>
#include <memory>

TFormAfdrukkenFactuurOrmvale* FormAfdrukkenFactuurOrmvale = nullptr;

TFormAfdrukkenFactuurOrmvale::TFormAfdrukkenFactuurOrmvale(QWidget* parent)
    : TKlantSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormAfdrukkenFactuurOrmvale"));
    setInstanceVariable(FormAfdrukkenFactuurOrmvale);
    bouw(false, rix::ui::KeyFilter::DigitsAndDot);
    // This run shows nothing in the status bar.
    StatusBar->hide();
}

QList<qint64> TFormAfdrukkenFactuurOrmvale::Run(const rix::clients::layouts::KlantRunParameters& p)
{
    rix::clients::stock::OrmvaleFactuurParameters q;
    // Just the base part is assigned; the fields OrmvaleFactuurParameters adds keep their
    // defaults.
    static_cast<rix::clients::layouts::KlantRunParameters&>(q) = p;
    // The history move shows "Update historie" while it runs.
    std::unique_ptr<TProgresform> venster;
    // The window appears at the first report, so a run that reports nothing shows none. The
    // captured reference holds because the run returns before venster goes out of scope and
    // destroys the window.
    q.voortgang = [&venster](double percentage) {
        if (!venster) {
            venster = std::make_unique<TProgresform>();
            venster->show();
        }
        venster->Zet(percentage, 0, 0);
    };
    return rix::clients::stock::OrmvaleFactuurRun(*Hoofddatamodule->RixDatabase, q);
}

namespace rix::clients::stock
{

QList<qint64> OrmvaleFactuurRun(rix::db::Database& db, const OrmvaleFactuurParameters& p)
{
    OrmvaleFactuurParameters q = p;
    // Company data passed by the caller take precedence over a read from the database.
    if (!q.bedrijf)
        q.bedrijf = rix::clients::layouts::KlantBedrijf::Lees(*Hoofddatamodule->RixBedrijfDatabase,
                                                              BedrijfsNummer);
    return OrmvaleFactuurRun(db, q, rix::invoicing::SchermRunVragen());
}

} // namespace rix::clients::stock

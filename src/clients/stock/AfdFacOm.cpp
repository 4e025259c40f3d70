#include "clients/stock/AfdFacOm.h"

#include "clients/stock/AfdFacOm_regels.h"
#include "data/hoofddm.h"
#include "platform/db/database.h"

#include <QStatusBar>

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
    q.run = p;
    return rix::clients::stock::OrmvaleFactuurRun(*Hoofddatamodule->RixDatabase, q);
}

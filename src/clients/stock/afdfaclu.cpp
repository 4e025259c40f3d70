/*
 * Connects the invoice print form to the Lurvane run. The form's search button puts a chosen
 * invoice number in the edit, and Run turns the form's choices into the parameters of the
 * invoicing run. The two-argument LurvaneFactuurRun then adds the company data and the on-screen
 * questions before it calls the full run. Both need Hoofddatamodule to exist, as they take their
 * databases from it.
 */
#include "clients/stock/afdfaclu.h"

#include "clients/stock/afdfaclu_regels.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/database.h"

#include <QLineEdit>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

TFormAfdrukkenFactuurLurvane* FormAfdrukkenFactuurLurvane = nullptr;

TFormAfdrukkenFactuurLurvane::TFormAfdrukkenFactuurLurvane(QWidget* parent)
    : TKlantSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormAfdrukkenFactuurLurvane"));
    setInstanceVariable(FormAfdrukkenFactuurLurvane);
    // the captions of the stationery run carry no accelerators; the copy edits take "."
    bouw(false, rix::ui::KeyFilter::DigitsAndDot);
}

void TFormAfdrukkenFactuurLurvane::DebiteurZoekenSpeedButtonClick()
{
    QString result;
    // Status 3 and up is also what leesKopie selects, so an invoice found here can be read for a
    // copy. The GROUP BY shows orders with the same number, date and debtor as one row.
    ZoekenAlg(QStringLiteral("Zoeken factuur"), QStringLiteral("Rix"),
              QStringLiteral("Select FactuurNummer as Nummer, FactuurDatum as Datum, Debiteurnaam, "
                             "ZoekKodeDebiteur as Zoekveld From FacHfdLu.db Where status>=3 Group "
                             "By FactuurNummer, FactuurDatum, Debiteurnaam, ZoekKodeDebiteur Order "
                             "by FactuurDatum desc, FactuurNummer"),
              {},
              ZoekVelden{QStringLiteral("Zoekveld"), QStringLiteral("Debiteurnaam"),
                         QStringLiteral("Nummer")},
              QStringLiteral("Nummer"), QString(), ZoekVelden{QString(), QString(), QString()},
              {80, 80, 150, 80}, false, result);
    if (!result.isEmpty())
        Edit1->setText(result);
}

QList<qint64> TFormAfdrukkenFactuurLurvane::Run(const rix::clients::layouts::KlantRunParameters& k)
{
    // Copied field by field: a new choice on the form has no effect on the run until it is added
    // here. bedrijf stays unset and is filled in by LurvaneFactuurRun.
    rix::invoicing::FactuurRunParameters p;
    p.modus = k.modus;
    p.kopie = k.kopie;
    p.factuurDatum = k.factuurDatum;
    p.ordersTm = k.ordersTm;
    p.periode = k.periode;
    p.boekjaar = k.boekjaar;
    p.dagboek = k.dagboek;
    p.kopieNummer = k.kopieNummer;
    p.aantalKopien = k.aantalKopien;
    p.rapportGroep = k.rapportGroep;
    p.naarScherm = k.naarScherm;
    return rix::clients::stock::LurvaneFactuurRun(*Hoofddatamodule->RixDatabase, p);
}

namespace rix::clients::stock
{

QList<qint64> LurvaneFactuurRun(rix::db::Database& db,
                                const rix::invoicing::FactuurRunParameters& p)
{
    rix::invoicing::FactuurRunParameters q = p;
    // Company data given by the caller is kept. Without this step nieuwPlan would fall back on a
    // default FactuurBedrijf.
    if (!q.bedrijf)
        q.bedrijf = rix::invoicing::FactuurBedrijf::Lees(*Hoofddatamodule->RixBedrijfDatabase,
                                                         BedrijfsNummer, db);
    return LurvaneFactuurRun(db, q, rix::invoicing::SchermRunVragen());
}

} // namespace rix::clients::stock

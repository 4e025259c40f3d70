/*
 * Checks the company's accounts before a run and hands them, with the journal's settings, to the
 * object that plans and writes the period. magVerwerken() fills rekeningen_ and maakVerwerking()
 * passes it on, so the check has to come first: without it the run would get empty account
 * numbers. The bank, cash and giro form takes its tables, caption and help number from the
 * program-wide Algemeen names at the moment it is constructed.
 */
#include "processing/verwalg.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace rix::processing;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TVerwerkenAlgemeenForm* VerwerkenAlgemeenForm = nullptr;

TVerwerkenAfschriftForm::TVerwerkenAfschriftForm(const QString& caption, int helpContext,
                                                 AfschriftVerwerking::Instelling instelling,
                                                 QWidget* parent)
    : TVerwerkenBasisForm(caption, helpContext, instelling.tabellen, instelling.dagboekSoort(),
                          parent),
      instelling_(std::move(instelling))
{
}

bool TVerwerkenAfschriftForm::magVerwerken()
{
    try {
        // Read again at each check, so an account filled in since the last attempt counts without
        // reopening the form.
        rekeningen_ =
            Bedrijfsrekeningen::lees(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer);
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        return false;
    }
    const QString ontbreekt =
        AfschriftVerwerking::ontbrekendeRekeningen(instelling_.soort, rekeningen_);
    if (ontbreekt.isEmpty())
        return true;
    MessageDlg(ontbreekt, MsgType::Warning);
    return false;
}

std::unique_ptr<PeriodeVerwerking> TVerwerkenAfschriftForm::maakVerwerking(rix::db::Database& db)
{
    return std::make_unique<AfschriftVerwerking>(db, instelling_, rekeningen_);
}

namespace
{
rix::data::AlgemeenTabelSet gekozenTabelSet()
{
    return {AlgemeenHoofdPerDagboekTabel, AlgemeenHoofdTabel,
            AlgemeenRegelTabel,           AlgemeenBoekNaam,
            AlgemeenDagboekType,          0};
}
} // namespace

int TVerwerkenAlgemeenForm::helpContext(const QString& dagboekType)
{
    // An exact, case-sensitive match: "bank" would get 145, as any unknown type does.
    if (dagboekType == QLatin1String("Bank"))
        return 115;
    if (dagboekType == QLatin1String("Kas"))
        return 118;
    if (dagboekType == QLatin1String("Postbank"))
        return 116;
    return 145;
}

TVerwerkenAlgemeenForm::TVerwerkenAlgemeenForm(QWidget* parent)
    : TVerwerkenAfschriftForm(QStringLiteral("Verwerken ") + AlgemeenBoekNaam,
                              helpContext(AlgemeenDagboekType),
                              AfschriftVerwerking::algemeen(gekozenTabelSet()), parent)
{
    setObjectName(QStringLiteral("VerwerkenAlgemeenForm"));
    const rix::data::AlgemeenTabelSet set = gekozenTabelSet();
    // The base form is already built by now, so its button must be disabled by hand. exit() only
    // asks the event loop to stop and the constructor runs on, hence the return before
    // FormCreate().
    if (set.perDagboekTabel.isEmpty() || set.hoofdTabel.isEmpty() || set.regelTabel.isEmpty()) {
        // the menu did not choose a journal: nothing here can work
        MessageDlg(QStringLiteral("Onbekende fout opgetreden !\rApplicatie wordt afgebroken"),
                   MsgType::Error);
        VerwerkenSpeedButton->setEnabled(false);
        QCoreApplication::exit(1);
        return;
    }
    FormCreate();
}

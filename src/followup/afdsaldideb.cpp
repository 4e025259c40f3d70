/*
 * Lets the user pick a range of relation numbers, and whether only those with open items count,
 * and prints their balance list. One base form serves debtors and creditors; crediteuren_ decides
 * the texts, the query and the group title, while the two derived constructors add a window title
 * and help number. They call FormCreate last, because it fills in fields that the base constructor
 * has to make first. Printing runs from the typed range through SaldiLijst and SaldiLijstRapport
 * to Uitvoeren.
 */
#include "followup/afdsaldideb.h"

#include "data/hoofddm.h"
#include "followup/afdsaldideb_regels.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

TAfdSaldiDebForm* AfdSaldiDebForm = nullptr;
TAfdSaldiCredForm* AfdSaldiCredForm = nullptr;

using namespace rix::followup;

TAfdSaldiForm::TAfdSaldiForm(bool crediteuren, QWidget* parent)
    : TAfdRelatieSelectieForm(crediteuren, parent)
{
    RelatieVelden();
    JaNeeComboBox = new QComboBox(this);
    JaNeeComboBox->setObjectName(QStringLiteral("JaNeeComboBox"));
    JaNeeComboBox->addItems({QStringLiteral("J"), QStringLiteral("N")});
    OptieLayout->addWidget(
        new QLabel(crediteuren ? QStringLiteral("Alleen crediteuren met openstaande posten?")
                               : QStringLiteral("Alleen debiteuren met openstaande posten?"),
                   this));
    OptieLayout->addWidget(JaNeeComboBox);
}

void TAfdSaldiForm::FormCreate()
{
    EersteEnLaatste();
    // Index 0 is "J", so a new form starts with only the relations that have open items.
    JaNeeComboBox->setCurrentIndex(0);
}

void TAfdSaldiForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    SaldiSelectie s;
    s.crediteuren = crediteuren_;
    s.alleenMetPosten = JaNeeComboBox->currentText() == QLatin1String("J");
    LijstBereik bereik;
    // Kept apart from the range itself: when it is false the query is skipped, yet the report is
    // still built and handed to Uitvoeren, with an empty list.
    const bool geldig = LeesBereik(bereik);
    s.vanafNummer = bereik.vanafNummer;
    s.totenmetNummer = bereik.totenmetNummer;
    // A bound that is no whole number selects nothing.
    const QList<SaldiRelatie> relaties =
        geldig ? SaldiLijst(*Hoofddatamodule->RixDatabase, s) : QList<SaldiRelatie>();
    // Only a notice, and only for creditors: the printing goes on after it.
    if (crediteuren_ && Hoofddatamodule->BedrijfsKonstantenTabel->Active())
        rix::ui::MessageDlg(BedrijfsTabelOpenTekst, rix::ui::MsgType::Plain);
    Uitvoeren(SaldiLijstRapport(relaties, crediteuren_, rix::dialogs::BedrijfKop(),
                                rix::sys::Clock::today()),
              rix::dialogs::FinancieleGroep,
              crediteuren_ ? QStringLiteral("Crediteuren saldilijst")
                           : QStringLiteral("Debiteuren saldilijst"));
}

TAfdSaldiDebForm::TAfdSaldiDebForm(QWidget* parent) : TAfdSaldiForm(false, parent)
{
    setWindowTitle(QStringLiteral("Afdrukken saldilijst debiteuren"));
    setProperty("helpContext", 97);
    FormCreate();
}

TAfdSaldiCredForm::TAfdSaldiCredForm(QWidget* parent) : TAfdSaldiForm(true, parent)
{
    setWindowTitle(QStringLiteral("Afdrukken saldilijst crediteuren"));
    setProperty("helpContext", 96);
    FormCreate();
}

/*
 * Lets the user enter a daybook and three ledger accounts, then previews or prints two overviews
 * of the Corvix files and processes them after a confirmation. Both buttons first check the edits
 * and then read the files again into the work tables; only the print button goes on to the refusal
 * check, the question and the processing. Those later steps work from the tables that Overzichten
 * filled, so it has to come first. The edits start from the global import settings and are written
 * to the ini file on closing.
 */
#include "clients/layouts/inlcorvx.h"

#include "clients/layouts/inlcorvx_regels.h"
#include "clients/layouts/onwinldb.h"
#include "clients/layouts/onwinlfk.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/afdruklijst.h"
#include "platform/report/output.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInlezenCorvixForm* InlezenCorvixForm = nullptr;

using namespace rix::clients::layouts;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

// Builds the edits and buttons in code and connects them. FormCreate comes last because it writes
// into edits that must exist by then.
TInlezenCorvixForm::TInlezenCorvixForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("InlezenCorvixForm"));
    setWindowTitle(QStringLiteral("Inlezen Corvix"));
    setInstanceVariable(InlezenCorvixForm);

    auto* hoofd = new QVBoxLayout(this);
    auto* velden = new QGridLayout;
    hoofd->addLayout(velden);
    int rij = 0;
    // Adds one labelled edit on the next grid row. It captures rij by reference, so the order of
    // the calls below is the order on screen.
    const auto veld = [&](const char* naam, const QString& label) {
        auto* e = rix::ui::named(new QLineEdit(this), naam);
        // Eight digits keep the daybook number within an int when Verwerken converts it: 99999999
        // is below 2147483647.
        e->setMaxLength(8);
        // digits and backspace only
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Digits);
        auto* l = new QLabel(label, this);
        l->setBuddy(e);
        velden->addWidget(l, rij, 0);
        velden->addWidget(e, rij, 1);
        ++rij;
        return e;
    };
    DagboekEdit = veld("DagboekEdit", QStringLiteral("Dagboek"));
    RekNrDebEdit = veld("RekNrDebEdit", QStringLiteral("Reknr. Deb."));
    RekNrBtwLEdit = veld("RekNrBtwLEdit", QStringLiteral("Reknr. Btw-laag"));
    RekNrBtwHEdit = veld("RekNrBtwHEdit", QStringLiteral("Reknr. Btw-hoog"));

    auto* knoppen = new QHBoxLayout;
    hoofd->addLayout(knoppen);
    const auto knop = [&](const char* naam, const QString& tekst) {
        auto* b = rix::ui::named(new QPushButton(tekst, this), naam);
        // In a dialog Qt would otherwise let Enter in an edit press one of these buttons.
        b->setAutoDefault(false);
        knoppen->addWidget(b);
        return b;
    };
    ConceptBitBtn = knop("ConceptBitBtn", QStringLiteral("&Concept"));
    PrintenBitBtn = knop("PrintenBitBtn", QStringLiteral("&Printer"));
    CloseBitBtn = knop("CloseBitBtn", QStringLiteral("&Afsluiten"));
    connect(ConceptBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(ConceptBitBtn, [this] { ConceptBitBtnClick(); }); });
    connect(PrintenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(PrintenBitBtn, [this] { PrintenBitBtnClick(); }); });
    connect(CloseBitBtn, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

void TInlezenCorvixForm::FormCreate()
{
    DagboekEdit->setText(ImportDagboek);
    RekNrDebEdit->setText(ImportRekeningDebiteuren);
    RekNrBtwLEdit->setText(ImportRekeningBtwLaag);
    RekNrBtwHEdit->setText(ImportRekeningBtwHoog);
}

bool TInlezenCorvixForm::EditsIngevuld()
{
    // Checked in the order of the form, so the user is led from the first empty edit to the next.
    const std::pair<QLineEdit*, const char*> checks[] = {
        {DagboekEdit, "Vul eerst een dagboekkode in!"},
        {RekNrDebEdit, "Vul eerst een rekeningnummer debiteuren in!"},
        {RekNrBtwLEdit, "Vul eerst een rekeningnummer Btw-laag in!"},
        {RekNrBtwHEdit, "Vul eerst een rekeningnummer Btw-hoog in!"},
    };
    for (const auto& [edit, melding] : checks)
        if (edit->text().isEmpty()) {
            MessageDlg(QString::fromUtf8(melding), MsgType::Warning);
            edit->setFocus();
            return false;
        }
    return true;
}

// An overview without pages is skipped and counts as gone out, so files without invoices do not
// block the steps after it. A read error is not caught here and ends the whole action before any
// overview is made.
bool TInlezenCorvixForm::Overzichten(bool scherm)
{
    auto& db = *Hoofddatamodule->RixDatabase;
    {
        // The inner block limits the hourglass to the reading; it is gone before an overview is
        // shown or printed.
        rix::ui::HourGlass wacht;
        InlezenCorvix(db, CorvixMap());
    }
    const QString bedrijf = TAfdrukkenLijstForm::BedrijfsNaam();
    const QString groep = QStringLiteral("Faktuurregister");
    // an overview that did not go out is no ground for processing: the next is not printed
    const auto debiteuren = TDebiteurenMutatiesQuickReport(db).maak(bedrijf);
    if (!debiteuren.pages.empty() &&
        rix::report::output(debiteuren, groep, QStringLiteral("Debiteuren mutaties vanuit Corvix"),
                            scherm, this) != rix::report::PrintResult::Printed)
        return false;
    const auto facturen = TFakturenCorvixQuickReport(db).maak(bedrijf);
    return facturen.pages.empty() ||
           rix::report::output(facturen, groep, QStringLiteral("Facturen vanuit Corvix"), scherm,
                               this) == rix::report::PrintResult::Printed;
}

void TInlezenCorvixForm::ConceptBitBtnClick()
{
    if (!EditsIngevuld())
        return;
    rix::ui::BusyButtons bezig({ConceptBitBtn, PrintenBitBtn});
    // The result is not needed: a preview never leads to processing.
    Overzichten(true);
}

void TInlezenCorvixForm::PrintenBitBtnClick()
{
    if (!EditsIngevuld())
        return;
    // Lives until the end of the method, so the buttons are also covered during the question and
    // the processing.
    rix::ui::BusyButtons bezig({ConceptBitBtn, PrintenBitBtn});
    if (!Overzichten(false))
        return;
    // refused before the question: nothing of these files can be processed
    if (const QStringList redenen = CorvixWeigeringen(*Hoofddatamodule->RixDatabase);
        !redenen.isEmpty()) {
        // The same text a refusal inside VerwerkCorvix gives, as both come from
        // CorvixGeweigerd::tekst.
        MessageDlg(CorvixGeweigerd::tekst(redenen), MsgType::Warning);
        return;
    }
    if (MessageDlg(QStringLiteral("Verwerken?"), MsgType::Confirmation, rix::ui::Buttons::YesNo) ==
        rix::ui::Button::Yes)
        Verwerken();
}

// Hands the accounts to VerwerkCorvix and turns each failure into a message. The accounts stay
// text; only the daybook becomes a number.
void TInlezenCorvixForm::Verwerken()
{
    const CorvixRekeningen rekeningen{rix::sys::strToInt(DagboekEdit->text()), RekNrDebEdit->text(),
                                      RekNrBtwLEdit->text(), RekNrBtwHEdit->text()};
    // one transaction: a refusal or a failure leaves everything as it was
    try {
        rix::ui::HourGlass wacht;
        // Can still refuse after the check in PrintenBitBtnClick, because it repeats that check on
        // the data of this moment.
        VerwerkCorvix(*Hoofddatamodule->RixDatabase, rekeningen);
    } catch (const CorvixGeweigerd& e) {
        MessageDlg(e.melding(), MsgType::Warning);
    } catch (...) {
        MessageDlg(rix::ui::exceptionText(std::current_exception()) +
                       QStringLiteral("\rEr is niets verwerkt."),
                   MsgType::Error);
    }
}

// Saves the four edits on closing, whether or not anything was processed. They go into the section
// in which CorvixMap looks for the folder.
void TInlezenCorvixForm::FormClose(rix::ui::CloseAction& action)
{
    // the ini file only: the settings in memory keep their start-up values
    rix::sys::IniFile ini(rix::sys::Paths::iniFile(QStringLiteral("Rix.ini")));
    const QString sectie = QStringLiteral("Key");
    ini.writeString(sectie, QStringLiteral("DAGBOEK"), DagboekEdit->text());
    ini.writeString(sectie, QStringLiteral("REKNRDEB"), RekNrDebEdit->text());
    ini.writeString(sectie, QStringLiteral("REKNRBTWL"), RekNrBtwLEdit->text());
    ini.writeString(sectie, QStringLiteral("REKNRBTWH"), RekNrBtwHEdit->text());
    rix::ui::Form::FormClose(action);
}

/*
 * Collects the input for the year-end run, has it checked and starts the run with a progress bar.
 * The form offers two choices: everything to zero, or forming balance accounts, for which an extra
 * group of fields appears. Typing an account number or journal code looks up its description at
 * once, and the search dialogs feed those same edits. StartBitBtnClick gathers the texts in an
 * EindeJaarInvoer, lets controleerInvoer judge them, and then converts them into the
 * EindeJaarOpdracht that eindejaarsRun receives.
 */
#include "processing/eindjaar.h"

#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "dialogs/zknalg.h"
#include "platform/db/errors.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "processing/eindjaar_regels.h"
#include "processing/verwbasis.h"
#include "processing/verwbasis_regels.h"
#include "processing/zkneindj.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using namespace rix::processing;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

TEindeJaarsProgrammaForm* EindeJaarsProgrammaForm = nullptr;

namespace
{
// Makes a named edit for numbers. The length limit also cuts text set from code, so defaults must
// fit: "9999" in the four places of PeriodeEdit, "01" in the two of BalansPeriodeEdit.
QLineEdit* invoer(QWidget* ouder, const char* naam, int lengte)
{
    auto* e = named(new QLineEdit(ouder), naam);
    e->setMaxLength(lengte);
    rix::ui::setKeyFilter(e, rix::ui::KeyFilter::DigitsAndDot);
    return e;
}

// Makes a named edit that shows a looked-up description; without a focus policy the Tab key passes
// over it.
QLineEdit* alleenLezen(QWidget* ouder, const char* naam)
{
    auto* e = named(new QLineEdit(ouder), naam);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

// Builds the widgets first, then the layouts and connections. FormCreate has to come last because
// it writes to the edits and hides the balance group.
TEindeJaarsProgrammaForm::TEindeJaarsProgrammaForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("EindeJaarsProgrammaForm"));
    setWindowTitle(QStringLiteral("Eindejaars programma"));
    setProperty("HelpContext", 46);
    setInstanceVariable(EindeJaarsProgrammaForm);
    setCloseBox(false);

    JaarEdit = invoer(this, "JaarEdit", 4);
    PeriodeEdit = invoer(this, "PeriodeEdit", 4);
    AllesOpNulRadioButton =
        named(new QRadioButton(QStringLiteral("Alles op nul"), this), "AllesOpNulRadioButton");
    BalansRadioButton = named(new QRadioButton(QStringLiteral("Balansrekeningen formeren"), this),
                              "BalansRadioButton");
    auto* boven = new QGridLayout;
    boven->addWidget(new QLabel(QStringLiteral("t /m jaar"), this), 0, 0);
    boven->addWidget(JaarEdit, 0, 1);
    boven->addWidget(new QLabel(QStringLiteral("t /m periode"), this), 1, 0);
    boven->addWidget(PeriodeEdit, 1, 1);
    boven->addWidget(AllesOpNulRadioButton, 0, 2);
    boven->addWidget(BalansRadioButton, 1, 2);

    BalansGroupBox =
        named(new QGroupBox(QStringLiteral("Balans formeren"), this), "BalansGroupBox");
    auto* g = new QGridLayout(BalansGroupBox);
    RekeningnummerEdit = invoer(BalansGroupBox, "RekeningnummerEdit", 8);
    SpeedButton1 = named(new QToolButton(BalansGroupBox), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    RekeningOmschrijvingEdit = alleenLezen(BalansGroupBox, "RekeningOmschrijvingEdit");
    BalansjaarEdit = invoer(BalansGroupBox, "BalansjaarEdit", 4);
    BalansPeriodeEdit = invoer(BalansGroupBox, "BalansPeriodeEdit", 2);
    // Not made with invoer, whose key filter is for digits and dots: a date also needs "-", so
    // FormKeyPress guards this edit. Ten characters hold dd-mm-yyyy.
    DatumEdit = named(new QLineEdit(BalansGroupBox), "DatumEdit");
    DatumEdit->setMaxLength(10);
    rix::ui::onExit(DatumEdit, [this] { DatumEditExit(); });
    DagboekkodeEdit = invoer(BalansGroupBox, "DagboekkodeEdit", 4);
    ZoekDagBoekSpeedButton = named(new QToolButton(BalansGroupBox), "ZoekDagBoekSpeedButton");
    ZoekDagBoekSpeedButton->setText(QStringLiteral("..."));
    DagboekOmschrijvingEdit = alleenLezen(BalansGroupBox, "DagboekOmschrijvingEdit");
    g->addWidget(new QLabel(QStringLiteral("Rekeningnummer"), BalansGroupBox), 0, 0);
    g->addWidget(RekeningnummerEdit, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(RekeningOmschrijvingEdit, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Balansjaar"), BalansGroupBox), 1, 0);
    g->addWidget(BalansjaarEdit, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Periode"), BalansGroupBox), 2, 0);
    g->addWidget(BalansPeriodeEdit, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Datum"), BalansGroupBox), 3, 0);
    g->addWidget(DatumEdit, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Dagboekkode "), BalansGroupBox), 4, 0);
    g->addWidget(DagboekkodeEdit, 4, 1);
    g->addWidget(ZoekDagBoekSpeedButton, 4, 2);
    g->addWidget(DagboekOmschrijvingEdit, 4, 3);

    StartBitBtn = named(new QPushButton(QStringLiteral("Start"), this), "StartBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    auto* knoppenRij = new QHBoxLayout;
    knoppenRij->addStretch();
    knoppenRij->addWidget(StartBitBtn);
    knoppenRij->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boven);
    layout->addWidget(BalansGroupBox);
    layout->addLayout(knoppenRij);
    layout->addWidget(ProgressBar1);

    connect(AllesOpNulRadioButton, &QRadioButton::clicked, this,
            [this] { AllesOpNulRadioButtonClick(); });
    connect(BalansRadioButton, &QRadioButton::clicked, this, [this] { BalansRadioButtonClick(); });
    // textChanged also fires when code sets the text, so a number chosen in a search dialog gets
    // its description without a further call.
    connect(RekeningnummerEdit, &QLineEdit::textChanged, this,
            [this] { RekeningnummerEditChange(); });
    connect(DagboekkodeEdit, &QLineEdit::textChanged, this, [this] { DagboekkodeEditChange(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ZoekDagBoekSpeedButton, &QToolButton::clicked, this,
            [this] { ZoekDagBoekSpeedButtonClick(); });
    connect(StartBitBtn, &QPushButton::clicked, this, [this] { StartBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

void TEindeJaarsProgrammaForm::FormCreate()
{
    // The year before the current one is proposed: a form opened in 2025 shows 2024.
    JaarEdit->setText(QString::number(rix::sys::Clock::today().year() - 1));
    PeriodeEdit->setText(QStringLiteral("9999"));
    BalansPeriodeEdit->setText(QStringLiteral("01"));
    AllesOpNulRadioButton->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to hide the balance
    // group.
    AllesOpNulRadioButtonClick();
}

void TEindeJaarsProgrammaForm::AllesOpNulRadioButtonClick()
{
    // The hidden edits keep their texts; StartBitBtnClick copies them into the order just when the
    // balance choice is checked.
    BalansGroupBox->setVisible(false);
}

void TEindeJaarsProgrammaForm::BalansRadioButtonClick()
{
    BalansGroupBox->setVisible(true);
    // The year edit decides whether the defaults are filled in. Switching back and forth therefore
    // keeps what the user typed, but clearing the year and clicking again replaces the date as
    // well.
    if (BalansjaarEdit->text().isEmpty()) {
        const QDate vandaag = rix::sys::Clock::today();
        BalansjaarEdit->setText(QString::number(vandaag.year()));
        DatumEdit->setText(rix::sys::dateToStr(vandaag));
    }
}

void TEindeJaarsProgrammaForm::RekeningnummerEditChange()
{
    // Runs at each change of the text, so the lookup also sees half-typed numbers.
    RekeningOmschrijvingEdit->setText(
        rix::data::RekeningOmschrijving(*Hoofddatamodule->RixDatabase, RekeningnummerEdit->text()));
}

void TEindeJaarsProgrammaForm::DagboekkodeEditChange()
{
    QString omschrijving;
    // Cleared before the lookup, so that text that is no number, or a code without a row in
    // dagbkn, leaves no value from the previous journal behind.
    boeksoort_.clear();
    if (const auto kode = rix::sys::tryStrToInt(DagboekkodeEdit->text())) {
        Opdracht q(*Hoofddatamodule->RixDatabase,
                   QStringLiteral("SELECT Omschrijving, Afkorting FROM %1 WHERE Kode = ?")
                       .arg(tabel(QStringLiteral("dagbkn"))));
        rix::db::Statement& r = q.voerUit({*kode});
        if (r.next()) {
            omschrijving = r.value(0).toString();
            // The journal's Afkorting is kept here because StartBitBtnClick later passes it on as
            // the boeksoort of the order; it is not shown on the form.
            boeksoort_ = r.value(1).toString();
        }
    }
    DagboekOmschrijvingEdit->setText(omschrijving);
}

void TEindeJaarsProgrammaForm::SpeedButton1Click()
{
    auto* zoek = new TEindeJaarsProgrammaZoekenGrootboekrekeningForm(this);
    // The guard turns null if the dialog is destroyed while it runs modally; zoek itself would
    // then dangle and must be neither read nor deleted.
    QPointer<TEindeJaarsProgrammaZoekenGrootboekrekeningForm> guard(zoek);
    rix::ui::execModal(zoek);
    if (!guard)
        return;
    // An empty number means nothing was chosen, and the edit keeps its text.
    if (!zoek->Rekeningnummer.isEmpty())
        RekeningnummerEdit->setText(zoek->Rekeningnummer);
    delete zoek;
}

void TEindeJaarsProgrammaForm::ZoekDagBoekSpeedButtonClick()
{
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken dagboeken"), QStringLiteral("Rix"),
              QStringLiteral("Select Kode , Omschrijving From dagbkn.DB"), {},
              ZoekVelden{QStringLiteral("Kode"), QStringLiteral("Omschrijving")},
              QStringLiteral("Kode"), DagboekkodeEdit->text(), ZoekVelden{QString(), QString()},
              {80, 250}, false, result);
    // result starts empty, so it is still empty if the search delivers nothing; the typed code
    // then stays as it was.
    if (result.isEmpty())
        return;
    DagboekkodeEdit->setText(result);
    DagboekkodeEdit->setFocus();
}

bool TEindeJaarsProgrammaForm::DatumEditExit()
{
    const QString tekst = DatumEdit->text().trimmed();
    // An empty date passes here, so the user can leave the field and fill it in later;
    // controleerInvoer gets the text at the start of the run.
    if (tekst.isEmpty() || rix::sys::tryStrToDate(tekst))
        return true;
    MessageDlg(QStringLiteral("Geef een geldige datum op! Vb.dd-mm-yyyy"), MsgType::Warning);
    // Puts the user back in the field after the message. The returned bool is for direct callers,
    // as the exit handler in the constructor ignores it.
    DatumEdit->setFocus();
    return false;
}

void TEindeJaarsProgrammaForm::FormKeyPress(QObject* sender, QChar& key)
{
    // the date: digits, "-", the full stop and backspace
    if (sender == DatumEdit && key != u'\b' && !key.isDigit() && key != u'-' && key != u'.')
        key = QChar();
}

void TEindeJaarsProgrammaForm::knoppen(bool aan)
{
    StartBitBtn->setEnabled(aan);
    AfsluitenBitBtn->setEnabled(aan);
}

// Goes through fixed steps: empty the work table, offer a backup, check that the accounts are
// classified, check the input, run. The checks come before eindejaarsRun, so a refusal there ends
// the click without starting it.
void TEindeJaarsProgrammaForm::StartBitBtnClick()
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    try {
        // Comes before the buttons are disabled, so the abort path has nothing to restore.
        leegWerktabel(db);
    } catch (const rix::db::DatabaseError&) {
        MessageDlg(QStringLiteral("Programma wordt afgebroken!"), MsgType::Error);
        close();
        return;
    }
    // The buttons stay off during the questions and the run; both returns below switch them on
    // again first.
    knoppen(false);
    // BackupMaken() yields something callable, and the second pair of parentheses calls it with
    // this form. Answering no simply continues.
    if (MessageDlg(QStringLiteral("Wilt u nog een backup maken ?"), MsgType::Information,
                   Buttons::YesNo) == Button::Yes)
        TVerwerkenBasisForm::BackupMaken()(this);
    // Unlike wrong input, this closes the form, since nothing typed here can mend it.
    if (!rekeningenGeclassificeerd(db)) {
        MessageDlg(nietGeclassificeerdMelding(), MsgType::Error);
        knoppen(true);
        close();
        return;
    }

    EindeJaarInvoer invoer;
    invoer.jaar = JaarEdit->text();
    invoer.periode = PeriodeEdit->text();
    invoer.balansFormeren = BalansRadioButton->isChecked();
    invoer.rekeningnummer = RekeningnummerEdit->text();
    invoer.rekeningOmschrijving = RekeningOmschrijvingEdit->text();
    invoer.balansjaar = BalansjaarEdit->text();
    invoer.balansperiode = BalansPeriodeEdit->text();
    invoer.datum = DatumEdit->text();
    invoer.dagboekkode = DagboekkodeEdit->text();
    if (const auto w = controleerInvoer(invoer)) {
        MessageDlg(w->melding, MsgType::Warning);
        // w->veld is used as an index, 0 for JaarEdit up to 6 for DagboekkodeEdit. The order must
        // keep matching the field numbers controleerInvoer hands out, or the focus lands on the
        // wrong edit.
        QLineEdit* const velden[] = {JaarEdit,       PeriodeEdit,       RekeningnummerEdit,
                                     BalansjaarEdit, BalansPeriodeEdit, DatumEdit,
                                     DagboekkodeEdit};
        velden[w->veld]->setFocus();
        knoppen(true);
        return;
    }

    EindeJaarOpdracht o;
    // Text that does not parse becomes 0, because value_or supplies the fallback; the input check
    // above has already had its say on these texts.
    o.jaar = rix::sys::tryStrToInt(invoer.jaar.trimmed()).value_or(0);
    o.periode = rix::sys::tryStrToInt(invoer.periode.trimmed()).value_or(0);
    o.balansFormeren = invoer.balansFormeren;
    // Without this choice the balance fields of the order keep their initial values, whatever the
    // hidden edits contain.
    if (o.balansFormeren) {
        o.resultaatrekening = invoer.rekeningnummer;
        o.balansjaar = rix::sys::tryStrToInt(invoer.balansjaar.trimmed()).value_or(0);
        o.balansperiode = rix::sys::tryStrToInt(invoer.balansperiode.trimmed()).value_or(0);
        o.datum = rix::sys::tryStrToDate(invoer.datum.trimmed()).value_or(QDate());
        o.dagboekkode = rix::sys::tryStrToInt(invoer.dagboekkode.trimmed()).value_or(0);
        // Belongs to the code now in DagboekkodeEdit, since DagboekkodeEditChange refreshes it at
        // each change of that text.
        o.boeksoort = boeksoort_;
    }
    // Carries the error out of the block, so that the message appears after the hourglass object
    // is gone and the buttons are back on.
    QString fout;
    {
        rix::ui::HourGlass wacht;
        try {
            eindejaarsRun(db, o, [this](int totaal, int gedaan) {
                // The total comes along with each report, so the range is set again before the
                // value: 50 of 200 shows a quarter.
                ProgressBar1->setRange(0, totaal);
                ProgressBar1->setValue(gedaan);
                // Lets the bar repaint during the run while clicks and keys are held back, so the
                // user cannot act on the form halfway.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const VerwerkFout& e) {
            fout = e.melding();
        }
    }
    knoppen(true);
    if (!fout.isEmpty())
        MessageDlg(fout, MsgType::Error);
}

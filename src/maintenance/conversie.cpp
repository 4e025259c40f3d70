/*
 * Drives the conversion of ASCII files from its window. The constructor builds the controls and
 * settles the source folder in the global BronDirectory, which the three handlers share.
 * Button1Click checks that folder and the company's connection, asks first if target tables
 * already hold rows, and then lets a Conversie object do the work. That object reports back
 * through two callbacks, which fill the two edit boxes, the progress bar and the memo while the
 * run goes on. Logopslaan1Click later writes the memo's text to a file, so the memo is the one
 * place where the window keeps the results.
 */
#include "maintenance/conversie.h"

#include "data/hoofddm.h"
#include "maintenance/conversie_regels.h"
#include "maintenance/logregel.h"
#include "maintenance/zknbron.h"
#include "platform/db/errors.h"
#include "platform/sys/clock.h"
#include "platform/sys/shared.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;
using namespace rix::maintenance;

QString BronDirectory;
TConversieForm* ConversieForm = nullptr;

TConversieForm::TConversieForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("ConversieForm"));
    setWindowTitle(QStringLiteral("Conversie van ASCII naar RIX"));
    setInstanceVariable(ConversieForm);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* menu = new QMenuBar(this);
    auto* bestand = menu->addMenu(QStringLiteral("Bestand"));
    Logopslaan1 = named(bestand->addAction(QStringLiteral("Log opslaan")), "Logopslaan1");
    Converteren1 = named(bestand->addAction(QStringLiteral("Converteren")), "Converteren1");
    Afsluiten1 = named(bestand->addAction(QStringLiteral("Afsluiten")), "Afsluiten1");
    auto* instellingen = menu->addMenu(QStringLiteral("Instellingen"));
    Bron1 = named(instellingen->addAction(QStringLiteral("Bron")), "Bron1");

    Button1 = named(new QPushButton(QStringLiteral("Converteren"), this), "Button1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit2 = named(new QLineEdit(this), "Edit2");
    for (QLineEdit* e : {Edit1, Edit2})
        e->setReadOnly(true);
    ConversieMemo = named(new QPlainTextEdit(this), "ConversieMemo");
    ConversieMemo->setReadOnly(true);
    ConversieMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ConversieMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ConversieMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ConversieMemo->setMinimumSize(760, 300); // the result lines are long
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    // Percentages: Button1Click sets 0 to 90 while the kinds are read and 100 after a run that was
    // stored.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("ASCII bestand"), this), 0, 0);
    raster->addWidget(Edit1, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("RIX tabel"), this), 1, 0);
    raster->addWidget(Edit2, 1, 1);
    raster->addWidget(Button1, 0, 2, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(raster);
    layout->addWidget(ConversieMemo);
    layout->addWidget(ProgressBar1);

    // The button and the menu item share one handler, so both have to be blocked while a run is
    // busy.
    connect(Button1, &QPushButton::clicked, this, &TConversieForm::Button1Click);
    connect(Converteren1, &QAction::triggered, this, &TConversieForm::Button1Click);
    connect(Logopslaan1, &QAction::triggered, this, &TConversieForm::Logopslaan1Click);
    connect(Afsluiten1, &QAction::triggered, this, &QDialog::close);
    connect(Bron1, &QAction::triggered, this, &TConversieForm::Bron1Click);
    Button1->setFocus();

    // "c:\" as the first offer: the C drive's folder
    BronDirectory = rix::sys::DriveFolder(u'C');
    // Each new window starts again from this default, replacing a folder chosen in an earlier
    // window. Without a C drive folder the home directory is offered.
    if (BronDirectory.isEmpty())
        BronDirectory = QDir::homePath();
    SelectSourceFolder(BronDirectory);
}

void TConversieForm::Bron1Click()
{
    SelectSourceFolder(BronDirectory);
}

void TConversieForm::Button1Click()
{
    // without a folder the files and logs would be looked for in the root
    if (BronDirectory.isEmpty() || !QFileInfo(BronDirectory).isDir()) {
        // Also reached when the folder was chosen earlier but has been removed or unmounted since.
        MessageDlg(conversietekst::GeenBron, MsgType::Error);
        return;
    }
    // The data module may not exist yet; a null pointer is treated like a closed database, so both
    // give the same message.
    rix::db::Database* db = Hoofddatamodule ? Hoofddatamodule->RixDatabase : nullptr;
    if (!db || !db->Connected()) {
        MessageDlg(QStringLiteral("Er is geen bedrijf geselecteerd."), MsgType::Error);
        return;
    }
    rix::ui::BusyButtons bezig({Button1}, true);
    // BusyButtons is given Button1 alone, so the menu item is switched off by hand. Every way out
    // from here on must switch it on again: the early return below does so itself, the other paths
    // reach the last line.
    Converteren1->setEnabled(false);
    try {
        const auto gevuld = gevuldeDoeltabellen(*db);
        if (!gevuld.isEmpty()) {
            // Qt stacks override cursors. The one taken off for the question is matched by the one
            // pushed right after it, before the answer is looked at, so the stack is equally deep
            // on both paths.
            QGuiApplication::restoreOverrideCursor();
            const Button antwoord = MessageDlg(conversietekst::gevuldVraag(gevuld),
                                               MsgType::Confirmation, Buttons::YesNo);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            // Nothing has been cleared or converted at this point; a refusal leaves the memo and
            // the progress bar of an earlier run as they were.
            if (antwoord != Button::Yes) {
                Converteren1->setEnabled(true);
                return;
            }
        }
        ConversieMemo->clear();
        ProgressBar1->setValue(0);
        // The date is taken once, so two-digit years are placed in the same century window
        // throughout the run, even past midnight.
        Conversie conversie(*db, BronDirectory, rix::sys::Clock::today());
        conversie.bijSoort = [this](const ConversieSoort& s) {
            Edit1->setText(s.bestand);
            Edit2->setText(s.tabel);
            // The kinds run from 1 to 11, so the bar goes 0, 9, 18 and so on: kind 4 gives 27 and
            // the last kind 90.
            ProgressBar1->setValue((s.soort - 1) * 9);
            // Lets the window repaint during the long loop. User input is held back, so no click
            // can start a second run or close the window from inside this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        conversie.bijResultaat = [this](const QString& regel) {
            ConversieMemo->appendPlainText(regel);
        };
        // A stopped or failed run returns false and leaves the bar at the kind it had reached.
        if (conversie.voerUit())
            ProgressBar1->setValue(100);
    } catch (const std::exception& e) {
        // Catches what comes before the write, such as a failed count or a table the catalogue
        // does not know; voerUit reports errors of the write itself.
        const auto* d = dynamic_cast<const rix::db::DatabaseError*>(&e);
        MessageDlg(d ? d->message() : QString::fromUtf8(e.what()), MsgType::Error);
    }
    Converteren1->setEnabled(true);
}

void TConversieForm::Logopslaan1Click()
{
    const QString map = BronDirectory.isEmpty() ? QDir::homePath() : BronDirectory;
    QString pad = rix::ui::getSaveFileName(
        this, QStringLiteral("Log opslaan"), QDir(map).filePath(QStringLiteral("Log.txt")),
        QStringLiteral("Text bestand (*.txt);;Alle bestanden (*)"));
    if (pad.isEmpty())
        return;
    // A name without an extension gets one: "conversie" becomes "conversie.txt", while "log.oud"
    // stays as typed.
    if (QFileInfo(pad).suffix().isEmpty())
        pad += QStringLiteral(".txt");
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an existing log whole.
    QSaveFile f(pad);
    // Splitting an empty text would give a list with one empty line, so an empty memo is passed as
    // an empty list.
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(logBytes(ConversieMemo->document()->isEmpty()
                             ? QStringList()
                             : ConversieMemo->toPlainText().split(u'\n'))) < 0 ||
        !f.commit())
        MessageDlg(QStringLiteral("Kan %1 niet schrijven.").arg(QDir::toNativeSeparators(pad)),
                   MsgType::Error);
}

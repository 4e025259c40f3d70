/*
 * Shows a package's tables and runs the update with them, putting the result lines in a memo. The
 * constructor reads the whole package into pakket_; Start hands a copy of it to a TabelUpdate,
 * which works on the UI thread and sends its lines back through onRegels. The buttons are off
 * during a run and come back after it, when the memo's text can be saved as a log.
 */
#include "maintenance/updtab.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/errors.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;
using namespace rix::maintenance;

TUpdataTabelForm* UpdataTabelForm = nullptr;

TUpdataTabelForm::TUpdataTabelForm(const QString& pakket, QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("UpdataTabelForm"));
    setWindowTitle(QStringLiteral("Updaten van tabellen"));
    setInstanceVariable(UpdataTabelForm);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    setCloseBox(false);

    BitBtn1 = named(new QPushButton(QStringLiteral("Start"), this), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "BitBtn2");
    FileListBox = named(new QListWidget(this), "FileListBox");
    SpeedButton1 = named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Opslaan foutoverzicht"));
    SpeedButton1->setEnabled(false);
    Memo = named(new QPlainTextEdit(this), "Memo");
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setMinimumSize(560, 320);
    QFont vast(QStringLiteral("Liberation Mono"));
    vast.setStyleHint(QFont::Monospace);
    Memo->setFont(vast);

    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Te update tabellen"), this));
    links->addWidget(FileListBox);
    auto* resultaatKop = new QHBoxLayout;
    resultaatKop->addWidget(new QLabel(QStringLiteral("Resultaat"), this));
    resultaatKop->addStretch();
    resultaatKop->addWidget(SpeedButton1);
    auto* rechts = new QVBoxLayout;
    rechts->addLayout(resultaatKop);
    rechts->addWidget(Memo);
    auto* midden = new QHBoxLayout;
    midden->addLayout(links, 1);
    midden->addLayout(rechts, 3);
    auto* onder = new QHBoxLayout;
    onder->addStretch();
    onder->addWidget(BitBtn1);
    onder->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(midden);
    layout->addLayout(onder);

    connect(BitBtn1, &QPushButton::clicked, this, &TUpdataTabelForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    connect(SpeedButton1, &QToolButton::clicked, this, &TUpdataTabelForm::SpeedButton1Click);

    // A package that cannot be read leaves pakket_ and the list empty and Start off; the window
    // still opens, with Afsluiten to leave it.
    try {
        pakket_ = leesUpdatePakket(pakket);
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        BitBtn1->setEnabled(false);
    }
    FileListBox->addItems(pakket_.namen());
    MessageDlg(updatetekst::Waarschuwing, MsgType::Warning);
}

// Switched together: as there is no close box either, a run offers no button to leave or restart
// it halfway. SpeedButton1 starts disabled and first comes on here, after a run.
void TUpdataTabelForm::knoppen(bool aan)
{
    BitBtn1->setEnabled(aan);
    BitBtn2->setEnabled(aan);
    SpeedButton1->setEnabled(aan);
}

void TUpdataTabelForm::BitBtn1Click()
{
    knoppen(false);
    // Stays empty when the answer is No and BedrijfsNummer is 0; the run then touches no company,
    // just the template.
    QList<int> bedrijven;
    if (MessageDlg(updatetekst::AlleBedrijven, MsgType::Information, Buttons::YesNo) == Button::Yes)
        bedrijven = alleBedrijven(*Hoofddatamodule->RixBedrijfDatabase);
    else if (BedrijfsNummer != 0)
        bedrijven = {BedrijfsNummer};
    Memo->clear();
    // Takes its own copy of the package, so Start can be pressed again with pakket_ unchanged.
    TabelUpdate run(pakket_, rix::sys::Paths::dataFolder());
    run.onRegels = [this](const QStringList& regels) {
        for (const QString& r : regels)
            Memo->appendPlainText(r);
        // The run blocks the UI thread, so this is what paints the new lines. User input is kept
        // out, so no click is handled in the middle of a run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    {
        // In its own block, so the wait cursor is gone before the closing message asks for a
        // click.
        rix::ui::HourGlass wacht;
        run.voerUit(bedrijven);
    }
    knoppen(true);
    MessageDlg(run.mislukt() ? updatetekst::GereedMetFout : updatetekst::Gereed,
               MsgType::Information);
}

void TUpdataTabelForm::SpeedButton1Click()
{
    const QString pad = rix::ui::getSaveFileName(this, QStringLiteral("Opslaan foutoverzicht"),
                                                 QStringLiteral("UpdateLog.txt"),
                                                 QStringLiteral("Tekstbestand (*.txt)"));
    if (pad.isEmpty())
        return;
    QString fout;
    // The extension is added when it is missing: "log" becomes "log.txt", "LOG.TXT" stays. An
    // empty memo must give an empty list, because split() on empty text returns one empty string
    // and the log would hold a blank line.
    if (!schrijfUpdateLog(
            pad.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? pad
                                                                     : pad + QStringLiteral(".txt"),
            Memo->toPlainText().isEmpty() ? QStringList() : Memo->toPlainText().split(u'\n'),
            &fout))
        MessageDlg(fout, MsgType::Error);
}

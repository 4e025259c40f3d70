/*
 * Asks for a company number and copies the selected company to it. The click handler locks both
 * buttons and calls doorgaan, which checks the number, asks before an existing company is
 * replaced, and hands the work to BedrijfKopieren with a register table and a progress callback. A
 * failure comes back as an exception, is kept as text, and is shown after the progress window and
 * the table are closed.
 */
#include "maintenance/kopbedr.h"

#include "data/bedrijfsregister.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/voortgang.h"
#include "maintenance/kopbedr_regels.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;
using namespace rix::maintenance;

TCopyBedrijfForm* CopyBedrijfForm = nullptr;

TCopyBedrijfForm::TCopyBedrijfForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("CopyBedrijfForm"));
    setWindowTitle(QStringLiteral("Bedrijfsgegevens kopiëren naar...."));
    setInstanceVariable(CopyBedrijfForm);
    setCloseBox(false);

    BedrijfnummerEdit = named(new QLineEdit(QStringLiteral("2001"), this), "BedrijfnummerEdit");
    rix::ui::setKeyFilter(BedrijfnummerEdit, rix::ui::KeyFilter::DigitsAndDot);
    DoorgaanBitBtn = named(new QPushButton(QStringLiteral("&Doorgaan"), this), "DoorgaanBitBtn");
    StoppenBitBtn = named(new QPushButton(QStringLiteral("&Stoppen"), this), "StoppenBitBtn");

    auto* regel = new QHBoxLayout;
    regel->addWidget(new QLabel(QStringLiteral("Bedrijfsnummer"), this));
    regel->addWidget(BedrijfnummerEdit);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(DoorgaanBitBtn);
    knoppen->addWidget(StoppenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(regel);
    layout->addLayout(knoppen);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(DoorgaanBitBtn, &QPushButton::clicked, this, &TCopyBedrijfForm::DoorgaanBitBtnClick);
    connect(StoppenBitBtn, &QPushButton::clicked, this, &QDialog::close);
}

void TCopyBedrijfForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // the window has no close box: Esc is the keyboard's way out, as "&Stoppen" is
    if (key == Qt::Key_Escape) {
        key = 0;
        if (StoppenBitBtn->isEnabled())
            close();
        // Returns even when nothing was closed, so Esc during a copy is swallowed and does not
        // reach the base form.
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

void TCopyBedrijfForm::DoorgaanBitBtnClick()
{
    // The copy runs the event loop after each file; with the buttons enabled, a click there could
    // start a second copy inside the first or close the dialog under it.
    DoorgaanBitBtn->setEnabled(false);
    StoppenBitBtn->setEnabled(false);
    doorgaan();
    DoorgaanBitBtn->setEnabled(true);
    StoppenBitBtn->setEnabled(true);
}

void TCopyBedrijfForm::doorgaan()
{
    if (BedrijfnummerEdit->text().trimmed().isEmpty()) {
        MessageDlg(NummerOpgeven, MsgType::Warning);
        BedrijfnummerEdit->setFocus();
        return;
    }
    // whole numbers are compared, so "03" is the selected company 3 as well
    const int doel = bedrijfsnummerUit(BedrijfnummerEdit->text());
    // bedrijfsnummerUit gives 0 for unusable input: "2.001" contains a dot, so it ends here with
    // the message that it is not a whole number.
    if (doel == 0 || doel == BedrijfsNummer) {
        MessageDlg(doel == 0 ? NummerGeenGeheelGetal : NummerNietToegestaan, MsgType::Warning);
        BedrijfnummerEdit->setFocus();
        return;
    }
    // The question appears only when the target folder exists; any answer but Yes ends here with
    // nothing written.
    const BedrijfKopieren kopie(rix::sys::Paths::dataFolder());
    if (kopie.doelBestaat(doel) && MessageDlg(BestaandBedrijfVraag(doel, BedrijfsNummer),
                                              MsgType::Confirmation, Buttons::YesNo) != Button::Yes)
        return;

    rix::db::Table tabel(Hoofddatamodule->RixBedrijfDatabase, QStringLiteral("bdrksn"));
    auto* voortgang = new TVoortgangForm(this);
    voortgang->InitForm(rix::data::bedrijfsteksten::VoortgangTitel, 496);
    voortgang->show();
    QCoreApplication::processEvents();
    QString fout;
    {
        // Lives to the end of this block, so it is gone before a message box opens.
        rix::ui::HourGlass wacht;
        try {
            tabel.Open();
            kopie.kopieer(BedrijfsNummer, doel, tabel, [voortgang] {
                voortgang->IncProgress();
                QCoreApplication::processEvents();
            });
        } catch (const KopieFout& e) {
            // This handler has to come first: KopieFout is itself a std::exception and would
            // otherwise land in the general one.
            fout = e.melding();
        } catch (const std::exception& e) {
            fout = QString::fromUtf8(e.what());
        }
    }
    voortgang->close();
    tabel.Close();
    // After a success the data module's own table is reread, if open, to pick up the added row.
    if (!fout.isEmpty())
        MessageDlg(fout, MsgType::Error);
    else if (Hoofddatamodule->BedrijfsKonstantenTabel->Active())
        Hoofddatamodule->BedrijfsKonstantenTabel->Refresh();
}

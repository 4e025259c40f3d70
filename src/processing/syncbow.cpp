/*
 * Dialog that runs the rebuild of the payments in transit and shows how far it is. Start hands
 * herbouwBetalingenOnderweg two callbacks: one names the source being read and sets the bar's
 * range, the other moves the bar a step per row. The rebuild runs on the interface thread, so the
 * row callback also keeps the window painted. Success ends in a message and closes the form; a
 * database error leaves it open.
 */
#include "processing/syncbow.h"

#include "data/hoofddm.h"
#include "platform/db/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "processing/syncbow_regels.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using rix::ui::MessageDlg;
using rix::ui::MsgType;

TSynchronisatiebetalingenonderwegForm* SynchronisatiebetalingenonderwegForm = nullptr;

TSynchronisatiebetalingenonderwegForm::TSynchronisatiebetalingenonderwegForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("SynchronisatiebetalingenonderwegForm"));
    setWindowTitle(QStringLiteral("Synchronisatie betalingen onderweg bestand "));
    setProperty("HelpContext", 100);
    // no border icons: the form closes through "&Afsluiten" or at the end of the rebuild
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* layout = new QVBoxLayout(this);
    TabelLabel = new QLabel(QStringLiteral("Bezig gegevens inlezen van ..."), this);
    TabelLabel->setObjectName(QStringLiteral("TabelLabel"));
    layout->addWidget(TabelLabel);
    auto* knoppen = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Start"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Afsluiten"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    knoppen->addStretch();
    knoppen->addWidget(BitBtn1);
    knoppen->addWidget(BitBtn2);
    layout->addLayout(knoppen);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    layout->addWidget(ProgressBar1);
    resize(420, 140);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TSynchronisatiebetalingenonderwegForm::BitBtn1Click()
{
    // Held in an optional so it can end at bezig.reset(), before the closing message; an exception
    // not caught below ends it too.
    std::optional<rix::ui::BusyButtons> bezig(std::in_place,
                                              std::initializer_list<QWidget*>{BitBtn1, BitBtn2});
    rix::processing::Voortgang voortgang;
    voortgang.bron = [this](const QString& tabel, int rijen) {
        TabelLabel->setText(QStringLiteral("Bezig gegevens lezen uit bestand ") + tabel);
        // A source without rows gives the range 0 to 0, which Qt draws as a busy indicator until
        // the next source sets its own.
        ProgressBar1->setRange(0, rijen);
        ProgressBar1->setValue(0);
    };
    voortgang.rij = [this] {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        // Repaints the bar but holds back clicks and keys, so neither button can act in the middle
        // of the transaction.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    bool klaar = false;
    try {
        rix::processing::herbouwBetalingenOnderweg(*Hoofddatamodule->RixDatabase, voortgang);
        klaar = true;
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
    }
    bezig.reset();
    // The rebuild is one transaction, so after an error the tables are as they were and Start can
    // be pressed again.
    if (!klaar)
        return;
    rix::ui::ShowMessage(QStringLiteral("Einde"));
    close();
}

void TSynchronisatiebetalingenonderwegForm::BitBtn2Click()
{
    close();
}

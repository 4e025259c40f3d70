/*
 * Lists what is in the folder of the drive chosen in the backup form and, after a confirmation,
 * deletes the files directly in it. The folder is fixed once, in the constructor, and kept in
 * map_; vul shows it and the button works on the same path. The refusal check comes before the
 * question and the question before the deletion, and the list is read again afterwards to show
 * what is left.
 */
#include "maintenance/bupleeg.h"

#include "maintenance/bupmaak.h"
#include "maintenance/bupmaak_regels.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;
using namespace rix::maintenance;

TLeegmakenDiskettesForm* LeegmakenDiskettesForm = nullptr;

TLeegmakenDiskettesForm::TLeegmakenDiskettesForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("LeegmakenDiskettesForm"));
    setWindowTitle(QStringLiteral("Leeg maken diskettes"));
    setProperty("HelpContext", 15);
    setInstanceVariable(LeegmakenDiskettesForm);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* uitleg = new QLabel(QStringLiteral("Hiermee kunt u alle diskettes leegmaken\n"
                                             "die u gebruikt voor het maken van een backup\n"
                                             "\n"
                                             "Dit is aan te bevelen, voordat u een\n"
                                             "een backup gaat maken !\n"
                                             "\n"
                                             "Let op : Alle diskettes moeten stuk voor stuk\n"
                                             "worden leeggemaakt !!"),
                              this);
    DisketteFileListBox = named(new QListWidget(this), "DisketteFileListBox");
    LeegmakenBitBtn = named(new QPushButton(QStringLiteral("&Leegmaken"), this), "LeegmakenBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");

    auto* boven = new QHBoxLayout;
    boven->addWidget(uitleg);
    boven->addWidget(DisketteFileListBox);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(LeegmakenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boven);
    layout->addLayout(knoppen);

    connect(LeegmakenBitBtn, &QPushButton::clicked, this,
            &TLeegmakenDiskettesForm::LeegmakenBitBtnClick);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, &QDialog::close);

    // The folder must be known before vul reads it. Without a backup form map_ stays empty, which
    // leegmakenGeweigerd refuses, so the button then deletes nothing.
    if (BackupMakenForm)
        map_ = stationsMap(BackupMakenForm->station());
    vul();
}

void TLeegmakenDiskettesForm::vul()
{
    DisketteFileListBox->clear();
    const QDir dir(map_);
    // Hidden and system entries are shown too, because teLegen takes them as well. Folders come
    // first and in brackets, such as [foto]; they are listed but not deleted.
    for (const QFileInfo& f :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::DirsFirst | QDir::Name))
        DisketteFileListBox->addItem(f.isDir() ? u'[' + f.fileName() + u']' : f.fileName());
}

void TLeegmakenDiskettesForm::LeegmakenBitBtnClick()
{
    // never a folder that is not a diskette: the root, the home folder, the installation
    const QString geweigerd = leegmakenGeweigerd(map_);
    if (!geweigerd.isEmpty()) {
        MessageDlg(geweigerd, MsgType::Error);
        return;
    }
    const QStringList bestanden = teLegen(map_);
    // With no files there is nothing to ask, but the code still goes on, so that subfolders left
    // on the drive are reported. Any answer other than Yes leaves everything in place and the form
    // open.
    if (!bestanden.isEmpty() && MessageDlg(LeegmakenVraag(map_, int(bestanden.size())),
                                           MsgType::Confirmation, Buttons::YesNo) != Button::Yes)
        return;
    QStringList blijft;
    {
        // The block ends the wait cursor before a message can appear.
        rix::ui::HourGlass wacht;
        blijft = leegmaken(map_);
    }
    // The list is refreshed first, so that behind the message it already shows what remains.
    vul();
    if (!blijft.isEmpty())
        MessageDlg(LeegmakenBlijft(blijft), MsgType::Information);
    close();
}

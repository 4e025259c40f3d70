/*
 * Lets the user pick a folder and starts the table update from the package in it. UpdateTabellen
 * runs the dialog, whose OK puts the tree's current folder in the global UpdateDirectory before
 * closing. The package found there is copied to a temporary folder, and TUpdataTabelForm works
 * from that copy until it is closed.
 */
#include "maintenance/upddir.h"

#include "maintenance/mapboom.h"
#include "maintenance/updtab.h"
#include "maintenance/updtab_regels.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

QString UpdateDirectory;
TUpdateDirForm* UpdateDirForm = nullptr;

TUpdateDirForm::TUpdateDirForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("UpdateDirForm"));
    setWindowTitle(QStringLiteral("Selecteer directory waar update tabellen zitten ."));
    setInstanceVariable(UpdateDirForm);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    setCloseBox(false);

    boom_ = new rix::maintenance::MapBoom(this, false);
    DirectoryLabel = boom_->Label;
    DirectoryListBox1 = boom_->Boom;
    BitBtn1 = named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    AnnulerenBitBtn = named(new QPushButton(QStringLiteral("Annuleren"), this), "AnnulerenBitBtn");
    // Keeps Enter on OK: a button with autoDefault would become the default as soon as it has the
    // focus.
    AnnulerenBitBtn->setAutoDefault(false);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(BitBtn1);
    knoppen->addWidget(AnnulerenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DirectoryLabel);
    layout->addWidget(DirectoryListBox1);
    layout->addLayout(knoppen);

    connect(BitBtn1, &QPushButton::clicked, this, &TUpdateDirForm::BitBtn1Click);
    connect(AnnulerenBitBtn, &QPushButton::clicked, this, &TUpdateDirForm::AnnulerenBitBtnClick);
    // The fallback: the folder UpdateTabellen sets is ignored when it does not exist, and the tree
    // then stays here.
    SetDirectory(QDir::homePath());
}

QString TUpdateDirForm::Directory() const
{
    return boom_->Map();
}

void TUpdateDirForm::SetDirectory(const QString& map)
{
    boom_->ZetMap(map);
}

void TUpdateDirForm::BitBtn1Click()
{
    UpdateDirectory = Directory();
    accept();
}

void TUpdateDirForm::AnnulerenBitBtnClick()
{
    reject();
}

void TUpdateDirForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape) {
        // Zero marks the key as handled, so Esc does not act a second time after the cancel.
        key = 0;
        AnnulerenBitBtnClick();
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

namespace rix::maintenance
{

void UpdateTabellen()
{
    TUpdateDirForm* kiezer = rix::ui::createForm(UpdateDirForm);
    kiezer->SetDirectory(QDir(rix::sys::Paths::baseFolder()).filePath(QStringLiteral("update")));
    if (kiezer->exec() != QDialog::Accepted)
        return;
    // Read from the global: the dialog's close action is Free, so kiezer is not used after exec().
    const QString map = UpdateDirectory;
    // map does not change in this loop: OK looks again in the same folder, Annuleren gives up.
    while (!heeftUpdatePakket(map))
        if (MessageDlg(updatetekst::GeenTabellen, MsgType::Error, Buttons::OKCancel) != Button::OK)
            return;
    // a private copy: the run reads the package while the update folder may be a shared one
    QTemporaryDir werk(
        QDir(rix::sys::Paths::tempFolder()).filePath(QStringLiteral("update-XXXXXX")));
    const QString bron = QDir(map).filePath(QLatin1String(UpdatePakketNaam));
    // An invalid werk gives an empty kopie, so a folder that cannot be made and a failed copy
    // share one message.
    const QString kopie =
        werk.isValid() ? werk.filePath(QLatin1String(UpdatePakketNaam)) : QString();
    if (kopie.isEmpty() || !QFile::copy(bron, kopie)) {
        MessageDlg(QStringLiteral("Kan %1 niet kopiëren naar de werkmap %2.\rDe tabellen zijn "
                                  "niet bijgewerkt.")
                       .arg(QDir::toNativeSeparators(bron), QDir::toNativeSeparators(werk.path())),
                   MsgType::Error);
        return;
    }
    // werk removes its folder when this function returns, so the modal exec() must end first.
    TUpdataTabelForm* form = new TUpdataTabelForm(kopie);
    form->exec();
}

} // namespace rix::maintenance

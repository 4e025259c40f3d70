/*
 * Edits a plain text file that belongs to one company. The constructor loads the file of
 * BedrijfsNummer into the memo, and Opslaan1Click writes the memo back, both as UTF-8 and both
 * through Bestand for the file name. Bestand and Lees are static, so the text can also be read
 * without making the window.
 */
#include "followup/bdrvmem.h"

#include "data/globals.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

TBedrijfsgegevensmemoForm* BedrijfsgegevensmemoForm = nullptr;

TBedrijfsgegevensmemoForm::TBedrijfsgegevensmemoForm(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("BedrijfsgegevensmemoForm"));
    setWindowTitle(QStringLiteral("Bedrijfsgegevens"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* menu = new QMenuBar(this);
    auto* bestand = menu->addMenu(QStringLiteral("&Bestand"));
    Opslaan1 = bestand->addAction(QStringLiteral("&Opslaan"));
    Opslaan1->setObjectName(QStringLiteral("Opslaan1"));
    Annuleren1 = bestand->addAction(QStringLiteral("A&nnuleren"));
    Annuleren1->setObjectName(QStringLiteral("Annuleren1"));
    Afsluiten1 = bestand->addAction(QStringLiteral("&Afsluiten"));
    Afsluiten1->setObjectName(QStringLiteral("Afsluiten1"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setPlainText(Lees(BedrijfsNummer));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(Memo1);
    connect(Opslaan1, &QAction::triggered, this, [this] { Opslaan1Click(); });
    // Neither this handler nor the next one saves: the memo reaches the file through Opslaan1Click
    // alone, which leaves the window open.
    connect(Annuleren1, &QAction::triggered, this, [this] { close(); });
    connect(Afsluiten1, &QAction::triggered, this, [this] { close(); });
}

QString TBedrijfsgegevensmemoForm::Bestand(int bedrijfsNummer)
{
    // Company 3 gives "Bdrvmem3.txt".
    return QDir(rix::sys::Paths::programFolder())
        .filePath(QStringLiteral("Bdrvmem%1.txt").arg(bedrijfsNummer));
}

QString TBedrijfsgegevensmemoForm::Lees(int bedrijfsNummer)
{
    QFile f(Bestand(bedrijfsNummer));
    // A file that cannot be opened gives the same empty text as one that does not exist, without a
    // message.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void TBedrijfsgegevensmemoForm::Opslaan1Click()
{
    // Written whole, replacing the old file only once the new one is complete.
    QSaveFile f(Bestand(BedrijfsNummer));
    // The tests stop at the first failure, so commit is reached only after a good open and write;
    // without a commit the old file stays as it was. An emptied memo writes 0 bytes, which is not
    // below 0, and so is saved as an empty file.
    if (!f.open(QIODevice::WriteOnly) || f.write(Memo1->toPlainText().toUtf8()) < 0 || !f.commit())
        rix::ui::MessageDlg(QStringLiteral("Kan het bestand niet opslaan: ") + f.fileName(),
                            rix::ui::MsgType::Error);
}

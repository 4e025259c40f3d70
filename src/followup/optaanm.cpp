/*
 * Edits the top and left values of two blocks on the reminders, the address and the company
 * details, which are kept in an ini file. The constructor makes the four edits and loads them; OK
 * checks, saves and closes, while "&Afsluiten" closes without saving. The values remain text all
 * the way: the form only carries them between the edits and the functions that read, check and
 * write an AanmaningOpties.
 */
#include "followup/optaanm.h"

#include "followup/optaanm_regels.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOptiesAanmaningenForm* OptiesAanmaningenForm = nullptr;

using namespace rix::followup;

TOptiesAanmaningenForm::TOptiesAanmaningenForm(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("OptiesAanmaningenForm"));
    setWindowTitle(QStringLiteral("Opties"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto edit = [this](const char* naam) {
        auto* e = new QLineEdit(this);
        // More than a label: CheckReminderOptions finds the edit to focus by this name, so it has
        // to equal the name in the OptieFout.
        e->setObjectName(QString::fromLatin1(naam));
        e->setMaxLength(4);
        return e;
    };
    AdresgegevensBovenEdit = edit("AdresgegevensBovenEdit");
    AdresgegevensLinksEdit = edit("AdresgegevensLinksEdit");
    BedrijfsGegevensBovenEdit = edit("BedrijfsGegevensBovenEdit");
    BedrijfsGegevensLinksEdit = edit("BedrijfsGegevensLinksEdit");
    // The edits begin as children of the form and move to the group box once its layout takes
    // them. findChild on the form still reaches them, because it searches all levels.
    auto groep = [this](const QString& titel, QLineEdit* boven, QLineEdit* links) {
        auto* g = new QGroupBox(titel, this);
        auto* f = new QFormLayout(g);
        f->addRow(QStringLiteral("Boven"), boven);
        f->addRow(QStringLiteral("Links"), links);
        return g;
    };
    OKBitBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    // As the default button it also answers to Enter, which then checks, saves and closes like a
    // click.
    OKBitBtn->setDefault(true);
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(OKBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        groep(QStringLiteral("Adresgegevens"), AdresgegevensBovenEdit, AdresgegevensLinksEdit));
    layout->addWidget(groep(QStringLiteral("Bedrijfsgegevens"), BedrijfsGegevensBovenEdit,
                            BedrijfsGegevensLinksEdit));
    layout->addLayout(knoppen);
    connect(OKBitBtn, &QPushButton::clicked, this, [this] { OKBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    // Comes after the edits have been made, as it writes straight into them.
    LoadReminderOptions();
}

QString TOptiesAanmaningenForm::IniPad()
{
    return rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini"));
}

void TOptiesAanmaningenForm::LoadReminderOptions()
{
    const AanmaningOpties o = LeesAanmaningOpties(IniPad());
    AdresgegevensBovenEdit->setText(o.adresBoven);
    AdresgegevensLinksEdit->setText(o.adresLinks);
    BedrijfsGegevensBovenEdit->setText(o.bedrijfBoven);
    BedrijfsGegevensLinksEdit->setText(o.bedrijfLinks);
}

bool TOptiesAanmaningenForm::CheckReminderOptions()
{
    // Filled by position: address top, address left, company top, company left.
    // SaveReminderOptions repeats this order, and swapping two of them would still compile but
    // exchange the settings.
    const AanmaningOpties o{AdresgegevensBovenEdit->text(), AdresgegevensLinksEdit->text(),
                            BedrijfsGegevensBovenEdit->text(), BedrijfsGegevensLinksEdit->text()};
    const QList<OptieFout> fouten = ControleerAanmaningOpties(o);
    // Goes through all faults rather than stopping at the first. Each one puts the focus on its
    // edit before its message appears, so afterwards the focus is on the last edit found; a name
    // that matches no edit still gives its message.
    for (const OptieFout& f : fouten) {
        if (auto* e = findChild<QLineEdit*>(f.edit))
            e->setFocus();
        rix::ui::ShowMessage(f.melding);
    }
    return fouten.isEmpty();
}

void TOptiesAanmaningenForm::SaveReminderOptions()
{
    // A failed write is not reported, as before.
    SchrijfAanmaningOpties(IniPad(),
                           {AdresgegevensBovenEdit->text(), AdresgegevensLinksEdit->text(),
                            BedrijfsGegevensBovenEdit->text(), BedrijfsGegevensLinksEdit->text()});
}

void TOptiesAanmaningenForm::OKBitBtnClick()
{
    // One fault is enough to write nothing and keep the window open with what was typed.
    if (!CheckReminderOptions())
        return;
    SaveReminderOptions();
    close();
}

void TOptiesAanmaningenForm::FormKeyPress(QObject* sender, QChar& key)
{
    // Control characters lie below 0x20, such as Backspace (0x08), and have to pass or the text
    // could not be corrected. Keys for anything but a line edit are left alone too.
    if (!qobject_cast<QLineEdit*>(sender) || key.unicode() < 0x20)
        return;
    // The comma is the decimal sign here, so typing 2.5 gives 2,5. Digits and commas stay as they
    // are, and any other character, a minus sign included, is replaced by the null character. This
    // judges one key at a time; the text as a whole is judged in CheckReminderOptions.
    if (key == u'.')
        key = u',';
    else if (!key.isDigit() && key != u',')
        key = QChar();
}

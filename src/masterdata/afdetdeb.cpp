/*
 * Lets the user gather debtors or creditors for a mailing, writes them to a file and opens a
 * letter with it. Choosing an option fills the bounds; pasToe then adds that range to selectie_ or
 * takes it out, so a selection can grow over several rounds. toonSelectie shows the result after
 * such a change. Export depends on both selectie_ and brief_, so the button is judged again when
 * either of them changes.
 */
#include "masterdata/afdetdeb.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/sys/paths.h"
#include "platform/sys/programs.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QValidator>

using namespace rix::masterdata;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TAfdrukkenEtiketDebForm* AfdrukkenEtiketDebForm = nullptr;

namespace
{

// Upper case as the user types, for the search-key options.
class HoofdletterValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the text in place and accepts it whatever it holds, so this converts input and
    // refuses none.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

constexpr int kHoogteMetLijst = 375;

// A click on a read-only edit (the count text toggles the list).
class Klik : public QObject
{
public:
    // The watched widget becomes the parent and frees the filter with itself, so the caller need
    // not keep the pointer.
    Klik(QWidget* w, std::function<void()> f) : QObject(w), f_(std::move(f))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            f_();
        // False lets the edit handle the event as well, so placing the cursor and selecting text
        // still work.
        return false;
    }

private:
    std::function<void()> f_;
};

} // namespace

TAfdrukkenEtiketForm::TAfdrukkenEtiketForm(Relatiesoort soort, QWidget* parent)
    : rix::ui::Form(parent), soort_(soort), compact_(soort == Relatiesoort::Debiteur ? 250 : 251)
{
    auto naam = [](QWidget* w, const char* n) {
        w->setObjectName(QString::fromUtf8(n));
        return w;
    };
    auto* grid = new QGridLayout(this);
    SelectieOpComboBox = new QComboBox(this);
    naam(SelectieOpComboBox, "SelectieOpComboBox");
    SelectieOpComboBox->addItems(selectieOpItems());
    OmschrijvingEdit = new QLineEdit(this);
    naam(OmschrijvingEdit, "OmschrijvingEdit");
    OmschrijvingEdit->setReadOnly(true);
    VanEdit = new QLineEdit(this);
    naam(VanEdit, "VanEdit");
    TotEdit = new QLineEdit(this);
    naam(TotEdit, "TotEdit");
    ErbijBitBtn = new QPushButton(QStringLiteral("Selectie erbij"), this);
    naam(ErbijBitBtn, "ErbijBitBtn");
    ErafBitBtn = new QPushButton(QStringLiteral("Selectie eraf"), this);
    naam(ErafBitBtn, "ErafBitBtn");
    SelectDocumentBitBtn = new QPushButton(QStringLiteral("Selecteren Brief"), this);
    naam(SelectDocumentBitBtn, "SelectDocumentBitBtn");
    ExportBitBtn = new QPushButton(QStringLiteral("Exporteren"), this);
    naam(ExportBitBtn, "ExportBitBtn");
    ExportBitBtn->setEnabled(false);
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    naam(AfsluitenBitBtn, "AfsluitenBitBtn");
    ProgressBar = new QProgressBar(this);
    naam(ProgressBar, "ProgressBar");
    ProgressBar->setValue(0);
    SelectedEdit = new QLineEdit(this);
    naam(SelectedEdit, "SelectedEdit");
    SelectedEdit->setReadOnly(true);
    new Klik(SelectedEdit, [this] { SelectedEditClick(); });
    SelectieListBox = new QListWidget(this);
    naam(SelectieListBox, "SelectieListBox");
    SelectieListBox->setFlow(QListView::TopToBottom);
    SelectieListBox->setWrapping(true);
    SelectieListBox->setVisible(false);

    grid->addWidget(new QLabel(QStringLiteral("Selectie op"), this), 0, 0);
    grid->addWidget(SelectieOpComboBox, 0, 1);
    grid->addWidget(OmschrijvingEdit, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Van"), this), 1, 0);
    grid->addWidget(VanEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tot en met"), this), 1, 2);
    grid->addWidget(TotEdit, 1, 3);
    grid->addWidget(ErbijBitBtn, 2, 0);
    grid->addWidget(ErafBitBtn, 2, 1);
    grid->addWidget(SelectDocumentBitBtn, 2, 2);
    grid->addWidget(ExportBitBtn, 2, 3);
    grid->addWidget(ProgressBar, 3, 0, 1, 3);
    grid->addWidget(SelectedEdit, 3, 3);
    grid->addWidget(AfsluitenBitBtn, 4, 3);
    grid->addWidget(SelectieListBox, 5, 0, 1, 4);

    // Connected after the items were added, since filling an empty combo box already changes its
    // index. The handler writes to edits that did not exist at that point; it is called by hand
    // below to set up the first option.
    connect(SelectieOpComboBox, &QComboBox::currentIndexChanged, this,
            [this] { SelectieOpComboBoxChange(); });
    connect(ErbijBitBtn, &QPushButton::clicked, this, [this] { ErbijBitBtnClick(); });
    connect(ErafBitBtn, &QPushButton::clicked, this, [this] { ErafBitBtnClick(); });
    connect(SelectDocumentBitBtn, &QPushButton::clicked, this,
            [this] { SelectDocumentBitBtnClick(); });
    connect(ExportBitBtn, &QPushButton::clicked, this, [this] { ExportBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });

    SelectieOpComboBoxChange();
    toonSelectie();
    resize(520, compact_);
}

void TAfdrukkenEtiketForm::SelectieOpComboBoxChange()
{
    // The index is cast straight to SelectieOp, so the items of selectieOpItems() must stand in
    // the order of the enum.
    const auto optie = selectieOptie(soort_, SelectieOp(SelectieOpComboBox->currentIndex()));
    OmschrijvingEdit->setText(optie.omschrijving);
    // The validator first: setting it re-checks nothing already in the edit.
    for (QLineEdit* e : {VanEdit, TotEdit}) {
        // An edit that already has the validator keeps it when one upper-case option follows
        // another.
        if (optie.hoofdletters && !e->validator())
            e->setValidator(new HoofdletterValidator(e));
        else if (!optie.hoofdletters && e->validator()) {
            // The edit is its parent, so without the delete a validator would stay behind until
            // the edit itself is destroyed.
            delete e->validator();
            e->setValidator(nullptr);
        }
    }
    // Replaces whatever was typed for the previous option.
    VanEdit->setText(optie.van);
    TotEdit->setText(optie.tot);
}

// Shared by both buttons: erbij adds the range, otherwise it is removed. The range is read from
// the form once, before the work starts.
void TAfdrukkenEtiketForm::pasToe(bool erbij)
{
    auto& db = *Hoofddatamodule->RixDatabase;
    const Selectiebereik bereik(soort_, SelectieOp(SelectieOpComboBox->currentIndex()),
                                VanEdit->text(), TotEdit->text());
    pasSelectieToe(db, soort_, bereik, selectie_, erbij, [this](int gedaan, int totaal) {
        ProgressBar->setMaximum(totaal);
        // Repainting 100,000 times would cost more than the selection itself.
        if (gedaan == totaal || gedaan % 256 == 0)
            ProgressBar->setValue(gedaan);
    });
    toonSelectie();
    ProgressBar->setValue(0);
}

// Rebuilds the count, the list and the state of the export button from selectie_, so it has to run
// after any change to it.
void TAfdrukkenEtiketForm::toonSelectie()
{
    SelectedEdit->setText(selectie_.aantalTekst());
    SelectieListBox->clear();
    SelectieListBox->addItems(selectie_.nummers());
    ExportBitBtn->setEnabled(exporterenMogelijk(selectie_, brief_));
}

void TAfdrukkenEtiketForm::ErbijBitBtnClick()
{
    pasToe(true);
}

void TAfdrukkenEtiketForm::ErafBitBtnClick()
{
    pasToe(false);
}

void TAfdrukkenEtiketForm::SelectDocumentBitBtnClick()
{
    const QString gekozen = rix::ui::getOpenFileName(
        this, QStringLiteral("Selecteer een brief"), rix::sys::Paths::baseFolder(),
        QStringLiteral("Microsoft Word Bestand (*.doc);;WordPerfect Bestand (*.wpd)"));
    // Cancelling keeps the letter chosen earlier.
    if (gekozen.isEmpty())
        return;
    brief_ = gekozen;
    ExportBitBtn->setEnabled(exporterenMogelijk(selectie_, brief_));
}

void TAfdrukkenEtiketForm::ExportBitBtnClick()
{
    auto& db = *Hoofddatamodule->RixDatabase;
    // The file is written before the letter is opened, so that the letter finds the current
    // selection. When the file is in use the letter stays closed, as it would not go with this
    // selection.
    if (schrijfSelectie(db, soort_, selectie_, selectieBestand()) == ExportResultaat::InGebruik) {
        MessageDlg(inGebruikMelding(), MsgType::Information);
        return;
    }
    if (!rix::sys::openWithDesktop(brief_))
        MessageDlg(briefNietGeopendMelding(QFileInfo(brief_).fileName()), MsgType::Warning);
}

void TAfdrukkenEtiketForm::SelectedEditClick()
{
    // isHidden() tells whether the list itself was hidden. isVisible() would also be false while
    // the window is not on screen.
    const bool tonen = SelectieListBox->isHidden();
    SelectieListBox->setVisible(tonen);
    resize(width(), tonen ? kHoogteMetLijst : compact_);
}

// Adds only a name and title; the debtor settings follow from the Relatiesoort given to the base
// class.
TAfdrukkenEtiketDebForm::TAfdrukkenEtiketDebForm(QWidget* parent)
    : TAfdrukkenEtiketForm(Relatiesoort::Debiteur, parent)
{
    setObjectName(QStringLiteral("AfdrukkenEtiketDebForm"));
    setWindowTitle(QStringLiteral("Mailing voor Debiteuren"));
}

/*
 * Switches a form between browsing and editing one booking. toonModus enables the parts for the
 * state, and FormKeyDown routes a key by that same state: eigenToets sees it first, and what is
 * not used here goes on to bewerkToets or bladerToets. Focus changes reach eventFilter, which
 * looks the widget up in verlaten_ or binnenkomen_ and runs the step registered for it. A form
 * makes its parts before it first sets a mode, because toonModus skips parts that are still null.
 * Steps of buttons, pop-up items and focus changes run through rix::ui::guarded.
 */
#include "dialogs/kopregelsinvoer.h"

#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/maintenance.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

using rix::ui::MessageDlg;
using rix::ui::MsgType;

TKopRegelsInvoerForm::TKopRegelsInvoerForm(const rix::dialogs::KopRegelsInstelling& instelling,
                                           QWidget* parent)
    : rix::ui::Form(parent), instelling_(instelling)
{
    setWindowTitle(instelling.caption);
}

TKopRegelsInvoerForm::~TKopRegelsInvoerForm()
{
    // the controls lose their focus while they are destroyed: no step runs on that
    verlaten_.clear();
    binnenkomen_.clear();
}

rix::ui::DBNavigator* TKopRegelsInvoerForm::maakNavigator(rix::ui::DataSource* boekingen)
{
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(boekingen);
    boekingen_ = boekingen;
    return DBNavigator1;
}

QHBoxLayout* TKopRegelsInvoerForm::maakKnoppen()
{
    const rix::dialogs::KopRegelsInstelling& s = instelling_;
    auto* rij = new QHBoxLayout;
    // The click handler copies k and stap: both are locals of this helper and are gone by the time
    // a click comes.
    auto knop = [&](const char* naam, const char* tekst, const char* hint,
                    std::function<void()> stap) {
        QPushButton* k = rix::ui::button(this, naam, QString::fromUtf8(tekst),
                                         s.knopHints && hint ? QString::fromUtf8(hint) : QString());
        k->setAutoDefault(s.enterOpKnop);
        connect(k, &QPushButton::clicked, this, [k, stap] { rix::ui::guarded(k, stap); });
        rij->addWidget(k);
        return k;
    };
    // Without a name ZoekenBitBtn stays null, which also turns F2 off in FormKeyDown.
    if (s.zoekenNaam)
        ZoekenBitBtn = knop(s.zoekenNaam, "Zoeken", nullptr, [this] { ZoekenClick(); });
    nieuwKnop_ = knop(s.nieuwNaam, "&Nieuw", nullptr, [this] { NieuwClick(); });
    wijzigKnop_ = knop(s.wijzigNaam, "&Wijzigen", nullptr, [this] { WijzigenClick(); });
    VerwijderenBitBtn =
        knop("VerwijderenBitBtn", "&Verwijderen", nullptr, [this] { VerwijderenBitBtnClick(); });
    OpslaanBitBtn = knop("OpslaanBitBtn", "&Opslaan", "Opslaan", [this] { OpslaanBitBtnClick(); });
    AnnulerenBitBtn =
        knop("AnnulerenBitBtn", "&Annuleren", "Annuleren", [this] { AnnulerenBitBtnClick(); });
    AfsluitenBitBtn =
        knop("AfsluitenBitBtn", "&Afsluiten", nullptr, [this] { AfsluitenBitBtnClick(); });
    return rij;
}

void TKopRegelsInvoerForm::zetBewerkDelen(rix::ui::DBGrid* grid, QList<QWidget*> alleenBijBewerken)
{
    grid_ = grid;
    bewerkWidgets_ = std::move(alleenBijBewerken);
}

// ---------------------------------------------------------------- mode

void TKopRegelsInvoerForm::zetVlaggen(bool invoeg, bool wijzig)
{
    invoeg_ = invoeg;
    wijzig_ = wijzig;
}

// The flags go first, so modusGewijzigd already finds the new state in bewerken(). For example
// zetModus(true, false) starts a new booking and zetModus(false, false) returns to browsing.
void TKopRegelsInvoerForm::zetModus(bool invoeg, bool wijzig)
{
    zetVlaggen(invoeg, wijzig);
    toonModus(invoeg || wijzig);
}

void TKopRegelsInvoerForm::toonModus(bool bewerk)
{
    for (QWidget* w : bewerkWidgets_)
        w->setEnabled(bewerk);
    if (grid_)
        grid_->setEditing(bewerk);
    // These are the opposite of the editing parts: moving to another booking, or closing, must
    // wait until the current edit is saved or cancelled. A form need not have made them all, hence
    // the null test.
    for (QWidget* w : {static_cast<QWidget*>(ZoekenBitBtn), static_cast<QWidget*>(nieuwKnop_),
                       static_cast<QWidget*>(wijzigKnop_), static_cast<QWidget*>(VerwijderenBitBtn),
                       static_cast<QWidget*>(AfsluitenBitBtn), static_cast<QWidget*>(DBNavigator1)})
        if (w)
            w->setEnabled(!bewerk);
    for (QPushButton* k : {OpslaanBitBtn, AnnulerenBitBtn})
        if (k)
            k->setEnabled(bewerk);
    // Comes last, so that an override can still change what was enabled above.
    modusGewijzigd(bewerk);
}

// ---------------------------------------------------------------- keys

void TKopRegelsInvoerForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // A handled key stops here, even one that has a fixed meaning below.
    if (eigenToets(sender, key, shift))
        return;
    if (bewerken()) {
        if (key == Qt::Key_Escape) {
            // Setting key to 0 marks it as used. It happens before the question, so Esc is also
            // used up when the answer is No and the editing goes on.
            key = 0;
            if (MessageDlg(rix::ui::maintenance::CancelQuestion, MsgType::Warning,
                           rix::ui::Buttons::YesNo) == rix::ui::Button::Yes)
                AnnulerenBitBtnClick();
            return;
        }
        bewerkToets(sender, key, shift);
        return;
    }
    switch (key) {
    case Qt::Key_F2:
        if (!ZoekenBitBtn)
            break;
        key = 0;
        ZoekenClick();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A control that needs the arrows itself is excluded by bladerenVanuit; the key then keeps
        // its value and goes to bladerToets.
        if (!boekingen_ || !bladerenVanuit(sender))
            break;
        // The direction is read from key, so this has to come before key is set to 0.
        if (rix::db::DataSet* d = boekingen_->dataSet())
            key == Qt::Key_Up ? d->Prior() : d->Next();
        key = 0;
        naBladeren();
        return;
    case Qt::Key_Insert:
        key = 0;
        NieuwClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        WijzigenClick();
        return;
    default:
        break;
    }
    bladerToets(sender, key, shift);
}

// ---------------------------------------------------------------- focus steps

void TKopRegelsInvoerForm::bijVerlaten(QWidget* w, std::function<void()> f)
{
    // The table holds one step per widget: registering the same widget again replaces the earlier
    // step.
    verlaten_.insert(w, Stap{std::move(f)});
}

void TKopRegelsInvoerForm::bijBinnenkomen(QWidget* w, std::function<void()> f, bool ookVanCelEditor)
{
    binnenkomen_.insert(w, Stap{std::move(f), ookVanCelEditor});
}

bool TKopRegelsInvoerForm::eventFilter(QObject* watched, QEvent* event)
{
    // the form sees every event of the program already (key preview)
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        !rix::ui::inTeardown()) {
        const bool uit = event->type() == QEvent::FocusOut;
        const bool echt = !rix::ui::focusTakenForAWhile(static_cast<QFocusEvent*>(event)->reason());
        bool binnen = false;
        // On the grid's FocusOut the new focus widget tells where the focus went. If it lies
        // inside the grid it is the cell editor, so this is no real exit, and gridEditor_
        // remembers that for the grid's next FocusIn. Example: opening a cell sets binnen and
        // gridEditor_ to true and skips the exit step; coming back to the grid then skips the
        // entry step too, unless it was registered with ookVanCelEditor.
        if (grid_ && watched == grid_ && uit) {
            QWidget* fw = QApplication::focusWidget();
            binnen = fw && fw != grid_ && grid_->isAncestorOf(fw);
            gridEditor_ = binnen;
        } else if (grid_ && watched == grid_) {
            binnen = gridEditor_;
            gridEditor_ = false;
        }
        const auto& tabel = uit ? verlaten_ : binnenkomen_;
        const auto stap = tabel.constFind(watched);
        if (echt && stap != tabel.constEnd() && (!binnen || stap->ookVanCelEditor)) {
            // before the edit's own exit stores its text: the step decides when
            const std::function<void()> f = stap->f;
            // f is a copy, because a step may itself register steps, and an insert can invalidate
            // the iterator into the table.
            rix::ui::guarded(watched, f);
        }
    }
    return rix::ui::Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- pop-up menus

QAction* TKopRegelsInvoerForm::popupItem(QMenu* menu, const char* naam, const QString& tekst,
                                         QObject* sender, std::function<void()> f)
{
    // The menu owns the action, so the returned pointer is valid no longer than the menu.
    QAction* a = menu->addAction(tekst);
    if (naam)
        a->setObjectName(QString::fromLatin1(naam));
    connect(a, &QAction::triggered, this,
            [sender, f = std::move(f)] { rix::ui::guarded(sender, f); });
    return a;
}

void TKopRegelsInvoerForm::popupOp(QWidget* control, QMenu* menu,
                                   std::function<void()> voorbereiden, QWidget* plaats)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [control, menu, plaats, voorbereiden = std::move(voorbereiden)](const QPoint& p) {
                // Runs before the menu opens, so it can enable or hide items for the row or text
                // under the cursor.
                rix::ui::guarded(control, voorbereiden);
                // popup returns at once and the chosen item runs later through its own guarded
                // handler. For a scroll area Qt gives the position in viewport coordinates, which
                // is when plaats differs from the control.
                menu->popup((plaats ? plaats : control)->mapToGlobal(p));
            });
}

/*
 * Shows a sliding window of twelve rows over the caller's numbered lines and reports typing,
 * entering and leaving back to the caller. setKolommen builds the edits; from then on toonRij asks
 * the callbacks for each cell's text, kind and enabled state. The edits send their focus and key
 * events through eventFilter: focus runs OnEnter, or celGeldig and then OnExit, and keys go to
 * toets, which may move the focus or slide the window through ZetBovensteRegel. Shared by all this
 * are the top line, the current row and field, and bezig_, which silences focus and typing events
 * while the code itself changes the cells.
 */
#include "platform/ui/orderregelvenster.h"

#include "platform/sys/errors.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QStyle>

namespace rix::ui
{

OrderRegelVenster::OrderRegelVenster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderRegelVenster"));
}

// Call it once: it sets the layout and appends to nummers_ and edits_ without clearing them. At
// least one column must follow tekstVanaf, or the text edit has no grid columns to span.
void OrderRegelVenster::setKolommen(const QList<RegelKolom>& kolommen, int tekstVanaf,
                                    const QString& letterVeld, const QString& tekstVeld)
{
    kolommen_ = kolommen;
    tekstVanaf_ = tekstVanaf;
    letterVeld_ = letterVeld;
    tekstVeld_ = tekstVeld;
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    // Grid row 0 holds the headings and grid column 0 the line numbers, so column k sits in grid
    // column k + 1.
    for (int k = 0; k < kolommen_.size(); ++k)
        grid->addWidget(new QLabel(kolommen_[k].kop, this), 0, k + 1);
    for (int r = 1; r <= Rijen; ++r) {
        auto* nummer = new QLabel(this);
        nummer->setMinimumWidth(28);
        nummers_ << nummer;
        grid->addWidget(nummer, r, 0);
        QHash<QString, QLineEdit*> rij;
        // Creates one edit for row r, wires it up and files it under its field. Qt sends
        // textEdited for typing but not for setText, which is why kies and celGeldig emit it
        // themselves after changing a text.
        auto maak = [&](const QString& veld, const QString& masker = {}) {
            QLineEdit* e = masker.isEmpty() ? new QLineEdit(this) : new MaskEdit(masker, this);
            e->setObjectName(veld + QString::number(r));
            e->installEventFilter(this);
            connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
                const Cel c = celVan(e);
                if (!bezig_ && OnTextEdited)
                    guarded(this, [&] { OnTextEdited(boven_ + c.rij - 1, c.veld, t); });
            });
            rij.insert(veld, e);
            return e;
        };
        for (int k = 0; k < kolommen_.size(); ++k) {
            const RegelKolom& kol = kolommen_[k];
            QLineEdit* e = maak(kol.veld, kol.masker);
            e->setFixedWidth(kol.breedte);
            e->setReadOnly(kol.alleenLezen);
            if (kol.alleenLezen)
                e->setFocusPolicy(Qt::NoFocus);
            if (kol.toetsen != KeyFilter::None)
                setKeyFilter(e, kol.toetsen);
            if (kol.maxLengte > 0)
                e->setMaxLength(kol.maxLengte);
            if (!kol.keuzes.isEmpty()) {
                // typing changes nothing but the choice of an item
                e->setReadOnly(true);
                // The completer serves only as a drop-down list: setWidget ties its popup to the
                // edit without completing what is typed, and the unfiltered mode shows all items
                // whatever the cell holds.
                auto* lijst = new QCompleter(new QStringListModel(kol.keuzes, e), e);
                lijst->setObjectName(QStringLiteral("Keuzes"));
                lijst->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
                lijst->setCaseSensitivity(Qt::CaseInsensitive);
                lijst->setWidget(e);
                connect(lijst, qOverload<const QString&>(&QCompleter::activated), this,
                        [this, e](const QString& item) { kies(e, item); });
                QAction* open = e->addAction(style()->standardIcon(QStyle::SP_ArrowDown),
                                             QLineEdit::TrailingPosition);
                open->setObjectName(QStringLiteral("KeuzesOpenen"));
                connect(open, &QAction::triggered, this, [this, e] {
                    if (e->isEnabled()) {
                        e->setFocus(Qt::MouseFocusReason);
                        toonKeuzes(e);
                    }
                });
            }
            grid->addWidget(e, r, k + 1);
        }
        // The letter and text edits lie in the same grid cells as the article columns, and toonRij
        // shows one set or the other. With 6 columns and tekstVanaf 2 the letter is in grid column
        // 3 and the text spans grid columns 4 to 6.
        QLineEdit* letter = maak(letterVeld_);
        letter->setFixedWidth(kolommen_.value(tekstVanaf_).breedte);
        letter->setReadOnly(true); // the letter only goes with the Delete key
        letter->setToolTip(QStringLiteral("Verwijder de 'T' voor een gewone regel"));
        grid->addWidget(letter, r, tekstVanaf_ + 1);
        QLineEdit* tekst = maak(tekstVeld_);
        tekst->setMaxLength(132);
        grid->addWidget(tekst, r, tekstVanaf_ + 2, 1, int(kolommen_.size()) - tekstVanaf_ - 1);
        letter->hide();
        tekst->hide();
        edits_ << rij;
    }
    // the line numbers stay narrow; spare width goes after the last column
    grid->setColumnStretch(int(kolommen_.size()) + 1, 1);
    // The cells come up disabled until setBewerken(true) has been called.
    Vernieuw();
}

QStringList OrderRegelVenster::Velden() const
{
    // The columns come first, in their own order, because toonRij compares a field's place in this
    // list with tekstVanaf_.
    QStringList l;
    for (const RegelKolom& k : kolommen_)
        l << k.veld;
    return l << letterVeld_ << tekstVeld_;
}

const RegelKolom* OrderRegelVenster::kolom(const QString& veld) const
{
    for (const RegelKolom& k : kolommen_)
        if (k.veld == veld)
            return &k;
    // The letter and text fields are not columns, so they normally end here; celGeldig and toets
    // then apply no number check and no choice list.
    return nullptr;
}

void OrderRegelVenster::toonKeuzes(QLineEdit* edit)
{
    auto* lijst = edit->findChild<QCompleter*>(QStringLiteral("Keuzes"));
    if (!lijst)
        return;
    lijst->setCompletionPrefix(QString());
    lijst->complete();
    // the item shown is the one selected in the list
    const auto* kol = kolom(celVan(edit).veld);
    const int huidig = kol ? int(kol->keuzes.indexOf(edit->text())) : -1;
    // The unfiltered list keeps the order of keuzes, so an item's index there is also its row in
    // the popup.
    if (huidig >= 0)
        lijst->popup()->setCurrentIndex(lijst->completionModel()->index(huidig, 0));
}

void OrderRegelVenster::kies(QLineEdit* edit, const QString& item)
{
    // Choosing the item already shown reports nothing to the caller.
    if (!edit->isEnabled() || edit->text() == item)
        return;
    edit->setText(item);
    emit edit->textEdited(item);
}

bool OrderRegelVenster::keuzeToets(QLineEdit* edit, const RegelKolom& kol, QKeyEvent* e)
{
    // True means the key is used up; false lets toets go on with the moves and the caller's
    // OnKeyPress.
    const int key = e->key();
    if (key == Qt::Key_F4 ||
        ((e->modifiers() & Qt::AltModifier) && (key == Qt::Key_Down || key == Qt::Key_Up))) {
        toonKeuzes(edit);
        return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
    const QString t = e->text();
    if (t.size() != 1 || !t[0].isPrint() || (e->modifiers() & Qt::ControlModifier))
        return false;
    // the next item with that first letter, round from the one shown
    const int n = int(kol.keuzes.size());
    const int huidig = int(kol.keuzes.indexOf(edit->text()));
    // With 4 items and index 3 shown, i = 1 gives (3 + 1 + 4) % 4 = 0, so the search wraps to the
    // first item. A text that is not in the list has index -1, and the search then starts at item
    // 0 as well. The last step, i = n, comes back to the item shown, which kies leaves alone.
    for (int i = 1; i <= n; ++i) {
        const QString& item = kol.keuzes[(huidig + i + n) % n];
        if (item.startsWith(t, Qt::CaseInsensitive)) {
            kies(edit, item);
            break;
        }
    }
    return true;
}

bool OrderRegelVenster::HuidigeCelGeldig()
{
    // focusWidget() remembers the child that last got the focus, so the cell is found even when a
    // button outside this widget has it now. Without such a cell the row stays 0 and there is
    // nothing to check.
    QWidget* f = focusWidget();
    const Cel c = f ? celVan(f) : Cel{};
    return c.rij <= 0 || celGeldig(c);
}

bool OrderRegelVenster::celGeldig(const Cel& c)
{
    const RegelKolom* kol = kolom(c.veld);
    QLineEdit* edit = Edit(c.rij, c.veld);
    // Only a cell the user can change now, in a Decimal or Amount column, is checked. An empty one
    // passes too, so a number can be left out.
    if (!bewerken_ || !kol || !edit || edit->isReadOnly() || !edit->isEnabled() ||
        !edit->isVisible() ||
        (kol->toetsen != KeyFilter::Decimal && kol->toetsen != KeyFilter::Amount))
        return true;
    const QString tekst = edit->text();
    if (tekst.trimmed().isEmpty())
        return true;
    QString waarom;
    const std::optional<QString> getal = rix::sys::normalizeAmount(tekst, &waarom);
    if (getal) {
        // "1.000" is a thousand here as in the grids: the caller gets what they store.
        if (*getal != tekst) {
            edit->setText(*getal);
            emit edit->textEdited(*getal);
        }
        return true;
    }
    // Thrown inside guarded, so the refusal takes the same way as an exception from one of the
    // caller's callbacks.
    guarded(this, [&] { throw rix::sys::AmountError(waarom); });
    // The user corrects the text where it was typed; the focus goes back without leaving or
    // entering anything.
    const bool was = bezig_;
    bezig_ = true;
    edit->setFocus(Qt::OtherFocusReason);
    bezig_ = was;
    // The FocusIn handler skips its own bookkeeping while bezig_ is set, so the current cell is
    // recorded here.
    rij_ = c.rij;
    veld_ = c.veld;
    return false;
}

QLineEdit* OrderRegelVenster::Edit(int rij, const QString& veld) const
{
    if (rij < 1 || rij > edits_.size())
        return nullptr;
    return edits_[rij - 1].value(veld);
}

OrderRegelVenster::Cel OrderRegelVenster::celVan(QObject* o) const
{
    for (int r = 0; r < edits_.size(); ++r)
        for (auto it = edits_[r].begin(); it != edits_[r].end(); ++it)
            if (it.value() == o)
                return {r + 1, it.key()};
    // Row 0 means that the object is not one of the cells; callers test for it with rij > 0.
    return {};
}

void OrderRegelVenster::toonRij(int rij)
{
    // Call this with bezig_ set: hiding or disabling the edit that has the focus makes Qt move the
    // focus, and that must not run OnExit or OnEnter.
    const int regel = boven_ + rij - 1;
    nummers_[rij - 1]->setText(QString::number(regel));
    const bool tekst = IsTekstRegel && IsTekstRegel(regel);
    for (auto it = edits_[rij - 1].begin(); it != edits_[rij - 1].end(); ++it) {
        QLineEdit* e = it.value();
        const QString& veld = it.key();
        const int k = int(Velden().indexOf(veld));
        const bool tekstEdit = veld == letterVeld_ || veld == tekstVeld_;
        // A text line keeps the columns before tekstVanaf_ and swaps the rest for its letter and
        // text: with tekstVanaf_ 2, columns 0 and 1 stay visible on both kinds of line.
        const bool zichtbaar = tekstEdit ? tekst : (!tekst || k < tekstVanaf_);
        e->setVisible(zichtbaar);
        // the edit being typed in keeps its cursor when its text stays
        const QString t = Tekst ? Tekst(regel, veld) : QString();
        if (e->text() != t) {
            e->setText(t);
            // A text longer than its cell then shows its beginning.
            if (!e->hasFocus())
                e->setCursorPosition(0);
        }
        // KolomAan is not asked about the letter and text edits; without that callback the cells
        // follow bewerken_ alone.
        e->setEnabled(bewerken_ && (!KolomAan || tekstEdit || KolomAan(regel, veld)));
    }
}

void OrderRegelVenster::Vernieuw()
{
    // The old value is put back rather than false, so that a call from code that already set
    // bezig_ does not end its silence early.
    const bool was = bezig_;
    bezig_ = true;
    for (int r = 1; r <= edits_.size(); ++r)
        toonRij(r);
    bezig_ = was;
}

void OrderRegelVenster::VernieuwRegel(int regel)
{
    const int rij = regel - boven_ + 1;
    if (rij < 1 || rij > edits_.size())
        return;
    const bool was = bezig_;
    bezig_ = true;
    toonRij(rij);
    bezig_ = was;
}

void OrderRegelVenster::setBewerken(bool aan)
{
    bewerken_ = aan;
    Vernieuw();
}

void OrderRegelVenster::ZetBovensteRegel(int boven)
{
    boven = std::clamp(boven, 1, laatsteBoven_);
    // Copies, because the check and the callbacks below can change the current cell.
    const int rij = rij_;
    const QString veld = veld_;
    // the row's leave step runs before the window moves
    QWidget* f = focusWidget();
    if (f && isAncestorOf(f) && rij > 0) {
        // A refused number keeps the window where it is, with the focus on that cell.
        if (const Cel c = celVan(f); c.rij > 0 && !celGeldig(c))
            return;
        if (OnExit)
            guarded(this, [&] { OnExit(boven_ + rij - 1, veld); });
    }
    bezig_ = true;
    boven_ = boven;
    Vernieuw();
    bezig_ = false;
    if (rij > 0)
        plaatsFocus(rij, veld);
}

void OrderRegelVenster::plaatsFocus(int rij, const QString& veld)
{
    QLineEdit* e = Edit(rij, veld);
    if (!e || !e->isVisible() || !e->isEnabled()) {
        // a hidden or disabled cell: the row's first edit, or its kind letter
        const int regel = boven_ + rij - 1;
        const bool tekst = IsTekstRegel && IsTekstRegel(regel);
        e = Edit(rij, tekst ? letterVeld_ : kolommen_.value(0).veld);
    }
    if (!e)
        return;
    // Qt sends no FocusIn to an edit that already has the focus, so the bookkeeping and OnEnter
    // are done here. In the other case setFocus brings them about through eventFilter.
    if (e->hasFocus()) {
        // the same edit shows another line now: it is entered anew
        rij_ = rij;
        veld_ = celVan(e).veld;
        if (OnEnter)
            guarded(this, [&] { OnEnter(boven_ + rij - 1, veld_); });
        return;
    }
    e->setFocus(Qt::OtherFocusReason);
}

void OrderRegelVenster::GaNaar(int rij, const QString& veld)
{
    if (rij < 1) {
        ZetBovensteRegel(boven_ - 1);
        rij = 1;
    } else if (rij > Rijen) {
        ZetBovensteRegel(boven_ + 1);
        rij = Rijen;
    }
    plaatsFocus(rij, veld);
}

bool OrderRegelVenster::toets(const Cel& c, QKeyEvent* e)
{
    // The caller's OnKeyDown comes first, then the choice list, the window's own moves and last
    // OnKeyPress. Returning true keeps the key from the edit.
    int key = e->key();
    const int regel = boven_ + c.rij - 1;
    if (OnKeyDown) {
        bool klaar = false;
        // key goes by reference: 0 uses it up, and another code put in it steers the switch below.
        // keuzeToets still reads the key from the event.
        guarded(this, [&] { OnKeyDown(regel, c.veld, key, e->modifiers()); });
        klaar = key == 0;
        if (klaar)
            return true;
    }
    if (const RegelKolom* kol = kolom(c.veld); kol && !kol->keuzes.isEmpty())
        if (QLineEdit* edit = Edit(c.rij, c.veld); edit && keuzeToets(edit, *kol, e))
            return true;
    // Shift keeps the moves out (it selects in the edit); a typed capital still reaches the
    // caller below
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // With Shift held the switch gets 0, which matches no case.
    switch (shift ? 0 : key) {
    case Qt::Key_PageUp:
        ZetBovensteRegel(boven_ - 12);
        return true;
    case Qt::Key_PageDown:
        ZetBovensteRegel(boven_ + 12);
        return true;
    case Qt::Key_Home:
        // False leaves Home to the edit, which moves its cursor.
        if (!homeEndVenster_)
            return false;
        ZetBovensteRegel(1);
        return true;
    case Qt::Key_End:
        if (!homeEndVenster_)
            return false;
        ZetBovensteRegel(laatsteBoven_);
        return true;
    case Qt::Key_Up:
        GaNaar(c.rij - 1, c.veld);
        return true;
    case Qt::Key_Down:
        GaNaar(c.rij + 1, c.veld);
        return true;
    default:
        break;
    }
    const QString t = e->text();
    if (OnKeyPress && t.size() == 1 && t[0].isPrint()) {
        QChar ch = t[0];
        guarded(this, [&] { OnKeyPress(regel, c.veld, ch); });
        if (ch.isNull())
            return true;
        // A replaced character goes in at the cursor, in place of any selection, and the typed one
        // is used up. In a read-only edit nothing is inserted, but the key is used up all the
        // same.
        if (ch != t[0]) {
            if (auto* edit = Edit(c.rij, c.veld); edit && !edit->isReadOnly()) {
                edit->insert(QString(ch));
                emit edit->textEdited(edit->text());
            }
            return true;
        }
    }
    return false;
}

bool OrderRegelVenster::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        auto* fe = static_cast<QFocusEvent*>(event);
        const Cel c = celVan(watched);
        // bezig_ marks focus changes made by the code itself; these, and the reasons
        // focusTakenForAWhile picks out, do not count as entering a cell.
        if (c.rij > 0 && !bezig_ && !focusTakenForAWhile(fe->reason())) {
            rij_ = c.rij;
            veld_ = c.veld;
            if (OnEnter)
                guarded(this, [&] { OnEnter(boven_ + c.rij - 1, c.veld); });
        }
        break;
    }
    case QEvent::FocusOut: {
        auto* fe = static_cast<QFocusEvent*>(event);
        const Cel c = celVan(watched);
        if (c.rij > 0 && !bezig_ && !focusTakenForAWhile(fe->reason())) {
            // The focus is already with the next widget here, so that is the one VrijVertrek
            // judges. Its yes skips the number check, but OnExit still runs.
            const bool vrij = VrijVertrek && VrijVertrek(QApplication::focusWidget());
            // After a refusal the focus is back in the cell, so it was not left and OnExit stays
            // out.
            if (!vrij && !celGeldig(c))
                break;
            if (OnExit)
                guarded(this, [&] { OnExit(boven_ + c.rij - 1, c.veld); });
        }
        break;
    }
    case QEvent::KeyPress: {
        const Cel c = celVan(watched);
        if (c.rij > 0 && toets(c, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    }
    default:
        break;
    }
    // Focus events go on to the edit in each case, as it needs them to show its cursor and
    // selection.
    return QWidget::eventFilter(watched, event);
}

} // namespace rix::ui

#pragma once
// The machine every header-and-lines entry form shares: a browse state and the new and change
// states of one booking (its edits kept in a change set until "&Opslaan"), the buttons
// "&Nieuw", "&Wijzigen", "&Verwijderen", "&Opslaan", "&Annuleren", "&Afsluiten" (and "Zoeken")
// enabled per state, the keys of each state, the table of focus steps and the pop-up items.
// A form makes the parts where its layout wants them (the creation order is the Tab order)
// and does the steps its own way.
#include "platform/ui/form.h"

#include <QHash>
#include <QList>
#include <functional>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;

namespace rix::db
{
class DataSet;
}

namespace rix::ui
{
class DataSource;
class DBGrid;
class DBNavigator;
} // namespace rix::ui

namespace rix::dialogs
{

struct KopRegelsInstelling {
    QString caption;
    const char* zoekenNaam = nullptr; // a "Zoeken" button (F2 while browsing); none when null
    const char* nieuwNaam = "NieuwBitBtn";
    const char* wijzigNaam = "WijzigenBitBtn";
    bool knopHints = false;   // "Opslaan" and "Annuleren" as the hints of their buttons
    bool enterOpKnop = false; // Enter on a focused button clicks it
};

} // namespace rix::dialogs

class TKopRegelsInvoerForm : public rix::ui::Form
{
    Q_OBJECT
public:
    QPushButton* ZoekenBitBtn = nullptr;
    QPushButton* VerwijderenBitBtn = nullptr;
    QPushButton* OpslaanBitBtn = nullptr;
    QPushButton* AnnulerenBitBtn = nullptr;
    QPushButton* AfsluitenBitBtn = nullptr;
    rix::ui::DBNavigator* DBNavigator1 = nullptr;

    // The steps of the buttons and keys.
    virtual void VerwijderenBitBtnClick() = 0;
    virtual void OpslaanBitBtnClick() = 0;
    virtual void AnnulerenBitBtnClick() = 0;
    virtual void AfsluitenBitBtnClick() = 0;

    // Browsing: Insert new, Enter change, F2 search, Up/Down the previous or next booking;
    // editing: Esc asks to cancel. What is left goes to bladerToets / bewerkToets.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    // A booking being entered or changed is saved or cancelled first.
    bool FormCloseQuery() override { return !bewerken(); }

protected:
    TKopRegelsInvoerForm(const rix::dialogs::KopRegelsInstelling& instelling, QWidget* parent);
    ~TKopRegelsInvoerForm() override;

    virtual void NieuwClick() = 0;
    virtual void WijzigenClick() = 0;
    virtual void ZoekenClick() {}

    // ---- the parts; a form makes them in its layout builder
    // The navigator over the bookings (DBNavigator1).
    rix::ui::DBNavigator* maakNavigator(rix::ui::DataSource* boekingen);
    // The buttons in their row, each running its step through the exception guard.
    QHBoxLayout* maakKnoppen();
    QPushButton* nieuwKnop() const { return nieuwKnop_; }
    QPushButton* wijzigKnop() const { return wijzigKnop_; }
    // What the mode switches: the line grid's editing and the widgets on only while editing.
    void zetBewerkDelen(rix::ui::DBGrid* grid, QList<QWidget*> alleenBijBewerken = {});

    // ---- the mode
    bool invoegModus() const { return invoeg_; }
    bool wijzigModus() const { return wijzig_; }
    bool bewerken() const { return invoeg_ || wijzig_; }
    // The mode and its controls.
    void zetModus(bool invoeg, bool wijzig);
    // Only the mode: a form whose controls follow at another moment.
    void zetVlaggen(bool invoeg, bool wijzig);
    // Only the controls: browse (search, new, change, delete, close, navigator) or editing
    // (save, cancel, the grid and the editing widgets); then modusGewijzigd.
    void toonModus(bool bewerk);
    virtual void modusGewijzigd(bool) {}

    // ---- keys
    // Before the rest, in every mode (true: handled).
    virtual bool eigenToets(QObject*, int&, Qt::KeyboardModifiers) { return false; }
    virtual void bewerkToets(QObject*, int&, Qt::KeyboardModifiers) {}
    virtual void bladerToets(QObject*, int&, Qt::KeyboardModifiers) {}
    // Up/Down move the bookings from this control; the move done, naBladeren.
    virtual bool bladerenVanuit(QObject*) const { return true; }
    virtual void naBladeren() {}

    // ---- the table of focus steps (Delphi's OnEnter and OnExit); another window taking the
    // focus for a while is no step. The grid of zetBewerkDelen and its cell editor are one
    // control: no exit or entry between them, unless ookVanCelEditor.
    void bijVerlaten(QWidget* w, std::function<void()> f);
    void bijBinnenkomen(QWidget* w, std::function<void()> f, bool ookVanCelEditor = false);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- pop-up menus
    // An item running f through the exception guard (sender: the control it reports on).
    QAction* popupItem(QMenu* menu, const char* naam, const QString& tekst, QObject* sender,
                       std::function<void()> f);
    // The menu opens on the control's context request, prepared first; positions are of
    // plaats (the control when null).
    void popupOp(QWidget* control, QMenu* menu, std::function<void()> voorbereiden,
                 QWidget* plaats = nullptr);

    // The mode's own state (a form may show it under its own names).
    bool invoeg_ = false;
    bool wijzig_ = false;

private:
    struct Stap {
        std::function<void()> f;
        bool ookVanCelEditor = false;
    };
    rix::dialogs::KopRegelsInstelling instelling_;
    QPushButton* nieuwKnop_ = nullptr;
    QPushButton* wijzigKnop_ = nullptr;
    rix::ui::DataSource* boekingen_ = nullptr; // what Up/Down browse
    rix::ui::DBGrid* grid_ = nullptr;
    QList<QWidget*> bewerkWidgets_;
    bool gridEditor_ = false; // the grid lost the focus to its cell editor
    QHash<QObject*, Stap> verlaten_;
    QHash<QObject*, Stap> binnenkomen_;
};

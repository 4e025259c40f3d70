#pragma once
// The maintenance-form pattern shared by the code-table and master-data windows: a browse
// state, a new state and a change state over one data source; which controls each state
// enables; the keys (F2, Insert, Enter, Up/Down in browse; Esc in an edit with the cancel
// question); the navigator; and the save, cancel and delete steps with their messages.
// A window derives from MaintenanceForm, hands over its controls once, and overrides the
// steps it does differently.
#include "platform/ui/datasource.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QList>
#include <QPointer>
#include <exception>

class QAbstractButton;

namespace rix::ui
{

class DBNavigator;

enum class EditMode { Browse, New, Change };

// The controls of a maintenance window; any may be missing.
struct MaintenanceControls {
    QWidget* searchEdit = nullptr;     // ZoekEdit: enabled in browse and new, off in change
    QList<QWidget*> dataWidgets;       // GegevensPanel or the edits: enabled only while editing
    QList<QWidget*> browseWidgets;     // further controls enabled only in browse
    QAbstractButton* search = nullptr; // "Zoeken"
    QAbstractButton* insert = nullptr; // "&Nieuw"
    QAbstractButton* change = nullptr; // "&Wijzigen"
    QAbstractButton* remove = nullptr; // "&Verwijderen"
    QAbstractButton* save = nullptr;   // "&Opslaan"
    QAbstractButton* cancel = nullptr; // "&Annuleren"
    QAbstractButton* close = nullptr;  // "&Afsluiten"
    DBNavigator* navigator = nullptr;  // or navigator buttons in browseWidgets
};

// Texts of the pattern.
namespace maintenance
{
inline const QString CancelQuestion =
    QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?");
inline const QString NotSaved = QStringLiteral("U heeft het Record niet opgeslagen");
inline const QString NoRecords = QStringLiteral("Er zijn geen gegevens ingevoerd");
inline const QString DuplicateKey =
    QStringLiteral("Een record met de door u opgegeven kode bestaat reeds.");
} // namespace maintenance

class MaintenanceForm : public Form
{
    Q_OBJECT
public:
    explicit MaintenanceForm(QWidget* parent = nullptr);

    // The dataset the window maintains, through its data source.
    void setMaintainedSource(DataSource* source) { source_ = source; }
    DataSource* maintainedSource() const { return source_; }
    rix::db::DataSet* maintained() const;

    // Hands over the controls; their clicks run the steps below. Call once, after the
    // controls exist; the window starts in browse.
    void setControls(const MaintenanceControls& controls);
    const MaintenanceControls& controls() const { return controls_; }

    EditMode mode() const { return mode_; }
    bool editing() const { return mode_ != EditMode::Browse; }
    // Enables each control as the state asks, then calls ModeChanged.
    void setMode(EditMode mode);

    // Options.
    // Up moves to the next record and Down to the previous one (the reverse of the usual).
    bool reverseArrows = false;
    // Esc in an edit cancels without asking (windows whose "&Annuleren" is the cancel key).
    bool escCancelsAtOnce = false;
    // Closing while editing: refused with "U heeft het Record niet opgeslagen" (true) or
    // the pending record is discarded (false).
    bool refuseCloseWhileEditing = true;
    // The question Esc asks while editing.
    QString cancelQuestion = maintenance::CancelQuestion;
    rix::ui::MsgType cancelQuestionType = rix::ui::MsgType::Warning;

    // The steps the buttons and keys run. The defaults are the common behaviour; a window
    // overrides what it does differently and may call the building blocks below.
    virtual void SearchClick() {}
    virtual void InsertClick() { beginNew(); }
    virtual void ChangeClick() { beginChange(); }
    virtual void SaveClick() { save(); }
    virtual void CancelClick() { cancelEdit(); }
    virtual void DeleteClick() { deleteRecord({}); }
    virtual void CloseClick() { close(); }
    // After every change of state (enabling is done by then).
    virtual void ModeChanged() {}
    // After a key or the navigator moved the record in browse.
    virtual void RecordMoved() {}

    // Building blocks.
    // Inserts (or appends) a record in the dataset and enters the new state.
    void beginNew(bool append = false);
    // Puts the current record in edit and enters the change state; false on an empty set.
    bool beginChange();
    // Writes the controls into the record and posts it; back to browse on success. A
    // failure goes to SaveFailed and the state stays.
    bool save();
    // The post failed: "Key violation." shows the duplicate-key text, anything else its own
    // message, both as errors.
    virtual void SaveFailed(const std::exception& error);
    // Cancels the pending record and returns to browse.
    void cancelEdit();
    // Deletes the current record after the question (none: no question); "Er zijn geen
    // gegevens ingevoerd" on an empty set. Goes to the first record afterwards.
    bool deleteRecord(const QString& question, MsgType type = MsgType::Confirmation);

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;
    // Tab order of the pattern, set when the window first shows: the code, the data widgets'
    // fields in screen order (their layouts' order), then the buttons.
    void orderTabs();
    void showEvent(QShowEvent* event) override;

private:
    void moveBy(bool forward);
    bool tabsOrdered_ = false;
    QPointer<DataSource> source_;
    MaintenanceControls controls_;
    EditMode mode_ = EditMode::Browse;
};

} // namespace rix::ui

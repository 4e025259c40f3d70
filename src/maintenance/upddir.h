#pragma once
// "Selecteer directory waar update tabellen zitten .": the update folder chooser of
// "Update tabellen", and the menu action that runs the chooser, copies the package into a
// private folder and opens the table update.
#include "platform/ui/form.h"

class QLabel;
class QPushButton;
class QTreeView;
namespace rix::maintenance
{
class MapBoom;
}

// The folder chosen with "OK".
extern QString UpdateDirectory;

class TUpdateDirForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TUpdateDirForm(QWidget* parent = nullptr);

    QLabel* DirectoryLabel;
    QTreeView* DirectoryListBox1;
    QPushButton* BitBtn1;         // "OK"
    QPushButton* AnnulerenBitBtn; // "Annuleren", also Esc: the way out without a folder

    // The folder list's current folder; setting a folder that does not exist is ignored.
    QString Directory() const;
    void SetDirectory(const QString& map);
    void BitBtn1Click();
    void AnnulerenBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    rix::maintenance::MapBoom* boom_;
};

extern TUpdateDirForm* UpdateDirForm;

namespace rix::maintenance
{
// "Update tabellen": the chooser at <base>/update; a folder without a package asks again
// ("Kan geen updatetabellen vinden!!", OK / Annuleren); the package is copied into a private
// folder under the process's work folder, then TUpdataTabelForm runs on that copy. Closing the
// chooser without "OK", Annuleren, or a copy that fails ends the action.
void UpdateTabellen();
} // namespace rix::maintenance

#pragma once
// "Bron pad": the conversion's source folder chooser.
#include "platform/ui/form.h"

class QLabel;
class QPushButton;
class QTreeView;
namespace rix::maintenance
{
class MapBoom;
}

class TZoekenBronForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TZoekenBronForm(QWidget* parent = nullptr);

    QLabel* DirectoryLabel;
    QTreeView* DirectoryListBox1;
    QPushButton* SelecterenBitBtn; // "Selecteren"
    QPushButton* AnnulerenBitBtn;  // "Annuleren", also Esc

    // How the chooser was left: the close box keeps the folder it was given.
    enum class Keuze { Gesloten, Geselecteerd, Geannuleerd };
    Keuze keuze() const { return keuze_; }

    // The folder list's current folder; a folder that does not exist is ignored.
    QString Directory() const;
    void SetDirectory(const QString& map);
    void SelecterenBitBtnClick();
    void AnnulerenBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    rix::maintenance::MapBoom* boom_;
    Keuze keuze_ = Keuze::Gesloten;
};

extern TZoekenBronForm* ZoekenBronForm;

namespace rix::maintenance
{
// Opens the chooser at folder: "Selecteren" gives the chosen folder, "Annuleren" an empty
// text, the close box leaves folder as it was.
void SelectSourceFolder(QString& folder);
} // namespace rix::maintenance

#pragma once
// The main window: the menu through which every function opens, the quick-access buttons,
// the status bar with the selected company, and the company dialog on activation and F3.
#include "app/mainactivation.h"
#include "app/menusetup.h"
#include "app/menutable.h"

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QWindow>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;

namespace rix::app
{

// The report printers per group: the settings store opened on the program's key, read and
// written per section like a profile file.
class RegistryProfile
{
public:
    explicit RegistryProfile(QString key) : key_(std::move(key)) {}
    const QString& key() const { return key_; }
    QString readString(const QString& section, const QString& name, const QString& def) const;
    int readInteger(const QString& section, const QString& name, int def) const;
    bool writeString(const QString& section, const QString& name, const QString& value);

private:
    QString sectionKey(const QString& section) const;
    QString key_;
};

// Where the contact block moves on a screen of at most 800 pixels wide.
struct ContactBlockShift {
    int markersDx, linesDx, dy;
};
ContactBlockShift contactBlockShift(int screenWidth);

} // namespace rix::app

class THoofdmenu : public QMainWindow
{
    Q_OBJECT
public:
    explicit THoofdmenu(QWidget* parent = nullptr);
    ~THoofdmenu() override;

    // The installation's base folder, set by start-up when the folder exists.
    QString BasisDirectory;
    rix::app::RegistryProfile PrinterInstellingen{QStringLiteral("Software\\kestrova\\Rix5")};
    // The path of the alias "Rix" (the template company) and the base folder above it.
    QString RixAliasPad;
    QString RixBasisDirectory;
    // Work folder of the table update.
    QString UpdateTempDirectory;

    bool SlotregelMenuVisible() const { return menuSetup_.slotregelMenuVisible(); }
    void SetSlotregelMenuVisible(bool value);

    // The menu set-up of start-up for the installation variant: VariantKode and CorvixActief
    // as start-up read them, or given.
    void MenuInstellenVoorVariant();
    void MenuInstellenVoorVariant(const QString& variantKode, bool corvixActief);
    const rix::app::MenuSetup& menuSetup() const { return menuSetup_; }

    // Puts the selected company into the status bar; the company selection calls it.
    void HoofdStatusBarVullen(QObject* sender, const QString& text);
    // The hint of the control under the mouse, into the status bar's third panel.
    void ShowHint(const QString& hint);
    QString statusPanelText(int panel) const;
    // The menu item, submenu or separator with that objectName.
    QAction* menuAction(const QString& name) const;

    // The company dialog: F3, "&Selecteer bedrijf" and the activation.
    void SelecteerBedrijf();
    void MenuItemClick(const QString& item);

    void FormCreate();
    void FormShow();
    void FormActivate();
    // F3 (key code 114) opens the company dialog; a key set to 0 is consumed.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void Selecteerbedrijf1Click();
    void Printerinstellingen1Click();
    void Configuratiescherm1Click();
    void Einde1Click();

    // Tests put their own screen behind an item (the company dialog, for one) and see the
    // items enabled as when the screen exists.
    void setScreenForTesting(const QString& item, rix::app::ScreenOpener open);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenu();
    void buildScreen();
    void applyMenuSetup();
    // The shell's screen of the item, else the one a subsystem claimed for the variant code.
    rix::app::ScreenOpener opener(const QString& item) const;
    void focusWindowChanged(QWindow* window);
    void layoutContactBlock();

    rix::app::MenuSetup menuSetup_;
    rix::app::MainWindowActivation activation_;
    QHash<QString, rix::app::ScreenOpener> screens_;
    QString variantKode_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QString> designCaptions_;
    QHash<QObject*, QAction*> quickAccess_;
    bool companyDialogOpen_ = false;
    QPointer<QWindow> lastActive_;

    QLabel* KRImage = nullptr;
    QList<QFrame*> markers_;
    QList<QLabel*> contactLines_;
    QFrame* contactLine_ = nullptr;
    QList<QLabel*> links_;
    QHash<QWidget*, QPoint> designPos_;
    rix::app::ContactBlockShift shift_{0, 0, 0};

    QStatusBar* HoofdStatusBar = nullptr;
    QLabel* panels_[3] = {};
};

extern THoofdmenu* Hoofdmenu;

// Flags of the order screens around an invoice or packing-slip run; they choose the printer.
extern bool FaktuurContant;
extern bool PakbonBezorgen;
extern bool PakbonAfhalen;
// Set while the turnover statistics report runs: its preview closing must not bring up the
// company dialog.
extern bool BedrijfKeuzeOverslaan;

namespace rix::app
{

// Opens FileName through the desktop without waiting (with Parameters, in Directory).
// ShowCmd is kept for the callers; the desktop decides how the window shows.
void RunProgram(const QString& fileName, const QString& parameters, const QString& directory,
                int showCmd);

// Makes THoofdmenu the program's main window for start-up: created before the databases
// open, given the base folder and set up for VariantKode and CorvixActief. Call once before
// start-up runs.
void RegisterHoofdmenu();

} // namespace rix::app

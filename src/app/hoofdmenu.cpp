/*
 * Builds the main window and routes every way of opening a function to one place. Menu items,
 * quick-access buttons and their labels all trigger a QAction that ends in MenuItemClick, which
 * asks opener for the screen to run. The company dialog is also reached by F3 and by activation of
 * the window, where focusWindowChanged reports focus changes to activation_ and acts on its
 * answer. Menu state is kept in menuSetup_ and reaches the actions mainly through applyMenuSetup.
 * The menu has to be built before the screen, because the quick-access rows attach to existing
 * actions.
 */
#include "app/hoofdmenu.h"

#include "app/menutree.h"
#include "app/rix.h"
#include "data/globals.h"
#include "platform/sys/jpeg.h"
#include "platform/sys/paths.h"
#include "platform/sys/programs.h"
#include "platform/sys/settings.h"
#include "platform/sys/version.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QWindow>

using namespace rix::app;

THoofdmenu* Hoofdmenu = nullptr;
bool FaktuurContant = false;
bool PakbonBezorgen = false;
bool PakbonAfhalen = false;
bool BedrijfKeuzeOverslaan = false;

namespace
{

const QString SupplierKey = rix::sys::RixRegistryKey + QStringLiteral("\\Leverancier");
const QString HelpProperty = QStringLiteral("helpContext");

// The main window is laid out for a screen 1024 pixels wide; the contact block keeps its
// distance to the right edge on wider screens.
constexpr int DesignWidth = 1024;

// One quick-access row: the object names of its button and label, the text shown and the menu item
// it opens. The item must name an entry of the menu tree, because buildScreen uses the action it
// finds without a null check.
struct QuickAccess {
    const char* button;
    const char* label;
    const char* caption;
    const char* item;
    QColor colour;
};

// The order here is the order on screen, 44 pixels apart: the first row is at y 170, the sixth at
// 170 + 5 * 44 = 390.
const QuickAccess QuickAccessRows[] = {
    {"DebiteurenSpeedButton", "DebiteurenLabel", "ONDERHOUD DEBITEUREN", "OnderhoudDebiteuren1",
     QColor(0, 0, 160)},
    {"GrootboekmutatiesSpeedButton", "GrootboekmutatiesLabel", "GROOTBOEKMUTATIES",
     "Raadplegenmutaties1", QColor(0, 128, 0)},
    {"OpenstaandePostenDebSpeedButton", "OpenstaandePostenDebLabel", "OPENST. POSTEN DEB.",
     "RaadplegenopenstaandepostenDebiteuren1", QColor(192, 0, 0)},
    {"OuderdomsanalyseDebSpeedButton", "OuderdomsanalyseDebLabel", "OUDERDOMSANALYSE DEB.",
     "OuderdomsanalyseDebiteuren1", QColor(200, 120, 0)},
    {"OpenstaandePostenCredSpeedButton", "OpenstaandePostenCredLabel", "OPENST. POSTEN CRED.",
     "RaadplegenopenstaandepostenCrediteuren1", QColor(128, 0, 128)},
    {"ReservekopieSpeedButton", "ReservekopieLabel", "RESERVEKOPIE MAKEN", "Backupmaken1",
     QColor(0, 128, 128)},
};

// Without autoFillBackground a child widget would not paint the Window colour set in its palette.
void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

bool shownModally(const QWindow* w)
{
    return w->modality() != Qt::NonModal;
}

// Menus, tooltips and the like come and go above the active window without replacing it.
bool isPopup(const QWindow* w)
{
    // Whole type values are compared because Qt's window types share bits: a bit test for Popup
    // would also match Qt::Tool, which can truly take over as the active window.
    const Qt::WindowType type = w->type();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::Drawer ||
           type == Qt::SplashScreen;
}

} // namespace

// --- RegistryProfile -----------------------------------------------------------------

QString RegistryProfile::sectionKey(const QString& section) const
{
    // One backslash is added here, so key_ should not end in one.
    return key_ + u'\\' + section;
}

QString RegistryProfile::readString(const QString& section, const QString& name,
                                    const QString& def) const
{
    return rix::sys::SettingsStore::instance().readString(sectionKey(section), name, def);
}

int RegistryProfile::readInteger(const QString& section, const QString& name, int def) const
{
    bool ok = false;
    // A missing value is read as an empty text, which toInt rejects, so missing and non-numeric
    // values both give def. Spaces around a number are accepted.
    const int value = readString(section, name, QString()).trimmed().toInt(&ok);
    return ok ? value : def;
}

bool RegistryProfile::writeString(const QString& section, const QString& name, const QString& value)
{
    return rix::sys::SettingsStore::instance().writeString(sectionKey(section), name, value);
}

// The limit is inclusive: 800 gives the shift, 801 gives none. On a narrow screen the markers go
// from x 700 to 550 and the text lines from 730 to 560, while the rule below them only moves up
// 30.
ContactBlockShift rix::app::contactBlockShift(int screenWidth)
{
    if (screenWidth <= 800)
        return {-150, -170, -30};
    return {0, 0, 0};
}

// --- THoofdmenu --------------------------------------------------------------------------

static void initPictures()
{
    // The pictures live in this static library; the program links them only when asked.
    Q_INIT_RESOURCE(pictures);
}

THoofdmenu::THoofdmenu(QWidget* parent) : QMainWindow(parent)
{
    // Has to run before buildScreen loads the logo from the resource path.
    initPictures();
    setObjectName(QStringLiteral("Hoofdmenu"));
    // Only the first window takes the global pointer and, further down, the status bar hook; a
    // second instance leaves both alone.
    if (!Hoofdmenu)
        Hoofdmenu = this;
    setProperty("helpContext", 145);
    // Maximised; without a window manager to do that, the same size by hand.
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    setBackground(this, QColor(216, 216, 216));

    // Filled before buildMenu, which ends in applyMenuSetup: an item for which opener finds no
    // screen is disabled there.
    for (const MenuScreen& s : menuScreens())
        screens_.insert(s.item, s.open);
    // A first value for the subsystem lookup; MenuInstellenVoorVariant replaces it and refreshes
    // the menu.
    variantKode_ = VariantKode;
    buildMenu();
    buildScreen();

    // Key preview: the window sees key presses before its controls do.
    qApp->installEventFilter(this);

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &THoofdmenu::focusWindowChanged);
    // Each company selection shows the company here.
    if (Hoofdmenu == this)
        rix::data::setStatusBarHook(
            [this](const QString& text) { HoofdStatusBarVullen(nullptr, text); });

    // Comes last because it needs the finished window: it hides a menu action and positions the
    // contact block.
    FormCreate();
}

THoofdmenu::~THoofdmenu()
{
    // The hook holds a pointer to this window, so it is cleared before the window goes. A window
    // that never owned the global must not remove another's hook.
    if (Hoofdmenu == this) {
        rix::data::setStatusBarHook({});
        Hoofdmenu = nullptr;
    }
}

void THoofdmenu::buildMenu()
{
    QHash<QString, QMenu*> menus;
    // The table must list a submenu before its children, since a parent is looked up among the
    // menus made so far. Separators and items need a parent, as they use it without a test; the
    // assert only covers a parent that is named but not found, and only in builds with asserts on.
    for (const MenuItemDef& d : menuTree()) {
        const QString name = QString::fromUtf8(d.name);
        const QString caption = QString::fromUtf8(d.caption);
        QMenu* parentMenu = d.parent ? menus.value(QString::fromLatin1(d.parent)) : nullptr;
        Q_ASSERT(d.parent == nullptr || parentMenu);
        QAction* action = nullptr;
        switch (d.kind) {
        case MenuKind::Menu: {
            QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menus.insert(name, menu);
            // A submenu is represented by its own action, so applyMenuSetup can hide and rename it
            // in the same way as an item.
            action = menu->menuAction();
            break;
        }
        case MenuKind::Separator:
            action = parentMenu->addSeparator();
            break;
        case MenuKind::Item:
            action = parentMenu->addAction(caption);
            action->setProperty("handler", name + QStringLiteral("Click"));
            action->setProperty("screen", QString::fromUtf8(d.screen));
            // The name is captured by value because the loop variable is gone by the time the item
            // is clicked.
            connect(action, &QAction::triggered, this, [this, name] { MenuItemClick(name); });
            break;
        }
        action->setObjectName(name);
        action->setProperty("helpContext", d.helpContext);
        // Names must be unique in the table: a second entry with the same name would replace the
        // first here, and later set-ups would no longer reach the first action.
        actions_.insert(name, action);
        // The caption from the table is kept apart so that each set-up starts from it and not from
        // a text an earlier set-up changed.
        designCaptions_.insert(name, caption);
    }
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    applyMenuSetup();
}

void THoofdmenu::buildScreen()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Achtergrond"));
    // Qt sends this as a StatusTip event, which event() writes to the third panel.
    central->setStatusTip(QStringLiteral("F3 = Selecteer bedrijf"));
    setBackground(central, QColor(216, 216, 216));
    setCentralWidget(central);

    KRImage = new QLabel(central);
    KRImage->setObjectName(QStringLiteral("KRImage"));
    const QImage logo = rix::sys::loadJpeg(QStringLiteral(":/pictures/logo.jpg"));
    KRImage->setPixmap(QPixmap::fromImage(logo));
    // If the logo cannot be loaded, the label still takes up 300 by 120 pixels.
    KRImage->setGeometry(16, 16, logo.isNull() ? 300 : logo.width(),
                         logo.isNull() ? 120 : logo.height());

    // The supplier's help desk: the texts are settings, with our own as defaults.
    const auto& store = rix::sys::SettingsStore::instance();
    const QString phone = store.readString(SupplierKey, QStringLiteral("Telefoon"),
                                           QStringLiteral("0900 - 123 45 67"));
    const QString email = store.readString(SupplierKey, QStringLiteral("Email"),
                                           QStringLiteral("helpdesk@kestrova.example"));
    const QString website = store.readString(SupplierKey, QStringLiteral("Website"),
                                             QStringLiteral("www.kestrova.example"));

    const QColor markerColours[] = {QColor(220, 0, 0), QColor(0, 160, 0)};
    for (int i = 0; i < 2; ++i) {
        auto* marker = new QFrame(central);
        marker->setObjectName(QStringLiteral("Marker%1").arg(i + 1));
        marker->setFrameShape(QFrame::Panel);
        marker->setFrameShadow(QFrame::Raised);
        setBackground(marker, markerColours[i]);
        marker->setEnabled(false);
        marker->setGeometry(700, 24 + 24 * i, 14, 14);
        markers_ << marker;
    }
    const QString lines[] = {QStringLiteral("Helpdesk: ") + phone,
                             QStringLiteral("E-mail: ") + email,
                             QStringLiteral("Internet: ") + website};
    const char* lineNames[] = {"HelpdeskLabel", "EmailLabel", "InternetLabel"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(lines[i], central);
        label->setObjectName(QString::fromLatin1(lineNames[i]));
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->setGeometry(730, 20 + 24 * i, 280, 22);
        contactLines_ << label;
    }
    contactLine_ = new QFrame(central);
    contactLine_->setObjectName(QStringLiteral("ContactLijn"));
    setBackground(contactLine_, QColor(0, 0, 128));
    contactLine_->setGeometry(690, 96, 320, 2);

    // Records the design positions from which layoutContactBlock computes every move, so repeated
    // resizing does not add up. A widget moved there but absent from this list would be placed
    // relative to (0, 0).
    for (QWidget* w :
         std::initializer_list<QWidget*>{markers_[0], markers_[1], contactLines_[0],
                                         contactLines_[1], contactLines_[2], contactLine_})
        designPos_.insert(w, w->pos());

    // The order counts: eventFilter treats links_[0] as the mail address and links_[1] as the
    // website. It also builds the target from the label's text, so these labels must show the bare
    // address without a prefix.
    const QString linkTexts[] = {email, website};
    const char* linkNames[] = {"EmailLinkLabel", "WebsiteLinkLabel"};
    for (int i = 0; i < 2; ++i) {
        auto* link = new QLabel(linkTexts[i], central);
        link->setObjectName(QString::fromLatin1(linkNames[i]));
        QPalette p = link->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        link->setPalette(p);
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
        link->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the mouse release is caught in eventFilter.
        link->installEventFilter(this);
        link->resize(280, 20);
        links_ << link;
    }

    // Quick access to the functions of every day: button and label open the same item.
    int y = 170;
    for (const QuickAccess& q : QuickAccessRows) {
        QAction* action = actions_.value(QString::fromLatin1(q.item));
        auto* button = new QPushButton(central);
        button->setObjectName(QString::fromLatin1(q.button));
        button->setGeometry(20, y, 28, 28);
        QPalette bp = button->palette();
        bp.setColor(QPalette::Button, q.colour);
        button->setPalette(bp);
        button->setAutoFillBackground(true);
        button->setFlat(false);
        button->setStyleSheet(QStringLiteral("background-color: %1;").arg(q.colour.name()));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);

        auto* label = new QLabel(QString::fromLatin1(q.caption), central);
        label->setObjectName(QString::fromLatin1(q.label));
        QFont f = label->font();
        f.setBold(true);
        f.setPointSize(11);
        label->setFont(f);
        label->setGeometry(60, y + 3, 260, 22);
        label->installEventFilter(this);
        // Lets eventFilter find the action that belongs to a clicked label.
        quickAccess_.insert(label, action);

        auto* line = new QFrame(central);
        line->setObjectName(QString::fromLatin1(q.label) + QStringLiteral("Lijn"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(20, y + 34, 300, 2);

        auto follow = [button, label, action] {
            button->setEnabled(action->isEnabled());
            label->setEnabled(action->isEnabled());
        };
        // QAction::changed reports later changes only, hence the direct call to follow() for the
        // starting state. With the button as context, the connection ends when the button is
        // destroyed.
        connect(action, &QAction::changed, button, follow);
        follow();
        y += 44;
    }

    HoofdStatusBar = new QStatusBar(this);
    HoofdStatusBar->setObjectName(QStringLiteral("HoofdStatusBar"));
    HoofdStatusBar->setSizeGripEnabled(false);
    setStatusBar(HoofdStatusBar);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(HoofdStatusBar);
        panels_[i]->setObjectName(QStringLiteral("HoofdStatusBarPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
    }
    panels_[0]->setText(QStringLiteral("Bedrijf"));
    panels_[0]->setFrameShadow(QFrame::Raised);
    panels_[0]->setFixedWidth(45);
    panels_[1]->setText(QStringLiteral("Geen bedrijf geselecteerd"));
    panels_[1]->setFixedWidth(500);
    HoofdStatusBar->addWidget(panels_[0]);
    HoofdStatusBar->addWidget(panels_[1]);
    // The stretch factor gives the hint panel all the width the two fixed panels leave.
    HoofdStatusBar->addWidget(panels_[2], 1);
}

void THoofdmenu::FormCreate()
{
    // Regional formats need nothing here: numbers and dates go through the format helpers.
    BedrijfKeuzeOverslaan = false;
    // Must be set before layoutContactBlock uses it. It is worked out once, from the screen the
    // window is on now; without a screen the design width is taken, which gives no shift.
    shift_ = contactBlockShift(screen() ? screen()->geometry().width() : DesignWidth);
    FaktuurContant = false;
    PakbonBezorgen = false;
    PakbonAfhalen = false;
    setWindowTitle(QStringLiteral("RIX Financiele Administratie (") +
                   rix::sys::versionMajorMinorRelease() + u')');
    RixAliasPad = rix::sys::Paths::templateFolder();
    RixBasisDirectory = rix::sys::Paths::baseFolder();
    SetSlotregelMenuVisible(false);
    layoutContactBlock();
}

void THoofdmenu::FormShow()
{
    // The working folder stays as the program found it: nothing is written next to the
    // executable, and every file the program uses has a full path.
}

void THoofdmenu::FormActivate()
{
    // The activation changes menuSetup_ only; the actions follow through applyMenuSetup.
    menuSetup_.activate();
    applyMenuSetup();
}

void THoofdmenu::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    FormShow();
}

void THoofdmenu::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    layoutContactBlock();
}

void THoofdmenu::layoutContactBlock()
{
    QWidget* central = centralWidget();
    if (!central)
        return;
    // Only width beyond 1024 moves the block: at 1280 dx is 256 and a marker designed at x 700
    // lands at 956, while at 900 dx stays 0. The narrow-screen shift is added on top.
    const int dx = std::max(0, central->width() - DesignWidth);
    for (QFrame* m : markers_)
        m->move(designPos_[m] + QPoint(dx + shift_.markersDx, shift_.dy));
    for (QLabel* l : contactLines_)
        l->move(designPos_[l] + QPoint(dx + shift_.linesDx, shift_.dy));
    contactLine_->move(designPos_[contactLine_] + QPoint(dx, shift_.dy));
    // The links hang in the bottom right corner, but never as if the area were smaller than 600 by
    // 400. In an area of 1280 by 700 a link 280 wide gets x 990, the first at y 650 and the second
    // at 672.
    const int right = std::max(central->width(), 600);
    const int bottom = std::max(central->height(), 400);
    for (int i = 0; i < links_.size(); ++i)
        links_[i]->move(right - links_[i]->width() - 10, bottom - 50 + 22 * i);
}

void THoofdmenu::applyMenuSetup()
{
    // Every action gets its visibility, but separators stop there and submenus stop after the
    // caption; only real items are enabled or disabled. Each change of an action also updates its
    // quick-access row through the changed signal.
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        QAction* a = it.value();
        const QString& name = it.key();
        a->setVisible(menuSetup_.isVisible(name));
        // A separator keeps no text: the style would draw it as a labelled section.
        if (a->isSeparator())
            continue;
        a->setText(menuSetup_.caption(name, designCaptions_.value(name)));
        if (a->menu())
            continue;
        // An item whose screen is not there yet stays in the menu, disabled.
        a->setEnabled(menuSetup_.isEnabled(name) && opener(name));
    }
}

ScreenOpener THoofdmenu::opener(const QString& item) const
{
    // The window's own table goes first, so an entry there overrides a subsystem's screen for the
    // same item. A missing entry comes back as an empty function, which tests as false.
    if (const ScreenOpener own = screens_.value(item))
        return own;
    // The returned function keeps the pointer found here, so the registry entry must still exist
    // when it is called. The subsystem's function takes no window, so the argument is dropped.
    if (const rix::dialogs::ScreenFunction* open = subsystemScreens().find(item, variantKode_))
        return [open](THoofdmenu&) { (*open)(); };
    // An empty result makes applyMenuSetup disable the item and MenuItemClick do nothing.
    return {};
}

void THoofdmenu::MenuInstellenVoorVariant(const QString& variantKode, bool corvixActief)
{
    // Must be set before applyMenuSetup, since opener looks up subsystem screens with this code.
    variantKode_ = variantKode;
    menuSetup_.apply(variantKode, corvixActief);
    applyMenuSetup();
}

void THoofdmenu::MenuInstellenVoorVariant()
{
    MenuInstellenVoorVariant(VariantKode, CorvixActief);
}

void THoofdmenu::SetSlotregelMenuVisible(bool value)
{
    // Stores the choice for later and updates the one action directly, without a pass over the
    // whole menu.
    menuSetup_.setSlotregelMenuVisible(value);
    if (QAction* a = actions_.value(QStringLiteral("Onderhoudslotregelfaktuur1")))
        a->setVisible(value);
}

void THoofdmenu::HoofdStatusBarVullen(QObject*, const QString& text)
{
    // The exact text "geen bedrijf" is the agreed sign for no selection; any other text is shown
    // unchanged.
    panels_[1]->setText(text == u"geen bedrijf" ? QStringLiteral("Geen bedrijf geselecteerd")
                                                : text);
}

void THoofdmenu::ShowHint(const QString& hint)
{
    panels_[2]->setText(hint);
}

QString THoofdmenu::statusPanelText(int panel) const
{
    // A panel number outside 0 to 2 gives an empty string.
    return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString();
}

QAction* THoofdmenu::menuAction(const QString& name) const
{
    return actions_.value(name);
}

bool THoofdmenu::event(QEvent* e)
{
    // Hints go to the third panel instead of covering the company.
    if (e->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

bool THoofdmenu::eventFilter(QObject* watched, QEvent* e)
{
    // The filter sits on the whole application, so it sees the keys of every window. The window()
    // test keeps F3 in other windows out, and the widget test skips the pass in which Qt delivers
    // the same key to the QWindow first.
    if (e->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Passed by reference: FormKeyDown sets it to 0 to consume the key, and returning true
        // then keeps it from the control.
        int code = key->key();
        FormKeyDown(watched, code, key->modifiers());
        if (code == 0)
            return true;
    }
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // Any other object gives null here. A click is swallowed even when the action is disabled.
        // Returning true also matters because this window filters both the application and the
        // label: a release allowed to continue would arrive here a second time.
        if (QAction* a = quickAccess_.value(watched)) {
            if (a->isEnabled())
                a->trigger();
            return true;
        }
        if (watched == links_.value(0)) {
            QDesktopServices::openUrl(
                QUrl(QStringLiteral("mailto:") + links_[0]->text().trimmed()));
            return true;
        }
        if (watched == links_.value(1)) {
            // An address that already has a scheme is used as it stands; without "://" it gets
            // https in front.
            QString site = links_[1]->text().trimmed();
            if (!site.contains(QLatin1String("://")))
                site.prepend(QStringLiteral("https://"));
            rix::sys::openWithDesktop(site);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void THoofdmenu::focusWindowChanged(QWindow* window)
{
    // Null means that no window of the program has the focus now: the user went to another program
    // or the active window closed. It counts as closed when the last active window was not this
    // one and has been deleted, which empties the QPointer, or is no longer visible.
    if (!window) {
        const bool closed =
            lastActive_ != windowHandle() && (lastActive_.isNull() || !lastActive_->isVisible());
        activation_.activeWindowLost(closed);
        return;
    }
    // Popups are not remembered, otherwise a vanished tooltip or menu would look like a closed
    // window in the branch above.
    if (!isPopup(window))
        lastActive_ = window;
    if (window == windowHandle()) {
        const MainWindowActivation::Result r =
            activation_.mainWindowActivated(BedrijfKeuzeOverslaan);
        // The menu is refreshed before the company dialog is queued. With this window as context,
        // the queued call is dropped if the window is destroyed first.
        if (r.activation)
            FormActivate();
        // After the activation event itself has finished, as a window of its own.
        if (r.companyDialog)
            QTimer::singleShot(0, this, &THoofdmenu::SelecteerBedrijf);
        return;
    }
    // Opening a menu or tooltip is not leaving the main window, so activation_ is not told about
    // it.
    if (!isPopup(window))
        activation_.otherWindowActivated(shownModally(window));
}

void THoofdmenu::FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // Modifiers are not looked at, so Shift+F3 works too. The key is cleared before the dialog
    // opens.
    if (key == Qt::Key_F3) {
        key = 0;
        SelecteerBedrijf();
    }
}

void THoofdmenu::SelecteerBedrijf()
{
    // Goes through opener like any other item, so a screen set by setScreenForTesting also serves
    // F3 and the activation.
    const ScreenOpener open = opener(QStringLiteral("Selecteerbedrijf1"));
    if (!open || companyDialogOpen_)
        return;
    // While the dialog runs its own event loop, F3 or a new activation can call this method again;
    // the flag makes that call return at once. The destructor resets the flag even when open
    // throws, so a failed dialog does not block the next one.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{companyDialogOpen_};
    companyDialogOpen_ = true;
    open(*this);
}

void THoofdmenu::MenuItemClick(const QString& item)
{
    // Takes the route through SelecteerBedrijf for its guard against a second dialog; the other
    // items open without such a guard.
    if (item == u"Selecteerbedrijf1") {
        Selecteerbedrijf1Click();
        return;
    }
    if (const ScreenOpener open = opener(item))
        open(*this);
}

void THoofdmenu::Selecteerbedrijf1Click()
{
    SelecteerBedrijf();
}

void THoofdmenu::Printerinstellingen1Click()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.exec();
}

void THoofdmenu::Configuratiescherm1Click()
{
    // The desktop's own settings program, the first this system has; the printer settings
    // last, as the printers are what the program needs set.
    static const char* const programmas[] = {
        "gnome-control-center", "systemsettings",    "systemsettings5", "xfce4-settings-manager",
        "mate-control-center",  "cinnamon-settings", "lxqt-config",     "system-config-printer"};
    for (const char* programma : programmas) {
        const QString pad = QStandardPaths::findExecutable(QString::fromLatin1(programma));
        // A program that is found but does not start leaves the search going; the message appears
        // only when the whole list has failed.
        if (!pad.isEmpty() && rix::sys::runDetached(pad, {}))
            return;
    }
    rix::ui::MessageDlg(QStringLiteral("Dit systeem heeft geen configuratiescherm dat RIX kan "
                                       "openen. Stel de computer in met de eigen instellingen "
                                       "van het bureaublad."),
                        rix::ui::MsgType::Information);
}

void THoofdmenu::Einde1Click()
{
    close();
}

void THoofdmenu::setScreenForTesting(const QString& item, ScreenOpener open)
{
    // Replaces any screen the item had, and the refresh enables the item if the set-up allows it.
    // An empty function does not hide a subsystem's screen, because opener then looks further.
    screens_.insert(item, std::move(open));
    applyMenuSetup();
}

void rix::app::RunProgram(const QString& fileName, const QString& parameters,
                          const QString& directory, int showCmd)
{
    Q_UNUSED(showCmd);
    QString path = fileName;
    // A relative name is taken from the directory only if the file exists there. Otherwise it
    // stays as given, for instance a bare program name.
    if (!directory.isEmpty() && QFileInfo(fileName).isRelative() &&
        QFileInfo::exists(QDir(directory).filePath(fileName)))
        path = QDir(directory).filePath(fileName);
    // Parameters that are not blank always choose the route of starting a program, even if the
    // path is not an executable file here. splitCommand respects double quotes: a "b c" becomes
    // the two arguments a and b c.
    const QFileInfo info(path);
    // A program starts with its parameters as separate arguments, never through a shell;
    // anything else opens with the desktop's own application.
    if ((info.isFile() && info.isExecutable()) || !parameters.trimmed().isEmpty())
        rix::sys::runDetached(path, QProcess::splitCommand(parameters), directory);
    else
        rix::sys::openWithDesktop(path);
}

void rix::app::RegisterHoofdmenu()
{
    // The hooks pass the window as a QMainWindow, and the last two cast it back without a check.
    // That holds only for a window made by the create hook, so the three have to change together.
    rix::app::MainWindowHooks hooks;
    hooks.create = [] { return static_cast<QMainWindow*>(new THoofdmenu()); };
    hooks.setBasisDirectory = [](QMainWindow* w, const QString& basis) {
        static_cast<THoofdmenu*>(w)->BasisDirectory = basis;
    };
    hooks.setupMenu = [](QMainWindow* w) {
        static_cast<THoofdmenu*>(w)->MenuInstellenVoorVariant();
    };
    hooks.opensCompanyDialog = true;
    rix::app::setMainWindowHooks(std::move(hooks));
}

// The main window offscreen: its menu, status bar, quick access and the company dialog.
#include "app/hoofdmenu.h"
#include "data/globals.h"

#include "platform/sys/version.h"
#include "support/testresponder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using rix::app::ContactBlockShift;
using rix::app::contactBlockShift;

namespace
{

// Lets the event loop run for `ms`, at least one pass however late this process gets the core.
void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (t.elapsed() < ms);
}

// The bound only ends a run that hangs: activation takes one pass of the event loop.
constexpr int HangMs = 60000;

bool waitActive(QWidget* w)
{
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != w && t.elapsed() < HangMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return QApplication::activeWindow() == w;
}

void click(QWidget* w)
{
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

class HoofdmenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BedrijfKeuzeOverslaan = false;
        menu = std::make_unique<THoofdmenu>();
        // The company dialog is counted instead of shown.
        menu->setScreenForTesting("Selecteerbedrijf1", [this](THoofdmenu&) { ++companyDialogs; });
    }
    void TearDown() override
    {
        menu->hide();
        wait(10);
        menu.reset();
        BedrijfKeuzeOverslaan = false;
    }

    // Shows the main window and lets its first activation run.
    void showAndActivate()
    {
        menu->setWindowState(Qt::WindowNoState);
        menu->resize(1024, 700);
        menu->show();
        activate(menu.get());
    }
    static void activate(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(waitActive(w))
            << "hung: the window did not become active in " << HangMs / 1000 << " s";
        wait(20); // the company dialog is opened from the event loop
    }

    std::unique_ptr<THoofdmenu> menu;
    int companyDialogs = 0;
};

} // namespace

TEST_F(HoofdmenuTest, WindowAndStatusBar)
{
    EXPECT_EQ(menu->windowTitle(),
              "RIX Financiele Administratie (" + rix::sys::versionMajorMinorRelease() + ")");
    EXPECT_EQ(menu->property("helpContext").toInt(), 145);
    EXPECT_EQ(Hoofdmenu, menu.get());
    EXPECT_FALSE(menu->findChild<QLabel*>("KRImage")->pixmap().isNull());
    EXPECT_EQ(menu->statusPanelText(0), "Bedrijf");
    EXPECT_EQ(menu->statusPanelText(1), "Geen bedrijf geselecteerd");

    menu->HoofdStatusBarVullen(nullptr, "1 - Bakkerij de Korenschoof");
    EXPECT_EQ(menu->statusPanelText(1), "1 - Bakkerij de Korenschoof");
    menu->HoofdStatusBarVullen(nullptr, "geen bedrijf");
    EXPECT_EQ(menu->statusPanelText(1), "Geen bedrijf geselecteerd");
    // The company selection reaches it through the data module's hook.
    rix::data::showInStatusBar("2 - Garage Van Dijk");
    EXPECT_EQ(menu->statusPanelText(1), "2 - Garage Van Dijk");

    // Hints go to the third panel and leave the company where it is.
    QStatusTipEvent tip("F3 = Selecteer bedrijf");
    QApplication::sendEvent(menu->centralWidget(), &tip);
    EXPECT_EQ(menu->statusPanelText(2), "F3 = Selecteer bedrijf");
    EXPECT_EQ(menu->statusPanelText(1), "2 - Garage Van Dijk");
}

TEST_F(HoofdmenuTest, ShowingLeavesTheWorkingFolderAlone)
{
    const QString before = QDir::currentPath();
    QTemporaryDir elders;
    ASSERT_TRUE(QDir::setCurrent(elders.path()));
    showAndActivate();
    EXPECT_EQ(QDir::currentPath(), QDir(elders.path()).canonicalPath());
    QDir::setCurrent(before);
}

TEST_F(HoofdmenuTest, ItemsKeepCaptionHelpAndHandler)
{
    struct Case {
        const char* item;
        const char* caption;
        int help;
    };
    const Case cases[] = {
        {"Selecteerbedrijf1", "&Selecteer bedrijf", 98},
        {"Bedrijfskonstanten1", "&Bedrijfskonstanten...", 15},
        {"RaadplegenhistorischepostenCrediteuren1", "Raadplegen &historische  posten", 89},
        {"Conversie1", "Con&versie ", 0},
        {"Bedrijfkopieren1", "Bedrijf kopiëren", 0},
        {"Fakturering1", "&Fakturering", 47},
        {"Inboekenmutaties1", "Inboeken mutaties", 17},
    };
    for (const Case& c : cases) {
        QAction* a = menu->menuAction(c.item);
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.item;
        EXPECT_EQ(a->property("helpContext").toInt(), c.help) << c.item;
    }
    EXPECT_EQ(menu->menuAction("Einde1")->property("handler").toString(), "Einde1Click");
    EXPECT_NE(menu->findChild<QMenu*>("Fakturering1"), nullptr);
}

TEST_F(HoofdmenuTest, ItemsWithoutTheirScreenAreDisabledUntilConnected)
{
    QAction* unbuilt = menu->menuAction("Help2");
    ASSERT_NE(unbuilt, nullptr);
    EXPECT_FALSE(unbuilt->isEnabled());
    EXPECT_FALSE(menu->menuAction("Help2")->isEnabled());
    EXPECT_TRUE(menu->menuAction("Einde1")->isEnabled());
    for (const char* connected :
         {"Selecteerbedrijf1", "Bedrijfskonstanten1", "Formulierenprinters1",
          "Printerinstellingen1", "Configuratiescherm1", "OverRIX1", "OnderhoudDebiteuren1",
          "OnderhoudCrediteuren1", "AfdrukkenDebiteuren1", "AfdrukkenCrediteuren1", "Backupmaken1"})
        EXPECT_TRUE(menu->menuAction(connected)->isEnabled()) << connected;

    int opened = 0;
    menu->setScreenForTesting("Help2", [&](THoofdmenu&) {});
    EXPECT_TRUE(unbuilt->isEnabled());

    // The backup's quick button follows its menu item: item, button and label open one screen.
    QAction* backup = menu->menuAction("Backupmaken1");
    auto* button = menu->findChild<QPushButton*>("ReservekopieSpeedButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    menu->setScreenForTesting("Backupmaken1", [&](THoofdmenu&) { ++opened; });
    backup->trigger();
    button->click();
    click(menu->findChild<QLabel*>("ReservekopieLabel"));
    EXPECT_EQ(opened, 3);
}

TEST_F(HoofdmenuTest, VariantSetUpReachesTheMenu)
{
    menu->MenuInstellenVoorVariant("", false);
    EXPECT_FALSE(menu->menuAction("Fakturering1")->isVisible());
    EXPECT_FALSE(menu->menuAction("InlezenCorvix1")->isVisible());

    VariantKode = "9";
    CorvixActief = true;
    menu->MenuInstellenVoorVariant();
    VariantKode.clear();
    CorvixActief = false;
    EXPECT_TRUE(menu->menuAction("Fakturering1")->isVisible());
    EXPECT_TRUE(menu->menuAction("InlezenCorvix1")->isVisible());
    EXPECT_FALSE(menu->menuAction("Onderhoudtekstregels1")->isVisible());
    EXPECT_EQ(menu->menuAction("NZIkodes1")->text(), "&NZI kodes");
    showAndActivate();
    EXPECT_EQ(menu->menuAction("NZIkodes1")->text(), "Ver&zendCodes");

    menu->SetSlotregelMenuVisible(true);
    EXPECT_TRUE(menu->SlotregelMenuVisible());
    EXPECT_TRUE(menu->menuAction("Onderhoudslotregelfaktuur1")->isVisible());
}

TEST_F(HoofdmenuTest, SeparatorsShowNoCaption)
{
    // Variant 9 shows the separators around "Orders --> Facturen".
    menu->MenuInstellenVoorVariant("9", false);
    showAndActivate();
    int separators = 0;
    for (QMenu* m : menu->findChildren<QMenu*>()) {
        for (QAction* a : m->actions()) {
            if (!a->isSeparator())
                continue;
            ++separators;
            EXPECT_TRUE(a->text().isEmpty()) << a->objectName().toStdString();
        }
    }
    EXPECT_GT(separators, 0);
    EXPECT_TRUE(menu->menuAction("OrdersFacturenSep1")->isVisible());
    EXPECT_TRUE(menu->menuAction("OrdersFacturenSep1")->text().isEmpty());
}

TEST_F(HoofdmenuTest, CompanyDialogOnStartUpAndOnReturnFromAModelessWindow)
{
    showAndActivate();
    EXPECT_EQ(companyDialogs, 1);

    // A window of the program that is not modal (a preview): coming back asks again.
    QWidget preview;
    preview.setWindowTitle("Voorbeeld");
    preview.resize(200, 100);
    preview.show();
    activate(&preview);
    EXPECT_EQ(companyDialogs, 1);
    activate(menu.get());
    EXPECT_EQ(companyDialogs, 2);

    // Also when the preview closes and the main window becomes active again.
    activate(&preview);
    preview.close();
    activate(menu.get());
    EXPECT_EQ(companyDialogs, 3);
}

TEST_F(HoofdmenuTest, NoCompanyDialogAfterAModalDialog)
{
    showAndActivate();
    ASSERT_EQ(companyDialogs, 1);

    QDialog dialog(nullptr);
    dialog.setWindowTitle("Modaal");
    QTimer::singleShot(50, &dialog, [&] {
        EXPECT_TRUE(QApplication::activeModalWidget() == &dialog);
        dialog.accept();
    });
    dialog.exec();
    activate(menu.get());
    EXPECT_EQ(companyDialogs, 1);
}

TEST_F(HoofdmenuTest, NoCompanyDialogWhileBedrijfKeuzeOverslaan)
{
    BedrijfKeuzeOverslaan = true;
    showAndActivate();
    QWidget preview;
    preview.resize(200, 100);
    preview.show();
    activate(&preview);
    activate(menu.get());
    EXPECT_EQ(companyDialogs, 0);

    BedrijfKeuzeOverslaan = false;
    activate(&preview);
    activate(menu.get());
    EXPECT_EQ(companyDialogs, 1);
}

TEST_F(HoofdmenuTest, F3AndTheMenuItemOpenTheCompanyDialog)
{
    showAndActivate();
    ASSERT_EQ(companyDialogs, 1);
    // Also when a control of the window has the focus: the window sees the key first.
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(menu->findChild<QPushButton*>("DebiteurenSpeedButton"), &f3);
    EXPECT_EQ(companyDialogs, 2);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(menu.get(), &f2);
    EXPECT_EQ(companyDialogs, 2);
    menu->menuAction("Selecteerbedrijf1")->trigger();
    EXPECT_EQ(companyDialogs, 3);
}

TEST_F(HoofdmenuTest, EindeClosesTheWindow)
{
    showAndActivate();
    menu->menuAction("Einde1")->trigger();
    EXPECT_FALSE(menu->isVisible());
}

// "Configuratiescherm" opens the desktop's settings program where the system has one, and
// says so in Dutch where it has none, instead of doing nothing.
TEST_F(HoofdmenuTest, ConfiguratieschermOpensTheSettingsOrSaysThereAreNone)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray oudPad = qgetenv("PATH");
    struct HerstelPad {
        QByteArray pad;
        ~HerstelPad() { qputenv("PATH", pad); }
    } herstel{oudPad};
    qputenv("PATH", QFile::encodeName(bin.path()));
    showAndActivate();
    {
        rix::ui::TestResponder responder;
        responder.answer(rix::ui::Button::OK, "Dit systeem heeft geen configuratiescherm");
        menu->menuAction("Configuratiescherm1")->trigger();
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages()[0].type, rix::ui::MsgType::Information);
    }

    // a settings program on the path is started and nothing is said
    const QString teken = bin.filePath("gestart");
    QFile script(bin.filePath("xfce4-settings-manager"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n: > '" + QFile::encodeName(teken) + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    rix::ui::TestResponder stil;
    menu->menuAction("Configuratiescherm1")->trigger();
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(teken) && t.elapsed() < HangMs)
        wait(20);
    EXPECT_TRUE(QFileInfo::exists(teken)) << "the settings program did not start (hung?)";
    EXPECT_TRUE(stil.messages().isEmpty());
}

TEST(ContactBlock, MovesOnScreensUpTo800PixelsWide)
{
    const ContactBlockShift narrow = contactBlockShift(800);
    EXPECT_EQ(narrow.markersDx, -150);
    EXPECT_EQ(narrow.linesDx, -170);
    EXPECT_EQ(narrow.dy, -30);
    const ContactBlockShift wide = contactBlockShift(801);
    EXPECT_EQ(wide.markersDx, 0);
    EXPECT_EQ(wide.linesDx, 0);
    EXPECT_EQ(wide.dy, 0);
}

// An item claimed per variant code opens its screen only under a code of its claim; under the
// others it stays disabled.
TEST_F(HoofdmenuTest, VariantClaimsEnableTheirItems)
{
    struct Case {
        const char* kode;
        bool artikelen;
        bool nzi;
        bool konstanten;
    };
    for (const Case& c :
         {Case{"2", true, true, true}, Case{"8", true, true, true}, Case{"9", true, true, true},
          Case{"5", true, false, true}, Case{"6", true, false, true}}) {
        menu->MenuInstellenVoorVariant(QString::fromLatin1(c.kode), false);
        EXPECT_EQ(menu->menuAction("Artikelen1")->isEnabled(), c.artikelen) << c.kode;
        EXPECT_EQ(menu->menuAction("NZIkodes1")->isEnabled(), c.nzi) << c.kode;
        EXPECT_EQ(menu->menuAction("Bedrijfsconstanten1")->isEnabled(), c.konstanten) << c.kode;
    }
    // The wholesaler's order entry and invoice run are claimed under "9".
    menu->MenuInstellenVoorVariant("9", false);
    EXPECT_TRUE(menu->menuAction("Invoerenorders1")->isEnabled());
    EXPECT_TRUE(menu->menuAction("Fakturen1")->isEnabled());
    // A plain claim serves every code the menu set-up enables.
    menu->MenuInstellenVoorVariant("2", false);
    EXPECT_TRUE(menu->menuAction("Magazijnkodes1")->isEnabled());
    // The invoice runs: "Fakturen" of the order variants, "Afdrukken fakturen" of "1" and "7".
    struct Run {
        const char* kode;
        bool fakturen;
        bool afdrukkenFakturen;
    };
    for (const Run& r : {Run{"1", false, true}, Run{"3", true, false}, Run{"7", false, true},
                         Run{"8", true, false}}) {
        menu->MenuInstellenVoorVariant(QString::fromLatin1(r.kode), false);
        EXPECT_EQ(menu->menuAction("Fakturen1")->isEnabled(), r.fakturen) << r.kode;
        EXPECT_EQ(menu->menuAction("Afdrukkenfakturen1")->isEnabled(), r.afdrukkenFakturen)
            << r.kode;
    }
    // The bulk-goods supplier's orders and invoice run.
    menu->MenuInstellenVoorVariant("6", false);
    EXPECT_TRUE(menu->menuAction("Invoerenorders1")->isEnabled());
    EXPECT_TRUE(menu->menuAction("Fakturen1")->isEnabled());
}

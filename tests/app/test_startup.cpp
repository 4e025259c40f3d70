// The start-up sequence from the first start of a new user to its failure paths.
#include "app/rix.h"
#include "data/hoofddm.h"
#include "data/installatie.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>

#include <gtest/gtest.h>

using rix::app::Opstart;
using rix::data::MessageKind;
using rix::sys::Paths;
namespace texts = rix::data::opstart;

namespace
{

// The tests run a whole start of Opstart against a temporary folder, with a registry.ini there as
// the settings store. Hooks put a plain QMainWindow in place of the main window and record what
// the start passes to it. A test prepares the disk and settings first, calls start(), then checks
// the result, the collected messages and the program-wide variables. The store, base override,
// hooks and data module outlive a fixture object, so TearDown resets them for the next test.
class StartupTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        rix::sys::SettingsStore::setFile(dir.file(QStringLiteral("registry.ini")));
        rix::app::MainWindowHooks hooks;
        hooks.create = [] { return new QMainWindow; };
        hooks.setBasisDirectory = [this](QMainWindow*, const QString& b) { basisDirectory = b; };
        // Reads VariantKode at the moment the menu is set up, so a variant code that is filled in
        // later than that shows up as a wrong menuVariant.
        hooks.setupMenu = [this](QMainWindow*) { menuVariant = VariantKode; };
        rix::app::setMainWindowHooks(hooks);
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so they must be gone before it is destroyed.
        rix::app::setMainWindowHooks({});
        // Needed when a failed ASSERT leaves a test before it closes the window, which is what
        // otherwise frees the module.
        rix::data::freeHoofddatamodule();
        Paths::setBaseOverride(QString());
        rix::sys::SettingsStore::setFile(QString());
        rix::data::applyStartupSettings({});
    }
    Opstart::Result start()
    {
        // The callback collects messages for the checks. They add up over several starts, so a
        // test that starts more than once clears the list itself.
        opstart = std::make_unique<Opstart>(
            [this](MessageKind k, const QString& t) {
                messages.append({k, t});
            },
            dir.file(QStringLiteral("bin")));
        opstart->toonLadenForm = false;
        return opstart->Start();
    }
    // An installation at base with fac.ini and Rix.ini as given (nullptr: no file).
    QString install(const char* fac = nullptr, const char* rix = nullptr)
    {
        const QString base = dir.file(QStringLiteral("rix"));
        Paths::setBaseOverride(base);
        rix::data::CreateInstallation(base);
        // Written after CreateInstallation, so the given text is the last thing put on disk before
        // the start reads it.
        if (fac)
            dir.write(QStringLiteral("rix/fac.ini"), fac);
        if (rix)
            dir.write(QStringLiteral("rix/Rix.ini"), rix);
        return base;
    }

    rix::test::TempFolder dir;
    std::unique_ptr<Opstart> opstart;
    QList<QPair<MessageKind, QString>> messages;
    QString basisDirectory;
    // The dash tells a setupMenu hook that never ran from one that ran with an empty code.
    QString menuVariant = QStringLiteral("-");
};

} // namespace

TEST_F(StartupTest, NewUserGetsAnInstallation)
{
    // Nothing stored and nothing in the default place: the first start builds it there.
    const QString name = QCoreApplication::applicationName();
    // The process id keeps the default folder apart from that of a real installation or a parallel
    // test run. The rename has to come before defaultBaseFolder() is asked.
    QCoreApplication::setApplicationName(
        QStringLiteral("RIX-eerste-start-%1").arg(QCoreApplication::applicationPid()));
    const QString base = Paths::defaultBaseFolder();
    // Stops here if the folder is already there, so the removal at the end can only delete what
    // this test made.
    ASSERT_FALSE(QFileInfo::exists(base));

    EXPECT_EQ(start(), Opstart::Result::Running);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(QFileInfo(Paths::templateFolder()).isDir());
    EXPECT_EQ(Paths::baseFolder(), base) << "the alias names the new installation";
    EXPECT_EQ(basisDirectory, base);
    ASSERT_NE(Hoofddatamodule, nullptr);
    EXPECT_TRUE(Hoofddatamodule->RixBedrijfDatabase->Connected());
    EXPECT_FALSE(Hoofddatamodule->RixDatabase->Connected()) << "no company yet";
    EXPECT_EQ(BedrijfsNummer, 0);
    // The folder goes in without a final slash and is stored with one: "<temp>/bin" becomes
    // "<temp>/bin/".
    EXPECT_EQ(
        rix::sys::SettingsStore::instance().readString(rix::data::AppsKey, QStringLiteral("PATH")),
        dir.file(QStringLiteral("bin")) + u'/');

    QPointer<QMainWindow> window = opstart->MainWindow();
    ASSERT_TRUE(window);
    window->close();
    EXPECT_EQ(Hoofddatamodule, nullptr) << "closing the main window shuts down";

    // The default folder is not part of the fixture's temporary folder, so the test removes it
    // itself, after the shutdown has released the databases.
    QDir(base).removeRecursively();
    QCoreApplication::setApplicationName(name);
}

TEST_F(StartupTest, VariantAndSettingsReachTheMenu)
{
    // Kode=5 has to arrive as the number 5, as a set VariantKode259 and as the text "5" in the
    // menu hook; Periode=4 stays text.
    const QString base = install("[KEY]\nKode=5\n", "[key]\nPeriode=4\nCORVIX=1\n");
    EXPECT_EQ(start(), Opstart::Result::Running);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(VariantNummer, 5);
    EXPECT_TRUE(VariantKode259);
    EXPECT_EQ(StandaardPeriode, QStringLiteral("4"));
    EXPECT_TRUE(CorvixActief);
    EXPECT_EQ(menuVariant, QStringLiteral("5"));
    EXPECT_EQ(basisDirectory, base);
    opstart->MainWindow()->close();
}

TEST_F(StartupTest, FailuresEndTheStartWithTheirMessage)
{
    // prepare runs on the fixture just before the start; detail is text that must occur anywhere
    // in the message, such as 'A' for Kode=A.
    struct Case {
        const char* name;
        std::function<void(StartupTest&)> prepare;
        Opstart::Result result;
        MessageKind kind;
        QString message; // the start of the message
        const char* detail;
    } cases[] = {
        {"explicit base folder that does not exist",
         [](StartupTest& t) { Paths::setBaseOverride(t.dir.file(QStringLiteral("nergens"))); },
         Opstart::Result::Failed, MessageKind::Error, texts::DirectoryBestaatNiet, ""},
        {"variant code that is a letter", [](StartupTest& t) { t.install("[KEY]\nKode=A\n"); },
         Opstart::Result::Failed, MessageKind::Warning, texts::DatabaseFout, "'A'"},
        {"register folder missing",
         [](StartupTest& t) { QDir(t.install() + QStringLiteral("/Data")).removeRecursively(); },
         Opstart::Result::Failed, MessageKind::Warning, texts::DatabaseFout, ""},
        {"engine shared access not set",
         [](StartupTest& t) {
             t.install();
             rix::sys::SettingsStore::instance().writeString(
                 rix::data::EngineInitKey, rix::data::LocalShareValue, QStringLiteral("FALSE"));
         },
         Opstart::Result::RestartRequested, MessageKind::Warning, texts::LocalShareWaarschuwing,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rix::test::TempFolder fresh;
        // A new store for each case, set before prepare writes to it, so the FALSE of one case
        // cannot reach another.
        rix::sys::SettingsStore::setFile(fresh.file(QStringLiteral("registry.ini")));
        messages.clear();
        c.prepare(*this);
        EXPECT_EQ(start(), c.result);
        // Exactly one message, and an ASSERT because the lines below index the list.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].first, c.kind);
        EXPECT_TRUE(messages[0].second.startsWith(c.message)) << messages[0].second.toStdString();
        EXPECT_TRUE(messages[0].second.contains(QString::fromUtf8(c.detail)))
            << messages[0].second.toStdString();
        EXPECT_EQ(Hoofddatamodule, nullptr) << "nothing of the run stays";
        EXPECT_EQ(opstart->MainWindow(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("nergens"))))
            << "a missing folder is never created";
        // Lets the next install() build from nothing, also after the case that removed Data.
        QDir(dir.file(QStringLiteral("rix"))).removeRecursively();
        Paths::setBaseOverride(QString());
    }
}

TEST_F(StartupTest, LowerCaseTrueStartsNormally)
{
    install();
    // The same value as FALSE in the failure table, which asks for a restart; here the lower-case
    // spelling must count as set.
    rix::sys::SettingsStore::instance().writeString(
        rix::data::EngineInitKey, rix::data::LocalShareValue, QStringLiteral("true"));
    EXPECT_EQ(start(), Opstart::Result::Running);
    EXPECT_TRUE(messages.isEmpty());
    opstart->MainWindow()->close();
}

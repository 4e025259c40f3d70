// Start-up steps without windows: settings store, ini files, base folder.
#include "data/globals.h"
#include "data/opstart.h"
#include "platform/sys/errors.h"
#include "platform/sys/settings.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace rix::data;

namespace
{

// Stands in for the message windows: the start-up functions take a MessageFunction, and this one
// keeps kind and text in the order they were reported.
struct Recorder {
    QList<QPair<MessageKind, QString>> messages;
    MessageFunction fn()
    {
        // The function captures this, so the recorder must outlive it and stay in place. As a
        // fixture member it does so for the whole test.
        return [this](MessageKind k, const QString& t) { messages.append({k, t}); };
    }
};

// Gives each test its own settings file in a temporary folder. TearDown runs before the members
// are destroyed, so the store is pointed away from that folder before the folder goes.
class OpstartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rix::sys::SettingsStore::setFile(dir.file(QStringLiteral("registry.ini")));
    }
    void TearDown() override { rix::sys::SettingsStore::setFile(QString()); }
    // Asks for the instance on each use instead of keeping it, because a test may call setFile
    // again halfway.
    rix::sys::SettingsStore& store() { return rix::sys::SettingsStore::instance(); }
    rix::test::TempFolder dir;
    Recorder rec;
};

} // namespace

TEST_F(OpstartTest, RegisterAppPathWritesProgramFolder)
{
    // The folder is passed without a closing slash and must be stored with one: /opt/rix/bin
    // becomes /opt/rix/bin/.
    RegisterAppPath(QStringLiteral("/opt/rix/bin"), rec.fn());
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_EQ(store().readString(AppsKey, QStringLiteral("PATH")), QStringLiteral("/opt/rix/bin/"));
}

TEST_F(OpstartTest, RegisterAppPathFailureIsReportedAndStartupGoesOn)
{
    // A store below a plain file cannot be written.
    const QString blocker = dir.write(QStringLiteral("blocker"), "x");
    rix::sys::SettingsStore::setFile(blocker + QStringLiteral("/registry.ini"));
    // No exception may escape from this call. The failure has to arrive as exactly one error
    // message, after which the test simply goes on.
    RegisterAppPath(QStringLiteral("/opt/rix"), rec.fn());
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].first, MessageKind::Error);
    EXPECT_EQ(rec.messages[0].second, opstart::RegisterFout);
}

// The value counts as good when it reads TRUE in either case; FALSE and an empty value are
// corrected and ask for a restart. Without the key nothing is written.
TEST_F(OpstartTest, LocalShare)
{
    struct Case {
        const char* name;
        bool keyPresent;
        const char* value;
        bool restart;
    } cases[] = {
        {"absent key", false, nullptr, false},
        {"lower-case true", true, "true", false},
        {"TRUE", true, "TRUE", false},
        {"FALSE", true, "FALSE", true},
        {"empty", true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so the key left by the previous case is removed first;
        // otherwise the absent case would depend on its place in the list.
        store().deleteKey(EngineInitKey);
        if (c.keyPresent) {
            store().writeString(EngineInitKey, LocalShareValue, QString::fromUtf8(c.value));
            // A second value under the same key, so that the key holds more than the setting being
            // checked.
            store().writeString(EngineInitKey, QStringLiteral("OTHER"), QStringLiteral("1"));
        }
        rec.messages.clear();
        EXPECT_EQ(CheckBdeLocalShare(rec.fn()), c.restart);
        if (!c.keyPresent) {
            EXPECT_FALSE(store().keyExists(EngineInitKey))
                << "an absent configuration is left alone";
            EXPECT_TRUE(rec.messages.isEmpty());
        } else if (c.restart) {
            // After a correction the store itself holds TRUE, so the next start finds a good value
            // and needs no restart.
            EXPECT_EQ(store().readString(EngineInitKey, LocalShareValue), QStringLiteral("TRUE"));
            ASSERT_EQ(rec.messages.size(), 1);
            EXPECT_EQ(rec.messages[0].first, MessageKind::Warning);
            EXPECT_EQ(rec.messages[0].second, opstart::LocalShareWaarschuwing);
        } else {
            // A good value is left exactly as written: lower-case true is not rewritten to TRUE.
            EXPECT_EQ(store().readString(EngineInitKey, LocalShareValue),
                      QString::fromUtf8(c.value));
            EXPECT_TRUE(rec.messages.isEmpty());
        }
    }
}

TEST_F(OpstartTest, MissingBaseDirectory)
{
    EXPECT_TRUE(CheckBaseDirectory(dir.path(), rec.fn()));
    EXPECT_TRUE(rec.messages.isEmpty());
    // The call for the existing folder has reported nothing, so the single message counted below
    // must come from this one.
    EXPECT_FALSE(CheckBaseDirectory(dir.file(QStringLiteral("nergens")), rec.fn()));
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].first, MessageKind::Error);
    EXPECT_EQ(rec.messages[0].second, opstart::DirectoryBestaatNiet);
}

// Rix.ini is never written here, so only the variant fields vary. The flag is on for 2, 5 and 9
// and off for 3 and for no code. "kode =  9 " in section [key] gives the text 9, the number 9 and
// the flag on.
TEST_F(OpstartTest, IniSettings)
{
    struct Case {
        const char* name;
        const char* fac; // nullptr: no file
        const char* rix;
        const char* kode;
        int nummer;
        bool kode259;
    } cases[] = {
        {"no ini files", nullptr, nullptr, "", 0, false},
        {"Kode 5", "[KEY]\nKode=5\n", nullptr, "5", 5, true},
        {"Kode 3", "[KEY]\nKode=3\n", nullptr, "3", 3, false},
        {"Kode 9 with blanks, lower-case names", "[key]\nkode =  9 \n", nullptr, "9", 9, true},
        {"Kode 2", "[Key]\nKode=2\n", nullptr, "2", 2, true},
        {"empty Kode", "[KEY]\nKode=\n", nullptr, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a fac.ini from the case before cannot be read in a case
        // that should have none.
        rix::test::TempFolder base;
        if (c.fac)
            base.write(QStringLiteral("fac.ini"), c.fac);
        const StartupSettings s = readStartupSettings(base.file(QStringLiteral("fac.ini")),
                                                      base.file(QStringLiteral("Rix.ini")));
        EXPECT_EQ(s.variantKode, QString::fromUtf8(c.kode));
        EXPECT_EQ(s.variantNummer, c.nummer);
        EXPECT_EQ(s.variantKode259, c.kode259);
    }
}

TEST_F(OpstartTest, MissingRixIniGivesDefaults)
{
    const StartupSettings s = readStartupSettings(dir.file(QStringLiteral("fac.ini")),
                                                  dir.file(QStringLiteral("Rix.ini")));
    // Period and year default to an empty text and the switches to off, but the import journal and
    // accounts have real defaults that apply without any file.
    EXPECT_EQ(s.standaardPeriode, QString());
    EXPECT_EQ(s.standaardBoekjaar, QString());
    EXPECT_FALSE(s.calvoraActief);
    EXPECT_FALSE(s.alternatieveFaktuurLayout);
    EXPECT_FALSE(s.corvixActief);
    EXPECT_EQ(s.importDagboek, QStringLiteral("60"));
    EXPECT_EQ(s.importRekeningDebiteuren, QStringLiteral("12000"));
    EXPECT_EQ(s.importRekeningBtwLaag, QStringLiteral("16210"));
    EXPECT_EQ(s.importRekeningBtwHoog, QStringLiteral("16220"));
}

TEST_F(OpstartTest, RixIniSectionCaseDoesNotMatter)
{
    // Both section spellings are one section; switches are whole numbers, anything but 0 is on.
    for (const char* header : {"[KEY]", "[key]", "[Key]"}) {
        SCOPED_TRACE(header);
        rix::test::TempFolder base;
        // Blanks around a value are dropped, so " 3 " becomes 3, and -2 switches CORVIX on because
        // it is not 0.
        base.write(QStringLiteral("Rix.ini"),
                   QByteArray(header) +
                       "\nPeriode= 3 \nBoekjaar=2024\nCalvora=1\nQLM=abc\nCORVIX=-2\n"
                       "DAGBOEK=70\nREKNRDEB=13000\n");
        const StartupSettings s = readStartupSettings(base.file(QStringLiteral("fac.ini")),
                                                      base.file(QStringLiteral("Rix.ini")));
        EXPECT_EQ(s.standaardPeriode, QStringLiteral("3"));
        EXPECT_EQ(s.standaardBoekjaar, QStringLiteral("2024"));
        EXPECT_TRUE(s.calvoraActief);
        EXPECT_FALSE(s.alternatieveFaktuurLayout) << "not a number gives the default";
        EXPECT_TRUE(s.corvixActief);
        EXPECT_EQ(s.importDagboek, QStringLiteral("70"));
        EXPECT_EQ(s.importRekeningDebiteuren, QStringLiteral("13000"));
        // REKNRDEB is given and this account is not, so a missing entry keeps its own default even
        // when its section exists.
        EXPECT_EQ(s.importRekeningBtwLaag, QStringLiteral("16210"));
    }
}

TEST_F(OpstartTest, LetterAsVariantKodeIsAConversionError)
{
    dir.write(QStringLiteral("fac.ini"), "[KEY]\nKode=A\n");
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too: it must
    // quote the text that did not convert.
    try {
        readStartupSettings(dir.file(QStringLiteral("fac.ini")),
                            dir.file(QStringLiteral("Rix.ini")));
        FAIL() << "expected a conversion error";
    } catch (const rix::sys::ConversionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'A'"))) << e.message().toStdString();
    }
}

TEST_F(OpstartTest, ApplySettingsFillsProgramWideVariables)
{
    StartupSettings s;
    // The leading blank shows that applying copies the text as it is; trimming belongs to reading
    // the ini file, not to this step.
    s.variantKode = QStringLiteral(" 5");
    s.variantNummer = 5;
    s.variantKode259 = true;
    s.standaardPeriode = QStringLiteral("4");
    s.corvixActief = true;
    applyStartupSettings(s);
    EXPECT_EQ(VariantKode, QStringLiteral(" 5"));
    EXPECT_EQ(VariantNummer, 5);
    EXPECT_TRUE(VariantKode259);
    EXPECT_EQ(StandaardPeriode, QStringLiteral("4"));
    EXPECT_TRUE(CorvixActief);
    // s never sets this field, so the 60 is the default of StartupSettings carried over by
    // applying.
    EXPECT_EQ(ImportDagboek, QStringLiteral("60"));
    // The variables are program-wide and outlive the test. Applying default settings keeps 5, 4
    // and the switches from reaching the tests that run afterwards.
    applyStartupSettings(StartupSettings{});
}

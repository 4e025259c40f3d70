/*
 * Checks the platform helpers for folders, the program version and JPEG pictures. The base folder
 * comes from an override if one is set, else from a stored alias, else from a default, and the
 * other folders asked for here are derived from it. Override and settings file are process-wide,
 * so the test that sets them also resets them.
 */
#include "platform/sys/jpeg.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"
#include "platform/sys/version.h"
#include "support/testsupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace rix::sys;

namespace
{

TEST(Paths, BaseFolderFromOverrideAliasOrDefault)
{
    rix::test::TempFolder tmp;
    SettingsStore::setFile(tmp.file("registry.ini"));
    Paths::setBaseOverride(QString());
    EXPECT_EQ(Paths::baseFolder(), Paths::defaultBaseFolder());

    // The alias names the template folder, not the base: the base is what stands before
    // /Data/Default, and the closing slash is dropped. Company folders lie beside Default under
    // Data.
    Paths::storeAlias(tmp.path() + "/Rix Base/Data/Default/");
    EXPECT_EQ(Paths::baseFolder(), tmp.path() + "/Rix Base");
    EXPECT_EQ(Paths::templateFolder(), tmp.path() + "/Rix Base/Data/Default");
    EXPECT_EQ(Paths::companyFolder(12), tmp.path() + "/Rix Base/Data/12");
    EXPECT_EQ(Paths::iniFile("fac.ini"), tmp.path() + "/Rix Base/fac.ini");
    EXPECT_EQ(Paths::clieopFolder(), tmp.path() + "/Rix Base/Clieop");

    // The alias is still stored at this point, so the answers below show that the override goes
    // first.
    Paths::setBaseOverride(tmp.path() + "/other/");
    EXPECT_TRUE(Paths::hasBaseOverride());
    EXPECT_EQ(Paths::baseFolder(), tmp.path() + "/other");
    EXPECT_EQ(Paths::exportFolder(), tmp.path() + "/other/EXPORT");
    EXPECT_EQ(Paths::backupFolder(), tmp.path() + "/other/Backups");
    Paths::setBaseOverride(QString());
    SettingsStore::setFile(QString());
}

TEST(Version, FourParts)
{
    const Version v = programVersion();
    EXPECT_EQ(versionFull(),
              QString("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build));
    EXPECT_TRUE(versionFull().startsWith(versionMajorMinorRelease()));
}

TEST(Jpeg, DecodesThePicturesAndRefusesOtherData)
{
    QImage src(40, 20, QImage::Format_RGB888);
    src.fill(QColor(200, 10, 10));
    QByteArray jpg;
    QBuffer buf(&jpg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(src.save(&buf, "JPG"));
    const QImage img = decodeJpeg(jpg);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(40, 20));
    // JPEG is lossy, so the colour is compared with a margin of 8.
    EXPECT_NEAR(QColor(img.pixel(10, 10)).red(), 200, 8);
    EXPECT_TRUE(decodeJpeg("not a picture").isNull());
    EXPECT_TRUE(decodeJpeg({}).isNull());
    // The check on the program's own picture runs only where this variable is set; elsewhere it is
    // passed over without a message.
    const QString root = qEnvironmentVariable("RIX_SOURCE_DIR");
    if (!root.isEmpty()) {
        EXPECT_FALSE(loadJpeg(root + "/src/app/pictures/logo.jpg").isNull());
    }
}

TEST(Paths, TempFolderIsPrivateAndNotGuessable)
{
    const QString dir = Paths::tempFolder();
    EXPECT_EQ(Paths::tempFolder(), dir); // one per process
    const QFileInfo info(dir);
    EXPECT_TRUE(info.isDir());
    EXPECT_TRUE(info.isWritable());
    // Masks out the owner's bits: group and others must have no rights at all.
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_NE(info.fileName(), QStringLiteral("rix-%1").arg(QCoreApplication::applicationPid()));
}

} // namespace

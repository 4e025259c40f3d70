/*
 * Exercises the ini reader and writer on real files in a scratch folder: lookups that ignore case,
 * defaults for what is absent, and edits that leave the other lines as they were. The fixture
 * writes a fresh fac.ini before each test body runs. The last test runs the settings store on a
 * file of its own; the store is shared by the whole process, so it is pointed at the scratch
 * folder first and reset at the end.
 */
#include "platform/sys/ini.h"
#include "platform/sys/settings.h"
#include "support/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

using rix::sys::IniFile;

namespace
{

class IniTest : public ::testing::Test
{
protected:
    // Must stay declared above path: members are initialised in declaration order, and path's
    // initialiser already writes into this folder.
    rix::test::TempFolder tmp;
    QString path =
        tmp.write("fac.ini", "; comment\r\n[KEY]\r\n  kode =  5  \r\nNaam=\"Bakker BV\"\r\n"
                             "\r\n[Bedr12]\r\nSlotregel=Dank u\r\n");
};

TEST_F(IniTest, SectionsAndKeysIgnoreCaseValuesAreTrimmed)
{
    IniFile ini(path);
    EXPECT_EQ(ini.readString("key", "KODE"), "5");
    EXPECT_EQ(ini.readString("Key", "naam"), "Bakker BV");
    EXPECT_EQ(ini.readInteger("KEY", "Kode", 0), 5);
    EXPECT_EQ(ini.readString("BEDR12", "slotregel"), "Dank u");
    EXPECT_TRUE(ini.sectionExists("bedr12"));
}

TEST_F(IniTest, MissingThingsGiveTheDefault)
{
    IniFile ini(path);
    EXPECT_EQ(ini.readString("KEY", "Periode", "1"), "1");
    EXPECT_EQ(ini.readString("Nope", "Kode", "x"), "x");
    EXPECT_EQ(ini.readInteger("KEY", "Naam", 7), 7); // not a number
    IniFile missing(tmp.file("none.ini"));
    EXPECT_EQ(missing.readString("KEY", "Kode", "d"), "d");
    EXPECT_EQ(missing.readInteger("KEY", "Kode", 3), 3);
    EXPECT_FALSE(missing.sectionExists("KEY"));
}

TEST_F(IniTest, WritingKeepsTheOtherLines)
{
    IniFile ini(path);
    // The rewritten line loses its padding but keeps the file's spelling of the key, so kode=9
    // appears although the call says KODE. Extra goes below the last line of its section, and an
    // unknown section is added at the end after a blank line.
    ASSERT_TRUE(ini.writeString("key", "KODE", "9"));
    ASSERT_TRUE(ini.writeString("Bedr12", "Extra", "ja"));
    ASSERT_TRUE(ini.writeInteger("Nieuw", "Getal", 3));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("; comment\r\n[KEY]\r\nkode=9\r\nNaam=\"Bakker BV\"\r\n\r\n"
                                      "[Bedr12]\r\nSlotregel=Dank u\r\nExtra=ja\r\n\r\n[Nieuw]\r\n"
                                      "Getal=3\r\n"));
    EXPECT_EQ(ini.readInteger("NIEUW", "getal", 0), 3);
}

TEST_F(IniTest, SettingsStoreKeepsRegistryPaths)
{
    rix::sys::SettingsStore::setFile(tmp.file("reg/registry.ini"));
    auto& s = rix::sys::SettingsStore::instance();
    const QString key = "Software\\Kestrova\\Rix5\\Printer";
    EXPECT_FALSE(s.keyExists(key));
    ASSERT_TRUE(s.writeString(key, "Aanmaningen", "HP LaserJet"));
    ASSERT_TRUE(s.writeString(key, "AanmaningenBak", "7"));
    EXPECT_TRUE(s.keyExists("software\\kestrova\\rix5\\printer"));
    // Only the deeper key was written, yet its parent path counts as existing too.
    EXPECT_TRUE(s.keyExists("Software\\Kestrova\\Rix5"));
    EXPECT_EQ(s.readString(key, "aanmaningen"), "HP LaserJet");
    EXPECT_EQ(s.valueNames(key), QStringList({"Aanmaningen", "AanmaningenBak"}));
    EXPECT_TRUE(s.deleteValue(key, "AanmaningenBak"));
    EXPECT_FALSE(s.valueExists(key, "AanmaningenBak"));
    rix::sys::SettingsStore::setFile(QString());
}

} // namespace

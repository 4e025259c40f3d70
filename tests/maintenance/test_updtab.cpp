// The table update: comparing structures, the package, the template and each company in one
// transaction with the result lines.
#include "data/bedrijfsgebruik.h"
#include "fixture.h"
#include "maintenance/updtab_regels.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

using namespace rix::db;
using namespace rix::maintenance;

namespace
{

// Tests the update of company databases from a package of table definitions and rows.
// StructureDiffers tells whether a table has to change; TabelUpdate::voerUit does the template
// first and then each listed company as one unit, so a failure undoes that company and the next
// one still gets its turn. The tests compare the result lines in regels() and then look into the
// databases themselves. klant() is the old table both companies start with and klantNieuw() the
// one in the package; both tables must be in the Catalogue, or the run refuses them.
TableDef klant()
{
    return TableDef{
        "Klant",
        {intField("Nr", true), textField("Naam", 30), moneyField("Saldo"), textField("Code", 8)},
        {"Nr"},
        {IndexDef{"NaamIndex", {"Naam", "Nr"}}}};
}

} // namespace

TEST(StructureDiffers, RegelsPerGeval)
{
    struct Geval {
        const char* naam;
        std::function<void(TableDef&)> wijzig; // on the new definition
        bool verschilt;
    };
    // Field order and the case of field names do not count as a difference, nor does the required
    // flag on a key field, though it does on an ordinary field. Any change to an index counts in
    // these cases, down to its name.
    const std::vector<Geval> gevallen = {
        {"gelijk", [](TableDef&) {}, false},
        {"andere veldvolgorde", [](TableDef& d) { d.fields.swapItemsAt(1, 3); }, false},
        {"veldnamen in andere kast", [](TableDef& d) { d.fields[2].name = "SALDO"; }, false},
        {"sleutelveld in andere kast", [](TableDef& d) { d.primaryKey = {"nr"}; }, false},
        {"tekst 30 naar 40", [](TableDef& d) { d.fields[1].size = 40; }, true},
        {"verplicht", [](TableDef& d) { d.fields[1].required = true; }, true},
        {"sleutelveld verplicht of niet", [](TableDef& d) { d.fields[0].required = false; }, false},
        {"Money tegen Float", [](TableDef& d) { d.fields[2].type = FieldType::Float; }, true},
        {"veld erbij", [](TableDef& d) { d.fields << dateField("Datum"); }, true},
        {"veld weg", [](TableDef& d) { d.fields.removeLast(); }, true},
        {"sleutelveld hernoemd",
         [](TableDef& d) {
             // The key list is renamed along with the field, so the definition stays consistent
             // and the case is a plain rename.
             d.fields[0].name = "Nummer";
             d.primaryKey = {"Nummer"};
         },
         true},
        {"sleutel langer", [](TableDef& d) { d.primaryKey << "Naam"; }, true},
        {"indexvelden in andere kast",
         [](TableDef& d) {
             // Case does count here: "naam" for "Naam" in an index is a difference, while "nr" for
             // "Nr" in the primary key above is not.
             d.indexes[0].fields = {"naam", "Nr"};
         },
         true},
        {"index hoofdletterongevoelig", [](TableDef& d) { d.indexes[0].caseInsensitive = true; },
         true},
        {"index aflopend", [](TableDef& d) { d.indexes[0].descending = true; }, true},
        {"index uniek", [](TableDef& d) { d.indexes[0].unique = true; }, true},
        {"index hernoemd", [](TableDef& d) { d.indexes[0].name = "Naam2"; }, true},
        {"index erbij",
         [](TableDef& d) {
             d.indexes << IndexDef{"CodeIndex", {"Code"}};
         },
         true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each case starts from a fresh klant(), so changes do not pile up from one case to the
        // next.
        TableDef nieuw = klant();
        g.wijzig(nieuw);
        EXPECT_EQ(StructureDiffers(klant(), nieuw), g.verschilt);
    }
    // without a key or index the first index is not compared; its size still is
    TableDef los{"Los", {intField("A"), intField("B")}, {}, {}};
    TableDef losNieuw = los;
    EXPECT_FALSE(StructureDiffers(los, losNieuw));
    // The fields stay equal, so the difference comes only from the key growing from no fields to
    // one.
    losNieuw.primaryKey = {"A"};
    EXPECT_TRUE(StructureDiffers(los, losNieuw));
}

// Sets up companies 7 and 8 with the old Klant table and a package that brings Artikel and the new
// Klant. Tests change the data or the package from there to steer which company succeeds.
class TabelUpdateTest : public OnderhoudTest
{
protected:
    void SetUp() override
    {
        OnderhoudTest::SetUp();
        if (IsSkipped())
            return;
        // the update takes only tables the program defines: these two, once the companies exist
        for (const TableDef& def : {klant(), artikel()})
            if (!Catalogue::find(def.name))
                Catalogue::add(def);
        addCompany(8, QStringLiteral("Acht BV"));
        acht.SetPath(rix::sys::Paths::companyFolder(8));
        acht.Open();
        for (Database* d : {&db(), &acht})
            d->CreateTable(klant());
        // 'abc' cannot become a number, so the update of company 7 fails on Code, while the '0042'
        // of company 8 converts to 42. Tests that need company 7 to succeed clear or replace Code
        // first.
        db().Execute("INSERT INTO Klant (Nr, Naam, Code) VALUES (1, 'Jansen', 'abc'), "
                     "(2, 'Pietersen', '12')");
        acht.Execute("INSERT INTO Klant (Nr, Naam, Saldo, Code) VALUES (5, 'De Vries', 10.5, "
                     "'0042')");
        acht.Close(); // the run claims the company
        // Artikel stands before Klant, so it has already had its turn when Klant fails and the
        // rollback has something to undo. The expected result lines follow this order too.
        pakket.tabellen << artikel() << klantNieuw();
        pakket.rijen.insert("Artikel", {{{"Kode", "X1"}, {"Omschrijving", "Eerste"}},
                                        {{"Kode", "X2"}, {"Omschrijving", "Tweede"}}});
        schrijfUpdatePakket(dir.file("rixupdate.sqlite"), pakket.tabellen, pakket.rijen);
        // The package is read back from its file, so the runs work with what a real package file
        // yields and not with the definitions in memory.
        pakket = leesUpdatePakket(dir.file("rixupdate.sqlite"));
    }
    static TableDef artikel()
    {
        // Kode is required and is the key; a package row without it is how a later test makes the
        // template fail.
        return TableDef{
            "Artikel", {textField("Kode", 10, true), textField("Omschrijving", 30)}, {"Kode"}, {}};
    }
    // Code becomes a number, and a date field comes in
    static TableDef klantNieuw()
    {
        TableDef d = klant();
        d.fields[3] = intField("Code");
        d.fields << dateField("Sinds");
        return d;
    }
    // Looks through a connection of its own, so it sees what is stored in the company folder. Rows
    // are sorted on the first column, and "<geen tabel>" tells a missing table from an empty one.
    QStringList rijen(int bedrijf, const QString& tabel, const QString& veld)
    {
        Database d;
        d.SetPath(rix::sys::Paths::companyFolder(bedrijf));
        d.Open();
        QStringList out;
        if (!d.TableExists(tabel))
            return {"<geen tabel>"};
        rix::db::Query t(&d, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tabel));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(veld)->AsString();
        return out;
    }
    // The three lines that open a company's part of the list; einde() gives the three that close
    // it. Tests that pick lines by position count on these sizes.
    static QStringList start(int n)
    {
        return {QStringLiteral("Start met update van bedrijfnummer %1").arg(n), QString(75, '*'),
                QString(75, ' ')};
    }
    static QStringList einde(int n)
    {
        return {QString(44, ' '), QStringLiteral("Einde update van bedrijf %1").arg(n),
                QString(50, '=')};
    }

    void TearDown() override
    {
        // The Catalogue is shared by all tests in the process, so the two definitions must go
        // again. TearDown also runs after a skipped SetUp, when they may not have been added.
        Catalogue::remove("Klant");
        Catalogue::remove("Artikel");
        OnderhoudTest::TearDown();
    }

    // Used only to fill company 8; it is closed before SetUp ends.
    Database acht;
    UpdatePakket pakket;
};

TEST_F(TabelUpdateTest, EenMisluktBedrijfBlijftOngewijzigdHetVolgendeKrijgtAlleenEigenRijen)
{
    TabelUpdate run(pakket, rix::sys::Paths::dataFolder());
    QStringList gemeld;
    // The callback gets the lines in portions while the run goes on; joined together they must
    // equal regels().
    run.onRegels = [&](const QStringList& r) { gemeld += r; };
    run.voerUit({7, 8});
    // Company 7 has no line for Artikel, although the package puts it before Klant: after the
    // rollback nothing was added, so the list must not say so.
    const QStringList verwacht =
        start(7) +
        QStringList{"Update Klant met bedrijfnummer 7 is mislukt !!!",
                    "Foutmelding: Code: 'abc' is geen geldige numerieke waarde",
                    "Alle wijzigingen van bedrijf 7 zijn teruggedraaid."} +
        einde(7) + start(8) +
        QStringList{"Nieuwe tabel: Artikel is toegevoegd aan bedrijf 8",
                    "Update van tabel Klant met bedrijfnummer 8 is succesvol!"} +
        einde(8);
    EXPECT_EQ(run.regels(), verwacht);
    EXPECT_EQ(gemeld, verwacht);
    // One failed company is enough to mark the run as failed, even though company 8 succeeded.
    EXPECT_TRUE(run.mislukt());
    // company 7 as it was (and selected again), 8 rebuilt with its own row only; opened again,
    // company 7 has the catalogue's tables it lacked, as any company the program opens, but
    // none of the package's rows
    EXPECT_EQ(Hoofddatamodule->GeopendBedrijf(), 7);
    EXPECT_TRUE(rijen(7, "Artikel", "Kode").isEmpty());
    EXPECT_EQ(Hoofddatamodule->RixDatabase->TableStructure("Klant").field("Code")->type,
              FieldType::Text);
    EXPECT_EQ(rijen(7, "Klant", "Code"), (QStringList{"abc", "12"}));
    EXPECT_EQ(rijen(8, "Klant", "Naam"), QStringList({"De Vries"}));
    // '0042' was text and is now the number 42, so the leading zeros are gone.
    EXPECT_EQ(rijen(8, "Klant", "Code"), QStringList({"42"}));
    EXPECT_EQ(rijen(8, "Klant", "Saldo"), QStringList({"10,5"}));
    EXPECT_EQ(rijen(8, "Artikel", "Omschrijving"), (QStringList{"Eerste", "Tweede"}));

    // the template holds the package's definitions and rows
    Database sjabloon;
    sjabloon.SetPath(rix::sys::Paths::templateFolder());
    sjabloon.Open();
    EXPECT_FALSE(StructureDiffers(leesStructuur(sjabloon, klantNieuw()), klantNieuw()));
    EXPECT_EQ(sjabloon.SelectValue("SELECT COUNT(*) AS n FROM Artikel").toInt(), 2);
    sjabloon.Close();

    // a second run: nothing left to do, and the list starts afresh
    db().Execute("UPDATE Klant SET Code = '7' WHERE Nr = 1");
    // With 'abc' replaced by '7' both Code values of company 7 are numeric, so the same package
    // now goes through.
    run.voerUit({7, 8});
    EXPECT_FALSE(run.mislukt());
    // Artikel needs no update in company 7 because reopening it after the first run already made
    // that table from the catalogue.
    const QStringList tweede =
        start(7) +
        QStringList{"Update Artikel is niet nodig! (bedrijf 7)",
                    "Update van tabel Klant met bedrijfnummer 7 is succesvol!"} +
        einde(7) + start(8) +
        QStringList{"Update Artikel is niet nodig! (bedrijf 8)",
                    "Update Klant is niet nodig! (bedrijf 8)"} +
        einde(8);
    EXPECT_EQ(run.regels(), tweede);
}

TEST_F(TabelUpdateTest, EenFoutNaEenTabelDraaitHetHeleBedrijfTerug)
{
    // Empty codes convert without trouble, so the only failure left is the one thrown from
    // naTabel.
    db().Execute("UPDATE Klant SET Code = NULL");
    TabelUpdate run(pakket, rix::sys::Paths::dataFolder());
    run.naTabel = [](int bedrijf, const QString& tabel) {
        // Thrown after Klant has been rebuilt, so both tables of the company must be undone, not
        // just the one that was being worked on.
        if (bedrijf == 7 && tabel == "Klant")
            throw DatabaseError("schijf weg");
    };
    run.voerUit({7});
    const QStringList verwacht =
        start(7) +
        QStringList{"Update Klant met bedrijfnummer 7 is mislukt !!!", "Foutmelding: schijf weg",
                    "Alle wijzigingen van bedrijf 7 zijn teruggedraaid."} +
        einde(7);
    EXPECT_EQ(run.regels(), verwacht);
    EXPECT_TRUE(rijen(7, "Artikel", "Kode").isEmpty());
    // Four fields is the old Klant; the new one has five, with Sinds added.
    EXPECT_EQ(Hoofddatamodule->RixDatabase->TableStructure("Klant").fields.size(), 4);
    // The work table of the rebuild must disappear with the rollback as well.
    EXPECT_FALSE(Hoofddatamodule->RixDatabase->TableExists("Klant_rixwerk"));
}

TEST_F(TabelUpdateTest, EenBedrijfInGebruikBlijftStaanDeAnderenGaanDoor)
{
    // Only the mark is kept, and company 8 stays in use until it is reset below.
    auto ander = rix::data::makeCompanyUse(rix::sys::Paths::dataFolder())->markOpen(8);
    ASSERT_TRUE(ander);
    db().Execute("UPDATE Klant SET Code = NULL");
    TabelUpdate run(pakket, rix::sys::Paths::dataFolder());
    // Company 8 goes first, so the test shows that the run carries on after a company it had to
    // pass over.
    run.voerUit({8, 7});
    EXPECT_TRUE(run.mislukt());
    // Seven lines: three to start, the message and three to close. Company 7 then starts at index
    // 7, and its first result line is at 7 + 3 = 10.
    EXPECT_EQ(run.regels().mid(0, 7),
              start(8) + QStringList{"Bedrijf 8 is in gebruik en is niet bijgewerkt."} + einde(8));
    EXPECT_EQ(run.regels().at(10), "Nieuwe tabel: Artikel is toegevoegd aan bedrijf 7");
    ander.reset();
    EXPECT_EQ(rijen(8, "Artikel", "Kode"), QStringList({"<geen tabel>"}));
}

TEST_F(TabelUpdateTest, EenSjabloonDatNietLuktRaaktGeenBedrijf)
{
    UpdatePakket fout = pakket;
    // A row without the required Kode cannot be stored, so the run already fails on the template.
    fout.rijen["Artikel"] << QVariantMap{{"Omschrijving", "zonder kode"}};
    TabelUpdate run(fout, rix::sys::Paths::dataFolder());
    run.voerUit({7, 8});
    EXPECT_TRUE(run.mislukt());
    // Just two lines, the failure and its message: no company was started. The Code of company 8
    // is still the text "0042" and not 42.
    ASSERT_EQ(run.regels().size(), 2);
    EXPECT_TRUE(run.regels()[0].startsWith("Update Artikel van de sjabloonadministratie"));
    EXPECT_EQ(rijen(8, "Klant", "Code"), QStringList({"0042"}));
}

// Only a company table of the program's own, keeping every field it has, is taken; the rest
// is refused in the list and no company or template gets it.
TEST_F(TabelUpdateTest, VreemdeOfVerminkteTabellenWordenGeweigerd)
{
    UpdatePakket vreemd;
    const auto los = [](const QString& naam) {
        return TableDef{naam, {intField("Nr", true), textField("x", 5)}, {"Nr"}, {}};
    };
    // Five of these six must be refused. The first name holds a quote that would end a quoted name
    // in SQL, the second looks like a path, and bdrksn is the company register and not a company
    // table. Klant is a known table, but this version lacks three of its fields, and their data
    // would be lost in a rebuild. Artikel is good and must still be carried out.
    vreemd.tabellen << los(QStringLiteral("Grtbkrk\"; DROP TABLE Debprs; --"))
                    << los(QStringLiteral("../../../x")) << los(QString())
                    << los(QStringLiteral("bdrksn")) << los(QStringLiteral("Klant")) << artikel();
    vreemd.rijen.insert("Artikel", {{{"Kode", "X1"}, {"Omschrijving", "Eerste"}}});
    TabelUpdate run(vreemd, rix::sys::Paths::dataFolder());
    run.voerUit({7, 8});
    EXPECT_TRUE(run.mislukt());
    const QStringList verwacht{
        "Tabel \"Grtbkrk\"; DROP TABLE Debprs; --\" is geen tabel van RIX en wordt niet "
        "bijgewerkt.",
        "Tabel \"../../../x\" is geen tabel van RIX en wordt niet bijgewerkt.",
        "Tabel \"\" is geen tabel van RIX en wordt niet bijgewerkt.",
        "Tabel \"bdrksn\" is geen tabel van RIX en wordt niet bijgewerkt.",
        "Tabel \"Klant\" mist de velden Naam, Saldo, Code en wordt niet bijgewerkt."};
    // The refusals come first in the list, once for the whole run and not once per company.
    EXPECT_EQ(run.regels().mid(0, 5), verwacht);
    EXPECT_TRUE(run.regels().contains("Nieuwe tabel: Artikel is toegevoegd aan bedrijf 7"));
    for (int n : {7, 8}) {
        Database d;
        d.SetPath(rix::sys::Paths::companyFolder(n));
        d.Open();
        // Klant still has its four old fields, so the two-field version was not applied.
        EXPECT_EQ(d.TableStructure("Klant").fields.size(), 4) << n;
        EXPECT_TRUE(d.TableExists("Debprs")) << n;
        EXPECT_FALSE(d.TableExists("../../../x")) << n;
        EXPECT_TRUE(d.TableExists("Artikel")) << n;
    }
    Database sjabloon;
    sjabloon.SetPath(rix::sys::Paths::templateFolder());
    sjabloon.Open();
    EXPECT_FALSE(sjabloon.TableExists("../../../x"));
    EXPECT_FALSE(sjabloon.TableExists("Klant"));
    EXPECT_FALSE(sjabloon.TableExists("bdrksn"));
}

// A package with nothing the program can take says so and touches nothing.
TEST_F(TabelUpdateTest, EenLeegPakketZegtDat)
{
    UpdatePakket leeg;
    leeg.tabellen << TableDef{"Onbekend", {intField("Nr", true)}, {"Nr"}, {}};
    // An empty package and one whose only table is refused must end with the same line; in the
    // second case the refusal stands before it, hence last().
    for (const UpdatePakket& p : {UpdatePakket(), leeg}) {
        TabelUpdate run(p, rix::sys::Paths::dataFolder());
        run.voerUit({7, 8});
        EXPECT_TRUE(run.mislukt());
        ASSERT_FALSE(run.regels().isEmpty());
        EXPECT_EQ(run.regels().last(),
                  "Het updatepakket bevat geen tabellen die bijgewerkt kunnen worden.");
        EXPECT_FALSE(run.regels().join('\n').contains("Start met update"));
    }
}

// A number in a message is written as the user reads numbers: "10,5", not "10.5".
TEST_F(TabelUpdateTest, EenGetalInDeFoutmeldingInDeEigenSchrijfwijze)
{
    UpdatePakket heel;
    TableDef d = klant();
    // Saldo becomes a whole number, which the 10.5 of company 8 cannot be. Company 7 has no Saldo
    // values, so only company 8 is run.
    d.fields[2] = intField("Saldo");
    heel.tabellen << d;
    TabelUpdate run(heel, rix::sys::Paths::dataFolder());
    run.voerUit({8});
    EXPECT_TRUE(run.mislukt());
    EXPECT_TRUE(run.regels().contains("Foutmelding: Saldo: '10,5' is geen geheel getal"))
        << run.regels().join('\n').toStdString();
}

TEST_F(TabelUpdateTest, PakketAlleenMetTabellen)
{
    EXPECT_TRUE(heeftUpdatePakket(dir.path()));
    rix::test::TempFolder leeg;
    EXPECT_FALSE(heeftUpdatePakket(leeg.path()));
    // A package file that exists but holds no tables counts as no package, just like a folder
    // without the file.
    schrijfUpdatePakket(leeg.file("rixupdate.sqlite"), {});
    EXPECT_FALSE(heeftUpdatePakket(leeg.path()));
    EXPECT_EQ(pakket.namen(), (QStringList{"Artikel", "Klant"}));
    EXPECT_EQ(alleBedrijven(*Hoofddatamodule->RixBedrijfDatabase), (QList<int>{7, 8}));
}

// The second program of the test below: keeps company 8 open until it is told to stop.
TEST(UpdateTweedeProgramma, HoudtBedrijfAchtOpen)
{
    // The first program passes its test folder in this variable. In an ordinary run it is empty
    // and the test skips itself, so it does not wait for a stop file that would not come.
    const QString map = qEnvironmentVariable("RIX_UPDATE_TWEEDE");
    if (map.isEmpty())
        GTEST_SKIP() << "alleen als tweede programma van TabelUpdateTest";
    auto open = rix::data::makeCompanyUse(map + "/rix/Data")->markOpen(8);
    ASSERT_TRUE(open);
    // This file is made only after company 8 is claimed, so once the first program sees it, the
    // claim is certain to be there.
    QFile teken(map + "/open");
    ASSERT_TRUE(teken.open(QIODevice::WriteOnly));
    teken.close();
    // Waits at most 600 times 50 ms, or 30 seconds, so this process ends by itself if the first
    // program stops early.
    for (int i = 0; i < 600 && !QFile::exists(map + "/stop"); ++i)
        QThread::msleep(50);
}

TEST_F(TabelUpdateTest, EenBedrijfOpenInEenAnderProgrammaWordtNietBijgewerkt)
{
    QProcess tweede;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert("RIX_UPDATE_TWEEDE", dir.path());
    tweede.setProcessEnvironment(omgeving);
    // Starts this same test executable again, limited to the one test that holds company 8 open.
    tweede.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=UpdateTweedeProgramma.*"});
    // Waits up to 30 seconds for the sign that the claim is in place; running the update earlier
    // could find company 8 still free.
    for (int i = 0; i < 600 && !QFile::exists(dir.file("open")); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(dir.file("open"))) << tweede.readAll().toStdString();

    TabelUpdate run(pakket, rix::sys::Paths::dataFolder());
    run.voerUit({8});
    EXPECT_TRUE(run.mislukt());
    EXPECT_TRUE(run.regels().contains("Bedrijf 8 is in gebruik en is niet bijgewerkt."));
    EXPECT_EQ(rijen(8, "Artikel", "Kode"), QStringList({"<geen tabel>"}));

    QFile stop(dir.file("stop"));
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    stop.close();
    // The other process must have ended before the second run, since its mark lasts until then.
    ASSERT_TRUE(tweede.waitForFinished(30000));
    EXPECT_EQ(tweede.exitCode(), 0) << tweede.readAll().toStdString();
    // The same run object is used again: the earlier refusal must not linger, and company 8 now
    // gets its table and rows.
    run.voerUit({8});
    EXPECT_FALSE(run.mislukt());
    EXPECT_EQ(rijen(8, "Artikel", "Kode"), (QStringList{"X1", "X2"}));
}
